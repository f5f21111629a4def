// Posting definitions, the definition in force, the reposting of invoice
// accounts and the voucher total check.
#include <gtest/gtest.h>

#include "accounts/bill_postings.h"
#include "accounts/invoice_repost.h"
#include "accounts/voucher_check.h"
#include "bill_fixture.h"
#include "core/query.h"

namespace hal::test {
namespace {

using K = PostingKind;

// Fixture for tests that store posting definitions in the set database and then read what bills
// and vouchers make of them. A definition is a TaxSet1 header for a document kind and a day, with
// a TaxSet2 row for a posting kind that names an account. The reposting tests add a bill, tie a
// voucher to it, run RepostInvoiceAccounts and read back the voucher's File2 lines;
// CheckVoucherTotals then compares those lines with the voucher's header.
class PostingDefinitionTest : public BillTest {
  protected:
    // Names an account for VAT alone. The other kinds stay unset and read as 0, which means that
    // the amount has no account of its own.
    PostingAccounts vatOnly() const {
        PostingAccounts a;
        a[K::VAT] = vatAccount;
        return a;
    }
    // Counts TaxSet2 rows over the whole table, not for one definition, unless the condition names
    // a TaxSet1Id.
    long long count2(const QString& where = {}, const QVariantList& values = {}) {
        return count(session->cnSet, QStringLiteral("TaxSet2"), where, values);
    }
};

TEST_F(PostingDefinitionTest, BillTakesTheLatestDefinitionOnOrBeforeItsDay) {
    const long long april = define(165, QDate(2017, 4, 10), vatOnly());
    const long long july = define(165, QDate(2017, 7, 1), vatOnly());
    // Kind 170 has a definition from 1 April, so a lookup that ignored the kind would find this
    // one for the 5 April case of kind 165, where 0 is expected.
    define(170, QDate(2017, 4, 1), vatOnly());
    // The day a definition starts counts as in force: 1 July gives the July one and 10 April the
    // April one. 15 May falls between them and keeps April's. 5 April lies before the first
    // definition of kind 165 and gives 0, the id that stands for none.
    struct Case {
        QDate billDate;
        int docId;
        long long expected;
    } cases[] = {
        {QDate(2017, 5, 15), 165, april},
        {QDate(2017, 7, 1), 165, july},
        {QDate(2017, 4, 5), 165, 0},
        {QDate(2017, 4, 10), 165, april},
    };
    WriteResult read;
    for (const Case& c : cases) {
        EXPECT_EQ(definitionInForce(session->cnSet, companyId, yearId, c.docId, c.billDate, read),
                  c.expected)
            << c.billDate.toString().toStdString();
    }
    // Another year of the company finds none of them.
    EXPECT_EQ(
        definitionInForce(session->cnSet, companyId, yearId + 1, 165, QDate(2017, 8, 1), read), 0);
    // With no definition in force the accounts come back empty and not as an error, so callers can
    // ask any() before they split anything.
    EXPECT_EQ(
        accountsInForce(session->cnSet, companyId, yearId, 165, QDate(2017, 4, 5), read).any(),
        false);
}

// The labour-charge and commercial invoices, which Accounts Posting Setting
// cannot define, post each GST part to the account of their own definition
// where it names one, else to that of the sales invoice's definition in
// force on the bill's day; their other amounts keep their own definition's
// accounts alone, and no other kind borrows.
TEST_F(PostingDefinitionTest, GstAccountsAreLentBySalesInvoiceDefinitionInForce) {
    // The account numbers differ from one another, so a number in a result tells both which
    // posting kind and which definition it came from.
    PostingAccounts sales;
    sales[K::CGST] = 41;
    sales[K::SGST] = 42;
    sales[K::IGST] = 43;
    sales[K::GSTCess] = 44;
    sales[K::Discount] = 45;
    define(165, QDate(2017, 7, 1), sales);
    // The later definition differs from the first in IGST alone. A bill of 1 September that reads
    // 46 instead of 43 therefore shows that the lending follows the bill's day.
    PostingAccounts later = sales;
    later[K::IGST] = 46;
    define(165, QDate(2017, 9, 1), later);
    // The commercial definition names IGST and VAT but not the other GST parts, so a single bill
    // shows both sides of the rule: IGST 47 is its own, while CGST 41, SGST 42 and cess 44 are
    // lent.
    PostingAccounts commercial;
    commercial[K::IGST] = 47;
    commercial[K::VAT] = vatAccount;
    define(259, QDate(2017, 4, 1), commercial);
    // The discount column guards the limit of the lending: the sales definition names 45, yet
    // kinds 228 and 259 must read 0 there. Kind 170 has no definition here and must stay at 0
    // throughout, although a sales definition is in force on its day.
    struct Case {
        int docId;
        QDate day;
        std::array<long long, 4> gst;  // CGST, SGST, IGST, cess
        long long discount, vat;
    } cases[] = {
        {228, QDate(2017, 8, 1), {41, 42, 43, 44}, 0, 0},
        {228, QDate(2017, 9, 1), {41, 42, 46, 44}, 0, 0},
        {228, QDate(2017, 6, 30), {0, 0, 0, 0}, 0, 0},  // none in force yet
        {259, QDate(2017, 8, 1), {41, 42, 47, 44}, 0, vatAccount},
        {165, QDate(2017, 8, 1), {41, 42, 43, 44}, 45, 0},
        {170, QDate(2017, 8, 1), {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docId);
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        WriteResult read;
        const PostingAccounts a =
            accountsInForce(session->cnSet, companyId, yearId, c.docId, c.day, read);
        // Stops this test before the comparisons if the read failed, since a failed read could
        // otherwise pass for a bill without accounts in the cases that expect zeros.
        ASSERT_TRUE(read.ok);
        EXPECT_EQ((std::array{a[K::CGST], a[K::SGST], a[K::IGST], a[K::GSTCess]}), c.gst);
        EXPECT_EQ(a[K::Discount], c.discount);
        EXPECT_EQ(a[K::VAT], c.vat);
    }
}

// Company, year, document kind and day identify a definition. Saving them again must keep the
// TaxSet1 id and bring the TaxSet2 rows into line with the new choices, including the removal of
// rows no longer wanted.
TEST_F(PostingDefinitionTest, SavingTheSameDayAgainUpdatesOneDefinitionAndNoneRemovesARow) {
    PostingAccounts a;
    a[K::VAT] = vatAccount;
    a[K::CST] = vatAccount;
    a[K::ServiceTax] = 41;
    a[K::Insurance] = 42;
    const long long id = define(165, QDate(2017, 4, 1), a);
    // Service tax and insurance are stored under the codes every reader uses.
    EXPECT_EQ(count2("TaxSet1Id = ? AND ValType = 2 AND STaxType = '5' AND ValActId = 41", {id}),
              1);
    EXPECT_EQ(count2("TaxSet1Id = ? AND ValType = 7 AND ValActId = 42", {id}), 1);

    // Account 0 takes the row away instead of storing a row with account 0. Four rows were saved
    // first; without CST three remain, which the count further down checks.
    a[K::CST] = 0;  // "None"
    a[K::VAT] = 43;
    EXPECT_EQ(define(165, QDate(2017, 4, 1), a), id);
    // A second header for the same day would leave two definitions competing for the bills from
    // that day on.
    EXPECT_EQ(count(session->cnSet, QStringLiteral("TaxSet1")), 1);
    WriteResult read;
    const PostingAccounts stored = accountsOf(session->cnSet, id, read);
    EXPECT_EQ(stored[K::VAT], 43);
    EXPECT_EQ(stored[K::CST], 0);
    EXPECT_EQ(stored[K::ServiceTax], 41);
    EXPECT_EQ(stored[K::Insurance], 42);
    EXPECT_EQ(count2(), 3);

    // definitionOn looks for the exact day, unlike definitionInForce. The definition of 1 April is
    // therefore not found for 2 April, although a bill of 2 April would use it.
    const auto shown =
        definitionOn(session->cnSet, companyId, yearId, 165, QDate(2017, 4, 1), read);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows[size_t(K::VAT)], 43);
    // A kind without a row is an empty optional here, whereas accountsOf gives 0 for it. The
    // screen can thus tell a missing row from a stored one.
    EXPECT_FALSE(shown->rows[size_t(K::CST)].has_value());
    EXPECT_FALSE(definitionOn(session->cnSet, companyId, yearId, 165, QDate(2017, 4, 2), read));
}

// The header and its rows must be saved as one unit. A header left behind by a failed save would
// count as the definition in force and hide an older one.
TEST_F(PostingDefinitionTest, AFailedSaveLeavesNothingBehind) {
    // The trigger lets other rows through and aborts on ValType 5, the type under which the
    // AddOther amount is stored, so the save fails at a row and not at the header.
    exec(session->cnSet,
         QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TaxSet2 "
                        "WHEN NEW.ValType = 5 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    PostingAccounts a = vatOnly();
    a[K::AddOther] = vatAccount;
    const WriteResult r =
        saveDefinition(session->cnSet, companyId, yearId, 165, QDate(2017, 4, 1), a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(count(session->cnSet, QStringLiteral("TaxSet1")), 0);
    EXPECT_EQ(count2(), 0);
}

// --- reposting

TEST_F(PostingDefinitionTest, RepostSplitsTheVatOfASalesBillToItsAccount) {
    define(165, QDate(2017, 4, 1), vatOnly());
    const QDate day(2017, 5, 15);
    // One unit at 1000 with a tax of 180 of type "1", the VAT type, makes the 1180 that the
    // voucher's header carries.
    const long long bill = addBill(165, day, party, {{1, 1000, 180, "1"}});
    const long long voucher = addBillVoucher(bill, 165, day, party, 1180);
    // A stale split from an older definition.
    exec(session->cnDat,
         QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, "
                        "ChqNo) VALUES (900, ?, 6, 2, '2', 1180, '')"),
         {voucher});

    ASSERT_TRUE(RepostInvoiceAccounts(*session).ok);
    const QList<Line> lines = linesOf(voucher);
    // An assertion and not an expectation, because the checks below index the list and would run
    // past its end if a line were missing.
    ASSERT_EQ(lines.size(), 2);
    // The tag is the ChqNo column of File2, which marks what a line of the split stands for: empty
    // for the main line, "7" for VAT. Effect "2" is a credit and "1" a debit, so a sale credits
    // both lines.
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[0].actId, 2);
    EXPECT_EQ(lines[0].grpId, 6);
    EXPECT_EQ(lines[0].effect, "2");
    EXPECT_DOUBLE_EQ(lines[0].amt, 1000.00);
    EXPECT_EQ(lines[1].tag, "7");
    EXPECT_EQ(lines[1].actId, vatAccount);
    EXPECT_EQ(lines[1].grpId, taxGroup);
    EXPECT_EQ(lines[1].effect, "2");
    EXPECT_DOUBLE_EQ(lines[1].amt, 180.00);

    // The check works from the stored rows alone: the header's 1180 against 1000 + 180.
    const VoucherTotals check = CheckVoucherTotals(*session);
    ASSERT_EQ(check.rows.size(), 1);
    EXPECT_TRUE(check.rows[0].matches());
    EXPECT_TRUE(check.totalMatches());

    // A second run leaves the lines as the first left them.
    ASSERT_TRUE(RepostInvoiceAccounts(*session).ok);
    // The main line must be worked out from the bill again and not from the line already stored.
    // Taking the VAT off the stored 1000 a second time would give 820.
    EXPECT_EQ(linesOf(voucher).size(), 2);
    EXPECT_DOUBLE_EQ(linesOf(voucher)[0].amt, 1000.00);
}

TEST_F(PostingDefinitionTest, RepostKeepsWhatHasNoAccountInTheMainLineAndAlwaysPostsTheRoundOff) {
    // A purchase: the CST has no account; the discount has; rounded by 0.30.
    const long long discAccount = addAccount(QStringLiteral("DISCOUNT RECEIVED"), taxGroup);
    PostingAccounts a = vatOnly();
    // The discount gets an account but CST does not, so this one bill shows a part leaving the
    // main line and a part staying in it.
    a[K::Discount] = discAccount;
    define(170, QDate(2017, 4, 1), a);
    const QDate day(2017, 6, 1);
    const long long bill =
        addBill(170, day, party, {{2, 500, 100, "1"}, {1, 200, 30, "2"}, {1, 50, 0, "3"}},
                {{"DiscVal", 50.0}, {"RoundUp", 0.30}});
    // The GST parts of the lines stay in the main line and in the net.
    setLineColumns(bill, {{"SGSTVal", 5.0}});
    // The header carries the rounded net, 1345.30. The lines found after reposting have to add up
    // to this figure, with credits counted against debits.
    const long long voucher = addBillVoucher(bill, 170, day, party, 1345.30);

    ASSERT_TRUE(RepostInvoiceAccounts(*session).ok);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 4);
    // Net 1000 + 100 + 200 + 30 + 50 + 15 (SGST) - 50 + 0.30 = 1345.30.
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[0].actId, 3);
    EXPECT_EQ(lines[0].effect, "1");
    // Starting from the net, the round-off and the VAT are taken out and the discount is added
    // back, because the discount gets a line on the opposite side. The result is 1295.00, which is
    // 1000 + 200 + 50 for the goods, 30 CST and 15 SGST.
    EXPECT_DOUBLE_EQ(lines[0].amt, 1345.30 - 0.30 - 100 + 50);
    EXPECT_EQ(lines[1].tag, "6");
    // On a purchase the main line is a debit, so the discount, which lowers what is owed, is a
    // credit. The debits 1295 + 100 + 0.30 less the credit of 50 give 1345.30.
    EXPECT_EQ(lines[1].effect, "2");
    EXPECT_DOUBLE_EQ(lines[1].amt, 50);
    EXPECT_EQ(lines[2].tag, "7");
    EXPECT_EQ(lines[2].effect, "1");
    EXPECT_DOUBLE_EQ(lines[2].amt, 100);
    // The round-off goes to account 26 under tag "17" although the definition names no account for
    // it; it does not depend on the definition.
    EXPECT_EQ(lines[3].tag, "17");
    EXPECT_EQ(lines[3].actId, 26);
    EXPECT_EQ(lines[3].effect, "1");
    EXPECT_DOUBLE_EQ(lines[3].amt, 0.30);
    EXPECT_TRUE(CheckVoucherTotals(*session).totalMatches());
}

