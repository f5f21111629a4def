// The purge of orphan accounting postings over a consistent year of
// 200,000 documents (each with its stock and accounting postings and their
// ties), against one raw anti-join of the same accounting headers with their
// ties and documents, measured in the same run. On a consistent year the
// purge deletes nothing, so every iteration meets the same year.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <memory>

#include "bench_prompter.h"
#include "company_year.h"
#include "datamgmt/posting_checks.h"
#include "platform/database.h"
#include "raw_scan.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kDocuments = 200000;

bench::GeneratedCompany& year() {
    static std::unique_ptr<bench::GeneratedCompany> y;
    if (y) return *y;
    y = std::make_unique<bench::GeneratedCompany>();
    bench::releaseAfterRun([] { y.reset(); });
    bench::GeneratorOptions options;
    options.linesPerDocument = 1;
    bench::makeGeneratedCompany(*y, QStringLiteral("benchPurge"), kDocuments, options);
    y->session->cnDat2 = y->session->cnDat;
    execSql(y->session->cnDat, QStringLiteral("Analyze"));
    return *y;
}

void BM_AccountPurge(benchmark::State& state) {
    bench::GeneratedCompany& y = year();
    bench::BenchPrompter prompter;
    datamgmt::CheckProgress progress;
    const auto postings = [&] {
        QSqlQuery q = runQuery(y.session->cnDat, QStringLiteral("Select count(*) from File1"));
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const long long before = postings();
    for (auto _ : state) datamgmt::PurgeOrphanAccountPostings(*y.session, progress).show(prompter);
    if (before < kDocuments || postings() != before) state.SkipWithError("The year changed");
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
