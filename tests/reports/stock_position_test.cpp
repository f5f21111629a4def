// The stock position report: shortfall and excess against the levels, the
// six filters, the run against the per-product stock routine, the supplier,
// the list window's lines and the template.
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
#include "reports/stock_movement_print.h"
#include "reports/stock_position.h"
#include "stock/store_stock.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// Fills a database with products of known levels and balances, builds stock position runs from it
// and checks what comes out at each stage: the stored rows, the list lines and the printed
// template. A test calls addLevels first, shapes a request with onAprilEnd and passes it to run,
// which builds the run and reads its rows back. The run's id stays in runId_, and later steps use
// it to query the work table or to print that same run. Changing a figure in addLevels therefore
// shifts the expected numbers in several tests.
class StockPosition : public StockMovementTest {
  protected:
    // Products 1 to 5 with levels 10 and 50 and balances 5, 10, 30, 60, -3
    // on 30-Apr; product 6 with a maximum of 0 and a balance of 40; product
    // 7 without levels and a balance of 20.
    void addLevels() {
        addMainGroup(1, QStringLiteral("fin"));
        addNamedGroup(11, 1, QStringLiteral("steel"));
        const double balances[] = {5, 10, 30, 60, -3};
        for (int i = 0; i < 5; ++i) {
            addItem(i + 1, QStringLiteral("Item %1").arg(i + 1), 11, QStringLiteral("C%1").arg(i));
            setLevels(i + 1, 10, 50);
            addOpening(i + 1, 100);
            // The movement takes out whatever separates the opening of 100 from the wanted
            // balance: 95 leaves product 1 with 5, and 103 takes product 5 down to -3.
            addMovement(165, day(4, 10), i + 1, 100 - balances[i]);
        }
        addItem(6, QStringLiteral("Item 6"), 11);
        setLevels(6, 0, 0);
        addOpening(6, 40);
        addItem(7, QStringLiteral("Item 7"), 11);
        addOpening(7, 20);
        // After the as-on date: not counted.
        addMovement(170, day(5, 2), 1, 1000);
    }

    void setLevels(long long prdId, double minLevel, double maxLevel) {
        // ASSERT_TRUE needs a function returning void, and a failure leaves only setLevels; the
        // calling test goes on.
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Update PrdMst set PrdMinLevel = ?, PrdMaxLevel = ? "
                                           "where PrdId = ?"),
                            {minLevel, maxLevel, prdId}));
    }

    StockPositionRequest onAprilEnd(PositionFilter filter) const {
        StockPositionRequest rq;
        rq.asOn = day(4, 30);
        // Group 11 holds all seven products, so the filter alone decides which of them appear.
        rq.groupIds = {11};
        rq.filter = filter;
        return rq;
    }

    // Builds the run, which sets runId_, then reads the rows back by that id. The checks are
    // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    QList<StockPositionRow> run(const StockPositionRequest& rq) {
        const WriteResult st = BuildStockPositionRun(*session, rq, runId_);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<StockPositionRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadStockPositionRun(*session, runId_, rows, read));
        return rows;
    }

    // Sorts the ids so that comparisons do not depend on the order of the report's rows; expected
    // lists must therefore be written in ascending order.
    static QList<long long> ids(const QList<StockPositionRow>& rows) {
        QList<long long> out;
        for (const StockPositionRow& r : rows) out << r.prdId;
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(StockPosition, ShortfallAndExcessAgainstTheLevelsEqualThePerProductStock) {
    addLevels();
    const QList<StockPositionRow> rows = run(onAprilEnd(PositionFilter::All));
    ASSERT_EQ(rows.size(), 7);
    struct Expected {
        double balance, dificit, overStk;
    };
    // Shortfall is minimum less balance: 10 - 5 = 5 for product 1 and 10 - (-3) = 13 for product
    // 5. Excess is balance less maximum: 60 - 50 = 10 for product 4 and 40 - 0 = 40 for product 6.
    // Product 7 has no levels and gets neither. Looking up an id that is not in this const hash
    // would give zeros, so the row count is asserted first.
    const QHash<long long, Expected> expected{{1, {5, 5, 0}},   {2, {10, 0, 0}},  {3, {30, 0, 0}},
                                              {4, {60, 0, 10}}, {5, {-3, 13, 0}}, {6, {40, 0, 40}},
                                              {7, {20, 0, 0}}};
    for (const StockPositionRow& r : rows) {
        SCOPED_TRACE(r.prdId);
        EXPECT_EQ(r.balStk, expected[r.prdId].balance);
        EXPECT_EQ(r.dificit, expected[r.prdId].dificit);
        EXPECT_EQ(r.overStk, expected[r.prdId].overStk);
        // The run works out its balances for many products together; each must equal what the
        // per-product routine gives for the same day, so a change to either calculation shows up
        // here.
        EXPECT_EQ(r.balStk, shownRead(prompter, [&](WriteResult& st) {
                      return GetOpenCloseStock(*session, day(4, 30), day(4, 30), r.prdId, cnDat,
                                               QStringLiteral("Cl"), kCompany, kYear, st);
                  }));
        // The names were entered in small letters and come back in capitals.
        EXPECT_EQ(r.mainGroup, QStringLiteral("FIN"));
        EXPECT_EQ(r.subGroup, QStringLiteral("STEEL"));
        EXPECT_EQ(r.unit, QStringLiteral("NOS"));
    }
    // Levels are stored as they are: a product without levels keeps them empty.
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) {
                      // Is Null yields 1 for an empty column, which tells a missing level from a
                      // stored 0.
                      return GetSqlValue(
                          session->cnWork,
                          QStringLiteral("Select MinLevel Is Null from StkPos where StkPosId = ? "
                                         "And PrdId = 7"),
                          {runId_}, st);
                  })
            .toInt(),
        1);
}