TEST_F(PostingDefinitionTest, RepostOfABillBeforeEveryDefinitionOrWithoutItsTie) {
    // The sole definition starts two months after the bill, so nothing is in force on the bill's
    // day.
    define(165, QDate(2017, 7, 1), vatOnly());
    const QDate day(2017, 5, 1);
    const long long early = addBill(165, day, party, {{1, 1000, 180, "1"}});
    const long long voucher = addBillVoucher(early, 165, day, party, 1180);
    // A VAT split left from earlier. With no definition in force the reposting must remove it and
    // bring the full 1180 back into the main line.
    exec(session->cnDat,
         QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, "
                        "ChqNo) VALUES (900, ?, ?, ?, '2', 180, '7')"),
         {voucher, taxGroup, vatAccount});
    // This bill gets no voucher. The reposting must pass over it without failing and without
    // writing lines that belong to no header, hence the single File2 row counted at the end.
    const long long untied = addBill(165, day, party, {{1, 10, 0, "1"}});
    Q_UNUSED(untied);

    ASSERT_TRUE(RepostInvoiceAccounts(*session).ok);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].amt, 1180.00);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2")), 1);
}

// --- GST parts

// The GST of a bill leaves its main line part by part, each for an account
// named for it; a part without one stays where the bill's own rules put it
// (the CGST of a VAT line on the VAT account, the rest in the main line).
TEST_F(PostingDefinitionTest, EachGstPartWithAnAccountIsPostedToIt) {
    const long long cgst = addAccount(QStringLiteral("CGST"), taxGroup);
    const long long sgst = addAccount(QStringLiteral("SGST"), taxGroup);
    const long long igst = addAccount(QStringLiteral("IGST"), taxGroup);
    const long long cess = addAccount(QStringLiteral("GST CESS"), taxGroup);
    PostingAccounts all = vatOnly();
    all[K::CGST] = cgst;
    all[K::SGST] = sgst;
    all[K::IGST] = igst;
    all[K::GSTCess] = cess;
    // VAT keeps its account here, so the case shows that on a GST day the CGST account comes
    // before the VAT account for the first tax of a VAT line.
    PostingAccounts cgstOnly = vatOnly();
    cgstOnly[K::CGST] = cgst;
    // GST began in India on 1 July 2017; the second day is the last one before it. The same
    // amounts are posted on both days, so a difference in the result comes from the day alone.
    const QDate gstDay(2017, 8, 1), vatDay(2017, 6, 30);
    // 18000 on two lines: a VAT line (CGST 1620 + SGST 1620) and a GST line
    // (IGST 432, cess 10); net 21682.
    const QList<LineAmounts> lines = {
        {{}, {}, {}, {}, {}, Money::fromPaise(162000), 1, Money::fromPaise(162000), {}, {}},
        {{}, {}, {}, {}, {}, {}, 4, {}, Money::fromPaise(43200), Money::fromPaise(1000)}};
    const FooterAmounts footer{Money::fromPaise(2168200), {}, {}, {}, {}};
    // Expected lines are compared in order as well as in content: the main line first, then the
    // parts by rising tag. Where only the first tax has an account, the main line is 21682 - 1620
    // = 20062.
    struct Case {
        const char* name;
        QDate day;
        PostingAccounts accounts;
        PartySide side;
        QStringList lines;  // tag, account, effect, amount
    } cases[] = {
        {"no GST account: the CGST of the VAT line as VAT",
         gstDay,
         vatOnly(),
         PartySide::Debited,
         {QStringLiteral("/2/2/20062.00"), QStringLiteral("7/%1/2/1620.00").arg(vatAccount)}},
        {"every part on its account",
         gstDay,
         all,
         PartySide::Debited,
         {QStringLiteral("/2/2/18000.00"), QStringLiteral("24/%1/2/1620.00").arg(cgst),
          QStringLiteral("25/%1/2/1620.00").arg(sgst), QStringLiteral("26/%1/2/432.00").arg(igst),
          QStringLiteral("27/%1/2/10.00").arg(cess)}},
        {"a purchase debits them",
         gstDay,
         all,
         PartySide::Credited,
         {QStringLiteral("/2/1/18000.00"), QStringLiteral("24/%1/1/1620.00").arg(cgst),
          QStringLiteral("25/%1/1/1620.00").arg(sgst), QStringLiteral("26/%1/1/432.00").arg(igst),
          QStringLiteral("27/%1/1/10.00").arg(cess)}},
        {"CGST alone: the rest stays in the main line",
         gstDay,
         cgstOnly,
         PartySide::Debited,
         {QStringLiteral("/2/2/20062.00"), QStringLiteral("24/%1/2/1620.00").arg(cgst)}},
        {"before GST the first tax is VAT",
         vatDay,
         all,
         PartySide::Debited,
         {QStringLiteral("/2/2/18000.00"), QStringLiteral("7/%1/2/1620.00").arg(vatAccount),
          QStringLiteral("25/%1/2/1620.00").arg(sgst), QStringLiteral("26/%1/2/432.00").arg(igst),
          QStringLiteral("27/%1/2/10.00").arg(cess)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteResult st;
        // The day goes in here as well as into billPostingLines. It decides whether the first tax
        // counts as VAT, tag "7", or as CGST, tag "24".
        const BillAmounts amounts = billAmountsOf(footer, lines, c.day);
        QStringList got;
        Money debit, credit;
        for (const AccountLine& l :
             billPostingLines(amounts, c.accounts, c.side, {2, 6}, mst(), c.day, st)) {
            // Joins tag, account, effect and amount into one text, so that a failure prints whole
            // lines and not single fields.
            got << QStringLiteral("%1/%2/%3/%4")
                       .arg(l.chqNo)
                       .arg(l.actId)
                       .arg(l.actEffect, l.amt.toString());
            (l.actEffect == kDebit ? debit : credit) += l.amt;
        }
        ASSERT_TRUE(st.ok);
        EXPECT_EQ(got, c.lines);
        // The lines balance the party's header.
        EXPECT_EQ((c.side == PartySide::Debited ? credit - debit : debit - credit).toString(),
                  QStringLiteral("21682.00"));
    }
    // A saved definition keeps the four accounts and gives them back.
    const long long id = define(165, QDate(2017, 7, 1), all);
    WriteResult read;
    const PostingAccounts stored = accountsOf(session->cnSet, id, read);
    for (K k : {K::CGST, K::SGST, K::IGST, K::GSTCess}) EXPECT_EQ(stored[k], all[k]);
    EXPECT_EQ(
        count2("TaxSet1Id = ? AND ValType = 2 AND STaxType IN ('16', '17', '18', '19')", {id}), 4);
}

// The reposting puts a saved GST bill's parts on the accounts named since.
TEST_F(PostingDefinitionTest, RepostMovesTheGstOfASavedBillToItsAccounts) {
    const long long sgst = addAccount(QStringLiteral("OUTPUT SGST"), taxGroup);
    const long long igst = addAccount(QStringLiteral("OUTPUT IGST"), taxGroup);
    const QDate day(2017, 9, 1);
    const long long bill = addBill(165, day, party, {{1, 1000, 90, "1"}});
    // Sets SGST on the bill's line after the bill was added: 1000 + 90 + 90 = 1180, the amount of
    // the voucher.
    setLineColumns(bill, {{"SGSTVal", 90.0}});
    const long long voucher = addBillVoucher(bill, 165, day, party, 1180);
    const long long other = addBill(165, day, party, {{1, 400, 0, "4"}});
    setLineColumns(other, {{"IGSTVal", 72.0}});
    const long long otherVoucher = addBillVoucher(other, 165, day, party, 472);
    // The definition is saved after both bills and vouchers, but it is dated 1 July and so is in
    // force on their day, 1 September. CGST is left without an account on purpose.
    PostingAccounts a;
    a[K::SGST] = sgst;
    a[K::IGST] = igst;
    define(165, QDate(2017, 7, 1), a);

    ASSERT_TRUE(RepostInvoiceAccounts(*session).ok);
    QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_DOUBLE_EQ(lines[0].amt, 1090);  // the CGST has no account
    EXPECT_EQ(lines[1].tag, "25");
    EXPECT_EQ(lines[1].actId, sgst);
    EXPECT_EQ(lines[1].effect, "2");
    EXPECT_DOUBLE_EQ(lines[1].amt, 90);
    lines = linesOf(otherVoucher);
    // The second bill carries IGST alone: 472 - 72 leaves 400 in the main line. Two bills in one
    // run also show that the amounts of one do not reach the voucher of the other.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0].amt, 400);
    EXPECT_EQ(lines[1].tag, "26");
    EXPECT_DOUBLE_EQ(lines[1].amt, 72);
    EXPECT_TRUE(CheckVoucherTotals(*session).totalMatches());
}

// --- voucher check

TEST_F(PostingDefinitionTest, VoucherCheckShowsTheDifferenceOfEachDocumentAndTheYear) {
    // The account's name is what the check must show as the particulars of the faulty row, so the
    // header's account gets a name of its own.
    const long long cash = addAccount(QStringLiteral("CASH"), addGroup("CASH", "CASH"));
    const QDate day(2017, 5, 1);
    addVoucher(day, {cash, 0, "1", 1000}, {{party, 0, "2", 600}, {party, 0, "2", 400}});
    // The lines add up to 900 against a header of 1000. This is the one voucher that does not
    // match, and its 100 must reach the difference of the year unchanged.
    addVoucher(day.addDays(1), {cash, 0, "1", 1000}, {{party, 0, "2", 600}, {party, 0, "2", 300}});
    // A line on the header's own side lowers the total.
    addVoucher(day.addDays(2), {cash, 0, "1", 500}, {{party, 0, "2", 600}, {party, 0, "1", 100}});

    const VoucherTotals check = CheckVoucherTotals(*session);
    ASSERT_EQ(check.rows.size(), 3);
    EXPECT_TRUE(check.rows[0].matches());
    EXPECT_FALSE(check.rows[1].matches());
    EXPECT_EQ(check.rows[1].difference().toString(), "100.00");
    EXPECT_EQ(check.rows[1].particulars, "CASH");
    EXPECT_TRUE(check.rows[2].matches());
    // Headers: 1000 + 1000 + 500. Lines: 1000 + 900 + 500 = 2400, which leaves the 100 of the
    // second voucher.
    EXPECT_EQ(check.headerTotal.toString(), "2500.00");
    EXPECT_EQ(check.lineTotal.toString(), "2400.00");
    EXPECT_FALSE(check.totalMatches());
    EXPECT_EQ(check.differenceTotal.toString(), "100.00");
}

}  // namespace
}  // namespace hal::test
