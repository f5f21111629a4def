// The dispatch note's line entry: a quantity committed on each of 500 lines
// of 500 products, each held to its product's stock of the day as the
// window holds it (the closing stock read at the commit, the note's other
// lines counted), in a year of 1,000,000 stock lines, against one grouped
// scan of those products' stock lines straight through SQLite in the same
// run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "core/session.h"
#include "inventory/challan_save.h"
#include "inventory/dispatch_note.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kDispatchLines = 500;

QList<long long> dispatchedProducts() {
    QList<long long> out;
    for (int i = 1; i <= kDispatchLines; ++i) out << i * (bench::kStockProducts / kDispatchLines);
    return out;
}

void BM_DispatchQuantityCommits(benchmark::State& state) {
    Session& s = *bench::stockYear().session;
    ScriptedPrompter prompter;
    const inventory::DispatchNoteKind& kind = *inventory::dispatchNoteKind(173);
    inventory::ChallanLines lines(kind.grid);
    lines.settings.stockControl = QStringLiteral("2");  // a shortfall is asked; No by default
    const QList<long long> products = dispatchedProducts();
    for (int r = 0; r < products.size(); ++r) {
        if (r > 0) lines.appendRow();
        lines.setCell(r, lines.col().prdId, QString::number(products[r]));
    }
    lines.appendRow();
    lines.closingStock = [&s](long long prdId) {
        WriteResult told;
        return inventory::ChallanStock(s, bench::kStockDay, 0).of(prdId, told);
    };
    for (auto _ : state) {
        for (int r = 0; r < products.size(); ++r)
            lines.commitQuantity(r, QStringLiteral("0.001"), prompter);
        prompter.clear();
    }
}
BENCHMARK(BM_DispatchQuantityCommits)->Unit(benchmark::kMillisecond);

// The stock lines of the same products, summed by product and kind.
void BM_DispatchProductsRawScan(benchmark::State& state) {
    sqlite3* db = sqliteHandle(bench::stockYear().session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT L.PrdId, H.DocId, total(L.Qty) FROM SF2 L JOIN SF1 H ON H.SF1Id = L.SF1Id "
        "WHERE H.NewId = 1 AND H.OldId = 1 AND L.PrdId IN (SELECT value FROM json_each(?)) "
        "GROUP BY L.PrdId, H.DocId";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    QStringList ids;
    for (long long id : dispatchedProducts()) ids << QString::number(id);
    const QByteArray json = "[" + ids.join(QLatin1Char(',')).toLatin1() + "]";
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, json.constData(), int(json.size()), SQLITE_STATIC);
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 2);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_DispatchProductsRawScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Dispatch quantities on 500 lines, year of 1,000,000 stock lines",
          "BM_DispatchQuantityCommits", "BM_DispatchProductsRawScan", "grouped scan", 3.0}});
    bench::releaseStockYear();
    return status;
}
