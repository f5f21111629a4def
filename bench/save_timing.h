// A save benchmarked against raw SQLite in one loop: each turn times the
// program's save, then the statements one warm save ran on the connections,
// recorded once and run straight through SQLite; each saved document is
// undone outside the timing. Timed in turns, the two meet the same machine:
// a swing of the disk's queue or of the host's load falls on both alike,
// where two loops run one after the other would each meet a different one.
#pragma once

#include <benchmark/benchmark.h>

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <chrono>
#include <ctime>
#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "sql_replay.h"
#include "targets.h"

namespace hal::bench {

// The benchmark's own time is the program's save; the raw run's wall and
// CPU time go into the counters kRawWall and kRawCpu. `save` answers whether it saved;
// `undo` removes what the last save wrote. The connections are the year's
// first: the others' statements (masters, settings: reads outside the
// year's transaction) run first, then the year's.
inline void timeSaveAgainstRaw(benchmark::State& state, const QList<QSqlDatabase>& dbs,
                               const std::function<bool()>& save,
                               const std::function<bool()>& undo) {
    QList<QList<RecordedStatement>> recorded;
    const QString failed = recordWarmCall(dbs, save, undo, recorded);
    if (!failed.isEmpty()) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    std::list<RawStatements> raw;
    for (qsizetype i = dbs.size() - 1; i >= 0; --i) raw.emplace_back(dbs[i], recorded[i]);
    // The clocks Google Benchmark reads for its own times.
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    double rawWall = 0.0, rawCpu = 0.0;
    for (auto _ : state) {
        const bool saved = save();
        state.PauseTiming();
        if (!saved || !undo()) {
            state.SkipWithError("the save failed");
            break;
        }
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = cpuNow();
        QString error;
        for (RawStatements& r : raw)
            if (error.isEmpty()) error = r.run();
        rawCpu += cpuNow() - cpuStart;
        rawWall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!error.isEmpty() || !undo()) {
            state.SkipWithError(error.isEmpty() ? "the delete failed" : qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
    state.counters[kRawWall] = benchmark::Counter(rawWall, benchmark::Counter::kAvgIterations);
    state.counters[kRawCpu] = benchmark::Counter(rawCpu, benchmark::Counter::kAvgIterations);
}

inline void timeSaveAgainstRaw(benchmark::State& state, const QSqlDatabase& dat,
                               const QSqlDatabase& mst, const std::function<bool()>& save,
                               const std::function<bool()>& undo) {
    timeSaveAgainstRaw(state, QList<QSqlDatabase>{dat, mst}, save, undo);
}

// The rows the tables of some connections hold when this is made: undo()
// deletes every row added since (by rowid), so that a save can be made, or
// its recorded statements run, again with the same keys. Rows a save
// updates stay as it left them.
class AddedRows {
  public:
    explicit AddedRows(const QList<QSqlDatabase>& dbs) {
        for (const QSqlDatabase& db : dbs) {
            File file{db, {}};
            QSqlQuery names(db);
            names.exec(
                QStringLiteral("Select name from sqlite_master where type = 'table' And "
                               "name Not Like 'sqlite%'"));
            QStringList tables;
            while (names.next()) tables << names.value(0).toString();
            for (const QString& table : tables) {
                QSqlQuery last(db);
                // A table without rowids has no such mark and is left as it is.
                if (last.exec(
                        QStringLiteral("Select coalesce(Max(rowid), 0) from \"%1\"").arg(table)) &&
                    last.next())
                    file.marks.push_back({table, last.value(0).toLongLong()});
            }
            files_.push_back(std::move(file));
        }
    }
    // One transaction a file; then each file's log is written back, so that
    // no timed save, the program's or the raw one, pays for the checkpoint of
    // the rows an earlier one wrote and this removed.
    bool undo() const {
        for (const File& f : files_) {
            QSqlDatabase db = f.db;
            if (!db.transaction()) return false;
            for (const auto& [table, last] : f.marks) {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("Delete from \"%1\" where rowid > %2")
                                .arg(table)
                                .arg(last))) {
                    db.rollback();
                    return false;
                }
            }
            if (!db.commit()) return false;
        }
        for (const File& f : files_)
            QSqlQuery(f.db).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        return true;
    }

  private:
    struct File {
        QSqlDatabase db;
        std::vector<std::pair<QString, long long>> marks;
    };
    std::vector<File> files_;
};

}  // namespace hal::bench
