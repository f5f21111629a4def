// The stock movement selector's run: products listed or of the ticked
// groups, the opening derived from the closing, the physical stock of the
// end date, the value methods with the opening-stock fallback and the last
// revised purchase rate, and its physical-stock template.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "printing/report_template.h"
#include "reports/stock_movement_print.h"
#include "stock/stock_sums.h"
#include "stock_movement_fixture.h"
#include "store/last_values.h"

namespace hal::test {
namespace {

class MovementSelector : public StockMovementTest {
  protected:
    // ROD (7): opening 20 at 3.00, 10-Apr purchase 10, 20-Apr sale 35 (closing
    // -5); BOLT (12): opening 50, 5-Apr issue 10; both counted on 30-Apr
    // (ROD twice), ROD also on 29-Apr.
    void SetUp() override {
        StockMovementTest::SetUp();
        addMainGroup(1, QStringLiteral("FIN"));
        addNamedGroup(11, 1, QStringLiteral("STEEL"));
        addItem(7, QStringLiteral("Rod"), 11, QStringLiteral("R7"));
        addItem(12, QStringLiteral("Bolt"), 11, QStringLiteral("B12"));
        addOpening(7, 20, 3.00);
        addOpening(12, 50, 1.50);
        addMovement(170, day(4, 10), 7, 10);
        addMovement(165, day(4, 20), 7, 35);
        addMovement(165, day(4, 5), 12, 10);
        struct Count {
            long long prd;
            double qty;
            int day;
        };
        for (const Count& c :
             {Count{7, 4, 30}, Count{7, 2, 30}, Count{7, 100, 29}, Count{12, 38, 30}})
            ASSERT_TRUE(execSql(cnDat,
                                QStringLiteral("Insert into PhysStk (PrdId, Qty, DocId, DocDate, "
                                               "NewId, OldId) Values (?, ?, 198, ?, ?, ?)"),
                                {c.prd, c.qty, stock::isoDate(day(4, c.day)), kCompany, kYear}));
    }

