// Bill-wise adjustment of one party with 20,000 open items and 50,000
// adjustments against them: the adjustment dialog's fill for a new payment,
// judged against one grouped scan of the party's adjustments by item; and
// the reset of a party with 10,000 posted documents, judged against a raw
// scan of its postings (its items standing as the postings give them, as
// after an earlier reset; and, shown alone, none of them standing).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/bill_account_adjust.h"
#include "accounts/bill_adjust.h"
#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kCompany = 1;
constexpr int kYear = 1;
// The two parties keep the benchmarks apart: the dialog's fill reads only kParty's items, and the
// resets rewrite only kPosted's. Giving both the same account would let a reset change the rows
// that BM_DialogFill counts.
constexpr long long kParty = 500;   // 20,000 items, 50,000 adjustments
constexpr long long kPosted = 501;  // 10,000 posted documents
constexpr int kItems = 20000;
constexpr int kAdjustments = 50000;
constexpr int kDocuments = 10000;

// The session is built on the path of dir, whose folder also holds both database files, so dir has
// to live as long as the session is used.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Spreads the rows over the year by wrapping after 365 days: 364 gives 2025-03-31, and 365 starts
// again at 2024-04-01. The text is an ISO date, so comparing strings also compares days.
QString isoDay(int n) {
    return QDate(2024, 4, 1).addDays(n % 365).toString(Qt::ISODate);
}

// The lambda initialises a static, so the files are filled once, by the first benchmark that asks,
// and later callers share them. Whatever one benchmark writes is therefore still there for the
// next.
Company& company() {
    static Company* c = [] {
        auto* made = new Company;
        made->session = std::make_unique<Session>(made->dir.path());
        Session& s = *made->session;
        // The items, adjustments and voucher headers below carry this same company and year.
        // ResetAdjustments is given neither as an argument, only the session and the party, so the
        // two places have to agree.
        s.intSelNewId = kCompany;
        s.intSelOldId = kYear;
        const QString year = made->dir.filePath(QStringLiteral("T11.sdb"));
        const QString masters = made->dir.filePath(QStringLiteral("M1.sdb"));
        if (!schema::createDatabaseFile(year, schema::Role::YearData, kCompany).ok ||
            !schema::createDatabaseFile(masters, schema::Role::Masters, kCompany).ok)
            qFatal("Could not create the files");
        s.cnDat = openDatabase(QStringLiteral("billwise_year"), year);
        s.cnMst = openDatabase(QStringLiteral("billwise_masters"), masters);
        for (long long party : {kParty, kPosted})
            execSql(s.cnMst,
                    QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                                   "VALUES (?, ?, ?, ?, 5)"),
                    {party, kCompany, kYear, QStringLiteral("Party %1").arg(party)});
        // One transaction covers the 100,000 inserts: 20,000 items, 50,000 adjustments, 10,000
        // headers and 20,000 lines. Under SQLite's autocommit each insert would be a commit of its
        // own and the fill would take far longer.
        Transaction t(s.cnDat);
        for (int i = 1; i <= kItems; ++i)
            execSql(s.cnDat,
                    QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                                   "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, "
                                   "DocAmt, DocRmk, AgA1Ext) VALUES (?, ?, ?, 0, 170, 'P', ?, ?, "
                                   "?, ?, 5, ?, '2', 1000, '', '        ')"),
                    {i, kCompany, kYear, i, isoDay(i), isoDay(i), i, kParty});
        // The remainder deals the adjustments out in rounds: a = 1 goes to item 2, and a = 20,000
        // to item 1. After two full rounds the last 10,000 fall on items 2 to 10,001, so half of
        // the items have three adjustments of 100 and half have two. Each item of 1000 thus keeps
        // 700 or 800 open, and none is settled.
        for (int a = 1; a <= kAdjustments; ++a)
            execSql(s.cnDat,
                    QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, "
                                   "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                                   "ActEffect, DocAmt, AdjAmt, AgA2Ext) VALUES (?, ?, ?, ?, 0, 68, "
                                   "'PV', ?, ?, ?, ?, 5, ?, '1', 500, 100, '')"),
                    {a, (a % kItems) + 1, kCompany, kYear, a, isoDay(a), isoDay(a), kItems + a,
                     kParty});
        for (int d = 1; d <= kDocuments; ++d) {
            // Starts above the File1Id values used so far, 1 to 20,000 for the items and 20,001 to
            // 70,000 for the adjustments, so a posted document shares its id with neither.
            const long long id = 100000 + d;
            execSql(s.cnDat,
                    QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, "
                                   "OldId, SttsId, DocDate, GrpId, ActId, ActEffect, DocAmt) "
                                   "VALUES (?, '161', 'S', ?, ?, ?, '1', ?, 5, ?, '1', 1180)"),
                    {id, d, kCompany, kYear, isoDay(d), kPosted});
            for (int l = 0; l < 2; ++l)
                execSql(s.cnDat,
                        QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, "
                                       "ActEffect, Amt) VALUES (?, ?, 6, 2, '2', 590)"),
                        {id * 2 + l, id});
        }
        if (!t.commit()) qFatal("Could not fill the year");
        // The session's copies of the connections are dropped before the connections are closed by
        // name, because Qt warns that a connection is still in use when a QSqlDatabase copy
        // outlives its removal.
        bench::releaseAfterRun([made] {
            made->session->cnDat = QSqlDatabase();
            made->session->cnMst = QSqlDatabase();
            closeDatabase(QStringLiteral("billwise_year"));
            closeDatabase(QStringLiteral("billwise_masters"));
        });
        return made;
    }();
    return *c;
}

