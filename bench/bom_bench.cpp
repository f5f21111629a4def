// Rule 1 of the bills of material (the bill of a product on a date), asked
// for 5,000 products on one date over 50,000 bills of 100,000 input lines,
// against one grouped scan of the same bills and lines (the newest date per
// product) straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "production/bom.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

// Makes 5,000 x 10 = 50,000 bills, and two input lines on each give the 100,000 lines.
constexpr int kBomProducts = 5000, kBillsPerProduct = 10;
// Cuts through the sixth monthly batch, dated 1 September plus p % 28 days. Product 14 has a bill
// on 15 September, which still counts; product 15 has one on the 16th, too late, so its bill of 16
// August is the newest.
const QDate kBomDay(2024, 9, 15);

// Members are destroyed in reverse order, so the session goes before the folder that holds its
// file.
struct BomMasters {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Fills the file on the first call and hands out the same object until the release sets the
// pointer back to null.
BomMasters* bomMasters() {
    static BomMasters* made = nullptr;
    if (made) return made;
    made = new BomMasters;
    made->session = std::make_unique<Session>(made->dir.path());
    Session& s = *made->session;
    const QString path = made->dir.filePath(QStringLiteral("M1.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::Masters, 1).ok)
        qFatal("Could not create the masters file");
    s.cnMst = openDatabase(QStringLiteral("benchBom"), path);
    // Matches the NewId of 1 written into each bill below.
    s.intSelNewId = 1;
    sqlite3* db = sqliteHandle(s.cnMst);
    // One transaction spans all 150,000 inserts; without it SQLite would commit each one
    // separately.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, OPPrdId, "
                       "OpQty, OPUnitId) VALUES (?, 1, 0, 'BM', ?, ?, ?, 1, 1)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, Rate) "
                       "VALUES (?, ?, ?, ?, 2, 1, 10)",
                       -1, &line, nullptr);
    long long bomId = 0, lineId = 0;
    // Bills a month apart from April 2024, spread over the products.
    for (int b = 0; b < kBillsPerProduct; ++b)
        for (int p = 1; p <= kBomProducts; ++p) {
            ++bomId;
            // ISO text sorts in date order, which the baseline's comparison and max() rely on.
            // Product 29 in the first batch gets 2024-04-02, since 29 % 28 is 1.
            const QByteArray date =
                QDate(2024, 4, 1).addMonths(b).addDays(p % 28).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_int64(head, 1, bomId);
            // The running id serves as the document number too, so no two bills share a number.
            sqlite3_bind_int64(head, 2, bomId);
            // SQLite takes its own copy, since the byte array is gone at the end of this pass
            // while the binding outlasts the reset.
            sqlite3_bind_text(head, 3, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(head, 4, p);
            sqlite3_step(head);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(head);
            for (int i = 1; i <= 2; ++i) {
                sqlite3_bind_int64(line, 1, ++lineId);
                sqlite3_bind_int64(line, 2, bomId);
                sqlite3_bind_int(line, 3, i);
                // The inputs are products 5001 and 5002, outside the range of products made, so no
                // input has a bill of its own.
                sqlite3_bind_int64(line, 4, kBomProducts + i);
                sqlite3_step(line);
                sqlite3_reset(line);
            }
        }
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    // ANALYZE gathers statistics for the query planner. The exec stops at the first error, so this
    // one check covers both statements.
    if (sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("Could not fill the bills of material: %s", sqlite3_errmsg(db));
    bench::releaseAfterRun([] {
        delete made;
        made = nullptr;
    });
    return made;
}

// The baseline: the newest bill date on or before the day per product, of
// the bills with input lines, in one grouped scan.
void BM_RawNewestBillScan(benchmark::State& state) {
    // Runs on the connection of the same session the finder uses, so both read the same rows.
    sqlite3* db = sqliteHandle(bomMasters()->session->cnMst);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT B.OPPrdId, max(B.DocDate) FROM BOM1 B JOIN BOM2 I ON "
                           "I.BOM1Id = B.BOM1Id WHERE B.NewId = 1 AND B.LocId = 0 AND "
                           "B.DocDate <= ? GROUP BY B.OPPrdId",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    const QByteArray day = kBomDay.toString(Qt::ISODate).toLatin1();
    for (auto _ : state) {
        // No copy is needed here, because the array outlives the loop.
        sqlite3_bind_text(stmt, 1, day.constData(), int(day.size()), SQLITE_STATIC);
        long long rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) ++rows;
        sqlite3_reset(stmt);
        // The first batch ends on 28 April, so each product has at least one bill by the day and
        // the scan must return 5,000 groups. The join doubles the rows of a bill but leaves max()
        // unchanged.
        if (rows != kBomProducts) state.SkipWithError("a product without its bill");
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_RawNewestBillScan)->Unit(benchmark::kMillisecond);

void BM_BillOfEveryProduct(benchmark::State& state) {
    const Session& s = *bomMasters()->session;
    for (auto _ : state) {
        // Made anew in each pass, so that its set-up is timed and nothing it holds carries over to
        // the next pass.
        production::BillFinder finder(s, kBomDay);
        long long found = 0;
        // The comparison adds 1 for each product with a positive bill id.
        for (int p = 1; p <= kBomProducts; ++p) found += finder.billOf(p) > 0;
        if (found != kBomProducts) state.SkipWithError("a product without its bill");
    }
}
BENCHMARK(BM_BillOfEveryProduct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Bill of material of 5,000 products on one date, 50,000 bills", "BM_BillOfEveryProduct",
          "BM_RawNewestBillScan", "one grouped scan of the bills and their lines", 3.0}});
}
