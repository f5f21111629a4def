// The raw baseline most report benchmarks measure against: one statement
// stepped straight through SQLite, every row's columns read as numbers.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace hal::bench {

// Runs sql once for each iteration of the state and sums columns first to
// last (0-based, both included) of every row; a statement that does not
// prepare ends the benchmark with SQLite's message.
inline void measureRawScan(benchmark::State& state, sqlite3* db, const char* sql, int first,
                           int last) {
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = first; i <= last; ++i) sum += sqlite3_column_double(stmt, i);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace hal::bench
