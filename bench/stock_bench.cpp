// The stock library on a year of 1,000,000 stock lines of 5,000 products:
// every product's stock on one day, and the rebuild of the weighted-average
// rates, each against one grouped scan of the same lines (by product and
// kind) straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"
#include "stock/wtrate_rebuild.h"
#include "generator.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kProducts = 5000;
constexpr long long kLines = 1000000;
constexpr int kOrders = 2000;
const QDate kYearStart(2024, 4, 1);
const QDate kStockDay(2024, 9, 30);

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

Year& year() {
    static std::unique_ptr<Year> y;
    if (y) return *y;
    y = std::make_unique<Year>();
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kYearStart;
    s.dtFinYrTo = kYearStart.addYears(1).addDays(-1);
    const QString yearPath = y->dir.filePath(QStringLiteral("T11.sdb"));
    const QString cataloguePath = y->dir.filePath(files::kCatalogue);
    if (!schema::createDatabaseFile(yearPath, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(cataloguePath, schema::Role::Catalogue).ok)
        qFatal("Could not create the files");
    s.cnDat = openDatabase(QStringLiteral("benchStock"), yearPath);
    s.cnDatSet = openDatabase(QStringLiteral("benchCatalogue"), cataloguePath);
    QString error;
    if (!bench::fillStockYear(s.cnDat, {kProducts, kLines, kOrders, kYearStart}, &error)) qFatal("Could not fill the year: %s", qPrintable(error));
    return *y;
}

// The baseline: one grouped scan of the year's stock lines by product and
// kind, prepared once and stepped through SQLite's C interface.
void BM_RawGroupedScan(benchmark::State& state) {
    Year& y = year();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON "
                           "H.SF1Id = L.SF1Id WHERE H.NewId = 1 AND H.OldId = 1 "
                           "GROUP BY L.PrdId, H.DocId",
                           -1, &stmt, nullptr) != SQLITE_OK) {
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
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

void BM_StockOfEveryProduct(benchmark::State& state) {
    Year& y = year();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        const QHash<long long, double> stock =
            storeStockByProduct(*y.session, kStockDay, kStockDay, y.session->cnDat,
                                QStringLiteral("CL"), 1, 1, prompter);
        if (stock.size() != kProducts) state.SkipWithError("a product is missing");
    }
    if (!prompter.shown().isEmpty()) state.SkipWithError(qPrintable(prompter.texts().first()));
}
BENCHMARK(BM_StockOfEveryProduct)->Unit(benchmark::kMillisecond);

// The same figures one product at a time, as a screen asks for them.
void BM_StockProductByProduct(benchmark::State& state) {
    Year& y = year();
    ScriptedPrompter prompter;
    for (auto _ : state)
        for (int p = 1; p <= kProducts; ++p)
            benchmark::DoNotOptimize(GetOpenCloseStock(*y.session, kStockDay, kStockDay, p,
                                                       y.session->cnDat, QStringLiteral("CL"), 1,
                                                       1, prompter));
}
BENCHMARK(BM_StockProductByProduct)->Unit(benchmark::kMillisecond);

void BM_WTRateRebuild(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        const WTRateRebuild r = RecalculateWTRates(*y.session);
        if (r.outcome != WTRateRebuild::Outcome::Rebuilt)
            state.SkipWithError(qPrintable(r.status.message()));
    }
}
BENCHMARK(BM_WTRateRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Every product's stock on one day, year of 1,000,000 stock lines",
          "BM_StockOfEveryProduct", "BM_RawGroupedScan", "grouped scan", 3.0},
         {"Weighted-average rate rebuild, year of 1,000,000 stock lines", "BM_WTRateRebuild",
          "BM_RawGroupedScan", "grouped scan", 10.0}});
}
