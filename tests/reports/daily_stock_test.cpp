// The daily stock account: the running balance over production receipts and
// sales of one product or of all together, the assessable value and duties of
// each sale, the run protocol, and the template printing only the period's
// rows that carry duty.
#include <gtest/gtest.h>

#include <QDir>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/daily_stock.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

class DailyStockRun : public StockMovementTest {
  protected:
    // Rod (7): 1-May receipt from production 100 ("PR/1"), 2-May sale 30
    // at 50 less 20 plus 5, duty 12% ("SI/4"), 3-May sale 10 with no duty.
    // Axle (8): 1-May receipt with a bill of material 40, 20-May sale 5.
    // A purchase (170) of Rod counts for nothing here.
    void SetUp() override {
        StockMovementTest::SetUp();
        addItem(7, QStringLiteral("Rod"), 0, QStringLiteral("R7"));
        addItem(8, QStringLiteral("Axle"), 0, QStringLiteral("A8"));
        line(180, day(5, 1), "PR/", 1, 7, 100, 0, 0, 0, 0, 0);
        line(182, day(5, 1), "", 2, 8, 40, 0, 0, 0, 0, 0);
        line(165, day(5, 2), "SI/", 4, 7, 10, 50, 20, 5, 12, 58.20);
        line(161, day(5, 3), "SI/", 5, 7, 10, 40, 0, 0, 0, 0);
        line(165, day(5, 20), "SI/", 6, 8, 5, 100, 0, 0, 10, 50);
        line(170, day(5, 4), "PB/", 9, 7, 500, 1, 0, 0, 0, 0);
    }
    void line(int docId, const QDate& date, const char* pref, int no, long long prdId, double qty,
              double rate, double disc, double add, double exRate, double duty) {
        const long long spId = addDocument(docId, date);
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Update SP set DocPref = ?, DocNo = ? where SPId = ?"),
                            {QString::fromLatin1(pref), no, spId}));
        ASSERT_TRUE(execSql(
            cnDat,
            QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, Disc1Val, "
                           "Add1Val, ExRate, EDVal, ECessRate, ECessVal, HECessRate, HECessVal) "
                           "Values (?,?,1,?,?,?,?,?,?,?,2,?,1,?)"),
            {nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId")), spId, prdId, qty, rate,
             disc, add, exRate, duty, duty * 0.02, duty * 0.01}));
    }
    QList<DailyStockRow> run(long long prdId, long long& runId) {
        const WriteResult st = BuildDailyStockRun(*session, prdId, runId);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<DailyStockRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadDailyStockRun(*session, runId, rows, read));
        return rows;
    }
};