    StockMovementRequest selector() const {
        StockMovementRequest rq;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        rq.physicalStock = true;
        rq.groupIds = {11};
        return rq;
    }
};

TEST_F(MovementSelector, OpeningFromTheClosingAndThePhysicalStockOfTheEndDate) {
    const QList<StockMovementRow> rows = run(selector());
    ASSERT_EQ(rows.size(), 2);
    const StockMovementRow& bolt = rows[0].prdId == 12 ? rows[0] : rows[1];
    const StockMovementRow& rod = rows[0].prdId == 7 ? rows[0] : rows[1];
    EXPECT_DOUBLE_EQ(rod.clStk, -5.0);
    EXPECT_DOUBLE_EQ(rod.rctQty, 10.0);
    EXPECT_DOUBLE_EQ(rod.isuQty, 35.0);
    EXPECT_DOUBLE_EQ(rod.opQty, 20.0);
    EXPECT_DOUBLE_EQ(rod.phyStk, 6.0);
    EXPECT_DOUBLE_EQ(bolt.opQty, 50.0);
    EXPECT_DOUBLE_EQ(bolt.phyStk, 38.0);
    EXPECT_DOUBLE_EQ(rod.rate, 0.0);  // not valued
}

TEST_F(MovementSelector, ClosingFiltersAndTheListedProducts) {
    // ROD closes at -5, BOLT at 40.
    struct Case {
        ClosingFilter filter;
        QtyComparison comparison;
        double qty;
        QList<long long> kept;
    } cases[] = {{ClosingFilter::ZeroOrBelow, QtyComparison::EqualTo, 0, {7}},
                 {ClosingFilter::AboveZero, QtyComparison::EqualTo, 0, {12}},
                 {ClosingFilter::Compare, QtyComparison::EqualTo, 40, {12}},
                 {ClosingFilter::Compare, QtyComparison::LessThan, 0, {7}}};
    for (const Case& c : cases) {
        StockMovementRequest rq = selector();
        rq.closing = c.filter;
        rq.comparison = c.comparison;
        rq.filterQty = c.qty;
        QList<long long> ids;
        for (const StockMovementRow& r : run(rq)) ids << r.prdId;
        EXPECT_EQ(ids, c.kept);
    }

    // 7,12,7: two rows; a source that supplies ROD alone leaves BOLT out.
    StockMovementRequest rq = selector();
    rq.groupIds.clear();
    rq.byList = true;
    rq.prdIds = {7, 12, 7};
    EXPECT_EQ(run(rq).size(), 2);
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdSource (PrdId, ActId) Values (7, 31)")));
    rq.sourceId = 31;
    const QList<StockMovementRow> sourced = run(rq);
    ASSERT_EQ(sourced.size(), 1);
    EXPECT_EQ(sourced[0].prdId, 7);
    // Neither groups nor products: an empty run.
    rq.prdIds.clear();
    EXPECT_TRUE(run(rq).isEmpty());
}

TEST_F(MovementSelector, RevisedRateOnTheLineValueAndTheOpeningStockFallback) {
    // The newest purchase line of ROD: 10 at 100, discount 50; the header's
    // discount 10 % and tax 5 %, each on the line value: 90.25 a unit.
    const long long older = addDocument(170, day(4, 2));
    addDocumentLine(older, 1, 7, 1, 500);
    const long long newest = addDocument(170, day(4, 8));
    addDocumentLine(newest, 1, 7, 10, 100);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SPDet set Disc1Val = 50, Disc2Val = 0 where "
                                       "SPId = ?"),
                        {newest}));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SP set DiscRate = 10, STaxRate = 5, AddOthRate = 0, "
                                       "LessOthRate = 0 where SPId = ?"),
                        {newest}));
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetLastRevisedRate(*session, cnDat, day(4, 30), 7,
                                                             kPhysStockPurchaseKinds, st);
                               }),
                     90.25);
    // A second discount is taken off the line as well.
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Update SPDet set Disc2Val = 100 where SPId = ?"), {newest}));
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetLastRevisedRate(*session, cnDat, day(4, 30), 7,
                                                             kPhysStockPurchaseKinds, st);
                               }),
                     80.75);

    StockMovementRequest rq = selector();
    rq.withValue = true;
    rq.method = ValueMethod::RevisedPurchase;
    QHash<long long, double> rates;
    for (const StockMovementRow& r : run(rq)) rates.insert(r.prdId, r.rate);
    EXPECT_DOUBLE_EQ(rates.value(7), 80.75);
    EXPECT_DOUBLE_EQ(rates.value(12), 1.50);  // never bought: its opening stock's rate
    // The sales rate falls back the same way.
    rq.method = ValueMethod::LastSales;
    rates.clear();
    for (const StockMovementRow& r : run(rq)) rates.insert(r.prdId, r.rate);
    EXPECT_DOUBLE_EQ(rates.value(12), 1.50);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(MovementSelector, PhysicalStockTemplateWhateverTheReport) {
    StockMovementPrint print;
    print.physicalStock = true;
    for (bool simple : {false, true}) {
        print.simple = simple;
        print.withValue = simple;
        EXPECT_EQ(StockMovementTemplate(print), QStringLiteral("\\rptPhysStkNew.rpt"));
    }
    EXPECT_TRUE(reportTemplateShipped(QStringLiteral("\\rptPhysStkNew.rpt")));
    print.toFile = true;
    print.runId = 4;
    const ReportRunSettings run = StockMovementReportRun(*session, print);
    EXPECT_TRUE(run.reportFileName.endsWith(QStringLiteral("rptPhysStkNew.rpt")));
    EXPECT_EQ(run.printFileName, kStockMovementFile);
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{StkMnt.StkId} = 4"));
}

}  // namespace
}  // namespace hal::test