TEST_F(StockPosition, FiltersChooseTheProducts) {
    addLevels();
    struct Case {
        PositionFilter filter;
        QtyComparison comparison;
        double qty;
        QList<long long> shown;
    };
    // The comparison and quantity count for Compare only; the other cases carry fillers. The edges
    // matter: MinimumOnly takes product 2, whose balance equals its minimum of 10, LessThan 10
    // leaves it out, and GreaterThan 30 leaves out product 3 with exactly 30.
    const QList<Case> cases{
        {PositionFilter::ZeroOrBelow, QtyComparison::EqualTo, 0, {5}},
        {PositionFilter::AboveZero, QtyComparison::EqualTo, 0, {1, 2, 3, 4, 6, 7}},
        {PositionFilter::MinimumOnly, QtyComparison::EqualTo, 0, {1, 2, 5}},
        // A maximum of 0 is a level: product 6's whole balance is excess;
        // without levels product 7 counts its maximum as 0.
        {PositionFilter::ExcessOnly, QtyComparison::EqualTo, 0, {4, 6, 7}},
        {PositionFilter::Compare, QtyComparison::EqualTo, 10, {2}},
        {PositionFilter::Compare, QtyComparison::LessThan, 10, {1, 5}},
        {PositionFilter::Compare, QtyComparison::GreaterThan, 30, {4, 6}},
    };
    for (const Case& c : cases) {
        // Packs both choices into one number, so a failing case can be told from the others.
        SCOPED_TRACE(int(c.filter) * 10 + int(c.comparison));
        StockPositionRequest rq = onAprilEnd(c.filter);
        rq.comparison = c.comparison;
        rq.filterQty = c.qty;
        EXPECT_EQ(ids(run(rq)), c.shown);
    }
}

TEST_F(StockPosition, SupplierNarrowsTheRunAndTheTemplateSelection) {
    addLevels();
    // Links product 3, and no other, to supplier account 31.
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdSource (PrdSourceId, PrdId, ActId) Values "
                                       "(1, 3, 31)")));
    StockPositionRequest rq = onAprilEnd(PositionFilter::All);
    rq.sourceId = 31;
    EXPECT_EQ(ids(run(rq)), QList<long long>{3});
    // No group ticked: a run without rows.
    rq.groupIds.clear();
    // The supplier is still set, so it is the empty group list that removes product 3.
    EXPECT_TRUE(run(rq).isEmpty());
    EXPECT_GT(runId_, 0);

    StockPositionPrint p;
    p.runId = 4;
    p.asOn = day(4, 30);
    p.sourceId = 31;
    p.sourceText = QStringLiteral("ACME");
    p.output.destination = OutputDestination::Screen;
    p.output.preview = true;
    ReportRunSettings settings = StockPositionReportRun(*session, p);
    // The supplier is named again beside the run id, so the template narrows its rows by it too.
    EXPECT_EQ(settings.selectionFormula,
              QStringLiteral("{StkPos.StkPosId} = 4 And {PrdSource.ActId} = 31"));
    EXPECT_EQ(settings.formulas.value(6), QStringLiteral("RptHdng= 'As On Date 30/04/2017'"));
    EXPECT_EQ(settings.formulas.value(7),
              QStringLiteral("PrdSource= 'Source of the Product/Supplier : ACME'"));
    EXPECT_EQ(settings.formulas.value(8), QStringLiteral("Note = ''"));
    EXPECT_EQ(settings.destination, ReportDestination::Window);
    EXPECT_EQ(settings.windowState, 2);  // the preview maximised
    // StkPos lies in the work database, so this entry has to point to the session's own work file.
    EXPECT_EQ(settings.dataFiles.value(2), session->strWorkDbPath);
    // Id 0 means no supplier: the heading says All although sourceText still holds ACME.
    p.sourceId = 0;
    settings = StockPositionReportRun(*session, p);
    EXPECT_EQ(settings.selectionFormula, QStringLiteral("{StkPos.StkPosId} = 4"));
    EXPECT_EQ(settings.formulas.value(7),
              QStringLiteral("PrdSource= 'Source of the Product/Supplier : All'"));
}

