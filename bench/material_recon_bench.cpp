// The in-house material reconciliation of a year of 20,000 production
// receipts of 500 finished products, each with a bill of three inputs (500
// bills), written to the work tables, against one raw join of those lines
// with their bills' input lines straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "reports/material_recon.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

// Products 1 to 500 are the finished ones and 501 to 600 the inputs. With 20,000 lines each
// finished product is received 40 times.
constexpr int kReconFinished = 500, kReconInputs = 100, kReconLines = 20000;
// The bills' insert and the baseline's query repeat this year's dates as literals, so they have to
// change together with it.
const QDate kReconYear(2024, 4, 1);

// The session is declared last and so destroyed first, before the temporary folder is removed.
struct ReconYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

void reconExec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Builds the files on the first call and returns the same ones afterwards, so both benchmarks read
// identical rows.
ReconYear* reconYear() {
    static ReconYear* made = nullptr;
    if (made) return made;
    made = new ReconYear;
    made->session = std::make_unique<Session>(made->dir.path());
    Session& s = *made->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kReconYear;
    s.dtFinYrTo = kReconYear.addYears(1).addDays(-1);
    const QString year = made->dir.filePath(QStringLiteral("T11.sdb"));
    const QString masters = made->dir.filePath(QStringLiteral("M1.sdb"));
    const QString catalogue = made->dir.filePath(files::kCatalogue);
    const QString work = made->dir.filePath(files::kWork);
    if (!schema::createDatabaseFile(year, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(masters, schema::Role::Masters, 1).ok ||
        !schema::createDatabaseFile(catalogue, schema::Role::Catalogue).ok ||
        !schema::createDatabaseFile(work, schema::Role::Work).ok)
        qFatal("Could not create the files");
    s.cnDat = openDatabase(QStringLiteral("benchReconYear"), year);
    s.cnMst = openDatabase(QStringLiteral("benchReconMasters"), masters);
    s.cnDatSet = openDatabase(QStringLiteral("benchReconCatalogue"), catalogue);
    s.cnWork = openDatabase(QStringLiteral("benchReconWork"), work);
    s.strWorkDbPath = work;

    sqlite3* m = sqliteHandle(s.cnMst);
    // One transaction around all the inserts spares a separate commit for each row.
    reconExec(m, "BEGIN");
    sqlite3_stmt* product = nullptr;
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(m,
                       "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) VALUES (?, 1, "
                       "'P' || ?, 1)",
                       -1, &product, nullptr);
    sqlite3_prepare_v2(m,
                       "INSERT INTO BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, OPPrdId, "
                       "OpQty) VALUES (?, 1, 0, 'BM', ?, '2024-04-01', ?, 10)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(m,
                       "INSERT INTO BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty) VALUES (?, ?, ?, "
                       "?, 4)",
                       -1, &line, nullptr);
    // Finished products and inputs share one table and one run of ids, which the bills and
    // receipts below rely on.
    for (int p = 1; p <= kReconFinished + kReconInputs; ++p) {
        sqlite3_bind_int(product, 1, p);
        sqlite3_bind_int(product, 2, p);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    long long lineId = 0;
    for (int b = 1; b <= kReconFinished; ++b) {
        sqlite3_bind_int(head, 1, b);
        sqlite3_bind_int(head, 2, b);
        sqlite3_bind_int(head, 3, b);
        sqlite3_step(head);
        sqlite3_reset(head);
        for (int i = 0; i < 3; ++i) {
            sqlite3_bind_int64(line, 1, ++lineId);
            sqlite3_bind_int(line, 2, b);
            sqlite3_bind_int(line, 3, i + 1);
            // Picks inputs from 501 to 600 only, so no bill uses a finished product. The steps 0,
            // 31 and 62 stay distinct modulo 100, so a bill never has the same input twice: bill 1
            // takes 508, 539 and 570.
            sqlite3_bind_int(line, 4, kReconFinished + 1 + (b * 7 + i * 31) % kReconInputs);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(product);
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    // ANALYZE stores its statistics in the file, where the baseline's own connection finds them
    // for planning its join as well.
    reconExec(m, "COMMIT; ANALYZE");

    sqlite3* y = sqliteHandle(s.cnDat);
    reconExec(y, "BEGIN");
    sqlite3_stmt* sp = nullptr;
    sqlite3_stmt* det = nullptr;
    sqlite3_prepare_v2(y,
                       "INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo) "
                       "VALUES (?, 1, 1, 180, ?, 'RP', ?)",
                       -1, &sp, nullptr);
    sqlite3_prepare_v2(y,
                       "INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty2, UnitId, Rate) "
                       "VALUES (?, ?, 1, ?, 10, 1, 1, 5)",
                       -1, &det, nullptr);
    for (int i = 1; i <= kReconLines; ++i) {
        const QByteArray date = kReconYear.addDays(i % 365).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_int(sp, 1, i);
        sqlite3_bind_text(sp, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(sp, 3, i);
        sqlite3_step(sp);
        sqlite3_reset(sp);
        sqlite3_bind_int(det, 1, i);
        sqlite3_bind_int(det, 2, i);
        sqlite3_bind_int(det, 3, 1 + i % kReconFinished);
        sqlite3_step(det);
        sqlite3_reset(det);
    }
    sqlite3_finalize(sp);
    sqlite3_finalize(det);
    reconExec(y, "COMMIT; ANALYZE");
    // The lambda can reach made without a capture because it is static. Clearing the pointer lets
    // a later call build the files anew instead of returning deleted ones.
    bench::releaseAfterRun([] {
        delete made;
        made = nullptr;
    });
    return made;
}

// The baseline: every production line of the year with its bill's input
// lines and the consumption of each, in one join.
void BM_RawLinesWithBillInputs(benchmark::State& state) {
    // Only the file paths are taken from the session. The baseline opens a read-only connection of
    // its own and attaches the masters to it as M, since the join spans both files.
    const Session& s = *reconYear()->session;
    sqlite3* db = nullptr;
    const QByteArray year = s.cnDat.databaseName().toUtf8();
    const QByteArray masters = s.cnMst.databaseName().toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The chain stops at the first failure, so nothing is prepared on a connection that did not
    // open. Binding the path as a parameter avoids quoting it in the SQL.
    bool attached =
        sqlite3_open_v2(year.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS M", -1, &stmt, nullptr) == SQLITE_OK;
    if (attached) {
        sqlite3_bind_text(stmt, 1, masters.constData(), int(masters.size()), SQLITE_STATIC);
        attached = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Finalized before the test so that both outcomes are covered; a statement that was never made
    // is null, which is harmless here.
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (!attached) {
        state.SkipWithError("Could not open the year");
        sqlite3_close(db);
        return;
    }
    // Prepared after the attach, because M must be known by then, and outside the loop, so that
    // only stepping and resetting are timed. Each line receives 10 and each bill makes 10 from 4
    // of every input, so the third column is 10 * 4 / 10 = 4.
    sqlite3_prepare_v2(db,
                       "SELECT D.SPDetId, I.IPPrdId, D.Qty * I.IPQty / B.OpQty, D.Qty2 * I.IPQty "
                       "/ B.OpQty FROM SP H JOIN SPDet D ON D.SPId = H.SPId JOIN M.BOM1 B ON "
                       "B.OPPrdId = D.PrdId JOIN M.BOM2 I ON I.BOM1Id = B.BOM1Id WHERE H.DocId "
                       "IN (180, 182) AND H.DocDate >= '2024-04-01' AND H.DocDate <= "
                       "'2025-03-31' AND B.NewId = 1 AND B.DocDate <= '2024-04-01'",
                       -1, &stmt, nullptr);
    for (auto _ : state) {
        long long rows = 0;
        double total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            total += sqlite3_column_double(stmt, 2);
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
        // One bill per product and three inputs per bill must give 60,000 rows. A missing or
        // doubled bill changes the count, and a statement that failed to prepare yields no rows at
        // all, so it is caught here too.
        if (rows != 3LL * kReconLines) state.SkipWithError("a line without its inputs");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RawLinesWithBillInputs)->Unit(benchmark::kMillisecond);

void BM_InHouseReconciliation(benchmark::State& state) {
    const Session& s = *reconYear()->session;
    // Asks for the same first and last day as the literals in the baseline's query, so that both
    // sides cover the same 20,000 receipts.
    MaterialReconRequest rq;
    rq.mode = MaterialReconMode::InHouse;
    rq.from = kReconYear;
    rq.to = kReconYear.addYears(1).addDays(-1);
    // One variable serves all the fills and the delete after the loop, so it has to stay outside
    // the loop.
    long long run = 0;
    for (auto _ : state)
        if (const MaterialReconFill fill = FillMaterialRecon(s, rq, run); !fill.st)
            state.SkipWithError(qPrintable(fill.st.message()));
    // The window's close deletes its run, so that the next repetition's
    // window does not start over the rows of this one.
    if (!DeleteMaterialReconRun(s, run)) qFatal("Could not delete the run");
}
BENCHMARK(BM_InHouseReconciliation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The strings repeat the names of the two registered functions, so renaming a function means
    // changing them here as well.
    return bench::runBenchmarks(
        argc, argv,
        {{"In-house material reconciliation of 20,000 production lines over 500 bills",
          "BM_InHouseReconciliation", "BM_RawLinesWithBillInputs",
          "one join of the lines with their bills' input lines", 3.0}});
}
