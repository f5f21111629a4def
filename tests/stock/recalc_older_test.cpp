// The recalculation by the older design of the sales and purchase documents:
// its line formulas, and a small year run through it, whose documents come
// out other than by the current formulas and post their sales tax to the
// account of their own tax type.
#include <gtest/gtest.h>

#include "accounts/voucher_check.h"
#include "bill_fixture.h"
#include "core/query.h"
#include "core/shown.h"
#include "datamgmt/recalc_run.h"

namespace hal::test {
namespace {

using K = PostingKind;

RecalcLineInput olderLine(double qty, double rate) {
    RecalcLineInput in;
    in.qty = qty;
    in.rate = rate;
    return in;
}

// The settings by the entry options' discount mode and the company's
// taxes-from-master and per-unit excise options.
RecalcSettings olderSettings(const char* discountMode, const char* taxesFromMaster = "0",
                             const char* perUnitExcise = "0") {
    RecalcSettings s;
    s.formDefExt1 = QStringLiteral("1") + QLatin1String(discountMode) + QStringLiteral("11111111");
    s.taxesFromMaster = QLatin1String(taxesFromMaster);
    s.perUnitExcise = QLatin1String(perUnitExcise);
    return s;
}

TEST(RecalcOlderFormulas, LineValues) {
    RecalcLineInput discounted = olderLine(10, 100);  // g = 1000
    discounted.qty2 = 3;
    discounted.disc1Rate = 10;
    discounted.disc3Rate = 5;
    discounted.disc2Rate = 4;
    RecalcLineInput inclusive = olderLine(1, 1050);
    inclusive.disc2Rate = 5;
    RecalcLineInput perUnit = olderLine(10, 100);
    perUnit.subRate = 2;
    perUnit.eduRate = 2;
    perUnit.exRate = 5;
    perUnit.storedEduVal = Money::fromDouble(3);
    perUnit.storedExVal = Money::fromDouble(30);
    RecalcLineInput insured = olderLine(10, 100);
    insured.disc2Rate = 5;
    insured.insRate = 2;
    insured.storedInsVal = Money::fromDouble(7);

    struct Case {
        const char* what;
        RecalcLineInput in;
        bool salesRun;
        RecalcSettings s;
        const char *disc1, *disc3, *disc2, *edu, *ins, *amount;
    } cases[] = {
        // D1 100, D3 5% of 900, tax 4% of 855.
        {"discount on the value", discounted, true, olderSettings("1"), "100.00", "45.00", "34.20",
         "0.00", "0.00", "889.20"},
        {"discount per second quantity", discounted, true, olderSettings("2"), "30.00", "48.50",
         "36.86", "0.00", "0.00", "958.36"},
        {"discount per quantity", discounted, false, olderSettings("3"), "100.00", "45.00", "34.20",
         "0.00", "0.00", "889.20"},
        {"no discount mode", discounted, true, olderSettings("0"), "0.00", "50.00", "38.00", "0.00",
         "0.00", "988.00"},
        // A price that holds its tax: the tax is taken out and the amount
        // stays the price; a purchase adds it on top.
        {"tax inside a sales price", inclusive, true, olderSettings("1", "3"), "0.00", "0.00",
         "50.00", "0.00", "0.00", "1050.00"},
        {"tax on a purchase price", inclusive, false, olderSettings("1", "3"), "0.00", "0.00",
         "52.50", "0.00", "0.00", "1102.50"},
        // Sub 20, education 2% of 1000, excise 50; the purchase line keeps
        // its education value too.
        {"duties from the rates", perUnit, true, olderSettings("1", "0", "1"), "0.00", "0.00",
         "0.00", "20.00", "0.00", "1090.00"},
        {"duties from the rates on a purchase", perUnit, false, olderSettings("1", "0", "1"),
         "0.00", "0.00", "0.00", "20.00", "0.00", "1090.00"},
        {"duties as stored", perUnit, true, olderSettings("1"), "0.00", "0.00", "0.00", "3.00",
         "0.00", "1033.00"},
        // Insurance: the amount less the tax and 2 a unit; a purchase keeps
        // its stored value, and an insured sales line is taxed on top even
        // where prices hold their tax.
        {"insured sale", insured, true, olderSettings("1"), "0.00", "0.00", "50.00", "0.00",
         "980.00", "1050.00"},
        {"insured purchase", insured, false, olderSettings("1"), "0.00", "0.00", "50.00", "0.00",
         "7.00", "1050.00"},
        {"insured sale, prices with tax", insured, true, olderSettings("1", "3"), "0.00", "0.00",
         "50.00", "0.00", "930.00", "1000.00"},
    };
    for (const Case& c : cases) {
        const RecalcLineValues v = recalcOlderLine(c.in, c.salesRun, c.s);
        EXPECT_EQ(v.disc1Val.toString(), c.disc1) << c.what;
        EXPECT_EQ(v.disc3Val.toString(), c.disc3) << c.what;
        EXPECT_EQ(v.disc2Val.toString(), c.disc2) << c.what;
        EXPECT_EQ(v.eduVal.toString(), c.edu) << c.what;
        EXPECT_EQ(v.insVal.toString(), c.ins) << c.what;
        EXPECT_EQ(v.amount.toString(), c.amount) << c.what;
    }
}

// The older header: no surcharge on kind 1, and kind 2 taxed and totalled
// on the gross of its lines.
TEST(RecalcOlderFormulas, Header) {
    WriteResult told;
    RecalcTotals t;
    t.lineAmount = Money::fromDouble(1000);
    t.gross = Money::fromDouble(1200);
    RecalcHeaderInput in;
    in.sTaxRate = 10;
    in.surRate = 5;
    const RecalcHeaderValues voucher = recalcHeader(t, in, 1, {}, told, false);
    EXPECT_TRUE(voucher.surVal.isZero());
    EXPECT_EQ(voucher.net.toString(), "1100.00");
    const RecalcHeaderValues invoice = recalcHeader(t, in, 2, {}, told, false);
    EXPECT_EQ(invoice.sTaxVal.toString(), "120.00");
    EXPECT_EQ(invoice.net.toString(), "1320.00");
}

class RecalcOlderTest : public BillTest {
  protected:
    void SetUp() override {
        BillTest::SetUp();
        // Rounded to the nearest rupee; prices without tax; duties as stored.
        QString res1(45, QLatin1Char('0'));
        res1[3] = QLatin1Char('6');
        res1[4] = QLatin1Char('2');
        exec(session->cnSys, QStringLiteral("UPDATE NewMst SET NewRes1 = ? WHERE NewId = ?"),
             {res1, companyId});
        // Every entry option set; the first discount on the value.
        exec(session->cnSet, QStringLiteral("DELETE FROM FormDef WHERE FormName = 'frmSalBilNew'"));
        exec(session->cnSet,
             QStringLiteral("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES "
                            "(9999, ?, ?, 'frmSalBilNew', '1111111111')"),
             {companyId, yearId});
        discountAccount = addAccount(QStringLiteral("DISCOUNT ALLOWED"), taxGroup);
        cstAccount = addAccount(QStringLiteral("CST PAYABLE"), taxGroup);
        PostingAccounts a;
        a[K::VAT] = vatAccount;
        a[K::CST] = cstAccount;
        a[K::Discount] = discountAccount;
        for (int kind : {5, 6, 165}) define(kind, QDate(2017, 4, 1), a);
    }
    RecalcOutcome run(const RecalcFamily& family) {
        const RecalcSettings s =
            shownRead(prompter(), [&](WriteResult& st) { return GetRecalcSettings(*session, st); });
        return RecalcDocuments(*session, family, s);
    }
    // Sets a line's columns by its number in the bill.
    void setLine(long long spId, int srNo, const QVariantMap& columns) {
        for (auto it = columns.begin(); it != columns.end(); ++it)
            exec(
                session->cnDat,
                QStringLiteral("UPDATE SPDet SET %1 = ? WHERE SPId = ? AND SrNo = ?").arg(it.key()),
                {it.value(), spId, srNo});
    }
    double number(const QString& sql, const QVariantList& values = {}) {
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnDat, sql, values, st);
        });
    }

    const QDate day{2017, 5, 15};
    long long discountAccount = 0, cstAccount = 0;
};

