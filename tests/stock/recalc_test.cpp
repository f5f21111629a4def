// The recalculation of trade documents: the value formulas, the accounts
// written again by the definition in force, the bill-wise items brought in
// line with the new amount; and the re-rating of issues.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/account_balances.h"
#include "accounts/voucher_check.h"
#include "bill_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "datamgmt/recalc_run.h"
#include "stock/issue_rates.h"

namespace hal::test {
namespace {

using K = PostingKind;

// A line of quantity and rate with the given rates and tax kind.
RecalcLineInput recalcLine(double qty, double rate, double add1Rate = 0, double edRate = 0,
                           double eCessRate = 0, double sTax1Rate = 0, const char* taxKind = "") {
    RecalcLineInput in;
    in.qty = qty;
    in.rate = rate;
    in.add1Rate = add1Rate;
    in.edRate = edRate;
    in.eCessRate = eCessRate;
    in.sTax1Rate = sTax1Rate;
    in.taxKind = QString::fromLatin1(taxKind);
    return in;
}

TEST(RecalcFormulas, LineValues) {
    RecalcSettings mode2;
    mode2.additionalMode = 2;
    struct Case {
        const char* what;
        RecalcLineInput in;
        int docId;
        const char *add1, *ed, *eCess, *tax, *amount;
    } cases[] = {
        {"additional mode 2", recalcLine(10, 20, 5), 165, "10.00", "0.00", "0.00", "0.00",
         "210.00"},
        {"no additional on a purchase", recalcLine(10, 20, 5), 170, "0.00", "0.00", "0.00", "0.00",
         "200.00"},
        {"excise and cess", recalcLine(1, 1000, 0, 12.5, 2), 165, "0.00", "125.00", "2.50", "0.00",
         "1127.50"},
        {"VAT on the line", recalcLine(1, 1000, 0, 0, 0, 5, "1"), 165, "0.00", "0.00", "0.00",
         "50.00", "1050.00"},
        // CST keeps its tax in the line and its amount, as VAT does.
        {"CST on the line", recalcLine(1, 1000, 0, 0, 0, 2, "2"), 165, "0.00", "0.00", "0.00",
         "20.00", "1020.00"},
        {"no sales tax kind", recalcLine(1, 1000, 0, 0, 0, 5, "3"), 165, "0.00", "0.00", "0.00",
         "0.00", "1000.00"},
    };
    for (const Case& c : cases) {
        const RecalcLineValues v = recalcLine(c.in, c.docId, mode2);
        EXPECT_EQ(v.add1Val.toString(), c.add1) << c.what;
        EXPECT_EQ(v.edVal.toString(), c.ed) << c.what;
        EXPECT_EQ(v.eCessVal.toString(), c.eCess) << c.what;
        EXPECT_EQ(v.sTax1Val.toString(), c.tax) << c.what;
        EXPECT_EQ(v.amount.toString(), c.amount) << c.what;
    }
    RecalcSettings noExcise;
    noExcise.exciseFlag = QStringLiteral("2");
    EXPECT_TRUE(recalcLine(recalcLine(1, 1000, 0, 12.5, 2), 165, noExcise).edVal.isZero());
}

TEST(RecalcFormulas, HeaderRoundsTheNetByTheCompanysMethod) {
    WriteResult told;
    RecalcSettings halfUp;
    halfUp.roundStep = QStringLiteral("5");
    halfUp.roundStyle = 1;
    RecalcTotals t;
    t.lineAmount = Money::fromDouble(1234.30);
    t.gross = Money::fromDouble(1234.30);
    const RecalcHeaderValues h = recalcHeader(t, {}, 165, halfUp, told);
    EXPECT_EQ(h.roundedNet.toString(), "1234.50");
    EXPECT_EQ(h.roundUp.toString(), "0.20");
    // The excise trading purchase voucher is never rounded.
    EXPECT_TRUE(recalcHeader(t, {}, 1, halfUp, told).roundUp.isZero());

    RecalcTotals bill;
    bill.lineAmount = Money::fromDouble(1000);
    const RecalcHeaderValues d = recalcHeader(bill, {10, 5, 2, 1, 3, 0}, 165, {}, told);
    EXPECT_EQ(d.discVal.toString(), "100.00");
    EXPECT_EQ(d.sTaxVal.toString(), "45.00");
    EXPECT_EQ(d.addOthVal.toString(), "18.90");
    EXPECT_EQ(d.totVal.toString(), "9.45");
    EXPECT_EQ(d.lessOthVal.toString(), "29.20");
    EXPECT_EQ(d.net.toString(), "944.15");
}

class RecalcTest : public BillTest {
  protected:
    void SetUp() override {
        BillTest::SetUp();
        // Rounded to the nearest rupee.
        exec(session->cnSys, QStringLiteral("UPDATE NewMst SET NewRes1 = '00062' WHERE NewId = ?"),
             {companyId});
        PostingAccounts a;
        a[K::VAT] = vatAccount;
        define(165, QDate(2017, 4, 1), a);
    }
    RecalcOutcome runSales() {
        const RecalcSettings s =
            shownRead(prompter(), [&](WriteResult& st) { return GetRecalcSettings(*session, st); });
        return RecalcDocuments(*session, salesFamily(), s);
    }
    // An invoice of 1000 at 18% VAT and a line of 0.40: 1180.40 before rounding.
    long long addInvoice(const QDate& day) {
        const long long bill = addBill(165, day, party, {{1, 1000, 0, "1"}, {1, 0.40, 0, "3"}});
        exec(session->cnDat,
             QStringLiteral("UPDATE SPDet SET STax1Rate = 18 WHERE SPId = ? AND "
                            "PrdExt5 = '1'"),
             {bill});
        return bill;
    }
    long long addItem(int docId, long long docNo, const QDate& day, const QString& effect,
                      double amount) {
        const long long id = nextKey(session->cnDat, "AgA1", "AgA1Id");
        exec(session->cnDat,
             QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                            "DocDate, ActId, ActEffect, DocAmt, AgA1Ext) VALUES (?, ?, ?, 0, ?, "
                            "'R', ?, ?, ?, ?, ?, '')"),
             {id, companyId, yearId, docId, docNo, day.toString(Qt::ISODate), party, effect,
              amount});
        return id;
    }
    void addAdjustment(long long agA1Id, int docId, long long docNo, double amount) {
        const long long id = nextKey(session->cnDat, "AgA2", "AgA2Id");
        exec(session->cnDat,
             QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, "
                            "DocPref, DocNo, ActId, ActEffect, AdjAmt, AgA2Ext) VALUES (?, ?, ?, "
                            "?, 0, ?, 'R', ?, ?, '2', ?, '')"),
             {id, agA1Id, companyId, yearId, docId, docNo, party, amount});
    }
    double number(const QString& sql, const QVariantList& values = {}) {
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnDat, sql, values, st);
        });
    }
};

