// Stock and account postings of documents and the ties that bind them.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "platform/database.h"
#include "store/postings.h"

namespace hal::test {
namespace {

class DocStorePostingsTest : public DocStoreTest {
  protected:
    // Reads the first row only, through a store of its own. A query that finds nothing gives an
    // empty list, so a caller that indexes the result must be sure of a row.
    QVariantList row(const QString& sql, const QVariantList& values = {}) {
        WriteResult st;
        DocStore store(cnDat);
        auto r = store.firstRow(sql, values, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        return r ? *r : QVariantList();
    }

    // Runs body inside one committed transaction on the first year.
    template <typename F>
    void write(F body) {
        Transaction t(cnDat);
        WriteResult st;
        {
            DocStore store(cnDat);
            body(store, st);
        }
        // On failure this leaves write() before the commit, and the transaction is rolled back
        // when it goes out of scope. The calling test still runs on, since ASSERT returns from the
        // helper alone.
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(DocStorePostingsTest, StockPostingIsTiedAndRewrittenUnderTheSameHeader) {
    // The stock header repeats the document's prefix, number, kind, date and first account, the
    // last as PartyId.
    Document doc = makeDocument(165, QStringLiteral("INV"), 3, 2);
    doc.lines[0].qty1 = 0.5;  // free quantity moves too
    saveNew(doc);
    long long sf1 = 0;
    write([&](DocStore& s, WriteResult& st) {
        sf1 = postStock(s, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
    });
    EXPECT_EQ(
        row("Select DocPrefix, DocNo, DocId, PartyId, DocDate from SF1 where SF1Id = ?", {sf1}),
        (QVariantList{"INV", 3, 165, 501, "2024-05-01"}));
    // Quantity and free quantity are added within a line: 1 + 0.5 for the first and 2 for the
    // second make 3.5 in two rows, not three.
    EXPECT_EQ(row("Select Sum(Qty), Count(*) from SF2 where SF1Id = ?", {sf1}),
              (QVariantList{3.5, 2}));
    // A tie has a from and a to key on each side. For a single document both are the same: the
    // SPId on the module side and the SF1Id on the engine side.
    EXPECT_EQ(
        row("Select MdlId, MdlEntType, MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, "
            "EngnFrTrnId, EngnToTrnId from MdlsDefM"),
        (QVariantList{19, "1", doc.header.spId, doc.header.spId, 2, "FY042003.MDB", sf1, sf1}));

    // The second save is an edit, as doc already carries its key. One line fewer and a new date
    // show that the old stock lines are replaced and that the date is carried into both SF1 and
    // the tie.
    doc.header.docDate = QDate(2024, 6, 2);
    doc.lines.removeLast();
    saveNew(doc);
    long long again = 0;
    write([&](DocStore& s, WriteResult& st) {
        again = postStock(s, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
    });
    // The stock document is found again through its tie and keeps its key, so whatever refers to
    // sf1 stays valid.
    EXPECT_EQ(again, sf1);
    EXPECT_EQ(count("SF1"), 1);
    EXPECT_EQ(count("SF2"), 1);
    EXPECT_EQ(count("MdlsDefM"), 1);
    EXPECT_EQ(row("Select DocDate from SF1")[0].toString(), "2024-06-02");
    EXPECT_EQ(row("Select MdlFrDate from MdlsDefM")[0].toString(), "2024-06-02");
}

// A stock line carries its document line's number, as the line's SPDet row
// does, also where the lines are not numbered 1, 2, ...
TEST_F(DocStorePostingsTest, StockLinesAreNumberedAsTheirDocumentLines) {
    Document doc = makeDocument(165, QStringLiteral("INV"), 4, 2);
    // Serials with a gap tell numbers that are copied from the lines apart from numbers that are
    // counted afresh, which would give 1 and 2.
    doc.lines[0].srNo = 2;
    doc.lines[1].srNo = 5;
    saveNew(doc);
    long long sf1 = 0;
    write([&](DocStore& s, WriteResult& st) {
        sf1 = postStock(s, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
    });
    // Reads a whole column, where row() would give just the first line. Ordering by key makes the
    // list show the order of writing as well.
    const auto numbers = [&](const QString& sql, const QVariantList& values) {
        WriteResult st;
        DocStore store(cnDat);
        const QVariantList column = store.column(sql, values, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        return column;
    };
    EXPECT_EQ(numbers("Select SrNo from SF2 where SF1Id = ? order by SF2Id", {sf1}),
              (QVariantList{2, 5}));
    EXPECT_EQ(numbers("Select SrNo from SPDet where SPId = ? order by SPDetId", {doc.header.spId}),
              (QVariantList{2, 5}));
}

// Without stock movement the stock document goes and the tie stays, naming
// stock document 0; ticking it off again posts the stock once more.
TEST_F(DocStorePostingsTest, SavingWithoutStockMovementKeepsATieToNoStockDocument) {
    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 2);
    saveNew(doc);
    // With one tie, Max simply gives that row's value; the count beside it shows that no second
    // tie was added.
    auto tie = [&] {
        return row(
            "Select Count(*), Max(EngnFrTrnId), Max(EngnToTrnId) from MdlsDefM where "
            "EngnId = 2 and MdlFrTrnId = ?",
            {doc.header.spId});
    };
    write([&](DocStore& s, WriteResult& st) { postDocumentStock(s, doc, st); });
    ASSERT_EQ(count("SF1"), 1);
    // The tie's key is remembered to show later that the row was changed in place and not deleted
    // and written anew.
    const long long tieId = row("Select MdlDefMId from MdlsDefM")[0].toLongLong();
    doc.header.upStk = kNoStockMovement;
    saveNew(doc);
    // The return value is the stock document's key, and 0 says that there is none.
    write([&](DocStore& s, WriteResult& st) { EXPECT_EQ(postDocumentStock(s, doc, st), 0); });
    EXPECT_EQ(count("SF1"), 0);
    EXPECT_EQ(count("SF2"), 0);
    EXPECT_EQ(tie(), (QVariantList{1, 0, 0}));
    EXPECT_EQ(row("Select MdlDefMId from MdlsDefM")[0].toLongLong(), tieId);

    // The flag is changed in memory and not saved, so the posting goes by the document it is
    // handed and not by the stored header.
    doc.header.upStk = kMovesStock;
    write([&](DocStore& s, WriteResult& st) { EXPECT_GT(postDocumentStock(s, doc, st), 0); });
    EXPECT_EQ(count("SF1"), 1);
    EXPECT_EQ(count("SF2"), 2);
    EXPECT_EQ(tie()[0].toInt(), 1);
    EXPECT_GT(tie()[1].toLongLong(), 0);

    // A document that never moved stock is tied too.
    Document other = makeDocument(165, QStringLiteral("INV"), 2, 1);
    // Here no earlier posting exists that could have left a tie behind, so the tie to stock
    // document 0 must be written from nothing. The one SF1 row still belongs to the first
    // document.
    other.header.upStk = kNoStockMovement;
    saveNew(other);
    write([&](DocStore& s, WriteResult& st) { postDocumentStock(s, other, st); });
    EXPECT_EQ(count("SF1"), 1);
    EXPECT_EQ(count("MdlsDefM", "EngnId = 2 and EngnFrTrnId = 0"), 1);
}

TEST_F(DocStorePostingsTest, ModuleOfTheTieFollowsTheKind) {
    EXPECT_EQ(moduleOfKind(1), kExciseTradingModule);
    EXPECT_EQ(moduleOfKind(2), kExciseTradingModule);
    EXPECT_EQ(moduleOfKind(165), kStoreModule);
    Document trading = makeDocument(2, QStringLiteral("ET"), 1, 1);
    saveNew(trading);
    write([&](DocStore& s, WriteResult& st) {
        postStock(s, PostingEngine::Store, trading.header, stockLinesOf(trading), st);
    });
    // Kind 2 is tied under module 3, while the invoice of kind 165 in the first test was tied
    // under 19.
    EXPECT_EQ(row("Select MdlId from MdlsDefM")[0].toInt(), 3);
}

TEST_F(DocStorePostingsTest, AccountsPostingKeepsItsHeaderAndLeavesOtherTiedVouchersAlone) {
    Document doc = makeDocument(170, QStringLiteral("PB"), 9, 1);
    saveNew(doc);
    AccountHeader h = accountHeaderOf(doc.header);
    h.actEffect = kCredit;
    // 118.00 in all, made up of the two debit lines of 100.00 and 18.00.
    h.docAmt = Money::fromPaise(11800);
    const QList<AccountLine> lines = {
        AccountLine{6, 3, kDebit, Money::fromPaise(10000), {}, {}, 0, {}},
        AccountLine{20, 40, kDebit, Money::fromPaise(1800), QStringLiteral("7"), {}, 0, {}}};
    long long file1 = 0, tds = 0;
    write([&](DocStore& s, WriteResult& st) {
        file1 = postAccounts(s, doc.header, h, lines, st);
        // A journal of another kind tied to the same bill.
        AccountHeader jv = h;
        // The journal differs from the bill's own voucher in kind and prefix only. Its tie names
        // the same module, document and engine, so the tie alone cannot tell postAccounts which
        // voucher to rewrite.
        jv.docId = QStringLiteral("69");
        jv.docPref = kAutoPrefix;
        tds = writeVoucher(s, jv, {lines[0]}, st);
        writeTie(s, kStoreModule, doc.header.spId, doc.header.docDate, PostingEngine::Accounts, tds,
                 st);
    });
    // Amounts are stored in whole currency units, so 11800 paise are read back as 118.0. The kind
    // and the credit effect come back as text.
    EXPECT_EQ(row("Select DocId, DocPref, DocNo, ActEffect, DocAmt, DocTime, ActId from File1 "
                  "where File1Id = ?",
                  {file1}),
              (QVariantList{"170", "PB", 9, "2", 118.0, "00:00", 501}));
    // Descending order brings up the line written last, the one with the number 7 and 18.00.
    EXPECT_EQ(row("Select ChqNo, Amt from File2 where File1Id = ? Order By File2Id Desc", {file1}),
              (QVariantList{"7", 18.0}));

    h.docAmt = Money::fromPaise(10000);
    long long again = 0;
    // Posting again with one line must shrink the bill's voucher from two lines to one and leave
    // the journal's single line where it is.
    write([&](DocStore& s, WriteResult& st) {
        again = postAccounts(s, doc.header, h, {lines[0]}, st);
    });
    EXPECT_EQ(again, file1);
    EXPECT_EQ(count("File2", "File1Id = ?", {file1}), 1);
    EXPECT_EQ(count("File2", "File1Id = ?", {tds}), 1);
    EXPECT_EQ(row("Select DocAmt from File1 where File1Id = ?", {file1})[0].toDouble(), 100.0);

    WriteResult st;
    DocStore store(cnDat);
    // The way back from voucher to document; a voucher without a tie gives 0 and no error.
    EXPECT_EQ(documentOfVoucher(store, file1, st), doc.header.spId);
    EXPECT_EQ(documentOfVoucher(store, 999, st), 0);
}

// A document whose voucher was removed behind its back gets it written
// afresh, and its one tie names the new voucher.
TEST_F(DocStorePostingsTest, AVoucherGoneIsWrittenAfreshUnderTheSameTie) {
    Document doc = makeDocument(165, QStringLiteral("INV"), 4, 1);
    saveNew(doc);
    AccountHeader h = accountHeaderOf(doc.header);
    h.actEffect = kDebit;
    h.docAmt = Money::fromPaise(5000);
    const QList<AccountLine> lines = {
        AccountLine{2, 6, kCredit, Money::fromPaise(5000), {}, {}, 0, {}}};
    long long file1 = 0, again = 0;
    write([&](DocStore& s, WriteResult& st) { file1 = postAccounts(s, doc.header, h, lines, st); });
    // The key of the accounts tie, engine 1, which must outlive the loss of its voucher.
    const long long tieId = row("Select MdlDefMId from MdlsDefM where EngnId = 1")[0].toLongLong();
    // Lines and header are removed by plain SQL and the tie is left, so it now names a voucher
    // that no longer exists.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from File2")));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from File1")));
    write([&](DocStore& s, WriteResult& st) {
        // A tie by itself does not count as posted: the voucher it names has to exist.
        EXPECT_FALSE(postedVoucherOf(s, doc.header, st));
        again = postAccounts(s, doc.header, h, lines, st);
    });
    // File1 was empty, so the new voucher may well get the old key again. That is why the test
    // asks for a key other than 0 and not for a different one.
    EXPECT_NE(again, 0);
    EXPECT_EQ(count("File1"), 1);
    // Still one tie, with its old key, now naming the new voucher.
    EXPECT_EQ(row("Select Count(*), Max(MdlDefMId), Max(EngnFrTrnId) from MdlsDefM where EngnId = "
                  "1"),
              (QVariantList{1, tieId, again}));
    WriteResult st;
    DocStore store(cnDat);
    const auto posted = postedVoucherOf(store, doc.header, st);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->engineHeaderId, again);
    EXPECT_EQ(documentOfVoucher(store, again, st), doc.header.spId);
}

TEST_F(DocStorePostingsTest, GeneratedDocumentsAreFoundThroughSystem) {
    Document invoice = makeDocument(165, QStringLiteral("INV"), 1, 1);
    saveNew(invoice);
    QList<long long> issues;
    write([&](DocStore& s, WriteResult& st) {
        // Two issues of the same kind, so that the search has to return a list, in the order in
        // which they were tied.
        for (int i = 0; i < 2; ++i) {
            Document issue = makeDocument(179, kAutoPrefix, i + 1, 1);
            WriteResult saved = s.saveDocument(issue);
            ASSERT_TRUE(saved.ok);
            issues << issue.header.spId;
            writeSystemTie(s,
                           SystemTie{kFamilyDocument,
                                     invoice.header.spId,
                                     165,
                                     kFamilyDocument,
                                     issue.header.spId,
                                     179,
                                     {}},
                           st);
        }
        // No document 99 is saved. The search reads the ties in System and does not ask whether
        // the generated document exists.
        writeSystemTie(
            s, SystemTie{kFamilyDocument, invoice.header.spId, 165, kFamilyDocument, 99, 180, {}},
            st);
    });
    WriteResult st;
    DocStore store(cnDat);
    EXPECT_EQ(generatedDocuments(store, invoice.header.spId, 165, 179, kFamilyDocument, st),
              issues);
    EXPECT_EQ(generatedDocuments(store, invoice.header.spId, 165, 180, kFamilyDocument, st),
              QList<long long>{99});
    // The invoice has ties, but none of this kind and family, so the list is empty.
    EXPECT_TRUE(
        generatedDocuments(store, invoice.header.spId, 165, 69, kFamilyVoucher, st).isEmpty());
}

TEST_F(DocStorePostingsTest, StandAloneShortageHasAStockHeaderWithoutParty) {
    // No party is set, and the header stores it as 0.
    StockHeader h;
    h.docPrefix = QStringLiteral(" ");
    h.docNo = 1;
    h.newId = kCompany;
    h.oldId = kYear;
    h.docId = 82;
    h.docDate = QDate(2024, 8, 1);
    write([&](DocStore& s, WriteResult& st) {
        // writeStockDocument writes just the header and its lines. The tie to a document comes
        // with postStock, so MdlsDefM stays empty here.
        writeStockDocument(s, PostingEngine::Store, h, {StockLine{1, 100, 2.0, 1, 5.0, 0}}, st);
    });
    EXPECT_EQ(row("Select DocId, PartyId from SF1"), (QVariantList{82, 0}));
    EXPECT_EQ(count("SP"), 0);
    EXPECT_EQ(count("MdlsDefM"), 0);
}

}  // namespace
}  // namespace hal::test
