// The bank stock statement: its quantities against the per-product stock
// and movement routines, its rates with the opening fall-back and the
// mark-up, its own revised rate, and its templates.
#include <gtest/gtest.h>

#include <QDir>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/bank_stock.h"
#include "reports/stock_movement_print.h"
#include "stock/movement_qty.h"
#include "stock/store_stock.h"
#include "stock_movement_fixture.h"
#include "store/last_values.h"

namespace hal::test {
namespace {

// Fixture for the bank stock statement. Each test seeds products and vouchers, and run() builds
// the statement and reads its rows back from the work database, keyed by product id. The rows are
// then checked against hand-worked figures or against the per-product stock routines. The
// revised-rate test skips the run and calls the rate routine directly.
class BankStock : public StockMovementTest {
  protected:
    // Rod: opening 100; in April a purchase of 50 at 50.00, a sale of 30 and
    // a receipt of kind 225 of 10. Bar: opening 20 at 50.00, no purchase.
    void addStock() {
        addMainGroup(1, QStringLiteral("FIN"));
        addNamedGroup(11, 1, QStringLiteral("STEEL"));
        addItem(7, QStringLiteral("Rod"), 11, QStringLiteral("R-7"));
        // No rate is given with this opening, unlike Bar's. That is why Rod comes out at 0 when a
        // rate has only the opening to fall back on.
        addOpening(7, 100);
        // The purchase rate of 50 and the sale rate of 80 differ, so a method that reads the wrong
        // kind of voucher shows up in the rate checks.
        addTrade(170, day(4, 5), 7, 50, 50.00);
        addTrade(165, day(4, 12), 7, 30, 80.00);
        addMovement(225, day(4, 20), 7, 10);
        addItem(8, QStringLiteral("Bar"), 11, QStringLiteral("B-8"));
        addOpening(8, 20, 50.00);
    }

    BankStockRequest april() const {
        BankStockRequest rq;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        // Both products sit in group 11, so this one id brings in the whole sample. Rates stay off
        // here; tests that need them set withRate.
        rq.groupIds = {11};
        return rq;
    }

