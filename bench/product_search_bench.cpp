// The product search over a masters file of 100,000 generated products: a
// "*" search (every product, by name) against the raw scan of PrdMst with
// instr, timed in turns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "in_turns.h"
#include "masters/product_search.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "sql_replay.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kProducts = 100000;

struct Masters {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

std::unique_ptr<Masters> m;

// Products named by a running number in six name shapes, each with a code.
Masters& masters() {
    if (m) return *m;
    m = std::make_unique<Masters>();
    const QString path = m->dir.filePath(QStringLiteral("M1.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::Masters, 1).ok)
        qFatal("Could not create the masters file");
    m->session = std::make_unique<Session>(m->dir.path());
    m->session->intSelNewId = 1;
    m->session->cnMst = openDatabase(QStringLiteral("bench-masters"), path);
    const QSqlDatabase& db = m->session->cnMst;
    static const char* shapes[] = {"HEX BOLT M%1", "NUT %1 ZINC", "WASHER %1",
                                   "PIPE %1 MM",   "O'RING %1",   "SHEET %1 GI"};
    Transaction t(db);
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId) "
                       "VALUES (?, 1, ?, ?, 1)"));
    for (long long i = 1; i <= kProducts; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QString::fromLatin1(shapes[i % 6]).arg(i));
        q.bindValue(2, QStringLiteral("0101%1").arg(i, 6, 10, QLatin1Char('0')));
        if (!q.exec()) qFatal("Could not add a product");
    }
    if (!t.commit()) qFatal("Could not commit the products");
    // Both benchmarks meet the file as a running copy would: written through
    // and read once, not fresh from the bulk insert.
    runQuery(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QList<ProductHit> warm;
    SearchProductsByText(*m->session, QStringLiteral("*"), PatternColumn::Name, &warm);
    return *m;
}

// The search, timed in turns with the raw scan.
void BM_SearchAll(benchmark::State& state) {
    Masters& m = masters();
    QList<ProductHit> hits;
    bench::RawStatements raw(
        m.session->cnMst,
        {{QStringLiteral("SELECT PrdCode, PrdName, PrdId FROM PrdMst WHERE NewId = ? AND "
                         "instr(upper(trim(PrdName)), ?) > 0 ORDER BY PrdName COLLATE NOCASE"),
          {1, QString()}}});
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            SearchProductsByText(*m.session, QStringLiteral("*"), PatternColumn::Name, &hits);
            benchmark::DoNotOptimize(hits.size());
            return hits.size() == kProducts ? QString()
                                            : QStringLiteral("the search missed products");
        },
        [&] { return raw.run(); });
}
BENCHMARK(BM_SearchAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int code = bench::runBenchmarks(
        argc, argv,
        {{"\"*\" product search over 100,000 products", "BM_SearchAll/min_time:1.000",
          bench::rawOf("BM_SearchAll/min_time:1.000"), "raw instr scan", 1.5}});
    m.reset();  // the connection closes while the application still exists
    return code;
}
