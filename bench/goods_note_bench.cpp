// Goods-note numbering: the next number of a prefix (the proposal) and the
// look-up of a typed prefix and number, each in a year of 100,000
// non-returnable receipt notes against the same in an empty year; and the
// proposal of a rejection dispatch note over the common dispatch series in a
// year of 100,000 dispatch notes against an empty year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "company_year.h"
#include "core/query.h"
#include "core/session.h"
#include "inventory/dispatch_note_store.h"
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

// One year per size and kind, made once and kept to the end of the program:
// its connections must not close after the application object is gone. The
// dispatch notes (156) share the common series with the returnable ones.
GoodsYear& yearWith(long long documents, int docId = 125) {
    static std::map<std::pair<long long, int>, GoodsYear*> years;
    GoodsYear*& y = years[{documents, docId}];
    if (y) return *y;
    y = new GoodsYear;
    bench::GeneratorOptions o;
    o.docId = docId;
    o.linesPerDocument = 3;
    bench::makeGeneratedCompany(
        y->company, QStringLiteral("benchGoods%1_%2").arg(documents).arg(docId), documents, o);
    Session& s = *y->company.session;
    if (docId == 125) {
        y->kind = std::make_unique<DocumentKind>(
            inventory::goodsNoteDocumentKind(s, *inventory::goodsNoteKind(125), y->prompter));
        return *y;
    }
    for (int kind : {156, 158})
        runQuery(s.cnSet,
                 QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId, GDNExt1, GDNExt2) "
                                "values (?, ?, ?, 0, ' ')"),
                 {kind, s.intSelNewId, kind});
    y->kind = std::make_unique<DocumentKind>(
        inventory::dispatchDocumentKind(s, *inventory::dispatchNoteKind(docId), y->prompter));
    return *y;
}

void BM_GoodsNoteProposal(benchmark::State& state) {
    GoodsYear& y = yearWith(state.range(0));
    const QString prefix = QStringLiteral(" inv ");
    for (auto _ : state) {
        WriteResult told;
        const long long no = y.kind->nextNumber(prefix, told);
        if (no != state.range(0) + 1) state.SkipWithError("wrong number proposed");
        benchmark::DoNotOptimize(no);
    }
}
BENCHMARK(BM_GoodsNoteProposal)->Arg(0)->Arg(kFullYear);

void BM_DispatchNoteProposal(benchmark::State& state) {
    GoodsYear& y = yearWith(state.range(0), 156);
    const QString prefix = QStringLiteral(" inv ");
    for (auto _ : state) {
        WriteResult told;
        const long long no = y.kind->nextNumber(prefix, told);
        if (no != state.range(0) + 1) state.SkipWithError("wrong number proposed");
        benchmark::DoNotOptimize(no);
    }
}
BENCHMARK(BM_DispatchNoteProposal)->Arg(0)->Arg(kFullYear);

void BM_GoodsNoteLookUp(benchmark::State& state) {
    GoodsYear& y = yearWith(state.range(0));
    const QString prefix = QStringLiteral("Inv");
    const long long number = state.range(0) / 2 + 1;
    for (auto _ : state) {
        WriteResult told;
        const long long id = y.kind->find(prefix, number, told);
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
          "BM_GoodsNoteLookUp" + full, "BM_GoodsNoteLookUp/0", "empty year", 2.0},
         {"Dispatch-note number proposal over the common series in a year of 100,000 notes",
          "BM_DispatchNoteProposal" + full, "BM_DispatchNoteProposal/0", "empty year", 2.0}});
}
