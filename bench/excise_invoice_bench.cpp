// The footer of an excise trading sales invoice of 500 lines, worked out
// again as after every cell typed, against a plain loop summing the same
// lines' figures from their texts: the footer's own work over the sums (the
// cascade, the net and its rounding) must stay small beside them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/positional_text.h"
#include "platform/money.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

constexpr int kInvoiceLines = 500;

// 500 lines with values, discounts, tax, duty and cess in their cells.
ExciseInvoiceModel& invoice() {
    static ExciseInvoiceModel m;
    if (m.rowCount() > 1) return m;
    for (int i = 0; i < kInvoiceLines; ++i) {
        const int row = m.rowCount();
        m.setText(row, scol::PrdId, QString::number(i + 1));
        m.appendRowAfterFilled(scol::PrdId);
        const double value = 100 + i * 3.17;
        m.setText(row, scol::Value, QString::number(value, 'f', 2));
        m.setText(row, scol::Disc1Val, QString::number(value * 0.05, 'f', 2));
        m.setText(row, scol::Disc2Val, QString::number(value * 0.02, 'f', 2));
        m.setText(row, scol::TaxVal, QString::number(value * 0.125, 'f', 2));
        m.setText(row, scol::ExTotal, QString::number(12.5 + i, 'f', 2));
        m.setText(row, scol::ECessVal, QString::number(0.25 + i * 0.02, 'f', 2));
    }
    return m;
}

void BM_CalcFooter(benchmark::State& state) {
    const ExciseInvoiceModel& m = invoice();
    ExciseInvoiceFooter f;
    f.text[kInvDiscRate] = QStringLiteral("5");
    f.text[kInvVatRate] = QStringLiteral("12.5");
    f.text[kInvFreightRate] = QStringLiteral("2");
    f.text[kInvServiceRate] = QStringLiteral("1");
    f.rounding = {QStringLiteral("6"), 2};
    for (auto _ : state) {
        WriteResult told;
        f.calc(m, -1, told);
        benchmark::DoNotOptimize(f.net);
    }
}
BENCHMARK(BM_CalcFooter);

void BM_PlainSums(benchmark::State& state) {
    const ExciseInvoiceModel& m = invoice();
    for (auto _ : state) {
        Money gross, excise, cess;
        for (int r = 1; r <= m.rowCount(); ++r) {
            auto cell = [&](int c) { return Money::fromDouble(postext::valueOf(m.text(r, c))); };
            gross += cell(scol::Value) - cell(scol::Disc1Val) - cell(scol::Disc2Val) +
                     cell(scol::TaxVal);
            excise += cell(scol::ExTotal);
            cess += cell(scol::ECessVal);
        }
        benchmark::DoNotOptimize(gross);
        benchmark::DoNotOptimize(excise);
        benchmark::DoNotOptimize(cess);
    }
}
BENCHMARK(BM_PlainSums);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"the footer of an excise trading sales invoice of 500 lines", "BM_CalcFooter",
          "BM_PlainSums", "summing the same lines' figures in a plain loop", 3.0}});
}
