// The standard tax summary and the custom tax report of "Sales All" over a
// year of 100,000 invoices (1,000,000 lines), each against one raw joined scan of the same SP and
// SPDet rows straight through SQLite, measured in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "company_year.h"
#include "platform/database.h"
#include "printing/printer_port.h"
#include "targets.h"
#include "tax/summary_pages.h"
#include "tax/tax_custom.h"
#include "tax/tax_detail.h"
#include "tax/tax_summary.h"

using namespace hal;

namespace {

constexpr long long kDocuments = 100000;

// The static pointer is filled on the first call, so the benchmarks here share one company and its
// building falls outside their timed loops. A change that one benchmark makes to the year file is
// therefore seen by those that run after it. The lambda captures nothing because c is static; it
// drops the company once the run is over.
bench::GeneratedCompany& company() {
    static std::unique_ptr<bench::GeneratedCompany> c;
    if (c) return *c;
    c = std::make_unique<bench::GeneratedCompany>();
    bench::releaseAfterRun([] { c.reset(); });
    bench::GeneratorOptions options;
    options.linesPerDocument = 10;
    bench::makeGeneratedCompany(*c, QStringLiteral("taxbench"), kDocuments, options);
    Session& s = *c->session;
    // Copies of a QSqlDatabase refer to the same connection, so the second handles reach the same
    // year and master files.
    s.cnDat2 = s.cnDat;
    s.cnMst2 = s.cnMst;
    execSql(s.cnDat, QStringLiteral("UPDATE SPDet SET PrdExt5 = '1'"));
    tax::TaxColumnChoice every;
    // The option boxes supply the column names, so a column added there is switched on here as
    // well. The rates are listed by hand.
    for (const tax::ColumnOptionBox& box : tax::columnOptionBoxes()) every.set(box.column, 1);
    every.rates = {4.0, 5.0, 9.0, 12.5};
    if (!tax::SaveTaxDetails(s.cnDat, every).ok) qFatal("Could not store the column choice");
    // This runs after the bulk UPDATE, so SQLite's planner has statistics on the finished rows.
    // The reports and the raw scan read the same file and so plan from the same statistics.
    execSql(s.cnDat, QStringLiteral("Analyze"));
    return *c;
}

void BM_TaxSummary(benchmark::State& state) {
    Session& s = *company().session;
    const tax::SummaryRequest request{
        QDate(2024, 4, 1), QDate(2025, 3, 31), tax::kSalesAll, 0, QString(), false};
    // The report has to be given callbacks; empty ones keep the cost of a progress display out of
    // the timing.
    tax::FillProgress progress{[](int) {}, [](int) {}};
    for (auto _ : state) {
        const tax::TaxListReport r = tax::BuildSummaryReport(s, request, false, progress);
        // A report that dropped invoices would look fast, so a count other than 100,000 marks the
        // run as failed.
        if (r.documents != kDocuments) state.SkipWithError("Not every invoice was listed");
        benchmark::DoNotOptimize(r.view.rows.size());
    }
}
BENCHMARK(BM_TaxSummary)->Unit(benchmark::kMillisecond);

// The detail report with the columns a clerk usually keeps: every column of a
// million lines would hold some fifty million texts.
void BM_TaxDetail(benchmark::State& state) {
    // The company is fetched before the loop, so if this benchmark runs first, the long build is
    // not timed.
    Session& s = *company().session;
    tax::TaxColumnChoice usual;
    for (const char* flag : {"DocDate", "BillNo", "Party", "PrdName", "Qty", "Rate", "TaxType",
                             "TaxPer", "TaxVal", "NetAmt"})
        usual.set(QString::fromLatin1(flag), 1);
    // This must stay the same choice as the one stored in company(), because it is what gets put
    // back after the loop.
    tax::TaxColumnChoice every;
    for (const tax::ColumnOptionBox& box : tax::columnOptionBoxes()) every.set(box.column, 1);
    every.rates = {4.0, 5.0, 9.0, 12.5};
    // BuildDetailReport takes no column argument, so the ten columns are stored in the year file
    // beforehand. Both this save and the one that restores the full choice stand outside the timed
    // loop.
    if (!tax::SaveTaxDetails(s.cnDat, usual).ok) qFatal("Could not store the column choice");
    const tax::SummaryRequest request{
        QDate(2024, 4, 1), QDate(2025, 3, 31), tax::kSalesAll, 0, QString(), false};
    tax::FillProgress progress{[](int) {}, [](int) {}};
    for (auto _ : state) {
        const tax::TaxListReport r = tax::BuildDetailReport(s, request, false, progress);
        if (r.documents != kDocuments) state.SkipWithError("Not every invoice was listed");
        benchmark::DoNotOptimize(r.view.rows.size());
    }
    // The year file is shared, so the full choice is restored for benchmarks that run later;
    // without this they would find only the ten columns stored.
    if (!tax::SaveTaxDetails(s.cnDat, every).ok) qFatal("Could not store the column choice");
}
BENCHMARK(BM_TaxDetail)->Unit(benchmark::kMillisecond);

void BM_TaxCustom(benchmark::State& state) {
    Session& s = *company().session;
    // Only the dates are set. The other fields keep their defaults, and the count check in the
    // loop relies on those defaults letting all 100,000 invoices through.
    tax::CustomRequest request;
    request.from = QDate(2024, 4, 1);
    request.to = QDate(2025, 3, 31);
    tax::FillProgress progress{[](int) {}, [](int) {}};
    for (auto _ : state) {
        const tax::TaxListReport r = tax::BuildCustomReport(s, request, progress);
        if (r.documents != kDocuments) state.SkipWithError("Not every invoice was listed");
        benchmark::DoNotOptimize(r.view.rows.size());
    }
}
BENCHMARK(BM_TaxCustom)->Unit(benchmark::kMillisecond);

// A printer that takes every file at once.
struct NoPrinter : TextPrinterPort {
    // No printer is offered, so the benchmark does not depend on what is installed on the machine.
    QStringList installedPrinters() const override { return {}; }
    // The text is thrown away, which leaves the making of the pages as the measured work, without
    // any spooling.
    WriteResult send(const QString&, const QString&) override { return {}; }
};

// The selector's own summary of the year as text pages, every column chosen.
void BM_TaxSummaryText(benchmark::State& state) {
    Session& s = *company().session;
    NoPrinter printer;
    tax::SelectorRequest request;
    request.optType = tax::kSalesAll;
    request.from = QDate(2024, 4, 1);
    request.to = QDate(2025, 3, 31);
    for (auto _ : state) {
        // A new object for each iteration means that page number and totals do not carry over from
        // the one before.
        tax::TaxSummaryPages pages(s, request);
        if (!pages.run(&printer)) state.SkipWithError("The text summary failed");
        // The division is between integers: 100000 / 55 gives 1818. Fewer pages than that means
        // that part of the year was not printed.
        if (pages.pageNo() < int(kDocuments / 55)) state.SkipWithError("Pages are missing");
        benchmark::DoNotOptimize(pages.totals().netAmt);
    }
}
BENCHMARK(BM_TaxSummaryText)->Unit(benchmark::kMillisecond);

// The same rows read once, every column the summary reads, in its order.
void BM_RawJoinedScan(benchmark::State& state) {
    sqlite3* db = sqliteHandle(company().session->cnDat);
    // The date bounds are inclusive and compare as text, which works because ISO dates sort in
    // calendar order. They repeat the from and to dates of the requests above and have to change
    // with them.
    const char* sql =
        "SELECT S.SPId, S.DocId, S.DocDate, S.BillDate, S.BillNo, S.DocPref, S.DocNo, S.Act1Id, "
        "S.Act2Id, S.cntid, S.TOTVal, S.AddOthVal, S.LessOthVal, S.DiscVal, S.RoundUp, D.Qty, "
        "D.Qty3, D.Rate, D.Disc1Val, D.Disc2Rate, D.Disc2Val, D.EDRate, D.EDVal, D.ECessVal, "
        "D.HECessVal, D.STax1Rate, D.STax1Val, D.SGSTVal, D.IGSTVal, D.Add1Val, D.PrdExt5, "
        "D.PackChrgVal FROM SP AS S, SPDet AS D WHERE S.SPId = D.SPId AND S.DocDate >= "
        "'2024-04-01' AND S.DocDate <= '2025-03-31' AND S.DocId = 165 AND S.NewId = 1 AND "
        "S.OldId = 1 ORDER BY S.DocDate, S.SPId, S.DocPref, S.DocNo";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            // SkipWithError only marks the run as failed and does not leave a range-based for
            // loop, so the return is needed to keep the null statement from being stepped.
            return;
        }
        // The sum has no meaning of its own. It makes SQLite fetch and convert all 32 selected
        // columns of each row; a text such as '2024-04-01' counts as its leading number, 2024. The
        // loop bound of 32 must follow the column list.
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < 32; ++i) sum += sqlite3_column_double(stmt, i);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawJoinedScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The application object has to exist before company() opens a database, since Qt loads its
    // SQL drivers as plugins.
    QCoreApplication app(argc, argv);
    // Benchmarks and baselines are paired by their registered names, given as plain strings, so
    // renaming a function means changing its string here too.
    return bench::runBenchmarks(
        argc, argv,
        {{"Tax summary of a year of 100,000 invoices (1,000,000 lines)", "BM_TaxSummary",
          "BM_RawJoinedScan", "one raw joined scan of the same rows", 3.0},
         {"Detail tax report of the same year, ten columns", "BM_TaxDetail", "BM_RawJoinedScan",
          "one raw joined scan of the same rows", 3.0},
         {"Custom tax report of the same year, every tax type and rate", "BM_TaxCustom",
          "BM_RawJoinedScan", "one raw joined scan of the same rows", 3.0},
         {"Text tax summary of the same year, every column", "BM_TaxSummaryText",
          "BM_RawJoinedScan", "one raw joined scan of the same rows", 3.0}});
}
