// The purchase bill's arithmetic on bills of 50 and 500 lines: one cell
// edit as the grid commits it (the column's check, the line's chain and the
// footer). An edit must grow no faster than the lines do.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/prompter.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_model.h"
#include "targets.h"

using namespace hal;
using namespace hal::purchase;

namespace {

// A bill of n computed lines with a discount, duty, its cesses and GST.
void fill(PurchaseModel& m, int n) {
    m.newBill();
    for (int row = 1; row <= n; ++row) {
        PurchaseLine& l = m.line(row);
        l.prdId = row;
        l.name = QStringLiteral("PRODUCT %1").arg(row);
        l.qty = 1 + row % 17;
        l.rate = 10.25 + row % 113;
        l.discPct = row % 5;
        l.exRate = 10;
        l.cess1Rate = 2;
        l.cess2Rate = 1;
        l.cgstRate = 9;
        l.sgstRate = 9;
        m.CalPrdVal(row, pcol::Qty);
    }
}

void BM_CellEdit(benchmark::State& state) {
    PurchaseModel m;
    const int n = int(state.range(0));
    fill(m, n);
    const QtyContext ctx;
    bool one = true;
    for (auto _ : state) {
        WriteResult told;
        KVGridColValid(m, n / 2, pcol::Qty, one ? QStringLiteral("1") : QStringLiteral("2"), ctx,
                       told);
        one = !one;
        benchmark::DoNotOptimize(m.footer.net);
    }
}
BENCHMARK(BM_CellEdit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv,
                                {{"Cell edit of a purchase bill of 500 lines", "BM_CellEdit/500",
                                  "BM_CellEdit/50", "the same edit on 50 lines", 12.0}});
}
