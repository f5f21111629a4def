// The raw baseline most report benchmarks measure against: one statement
// stepped straight through SQLite, every row's columns read as numbers.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

namespace hal::bench {

// Runs sql once and sums columns first to last (0-based, both included) of
// every row: empty when it ran, else SQLite's message for a statement that
// does not prepare.
inline QString rawScanOnce(sqlite3* db, const char* sql, int first, int last) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = first; i <= last; ++i) sum += sqlite3_column_double(stmt, i);
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    return QString();
}

// rawScanOnce for each iteration of the state; a statement that does not
// prepare ends the benchmark with SQLite's message.
inline void measureRawScan(benchmark::State& state, sqlite3* db, const char* sql, int first,
                           int last) {
    for (auto _ : state) {
        const QString error = rawScanOnce(db, sql, first, last);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

}  // namespace hal::bench
