// The books on a year of 1,000,000 accounting lines (100,000 vouchers of ten
// lines over 600 accounts, every fifth voucher headed by the cash account):
// the day book of the whole year copied into its work table, and the cash
// book of the account heading 20,000 vouchers, each against one grouped scan
// of all the lines joined to their headers in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/cash_book.h"
#include "accounts/day_book.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;

namespace {

// Heads every fifth of the 100,000 vouchers through options(), which gives the 20,000 of the cash
// book.
constexpr long long kCash = 31;

// The one source of the company, year, start date and accounts. The fill and the benchmarks both
// call it, so the queries ask for the rows that were written.
bench::VoucherYearOptions options() {
    bench::VoucherYearOptions o;
    o.bankActId = kCash;
    o.bankEvery = 5;
    return o;
}

// The folder comes first so that it is destroyed last, after the session and the connections to
// the files in it.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    QSqlDatabase cnDat, cnMst, cnWork;
};

// Creates the three files, opens them and fills the year and the masters on the first call; later
// calls return the same company. The connections are kept here and passed to the books explicitly.
Company& company() {
    static Company* c = [] {
        auto* made = new Company;
        const bench::VoucherYearOptions o = options();
        made->session = std::make_unique<Session>(made->dir.path());
        made->session->intSelNewId = o.company;
        made->session->intSelOldId = o.year;
        const QString year = made->dir.filePath(QStringLiteral("T11.sdb"));
        const QString masters = made->dir.filePath(QStringLiteral("M1.sdb"));
        const QString work = made->dir.filePath(QStringLiteral("DataWork.mdb"));
        if (!schema::createDatabaseFile(year, schema::Role::YearData, o.company).ok ||
            !schema::createDatabaseFile(masters, schema::Role::Masters, o.company).ok ||
            !schema::createDatabaseFile(work, schema::Role::Work).ok)
            qFatal("Could not create the files");
        made->cnDat = openDatabase(QStringLiteral("books_year"), year);
        made->cnMst = openDatabase(QStringLiteral("books_masters"), masters);
        made->cnWork = openDatabase(QStringLiteral("books_work"), work);
        bench::fillVoucherYear(made->cnDat, o);
        // Gathers the account inserts into one commit instead of one for each row.
        Transaction t(made->cnMst);
        // The ids come from the same function family and options as the vouchers, so the names
        // belong to the accounts the lines are posted to.
        for (int a = 0; a < o.accounts; ++a)
            execSql(made->cnMst,
                    QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                                   "VALUES (?, ?, ?, ?, 4)"),
                    {bench::voucherAccount(o, a), o.company, o.year,
                     QStringLiteral("Account %1").arg(a)});
        if (!t.commit()) qFatal("Could not fill the masters");
        return made;
    }();
    return *c;
}

// Times only the filling of the register. The rows of a run are removed by its id before the next
// pass, so the work table does not grow.
void BM_YearDayBook(benchmark::State& state) {
    Company& c = company();
    RegisterRequest rq;
    rq.from = options().yearStart;
    // The last day of the year: a start of 1 April 2024 would give 31 March 2025.
    rq.to = rq.from.addYears(1).addDays(-1);
    for (auto _ : state) {
        const RegisterRun run = FillRegister(*c.session, rq, c.cnDat, c.cnMst, c.cnWork);
        // A run that finds nothing counts as failed, since the year is known to hold vouchers.
        if (!run.st || !run.found) state.SkipWithError("the run failed");
        // Keeps the clean-up out of the measured time.
        state.PauseTiming();
        DeleteRegisterRun(c.cnWork, run.runId);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_YearDayBook)->Unit(benchmark::kMillisecond);

void BM_CashBook(benchmark::State& state) {
    Company& c = company();
    // Declared outside the loop, so each pass hands BuildBook the state left by the one before.
    LedgerRunState run;
    const QDate from = options().yearStart;
    for (auto _ : state) {
        const WriteResult st =
            BuildBook(*c.session, BookKind::Cash, from, from.addYears(1).addDays(-1), kCash, run,
                      c.cnDat, c.cnMst, c.cnWork);
        if (!st) state.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_CashBook)->Unit(benchmark::kMillisecond);

// The baseline: every line of the year joined to its header and summed by
// account and effect in one grouped scan.
void BM_RawGroupedScan(benchmark::State& state) {
    Company& c = company();
    const QString sql = QStringLiteral(
        "SELECT File2.ActId, File2.ActEffect, SUM(File2.Amt) FROM File2 "
        "JOIN File1 ON File1.File1Id = File2.File1Id "
        "WHERE File1.NewId = ? AND File1.OldId = ? GROUP BY File2.ActId, File2.ActEffect");
    for (auto _ : state) {
        // Issued inside the loop, so each pass pays for running the query as well as for reading
        // its rows.
        QSqlQuery q = runQuery(c.cnDat, sql, {options().company, options().year});
        double total = 0.0;
        while (q.next()) total += q.value(2).toDouble();
        // Keeps the compiler from dropping the sum, which nothing else uses. It mixes both effects
        // and serves only to have each group's amount read.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

}  // namespace

// Both books are judged against the same baseline. The strings must match the names of the
// registered functions, so renaming a benchmark means changing them here as well.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"The day book of a year of 1,000,000 lines", "BM_YearDayBook", "BM_RawGroupedScan",
          "one grouped scan of the lines", 8.0},
         {"The cash book of the account heading 20,000 vouchers", "BM_CashBook",
          "BM_RawGroupedScan", "one grouped scan of the lines", 3.0}});
}