// An older sales document (kind 5) of two lines with a first and third
// discount and the sales tax in the second discount's place, 1% add-other
// charges: lines 889.20 and 113.06, net 1012.28, rounded to 1012.00.
TEST_F(RecalcOlderTest, SalesRunComputesAndPostsTheOlderDocuments) {
    const long long bill = addBill(
        5, day, party, {{10, 100, 0, "1"}, {3, 33.50, 0, "1"}},
        {{QStringLiteral("STaxType"), QStringLiteral("1")}, {QStringLiteral("AddOthRate"), 1.0}});
    setLine(bill, 1, {{"Disc1Rate", 10.0}, {"Disc3Rate", 5.0}, {"Disc2Rate", 4.0}});
    setLine(bill, 2, {{"Disc2Rate", 12.5}});
    const long long voucher = addBillVoucher(bill, 5, day, party, 1000, 2);
    // A current invoice, tied through module 19: its values only.
    const long long current = addBill(165, day, party, {{2, 500, 0, "1"}});
    setLineColumns(current, {{"Disc2Rate", 10.0}});
    const long long currentVoucher = addBillVoucher(current, 165, day, party, 1000);
    // Sales labour charges are no older kind.
    const long long labour = addBill(228, day, party, {{1, 100, 0, "1"}}, {{"DiscVal", 9.0}});

    const RecalcOutcome r = run(olderSalesFamily());
    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    EXPECT_EQ(r.documents, 2);

    EXPECT_DOUBLE_EQ(number("SELECT Disc1Val FROM SPDet WHERE SPId = ? AND SrNo = 1", {bill}), 100);
    EXPECT_DOUBLE_EQ(number("SELECT Disc3Val FROM SPDet WHERE SPId = ? AND SrNo = 1", {bill}), 45);
    EXPECT_DOUBLE_EQ(number("SELECT Disc2Val FROM SPDet WHERE SPId = ? AND SrNo = 1", {bill}),
                     34.20);
    EXPECT_DOUBLE_EQ(number("SELECT Disc2Val FROM SPDet WHERE SPId = ? AND SrNo = 2", {bill}),
                     12.56);
    EXPECT_DOUBLE_EQ(number("SELECT AddOthVal FROM SP WHERE SPId = ?", {bill}), 10.02);
    EXPECT_DOUBLE_EQ(number("SELECT RoundUp FROM SP WHERE SPId = ?", {bill}), -0.28);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 1012.00);
    // The discounts of the lines and the sales tax leave the main line; the
    // add-other charges, without an account, stay in it.
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 4);
    const struct {
        const char* tag;
        long long actId;
        const char* effect;
        double amt;
    } expected[] = {{"", 2, "2", 1110.52},
                    {"6", discountAccount, "1", 145.00},
                    {"7", vatAccount, "2", 46.76},
                    {"17", 26, "1", 0.28}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].tag, expected[i].tag) << i;
        EXPECT_EQ(lines[i].actId, expected[i].actId) << i;
        EXPECT_EQ(lines[i].effect, expected[i].effect) << i;
        EXPECT_DOUBLE_EQ(lines[i].amt, expected[i].amt) << i;
    }

    // The current invoice gets its sales tax of 100 and its net of 1100,
    // but its accounts are left as they stand.
    EXPECT_DOUBLE_EQ(number("SELECT Disc2Val FROM SPDet WHERE SPId = ?", {current}), 100);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {currentVoucher}), 1000);
    EXPECT_TRUE(linesOf(currentVoucher).isEmpty());
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {labour}), 9);

    // Running again gives the same amounts.
    ASSERT_TRUE(run(olderSalesFamily()).status.ok);
    EXPECT_EQ(linesOf(voucher).size(), 4);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 1012.00);
}

