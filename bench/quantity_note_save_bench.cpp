// The quantity-only receipt note going to the year file: saving a
// twenty-line resale note (header, lines at rate 0, stock, offers, tie and
// extra fields; no pack codes, code file or weighted rates) into a year of
// 100,000 such notes, against the same into an empty year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "bench_prompter.h"
#include "company_year.h"
#include "inventory/goods_note_save.h"
#include "targets.h"

using namespace hal;
using namespace hal::inventory;

namespace {

// Registered as a benchmark argument, so it becomes part of the name BM_SaveQuantityNote/100000
// that main spells out by hand; the two must change together.
constexpr long long kFullYear = 100000;
// Serves both as the kind of the generated notes and as the kind saved, so each save meets a year
// full of its own kind.
constexpr long long kResaleKind = 127;
constexpr long long kFirstParty = 1001;  // the first generated party

struct QuantityNoteYear : bench::GeneratedCompany {
    bench::BenchPrompter prompter;
    // Kept with the year and not in the benchmark function, because Google Benchmark may call that
    // function several times on the same year; a local counter would start again at 1 and repeat
    // numbers already saved.
    long long nextNo = 1;
};

QuantityNoteYear& quantityNoteYear(long long documents) {
    static std::map<long long, std::unique_ptr<QuantityNoteYear>> years;
    // The map is empty only on the first call, so the release is registered once however many
    // sizes are made.
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    // For a new size the lookup inserts a null pointer, which falls through to the making below;
    // later calls return the year already there.
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<QuantityNoteYear>();
    bench::GeneratorOptions o;
    o.docId = kResaleKind;
    o.linesPerDocument = 10;
    // The size is part of the name because both years are held at the same time.
    bench::makeGeneratedCompany(*y, QStringLiteral("benchQuantityNote%1").arg(documents), documents,
                                o);
    return *y;
}

void BM_SaveQuantityNote(benchmark::State& state) {
    QuantityNoteYear& y = quantityNoteYear(state.range(0));
    const GoodsNoteKind& kind = *goodsNoteKind(kResaleKind);
    GoodsNoteLines lines(kind);
    const GoodsNoteColumns& c = lines.col();
    lines.setRows(0);
    for (int i = 1; i <= 20; ++i) {
        const int r = lines.appendRow();
        // The step of 7 gives twenty different products, from 8 at i = 1 to 141 at i = 20; the
        // remainder by 400 does not wrap at this count.
        const long long prd = 1 + i * 7 % 400;
        lines.setCell(r, c.prdId, QString::number(prd));
        lines.setCell(r, c.unitId, QStringLiteral("1"));
        // Challan and received take this quantity, and accepted below is one less to leave room
        // for the one rejected: i = 1 gives 3 received, 1 rejected and 2 accepted; i = 17 gives 2,
        // 1 and 1.
        const QString qty = QString::number(2 + i % 17);
        for (int col : {c.challan, c.received}) lines.setCell(r, col, qty);
        lines.setCell(r, c.rejected, QStringLiteral("1"));
        lines.setCell(r, c.accepted, QString::number(1 + i % 17));
    }
    // The save is handed a last row with no cell set after the twenty filled ones.
    lines.appendRow();
    GoodsNoteTyped t;
    t.docPref = QStringLiteral("BENCH");
    t.docDate = QDate(2024, 9, 30);
    t.partyId = kFirstParty;
    for (auto _ : state) {
        // Only the number changes between saves. The saved notes stay in the year, so the year
        // that starts empty grows as the iterations run.
        t.docNo = QString::number(y.nextNo++);
        if (!SaveDocument(*y.session, kind, lines, t, {}, {}).saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveQuantityNote)->Arg(0)->Arg(kFullYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv,
                                {{"Save of a 20-line resale receipt note into 100,000 such notes",
                                  "BM_SaveQuantityNote/100000", "BM_SaveQuantityNote/0",
                                  "the same into an empty year", 1.5}});
}
