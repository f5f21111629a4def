// The value update's posting checks and the bill-wise check over a
// consistent year of 100,000 documents (1,000,000 lines, with their stock
// and accounting postings and ties) and 100,000 open items and adjustments,
// against raw anti-join scans of the same tables measured in the same run.
// On a consistent year the checks change nothing, so every iteration meets
// the same year.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_prompter.h"
#include "core/session.h"
#include "datamgmt/bill_checks.h"
#include "datamgmt/posting_checks.h"
#include "generator.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kDocuments = 100000;

// Members are destroyed in reverse order, so the session goes before the folder holding its file
// is removed.
struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Each document's party item of its net amount less what the document set
// against it, and that adjustment: what the bill-wise dialog writes.
bool addBillRecords(const QSqlDatabase& db, QString* error) {
    // One transaction spans both inserts of every document; without it SQLite would commit each of
    // the 200,000 rows on its own.
    Transaction t(db);
    QSqlQuery parties = runQuery(
        db, QStringLiteral("Select SPId, DocNo, DocDate, Act1Id, Grp1Id from SP order by SPId"));
    QSqlQuery item(db), adjustment(db);
    item.prepare(QStringLiteral(
        "Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
        "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) Values "
        "(?,1,1,0,165,'INV',?,?,?,0,?,?,'1',?,'','')"));
    adjustment.prepare(QStringLiteral(
        "Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
        "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, DocRmk, AgA2Ext) Values "
        "(?,?,1,1,0,165,'INV',?,?,?,0,?,?,'1',?,?,'','')"));
    // The key is a running count and not the SPId, so the items are numbered 1 to the number of
    // documents. BM_Checks relies on this when it looks up the last one.
    long long id = 0;
    while (parties.next()) {
        ++id;
        // The net amount is made up here, not read from SP. Document 1 gets 1001, so its item is
        // 751 and its adjustment 250; document 100 wraps round to 1000.
        const double net = 1000.0 + static_cast<double>(id % 100);
        const double adjusted = 250.0;
        const QVariant no = parties.value(1), date = parties.value(2), act = parties.value(3),
                       grp = parties.value(4);
        // The values go in by position and must keep the order of the placeholders. The date is
        // bound twice, as DocDate and as DueDate.
        for (const QVariant& v : {QVariant(id), no, date, date, grp, act, QVariant(net - adjusted)})
            item.addBindValue(v);
        // The id is bound twice as well, as AgA2Id and as AgA1Id, which ties the adjustment to the
        // item of the same round.
        for (const QVariant& v : {QVariant(id), QVariant(id), no, date, date, grp, act,
                                  QVariant(net), QVariant(adjusted)})
            adjustment.addBindValue(v);
        // If the item fails, the adjustment is not run and its error text is empty, so joining the
        // two texts yields just the one that failed.
        if (!item.exec() || !adjustment.exec()) {
            *error = item.lastError().text() + adjustment.lastError().text();
            return false;
        }
    }
    if (!t.commit()) {
        *error = t.error().description;
        return false;
    }
    return true;
}