TEST_F(DailyStockRun, RunningBalanceAndTheDutiesOfEachSale) {
    struct Want {
        long long prdId;
        QDate date;
        double balance, qty1, tQty1, qty2, tQty2, amt1, exRate;
        const char* remark;
    };
    struct Case {
        long long prdId;
        QList<Want> rows;
    };
    // Opening stock is not counted; without a product the lines of every
    // product make one sequence with one balance.
    const Case cases[] = {
        {7,
         {{7, day(5, 1), 0, 100, 100, 0, 100, 0, 0, "PR/1"},
          {7, day(5, 2), 100, 0, 100, 10, 90, 485, 12, "SI/4"},
          {7, day(5, 3), 90, 0, 90, 10, 80, 400, 0, "SI/5"}}},
        {0,
         {{7, day(5, 1), 0, 100, 100, 0, 100, 0, 0, "PR/1"},
          {8, day(5, 1), 100, 40, 140, 0, 140, 0, 0, "2"},
          {7, day(5, 2), 140, 0, 140, 10, 130, 485, 12, "SI/4"},
          {7, day(5, 3), 130, 0, 130, 10, 120, 400, 0, "SI/5"},
          {8, day(5, 20), 120, 0, 120, 5, 115, 500, 10, "SI/6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prdId);
        long long runId = 0;
        const QList<DailyStockRow> rows = run(c.prdId, runId);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const Want& w = c.rows[i];
            EXPECT_EQ(rows[i].prdId, w.prdId);
            EXPECT_EQ(rows[i].docDate, w.date);
            EXPECT_DOUBLE_EQ(rows[i].balance, w.balance);
            EXPECT_DOUBLE_EQ(rows[i].qty1, w.qty1);
            EXPECT_DOUBLE_EQ(rows[i].tQty1, w.tQty1);
            EXPECT_DOUBLE_EQ(rows[i].qty2, w.qty2);
            EXPECT_DOUBLE_EQ(rows[i].tQty2, w.tQty2);
            EXPECT_DOUBLE_EQ(rows[i].amt1, w.amt1);
            EXPECT_DOUBLE_EQ(rows[i].exRate, w.exRate);
            EXPECT_EQ(rows[i].remark, QString::fromLatin1(w.remark));
        }
    }
    // The sale of 10 at 50 less 20 plus 5 at 12%: 485.00 and 2% of its duty.
    long long runId = 0;
    const DailyStockRow sale = run(7, runId).value(1);
    EXPECT_NEAR(sale.amt2, 1.164, 1e-9);
    EXPECT_DOUBLE_EQ(sale.exAmt, 58.20);
    EXPECT_DOUBLE_EQ(sale.etRate, 2);
    EXPECT_NEAR(sale.etAmt, 1.164, 1e-9);
    EXPECT_DOUBLE_EQ(sale.heRate, 1);
}

TEST_F(DailyStockRun, WindowsKeepTheirRunsAndThePrintShowsThePeriodsDutiableSales) {
    long long first = 0, second = 0;
    run(7, first);
    run(0, second);
    EXPECT_NE(first, second);
    run(0, first);  // a second run of the first window replaces its own rows only
    const auto rowsOf = [&](long long id) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetSqlNumber(session->cnWork,
                                QStringLiteral("Select Count(*) from TmpDStock where TmpId = ?"),
                                {id}, st);
        });
    };
    EXPECT_EQ(rowsOf(first), 5.0);
    EXPECT_EQ(rowsOf(second), 5.0);
    EXPECT_TRUE(DeleteWorkRun(session->cnWork, kDailyStockTable, second).ok);
    EXPECT_EQ(rowsOf(second), 0.0);
    EXPECT_EQ(rowsOf(first), 5.0);

    EXPECT_TRUE(reportTemplateShipped(QStringLiteral("\\") + kDailyStockTemplate));
    ReportRunSettings settings = DailyStockReportRun(*session, first, day(5, 2), day(5, 31));
    EXPECT_EQ(settings.selectionFormula,
              QStringLiteral("{TmpDStock.TmpId} = %1 and {TmpDStock.DocDate} >= "
                             "DateTime(2017,5,2) and {TmpDStock.DocDate} <= DateTime(2017,5,31) "
                             "and {TMPDSTOCK.PRDID}={PRDMST.PRDID} And {TMPDSTOCK.ExAmt}>0 ")
                  .arg(first));
    EXPECT_EQ(settings.windowState, 2);  // the preview maximised
    // The template's company slots are spelt with a blank before "=".
    EXPECT_EQ(settings.formulas.value(0),
              QStringLiteral("CompName = '") + session->strCompName + u'\'');
    EXPECT_EQ(settings.formulas.value(4),
              QStringLiteral("CompPin = '") + session->strCompPin + u'\'');
    EXPECT_EQ(settings.formulas.value(5),
              QStringLiteral("CompPhone = '") + session->strCompPhone + QStringLiteral(",'"));
    settings.destination = ReportDestination::File;
    settings.printFileName = QStringLiteral("DailyStock.txt");
    ReportRunner runner;
    ASSERT_TRUE(
        ProduceReport(runner, settings, prompter, MissingFileOrPrintingFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    const QString text = QString::fromLatin1(readFileBytes(runner.writtenFile()));
    // The receipts carry no duty and the 3-May sale none: only two sales.
    EXPECT_TRUE(text.contains(QStringLiteral("SI/4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SI/6")));
    EXPECT_TRUE(text.contains(QStringLiteral("485.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("SI/5")));
    EXPECT_FALSE(text.contains(QStringLiteral("PR/1")));

    // A template that is not there names its path.
    settings.reportFileName = QDir(session->dataFolder()).filePath(QStringLiteral("Missing.rpt"));
    prompter.clear();
    EXPECT_FALSE(
        ProduceReport(runner, settings, prompter, MissingFileOrPrintingFailure, kTitleInformation));
    EXPECT_TRUE(prompter.texts().value(0).startsWith(
        QStringLiteral("Following file is missing.\r\r") + settings.reportFileName))
        << prompter.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace hal::test
