// Account balances on a year of 1,000,000 accounting lines (100,000
// vouchers of ten lines over 600 accounts): one party's balance, and every
// account's balance on one date as a trial balance asks them, each against
// one grouped scan of those lines by account and effect in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/account_balances.h"
#include "generator.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;

namespace {

constexpr int kCompany = 1;
constexpr int kYear = 1;
constexpr int kAccounts = 600;
const QDate kBalanceDate(2023, 12, 31);

struct Year {
    QTemporaryDir dir;
    QSqlDatabase db;
};

const bench::VoucherYearOptions kOptions;

long long accountOf(long long n) {
    return bench::voucherAccount(kOptions, n);
}

Year& year() {
    static Year* y = [] {
        auto* made = new Year;
        const QString path = made->dir.filePath(QStringLiteral("T11.sdb"));
        if (!schema::createDatabaseFile(path, schema::Role::YearData, kCompany).ok)
            qFatal("Could not create the year file");
        made->db = openDatabase(QStringLiteral("balances"), path);
        bench::fillVoucherYear(made->db, kOptions);
        return made;
    }();
    return *y;
}

void BM_PartyBalance(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetActBal(accountOf(17), kBalanceDate, QStringLiteral("CL"), y.db, kCompany, kYear));
}
BENCHMARK(BM_PartyBalance);

void BM_EveryAccountBalance(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state)
        for (int a = 0; a < kAccounts; ++a)
            benchmark::DoNotOptimize(
                GetActBal(accountOf(a), kBalanceDate, QStringLiteral("CL"), y.db, kCompany, kYear));
}
BENCHMARK(BM_EveryAccountBalance)->Unit(benchmark::kMillisecond);

// The baseline: the year's lines up to the date summed by account and
// effect in one grouped scan.
void BM_RawGroupedScan(benchmark::State& state) {
    Year& y = year();
    const QString sql = QStringLiteral(
        "SELECT File2.ActId, File2.ActEffect, SUM(File2.Amt) FROM File2 "
        "JOIN File1 ON File1.File1Id = File2.File1Id "
        "WHERE File1.NewId = ? AND File1.OldId = ? AND File1.DocDate < ? "
        "GROUP BY File2.ActId, File2.ActEffect");
    const QString bound = kBalanceDate.addDays(1).toString(Qt::ISODate);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanColumnTotal(y.db, sql, {kCompany, kYear, bound}, 2));
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"One party's GetActBal in a year of 1,000,000 lines", "BM_PartyBalance",
          "BM_RawGroupedScan", "one grouped scan of the lines", 0.02},
         {"Every account's GetActBal on one date (600 accounts)", "BM_EveryAccountBalance",
          "BM_RawGroupedScan", "one grouped scan of the lines", 3.0}});
}
