// The checks of stock and accounting postings against their documents.
#include <gtest/gtest.h>

#include "datamgmt/posting_checks.h"
#include "datamgmt_fixture.h"

namespace hal::test {
namespace {

using namespace hal::datamgmt;

// Counts what is left of a posting after a check has run. The row counts take header and lines
// together, so a posting that was only half deleted shows up as neither its full count nor 0.
class PostingChecksTest : public DataMgmtTest {
  protected:
    // Runs the three checks one after the other on the same session, so each sees what the one
    // before it corrected. Each result is shown on the prompter, which lets a test read any
    // failure from prompter.shown().
    void runValueUpdateChecks() {
        CheckStockEntries(*session, progress).show(prompter);
        CheckAccountEntries(*session, progress).show(prompter);
        CheckDuplicateEntries(*session, progress).show(prompter);
    }
    // An intact posting from stockPosting counts 2, one header and one line; a fully removed one
    // counts 0.
    long long stockRows(long long sf1Id) {
        return count(QStringLiteral("SF1"), QStringLiteral("SF1Id = ?"), {sf1Id}) +
               count(QStringLiteral("SF2"), QStringLiteral("SF1Id = ?"), {sf1Id});
    }
    // A voucher counts one more than its lines, so the one-line vouchers of these tests count 2.
    long long voucherRows(long long file1Id) {
        return count(QStringLiteral("File1"), QStringLiteral("File1Id = ?"), {file1Id}) +
               count(QStringLiteral("File2"), QStringLiteral("File1Id = ?"), {file1Id});
    }
    // The engine is part of the condition because stock and voucher headers are numbered
    // separately: SF1Id 1 and File1Id 1 can both exist, and the header id alone would mix up their
    // ties.
    long long tiesOf(long long headerId, int engine) {
        return count(QStringLiteral("MdlsDefM"), QStringLiteral("EngnFrTrnId = ? and EngnId = ?"),
                     {headerId, engine});
    }
};

TEST_F(PostingChecksTest, PostingsOfGoneOrRenumberedDocumentsGoAndMatchingOnesStay) {
    // An invoice whose header was deleted: both postings and both ties go.
    const long long gone = document(165, QStringLiteral("INV"), 1);
    const long long goneStock = stockPosting(165, QStringLiteral("INV"), 1, gone);
    const long long goneVoucher = voucher(165, QStringLiteral("INV"), 1, {{501, 1000}}, gone);
    // Prefixes compared trimmed and upper-cased on both sides.
    const long long kept = document(165, QStringLiteral("INV "), 2);
    const long long keptStock = stockPosting(165, QStringLiteral("inv"), 2, kept);
    // A stock posting that carries another number than its document.
    const long long renumbered = document(170, QStringLiteral("P"), 7);
    // The tie is right but the numbers differ, 8 on the posting and 7 on the document, and that
    // alone is enough for the posting to go.
    const long long renumberedStock = stockPosting(170, QStringLiteral("P"), 8, renumbered);
    // A sales commercial invoice is no posting of the account check.
    const long long commercial = voucher(259, QStringLiteral("C"), 1, {{501, 10}});
    // Only the SP row is deleted, by plain SQL, so the postings and ties stay behind for the
    // checks to find.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP where SPId = ?"), {gone}));

    runValueUpdateChecks();

    EXPECT_EQ(stockRows(goneStock), 0);
    EXPECT_EQ(voucherRows(goneVoucher), 0);
    EXPECT_EQ(tiesOf(goneStock, 2) + tiesOf(goneVoucher, 1), 0);
    EXPECT_EQ(stockRows(keptStock), 2);
    EXPECT_EQ(tiesOf(keptStock, 2), 1);
    EXPECT_EQ(stockRows(renumberedStock), 0);
    EXPECT_EQ(tiesOf(renumberedStock, 2), 0);
    EXPECT_EQ(voucherRows(commercial), 2);
    // Corrections that succeed are made silently; a message here would mean that one of them
    // failed.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(PostingChecksTest, AnUntiedPostingOfADocumentThatExistsOnceGetsItsTieBack) {
    // The stock prefix " pb" has to be trimmed and upper-cased to match this document's "PB"; the
    // number 5 is the same on both.
    const long long bill = document(170, QStringLiteral("PB"), 5);
    const long long stock = stockPosting(170, QStringLiteral(" pb"), 5);
    const long long accounts = voucher(170, QStringLiteral("PB"), 5, {{501, 250}});
    // Two documents of one number: nothing tells which the posting was.
    document(165, QStringLiteral("X"), 9);
    // Trimmed and upper-cased, "x " equals "X", so this makes a second match for number 9.
    document(165, QStringLiteral("x "), 9);
    const long long ambiguous = stockPosting(165, QStringLiteral("X"), 9);
    // A document that already has its posting: the second one is stale.
    const long long posted = document(125, QStringLiteral("G"), 3);
    stockPosting(125, QStringLiteral("G"), 3, posted);
    const long long stale = stockPosting(125, QStringLiteral("G"), 3);
    // No document has number 99, so there is nothing to tie this voucher to and it is expected to
    // go.
    const long long orphan = voucher(165, QStringLiteral("INV"), 99, {{501, 10}});

    runValueUpdateChecks();

    // The restored tie must name the bill itself. A missing tie would read as 0, which can't pass
    // because document keys start at 1.
    EXPECT_EQ(value(QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnId = 2 and "
                                   "EngnFrTrnId = ? and MdlId = 19"),
                    {stock})
                  .toLongLong(),
              bill);
    EXPECT_EQ(value(QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnId = 1 and "
                                   "EngnFrTrnId = ?"),
                    {accounts})
                  .toLongLong(),
              bill);
    EXPECT_EQ(stockRows(stock), 2);
    EXPECT_EQ(voucherRows(accounts), 2);
    EXPECT_EQ(stockRows(ambiguous), 0);
    EXPECT_EQ(stockRows(stale), 0);
    EXPECT_EQ(voucherRows(orphan), 0);
}