TEST_F(RecalcTest, SalesRunStoresTheRoundedNetAndSplitsItByTheDefinition) {
    const QDate day(2017, 5, 15);
    const long long bill = addInvoice(day);
    const long long voucher = addBillVoucher(bill, 165, day, party, 1000);

    const RecalcOutcome r = runSales();
    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    EXPECT_EQ(r.recalculated, 1);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 1180.00);
    EXPECT_DOUBLE_EQ(number("SELECT RoundUp FROM SP WHERE SPId = ?", {bill}), -0.40);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(STax1Val) FROM SPDet WHERE SPId = ?", {bill}), 180.00);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[0].actId, 2);
    EXPECT_EQ(lines[0].effect, "2");
    EXPECT_DOUBLE_EQ(lines[0].amt, 1000.40);
    EXPECT_EQ(lines[1].tag, "7");
    EXPECT_EQ(lines[1].effect, "2");
    EXPECT_DOUBLE_EQ(lines[1].amt, 180.00);
    EXPECT_EQ(lines[2].tag, "17");
    EXPECT_EQ(lines[2].actId, 26);
    EXPECT_EQ(lines[2].effect, "1");
    EXPECT_DOUBLE_EQ(lines[2].amt, 0.40);
    EXPECT_TRUE(CheckVoucherTotals(*session).totalMatches());

    // Running again gives the same amounts.
    ASSERT_TRUE(runSales().status.ok);
    EXPECT_EQ(linesOf(voucher).size(), 3);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {voucher}), 1180.00);
}

