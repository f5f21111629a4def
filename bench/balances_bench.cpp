// Account balances on a year of 1,000,000 accounting lines (100,000
// vouchers of ten lines over 600 accounts): one party's balance, and every
// account's balance on one date as a trial balance asks them, each against
// one grouped scan of those lines by account and effect in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/account_balances.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kCompany = 1;
constexpr int kYear = 1;
constexpr int kAccounts = 600;
constexpr long long kVouchers = 100000;
constexpr int kLinesPerVoucher = 10;
const QDate kYearStart(2023, 4, 1);
const QDate kBalanceDate(2023, 12, 31);

struct Year {
    QTemporaryDir dir;
    QSqlDatabase db;
};

long long accountOf(long long n) {
    return 31 + n % kAccounts;
}

// Each voucher: a header on one account, ten lines of the opposite effect on
// ten others; every account has an opening balance.
void fill(const QSqlDatabase& db) {
    Transaction tx(db);
    QSqlQuery opening(db), header(db), line(db);
    opening.prepare(QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, SttsId, ActId, "
                                   "OpAmt, ActGrpId) VALUES (?, ?, ?, '1', ?, ?, 4)"));
    header.prepare(QStringLiteral(
        "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate, "
        "GrpId, ActId, ActEffect, DocAmt) VALUES (?, '69', 'JV', ?, ?, ?, '1', ?, 4, ?, ?, ?)"));
    line.prepare(QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, "
                                "Amt) VALUES (?, ?, 4, ?, ?, ?)"));
    auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) qFatal("Could not fill the year");
    };
    for (int a = 0; a < kAccounts; ++a)
        run(opening, {a + 1, kCompany, kYear, accountOf(a), (a % 2 ? -1 : 1) * (100.25 + a)});
    long long lineId = 0;
    for (long long v = 0; v < kVouchers; ++v) {
        const QString date = kYearStart.addDays(v * 365 / kVouchers).toString(Qt::ISODate);
        const QString effect = v % 2 ? QStringLiteral("2") : QStringLiteral("1");
        const QString opposite = v % 2 ? QStringLiteral("1") : QStringLiteral("2");
        const double amount = 10.5 * kLinesPerVoucher;
        run(header, {v + 1, v + 1, kCompany, kYear, date, accountOf(v * 7), effect, amount});
        for (int l = 0; l < kLinesPerVoucher; ++l)
            run(line, {++lineId, v + 1, accountOf(v * 13 + l * 61 + 1), opposite, 10.5});
    }
    if (!tx.commit()) qFatal("Could not commit the year");
    execSql(db, QStringLiteral("ANALYZE"));
}

Year& year() {
    static Year* y = [] {
        auto* made = new Year;
        const QString path = made->dir.filePath(QStringLiteral("T11.sdb"));
        if (!schema::createDatabaseFile(path, schema::Role::YearData, kCompany).ok)
            qFatal("Could not create the year file");
        made->db = openDatabase(QStringLiteral("balances"), path);
        fill(made->db);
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
            benchmark::DoNotOptimize(GetActBal(accountOf(a), kBalanceDate, QStringLiteral("CL"),
                                               y.db, kCompany, kYear));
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
    for (auto _ : state) {
        QSqlQuery q = runQuery(y.db, sql, {kCompany, kYear, bound});
        double total = 0.0;
        while (q.next()) total += q.value(2).toDouble();
        benchmark::DoNotOptimize(total);
    }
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