// A source is the pair of module and MdlFrTrnId. Source 77 of module 2 has three vouchers, of
// which the first tied stays; source 78 has one and is untouched. The sources need no rows in SP,
// since only the duplicate check runs here.
TEST_F(PostingChecksTest, SecondAndLaterTiesOfOneSourceLoseTheirEngineDocuments) {
    const long long first = voucher(69, QStringLiteral("J"), 1, {{501, 10}});
    const long long second = voucher(69, QStringLiteral("J"), 2, {{501, 10}});
    const long long third = voucher(69, QStringLiteral("J"), 3, {{501, 10}});
    const long long otherSource = voucher(69, QStringLiteral("J"), 4, {{501, 10}});
    tie(2, 77, 1, first);
    tie(2, 77, 1, second);
    tie(2, 77, 1, third);
    tie(2, 78, 1, otherSource);
    const long long stockFirst = stockPosting(300, QStringLiteral("S"), 1);
    const long long stockSecond = stockPosting(300, QStringLiteral("S"), 2);
    // The same rule on the store engine: source 5 of module 26 has two stock postings, and the
    // second goes.
    tie(26, 5, 2, stockFirst);
    tie(26, 5, 2, stockSecond);

    CheckDuplicateEntries(*session, progress).show(prompter);

    EXPECT_EQ(voucherRows(first), 2);
    EXPECT_EQ(voucherRows(second) + voucherRows(third), 0);
    EXPECT_EQ(voucherRows(otherSource), 2);
    // The two ties left are those of the first voucher and of the other source, so the ties of the
    // removed vouchers went with them.
    EXPECT_EQ(count(QStringLiteral("MdlsDefM"), QStringLiteral("MdlId = 2")), 2);
    EXPECT_EQ(stockRows(stockFirst), 2);
    EXPECT_EQ(stockRows(stockSecond), 0);
}

// Only the accounts and store documents of modules 2 and 26 are examined:
// the doubled ties of any other module, or of another engine, keep theirs.
TEST_F(PostingChecksTest, DoubledTiesOfOtherModulesAndEnginesKeepTheirDocuments) {
    // All four postings are tied to this one bill under module 19, the builders' default: two on
    // the store engine and two on the accounts engine.
    const long long bill = document(170, QStringLiteral("PB"), 1);
    const long long billStock = stockPosting(170, QStringLiteral("PB"), 1, bill);
    const long long billStockAgain = stockPosting(170, QStringLiteral("PB"), 1, bill);
    const long long billVoucher = voucher(170, QStringLiteral("PB"), 1, {{501, 10}}, bill);
    const long long billVoucherAgain = voucher(170, QStringLiteral("PB"), 1, {{501, 10}}, bill);
    // Module 2 holds ties, so it is examined, but these two are of engine 3.
    tie(2, 40, 3, 71);
    tie(2, 40, 3, 72);

    CheckDuplicateEntries(*session, progress).show(prompter);

    EXPECT_EQ(stockRows(billStock) + stockRows(billStockAgain), 4);
    EXPECT_EQ(voucherRows(billVoucher) + voucherRows(billVoucherAgain), 4);
    EXPECT_EQ(count(QStringLiteral("MdlsDefM"), QStringLiteral("MdlId = 19")), 4);
    EXPECT_EQ(count(QStringLiteral("MdlsDefM"), QStringLiteral("MdlId = 2")), 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(PostingChecksTest, ACorrectionThatFailsHalfWayIsRolledBackWholeAndTheCheckGoesOn) {
    const long long a = stockPosting(125, QStringLiteral("G"), 1);
    const long long b = stockPosting(125, QStringLiteral("G"), 2);
    // The failure sits on the header table SF1, so deleting lines from SF2 still works. Finding
    // both rows of this posting afterwards therefore shows that nothing of its correction was
    // kept.
    failDeletesOf(QStringLiteral("SF1"), QStringLiteral("SF1Id"), a);

    CheckStockEntries(*session, progress).show(prompter);

    EXPECT_EQ(stockRows(a), 2);  // its lines are back with it
    // The other posting is still removed, so a failure is confined to the posting it happened on.
    EXPECT_EQ(stockRows(b), 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(kStockEntriesLabel));
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("injected failure")));
    EXPECT_EQ(prompter.shown()[0].title, kTitleInformation);
}

