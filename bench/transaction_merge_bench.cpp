// The transaction stage of a merge: 10,000 ten-line sales invoices of a
// generated source year merged into an empty year of a company with the same
// masters; against the statements that merge ran on the destination, replayed
// straight through SQLite with each statement prepared once, in the same run.
// Every iteration starts from a fresh copy of an empty year file. CPU time:
// each bill is committed on its own, and the disk's flush would hide the
// merge's own cost in a wall-time ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "company_year.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "sql_replay.h"
#include "targets.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/merge_source.h"
#include "transfer/transaction_merge.h"

using namespace hal;

namespace {

constexpr int kBills = 10000;

struct Fixture {
    bench::GeneratedCompany source;
    bench::GeneratedCompany destination;
    QSqlDatabase sourceSystem;
    QString emptyYear;  // an empty year file, copied per iteration
    QList<bench::RecordedStatement> statements;
    int round = 0;
};

void fresh(Fixture& f) {
    const QString name = QStringLiteral("benchTrnMergeYear");
    Session& s = *f.destination.session;
    s.cnDat = QSqlDatabase();
    closeDatabase(name);
    const QString path = f.destination.dir.filePath(QStringLiteral("T1%1.sdb").arg(++f.round + 1));
    QFile::remove(path);
    if (!QFile::copy(f.emptyYear, path)) qFatal("Could not copy the empty year file");
    s.cnDat = openDatabase(name, path);
    if (!s.cnDat.isOpen()) qFatal("Could not open the destination year");
}

bool merge(Fixture& f) {
    transfer::MergeLog log;
    if (!log.open(f.destination.dir.filePath(QStringLiteral("merge.log")))) return false;
    transfer::MergeProgress progress;
    transfer::TransactionMerge run(*f.destination.session, f.sourceSystem, f.source.session->cnMst,
                                   f.source.dir.path(), 1, 1, log, progress);
    return run.run({transfer::TransactionKind::Sales});
}

long long billsIn(const QSqlDatabase& db) {
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM SP"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

Fixture& fixture() {
    static std::unique_ptr<Fixture> f;
    if (f) return *f;
    f = std::make_unique<Fixture>();
    bench::releaseAfterRun([] { f.reset(); });
    bench::GeneratorOptions options;
    bench::makeGeneratedCompany(f->source, QStringLiteral("benchTrnSource"), kBills, options);
    bench::makeGeneratedCompany(f->destination, QStringLiteral("benchTrnDest"), 0, options);
    // The source folder's system file names the generated year.
    const QString sys = f->source.dir.filePath(files::kSystem);
    if (!schema::createDatabaseFile(sys, schema::Role::System).ok)
        qFatal("Could not create the source system file");
    f->sourceSystem = openDatabase(QStringLiteral("benchTrnSourceSys"), sys);
    execSql(f->sourceSystem,
            QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (1, "
                           "1, '2024-04-01', '2025-03-31', ?)"),
            {files::yearData(1, 1)});
    // The destination's catalogue tells the kinds of sales invoices.
    Session& d = *f->destination.session;
    if (!schema::provideShippedDatabases(f->destination.dir.path()).ok)
        qFatal("Could not provide the catalogue");
    d.cnDatSet = openDatabase(QStringLiteral("benchTrnCatalogue"),
                              f->destination.dir.filePath(files::kCatalogue));
    f->emptyYear = f->destination.dir.filePath(QStringLiteral("empty.sdb"));
    if (!schema::createDatabaseFile(f->emptyYear, schema::Role::YearData, 1).ok)
        qFatal("Could not create the empty year file");
    // What one merge runs on the destination year, for the raw baseline.
    fresh(*f);
    {
        bench::StatementRecorder recorder(d.cnDat);
        if (!merge(*f)) qFatal("The recorded merge failed");
        if (!recorder.unreadable().isEmpty()) qFatal("%s", qPrintable(recorder.unreadable()));
        f->statements = recorder.statements();
    }
    if (billsIn(d.cnDat) != kBills) qFatal("The recorded merge missed bills");
    return *f;
}

void BM_MergeSalesBills(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fresh(f);
        state.ResumeTiming();
        if (!merge(f)) state.SkipWithError("the merge failed");
    }
    if (billsIn(f.destination.session->cnDat) != kBills) state.SkipWithError("bills missing");
}
BENCHMARK(BM_MergeSalesBills)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RawMergeSalesBills(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fresh(f);
        bench::RawStatements raw(f.destination.session->cnDat, f.statements);
        state.ResumeTiming();
        const QString error = raw.run();
        if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
    }
    if (billsIn(f.destination.session->cnDat) != kBills) state.SkipWithError("bills missing");
}
BENCHMARK(BM_RawMergeSalesBills)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Merge of 10,000 ten-line sales invoices into an empty year",
          "BM_MergeSalesBills/iterations:1", "BM_RawMergeSalesBills/iterations:1",
          "the same statements in raw SQLite", 2.0, bench::Clock::Cpu, bench::Clock::Cpu}});
}
