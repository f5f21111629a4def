// The receipt note going to the year file: saving a twenty-line
// non-returnable note (header, lines with new pack codes, the code file's
// rows, stock, offers, tie and weighted rates) into a year of 100,000 notes
// whose 1,000,000 lines carry pack codes, against the same into an empty
// year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "bench_prompter.h"
#include "company_year.h"
#include "inventory/goods_note_save.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;
using namespace hal::inventory;

namespace {

constexpr long long kFullYear = 100000;
constexpr long long kNoteParty = 1001;  // the first generated party

struct NoteYear : bench::GeneratedCompany {
    bench::BenchPrompter prompter;
    long long nextNo = 1;
};

// Every generated line gets a pack code of the year, numbered by its key,
// as the notes' own saves would have given them: one statement.
void addPackCodes(const QSqlDatabase& db) {
    if (!execSql(db,
                 QStringLiteral("Update SPDet Set PackcodeNo = SPDetId, PackCode = ? || SPDetId"),
                 {QStringLiteral("B1")}))
        qFatal("Could not give the lines their pack codes");
}

NoteYear& noteYearWith(long long documents) {
    static std::map<long long, std::unique_ptr<NoteYear>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<NoteYear>();
    bench::GeneratorOptions o;
    o.docId = 125;
    o.linesPerDocument = 10;
    bench::makeGeneratedCompany(*y, QStringLiteral("benchGoodsSave%1").arg(documents), documents,
                                o);
    addPackCodes(y->session->cnDat);
    // The company's code file, which the save attaches for its pack codes.
    Session& s = *y->session;
    s.strCodeDbPath = y->dir.filePath(QStringLiteral("C1.sdb"));
    if (!schema::createDatabaseFile(s.strCodeDbPath, schema::Role::Codes, 1).ok)
        qFatal("Could not create the code file");
    return *y;
}

// Twenty lines of products in turn, each accepting what it received.
void fillNote(GoodsNoteLines& lines) {
    const GoodsNoteColumns& c = lines.col();
    lines.setRows(0);
    for (int i = 1; i <= 20; ++i) {
        const int r = lines.appendRow();
        const long long prd = 1 + i * 7 % 400;
        lines.setCell(r, c.prdId, QString::number(prd));
        lines.setCell(r, c.name, QStringLiteral("PRODUCT %1").arg(prd));
        lines.setCell(r, c.unitId, QStringLiteral("1"));
        lines.setCell(r, c.unit, QStringLiteral("NOS"));
        const QString qty = QString::number(1 + i % 17);
        for (int col : {c.challan, c.received, c.accepted}) lines.setCell(r, col, qty);
        lines.setCell(r, c.rate, QString::number(10.25 + i % 113));
    }
    lines.appendRow();
}

void BM_SaveGoodsNote(benchmark::State& state) {
    NoteYear& y = noteYearWith(state.range(0));
    const GoodsNoteKind& kind = *goodsNoteKind(125);
    GoodsNoteLines lines(kind);
    fillNote(lines);
    const GoodsNoteColumns& c = lines.col();
    for (auto _ : state) {
        // Each save gives its lines new pack codes.
        for (int r = 0; r < lines.rows(); ++r) {
            lines.setCell(r, c.packCode, QString());
            lines.setCell(r, c.packCodeNo, QString());
        }
        GoodsNoteTyped t;
        t.docPref = QStringLiteral("BENCH");
        t.docNo = QString::number(y.nextNo++);
        t.docDate = QDate(2024, 9, 30);
        t.partyId = kNoteParty;
        if (!SaveDocument(*y.session, kind, lines, t, {}, {}).saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveGoodsNote)->Arg(0)->Arg(kFullYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 20-line receipt note into 100,000 notes (1,000,000 pack-coded lines)",
          "BM_SaveGoodsNote/100000", "BM_SaveGoodsNote/0", "the same into an empty year", 1.5}});
}
