// The sales recalculation over a year of 10,000 ten-line invoices with
// their stock and accounting postings: every invoice's lines and header
// computed again, its accounting lines written again by the posting
// definition in force and its party's items re-adjusted, each invoice
// written whole or not at all; against one grouped scan of the invoices'
// lines in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_prompter.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "datamgmt/recalc_run.h"
#include "generator.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kInvoices = 10000;

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

QSqlDatabase openRole(Session& s, const QString& name, const QString& file, schema::Role role) {
    const QString path = s.pathOf(file);
    if (!schema::createDatabaseFile(path, role, 1).ok)
        qFatal("Could not create %s", qPrintable(file));
    return openDatabase(s.connectionName(name), path);
}

// Made once and kept to the end of the program: its connections must not
// close after the application object is gone.
Year& year() {
    static Year* y = nullptr;
    if (y) return *y;
    y = new Year;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.cnSys = openRole(s, QStringLiteral("cnSys"), files::kSystem, schema::Role::System);
    s.cnMst = openRole(s, QStringLiteral("cnMst"), files::masters(1), schema::Role::Masters);
    s.cnMst2 = s.cnMst;
    s.cnSet = openRole(s, QStringLiteral("cnSet"), files::companySettings(1),
                       schema::Role::CompanySettings);
    s.cnDat = openRole(s, QStringLiteral("cnDat"), files::yearData(1, 1), schema::Role::YearData);
    s.cnDat2 = s.cnDat;
    bench::GeneratorOptions options;
    options.linesPerDocument = 10;
    QString error;
    if (!bench::fillMasters(s.cnMst, options, &error) ||
        !bench::fillYear(s.cnDat, kInvoices, options, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    // The lines' tax is VAT; a definition posts it to its own account.
    execSql(s.cnDat, QStringLiteral("UPDATE SPDet SET PrdExt5 = '1'"));
    PostingAccounts vat;
    vat[PostingKind::VAT] = 5;
    if (!saveDefinition(s.cnSet, 1, 1, kSalesInvoiceKind, QDate(2024, 4, 1), vat))
        qFatal("Could not save the definition");
    execSql(s.cnDat, QStringLiteral("Analyze"));
    return *y;
}

void BM_SalesRecalculation(benchmark::State& state) {
    Year& y = year();
    bench::BenchPrompter prompter(MsgAnswer::Yes);
    const RecalcSettings settings = shownRead(
        prompter, [&](WriteResult& notes) { return GetRecalcSettings(*y.session, notes); });
    for (auto _ : state) {
        const RecalcOutcome r = RecalcDocuments(*y.session, salesFamily(), settings);
        if (!r.status || r.recalculated != kInvoices) {
            state.SkipWithError(qPrintable(r.status.message()));
            return;
        }
    }
}
BENCHMARK(BM_SalesRecalculation)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same run when every invoice's stored line taxes and account lines are
// off by a rupee, as after a change of rates: each invoice is rewritten.
void BM_SalesRecalculationOfChangedInvoices(benchmark::State& state) {
    Year& y = year();
    bench::BenchPrompter prompter(MsgAnswer::Yes);
    const RecalcSettings settings = shownRead(
        prompter, [&](WriteResult& notes) { return GetRecalcSettings(*y.session, notes); });
    for (auto _ : state) {
        state.PauseTiming();
        execSql(y.session->cnDat,
                QStringLiteral("UPDATE SPDet SET STax1Val = COALESCE(STax1Val, 0) + 1"));
        execSql(y.session->cnDat, QStringLiteral("UPDATE File2 SET Amt = Amt + 1"));
        state.ResumeTiming();
        const RecalcOutcome r = RecalcDocuments(*y.session, salesFamily(), settings);
        if (!r.status || r.recalculated != kInvoices) {
            state.SkipWithError(qPrintable(r.status.message()));
            return;
        }
    }
}
BENCHMARK(BM_SalesRecalculationOfChangedInvoices)->Unit(benchmark::kMillisecond)->Iterations(1);

// The baseline: the invoices' lines summed per invoice in one grouped scan.
void BM_RawGroupedScan(benchmark::State& state) {
    Year& y = year();
    const QString sql = QStringLiteral(
        "SELECT SP.SPId, SUM(D.Qty * D.Rate), SUM(D.STax1Val), COUNT(*) FROM SP "
        "JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.NewId = 1 AND SP.OldId = 1 AND "
        "SP.DocId = 165 GROUP BY SP.SPId");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanColumnTotal(y.session->cnDat, sql, {}, 1));
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Sales recalculation of 10,000 ten-line invoices", "BM_SalesRecalculation/iterations:1",
          "BM_RawGroupedScan", "one grouped scan of their lines", 50.0},
         {"Sales recalculation of 10,000 invoices, each rewritten",
          "BM_SalesRecalculationOfChangedInvoices/iterations:1", "BM_RawGroupedScan",
          "one grouped scan of their lines", 50.0}});
}
