// Saving a ten-line document (header, lines, stock and accounts postings,
// ties) into a year that already holds 0 or 100,000 documents.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "schema/schema.h"
#include "generator.h"
#include "platform/database.h"

using namespace hal;

namespace {

struct Year {
    QTemporaryDir dir;
    QSqlDatabase db;
    // Also the index handed to sampleDocument for the next save, so a new document follows the
    // ones already filled in.
    long long stored = 0;
};

bench::GeneratorOptions options() {
    return {};
}

// One prepared year per size, kept for all the runs of the program.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    // Indexing adds an empty pointer for a size not seen before, and y refers to that slot, so the
    // assignment below also fills the map.
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    const QString masters = y->dir.filePath(QStringLiteral("M1.sdb"));
    schema::createDatabaseFile(masters, schema::Role::Masters, 1);
    QString error;
    {
        // The inner block ends cnMst before closeDatabase is called on its connection name.
        QSqlDatabase cnMst = openDatabase(QStringLiteral("benchM%1").arg(documents), masters);
        if (!bench::fillMasters(cnMst, options(), &error))
            qFatal("Could not fill the masters: %s", qPrintable(error));
    }
    closeDatabase(QStringLiteral("benchM%1").arg(documents));
    const QString path = y->dir.filePath(QStringLiteral("T11.sdb"));
    schema::createDatabaseFile(path, schema::Role::YearData, 1);
    // The size is part of the connection name (bench0, bench100000), because both years stay open
    // side by side in one process.
    y->db = openDatabase(QStringLiteral("bench%1").arg(documents), path);
    if (!bench::fillYear(y->db, documents, options(), &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    y->stored = documents;
    return *y;
}

void BM_SaveTenLineDocument(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    DocStore store(y.db);
    long long n = y.stored;
    for (auto _ : state) {
        Document doc = bench::sampleDocument(n++, options());
        Transaction t(y.db);
        WriteResult st = bench::saveWithPostings(store, doc);
        if (!st.ok || !t.commit()) {
            state.SkipWithError(qPrintable(st.message()));
            break;
        }
        // Keep the year at its size: the next save meets the same file.
        state.PauseTiming();
        deleteDocument(y.db, doc.header.spId);
        // Stepping back makes every iteration save the same document: with 100,000 stored, each
        // turn builds sample 100000 again, so its key is free only because of the delete above.
        --n;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveTenLineDocument)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever is left in argv is a
    // mistake and ends the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
