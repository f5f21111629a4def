// The two loops of a save benchmarked against raw SQLite: the program's save
// timed, each saved document undone outside the timing; and the statements
// one warm save ran on the year and masters connections, recorded once and
// then timed straight through SQLite, undone the same way.
#pragma once

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <functional>

#include "sql_replay.h"

namespace hal::bench {

// `save` answers whether it saved; `undo` removes what the last save wrote.
inline void timeSave(benchmark::State& state, const std::function<bool()>& save,
                     const std::function<bool()>& undo) {
    for (auto _ : state) {
        const bool saved = save();
        state.PauseTiming();
        if (!saved || !undo()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.ResumeTiming();
    }
}

inline void timeRawSave(benchmark::State& state, const QSqlDatabase& dat, const QSqlDatabase& mst,
                        const std::function<bool()>& save, const std::function<bool()>& undo) {
    QList<QList<RecordedStatement>> recorded;
    const QString failed = recordWarmCall({dat, mst}, save, undo, recorded);
    if (!failed.isEmpty()) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    RawStatements raw(dat, recorded[0]);
    RawStatements rawMasters(mst, recorded[1]);
    for (auto _ : state) {
        QString error = rawMasters.run();
        if (error.isEmpty()) error = raw.run();
        state.PauseTiming();
        if (!error.isEmpty() || !undo()) {
            state.SkipWithError(error.isEmpty() ? "the delete failed" : qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
}

}  // namespace hal::bench
