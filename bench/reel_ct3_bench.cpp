// The reel stock report's short form over all products for a year of
// 200,000 reel movements over 20,000 reels, against one grouped scan of
// those movements by product and reel number.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "excise/reel_ct3_report.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;
using namespace hal::excise;

namespace {

// The sizes are tied together: 200,000 movements over 20,000 reels make ten for each reel, and
// 20,000 reels over 2,000 products make ten for each product. Keep them whole multiples, or reels
// get unequal histories.
constexpr long long kReels = 20000, kMovements = 200000, kProducts = 2000;

// The order of the members matters: the session is destroyed before the temporary directory that
// holds its database files.
struct ReelYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

// Each reel is received once and issued nine times over the year.
ReelYear& reelYear() {
    static std::unique_ptr<ReelYear> year;
    if (year) return *year;
    year = std::make_unique<ReelYear>();
    // Reached only on the call that makes the year, since later calls return above, so the release
    // is registered once.
    bench::releaseAfterRun([] { year.reset(); });
    year->session = std::make_unique<Session>(year->dir.path());
    Session& s = *year->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = QDate(2023, 4, 1);
    s.dtFinYrTo = QDate(2024, 3, 31);
    // Creates the file for its role and opens it under a connection name that includes the file
    // name, which keeps the two connections apart. A file that cannot be created ends the program,
    // as there would be nothing to measure.
    auto open = [&](const char* file, schema::Role role) {
        const QString path = year->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(QStringLiteral("benchReel") + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    Transaction m(s.cnMst);
    // The recursive query counts from 1 to kProducts inside SQLite, so one statement fills the
    // table: row 1 is PAPER 1 with code P1.
    execSql(s.cnMst,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) SELECT i, "
                           "1, 'PAPER ' || i, 'P' || i FROM n"),
            {kProducts});
    if (!m.commit()) qFatal("Could not fill the products");
    Transaction t(s.cnDat);
    // The first bound value ends the count and the second spreads the reels over the products:
    // reel 1 goes to product 2, reel 1999 to product 2000 and reel 2000 to product 1. The reel
    // number is R followed by the id, so it is unique.
    execSql(s.cnDat,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo, PrdExt3, "
                           "PrdExt4) SELECT i, 1 + i % ?, '16', '120', '36', 'R' || i FROM n"),
            {kReels, kProducts});
    // Counts from 0, so the first kReels rows touch each reel once as document 170 with 100, and
    // the rest are document 79 with 5. Reel 1 gets rows 0, 20,000, 40,000 up to 180,000: 100 in
    // and nine times 5 out, leaving 55. Days run from 0 to 359 after 1 April 2023, so the last
    // date is 25 March 2024, inside the reported year. The bound values follow the order of the
    // marks: the end of the count, the reel spread, then the two CASE limits.
    execSql(s.cnDat,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ? - 1) INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, "
                           "DocDate, DocPref, DocNo, PrdQty) SELECT i + 1, 1 + i % ?, CASE WHEN "
                           "i < ? THEN 170 ELSE 79 END, i + 1, date('2023-04-01', '+' || (i % "
                           "360) || ' days'), 'D', i + 1, CASE WHEN i < ? THEN 100 ELSE 5 END "
                           "FROM n"),
            {kMovements, kReels, kReels, kReels});
    if (!t.commit()) qFatal("Could not fill the reel movements");
    return *year;
}

void BM_ReelShortForm(benchmark::State& state) {
    ReelYear& y = reelYear();
    // Only the dates are set; the form and the choice of products are left at the request's
    // defaults.
    ReelCt3Request r;
    r.from = QDate(2023, 4, 1);
    r.to = QDate(2024, 3, 31);
    for (auto _ : state) {
        const ReelCt3Outcome out = BuildReelCt3Report(*y.session, r);
        out.told.show(y.prompter);
        // The list is expected to hold one row for each movement, so a report that dropped some
        // would fail here and not pass as a fast one.
        if (out.list.rows.size() != kMovements) state.SkipWithError("the list is short");
        benchmark::DoNotOptimize(out.list.rows.size());
    }
}
BENCHMARK(BM_ReelShortForm)->Unit(benchmark::kMillisecond);

// The baseline: one grouped scan of the movements by product and reel number.
void BM_RawReelScan(benchmark::State& state) {
    ReelYear& y = reelYear();
    for (auto _ : state) {
        // Dates are bound as ISO text, which sorts in date order, and both ends are included. As
        // reel numbers are unique, the scan yields 20,000 groups.
        QSqlQuery q = runQuery(
            y.session->cnDat,
            QStringLiteral("SELECT E.PrdId, E.PrdExt4, total(CASE WHEN D.DocId = 170 THEN "
                           "D.PrdQty END), total(CASE WHEN D.DocId = 79 THEN D.PrdQty END) FROM "
                           "PrdEntDet D JOIN PrdEnt E ON E.PrdEntId = D.PrdEntId WHERE D.DocId "
                           "IN (170, 79) AND D.DocDate >= ? AND D.DocDate <= ? GROUP BY E.PrdId, "
                           "E.PrdExt4"),
            {QStringLiteral("2023-04-01"), QStringLiteral("2024-03-31")});
        // Adding up the first total makes the loop fetch every group. SQLite's total gives 0.0 and
        // not null when nothing matches, so each group adds a number.
        double n = 0;
        while (q.next()) n += q.value(2).toDouble();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawReelScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both names must match the registered functions exactly; neither takes an argument, so they
    // carry no suffix.
    return bench::runBenchmarks(
        argc, argv,
        {{"The reel short form over 200,000 movements of 20,000 reels", "BM_ReelShortForm",
          "BM_RawReelScan", "one grouped scan of the movements by product and reel number", 3.0}});
}
