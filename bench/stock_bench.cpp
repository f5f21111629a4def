// The stock library on a year of 1,000,000 stock lines of 5,000 products:
// every product's stock on one day, every product's stock with one party,
// and the rebuild of the weighted-average
// rates, each against one grouped scan of the same lines (by product and
// kind) straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "in_turns.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "raw_scan.h"
#include "schema/schema.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"
#include "stock/wtrate_rebuild.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

using bench::kStockDay;
using bench::stockYear;
constexpr int kProducts = bench::kStockProducts;

constexpr long long kParty = 7;

// Steps a grouped scan of the year's stock lines by product and kind,
// prepared once, through SQLite's C interface: the baselines.
void rawScan(benchmark::State& state, const char* sql) {
    bench::StockYear& y = stockYear();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 2);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(stmt);
}

// Every line of the year.
constexpr const char* kGroupedScan =
    "SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = L.SF1Id "
    "WHERE H.NewId = 1 AND H.OldId = 1 GROUP BY L.PrdId, H.DocId";

void BM_RawGroupedScan(benchmark::State& state) {
    rawScan(state, kGroupedScan);
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

// The lines of one party's movements.
void BM_RawPartyScan(benchmark::State& state) {
    rawScan(state,
            "SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = L.SF1Id "
            "WHERE H.NewId = 1 AND H.OldId = 1 AND H.PartyId = 7 GROUP BY L.PrdId, H.DocId");
}
BENCHMARK(BM_RawPartyScan)->Unit(benchmark::kMillisecond);

// GetPrtyStk of every product for one party on one day, in one read.
void BM_PartyStockOfEveryProduct(benchmark::State& state) {
    bench::StockYear& y = stockYear();
    for (auto _ : state) {
        WriteResult read;
        const QHash<long long, double> stock =
            partyStockByProduct(*y.session, kStockDay, kStockDay, y.session->cnDat,
                                QStringLiteral("CL"), 1, 1, kParty, read);
        if (!read) state.SkipWithError(qPrintable(read.error.description));
        if (stock.isEmpty()) state.SkipWithError("no stock with the party");
    }
}
BENCHMARK(BM_PartyStockOfEveryProduct)->Unit(benchmark::kMillisecond);

void BM_StockOfEveryProduct(benchmark::State& state) {
    bench::StockYear& y = stockYear();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        const QHash<long long, double> stock = shownRead(prompter, [&](WriteResult& st) {
            return storeStockByProduct(*y.session, kStockDay, kStockDay, y.session->cnDat,
                                       QStringLiteral("CL"), 1, 1, st);
        });
        if (stock.size() != kProducts) state.SkipWithError("a product is missing");
    }
    if (!prompter.shown().isEmpty()) state.SkipWithError(qPrintable(prompter.texts().first()));
}
BENCHMARK(BM_StockOfEveryProduct)->Unit(benchmark::kMillisecond);

// The same figures one product at a time, as a screen asks for them.
void BM_StockProductByProduct(benchmark::State& state) {
    bench::StockYear& y = stockYear();
    ScriptedPrompter prompter;
    for (auto _ : state)
        for (int p = 1; p <= kProducts; ++p)
            benchmark::DoNotOptimize(shownRead(prompter, [&](WriteResult& st) {
                return GetOpenCloseStock(*y.session, kStockDay, kStockDay, p, y.session->cnDat,
                                         QStringLiteral("CL"), 1, 1, st);
            }));
}
BENCHMARK(BM_StockProductByProduct)->Unit(benchmark::kMillisecond);

// A rebuild takes seconds, long enough for the machine's speed to swing
// between a loop of rebuilds and a loop of scans; timed in turns with the
// grouped scan, each swing falls on both, and the scan reads the year as
// the rebuilds leave it.
void BM_WTRateRebuild(benchmark::State& state) {
    bench::StockYear& y = stockYear();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            const WTRateRebuild r = RecalculateWTRates(*y.session);
            return r.outcome == WTRateRebuild::Outcome::Rebuilt ? QString() : r.status.message();
        },
        [&] { return bench::rawScanOnce(db, kGroupedScan, 2, 2); });
}
BENCHMARK(BM_WTRateRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Every product's stock on one day, year of 1,000,000 stock lines",
          "BM_StockOfEveryProduct", "BM_RawGroupedScan", "grouped scan", 3.0},
         {"Every product's stock with one party on one day, year of 1,000,000 stock lines",
          "BM_PartyStockOfEveryProduct", "BM_RawPartyScan", "grouped scan", 3.0},
         {"Weighted-average rate rebuild, year of 1,000,000 stock lines", "BM_WTRateRebuild",
          bench::rawOf("BM_WTRateRebuild"), "grouped scan", 10.0}});
    bench::releaseStockYear();
    return status;
}
