// The document store on a year of generated documents: saving a ten-line
// document (header, lines, stock and accounts postings, ties), numbering the
// next one and loading a saved one, each against a baseline measured in the
// same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "generator.h"
#include "in_turns.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "sql_replay.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kFullYear = 100000;

struct Year {
    QTemporaryDir dir;
    QSqlDatabase db;
    long long stored = 0;
    long long loadSpId = 0;  // a saved ten-line document, once one is needed
};

const bench::GeneratorOptions& options() {
    static const bench::GeneratorOptions o;
    return o;
}

// One year per size, made once for all the benchmarks of the run. The stored
// documents have five lines, which fills the year twice as fast; the
// documents the benchmarks save and load have ten.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    const QString path = y->dir.filePath(QStringLiteral("T11.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::YearData, 1).ok)
        qFatal("Could not create the year file");
    y->db = openDatabase(QStringLiteral("bench%1").arg(documents), path);
    bench::GeneratorOptions stored = options();
    stored.linesPerDocument = 5;
    QString error;
    if (!bench::fillYear(y->db, documents, stored, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    y->stored = documents;
    return *y;
}

bool save(DocStore& store, Document& doc, QString* error) {
    Transaction t(store.db());
    WriteResult st = bench::saveWithPostings(store, doc);
    if (st.ok && t.commit()) return true;
    *error = st.ok ? t.error().description : st.message();
    return false;
}

// The save into the full year timed in turns with the same save into an
// empty year (the baseline "BM_Save/100000:empty"), each document deleted
// again outside the timing, so that every save meets the same year.
void BM_Save(benchmark::State& state) {
    Year& full = yearWith(state.range(0));
    Year& empty = yearWith(0);
    DocStore fullStore(full.db), emptyStore(empty.db);
    Document fullDoc = bench::sampleDocument(full.stored, options());
    Document emptyDoc = bench::sampleDocument(empty.stored, options());
    const auto saveInto = [](DocStore& store, Document& doc) {
        QString error;
        return save(store, doc, &error) ? QString() : error;
    };
    const auto deleteFrom = [](Year& y, DocStore& store, Document& doc) {
        deleteDocument(store, QSqlDatabase(), doc.header.spId);
        doc = bench::sampleDocument(y.stored, options());
        return QString();
    };
    bench::timeInTurns(
        state, "empty", [&] { return saveInto(fullStore, fullDoc); },
        [&] { return deleteFrom(full, fullStore, fullDoc); },
        [&] { return saveInto(emptyStore, emptyDoc); },
        [&] { return deleteFrom(empty, emptyStore, emptyDoc); });
}
BENCHMARK(BM_Save)->Arg(kFullYear);

// The save into the full year timed in turns with its statements run
// straight through SQLite, each document deleted again outside the timing.
void BM_SaveAgain(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    DocStore store(y.db);
    Document doc = bench::sampleDocument(y.stored, options());
    // The key the program's save gave its document, which the raw run's
    // statements write again.
    long long saved = 0;
    bench::timeSaveAgainstRaw(
        state, {y.db},
        [&] {
            QString error;
            if (!save(store, doc, &error)) return false;
            saved = doc.header.spId;
            doc = bench::sampleDocument(y.stored, options());
            return true;
        },
        [&] { return bool(deleteDocument(store, QSqlDatabase(), saved)); });
}
BENCHMARK(BM_SaveAgain)->Arg(kFullYear);

// nextDocNo in the full year timed in turns with the same in an empty year
// (the baseline "BM_NextDocNo/100000:empty").
void BM_NextDocNo(benchmark::State& state) {
    const bench::GeneratorOptions& o = options();
    const QString prefix = bench::sampleDocument(0, o).header.docPref;
    DocStore fullStore(yearWith(state.range(0)).db), emptyStore(yearWith(0).db);
    WriteResult st;
    const auto next = [&](DocStore& store) {
        benchmark::DoNotOptimize(store.nextDocNo(o.company, o.year, o.docId, prefix, st));
        return QString();
    };
    bench::timeInTurns(
        state, "empty", [&] { return next(fullStore); }, [&] { return next(emptyStore); });
}
BENCHMARK(BM_NextDocNo)->Arg(kFullYear);

// A ten-line document saved into the year and kept there for the loads; 0
// after marking the benchmark failed.
long long documentToLoad(Year& y, benchmark::State& state) {
    if (y.loadSpId) return y.loadSpId;
    DocStore store(y.db);
    Document doc = bench::sampleDocument(y.stored, options());
    QString error;
    if (!save(store, doc, &error)) {
        state.SkipWithError(qPrintable(error));
        return 0;
    }
    ++y.stored;
    return y.loadSpId = doc.header.spId;
}

void BM_Load(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    const long long spId = documentToLoad(y, state);
    if (!spId) return;
    DocStore store(y.db);
    for (auto _ : state) benchmark::DoNotOptimize(store.loadDocument(spId));
}
BENCHMARK(BM_Load)->Arg(kFullYear);

void BM_RawLoad(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    const long long spId = documentToLoad(y, state);
    if (!spId) return;
    DocStore store(y.db);
    QList<bench::RecordedStatement> statements;
    {
        bench::StatementRecorder recorder(y.db);
        store.loadDocument(spId);
        statements = recorder.statements();
    }
    bench::RawStatements raw(y.db, statements);
    for (auto _ : state) {
        const QString error = raw.run();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_RawLoad)->Arg(kFullYear);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string full = "/" + std::to_string(kFullYear);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save a 10-line document into a year of 100,000 documents", "BM_SaveAgain" + full,
          bench::rawOf("BM_SaveAgain" + full), "raw SQLite", 1.5, bench::Clock::Cpu,
          bench::Clock::Cpu},
         {"The same save, its wall time over its CPU time (the flush)", "BM_Save" + full,
          "BM_Save" + full, "its CPU time", 0.0, bench::Clock::Wall, bench::Clock::Cpu},
         {"The same save against one into an empty year", "BM_Save" + full,
          bench::inTurnsWith("BM_Save" + full, "empty"), "empty year", 2.0, bench::Clock::Cpu,
          bench::Clock::Cpu},
         {"nextDocNo in a year of 100,000 documents", "BM_NextDocNo" + full,
          bench::inTurnsWith("BM_NextDocNo" + full, "empty"), "empty year", 2.0},
         {"loadDocument of a saved 10-line document", "BM_Load" + full, "BM_RawLoad" + full,
          "raw SQLite", 3.0}});
}
