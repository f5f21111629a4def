// Quotations going into the year file: saving a ten-line quotation with two
// terms against the same statements run straight through SQLite, and the
// number proposed for a prefix in a year of 100,000 quotations against the
// same proposal in an empty year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "company_year.h"
#include "in_turns.h"
#include "platform/prompter.h"
#include "sales/quotation.h"
#include "sql_replay.h"
#include "targets.h"
#include "trade/trade_kind.h"

using namespace hal;
using namespace hal::sales;

namespace {

// Drives both the benchmark's argument and the name main looks up; the description in main states
// the size in words and has to be changed by hand.
constexpr long long kFullYear = 100000;

// Members are destroyed in reverse order and before the base, so kind goes before the prompter and
// the session it was made from. Keep it declared last.
struct QuotationYear : bench::GeneratedCompany {
    ScriptedPrompter prompter;
    std::unique_ptr<DocumentKind> kind;
};

// Shared by the generated year and by the sample document in BM_QuotationProposal, so that the
// prefix asked for is one the generator gives with these same options.
bench::GeneratorOptions quotationOptions() {
    bench::GeneratorOptions o;
    o.docId = kQuotationKind;
    o.linesPerDocument = 3;
    return o;
}

// One year per size, made once for the run: masters and a year of generated
// quotations.
QuotationYear& quotationYearWith(long long documents) {
    static std::map<long long, std::unique_ptr<QuotationYear>> years;
    // Runs while the map is still empty, before the lookup below adds an entry, so a second size
    // does not register the release again.
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<QuotationYear>();
    bench::makeGeneratedCompany(*y, QStringLiteral("benchQuotation%1").arg(documents), documents,
                                quotationOptions());
    // Needs the session, so it can only follow makeGeneratedCompany. The callback answers with the
    // quotation kind whatever the state of the year.
    y->kind = std::make_unique<DocumentKind>(
        tradeDocumentKind(*y->session, y->prompter, [] { return kQuotationKind; }));
    return *y;
}

// Ten lines of generated products with a quantity, a discount and GST.
void fillLines(QuotationLines& lines) {
    lines.clear();
    for (int row = 0; row < 10; ++row) {
        QuotationProduct p;
        // Products 1, 8, 15 and so on up to 64, one different product for each row.
        p.prdId = 1 + row * 7;
        p.name = QStringLiteral("PRODUCT %1").arg(p.prdId);
        p.unitId = 1;
        p.rate = 10.25 + row;
        QuotationTaxEntry tax;
        tax.taxType = 4;
        tax.taxRate = 9;
        tax.sgstRate = 9;
        // The product goes in before the quantity and discount, which are then entered cell by
        // cell through the same call with a column each. Quantities run 1, 2, 3, 4 and start
        // again, so row 5 gets 2.
        lines.fillProduct(row, p, tax, true);
        lines.keepEntryRow();
        WriteResult told;
        lines.enter(row, qcol::Qty, QString::number(1 + row % 4), told);
        lines.enter(row, qcol::Disc1Rate, QStringLiteral("2"), told);
    }
}

QuotationHeader quotationHeader() {
    QuotationHeader h;
    h.docPref = QStringLiteral("QTN");
    h.docDate = QDate(2024, 9, 30);
    h.billDate = h.docDate;
    h.partyId = 1;
    h.billNo = QStringLiteral("REF 7");
    return h;
}

const QList<QuotationTerm> kTerms{{1, QStringLiteral("DELIVERY"), QStringLiteral("7 days")},
                                  {2, QStringLiteral("PAYMENT"), QStringLiteral("30 days")}};

void BM_SaveQuotation(benchmark::State& state) {
    QuotationYear& y = quotationYearWith(0);
    QuotationLines lines;
    fillLines(lines);
    const QuotationHeader h = quotationHeader();
    // Carries the id from the save callback to the delete callback; both capture it by reference,
    // so it must outlive the timing call.
    long long spId = 0;
    bench::timeSaveAgainstRaw(
        state, y.session->cnDat, y.session->cnMst,
        [&] {
            const QuotationSaved r = SaveQuotation(*y.session, h, lines, kTerms, 0);
            spId = r.spId;
            return r.saved;
        },
        [&] { return spId > 0 && DeleteQuotation(*y.session, spId); });
}
BENCHMARK(BM_SaveQuotation);

// Asking for a number saves nothing, so every iteration must get the same answer: 1 in the empty
// year and 100,001 in the full one. The empty year is the same object BM_SaveQuotation works on,
// which is why that benchmark's deletions matter here.
void BM_QuotationProposal(benchmark::State& state) {
    QuotationYear& y = quotationYearWith(state.range(0));
    // Read from the generator and not written as a literal, so the lookup in the full year meets
    // the generated quotations. It is built before the loop and stays out of the timing.
    const QString prefix = bench::sampleDocument(0, quotationOptions()).header.docPref;
    for (auto _ : state) {
        WriteResult told;
        const long long no = y.kind->nextNumber(prefix, told);
        if (no != state.range(0) + 1) state.SkipWithError("wrong number proposed");
        benchmark::DoNotOptimize(no);
    }
}
BENCHMARK(BM_QuotationProposal)->Arg(0)->Arg(kFullYear);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string full = "/" + std::to_string(kFullYear);
    // The save has no baseline benchmark of its own: rawOf gives the name under which its raw
    // turns are reported. The proposal is compared with its own run at argument 0.
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 10-line quotation with two terms", "BM_SaveQuotation",
          bench::rawOf("BM_SaveQuotation"), "raw SQLite running the same statements", 1.5,
          bench::Clock::Cpu, bench::Clock::Cpu},
         {"Quotation number proposal in a year of 100,000 quotations",
          "BM_QuotationProposal" + full, "BM_QuotationProposal/0", "empty year", 2.0}});
}
