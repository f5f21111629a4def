// Saving a ten-line document (header, lines, stock and accounts postings,
// ties) into a year that already holds 0 or 100,000 documents; numbering the
// next document and loading a stored one in the same years, and raw SQLite
// readings of the same rows as the baseline of the load.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
    long long stored = 0;
};

bench::GeneratorOptions options() {
    return {};
}

// One prepared year per size, kept for all the runs of the program.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    const QString masters = y->dir.filePath(QStringLiteral("M1.sdb"));
    schema::createDatabaseFile(masters, schema::Role::Masters, 1);
    QString error;
    {
        QSqlDatabase cnMst = openDatabase(QStringLiteral("benchM%1").arg(documents), masters);
        if (!bench::fillMasters(cnMst, options(), &error))
            qFatal("Could not fill the masters: %s", qPrintable(error));
    }
    closeDatabase(QStringLiteral("benchM%1").arg(documents));
    const QString path = y->dir.filePath(QStringLiteral("T11.sdb"));
    schema::createDatabaseFile(path, schema::Role::YearData, 1);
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
        StoreStatus st = bench::saveWithPostings(store, doc);
        if (!st.ok || !t.commit()) {
            state.SkipWithError(qPrintable(st.message()));
            break;
        }
        // Keep the year at its size: the next save meets the same file.
        state.PauseTiming();
        deleteDocument(y.db, doc.header.spId);
        --n;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveTenLineDocument)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_NextDocNo(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    DocStore store(y.db);
    const bench::GeneratorOptions o = options();
    for (auto _ : state) {
        const long long next = store.nextDocNo(o.company, o.year, o.docId, QStringLiteral("INV"));
        if (next <= 0) {
            state.SkipWithError("no number");
            break;
        }
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(BM_NextDocNo)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ProposedPrefix(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    DocStore store(y.db);
    const bench::GeneratorOptions o = options();
    for (auto _ : state) benchmark::DoNotOptimize(store.proposedPrefix(o.company, o.year, o.docId));
}
BENCHMARK(BM_ProposedPrefix)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A ten-line document in the middle of a full year.
constexpr long long kFullYear = 100000;
constexpr long long kLoadedId = kFullYear / 2;

void BM_LoadTenLineDocument(benchmark::State& state) {
    Year& y = yearWith(kFullYear);
    DocStore store(y.db);
    for (auto _ : state) {
        std::optional<Document> doc = store.loadDocument(kLoadedId);
        if (!doc || doc->lines.size() != options().linesPerDocument) {
            state.SkipWithError("document not loaded");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LoadTenLineDocument)->Unit(benchmark::kMicrosecond);

// Reads every column of the column's type, as the store's reading would.
long long readRow(sqlite3_stmt* s) {
    long long sum = 0;
    const int n = sqlite3_column_count(s);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(s, i);
                break;
            case SQLITE_FLOAT:
                sum += static_cast<long long>(sqlite3_column_double(s, i));
                break;
            case SQLITE_TEXT:
                sum += sqlite3_column_bytes(s, i);
                sum += *sqlite3_column_text(s, i);
                break;
            default:
                break;
        }
    }
    return sum;
}

void BM_LoadTenLineDocumentRaw(benchmark::State& state) {
    Year& y = yearWith(kFullYear);
    sqlite3* db = sqliteHandle(y.db);
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_prepare_v2(db, "Select * from SP where SPId = ?", -1, &header, nullptr);
    sqlite3_prepare_v2(db, "Select * from SPDet where SPId = ? Order By SrNo", -1, &lines, nullptr);
    for (auto _ : state) {
        long long sum = 0;
        int rows = 0;
        sqlite3_bind_int64(header, 1, kLoadedId);
        while (sqlite3_step(header) == SQLITE_ROW) sum += readRow(header);
        sqlite3_reset(header);
        sqlite3_bind_int64(lines, 1, kLoadedId);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sum += readRow(lines);
            ++rows;
        }
        sqlite3_reset(lines);
        if (rows != options().linesPerDocument) {
            state.SkipWithError("document not read");
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(header);
    sqlite3_finalize(lines);
}
BENCHMARK(BM_LoadTenLineDocumentRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