// This check goes by the tie alone. It neither compares prefixes and numbers nor removes untied
// stock, which CheckStockEntries does when no document matches.
TEST_F(PostingChecksTest, TheEntryCheckRemovesOnlyPostingsWhoseTiedDocumentIsGone) {
    const long long note = document(125, QStringLiteral("G"), 1);
    const long long noteStock = stockPosting(125, QStringLiteral("G"), 1, note);
    const long long untied = stockPosting(125, QStringLiteral("G"), 2);
    const long long invoice = document(165, QStringLiteral("I"), 1);
    const long long invoiceStock = stockPosting(165, QStringLiteral("I"), 1, invoice);
    // The number differs from the invoice's, but what removes this voucher is that the tied
    // invoice is deleted below; the voucher of document K also differs and stays.
    const long long renumberedVoucher = voucher(165, QStringLiteral("I"), 5, {{501, 100}}, invoice);
    // A bill that is still there keeps its posting, whatever its number says.
    const long long kept = document(165, QStringLiteral("K"), 2);
    const long long keptVoucher = voucher(165, QStringLiteral("X"), 9, {{501, 50}}, kept);
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Delete from SP where SPId in (?, ?)"), {note, invoice}));

    CheckAndCorrectEntries(*session, progress).show(prompter);

    // Counts can't be negative, so a sum of 0 proves that rows and ties are both gone.
    EXPECT_EQ(stockRows(noteStock) + tiesOf(noteStock, 2), 0);
    EXPECT_EQ(stockRows(untied), 2);
    EXPECT_EQ(stockRows(invoiceStock), 2);  // invoices' stock is not looked at here
    EXPECT_EQ(voucherRows(renumberedVoucher) + tiesOf(renumberedVoucher, 1), 0);
    EXPECT_EQ(voucherRows(keptVoucher), 2);
    EXPECT_EQ(tiesOf(keptVoucher, 1), 1);

    CheckAndCorrectEntries(*session, progress).show(prompter);  // a second run finds nothing more
    EXPECT_EQ(stockRows(untied) + stockRows(invoiceStock), 4);
}

// The entry check's bar runs over every header of each pass, corrected or
// not, and is left alone by a year that has none.
TEST_F(PostingChecksTest, TheEntryCheckBarWalksEveryHeaderOfEachPass) {
    // Records the progress calls pass by pass: range opens a pass with its size and a count of 0,
    // and advance adds to the latest pass. An advance before any range would have no last element
    // to add to.
    struct Bar : CheckProgress {
        QList<int> ranges, reached;
        void range(int n) override {
            ranges << n;
            reached << 0;
        }
        void advance(int n) override { reached.last() += n; }
    };
    Bar empty;
    CheckAndCorrectEntries(*session, empty).show(prompter);
    EXPECT_TRUE(empty.ranges.isEmpty());

    const long long note = document(125, QStringLiteral("G"), 1);
    stockPosting(125, QStringLiteral("G"), 1, note);
    // The document is created while the arguments are evaluated, so its key is ready when the
    // posting is tied to it.
    stockPosting(125, QStringLiteral("G"), 2, document(125, QStringLiteral("G"), 2));
    stockPosting(128, QStringLiteral("D"), 1);  // untied: stays, but is passed over
    const long long bill = document(165, QStringLiteral("I"), 1);
    voucher(165, QStringLiteral("I"), 1, {{501, 100}}, bill);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP where SPId = ?"), {note}));

    Bar bar;
    CheckAndCorrectEntries(*session, bar).show(prompter);
    // Three stock headers make the first pass, those of G 1, G 2 and D 1, and one voucher the
    // second. Only G 1 has lost its document, so the sizes count headers walked, not corrections.
    EXPECT_EQ(bar.ranges, (QList<int>{3, 1}));
    // The steps of each pass must add up to exactly its size, however they are split into calls.
    EXPECT_EQ(bar.reached, bar.ranges);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

}  // namespace
}  // namespace hal::test
