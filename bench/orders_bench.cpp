// Orders: the next number of a prefix with the look-up of an order by its
// number in a year of 100,000 orders, against the same on an empty year;
// and a 200-line order read back and made ready for its window, against
// SQLite reading the same rows straight through, in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "orders/order_display.h"
#include "orders/order_kind.h"
#include "orders/order_store.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kOrders = 100000;
constexpr long long kBigOrder = kOrders + 1;

struct OrderYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

void run(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) qFatal("%s", qPrintable(q.lastError().text()));
}

OrderYear* makeYear(const char* name, bool filled) {
    auto* y = new OrderYear;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(QString::fromLatin1(name) + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    if (filled) {
        run(s.cnMst,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) SELECT i, 1, 'PRODUCT ' || i, "
            "'P' || i FROM n");
        run(s.cnMst, "INSERT INTO UnitMst (UnitId, UnitsName) VALUES (1, 'NOS'), (2, 'KGS')");
        run(s.cnDat,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, SttsId, "
            "OrdIsOpen, ActId) SELECT i, 'SO' || (i % 10), i, 1, 1, 1 + (i % 2), "
            "date('2024-04-01', '+' || (i % 365) || ' days'), '1', '2', 1 FROM n");
        run(s.cnDat,
            "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, Rate) SELECT "
            "SPOrdId, SPOrdId, 1, 1 + SPOrdId % 200, 10, 1, 100 FROM SPOrd");
        run(s.cnDat,
            "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, SttsId, "
            "OrdIsOpen, ActId) VALUES (100001, 'BIG', 1, 1, 1, 1, '2024-06-01', '1', '2', 1)");
        run(s.cnDat,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, Rate, EDRate, "
            "EDVal, STax1Rate, STax1Val, PrdExt3, DRemark) SELECT 200000 + i, 100001, i, i, i, "
            "1 + i % 2, 12.5, 8, i, 12.5, i * 1.5, '1', '' FROM n");
        run(s.cnDat, "ANALYZE");
    }
    bench::releaseAfterRun([y] { delete y; });
    return y;
}

OrderYear& fullYear() {
    static OrderYear* y = makeYear("benchOrdersFull", true);
    return *y;
}

OrderYear& emptyYear() {
    static OrderYear* y = makeYear("benchOrdersEmpty", false);
    return *y;
}

void numberAndFind(benchmark::State& state, OrderYear& y) {
    for (auto _ : state) {
        const long long next = orders::nextOrderNo(*y.session, orders::kSalesOrder,
                                                   QStringLiteral("so3 "), y.prompter);
        const long long found = orders::findOrder(*y.session, orders::kSalesOrder,
                                                  QStringLiteral("SO3"), 99993, y.prompter);
        benchmark::DoNotOptimize(next + found);
    }
}

void BM_OrderNumberFull(benchmark::State& state) {
    numberAndFind(state, fullYear());
}
BENCHMARK(BM_OrderNumberFull)->Unit(benchmark::kMicrosecond);

void BM_OrderNumberEmpty(benchmark::State& state) {
    numberAndFind(state, emptyYear());
}
BENCHMARK(BM_OrderNumberEmpty)->Unit(benchmark::kMicrosecond);

void BM_ShowOrder(benchmark::State& state) {
    OrderYear& y = fullYear();
    for (auto _ : state) {
        const auto order = orders::loadOrder(*y.session, kBigOrder, y.prompter);
        if (!order || order->lines.size() != 200) state.SkipWithError("the order was not read");
        const orders::ShownOrder shown =
            orders::showOrder(*y.session, *order, order->docPref, order->docNo, y.prompter);
        benchmark::DoNotOptimize(shown.lines.size());
    }
}
BENCHMARK(BM_ShowOrder)->Unit(benchmark::kMicrosecond);

// The baseline: the order's header and lines read straight through SQLite,
// by the statements the order is read with.
void BM_RawOrderRows(benchmark::State& state) {
    OrderYear& y = fullYear();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    const QByteArray header = orders::kOrderHeaderSql.toUtf8();
    const QByteArray lines = orders::kOrderLinesSql.toUtf8();
    for (auto _ : state) {
        double sum = 0;
        for (const QByteArray* sql : {&header, &lines}) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql->constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
                return;
            }
            sqlite3_bind_int64(stmt, 1, kBigOrder);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sum += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawOrderRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Order number and look-up in a year of 100,000 orders", "BM_OrderNumberFull",
          "BM_OrderNumberEmpty", "the same in an empty year", 2.0},
         {"A 200-line order read and shown", "BM_ShowOrder", "BM_RawOrderRows",
          "SQLite reading the same rows straight through", 3.0}});
}