TEST_F(StockPosition, ListLinesBlanksAndTotals) {
    const QList<StockPositionRow> empty;
    StockMovementList list = StockPositionList(empty, day(4, 30));
    EXPECT_EQ(list.model.tag, QStringLiteral(" Stock position  As On Date : 30/04/2017~"));
    ASSERT_EQ(list.model.rows.size(), 1);
    EXPECT_EQ(list.model.rows[0].text, QStringLiteral("Grand Total"));
    // The cells after the text are unit, balance, minimum, shortfall, maximum, excess and product
    // id. Totals print 0.00 where a product line would be blank.
    EXPECT_EQ(list.model.rows[0].subItems, (QStringList{"", "0.00", "", "0.00", "", "0.00", ""}));

    addLevels();
    list = StockPositionList(run(onAprilEnd(PositionFilter::All)), day(4, 30));
    QStringList texts;
    for (const ListRow& r : list.model.rows) texts << r.text;
    // The indent shows the depth: none for the main group, two blanks for the group, four for a
    // product. Item n stands at index n + 1, which the checks below rely on.
    EXPECT_EQ(texts, (QStringList{"FIN", "  STEEL", "    ITEM 1", "    ITEM 2", "    ITEM 3",
                                  "    ITEM 4", "    ITEM 5", "    ITEM 6", "    ITEM 7",
                                  "  Sub group Total", "Main group Total", "Grand Total"}));
    // Item 5: balance -3 shown, shortfall 13; item 6: maximum 0 blank, excess 40.
    EXPECT_EQ(list.model.rows[6].subItems,
              (QStringList{"NOS", "-3.00", "10.00", "13.00", "50.00", "", "5"}));
    EXPECT_EQ(list.model.rows[7].subItems, (QStringList{"NOS", "40.00", "", "", "", "40.00", "6"}));
    // Balance 5 + 10 + 30 + 60 - 3 + 40 + 20 = 162, shortfall 5 + 13 = 18, excess 10 + 40 = 50.
    // Levels are not added up.
    EXPECT_EQ(list.model.rows[11].subItems,
              (QStringList{"", "162.00", "", "18.00", "", "50.00", ""}));

    // A zero balance is a blank.
    StockPositionRow zero;
    zero.prdId = 9;
    // Rows 0 and 1 are the two group headings, so the product's line is row 2.
    EXPECT_EQ(StockPositionList({zero}, day(4, 30)).model.rows[2].subItems[1], QString());

    // The group heading shows the group name trimmed.
    zero.subGroup = QStringLiteral(" STEEL  ");
    EXPECT_EQ(StockPositionList({zero}, day(4, 30)).model.rows[1].text, QStringLiteral("  STEEL"));
}

TEST_F(StockPosition, TemplateWritesTheRunToAFileInTheDataFolder) {
    addLevels();
    // The rows are not needed here; the call puts them in the work table and sets runId_ for the
    // print.
    run(onAprilEnd(PositionFilter::All));
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    StockPositionPrint p;
    p.runId = runId_;
    p.asOn = day(4, 30);
    p.output.destination = OutputDestination::File;
    p.output.fileName = QStringLiteral("position.txt");
    ReportRunner runner;
    ASSERT_TRUE(ProduceReport(runner, StockPositionReportRun(*session, p), prompter,
                              StockMovementPrintFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    // A bare file name is placed in the session's data folder.
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath("position.txt"));
    expectGolden(QStringLiteral("RptStkPos.txt"), readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
