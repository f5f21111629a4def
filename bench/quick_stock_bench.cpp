// The quick stock window's Show for one product in a year of 1,000,000 stock
// lines: the stock, levels, location, rates and tax, against a raw SUM of
// that product's stock lines straight through SQLite, timed in turns.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "in_turns.h"
#include "masters/quick_stock.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kProduct = 1234;

// The year with a masters file: the product, its unit and a year of rate
// entries.
Session& quickStockYear() {
    static bool made = false;
    Session& s = *bench::stockYear().session;
    if (made) return s;
    made = true;
    const QString path = bench::stockYear().dir.filePath(QStringLiteral("M1.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::Masters, 1).ok)
        qFatal("Could not create the masters file");
    s.cnMst = openDatabase(QStringLiteral("benchMasters"), path);
    s.cnMst2 = s.cnMst;
    s.cnDat2 = s.cnDat;
    bool ok = execSql(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) "
                                              "Values (1, 'KILOGRAM', 'KG')")) &&
              execSql(s.cnMst,
                      QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, "
                                     "PrdUnit1Id, PrdMaxLevel, PrdMinLevel) Values "
                                     "(?, 1, 'HEX BOLT', 'HB01', 1, 500, 50)"),
                      {kProduct});
    for (int m = 0; ok && m < 12; ++m)
        ok = execSql(s.cnMst,
                     QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                    "RateDate, ActId, PurRate, SalRate, MRP, TaxType, TaxRate) "
                                    "Values (?, 1, ?, '1', ?, 0, ?, ?, ?, 1, 5)"),
                     {m + 1, kProduct, bench::kStockYearStart.addMonths(m).toString(Qt::ISODate),
                      90 + m, 110 + m, 150});
    if (!ok) qFatal("Could not fill the masters file");
    return s;
}

// In turns with the baseline: the sum of the product's stock lines up to
// the day, prepared once and stepped through SQLite's C interface.
void BM_QuickStockShow(benchmark::State& state) {
    Session& s = quickStockYear();
    ScriptedPrompter prompter;
    // The window's reader, made when it opens.
    QuickStockReader reader(s);
    sqlite3* db = sqliteHandle(s.cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = L.SF1Id "
                           "WHERE L.PrdId = ? AND H.NewId = 1 AND H.OldId = 1 AND H.DocDate <= ?",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    const QByteArray day = bench::kStockDay.toString(Qt::ISODate).toLatin1();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            const QuickStock q = shownRead(prompter, [&](WriteResult& st) {
                return reader.read(kProduct, bench::kStockDay, st);
            });
            benchmark::DoNotOptimize(q.stock);
            return q.productFound ? QString() : QStringLiteral("the product is missing");
        },
        [&] {
            sqlite3_bind_int64(stmt, 1, kProduct);
            sqlite3_bind_text(stmt, 2, day.constData(), int(day.size()), SQLITE_STATIC);
            double sum = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 0);
            sqlite3_reset(stmt);
            benchmark::DoNotOptimize(sum);
            return QString();
        });
    sqlite3_finalize(stmt);
    if (!prompter.shown().isEmpty()) state.SkipWithError(qPrintable(prompter.texts().first()));
}
BENCHMARK(BM_QuickStockShow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Quick stock of one product, year of 1,000,000 stock lines", "BM_QuickStockShow",
          bench::rawOf("BM_QuickStockShow"), "raw sum of the product's lines", 2.0}});
    bench::releaseStockYear();
    return status;
}
