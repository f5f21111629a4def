// The excise entries going to the year file: saving a TR-6 challan (its
// voucher and its PLA row) into a year of 100,000 vouchers and 20,000 PLA
// rows against the same save into an empty year, and the debit entries'
// picker list of 20,000 entries against a raw read of the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/session.h"
#include "excise/excise_search.h"
#include "excise/tr6_challan.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;
using namespace hal::excise;

namespace {

constexpr long long kCashGroup = 900, kCash = 2000;
constexpr long long kRows = 20000;

struct ExciseYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
    long long nextNo = 1;
};

// A year of `vouchers` bare vouchers and, with them, kRows PLA rows and
// kRows debit entries; made once for the run.
ExciseYear& exciseYear(long long vouchers) {
    static std::map<long long, std::unique_ptr<ExciseYear>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[vouchers];
    if (y) return *y;
    y = std::make_unique<ExciseYear>();
    bench::VoucherYearOptions o;
    o.vouchers = vouchers;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = o.company;
    s.intSelOldId = o.year;
    s.dtFinYrFr = o.yearStart;
    s.dtFinYrTo = o.yearStart.addYears(1).addDays(-1);
    const QString name = QStringLiteral("benchExcise%1").arg(vouchers);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, o.company).ok)
            qFatal("Could not create %s", file);
        return openDatabase(name + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnDat2 = s.cnDat;
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    if (vouchers > 0) {
        bench::fillVoucherYear(s.cnDat, o);
        Transaction t(s.cnDat);
        execSql(s.cnDat,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < ?) INSERT INTO PLA (PLAId, NewId, OldId, PLASrNo, "
                               "PLADate, DocType, CrAmtEX, File1Id) SELECT i, ?, ?, i, "
                               "'2023-06-01', '', 10, i FROM n"),
                {kRows, o.company, o.year});
        execSql(s.cnDat,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < ?) INSERT INTO EX1 (Ex1Id, NewId, OldId, ExDocId, "
                               "ExDocPref, ExDocNo, ExDocDate, DocType) SELECT i, ?, ?, 226, "
                               "'DE', i, '2023-06-01', 'SALE' FROM n"),
                {kRows, o.company, o.year});
        if (!t.commit()) qFatal("Could not fill the excise rows");
    }
    Transaction t(s.cnMst);
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) "
                           "VALUES (?, ?, ?, 'Cash', 'CASH')"),
            {kCashGroup, o.company, o.year});
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                           "(?, ?, ?, 'CASH BOX', ?)"),
            {kCash, o.company, o.year, kCashGroup});
    if (!t.commit()) qFatal("Could not fill the masters");
    return *y;
}

vouchers::Voucher challan(ExciseYear& y) {
    vouchers::Voucher v;
    v.docPref = QStringLiteral("TR");
    v.docNo = QString::number(y.nextNo++);
    v.docDate = QDate(2023, 9, 30);
    v.actId = kCash;
    v.grpId = kCashGroup;
    for (long long act : {kExciseDutyActId, kEduCessActId, kOtherDutyActId})
        v.lines << vouchers::VoucherLine{act, 0, QString(), Money::fromDouble(100)};
    return v;
}

void BM_SaveChallan(benchmark::State& state) {
    ExciseYear& y = exciseYear(state.range(0));
    for (auto _ : state) {
        y.prompter.clear();
        if (!PostChallan(*y.session, challan(y), y.prompter).saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveChallan)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DebitEntryList(benchmark::State& state) {
    ExciseYear& y = exciseYear(100000);
    for (auto _ : state) {
        const QList<DebitEntryPickRow> rows = debitEntryRows(*y.session, y.prompter);
        if (rows.size() != kRows) state.SkipWithError("the list is short");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_DebitEntryList)->Unit(benchmark::kMillisecond);

// The baseline: the same rows read straight through.
void BM_RawDebitEntries(benchmark::State& state) {
    ExciseYear& y = exciseYear(100000);
    for (auto _ : state) {
        QSqlQuery q =
            runQuery(y.session->cnDat,
                     QStringLiteral("SELECT Ex1Id, ExDocPref, ExDocNo, ExDocDate FROM EX1 "
                                    "WHERE ExDocId = 226 AND NewId = ? AND OldId = ? "
                                    "ORDER BY Ex1Id"),
                     {1, 1});
        long long n = 0;
        while (q.next()) n += q.value(0).toLongLong() + q.value(1).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawDebitEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a TR-6 challan into 100,000 vouchers and 20,000 PLA rows",
          "BM_SaveChallan/100000", "BM_SaveChallan/0", "the same save into an empty year", 1.5},
         {"The debit entries' list of 20,000 entries", "BM_DebitEntryList", "BM_RawDebitEntries",
          "a raw read of the same rows", 3.0}});
}
