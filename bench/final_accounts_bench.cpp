// The final accounts on a year of 1,000,000 accounting lines (100,000
// vouchers of ten lines over 5,000 accounts spread over purchase, direct and
// indirect expense, sales, income, capital, liability and asset groups): the
// profit and loss run of the year and the balance sheet run on its last day,
// both with their account details, and the trial balance on its last day,
// each against one grouped scan of those lines by account and effect; and
// the drill-down's twelve months of the account that heads 20,000 of the
// vouchers, against one grouped scan of its lines by month; each timed in
// turns with its scan.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "accounts/account_tally.h"
#include "accounts/final_accounts.h"
#include "accounts/trial_balance.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "generator.h"
#include "in_turns.h"
#include "platform/database.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;

namespace {

constexpr long long kDirectExpenseGroup = 30;
constexpr long long kIncomeGroup = 31;

bench::VoucherYearOptions options() {
    bench::VoucherYearOptions o;
    o.accounts = 5000;
    o.bankActId = bench::voucherAccount(o, 2);
    o.bankEvery = 5;
    return o;
}

// The group of the n-th account: the first two are the partners' capital
// accounts, the others go round the groups of the final accounts.
long long groupOf(int n) {
    static const long long groups[] = {4, 5, 6, 7, 8, kDirectExpenseGroup, kIncomeGroup, 19};
    return n < 2 ? kCapitalGroupId : groups[n % 8];
}

using Company = bench::VoucherCompany;

void fillMastersOf(const QSqlDatabase& cnMst, const bench::VoucherYearOptions& o) {
    Transaction t(cnMst);
    auto exec = [&](const QString& sql, const QVariantList& values) {
        if (!execSql(cnMst, sql, values)) qFatal("Could not fill the masters");
    };
    exec(QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType, "
                        "ActGrpExt) VALUES (?, ?, ?, 'Direct Expenses', 'EXPN', '1'), "
                        "(?, ?, ?, 'Indirect Incomes', 'INCO', '0')"),
         {kDirectExpenseGroup, o.company, o.year, kIncomeGroup, o.company, o.year});
    for (int a = 0; a < o.accounts; ++a)
        exec(QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {bench::voucherAccount(o, a), o.company, o.year, QStringLiteral("Account %1").arg(a),
              groupOf(a)});
    for (int a = 0; a < 2; ++a)
        exec(QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (?, ?, 50)"),
             {a + 1, bench::voucherAccount(o, a)});
    if (!t.commit()) qFatal("Could not fill the masters");
}

Company& company() {
    static Company* c = [] {
        auto* made = new Company;
        const bench::VoucherYearOptions o = options();
        bench::openVoucherCompany(*made, o, QStringLiteral("final"));
        Session& s = *made->session;
        bench::fillVoucherYear(s.cnDat, o);
        fillMastersOf(s.cnMst, o);
        bench::releaseAfterRun([made] { delete made; });
        return made;
    }();
    return *c;
}

const StockValues kStock{Money::fromDouble(50000.0), Money::fromDouble(75000.0)};

// The baseline of the three runs: every line of the year joined to its
// header and summed by account and effect in one grouped scan.
QString groupedScanOnce(Company& c) {
    const bench::VoucherYearOptions o = options();
    benchmark::DoNotOptimize(bench::scanColumnTotal(
        c.session->cnDat,
        QStringLiteral("SELECT File2.ActId, File2.ActEffect, SUM(File2.Amt) FROM File2 "
                       "JOIN File1 ON File1.File1Id = File2.File1Id "
                       "WHERE File1.NewId = ? AND File1.OldId = ? GROUP BY File2.ActId, "
                       "File2.ActEffect"),
        {o.company, o.year}, 2));
    return QString();
}

// Each run, timed in turns with the grouped scan; each replaces the one
// before, as the window's do.
void BM_ProfitAndLoss(benchmark::State& state) {
    Company& c = company();
    PNLRequest rq;
    rq.from = c.session->dtFinYrFr;
    rq.to = c.session->dtFinYrTo;
    rq.withDetail = true;
    rq.stock = kStock;
    long long runId = 0;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            return BuildPNLRun(*c.session, rq, runId) ? QString()
                                                      : QStringLiteral("the run failed");
        },
        [&] { return groupedScanOnce(c); });
    DeletePLRun(*c.session, runId);
}
BENCHMARK(BM_ProfitAndLoss)->Unit(benchmark::kMillisecond);

void BM_BalanceSheet(benchmark::State& state) {
    Company& c = company();
    BSRequest rq;
    rq.asOn = c.session->dtFinYrTo;
    rq.withDetail = true;
    rq.stock = kStock;
    long long runId = 0;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            return BuildBSRun(*c.session, rq, runId) ? QString() : QStringLiteral("the run failed");
        },
        [&] { return groupedScanOnce(c); });
    DeletePLRun(*c.session, runId);
}
BENCHMARK(BM_BalanceSheet)->Unit(benchmark::kMillisecond);

void BM_TrialBalance(benchmark::State& state) {
    Company& c = company();
    long long runId = 0;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            return BuildTBRun(*c.session, c.session->dtFinYrTo, runId)
                       ? QString()
                       : QStringLiteral("the run failed");
        },
        [&] { return groupedScanOnce(c); });
}
BENCHMARK(BM_TrialBalance)->Unit(benchmark::kMillisecond);

// The drill-down's months, timed in turns with one grouped scan of the
// account's lines by month.
void BM_TallyMonths(benchmark::State& state) {
    Company& c = company();
    const bench::VoucherYearOptions o = options();
    const QString sql = QStringLiteral(
        "SELECT substr(File1.DocDate, 6, 2), File2.ActEffect, SUM(File2.Amt) FROM File2 "
        "JOIN File1 ON File1.File1Id = File2.File1Id WHERE File1.NewId = ? AND File1.OldId = ? "
        "AND (File1.ActId = ? OR File2.ActId = ?) GROUP BY 1, 2");
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult st;
            benchmark::DoNotOptimize(TallyMonths(*c.session, o.bankActId, st));
            return st ? QString() : QStringLiteral("the months failed");
        },
        [&] {
            benchmark::DoNotOptimize(bench::scanColumnTotal(
                c.session->cnDat, sql, {o.company, o.year, o.bankActId, o.bankActId}, 2));
            return QString();
        });
}
BENCHMARK(BM_TallyMonths)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"The profit and loss run of a year of 1,000,000 lines", "BM_ProfitAndLoss",
          bench::rawOf("BM_ProfitAndLoss"), "one grouped scan of the lines", 3.0},
         {"The balance sheet run of a year of 1,000,000 lines", "BM_BalanceSheet",
          bench::rawOf("BM_BalanceSheet"), "one grouped scan of the lines", 3.0},
         {"The trial balance of a year of 1,000,000 lines", "BM_TrialBalance",
          bench::rawOf("BM_TrialBalance"), "one grouped scan of the lines", 3.0},
         {"The twelve months of an account heading 20,000 vouchers", "BM_TallyMonths",
          bench::rawOf("BM_TallyMonths"), "one grouped scan of its lines by month", 3.0}});
}
