/*
 * Checks the production report, which sets the receipts of a period against the materials their
 * bills call for. BuildPrdnRun writes receipts to Prdn1 and materials to Prdn2 under a run id, and
 * PrdnReportRun selects by that id when it makes the report settings. Most expected figures come
 * from the one April of receipts and issues that the fixture adds. The period check and the
 * settings need no run to be built.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/session.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "production_reports_fixture.h"
#include "reports/production_report.h"

namespace hal::test {
namespace {

class ProductionReportTest : public ProductionReportsTest {
  protected:
    // A bill of F, 10 from 20 R and 5 S; April receipts of F 50 and 30;
    // issues of R 80 and 30, of X 7.
    void april() {
        addBill(1, kF, 10, QDate(2017, 3, 1), {{kR, 20}, {kS, 5}});
        // Qty and qty3 differ on purpose: the report must show 50, the qty3, for a receipt of kind
        // 180. With qty the requirement of R would be 170 instead of 160.
        addLine({.docId = 180, .date = day(4, 2), .prdId = kF, .qty = 55, .qty3 = 50, .rate = 9});
        addLine({.docId = 180, .date = day(4, 9), .prdId = kF, .qty = 30, .qty3 = 30});
        addLine({.docId = 179, .date = day(4, 3), .prdId = kR, .qty = 80, .rate = 4});
        addLine({.docId = 179, .date = day(4, 8), .prdId = kR, .qty = 30, .rate = 4});
        addLine({.docId = 179, .date = day(4, 4), .prdId = kX, .qty = 7});
    }
    // The two zeros leave the choice without a party or other restriction.
    ProductionChoice choice() const { return {day(4, 1), day(4, 30), 0, 0}; }
    // Sorted by rowid, so rows are checked in the order the build wrote them, with an added row
    // after the issue.
    QList<QVariantList> prdn2(long long run) const {
        return workRows(QStringLiteral("Select PrdId, Id1, DocNo, Qty, BOMQty, "
                                       "substr(DocDate,1,10), Rate from Prdn2 where ReportId = ? "
                                       "order by rowid"),
                        {run});
    }
};

TEST_F(ProductionReportTest, RequirementGoesToTheFirstIssueOrAnAddedRow) {
    april();
    long long run = 0;
    ASSERT_TRUE(BuildPrdnRun(*session, choice(), run));
    const auto receipts = workRows(
        QStringLiteral("Select Id1, PrdName, Qty, Rate from Prdn1 where ReportId = ? order by Id1"),
        {run});
    ASSERT_EQ(receipts.size(), 2);
    // The first receipt keeps its own rate, and its quantity is the 50 of qty3, not the 55 of qty.
    EXPECT_EQ(receipts[0], (QVariantList{1, QStringLiteral("FINISHED"), 50.0, 9.0}));
    EXPECT_EQ(receipts[1][2].toDouble(), 30);

    const auto rows = prdn2(run);
    // The second issue of R and the issue of X, which is not in the bill, get no row of their own.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toLongLong(), kR);
    // Id1 equals the number of receipts, 2 here and 3 in the next test, where a receipt is added.
    EXPECT_EQ(rows[0][1].toLongLong(), 2);
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 80);
    // The whole requirement stands on the issue of 3 April: (50 + 30) * 20 / 10 = 160, against 80
    // issued.
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 160);
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("2017-04-03"));
    EXPECT_EQ(rows[1][0].toLongLong(), kS);
    // S is in the bill but was never issued, so a row is added with a blank number, no quantity
    // and the start date of the period. Its requirement is 80 * 5 / 10 = 40.
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(rows[1][3].toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows[1][4].toDouble(), 40);
    EXPECT_EQ(rows[1][5].toString(), QStringLiteral("2017-04-01"));
}

TEST_F(ProductionReportTest, BillInForceReceiptByBillAndOtherRuns) {
    april();
    long long other = 0;
    // Built under the March bill and kept, so that later builds can be shown to leave it alone.
    ASSERT_TRUE(BuildPrdnRun(*session, choice(), other));
    // A newer bill in force on the start date alone counts; a receipt by
    // bill of material counts its Qty.
    addBill(2, kF, 10, day(4, 1), {{kR, 10}});
    addLine({.docId = 182, .date = day(4, 20), .prdId = kF, .qty = 40});
    long long run = 0;
    ASSERT_TRUE(BuildPrdnRun(*session, choice(), run));
    ASSERT_NE(run, other);
    const auto rows = prdn2(run);
    // The new bill has no S, so only the row of R remains. Were the March bill still counted, S
    // would be here too.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), (50 + 30 + 40) * 10 / 10.0);
    EXPECT_EQ(rows[0][1].toLongLong(), 3);
    // Running again replaces this run only; the other window's run stays.
    long long again = run;
    ASSERT_TRUE(BuildPrdnRun(*session, choice(), again));
    EXPECT_EQ(prdn2(again).size(), 1);
    // Two receipts of the first run and three of the rebuilt one; had the rebuild added to its old
    // rows there would be 8.
    EXPECT_EQ(count(QStringLiteral("Prdn1"), {}, {}, session->cnWork), 2 + 3);
    EXPECT_EQ(prdn2(other).size(), 2);
    ASSERT_TRUE(DeletePrdnRun(session->cnWork, again));
    EXPECT_TRUE(prdn2(again).isEmpty());
    EXPECT_EQ(prdn2(other).size(), 2);
}

// The first two dates lie one day outside the year on either side. A reversed period is refused
// without naming a field to focus.
TEST_F(ProductionReportTest, PeriodChecksAndHeading) {
    struct Case {
        QDate from, to;
        QString text;
        QString focus;
    };
    const QString out = QStringLiteral("Out of financial year.");
    const Case cases[] = {
        {QDate(2017, 3, 31), day(4, 30), out, QStringLiteral("dtpStartDate")},
        {day(4, 1), QDate(2018, 4, 1), out, QStringLiteral("dtpEndDate")},
        {day(5, 1), day(4, 30), QStringLiteral("From Date Should not be Greater than To Date"), {}},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckProductionPeriod(*session, c.from, c.to);
        ASSERT_TRUE(refusal) << c.text.toStdString();
        EXPECT_EQ(refusal->message.text, c.text);
        EXPECT_EQ(refusal->focus, c.focus);
    }
    // The first day of the year is itself allowed.
    EXPECT_FALSE(CheckProductionPeriod(*session, day(4, 1), day(4, 30)));

    const ReportRunSettings run =
        PrdnReportRun(*session, choice(), QString(), true, 7, PrintOutput{});
    EXPECT_EQ(run.formulas.value(6),
              QStringLiteral("RptHdng= 'Production report in house from 01-Apr-2017 to "
                             "30-Apr-2017'"));
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{Prdn1.ReportId} = 7"));
    EXPECT_EQ(run.windowState, 2);  // the preview maximised
    EXPECT_EQ(run.subreportName, QStringLiteral("Consume"));
    EXPECT_EQ(run.subreportSelection, QStringLiteral("{Prdn2.ReportId} = 7"));
    ProductionChoice party = choice();
    party.partyId = kAcme;
    // The party's name is passed beside its id and ends the heading; with the flag false the words
    // in house are dropped.
    EXPECT_EQ(PrdnReportRun(*session, party, QStringLiteral("ACME"), false, 7, PrintOutput{})
                  .formulas.value(6),
              QStringLiteral("RptHdng= 'Production report from 01-Apr-2017 to 30-Apr-2017 for "
                             "ACME'"));
}

// The detail report as a text file: the receipts, then the materials.
TEST_F(ProductionReportTest, DetailReportAsText) {
    april();
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    long long run = 0;
    ASSERT_TRUE(BuildPrdnRun(*session, choice(), run));
    PrintOutput output;
    output.destination = OutputDestination::File;
    output.fileName = QStringLiteral("production.txt");
    ReportRunner runner;
    // The settings carry the file output to the runner, so this run writes a file instead of a
    // preview.
    PrdnReportRun(*session, choice(), QString(), true, run, output).applyTo(runner);
    const ReportError e = runner.run();
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    // The file is read back from the path the runner reports, since the name given has no folder.
    expectGolden(QStringLiteral("RptPrdn.txt"), readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