// An older purchase (kind 6) whose own tax type is CST: its sales tax goes
// to the CST account under the sales tax tag, the party credited; the
// insurance it holds stays.
TEST_F(RecalcOlderTest, PurchaseRunPostsTheTaxToTheAccountOfTheDocumentsTaxType) {
    const long long bill = addBill(6, day, party, {{4, 250, 0, "2"}},
                                   {{QStringLiteral("STaxType"), QStringLiteral("2")}});
    setLineColumns(bill, {{"Disc2Rate", 5.0}, {"InsRate", 1.0}, {"InsVal", 7.0}});
    const long long voucher = addBillVoucher(bill, 6, day, party, 1000, 2);

    ASSERT_TRUE(run(olderPurchaseFamily()).status.ok);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 1050.00);
    EXPECT_DOUBLE_EQ(number("SELECT InsVal FROM SPDet WHERE SPId = ?", {bill}), 7);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[0].effect, "1");
    EXPECT_DOUBLE_EQ(lines[0].amt, 1000.00);
    EXPECT_EQ(lines[1].tag, "7");
    EXPECT_EQ(lines[1].actId, cstAccount);
    EXPECT_EQ(lines[1].effect, "1");
    EXPECT_DOUBLE_EQ(lines[1].amt, 50.00);
}

// A bill with nothing for the definition to place still takes its rounding
// out of the main line, so that its lines add up to the bill.
TEST_F(RecalcOlderTest, TheRoundingLeavesTheMainLineOfABillWithoutCharges) {
    const long long bill = addBill(5, day, party, {{1, 100.40, 0, "1"}});
    const long long voucher = addBillVoucher(bill, 5, day, party, 1000, 2);

    ASSERT_TRUE(run(olderSalesFamily()).status.ok);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 100.00);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0].amt, 100.40);
    EXPECT_EQ(lines[1].tag, "17");
    EXPECT_DOUBLE_EQ(lines[1].amt, 0.40);
    EXPECT_TRUE(CheckVoucherTotals(*session).totalMatches());
}

}  // namespace
}  // namespace hal::test
