// The challan's recheck of its lines before a save: 100 lines of 100
// products against their stock on one day, in a year of 1,000,000 stock
// lines, against one grouped scan of those products' stock lines straight
// through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "core/session.h"
#include "inventory/challan_save.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kCheckedLines = 100;

QList<long long> checkedProducts() {
    QList<long long> out;
    for (int i = 1; i <= kCheckedLines; ++i) out << i * (bench::kStockProducts / kCheckedLines);
    return out;
}

void BM_ChallanCheckAllIssueQty(benchmark::State& state) {
    Session& s = *bench::stockYear().session;
    ScriptedPrompter prompter;  // a shortfall is asked about; the script says Yes
    inventory::ChallanLines lines(*inventory::challanKind(128));
    const QList<long long> products = checkedProducts();
    for (int r = 0; r < products.size(); ++r) {
        if (r > 0) lines.appendRow();
        lines.setCell(r, lines.col().prdId, QString::number(products[r]));
        lines.setCell(r, lines.col().qty, QStringLiteral("1"));
    }
    lines.appendRow();
    lines.settings.stockControl = QStringLiteral("2");
    for (auto _ : state) {
        inventory::ChallanStock stock(s, bench::kStockDay, 0);
        WriteResult told;
        stock.preload(products, told);
        lines.closingStock = [&stock, &told](long long prdId) { return stock.of(prdId, told); };
        if (inventory::CheckAllIssueQty(lines, prompter)) state.SkipWithError("a line was refused");
        prompter.clear();
    }
}
BENCHMARK(BM_ChallanCheckAllIssueQty)->Unit(benchmark::kMillisecond);

// The stock lines of the same products, summed by product and kind.
void BM_ChallanProductsRawScan(benchmark::State& state) {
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
    for (long long id : checkedProducts()) ids << QString::number(id);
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
BENCHMARK(BM_ChallanProductsRawScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Challan recheck of 100 lines, year of 1,000,000 stock lines",
          "BM_ChallanCheckAllIssueQty", "BM_ChallanProductsRawScan", "grouped scan", 3.0}});
    bench::releaseStockYear();
    return status;
}