TEST_F(RecalcTest, TheInvoiceSettlesThePartysOpenCreditItemAndKeepsTheRestOnAccount) {
    const QDate day(2017, 5, 15);
    const long long opening = addItem(-1, 0, QDate(2017, 4, 1), "2", 500);
    const long long bill = addInvoice(day);
    addBillVoucher(bill, 165, day, party, 1180);
    const long long own = nextKey(session->cnDat, "AgA1", "AgA1Id");
    exec(session->cnDat,
         QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                        "DocDate, ActId, ActEffect, DocAmt, AgA1Ext) VALUES (?, ?, ?, 0, 165, 'S', "
                        "?, ?, ?, '1', 1180, '')"),
         {own, companyId, yearId, bill, day.toString(Qt::ISODate), party});

    ASSERT_TRUE(runSales().status.ok);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(AdjAmt) FROM AgA2 WHERE AgA1Id = ?", {opening}), 500);
    EXPECT_EQ(count(session->cnDat, "AgA2"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM AgA1 WHERE AgA1Id = ?", {own}), 680.00);
}

TEST_F(RecalcTest, AnInvoiceSmallerThanItsReceiptsGivesTheExcessBack) {
    const QDate day(2017, 5, 15);
    // 100 of goods, no tax: recomputed to 100.
    const long long bill = addBill(165, day, party, {{1, 100, 0, "3"}});
    addBillVoucher(bill, 165, day, party, 110);
    const long long own = nextKey(session->cnDat, "AgA1", "AgA1Id");
    exec(session->cnDat,
         QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                        "DocDate, ActId, ActEffect, DocAmt, AgA1Ext) VALUES (?, ?, ?, 0, 165, 'S', "
                        "?, ?, ?, '1', 110, '')"),
         {own, companyId, yearId, bill, day.toString(Qt::ISODate), party});
    addAdjustment(own, 30, 1, 40);
    addAdjustment(own, 30, 2, 70);

    ASSERT_TRUE(runSales().status.ok);
    EXPECT_DOUBLE_EQ(number("SELECT AdjAmt FROM AgA2 WHERE DocNo = 1"), 40);
    EXPECT_DOUBLE_EQ(number("SELECT AdjAmt FROM AgA2 WHERE DocNo = 2"), 60);
    EXPECT_DOUBLE_EQ(
        number("SELECT DocAmt FROM AgA1 WHERE DocId = 30 AND DocNo = 2 AND ActEffect = '2'"), 10);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM AgA1 WHERE AgA1Id = ?", {own}), 100);
}

TEST_F(RecalcTest, ADocumentWithTaxesTheFormulasDoNotKnowIsLeftAsItIs) {
    const QDate day(2017, 5, 15);
    const long long gst = addBill(165, day, party, {{1, 1000, 90, "1"}});
    setLineColumns(gst, {{"SGSTVal", 90.0}, {"SGSTRate", 9.0}});
    const long long other = addBill(165, day, party, {{1, 1000, 50, "9"}});
    const long long plain = addBill(165, day, party, {{1, 1000, 0, "3"}});
    exec(session->cnDat, QStringLiteral("UPDATE SP SET DiscVal = 99"));

    const RecalcOutcome r = runSales();
    ASSERT_TRUE(r.status.ok);
    EXPECT_EQ(r.documents, 3);
    EXPECT_EQ(r.leftUnchanged, 2);
    EXPECT_EQ(leftUnchangedMessage(r.leftUnchanged),
              "2 documents were left unchanged: their taxes are not recalculated.");
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {gst}), 99);
    EXPECT_DOUBLE_EQ(number("SELECT STax1Val FROM SPDet WHERE SPId = ?", {other}), 50);
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {plain}), 0);
}