// One grouped scan of the party's adjustments by item.
QString groupedAdjustmentsOnce(const Session& s) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT AgA1Id, SUM(AdjAmt) FROM AgA2 WHERE NewId = "
                                          "? AND ActId = ? GROUP BY AgA1Id"),
                           {kCompany, kParty});
    // The rows are fetched and added up so that the whole scan is paid for; DoNotOptimize keeps
    // the compiler from discarding the sum.
    double total = 0;
    while (q.next()) total += q.value(1).toDouble();
    benchmark::DoNotOptimize(total);
    return QString();
}

// One raw scan of the posted party's postings.
QString postingScanOnce(const Session& s) {
    // The join returns a document once per line, so the 10,000 documents give 20,000 rows and
    // DocAmt is added twice for each. The total only keeps the work alive and is no balance of the
    // party.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT H.File1Id, H.DocId, H.DocPref, H.DocNo, H.DocDate, H.ActId, "
                       "H.DocAmt, L.ActId, L.Amt FROM File1 H JOIN File2 L ON L.File1Id = "
                       "H.File1Id WHERE H.NewId = ? AND H.OldId = ? AND (H.ActId = ? OR "
                       "L.ActId = ?)"),
        {kCompany, kYear, kPosted, kPosted});
    double total = 0;
    while (q.next()) total += q.value(6).toDouble();
    benchmark::DoNotOptimize(total);
    return QString();
}

// The fill, timed in turns with the grouped scan of the adjustments.
void BM_DialogFill(benchmark::State& state) {
    Session& s = *company().session;
    BillWiseDoc pay;
    pay.newId = kCompany;
    pay.oldId = kYear;
    pay.actId = kParty;
    // The payment has the effect of the stored adjustments, '1', and the items it can settle have
    // the opposite one, '2'.
    pay.ownEffect = QStringLiteral("1");
    pay.oppositeEffect = QStringLiteral("2");
    pay.docId = 68;
    pay.docPref = QStringLiteral("PV");
    // The stored adjustments also have DocId 68 and prefix PV, but their numbers end at 50,000, so
    // this payment matches none of them and is truly new.
    pay.docNo = 999999;
    pay.docDate = pay.dueDate = QDate(2025, 3, 1);
    pay.amount = Money::fromDouble(250000);
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            // A fresh grid each turn, so no rows are left from the turn before. The row count must
            // equal the number of items, although some of them are dated after the payment's
            // 2025-03-01.
            AdjustmentGrid grid;
            WriteResult st;
            return grid.fill(s.cnDat, s.cnMst, pay, PopGridMode::NewDocument, st) &&
                           grid.rowCount() == kItems
                       ? QString()
                       : QStringLiteral("the fill failed");
        },
        [&] { return groupedAdjustmentsOnce(s); });
}
BENCHMARK(BM_DialogFill)->Unit(benchmark::kMillisecond);

// The reset, timed in turns with the raw scan of the postings.
void BM_Reset(benchmark::State& state) {
    Session& s = *company().session;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult st;
            return ResetAdjustments(s, s.cnDat, kPosted, st) ? QString()
                                                             : QStringLiteral("the reset failed");
        },
        [&] { return postingScanOnce(s); });
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);

// The same reset with none of the party's items standing (deleted before
// each run, untimed): every item is written.
void BM_ResetWritingAll(benchmark::State& state) {
    Session& s = *company().session;
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting by account leaves kParty's 20,000 items in place for the dialog's fill.
        if (!execSql(s.cnDat, QStringLiteral("DELETE FROM AgA1 WHERE ActId = ?"), {kPosted}))
            state.SkipWithError("the items were not deleted");
        state.ResumeTiming();
        WriteResult st;
        if (!ResetAdjustments(s, s.cnDat, kPosted, st)) state.SkipWithError("the reset failed");
    }
}
BENCHMARK(BM_ResetWritingAll)->Unit(benchmark::kMillisecond);

// BM_ResetWritingAll is not timed in turns and so has no raw side of its own; this separate run
// supplies its baseline.
void BM_RawPostingScan(benchmark::State& state) {
    Session& s = *company().session;
    for (auto _ : state) postingScanOnce(s);
}
BENCHMARK(BM_RawPostingScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Created before any benchmark opens a database, since Qt's SQL drivers are plugins that need
    // an application object.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"The adjustment dialog's fill: 20,000 items, 50,000 adjustments", "BM_DialogFill",
          bench::rawOf("BM_DialogFill"), "one grouped scan of the party's adjustments", 3.0},
         {"The reset of a party with 10,000 posted documents", "BM_Reset", bench::rawOf("BM_Reset"),
          "a raw scan of its postings", 3.0},
         // Shown without a target: writing all 10,000 items afresh, each under
         // the table's eight indexes, costs several raw scans.
         {"The same reset writing every item afresh", "BM_ResetWritingAll", "BM_RawPostingScan",
          "a raw scan of its postings", 0}});
}
