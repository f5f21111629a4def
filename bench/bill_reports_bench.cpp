// The bill-wise reports on a year of 1,000,000 posting lines (100,000
// vouchers of ten lines over 2,400 accounts, the first 2,000 of them sundry
// debtors) with 200,000 open items and 300,000 adjustments: one party's
// pending run of its 20,000 items against one grouped scan of its
// adjustments by item; the run of a group of 200 parties (20,000 items)
// against one grouped scan of the group's items joined to their
// adjustments; and the reminder list of the 2,000 debtors against one
// grouped scan of the lines by account and effect. The two runs are timed
// in turns with their scans.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include "accounts/bill_outstanding.h"
#include "accounts/reminder_letters.h"
#include "core/session.h"
#include "generator.h"
#include "in_turns.h"
#include "platform/database.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;

namespace {

constexpr long long kParty = 90000;    // 20,000 items, 30,000 adjustments
constexpr long long kPartyGroup = 41;  // the party's group
constexpr long long kGroup = 40;       // 200 parties, 20,000 items, 30,000 adjustments
constexpr long long kOtherGroup = 42;  // the rest: 160,000 items, 240,000 adjustments
constexpr long long kGroupParty = 91000;
constexpr long long kOtherParty = 92000;
constexpr int kItems = 200000;
constexpr int kAdjustments = 300000;

bench::VoucherYearOptions options() {
    bench::VoucherYearOptions o;
    o.accounts = 2400;
    return o;
}

using Company = bench::VoucherCompany;

QString isoDay(const bench::VoucherYearOptions& o, int n) {
    return o.yearStart.addDays(n % 300).toString(Qt::ISODate);
}

// Item i belongs to the party (0..19,999), to one of the group's 200 parties
// (20,000..39,999) or to one of 1,600 other parties.
struct ItemOwner {
    long long actId;
    long long grpId;
};
ItemOwner ownerOf(int i) {
    if (i < 20000) return {kParty, kPartyGroup};
    if (i < 40000) return {kGroupParty + i % 200, kGroup};
    return {kOtherParty + i % 1600, kOtherGroup};
}

void fillMasters(const QSqlDatabase& cnMst, const bench::VoucherYearOptions& o) {
    Transaction t(cnMst);
    auto exec = [&](const QString& sql, const QVariantList& values) {
        if (!execSql(cnMst, sql, values)) qFatal("Could not fill the masters");
    };
    for (int a = 0; a < o.accounts; ++a)
        exec(QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                            "(?, ?, ?, ?, ?)"),
             {bench::voucherAccount(o, a), o.company, o.year, QStringLiteral("Account %1").arg(a),
              a < 2000 ? 4 : 19});
    exec(QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                        "(?, ?, ?, 'The party', ?)"),
         {kParty, o.company, o.year, kPartyGroup});
    for (int p = 0; p < 200; ++p)
        exec(QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                            "(?, ?, ?, ?, ?)"),
             {kGroupParty + p, o.company, o.year, QStringLiteral("Party %1").arg(p), kGroup});
    if (!t.commit()) qFatal("Could not fill the masters");
}

void fillItems(const QSqlDatabase& cnDat, const bench::VoucherYearOptions& o) {
    Transaction t(cnDat);
    QSqlQuery item(cnDat);
    item.prepare(QStringLiteral(
        "INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
        "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (?, ?, ?, 0, 161, "
        "'S', ?, ?, ?, 0, ?, ?, '1', 1000, '', '        ')"));
    for (int i = 0; i < kItems; ++i) {
        const ItemOwner owner = ownerOf(i);
        for (const QVariant& v : QVariantList{i + 1, o.company, o.year, i + 1, isoDay(o, i),
                                              isoDay(o, i + 30), owner.grpId, owner.actId})
            item.addBindValue(v);
        if (!item.exec()) qFatal("Could not fill the items");
    }
    QSqlQuery adj(cnDat);
    adj.prepare(QStringLiteral(
        "INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
        "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA2Ext) VALUES (?, ?, ?, ?, "
        "0, 67, 'R', ?, ?, ?, 0, ?, ?, '2', 300, 100, '')"));
    for (int a = 0; a < kAdjustments; ++a) {
        // One or two adjustments of 100 against each item.
        const int i = (a * 7) % kItems;
        const ItemOwner owner = ownerOf(i);
        for (const QVariant& v :
             QVariantList{a + 1, i + 1, o.company, o.year, a + 1, isoDay(o, i + 1),
                          isoDay(o, i + 1), owner.grpId, owner.actId})
            adj.addBindValue(v);
        if (!adj.exec()) qFatal("Could not fill the adjustments");
    }
    if (!t.commit()) qFatal("Could not fill the items");
    execSql(cnDat, QStringLiteral("ANALYZE"));
}

