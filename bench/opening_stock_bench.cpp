// Show of the opening-stock window without a product group: the company's
// 5,000 products and the year's 5,000 opening-stock lines with their codes,
// names and unit names, against one raw scan of those OpStk rows joined with
// PrdMst and UnitMst straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "raw_scan.h"
#include "schema/schema.h"
#include "stock/opening_stock_entry.h"
#include "targets.h"

using namespace hal;

namespace {

// Used for the products, for the opening-stock lines and as the line count the Show must return.
constexpr int kOpeningProducts = 5000;

// The directory is declared first so that it is destroyed last, after the session that works in
// it.
struct OpeningYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Binds the row number i to every parameter, so each column's expression in the SQL derives its
// value from i. The columns argument must equal the number of question marks in the statement.
void fillRows(sqlite3* db, const char* sql, int count, int columns) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("Could not prepare: %s", sqlite3_errmsg(db));
    for (int i = 1; i <= count; ++i) {
        for (int c = 1; c <= columns; ++c) sqlite3_bind_int64(stmt, c, i);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    // ANALYZE follows the commit so that the planner's statistics describe the complete table.
    if (sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("Could not fill the rows: %s", sqlite3_errmsg(db));
}

// Makes the files on the first call and returns the same object until it is released; a call after
// that would build a new one.
OpeningYear* openingYear() {
    static OpeningYear* made = nullptr;
    if (made) return made;
    made = new OpeningYear;
    made->session = std::make_unique<Session>(made->dir.path());
    Session& s = *made->session;
    const QString masters = made->dir.filePath(QStringLiteral("M1.sdb"));
    const QString year = made->dir.filePath(QStringLiteral("T11.sdb"));
    if (!schema::createDatabaseFile(masters, schema::Role::Masters, 1).ok ||
        !schema::createDatabaseFile(year, schema::Role::YearData, 1).ok)
        qFatal("Could not create the files");
    s.cnMst = openDatabase(QStringLiteral("benchOpeningMst"), masters);
    s.cnDat = openDatabase(QStringLiteral("benchOpeningDat"), year);
    // These match the NewId and OldId of 1 written into the rows below.
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    fillRows(sqliteHandle(s.cnMst),
             "INSERT INTO UnitMst (UnitId, UnitName, UnitsName) VALUES (?, 'UNIT ' || ?, 'U' || ?)",
             20, 3);
    // The unit is i % 20 + 1, which stays within the 20 units made above: product 7 is C7 with
    // unit 8, and product 20 has unit 1.
    fillRows(sqliteHandle(s.cnMst),
             "INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdGrpId, PrdUnit1Id, Unit2Id, "
             "UnitConv) VALUES (?, 1, 'C' || ?, 'PRODUCT ' || ?, ? % 50, ? % 20 + 1, 0, 0)",
             kOpeningProducts, 5);
    fillRows(sqliteHandle(s.cnDat),
             "INSERT INTO OpStk (OpStkId, NewId, OldId, LocId, GdnId, DocId, SrNo, ActId, PrdId, "
             "Qty, UnitId, Rate, RefId, Qty4, UnitId1) VALUES (?, 1, 1, 0, 0, 85, ?, 0, ?, ? % 9 "
             "+ 1, ? % 20 + 1, 12.5, '1', 0, 0)",
             kOpeningProducts, 5);
    // Lets the year's connection join the masters in one statement; the raw scan names its tables
    // through the alias mst.
    if (!attachDatabase(s.cnDat, masters, QStringLiteral("mst")))
        qFatal("Could not attach the masters");
    bench::releaseAfterRun([] {
        delete made;
        made = nullptr;
    });
    return made;
}

// The Show, timed in turns with its baseline: every opening-stock line of
// the year with its product's code and name and its unit's short name, in
// one joined scan.
void BM_OpeningStockShow(benchmark::State& state) {
    // Fetching the session here keeps the building of the files out of the timing.
    const Session& s = *openingYear()->session;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult read;
            // The products are loaded first because the lines are read against them, and both
            // loads belong to the measured Show.
            const OpeningProductList products = loadOpeningProducts(s, 0, 0, read);
            const QList<OpeningShownLine> lines =
                loadOpeningLines(s, OpeningStockTable::Store, products, 0, read);
            return lines.size() == kOpeningProducts ? QString() : QStringLiteral("lines missing");
        },
        [&] {
            // The left joins keep a stock line even when its product or unit has no row.
            return bench::rawScanOnce(
                sqliteHandle(s.cnDat),
                "SELECT O.OpStkId, O.PrdId, O.Qty, O.UnitId, O.Rate, O.Qty4, O.UnitId1, "
                "P.PrdCode, P.PrdName, U.UnitsName FROM OpStk O LEFT JOIN mst.PrdMst P ON P.PrdId "
                "= O.PrdId LEFT JOIN mst.UnitMst U ON U.UnitId = O.UnitId WHERE O.DocId = 85 AND "
                "O.NewId = 1 AND O.OldId = 1 AND O.RefId = '1'",
                0, 6);
        });
}
BENCHMARK(BM_OpeningStockShow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before the first database is opened, as Qt's SQL drivers rely on it.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Opening stock Show of 5,000 products", "BM_OpeningStockShow",
          bench::rawOf("BM_OpeningStockShow"),
          "one joined scan of the OpStk rows with PrdMst and UnitMst", 3.0}});
}
