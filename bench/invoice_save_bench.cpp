// The sales invoice going to and from the year file: saving a ten-line GST
// invoice (header, lines, stock, offers, excise register, accounts, open
// item) into a year of 100,000 invoices against raw SQLite running the
// statements the save runs, and against the same save into an empty year;
// and reading a saved invoice of 500 lines back into the model against one
// of 50.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "company_year.h"
#include "in_turns.h"
#include "platform/prompter.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_save.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

struct Year : bench::GeneratedCompany {
    ScriptedPrompter prompter;
    long long nextNo = 1;
    std::unique_ptr<bench::AddedRows> generated;  // the year as generated
};

constexpr int kLines = 10;

// One company per size, made once for the run: masters, settings and a year
// of generated invoices.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::makeGeneratedCompany(*y, QStringLiteral("benchInvoice%1").arg(documents), documents,
                                bench::GeneratorOptions());
    const Session& s = *y->session;
    y->generated =
        std::make_unique<bench::AddedRows>(QList<QSqlDatabase>{s.cnDat, s.cnMst, s.cnSet});
    return *y;
}

void fill(InvoiceModel& m, int lines) {
    m.clear();
    m.settings.roundStepCode = QStringLiteral("6");
    m.settings.roundStyle = 1;
    for (int row = 1; row <= lines; ++row) {
        InvoiceLine& l = m.line(row);
        l.prdId = 1 + row % 400;
        l.name = QStringLiteral("PRODUCT %1").arg(row);
        l.unitId = 1;
        l.qty = 1 + row % 17;
        l.rate = 10.25 + row % 113;
        l.taxTypeId = 4;
        l.tax1Rate = 9;
        l.tax2Rate = 9;
    }
    for (int row = 1; row <= lines; ++row) (void)m.CalcLine(row, col::Qty);
}

InvoiceHeader header(Year& y) {
    InvoiceHeader h;
    h.docId = 165;
    h.docPref = QStringLiteral("BENCH");
    h.docNo = QString::number(y.nextNo++);
    h.docDate = QDate(2024, 9, 30);
    h.dueDate = h.docDate;
    h.partyId = 1;
    return h;
}

// The save into the full year timed in turns with the same save into an
// empty year, each saved invoice removed again outside the timing, so that
// every save meets the same year.
void BM_SaveInvoice(benchmark::State& state) {
    Year& full = yearWith(state.range(0));
    Year& empty = yearWith(0);
    InvoiceModel m;
    fill(m, kLines);
    const auto saveInto = [&](Year& y) {
        return SaveInvoice(*y.session, m, header(y), {}, y.prompter).saved
                   ? QString()
                   : QStringLiteral("the save failed");
    };
    const auto undo = [](Year& y) {
        return y.generated->undo() ? QString() : QStringLiteral("the delete failed");
    };
    bench::timeInTurns(
        state, "empty", [&] { return saveInto(full); }, [&] { return undo(full); },
        [&] { return saveInto(empty); }, [&] { return undo(empty); });
}
BENCHMARK(BM_SaveInvoice)->Arg(100000)->Unit(benchmark::kMillisecond);

// The save into the full year, each saved invoice removed again outside the
// timing, so that every save meets the same year as the raw run.
void BM_SaveInvoiceAgain(benchmark::State& state) {
    Year& y = yearWith(100000);
    InvoiceModel m;
    fill(m, kLines);
    const Session& s = *y.session;
    bench::timeSaveAgainstRaw(
        state, {s.cnDat, s.cnMst, s.cnSet},
        [&] { return SaveInvoice(*y.session, m, header(y), {}, y.prompter).saved; },
        [&] { return y.generated->undo(); });
}
BENCHMARK(BM_SaveInvoiceAgain)->Unit(benchmark::kMillisecond);

void BM_LoadInvoice(benchmark::State& state) {
    Year& y = yearWith(0);
    InvoiceModel m;
    fill(m, int(state.range(0)));
    const SaveResult saved = SaveInvoice(*y.session, m, header(y), {}, y.prompter);
    if (!saved.saved) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        InvoiceModel shown;
        InvoiceHeader h;
        InvoiceIds ids;
        WriteResult told;
        if (!LoadInvoice(*y.session, saved.ids.spId, shown, h, ids, told))
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(shown.footer.net);
    }
}
BENCHMARK(BM_LoadInvoice)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 10-line invoice into 100,000 invoices", "BM_SaveInvoiceAgain",
          bench::rawOf("BM_SaveInvoiceAgain"), "raw SQLite, same statements", 1.5},
         {"Save of a 10-line invoice into 100,000 invoices", "BM_SaveInvoiceAgain",
          bench::rawOf("BM_SaveInvoiceAgain"), "raw SQLite, same statements", 1.5,
          bench::Clock::Cpu, bench::Clock::Cpu},
         {"Save of a 10-line invoice into 100,000 invoices", "BM_SaveInvoice/100000",
          bench::inTurnsWith("BM_SaveInvoice/100000", "empty"), "the same save into an empty year",
          1.5},
         {"Loading a saved invoice of 500 lines", "BM_LoadInvoice/500", "BM_LoadInvoice/50",
          "the same load of 50 lines", 12.0}});
}
