// The stock valuation and the fast, slow and non-moving items reports: the
// run against the per-product routines, the rates with their fall-backs,
// the movement, and the template.
#include <gtest/gtest.h>

#include <QDir>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "reports/stock_value.h"
#include "stock/store_stock.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// The base fixture supplies the session, the prompter, the add... helpers and runId_; run() builds
// one report run into the work table TempTbl1 and hands it back for checking.
class StockValue : public StockMovementTest {
  protected:
    struct Row {
        long long group = 0;
        double bal = 0, rate = 0, moved = 0;
    };
    // A failed build is an EXPECT, not an ASSERT, since ASSERT needs a void function. The rows are
    // selected by runId_ and keyed by PrdId, which lets the tests ask for a product without regard
    // to the row order.
    QHash<long long, Row> run(const StockValueRequest& rq) {
        const WriteResult st = BuildStockValueRun(*session, rq, runId_);
        StockRunOutcome(st).show(prompter);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QHash<long long, Row> out;
        QSqlQuery q = runQuery(session->cnWork,
                               QStringLiteral("SELECT PrdId, PrdGrpId, BalQty, Rate, TotQty FROM "
                                              "TempTbl1 WHERE TempTbl1Id = ?"),
                               {runId_});
        while (q.next())
            out.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toDouble(),
                                                 q.value(3).toDouble(), q.value(4).toDouble()});
        return out;
    }
    static StockValueRequest asOn(const QDate& date, ValueMethod method) {
        StockValueRequest rq;
        rq.to = date;
        rq.method = method;
        return rq;
    }
};

// Each product isolates one step of the fall-back: product 1 has an opening rate alone, 2 a kind
// 147 trade alone, 3 neither, and 4 both an opening rate of 3.00 and purchases, of which the one
// of 30-Apr wins.
TEST_F(StockValue, ValuationRatesFallBackOnTheOpeningRateThenKind147) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addItem(1, QStringLiteral("Opening only"), 11);
    addOpening(1, 10, 12.50);
    addItem(2, QStringLiteral("Kind 147"), 11);
    addTrade(147, day(4, 3), 2, 5, 7.00);
    addItem(3, QStringLiteral("Nothing"), 11);
    addItem(4, QStringLiteral("Bought"), 11);
    addOpening(4, 10, 3.00);
    addTrade(170, day(4, 30), 4, 5, 20.00);
    addTrade(170, day(5, 1), 4, 5, 99.00);

    QHash<long long, Row> rows = run(asOn(day(4, 30), ValueMethod::LastPurchase));
    ASSERT_EQ(rows.size(), 4);  // every product, also one without stock
    EXPECT_EQ(rows[1].rate, 12.50);
    EXPECT_EQ(rows[2].rate, 7.00);
    EXPECT_EQ(rows[3].rate, 0.0);
    EXPECT_EQ(rows[4].rate, 20.00);  // on the as-on date it counts, after it not
    // The run's balance must equal what the per-product routine gives for the same day, so the two
    // ways of reckoning stock cannot drift apart. keys() is a list of its own, so the non-const
    // rows[] does not disturb the loop.
    for (long long prdId : rows.keys()) {
        SCOPED_TRACE(prdId);
        EXPECT_EQ(rows[prdId].group, 11);
        EXPECT_EQ(rows[prdId].moved, 0.0);
        EXPECT_EQ(rows[prdId].bal, shownRead(prompter, [&](WriteResult& st) {
                      return GetOpenCloseStock(*session, day(4, 30), day(4, 30), prdId, cnDat,
                                               QStringLiteral("Cl"), kCompany, kYear, st);
                  }));
    }
    // No fall-back here: product 1 was never sold, and its opening rate of 12.50 is not taken in
    // place of a sales rate.
    rows = run(asOn(day(4, 30), ValueMethod::LastSales));
    EXPECT_EQ(rows[1].rate, 0.0);
    rows = run(asOn(day(4, 30), ValueMethod::MasterPurchase));
    EXPECT_EQ(rows[1].rate, 12.50);
    EXPECT_EQ(rows[2].rate, 7.00);
    rows = run(asOn(day(4, 30), ValueMethod::RevisedPurchase));
    EXPECT_EQ(rows[1].rate, 12.50);
    EXPECT_EQ(rows[4].rate, 20.00);

    // A product made in the firm: the rate of its latest production receipt.
    addItem(6, QStringLiteral("Made here"), 11);
    addTrade(180, day(4, 10), 6, 8, 35.00);
    // The receipt of 20-Apr supersedes that of 10-Apr as on 30-Apr; as on 15-Apr it still lies
    // ahead, so 35.00 holds.
    addTrade(182, day(4, 20), 6, 8, 40.00);
    for (ValueMethod m :
         {ValueMethod::LastPurchase, ValueMethod::MasterPurchase, ValueMethod::RevisedPurchase})
        EXPECT_EQ(run(asOn(day(4, 30), m))[6].rate, 40.00);
    EXPECT_EQ(run(asOn(day(4, 15), ValueMethod::RevisedPurchase))[6].rate, 35.00);

    // One group only.
    addNamedGroup(12, 1, QStringLiteral("WOOD"));
    addItem(7, QStringLiteral("Plank"), 12);
    StockValueRequest rq = asOn(day(4, 30), ValueMethod::LastPurchase);
    // Plank has no stock and no trade and still gets its row; the products of group 11 must not
    // appear, nor rows of the runs before.
    rq.groupId = 12;
    EXPECT_EQ(run(rq).keys(), QList<long long>{7});
}

