// The stock library on a year of 1,000,000 stock lines of 5,000 products:
// every product's stock on one day, every product's stock with one party,
// and the rebuild of the weighted-average rates, each against one grouped
// scan of the same lines (by product and kind) straight through SQLite in
// the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"
#include "stock/wtrate_rebuild.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kProducts = 5000;
constexpr int kLinesPerHeader = 10;
constexpr long long kLines = 1000000;
constexpr int kOrders = 2000;
constexpr int kParties = 50;
constexpr long long kParty = 7;
const QDate kYearStart(2024, 4, 1);
const QDate kStockDay(2024, 9, 30);

// The kinds of the generated movements, in turn: receipts (125, 180),
// issues (165, 179) and a kind that moves no store stock (259).
constexpr int kKinds[] = {125, 165, 180, 165, 179, 125, 165, 259};

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

bool fill(const QSqlDatabase& db, QString* error) {
    Transaction t(db);
    QSqlQuery header(db), line(db), opening(db), order(db), orderLine(db);
    header.prepare(QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, PartyId) "
                                  "VALUES (?, 1, 1, ?, ?, ?)"));
    line.prepare(QStringLiteral(
        "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) VALUES (?, ?, ?, ?, ?)"));
    opening.prepare(QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, "
                                   "Rate) VALUES (?, 1, 1, 85, ?, ?, ?)"));
    order.prepare(QStringLiteral(
        "INSERT INTO SPOrd (SPOrdId, NewId, OldId, DocId, DocDate) VALUES (?, 1, 1, 2, ?)"));
    QSqlQuery partyOpening(db);
    partyOpening.prepare(QStringLiteral("INSERT INTO OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                                        "PrdId, Qty) VALUES (?, 1, 1, ?, ?, ?)"));
    orderLine.prepare(QStringLiteral("INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                                     "Rate, EDRate) VALUES (?, ?, ?, ?, 10, ?, 5)"));
    auto run = [&](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (q.exec()) return true;
        *error = q.lastError().text();
        return false;
    };
    for (int p = 1; p <= kProducts; ++p)
        if (!run(opening, {p, p, 1000 + p % 50, 10.0 + p % 7}) ||
            !run(partyOpening, {p, 1 + p % kParties, p, 100 + p % 9}))
            return false;
    long long lineId = 0;
    for (long long h = 1; h <= kLines / kLinesPerHeader; ++h) {
        const QDate date = kYearStart.addDays(int(h * 365 / (kLines / kLinesPerHeader)));
        if (!run(header, {h, kKinds[h % 8], stock::isoDate(date), 1 + (h / 8) % kParties}))
            return false;
        for (int i = 0; i < kLinesPerHeader; ++i) {
            const int prd = int((h * kLinesPerHeader + i * 499) % kProducts) + 1;
            if (!run(line, {++lineId, h, i + 1, prd, double(1 + (h + i) % 20) / 4})) return false;
        }
    }
    long long orderLineId = 0;
    for (int o = 1; o <= kOrders; ++o) {
        if (!run(order, {o, stock::isoDate(kYearStart.addDays(o * 365 / kOrders))})) return false;
        for (int i = 0; i < 5; ++i)
            if (!run(orderLine, {++orderLineId, o, i + 1, (o * 5 + i) % kProducts + 1,
                                 12.0 + (o + i) % 9}))
                return false;
    }
    if (t.commit()) return true;
    *error = t.error().description;
    return false;
}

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
    if (!fill(s.cnDat, &error)) qFatal("Could not fill the year: %s", qPrintable(error));
    return *y;
}

// Steps a grouped scan of the year's stock lines by product and kind,
// prepared once, through SQLite's C interface: the baselines.
void rawScan(benchmark::State& state, const char* sql) {
    Year& y = year();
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
void BM_RawGroupedScan(benchmark::State& state) {
    rawScan(state,
            "SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = L.SF1Id "
            "WHERE H.NewId = 1 AND H.OldId = 1 GROUP BY L.PrdId, H.DocId");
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
    Year& y = year();
    for (auto _ : state) {
        DbError error;
        const QHash<long long, double> stock =
            partyStockByProduct(*y.session, kStockDay, kStockDay, y.session->cnDat,
                                QStringLiteral("CL"), 1, 1, kParty, &error);
        if (!error.description.isEmpty()) state.SkipWithError(qPrintable(error.description));
        if (stock.isEmpty()) state.SkipWithError("no stock with the party");
    }
}
BENCHMARK(BM_PartyStockOfEveryProduct)->Unit(benchmark::kMillisecond);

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
         {"Every product's stock with one party on one day, year of 1,000,000 stock lines",
          "BM_PartyStockOfEveryProduct", "BM_RawPartyScan", "grouped scan", 3.0},
         {"Weighted-average rate rebuild, year of 1,000,000 stock lines", "BM_WTRateRebuild",
          "BM_RawGroupedScan", "grouped scan", 10.0}});
}
