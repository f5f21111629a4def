// The stock movement report's run of every product (opening, receipts,
// issues and closing stock, with the last purchase rate) on a year of
// 1,000,000 stock lines of 5,000 products, against one grouped scan of the
// same lines by product and kind in the same run; so also the stock
// valuation as on the year end, the fast moving items of the year and the
// stock position; and the stock ledgers of a party's 20,000 lines and of
// every product, against a grouped scan of the party's lines and one
// INSERT ... SELECT of all lines into the ledger's work table; the ledger of
// every product listed by id, against the same insert; the movement
// selector's run with physical stock, against the grouped scan and a scan
// of the physical stock rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "reports/stock_ledger.h"
#include "reports/stock_movement.h"
#include "reports/stock_position.h"
#include "reports/stock_value.h"
#include "reports/transaction_options.h"
#include "schema/schema.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

// The year's masters (one group of every product) and work database, once.
Session& reportYear() {
    static bool ready = false;
    Session& s = bench::stockYearWithMasters();
    if (ready) return s;
    ready = true;
    s.strWorkDbPath = bench::stockYear().dir.filePath(files::kWork);
    if (!schema::createDatabaseFile(s.strWorkDbPath, schema::Role::Work).ok)
        qFatal("Could not create the files");
    s.cnWork = openDatabase(QStringLiteral("benchMovementWork"), s.strWorkDbPath);
    bench::releaseAfterRun([&s] {
        s.cnMst = QSqlDatabase();
        s.cnWork = QSqlDatabase();
    });
    return s;
}

// The year's lines summed by product and kind in one grouped scan.
double groupedLineScan(const Session& s) {
    return bench::scanColumnTotal(
        s.cnDat,
        QStringLiteral("SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = "
                       "L.SF1Id WHERE H.NewId = 1 AND H.OldId = 1 GROUP BY L.PrdId, H.DocId"),
        {}, 2);
}

void BM_RawGroupedScan(benchmark::State& state) {
    Session& s = reportYear();
    for (auto _ : state) benchmark::DoNotOptimize(groupedLineScan(s));
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

void movementRun(benchmark::State& state, const StockMovementRequest& rq) {
    Session& s = reportYear();
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = BuildStockMovementRun(s, rq, run);
        if (!st) state.SkipWithError(qPrintable(st.message()));
    }
}

// The movement run from the quarter's start to the stock day, valued.
StockMovementRequest movementRequest() {
    StockMovementRequest rq;
    rq.from = bench::kStockYearStart.addMonths(3);
    rq.to = bench::kStockDay;
    rq.groupIds = {1};
    rq.withValue = true;
    return rq;
}

void BM_StockMovementRun(benchmark::State& state) {
    StockMovementRequest rq = movementRequest();
    rq.inTypes = kDefaultInTrnTypes;
    rq.outTypes = kDefaultOutTrnTypes;
    movementRun(state, rq);
}
BENCHMARK(BM_StockMovementRun)->Unit(benchmark::kMillisecond);

void stockValueRun(benchmark::State& state, StockValueReport report) {
    Session& s = reportYear();
    StockValueRequest rq;
    rq.report = report;
    rq.from = bench::kStockYearStart;
    rq.to = bench::kStockDay;
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = BuildStockValueRun(s, rq, run);
        if (!st) state.SkipWithError(qPrintable(st.message()));
    }
}

void BM_StockValuationRun(benchmark::State& state) {
    stockValueRun(state, StockValueReport::Valuation);
}
BENCHMARK(BM_StockValuationRun)->Unit(benchmark::kMillisecond);

void BM_FastMovingRun(benchmark::State& state) {
    stockValueRun(state, StockValueReport::FastMoving);
}
BENCHMARK(BM_FastMovingRun)->Unit(benchmark::kMillisecond);

void BM_StockPositionRun(benchmark::State& state) {
    Session& s = reportYear();
    StockPositionRequest rq;
    rq.asOn = bench::kStockDay;
    rq.groupIds = {1};
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = BuildStockPositionRun(s, rq, run);
        if (!st) state.SkipWithError(qPrintable(st.message()));
    }
}
BENCHMARK(BM_StockPositionRun)->Unit(benchmark::kMillisecond);

void BM_RawPartyScan(benchmark::State& state) {
    Session& s = reportYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanColumnTotal(
            s.cnDat,
            QStringLiteral("SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON "
                           "H.SF1Id = L.SF1Id WHERE H.NewId = 1 AND H.OldId = 1 AND H.PartyId = 1 "
                           "GROUP BY L.PrdId, H.DocId"),
            {}, 2));
}
BENCHMARK(BM_RawPartyScan)->Unit(benchmark::kMillisecond);

// A ledger of the whole year, by one window: each round replaces the
// window's run, and the window's close deletes it (untimed), as the screens
// do, so that no ledger runs over the million rows another one left.
void ledgerRun(benchmark::State& state, StockLedgerRequest rq) {
    Session& s = reportYear();
    rq.from = bench::kStockYearStart;
    rq.to = bench::kStockYearStart.addYears(1).addDays(-1);
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = BuildStockLedgerRun(s, rq, run);
        if (!st) state.SkipWithError(qPrintable(st.message()));
    }
    if (!DeleteWorkRun(s.cnWork, kStockLedgerTable, run)) qFatal("Could not delete the run");
}

