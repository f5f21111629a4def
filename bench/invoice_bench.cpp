// The sales invoice's arithmetic on invoices of 50 and 500 lines: one line
// edit (the line and the footer recomputed, as each typed cell does) and the
// footer alone. A line edit must grow no faster than the lines do; the
// footer of 500 lines must stay within a fixed budget of 2 ms, the baseline
// that reports exactly that time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "sales/invoice_columns.h"
#include "sales/invoice_model.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

// An invoice of n computed lines with GST, a discount and rounding to the rupee.
void fill(InvoiceModel& m, int n) {
    m.clear();
    m.settings.roundStepCode = QStringLiteral("6");
    m.settings.roundStyle = 1;
    for (int row = 1; row <= n; ++row) {
        InvoiceLine& l = m.line(row);
        l.prdId = row;
        l.name = QStringLiteral("PRODUCT %1").arg(row);
        l.qty = 1 + row % 17;
        l.rate = 10.25 + row % 113;
        l.discPct = row % 5;
        l.tax1Rate = 9;
        l.tax2Rate = 9;
    }
    for (int row = 1; row <= n; ++row) (void)m.CalcLine(row, col::Qty);
}

void BM_LineEdit(benchmark::State& state) {
    InvoiceModel m;
    const int n = int(state.range(0));
    fill(m, n);
    double qty = 1;
    for (auto _ : state) {
        m.line(n / 2).qty = qty;
        qty = qty == 1 ? 2 : 1;
        (void)m.CalcLine(n / 2, col::Qty);
        benchmark::DoNotOptimize(m.footer.net);
    }
}
BENCHMARK(BM_LineEdit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CalcTotals(benchmark::State& state) {
    InvoiceModel m;
    fill(m, int(state.range(0)));
    for (auto _ : state) {
        (void)m.CalcTotals();
        benchmark::DoNotOptimize(m.footer.net);
    }
}
BENCHMARK(BM_CalcTotals)->Arg(500)->Unit(benchmark::kMicrosecond);

// The budget: every iteration reports 2 ms.
void BM_TwoMilliseconds(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(0.002);
}
BENCHMARK(BM_TwoMilliseconds)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Line edit of an invoice of 500 lines", "BM_LineEdit/500", "BM_LineEdit/50",
          "the same edit on 50 lines", 12.0},
         {"Footer of an invoice of 500 lines", "BM_CalcTotals/500",
          "BM_TwoMilliseconds/iterations:10/manual_time", "a budget of 2 ms", 1.0}});
}
