// The year-end carry of product stock and the closing stock value, on a
// year of 1,000,000 stock lines of 10,000 products, each against one
// grouped sum of the same lines by product straight through SQLite in the
// same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "stock/stock_valuation.h"
#include "targets.h"
#include "yearend/carry_forward.h"

using namespace hal;

namespace {

constexpr int kProducts = 10000;
constexpr long long kLines = 1000000;
const QDate kYearStart(2024, 4, 1);

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    yearend::NextYear next;
};

bool fillProducts(const QSqlDatabase& cnMst, QString* error) {
    Transaction t(cnMst);
    QSqlQuery q(cnMst);
    q.prepare(
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, Prdtype, "
                       "PrdNoCtrl) VALUES (?, 1, ?, 1, '3', '0')"));
    for (int p = 1; p <= kProducts; ++p) {
        q.bindValue(0, p);
        q.bindValue(1, QStringLiteral("Product %1").arg(p, 5, 10, QLatin1Char('0')));
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    if (t.commit()) return true;
    *error = t.error().description;
    return false;
}

// Made on first use, let go before the application object.
std::unique_ptr<Year> y;

Year& year() {
    if (y) return *y;
    y = std::make_unique<Year>();
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kYearStart;
    s.dtFinYrTo = kYearStart.addYears(1).addDays(-1);
    const QString yearPath = y->dir.filePath(QStringLiteral("T11.sdb"));
    const QString nextPath = y->dir.filePath(QStringLiteral("T12.sdb"));
    const QString mastersPath = y->dir.filePath(files::masters(1));
    const QString cataloguePath = y->dir.filePath(files::kCatalogue);
    if (!schema::createDatabaseFile(yearPath, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(nextPath, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(mastersPath, schema::Role::Masters, 1).ok ||
        !schema::createDatabaseFile(cataloguePath, schema::Role::Catalogue).ok)
        qFatal("Could not create the files");
    s.cnDat = openDatabase(QStringLiteral("benchYear"), yearPath);
    s.cnMst = openDatabase(QStringLiteral("benchMasters"), mastersPath);
    s.cnDatSet = openDatabase(QStringLiteral("benchCatalogue"), cataloguePath);
    execSql(s.cnMst, QStringLiteral("DELETE FROM PrdMst"));
    QString error;
    if (!fillProducts(s.cnMst, &error) ||
        !bench::fillStockYear(s.cnDat, {kProducts, kLines, 0, kYearStart}, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    y->next = {2, s.dtFinYrTo.addDays(1), nextPath};
    return *y;
}

// The baseline: the sum of the year's stock lines by product, prepared once
// and stepped through SQLite's C interface.
void BM_RawSumByProduct(benchmark::State& state) {
    Year& y = year();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT L.PrdId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = "
                           "L.SF1Id WHERE H.NewId = 1 AND H.OldId = 1 GROUP BY L.PrdId",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 1);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_RawSumByProduct)->Unit(benchmark::kMillisecond);

void BM_CarryProductStock(benchmark::State& state) {
    Year& y = year();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        const WriteResult carried = yearend::CarryProductStock(
            *y.session, y.next, yearend::CarryMode::Generate, yearend::RateSource::LastPurchase);
        carried.show(prompter);
        if (!carried) state.SkipWithError(qPrintable(carried.message()));
    }
    if (!prompter.shown().isEmpty()) state.SkipWithError(qPrintable(prompter.texts().first()));
}
BENCHMARK(BM_CarryProductStock)->Unit(benchmark::kMillisecond);

void BM_ClosingStockValue(benchmark::State& state) {
    Year& y = year();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        WriteResult st;
        benchmark::DoNotOptimize(GetClosingStockValue(
            *y.session, y.session->cnMst, y.session->cnDat, y.session->dtFinYrTo,
            kValueLastPurchase, 0, QStringLiteral("CL"), st));
        st.show(prompter);
    }
    if (!prompter.shown().isEmpty()) state.SkipWithError(qPrintable(prompter.texts().first()));
}
BENCHMARK(BM_ClosingStockValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Carry of product stock, year of 1,000,000 stock lines and 10,000 products",
          "BM_CarryProductStock", "BM_RawSumByProduct", "sum by product", 3.0},
         {"Closing stock value at the last purchase rate, same year", "BM_ClosingStockValue",
          "BM_RawSumByProduct", "sum by product", 3.0}});
    y.reset();
    return status;
}