void BM_PartyLedgerRun(benchmark::State& state) {
    StockLedgerRequest rq;
    rq.style = StockLedgerStyle::Party;
    rq.partyId = 1;
    rq.partyName = QStringLiteral("Party 1");
    ledgerRun(state, rq);
}
BENCHMARK(BM_PartyLedgerRun)->Unit(benchmark::kMillisecond);

// Every line of the year copied into the ledger's table in one statement,
// rolled back so that each round starts from the same table.
void BM_RawLedgerInsert(benchmark::State& state) {
    Session& s = reportYear();
    QSqlDatabase work = openDatabase(QStringLiteral("benchLedgerInsert"), s.strWorkDbPath);
    if (!execSql(work, QStringLiteral("ATTACH DATABASE ? AS y"), {s.cnDat.databaseName()}))
        qFatal("Could not attach the year");
    for (auto _ : state) {
        execSql(work, QStringLiteral("BEGIN"));
        if (!execSql(work, QStringLiteral(
                               "INSERT INTO StkLdgr (SLId, TempId, PrdId, DocDate, DocNo, DocType, "
                               "OpQty, RctQty, IsuQty, ClStk, Rate) SELECT 999999, L.SF2Id, "
                               "L.PrdId, H.DocDate, H.DocNo, H.DocId, 0, L.Qty, 0, L.Qty, L.Rate "
                               "FROM y.SF2 L JOIN y.SF1 H ON H.SF1Id = L.SF1Id WHERE H.NewId = 1 "
                               "AND H.OldId = 1")))
            state.SkipWithError("The insert failed");
        execSql(work, QStringLiteral("ROLLBACK"));
    }
    work = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("benchLedgerInsert"));
}
BENCHMARK(BM_RawLedgerInsert)->Unit(benchmark::kMillisecond);

void BM_ListedLedgerRun(benchmark::State& state) {
    Session& s = reportYear();
    StockLedgerRequest rq;
    rq.style = StockLedgerStyle::Listed;
    QSqlQuery q = runQuery(s.cnMst, QStringLiteral("SELECT PrdId FROM PrdMst ORDER BY PrdName"));
    while (q.next()) rq.prdIds << q.value(0).toLongLong();
    ledgerRun(state, rq);
}
BENCHMARK(BM_ListedLedgerRun)->Unit(benchmark::kMillisecond);

// The grouped scan of the lines and one of the physical stock rows.
void BM_RawPhysicalScan(benchmark::State& state) {
    Session& s = reportYear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(groupedLineScan(s));
        benchmark::DoNotOptimize(bench::scanColumnTotal(
            s.cnDat,
            QStringLiteral("SELECT PrdId, total(Qty) FROM PhysStk WHERE NewId = 1 AND OldId = 1 "
                           "GROUP BY PrdId"),
            {}, 1));
    }
}
BENCHMARK(BM_RawPhysicalScan)->Unit(benchmark::kMillisecond);

void BM_PhysicalStockMovementRun(benchmark::State& state) {
    StockMovementRequest rq = movementRequest();
    rq.physicalStock = true;
    movementRun(state, rq);
}
BENCHMARK(BM_PhysicalStockMovementRun)->Unit(benchmark::kMillisecond);

void BM_TreeLedgerRun(benchmark::State& state) {
    StockLedgerRequest rq;
    rq.style = StockLedgerStyle::Tree;
    rq.groupIds = {1};
    ledgerRun(state, rq);
}
BENCHMARK(BM_TreeLedgerRun)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Stock movement run of every product, year of 1,000,000 stock lines",
          "BM_StockMovementRun", "BM_RawGroupedScan", "grouped scan", 3.0},
         {"Stock valuation of every product as on the year end", "BM_StockValuationRun",
          "BM_RawGroupedScan", "grouped scan", 3.0},
         {"Fast moving items of the year", "BM_FastMovingRun", "BM_RawGroupedScan", "grouped scan",
          3.0},
         {"Stock position of every product", "BM_StockPositionRun", "BM_RawGroupedScan",
          "grouped scan", 3.0},
         {"Stock ledger of a party's 20,000 lines", "BM_PartyLedgerRun", "BM_RawPartyScan",
          "grouped scan of the party's lines", 3.0},
         {"Stock ledger of every product of the tree", "BM_TreeLedgerRun", "BM_RawLedgerInsert",
          "one INSERT ... SELECT into StkLdgr", 3.0},
         {"Stock ledger of every product listed", "BM_ListedLedgerRun", "BM_RawLedgerInsert",
          "one INSERT ... SELECT into StkLdgr", 3.0},
         {"Stock movement selector with physical stock", "BM_PhysicalStockMovementRun",
          "BM_RawPhysicalScan", "grouped scan of the lines and physical stock", 3.0}});
    bench::releaseStockYear();
    return status;
}
