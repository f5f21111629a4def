// Receipt-note numbering: the next number of a prefix (the proposal) and the
// look-up of a typed prefix and number, each in a year of 100,000
// non-returnable receipt notes against the same in an empty year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "company_year.h"
#include "inventory/goods_note_lookups.h"
#include "platform/prompter.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kFullYear = 100000;

struct GoodsYear {
    bench::GeneratedCompany company;
    ScriptedPrompter prompter;
    std::unique_ptr<DocumentKind> kind;
};

// One year per size, made once and kept to the end of the program: its
// connections must not close after the application object is gone.
GoodsYear& yearWith(long long documents) {
    static std::map<long long, GoodsYear*> years;
    GoodsYear*& y = years[documents];
    if (y) return *y;
    y = new GoodsYear;
    bench::GeneratorOptions o;
    o.docId = 125;
    o.linesPerDocument = 3;
    bench::makeGeneratedCompany(y->company, QStringLiteral("benchGoods%1").arg(documents),
                                documents, o);
    y->kind = std::make_unique<DocumentKind>(inventory::goodsNoteDocumentKind(
        *y->company.session, *inventory::goodsNoteKind(125), y->prompter));
    return *y;
}

void BM_GoodsNoteProposal(benchmark::State& state) {
    GoodsYear& y = yearWith(state.range(0));
    const QString prefix = QStringLiteral(" inv ");
    for (auto _ : state) {
        const long long no = y.kind->nextNumber(prefix);
        if (no != state.range(0) + 1) state.SkipWithError("wrong number proposed");
        benchmark::DoNotOptimize(no);
    }
}
BENCHMARK(BM_GoodsNoteProposal)->Arg(0)->Arg(kFullYear);

void BM_GoodsNoteLookUp(benchmark::State& state) {
    GoodsYear& y = yearWith(state.range(0));
    const QString prefix = QStringLiteral("Inv");
    const long long number = state.range(0) / 2 + 1;
    for (auto _ : state) {
        const long long id = y.kind->find(prefix, number);
        if ((id > 0) != (state.range(0) > 0)) state.SkipWithError("wrong note found");
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_GoodsNoteLookUp)->Arg(0)->Arg(kFullYear);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string full = "/" + std::to_string(kFullYear);
    return bench::runBenchmarks(
        argc, argv,
        {{"Receipt-note number proposal in a year of 100,000 notes", "BM_GoodsNoteProposal" + full,
          "BM_GoodsNoteProposal/0", "empty year", 2.0},
         {"Receipt-note look-up of a prefix and number in a year of 100,000 notes",
          "BM_GoodsNoteLookUp" + full, "BM_GoodsNoteLookUp/0", "empty year", 2.0}});
}