Company& company() {
    static Company* c = [] {
        auto* made = new Company;
        const bench::VoucherYearOptions o = options();
        bench::openVoucherCompany(*made, o, QStringLiteral("billrpt"));
        Session& s = *made->session;
        bench::fillVoucherYear(s.cnDat, o);
        fillMasters(s.cnMst, o);
        fillItems(s.cnDat, o);
        bench::releaseAfterRun([made] { delete made; });
        return made;
    }();
    return *c;
}

QDate asOn() {
    return options().yearStart.addYears(1).addDays(-1);
}

// Each run replaces the one before, as the window's do; in turns with the
// baseline: one grouped scan of the party's adjustments by item.
void BM_PartyPending(benchmark::State& state) {
    Session& s = *company().session;
    BillRunRequest rq;
    rq.actId = kParty;
    rq.asOn = asOn();
    rq.withInterest = true;
    rq.rate = 18;
    rq.runDate = rq.asOn;
    long long runId = 0;
    const QString sql = QStringLiteral(
        "SELECT AgA1Id, SUM(AdjAmt) FROM AgA2 WHERE NewId = ? AND ActId = ? GROUP BY AgA1Id");
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            bool found = false;
            return FillPendingBills(s, rq, runId, &found) && found
                       ? QString()
                       : QStringLiteral("the run failed");
        },
        [&] {
            benchmark::DoNotOptimize(
                bench::scanColumnTotal(s.cnDat, sql, {options().company, kParty}, 1));
            return QString();
        });
    DeleteWorkRun(s.cnWork, kTmpBWTable, runId);
}
BENCHMARK(BM_PartyPending)->Unit(benchmark::kMillisecond);

// In turns with one grouped scan of the group's items joined to their
// adjustments.
void BM_GroupPending(benchmark::State& state) {
    Session& s = *company().session;
    GroupRunRequest rq{kGroup, asOn(), GroupSide::All, false};
    long long runId = 0;
    const QString sql = QStringLiteral(
        "SELECT a.AgA1Id, a.DocAmt, SUM(b.AdjAmt) FROM AgA1 a LEFT JOIN AgA2 b ON b.AgA1Id = "
        "a.AgA1Id WHERE a.NewId = ? AND a.OldId = ? AND a.GrpId = ? GROUP BY a.AgA1Id");
    const bench::VoucherYearOptions o = options();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            bool found = false;
            return FillGroupBills(s, rq, runId, &found) && found ? QString()
                                                                 : QStringLiteral("the run failed");
        },
        [&] {
            benchmark::DoNotOptimize(
                bench::scanColumnTotal(s.cnDat, sql, {o.company, o.year, kGroup}, 2));
            return QString();
        });
    DeleteWorkRun(s.cnWork, kTmpBWTable, runId);
}
BENCHMARK(BM_GroupPending)->Unit(benchmark::kMillisecond);

void BM_ReminderList(benchmark::State& state) {
    Session& s = *company().session;
    for (auto _ : state) {
        WriteResult st;
        const QList<ReminderDebtor> list = ListDebtors(s, asOn(), st);
        if (!st) state.SkipWithError("the list failed");
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_ReminderList)->Unit(benchmark::kMillisecond);

void BM_LinesByAccountScan(benchmark::State& state) {
    Session& s = *company().session;
    const QString sql = QStringLiteral(
        "SELECT File2.ActId, File2.ActEffect, SUM(File2.Amt) FROM File2 "
        "JOIN File1 ON File1.File1Id = File2.File1Id "
        "WHERE File1.NewId = ? AND File1.OldId = ? GROUP BY File2.ActId, File2.ActEffect");
    const bench::VoucherYearOptions o = options();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanColumnTotal(s.cnDat, sql, {o.company, o.year}, 2));
}
BENCHMARK(BM_LinesByAccountScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"A party's pending run of 20,000 items", "BM_PartyPending",
          bench::rawOf("BM_PartyPending"), "one grouped scan of its adjustments by item", 3.0},
         {"A group's pending run of 20,000 items", "BM_GroupPending",
          bench::rawOf("BM_GroupPending"),
          "one grouped scan of its items joined to their adjustments", 3.0},
         {"The reminder list of 2,000 debtors", "BM_ReminderList", "BM_LinesByAccountScan",
          "one grouped scan of the lines by account and effect", 3.0}});
}