    struct Row {
        // The order matters: run() fills the struct by position from OpQty, ClStk, RctQty, IsuQty
        // and Rate, so a change here must be matched in its SELECT.
        double op, cl, rct, isu, rate;
    };
    QHash<long long, Row> run(const BankStockRequest& rq) {
        const WriteResult st = BuildBankStockRun(*session, rq, runId_);
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QHash<long long, Row> out;
        // Tests call run() several times, so a build must leave only its own rows under runId_;
        // the empty-result checks would otherwise see rows of an earlier build.
        QSqlQuery q = runQuery(session->cnWork,
                               QStringLiteral("SELECT PrdId, OpQty, ClStk, RctQty, IsuQty, Rate "
                                              "FROM StkMnt WHERE StkId = ?"),
                               {runId_});
        while (q.next())
            out.insert(q.value(0).toLongLong(),
                       {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                        q.value(4).toDouble(), q.value(5).toDouble()});
        return out;
    }
};

TEST_F(BankStock, QuantitiesEqualThePerProductRoutines) {
    addStock();
    const QHash<long long, Row> rows = run(april());
    // Fatal, because looking up a missing key in the const hash gives a zeroed Row, which would
    // blur the checks below.
    ASSERT_EQ(rows.size(), 2);
    const Row rod = rows[7];
    // 100 opening + 50 purchased - 30 sold + 10 from kind 225 = 130.
    EXPECT_EQ(rod.cl, 130);
    EXPECT_EQ(rod.rct, 50);
    EXPECT_EQ(rod.isu, 30);
    // Opening is worked back from closing: 130 - 50 + 30 = 110. Kind 225 counts in the closing
    // stock but not in the receipts, so its 10 lands here instead of leaving the opening at 100.
    EXPECT_EQ(rod.op, 110);  // derived: the kind-225 receipt shows here
    EXPECT_EQ(rod.rate, 0);
    for (long long prdId : {7LL, 8LL}) {
        SCOPED_TRACE(prdId);
        EXPECT_EQ(rows[prdId].cl, shownRead(prompter, [&](WriteResult& st) {
                      return GetOpenCloseStock(*session, day(4, 1), day(4, 30), prdId, cnDat,
                                               QStringLiteral("Cl"), kCompany, kYear, st);
                  }));
        EXPECT_EQ(rows[prdId].rct, GetMovementQty(day(4, 1), day(4, 30), prdId, cnDat,
                                                  QStringLiteral("Rec"), kCompany, kYear));
        EXPECT_EQ(rows[prdId].isu, GetMovementQty(day(4, 1), day(4, 30), prdId, cnDat,
                                                  QStringLiteral("Iss"), kCompany, kYear));
    }
    // The closing filters; no group ticked: an empty run.
    BankStockRequest rq = april();
    // The closings are 130 and 20, so this filter drops both products.
    rq.closing = ClosingFilter::ZeroOrBelow;
    EXPECT_TRUE(run(rq).isEmpty());
    rq.closing = ClosingFilter::AboveZero;
    EXPECT_EQ(run(rq).size(), 2);
    // The closing filter stays at AboveZero, which has just returned two rows, so the empty result
    // comes from the missing groups alone.
    rq.groupIds.clear();
    EXPECT_TRUE(run(rq).isEmpty());
}

TEST_F(BankStock, RatesWithTheOpeningFallBackAndTheMarkUp) {
    addStock();
    struct Case {
        ValueMethod method;
        QString markUp;
        double rod, bar;
    };
    // Bar has no purchase, so the purchase methods use its opening rate: 50 + 10% = 55. Last sales
    // has no such fall-back and gives 0. Text that is not a number, like "abc", means no mark-up.
    const QList<Case> cases{
        {ValueMethod::LastPurchase, QStringLiteral("+10"), 55.00, 55.00},
        {ValueMethod::LastPurchase, QStringLiteral("-10"), 45.00, 45.00},
        {ValueMethod::LastPurchase, QStringLiteral("abc"), 50.00, 50.00},
        {ValueMethod::LastSales, QString(), 80.00, 0.00},
        {ValueMethod::MasterPurchase, QString(), 0.00, 50.00},
        {ValueMethod::MasterSales, QString(), 0.00, 0.00},
        {ValueMethod::RevisedPurchase, QStringLiteral("10"), 55.00, 55.00},
    };
    for (const Case& c : cases) {
        // Adding the expected rate tells apart the three LastPurchase cases, which share a method
        // number.
        SCOPED_TRACE(int(c.method) * 100 + c.rod);
        BankStockRequest rq = april();
        rq.withRate = true;
        rq.method = c.method;
        rq.markUp = BankMarkUpPercent(c.markUp);
        const QHash<long long, Row> rows = run(rq);
        EXPECT_NEAR(rows[7].rate, c.rod, 1e-9);
        EXPECT_NEAR(rows[8].rate, c.bar, 1e-9);
    }
}

TEST_F(BankStock, RevisedRateOfTheNewestLine) {
    addItem(7, QStringLiteral("Rod"), 0);
    addItem(9, QStringLiteral("Nut"), 0);
    const long long old = addDocument(170, day(4, 2));
    addDocumentLine(old, 1, 7, 4, 30.00);
    const long long sp = addDocument(170, day(4, 10));
    addDocumentLine(sp, 1, 7, 10, 100.00);
    // Runs after the line is added, since an update only reaches rows that exist. The older
    // document keeps no discounts and stays at a plain 30.00.
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SPDet set Disc1Val = 50, Disc2Val = 50 where "
                                       "SPId = ?"),
                        {sp}));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SP set DiscRate = 10, STaxRate = 4, AddOthRate = "
                                       "2, LessOthRate = 1 where SPId = ?"),
                        {sp}));
    // A newest line of quantity 0 gives 0, not a division failure.
    addDocumentLine(addDocument(170, day(4, 10)), 1, 9, 0, 12.00);
    // After the date: not counted.
    addDocumentLine(addDocument(170, day(5, 1)), 1, 7, 1, 999.00);
    WriteResult e;
    const QHash<long long, double> rates =
        bankRevisedRates(*session, cnDat, day(4, 30), kPurchaseRateKinds, e);
    EXPECT_TRUE(e.error.description.isEmpty());
    // The line is 10 x 100 = 1000, less 50 and 50 = 900, or 90 a unit. The document rates net to
    // -10 + 4 + 2 - 1 = -5% of that, giving 85.50. Applying them one after another would give a
    // different figure.
    EXPECT_NEAR(rates.value(7), 85.50, 1e-9);
    // The default of -1 separates a product that is present with rate 0 from one missing from the
    // result.
    EXPECT_EQ(rates.value(9, -1), 0.0);
    // An end date one day before the 10 April document makes the 2 April line the newest.
    EXPECT_NEAR(bankRevisedRates(*session, cnDat, day(4, 9), kPurchaseRateKinds, e).value(7), 30.00,
                1e-9);
}

TEST_F(BankStock, TemplatesAndTheFileInTheDataFolder) {
    addStock();
    BankStockRequest rq = april();
    rq.withRate = true;
    rq.markUp = 10;
    run(rq);
    BankStockPrint p;
    p.runId = runId_;
    p.from = day(4, 1);
    p.to = day(4, 30);
    p.sourceId = 31;
    p.sourceText = QStringLiteral("ACME");
    ReportRunSettings settings = BankStockReportRun(*session, p);
    // A non-zero sourceId adds the source condition to the run filter.
    EXPECT_EQ(settings.selectionFormula,
              QStringLiteral("{StkMnt.StkId} = %1 And {PrdSource.ActId} = 31").arg(runId_));
    EXPECT_TRUE(settings.reportFileName.endsWith(QStringLiteral("rptBnkStkSt.rpt")));
    EXPECT_EQ(settings.formulas.value(0),
              QStringLiteral("DateValues = 'From date : 01/04/2017    To Date : 30/04/2017'"));
    EXPECT_EQ(settings.formulas.value(6),
              QStringLiteral("PrdSource= 'Source of the Product/Supplier : ACME'"));
    EXPECT_EQ(settings.dataFiles.value(3), session->strWorkDbPath);

    p.sourceId = 0;
    p.withRate = true;
    p.output.destination = OutputDestination::File;
    p.output.fileName = QStringLiteral("..\\ignored.txt");  // the file name box is not read
    // Must precede the BankStockReportRun call below, which builds its settings from the session.
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    ReportRunner runner;
    ASSERT_TRUE(ProduceReport(runner, BankStockReportRun(*session, p), prompter,
                              StockMovementPrintFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    // The output goes to the fixed file name in the session's data folder, whatever
    // p.output.fileName holds.
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath(kStockMovementFile));
    expectGolden(QStringLiteral("BankStockMVRpt.txt"), readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
