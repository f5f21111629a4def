// The account ledger on a year of 1,000,000 accounting lines (100,000
// vouchers of ten lines over 600 accounts, every fifth voucher headed by the
// bank): one party's ledger run, and the bank's run that writes the 20,000
// vouchers it heads as groups, each against one grouped scan of all the
// lines by account and effect in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/ledger_run.h"
#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;

namespace {

// Heads every fifth of the 100,000 vouchers, which gives the 20,000 groups of the bank's run.
constexpr long long kBank = 31;

// The fill, the ledger requests and the raw scan all take their settings from here, so that they
// agree on company, year and accounts. What is not set keeps the default of VoucherYearOptions.
bench::VoucherYearOptions options() {
    bench::VoucherYearOptions o;
    o.bankActId = kBank;
    o.bankEvery = 5;
    return o;
}

// The three connections are passed to each ledger run beside the session. The state is kept here
// too, so it carries over from one run to the next.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    QSqlDatabase cnDat, cnMst, cnWork;
    LedgerRunState state;
};

Company& company() {
    // The initialiser runs once, on the first call, and all three benchmarks then share the same
    // files. Each calls this before its loop, so the fill is not timed.
    static Company* c = [] {
        auto* made = new Company;
        const bench::VoucherYearOptions o = options();
        made->session = std::make_unique<Session>(made->dir.path());
        made->session->intSelNewId = o.company;
        made->session->intSelOldId = o.year;
        const QString year = made->dir.filePath(QStringLiteral("T11.sdb"));
        const QString masters = made->dir.filePath(QStringLiteral("M1.sdb"));
        const QString work = made->dir.filePath(QStringLiteral("DataWork.mdb"));
        // The checks stop at the first file that fails, and the run ends there instead of timing
        // an incomplete company.
        if (!schema::createDatabaseFile(year, schema::Role::YearData, o.company).ok ||
            !schema::createDatabaseFile(masters, schema::Role::Masters, o.company).ok ||
            !schema::createDatabaseFile(work, schema::Role::Work).ok)
            qFatal("Could not create the files");
        made->cnDat = openDatabase(QStringLiteral("ledger_year"), year);
        made->cnMst = openDatabase(QStringLiteral("ledger_masters"), masters);
        made->cnWork = openDatabase(QStringLiteral("ledger_work"), work);
        bench::fillVoucherYear(made->cnDat, o);
        Transaction t(made->cnMst);
        // Numbers the accounts through voucherAccount, as the party benchmark does, so the account
        // it asks for has a row in ActMst.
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

void runLedger(benchmark::State& state, long long actId) {
    Company& c = company();
    LedgerRequest rq;
    rq.from = options().yearStart;
    // The last day of the year, both ends included: a start of 1 April 2024 would give 31 March
    // 2025.
    rq.to = rq.from.addYears(1).addDays(-1);
    rq.actId = actId;
    for (auto _ : state) {
        // Every turn uses the same state and work connection, so a turn after the first meets what
        // the earlier runs left there, including those of the other ledger benchmark.
        const WriteResult st = BuildLedgerRun(*c.session, rq, c.state, c.cnDat, c.cnMst, c.cnWork);
        if (!st) state.SkipWithError("the run failed");
    }
}

void BM_PartyLedger(benchmark::State& state) {
    // One of the 600 accounts; spread evenly, 1,000,000 lines would leave it about 1,700.
    runLedger(state, bench::voucherAccount(options(), 17));
}
BENCHMARK(BM_PartyLedger)->Unit(benchmark::kMillisecond);

void BM_BankLedger(benchmark::State& state) {
    runLedger(state, kBank);
}
BENCHMARK(BM_BankLedger)->Unit(benchmark::kMillisecond);

// The baseline: every line of the year summed by account and effect in one
// grouped scan.
void BM_RawGroupedScan(benchmark::State& state) {
    Company& c = company();
    // The join is needed because company and year stand on the voucher in File1, while account,
    // effect and amount stand on its lines in File2. The two placeholders are bound in that order,
    // company first.
    const QString sql = QStringLiteral(
        "SELECT File2.ActId, File2.ActEffect, SUM(File2.Amt) FROM File2 "
        "JOIN File1 ON File1.File1Id = File2.File1Id "
        "WHERE File1.NewId = ? AND File1.OldId = ? GROUP BY File2.ActId, File2.ActEffect");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bench::scanColumnTotal(c.cnDat, sql, {options().company, options().year}, 2));
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both ledgers are held to the same scan with different limits: if it took 500 ms, the party's
    // run could take 50 ms and the bank's 1,500 ms.
    return bench::runBenchmarks(
        argc, argv,
        {{"One party's ledger in a year of 1,000,000 lines", "BM_PartyLedger", "BM_RawGroupedScan",
          "one grouped scan of the lines", 0.1},
         {"The bank's ledger heading 20,000 vouchers", "BM_BankLedger", "BM_RawGroupedScan",
          "one grouped scan of the lines", 3.0}});
}