// Product 1 closes at 100 + 10 - 4 = 106 whatever the period. From 2-Apr only the issue of 4 is
// movement; from 1-Apr the receipt counts too, 10 + 4 = 14.
TEST_F(StockValue, MovingItemsCountReceiptsAndIssuesOfThePeriod) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addItem(1, QStringLiteral("Moved"), 11);
    addOpening(1, 100);
    addTrade(170, day(4, 1), 1, 10, 5.00);
    addTrade(165, day(4, 30), 1, 4, 9.00);
    addItem(2, QStringLiteral("Labour only"), 11);
    addOpening(2, 8);
    // A kind 228 movement changes neither figure: the product stays at its opening 8 with nothing
    // moved, which makes it a non-moving item.
    addMovement(228, day(4, 10), 2, 3);
    addItem(3, QStringLiteral("Still"), 11);
    addOpening(3, 6);
    addTrade(170, day(4, 1), 3, 2, 5.00);  // the day before the period

    StockValueRequest rq;
    rq.from = day(4, 2);
    rq.to = day(4, 30);
    // Fast and slow moving build the same figures; what sets them apart is the sort field checked
    // in the template test.
    for (StockValueReport report : {StockValueReport::FastMoving, StockValueReport::SlowMoving}) {
        rq.report = report;
        const QHash<long long, Row> rows = run(rq);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[1].moved, 4.0);  // the receipt of 1-Apr lies before the period
        EXPECT_EQ(rows[2].moved, 0.0);
        EXPECT_EQ(rows[1].bal, 106.0);
    }
    rq.from = day(4, 1);
    rq.report = StockValueReport::FastMoving;
    EXPECT_EQ(run(rq)[1].moved, 14.0);
    EXPECT_EQ(run(rq)[1].rate, 5.00);

    // With the period from 1-Apr product 3 has moved 2 and drops out; from 2-Apr that receipt lies
    // before the period and the product comes back.
    rq.report = StockValueReport::NonMoving;
    EXPECT_EQ(run(rq).keys().size(), 1);  // the product of kind 228 alone
    EXPECT_EQ(run(rq)[2].bal, 8.0);
    rq.from = day(4, 2);
    const QHash<long long, Row> still = run(rq);
    EXPECT_EQ(still.size(), 2);
    EXPECT_EQ(still[3].bal, 8.0);  // opening 6 and the receipt of the day before
    EXPECT_EQ(still[3].moved, 0.0);
}

TEST_F(StockValue, HeadingsSortFieldsAndTheTemplate) {
    StockValuePrint p;
    p.runId = 3;
    p.from = day(4, 1);
    p.to = day(4, 30);
    p.report = StockValueReport::FastMoving;
    ReportRunSettings run = StockValueReportRun(*session, p);
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{tempTbl1.TempTbl1Id} = 3"));
    EXPECT_EQ(run.windowState, 2);  // the preview maximised
    EXPECT_EQ(run.formulas.value(6),
              QStringLiteral("RptHdng= 'Fast Moving Items Report From 01/04/2017 To 30/04/2017'"));
    // The sign leads the field: minus sorts the largest movement first, plus the smallest.
    // Non-moving rows have nothing moved to sort by, so no field is given.
    EXPECT_EQ(StockValueSortField(StockValueReport::FastMoving),
              QStringLiteral("-{TempTbl1.TotQty}"));
    EXPECT_EQ(StockValueSortField(StockValueReport::SlowMoving),
              QStringLiteral("+{TempTbl1.TotQty}"));
    EXPECT_EQ(StockValueSortField(StockValueReport::NonMoving), QString());

    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addItem(1, QStringLiteral("Rod"), 11, QStringLiteral("R-1"));
    addOpening(1, 10, 12.50);
    addItem(2, QStringLiteral("Bar"), 11, QStringLiteral("B-2"));
    addOpening(2, 4, 2.25);
    // this-> is needed: the local ReportRunSettings named run hides the fixture's method.
    this->run(asOn(day(4, 30), ValueMethod::LastPurchase));
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    p.runId = runId_;
    p.report = StockValueReport::Valuation;
    p.output.destination = OutputDestination::File;
    // A bare file name; the runner must place it in the session's data folder.
    p.output.fileName = QStringLiteral("valuation.txt");
    ReportRunner runner;
    const ReportError e = ProduceStockValueReport(runner, *session, p);
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath("valuation.txt"));
    expectGolden(QStringLiteral("RptStkVal.txt"), readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
