/*
 * Checks two reports that set production documents against the bill of material: the variance of
 * produced, rejected and consumed quantities, and the material reckoned for goods a process party
 * sent back. Each test stores bills and document lines, lets a builder write a run into the Tmp
 * tables, and reads the rows back by run id. That id ties the steps together: the builder sets it,
 * and the report settings and the delete call take it.
 */
#include <gtest/gtest.h>

#include "platform/database.h"
#include "production_reports_fixture.h"
#include "reports/production_variance.h"

namespace hal::test {
namespace {

class ProductionVarianceTest : public ProductionReportsTest {
  protected:
    // Rows come back in the order the builder inserted them, and the tests index into them by
    // column position, so a change to this column list shifts the expected values.
    QList<QVariantList> variance(long long run) const {
        return workRows(QStringLiteral("Select Type, BatchNo, OPPrdId, QtyPrd, QtyRej, NetQty, "
                                       "RejPer, IPPrdId, QtyCon, QtyBom, Variance from TmpPrdVar "
                                       "where TmpId = ? order by rowid"),
                        {run});
    }
};

TEST_F(ProductionVarianceTest, ProducedRejectedAndConsumedAgainstTheBill) {
    addBill(1, kF, 100, day(4, 1), {{kR, 250}, {kR, 40}});  // the first line of R counts
    addLine({.docId = 182,
             .date = day(4, 20),
             .prdId = kF,
             .qty1 = 200,
             .qty2 = 10,
             .bomId = 1,
             .batch = QStringLiteral("B-01")});
    addLine({.docId = 181,
             .date = day(4, 20),
             .prdId = kR,
             .qty = 520,
             .qty1 = 200,
             .bomId = 1,
             .batch = QStringLiteral("B-01")});
    addLine({.docId = 182,
             .date = day(5, 2),
             .prdId = kF,
             .qty1 = 0,
             .qty2 = 3,
             .bomId = 1,
             .batch = QStringLiteral("B-02")});
    // This line adds no row: the result has three rows, two for B-01 and one for the finished
    // product of B-02.
    addLine({.docId = 181,
             .date = day(5, 2),
             .prdId = kX,
             .qty = 5,
             .bomId = 1,
             .batch = QStringLiteral("B-02")});                         // not on the bill
    addLine({.docId = 179, .date = day(5, 2), .prdId = kR, .qty = 5});  // no bill
    addLine({.docId = 182, .date = day(6, 1), .prdId = kF, .qty1 = 9, .bomId = 1});  // June
    addBill(2, kF, 10, day(4, 1), {});  // a bill without lines
    addLine({.docId = 182, .date = day(4, 25), .prdId = kF, .qty1 = 7, .bomId = 2});

    VarianceChoice c{day(4, 15), day(5, 10)};
    long long run = 0;
    ASSERT_TRUE(BuildVarianceRun(*session, c, run));
    const auto rows = variance(run);
    ASSERT_EQ(rows.size(), 3);
    // Net is 200 - 10 = 190, and the rejection percentage is 10 / 200 * 100 = 5.
    EXPECT_EQ(rows[0], (QVariantList{1, QStringLiteral("B-01"), kF, 200.0, 10.0, 190.0, 5.0, 0, 0.0,
                                     0.0, 0.0}));
    // The bill takes 250 of R for 100 produced, so 200 produced call for 500. The variance is bill
    // less consumption: 500 - 520 = -20.
    EXPECT_EQ(rows[1], (QVariantList{2, QStringLiteral("B-01"), kF, 0.0, 0.0, 0.0, 0.0, kR, 520.0,
                                     500.0, -20.0}));
    // Nothing produced and 3 rejected: the net goes below zero, and the percentage is 300, as if 1
    // had been produced.
    EXPECT_DOUBLE_EQ(rows[2][5].toDouble(), -3);
    EXPECT_DOUBLE_EQ(rows[2][6].toDouble(), 300);

    // One batch, typed in small letters with blanks around.
    VarianceChoice batch = c;
    batch.byBatch = true;
    batch.batchNo = QStringLiteral(" b-01 ");
    // Starting from the earlier id makes the second build replace that run, which is why the whole
    // table holds 2 rows afterwards and not 5.
    long long again = run;
    ASSERT_TRUE(BuildVarianceRun(*session, batch, again));
    EXPECT_EQ(variance(again).size(), 2);
    EXPECT_EQ(count(QStringLiteral("TmpPrdVar"), {}, {}, session->cnWork), 2);

    batch.prdId = kF;
    EXPECT_EQ(
        VarianceReportRun(*session, batch, again, PrintOutput{}).selectionFormula,
        QStringLiteral("{TmpPrdVar.TmpId} = %1 and {TmpPrdVar.OPPrdId} = %2").arg(again).arg(kF));
    EXPECT_EQ(VarianceReportRun(*session, batch, again, PrintOutput{}).windowState, 2);
}

TEST_F(ProductionVarianceTest, ProcessOutConsumptionOfOneParty) {
    // Both bills carry the same date, so the date alone cannot tell which one is the newest.
    addBill(1, kF, 5, day(4, 1), {{kR, 1}});  // older: the newest bill alone counts
    addBill(2, kF, 10, day(4, 1), {{kR, 5}, {kS, 2}});
    addLine({.docId = 126,
             .date = day(4, 10),
             .prdId = kF,
             .qty = 95,
             .qty3 = 90,
             .party = kAcme,
             .docPref = QStringLiteral("PR/"),
             .docNo = 4});
    addLine({.docId = 126, .date = day(4, 11), .prdId = kX, .qty3 = 5, .party = kAcme});  // no bill
    addLine({.docId = 126, .date = day(4, 12), .prdId = kF, .qty3 = 20, .party = kAcme + 1});

    VarianceChoice c{day(4, 1), day(4, 30)};
    c.partyId = kAcme;
    // Two runs of the same choice, both started from 0, get ids of their own and stand side by
    // side; the delete at the end relies on this.
    long long other = 0, run = 0;
    ASSERT_TRUE(BuildProcessOutRun(*session, c, other));
    ASSERT_TRUE(BuildProcessOutRun(*session, c, run));
    const auto heads = workRows(QStringLiteral("Select TPO1Id, DocId, DocPref, DocNo, OPPrdId, "
                                               "RecQty from TmpPOut1 where TmpId = ?"),
                                {run});
    ASSERT_EQ(heads.size(), 1);
    // The first column is the generated key, left out here and used below to find the lines of
    // this head.
    EXPECT_EQ(heads[0].mid(1), (QVariantList{126, QStringLiteral("PR/"), 4, kF, 90.0}));
    const auto lines = workRows(
        QStringLiteral("Select IPPrdId, IPQty from TmpPOut2 where TPO1Id = ? order by TPO2Id"),
        {heads[0][0]});
    // Reckoned from the 90 received, not from the 95 of qty: 90 / 10 * 5 = 45 of R and 90 / 10 * 2
    // = 18 of S.
    EXPECT_EQ(lines, (QList<QVariantList>{{kR, 45.0}, {kS, 18.0}}));

    const ReportRunSettings r =
        ProcessOutReportRun(*session, c, QStringLiteral("ACME"), true, run, PrintOutput{});
    EXPECT_EQ(r.formulas.value(6),
              QStringLiteral("RptTitle = 'Consumption report detail of ACME from 01-04-2017 to "
                             "30-04-2017'"));
    EXPECT_TRUE(r.reportFileName.endsWith(QStringLiteral("RptProcOut.rpt")));
    EXPECT_EQ(r.windowState, 2);  // the preview maximised

    ASSERT_TRUE(DeleteProcessOutRun(session->cnWork, run));
    EXPECT_EQ(count(QStringLiteral("TmpPOut2"), {}, {}, session->cnWork), 2);  // the other run
    EXPECT_EQ(count(QStringLiteral("TmpPOut1"), {}, {}, session->cnWork), 1);
}

}  // namespace
}  // namespace hal::test