// Under GST a line's first tax is its CGST: recalculated, it is posted to
// the CGST account the definition names, not to the VAT account. An invoice
// with SGST is left as it stands, its postings unchanged.
TEST_F(RecalcTest, TheCgstOfAGstInvoiceIsPostedToItsAccount) {
    const long long cgst = addAccount(QStringLiteral("OUTPUT CGST"), taxGroup);
    const long long sgst = addAccount(QStringLiteral("OUTPUT SGST"), taxGroup);
    PostingAccounts a;
    a[K::VAT] = vatAccount;
    a[K::CGST] = cgst;
    a[K::SGST] = sgst;
    define(165, QDate(2017, 7, 1), a);
    const QDate day(2017, 8, 1);
    // 1000 at 9% on a VAT line: 90 of CGST.
    const long long bill = addBill(165, day, party, {{1, 1000, 0, "1"}});
    exec(session->cnDat, QStringLiteral("UPDATE SPDet SET STax1Rate = 9 WHERE SPId = ?"), {bill});
    const long long voucher = addBillVoucher(bill, 165, day, party, 1000);
    const long long both = addBill(165, day, party, {{1, 500, 45, "1"}});
    setLineColumns(both, {{"STax1Rate", 9.0}, {"SGSTRate", 9.0}, {"SGSTVal", 45.0}});
    const long long bothVoucher = addBillVoucher(both, 165, day, party, 590);

    const RecalcOutcome r = runSales();
    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    EXPECT_EQ(r.recalculated, 1);
    EXPECT_EQ(r.leftUnchanged, 1);
    const QList<Line> lines = linesOf(voucher);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].actId, 2);
    EXPECT_DOUBLE_EQ(lines[0].amt, 1000);
    EXPECT_EQ(lines[1].tag, "24");
    EXPECT_EQ(lines[1].actId, cgst);
    EXPECT_EQ(lines[1].effect, "2");
    EXPECT_DOUBLE_EQ(lines[1].amt, 90);
    // The trial balance: the CGST on its account, nothing on VAT or SGST.
    auto balance = [&](long long actId) {
        return GetActBal(actId, QDate(2018, 3, 31), QStringLiteral("CL"), session->cnDat, companyId,
                         yearId)
            .toString();
    };
    EXPECT_EQ(balance(cgst), QStringLiteral("-90.00"));
    EXPECT_EQ(balance(vatAccount), QStringLiteral("0.00"));
    EXPECT_EQ(balance(sgst), QStringLiteral("0.00"));
    EXPECT_EQ(balance(2), QStringLiteral("-1000.00"));
    // The SGST invoice as it stood.
    EXPECT_TRUE(linesOf(bothVoucher).isEmpty());
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM File1 WHERE File1Id = ?", {bothVoucher}), 590);
    EXPECT_DOUBLE_EQ(number("SELECT STax1Val FROM SPDet WHERE SPId = ?", {both}), 45);
}

// The definition is read only for a bill with a discount, VAT, add-other
// or less-other amount: a bill whose only charge is excise duty, or CST,
// keeps it in its main line though the definition names an account for it;
// with VAT beside it, the CST goes to its own account.
TEST_F(RecalcTest, OnlyADiscountVatOrChargeReadsTheDefinition) {
    const long long cst = addAccount(QStringLiteral("CST PAYABLE"), taxGroup);
    const long long duty = addAccount(QStringLiteral("EXCISE DUTY"), taxGroup);
    PostingAccounts a;
    a[K::VAT] = vatAccount;
    a[K::CST] = cst;
    a[K::Excise] = duty;
    define(165, QDate(2017, 5, 1), a);
    const QDate day(2017, 5, 15);
    const long long excise = addBill(165, day, party, {{1, 1000, 0, "3"}});
    setLineColumns(excise, {{"EDRate", 12.5}});
    const long long exciseVoucher = addBillVoucher(excise, 165, day, party, 1000);
    const long long cstOnly = addBill(165, day, party, {{1, 1000, 0, "2"}});
    setLineColumns(cstOnly, {{"STax1Rate", 2.0}});
    const long long cstVoucher = addBillVoucher(cstOnly, 165, day, party, 1000);
    const long long both = addBill(165, day, party, {{1, 1000, 0, "2"}, {1, 500, 0, "1"}});
    setLineColumns(both, {{"STax1Rate", 2.0}});
    const long long bothVoucher = addBillVoucher(both, 165, day, party, 1500);

    ASSERT_TRUE(runSales().status.ok);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(EDVal) FROM SPDet WHERE SPId = ?", {excise}), 125);
    struct Case {
        long long voucher;
        QList<std::pair<long long, double>> lines;  // account, amount
    } cases[] = {
        {exciseVoucher, {{2, 1125}}},
        {cstVoucher, {{2, 1020}}},
        {bothVoucher, {{2, 1500}, {vatAccount, 10}, {cst, 20}}},
    };
    for (const Case& c : cases) {
        QList<std::pair<long long, double>> got;
        for (const Line& l : linesOf(c.voucher)) got.append({l.actId, l.amt});
        std::sort(got.begin(), got.end());
        QList<std::pair<long long, double>> want = c.lines;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.voucher;
    }
}

TEST_F(RecalcTest, AFailingDocumentIsRolledBackAndEndsTheRun) {
    const QDate day(2017, 5, 15);
    const long long first = addBill(165, day, party, {{1, 100, 0, "3"}});
    const long long second = addBill(165, day, party, {{1, 200, 0, "3"}});
    const long long third = addBill(165, day, party, {{1, 300, 0, "3"}});
    exec(session->cnDat, QStringLiteral("UPDATE SP SET DiscVal = 99"));
    exec(session->cnDat,
         QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF RoundUp ON SP WHEN OLD.SPId = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(second));

    const RecalcOutcome r = runSales();
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.recalculated, 1);
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {first}), 0);
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {second}), 99);
    EXPECT_DOUBLE_EQ(number("SELECT DiscVal FROM SP WHERE SPId = ?", {third}), 99);
}

