// The payment voucher going to the year file and the voucher search: saving
// a ten-line payment from a bank to ten parties into a year of 1,000,000
// accounting lines against the same save into an empty year, and the search
// list of 20,000 payments against one grouped scan of their rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"
#include "vouchers/voucher_save.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// The bank's id lies outside the party accounts, which run from 31 to 630 with the default 600
// accounts.
constexpr long long kBank = 2000, kBankGroup = 900, kPartyGroup = 901;

// The folder is declared first and so destroyed last, after the session that works on files inside
// it.
struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
    // The number of the next payment. It lives with the year rather than with the benchmark
    // function, because the library may call that function several times on the same year and
    // numbers must not start again at 1.
    long long nextNo = 1;
};

// One company per size of year, made once for the run; the year's vouchers
// are payments when asked.
Year& yearWith(long long vouchers, bool payments) {
    // Keyed by size and kind, so the two benchmarks on 20,000 payments share one year, while each
    // size in BM_SavePayment has its own.
    static std::map<std::pair<long long, bool>, std::unique_ptr<Year>> years;
    // This check has to come before the lookup below, which inserts an entry and so makes the map
    // non-empty. In this order the release is registered when the first year is made and not again
    // for the others.
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[{vouchers, payments}];
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::VoucherYearOptions o;
    o.vouchers = vouchers;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    // The session takes its company, year and dates from the same options that fill the file, so
    // its ids match those in the generated rows. With a start of 2023-04-01 the last day comes out
    // as 2024-03-31.
    s.intSelNewId = o.company;
    s.intSelOldId = o.year;
    s.dtFinYrFr = o.yearStart;
    s.dtFinYrTo = o.yearStart.addYears(1).addDays(-1);
    // Several years can be open at once, and Qt replaces a connection when its name is used again,
    // so the name carries the size and the kind, and open() appends the file name.
    const QString name = QStringLiteral("benchVoucher%1_%2").arg(vouchers).arg(payments);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, o.company).ok)
            qFatal("Could not create %s", file);
        return openDatabase(name + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    bench::fillVoucherYear(s.cnDat, o);
    // The filler writes its headers with DocId '69'. Both the search and its baseline ask for 68
    // and would find nothing without this change.
    if (payments) execSql(s.cnDat, QStringLiteral("Update File1 set DocId = '68'"));
    // One transaction for all the master rows avoids a separate commit for each of the 600 or so
    // inserts.
    Transaction t(s.cnMst);
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) "
                           "VALUES (?, ?, ?, 'Banks', 'BANK'), (?, ?, ?, 'Parties', 'SCRD')"),
            {kBankGroup, o.company, o.year, kPartyGroup, o.company, o.year});
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                           "(?, ?, ?, 'BANK', ?)"),
            {kBank, o.company, o.year, kBankGroup});
    for (int a = 0; a < o.accounts; ++a)
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {bench::voucherAccount(o, a), o.company, o.year,
                 QStringLiteral("Account %1").arg(a), kPartyGroup});
    if (!t.commit()) qFatal("Could not fill the masters");
    return *y;
}

// Builds a payment with a new number on each call, dated inside the year. The ten lines go to
// accounts 31, 92, 153 and so on up to 580, all distinct and all among the parties, for amounts
// from 10.50 to 19.50, which makes 150.00 in total.
Voucher payment(Year& y) {
    Voucher v;
    v.docPref = QStringLiteral("BENCH");
    v.docNo = QString::number(y.nextNo++);
    v.docDate = QDate(2023, 9, 30);
    v.actId = kBank;
    v.grpId = kBankGroup;
    v.chqNo = QStringLiteral("C") + v.docNo;
    v.chqDate = v.docDate;
    for (int l = 0; l < 10; ++l)
        v.lines << VoucherLine{31 + l * 61, 0, QString(), Money::fromDouble(10.5 + l)};
    return v;
}

// The argument is the number of vouchers already in the year; 100000 of them with ten lines each
// give the 1,000,000 lines. Saved payments stay in the file, so the year that starts empty gains
// one voucher with each iteration.
void BM_SavePayment(benchmark::State& state) {
    Year& y = yearWith(state.range(0), false);
    for (auto _ : state) {
        y.prompter.clear();
        const PostResult r = PostVoucher(*y.session, paymentKind(), payment(y));
        if (!r.saved) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SavePayment)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr long long kPayments = 20000;

void BM_SearchPayments(benchmark::State& state) {
    Year& y = yearWith(kPayments, true);
    for (auto _ : state) {
        WriteResult read;
        const QList<VoucherSearchRow> rows = searchVouchers(*y.session, 68, read);
        // A list that is too short would be quicker to build, so its length is checked against the
        // vouchers generated.
        if (rows.size() != kPayments) state.SkipWithError("the list is short");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_SearchPayments)->Unit(benchmark::kMillisecond);

// The baseline: the payments with the first line of each in one grouped scan.
void BM_RawGroupedPayments(benchmark::State& state) {
    // The same arguments as in the search benchmark return the same Year, so both read identical
    // rows from one file.
    Year& y = yearWith(kPayments, true);
    // Grouping by the header id gives one row per payment, and MIN picks its first line, as line
    // ids rise within a voucher: 1, 11, 21 for the first three. The join would drop a header
    // without lines, but each generated one has ten.
    const QString sql = QStringLiteral(
        "SELECT F.File1Id, F.DocPref, F.DocNo, F.DocDate, MIN(F2.File2Id) FROM File1 F "
        "JOIN File2 F2 ON F2.File1Id = F.File1Id WHERE F.DocId = '68' AND F.NewId = ? AND "
        "F.OldId = ? GROUP BY F.File1Id ORDER BY F.DocPref, F.DocNo");
    for (auto _ : state) {
        // The two values are the company and year ids, which are both 1 by default in
        // VoucherYearOptions. The query is started anew in each iteration, so its preparation is
        // timed too.
        QSqlQuery q = runQuery(y.session->cnDat, sql, {1, 1});
        long long n = 0;
        while (q.next()) n += q.value(4).toLongLong();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawGroupedPayments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The benchmark library appends the argument to the registered name, so "/100000" and "/0"
    // have to match the Arg calls above. The empty year thus serves as the baseline for the full
    // one.
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 10-line payment into 1,000,000 lines", "BM_SavePayment/100000",
          "BM_SavePayment/0", "the same save into an empty year", 1.5},
         {"The search list of 20,000 payments", "BM_SearchPayments", "BM_RawGroupedPayments",
          "one grouped scan of their rows", 3.0}});
}