// Built on the first call and shared by both benchmarks, so the checks and the raw scans read the
// same rows. The reset is handed to releaseAfterRun because a static would otherwise live until
// after main has returned and the QCoreApplication is gone.
Year& year() {
    static std::unique_ptr<Year> y;
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::releaseAfterRun([] { y.reset(); });
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    const QString path = y->dir.filePath(files::yearData(1, 1));
    if (!schema::createDatabaseFile(path, schema::Role::YearData, 1).ok)
        qFatal("Could not create the year file");
    s.cnDat = openDatabase(s.connectionName(QStringLiteral("cnDat")), path);
    // Both members are handles on one connection, so work done through either sees the other's
    // uncommitted changes.
    s.cnDat2 = s.cnDat;
    bench::GeneratorOptions options;
    options.linesPerDocument = 10;
    QString error;
    // The order matters: addBillRecords reads the SP rows, so the year has to be filled before it
    // runs.
    if (!bench::fillYear(s.cnDat, kDocuments, options, &error) || !addBillRecords(s.cnDat, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    // Gathers the table statistics SQLite's planner uses to choose indexes and join order, for the
    // checks and the raw scans alike.
    execSql(s.cnDat, QStringLiteral("Analyze"));
    return *y;
}

void BM_Checks(benchmark::State& state) {
    Year& y = year();
    Session& s = *y.session;
    bench::BenchPrompter prompter;
    datamgmt::CheckProgress progress;
    for (auto _ : state) {
        datamgmt::CheckStockEntries(s, progress).show(prompter);
        datamgmt::CheckAccountEntries(s, progress).show(prompter);
        datamgmt::CheckDuplicateEntries(s, progress).show(prompter);
        datamgmt::CheckBillAdjustments(s, progress).show(prompter);
    }
    // Runs after the loop, outside the timing. The items are keyed 1 to kDocuments, so the last
    // key must still be found; an empty result marks the benchmark failed.
    if (runQuery(s.cnDat, QStringLiteral("Select 1 from AgA1 where AgA1Id = ?"), {kDocuments})
            .next() == false)
        state.SkipWithError("The year changed");
}
BENCHMARK(BM_Checks)->Unit(benchmark::kMillisecond);

// The anti-joins a hand-written check would run: postings without their
// tie, ties without their document, duplicate ties, records without their
// document, open items without their document's adjustments and the other
// way round.
void BM_RawScans(benchmark::State& state) {
    Year& y = year();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    // Each scan returns a single count. The duplicate scan counts a tie only if a like one with a
    // smaller MdlDefMId exists, so of two equal ties 5 and 9 only 9 is counted.
    const char* scans[] = {
        "Select count(*) from SF1 H where H.NewId = 1 and H.OldId = 1 and not exists (Select 1 "
        "from MdlsDefM M join SP on SP.SPId = M.MdlFrTrnId where M.EngnFrTrnId = H.SF1Id and "
        "M.EngnId = 2)",
        "Select count(*) from File1 H where H.NewId = 1 and H.OldId = 1 and not exists (Select 1 "
        "from MdlsDefM M join SP on SP.SPId = M.MdlFrTrnId where M.EngnFrTrnId = H.File1Id and "
        "M.EngnId = 1)",
        "Select count(*) from MdlsDefM T where T.MdlId = 2 and exists (Select 1 from MdlsDefM E "
        "where E.MdlFrTrnId = T.MdlFrTrnId and E.EngnId = T.EngnId and E.MdlDefMId < T.MdlDefMId)",
        "Select count(*) from AgA2 A where not exists (Select 1 from SP where SP.DocId = A.DocId "
        "and SP.DocNo = A.DocNo and SP.Act1Id = A.ActId)",
        "Select count(*) from AgA1 I where not exists (Select 1 from SP where SP.DocId = I.DocId "
        "and SP.DocNo = I.DocNo and SP.Act1Id = I.ActId)",
        "Select count(*) from AgA1 I where not exists (Select 1 from AgA2 A where A.DocId = "
        "I.DocId and A.DocNo = I.DocNo and A.ActId = I.ActId)",
        "Select count(*) from AgA2 A where not exists (Select 1 from AgA1 I where I.DocId = "
        "A.DocId and I.DocNo = A.DocNo)",
    };
    for (auto _ : state) {
        for (const char* sql : scans) {
            sqlite3_stmt* stmt = nullptr;
            // Preparing is inside the timed loop, so the raw figure includes compiling the SQL. On
            // failure stmt stays null, and the early return leaves nothing to finalize.
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
                return;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
}
BENCHMARK(BM_RawScans)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before it can load its SQL driver, so this comes before any
    // benchmark opens a database.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Posting and bill-wise checks over a consistent year of 100,000 documents", "BM_Checks",
          "BM_RawScans", "raw anti-join scans", 4.0}});
}