// Two invoices of 1180 on the party's account, tied to their vouchers; a
// first run writes their lines and own items, then a receipt of 300 settles
// part of the second.
class RecalcAgainTest : public RecalcTest {
  protected:
    void SetUp() override {
        RecalcTest::SetUp();
        const QDate day(2017, 5, 15);
        first = addInvoice(day);
        firstVoucher = addBillVoucher(first, 165, day, party, 1000);
        second = addInvoice(day);
        secondVoucher = addBillVoucher(second, 165, day, party, 1000);
        ASSERT_TRUE(runSales().status.ok);
        addAdjustment(ownItemOf(second), 30, 1, 300);
    }
    long long ownItemOf(long long bill) {
        return qint64(number(QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE DocId = 165 AND DocNo "
                                            "= ? AND ActEffect = '1'"),
                             {bill}));
    }
    // Every row of the tables the run writes, with its values' storage types.
    QStringList rows() {
        QStringList out;
        for (const char* table : {"SP", "SPDet", "File1", "File2", "File3", "AgA1", "AgA2"}) {
            QSqlQuery q(session->cnDat);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)));
            while (q.next()) {
                QString row = QString::fromLatin1(table);
                for (int i = 0; i < q.record().count(); ++i)
                    row += QLatin1Char('|') + QString::fromLatin1(q.value(i).typeName()) +
                           QLatin1Char(':') + q.value(i).toString();
                out << row;
            }
        }
        return out;
    }
    long long changes() { return qint64(number(QStringLiteral("SELECT total_changes()"))); }

    long long first = 0, firstVoucher = 0, second = 0, secondVoucher = 0;
};

TEST_F(RecalcAgainTest, DocumentsThatComeOutAsTheyStandAreNotWritten) {
    const QStringList before = rows();
    const long long written = changes();
    const RecalcOutcome r = runSales();
    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    EXPECT_EQ(r.recalculated, 2);
    EXPECT_EQ(changes(), written);
    EXPECT_EQ(rows(), before);
}

TEST_F(RecalcAgainTest, OnlyWhatDiffersFromTheRecalculationIsWrittenAgain) {
    const long long firstLine =
        qint64(number("SELECT MIN(File2Id) FROM File2 WHERE File1Id = ?", {firstVoucher}));
    // Behind the run: the second invoice's VAT line, rounding and own item are
    // changed, and a receipt of 200 comes on the party's account.
    exec(session->cnDat,
         QStringLiteral("UPDATE File2 SET Amt = 1 WHERE File1Id = ? AND ChqNo = '7'"),
         {secondVoucher});
    exec(session->cnDat, QStringLiteral("UPDATE SP SET RoundUp = 5 WHERE SPId = ?"), {second});
    exec(session->cnDat, QStringLiteral("UPDATE AgA1 SET DocAmt = 1 WHERE AgA1Id = ?"),
         {ownItemOf(second)});
    const long long receipt = addItem(30, 2, QDate(2017, 5, 20), "2", 200);

    ASSERT_TRUE(runSales().status.ok);
    // The first invoice, otherwise as it stood, settles the receipt and keeps
    // the rest on account; its lines are not rewritten.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(AdjAmt) FROM AgA2 WHERE AgA1Id = ?", {receipt}), 200);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM AgA1 WHERE AgA1Id = ?", {ownItemOf(first)}), 980);
    EXPECT_EQ(qint64(number("SELECT MIN(File2Id) FROM File2 WHERE File1Id = ?", {firstVoucher})),
              firstLine);
    // The second gets its line, rounding and whole own item back.
    const QList<Line> lines = linesOf(secondVoucher);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_DOUBLE_EQ(lines[1].amt, 180.00);
    EXPECT_DOUBLE_EQ(number("SELECT RoundUp FROM SP WHERE SPId = ?", {second}), -0.40);
    EXPECT_DOUBLE_EQ(number("SELECT DocAmt FROM AgA1 WHERE AgA1Id = ?", {ownItemOf(second)}), 1180);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(AdjAmt) FROM AgA2 WHERE AgA1Id = ?", {ownItemOf(second)}),
                     300);
    EXPECT_TRUE(CheckVoucherTotals(*session).totalMatches());
}

}  // namespace
}  // namespace hal::test
