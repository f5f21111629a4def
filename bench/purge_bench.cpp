// The purge of orphan accounting postings over a consistent year of
// 200,000 documents (each with its stock and accounting postings and their
// ties), against one raw anti-join of the same accounting headers with their
// ties and documents, measured in the same run. On a consistent year the
// purge deletes nothing, so every iteration meets the same year.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_prompter.h"
#include "core/session.h"
#include "datamgmt/posting_checks.h"
#include "generator.h"
#include "platform/database.h"
#include "raw_scan.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kDocuments = 200000;

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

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
    s.cnDat2 = s.cnDat;
    bench::GeneratorOptions options;
    options.linesPerDocument = 1;
    QString error;
    if (!bench::fillYear(s.cnDat, kDocuments, options, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    execSql(s.cnDat, QStringLiteral("Analyze"));
    return *y;
}

void BM_AccountPurge(benchmark::State& state) {
    Year& y = year();
    bench::BenchPrompter prompter;
    datamgmt::CheckProgress progress;
    for (auto _ : state) datamgmt::PurgeOrphanAccountPostings(*y.session, progress, prompter);
    if (!runQuery(y.session->cnDat, QStringLiteral("Select 1 from File1 where File1Id = ?"),
                  {kDocuments})
             .next())
        state.SkipWithError("The year changed");
}
BENCHMARK(BM_AccountPurge)->Unit(benchmark::kMillisecond);

void BM_RawAntiJoin(benchmark::State& state) {
    bench::measureRawScan(
        state, sqliteHandle(year().session->cnDat),
        "Select count(*) from File1 H where H.NewId = 1 and H.OldId = 1 and not exists (Select 1 "
        "from MdlsDefM M join SP on SP.SPId = M.MdlFrTrnId where M.EngnFrTrnId = H.File1Id and "
        "M.EngnId = 1)",
        0, 0);
}
BENCHMARK(BM_RawAntiJoin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Purge of orphan accounting postings over a consistent year of 200,000 postings",
          "BM_AccountPurge", "BM_RawAntiJoin", "one raw anti-join", 3.0}});
}
