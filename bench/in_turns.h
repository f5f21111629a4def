// A benchmark timed against its baseline in one loop: each turn times the
// program's call, then the baseline (the same statements straight through
// SQLite, a raw scan of the same rows, or the same save into an empty year),
// each undone outside the timing when it wrote. Timed in turns, the two meet
// the same machine: a swing of the disk's queue or of the host's load falls
// on both alike, where two loops run one after the other would each meet a
// different one.
#pragma once

#include <benchmark/benchmark.h>

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <chrono>
#include <ctime>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "sql_replay.h"
#include "targets.h"

namespace hal::bench {

// One step of a loop timed in turns: empty when it went well, else what
// failed.
using TurnStep = std::function<QString()>;

// Two loops timed in turns within one benchmark: each turn times `measured`
// on the benchmark's own clocks, undoes it, then times `other` on the same
// clocks read here and undoes that; the undos are outside the timing.
// `other`'s wall and CPU time per turn go into the counters that
// inTurnsWith(the benchmark's name, tag) names.
inline void timeInTurns(benchmark::State& state, const std::string& tag, const TurnStep& measured,
                        const TurnStep& undoMeasured, const TurnStep& other,
                        const TurnStep& undoOther) {
    // The clocks Google Benchmark reads for its own times.
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    // The fixture's pages reach the disk first, so that their write-back
    // does not run beside the timed turns.
    ::sync();
    double wall = 0.0, cpu = 0.0;
    for (auto _ : state) {
        QString error = measured();
        state.PauseTiming();
        if (error.isEmpty()) error = undoMeasured();
        if (error.isEmpty()) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = cpuNow();
            error = other();
            cpu += cpuNow() - cpuStart;
            wall +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        }
        if (error.isEmpty()) error = undoOther();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
    state.counters[tag + kWallSuffix] =
        benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
    state.counters[tag + kCpuSuffix] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// Two calls that leave nothing to undo (reads, or a run that replaces its
// own rows), timed in turns.
inline void timeInTurns(benchmark::State& state, const std::string& tag, const TurnStep& measured,
                        const TurnStep& other) {
    const TurnStep nothing = [] { return QString(); };
    timeInTurns(state, tag, measured, nothing, other, nothing);
}

// A save against the statements one warm save ran on the connections, run
// straight through SQLite: the baseline rawOf(the benchmark's name). `save`
// answers whether it saved; `undo` removes what the last save wrote. The
// connections are the year's first: the others' statements (masters,
// settings: reads outside the year's transaction) run first, then the
// year's.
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
    // Each timed turn starts from a log of writes written back and emptied:
    // the program writes its log back every few saves, and a write-back that
    // fell on one side's turn more often than on the other's (the turns and
    // their undoing repeat in a fixed order) would be timed as that side's.
    const TurnStep undone = [&] {
        if (!undo()) return QStringLiteral("the delete failed");
        for (const QSqlDatabase& db : dbs) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                return QStringLiteral("the log was not written back: ") + q.lastError().text();
        }
        return QString();
    };
    timeInTurns(
        state, kRawTag, [&] { return save() ? QString() : QStringLiteral("the save failed"); },
        undone,
        [&] {
            QString error;
            for (RawStatements& r : raw)
                if (error.isEmpty()) error = r.run();
            return error;
        },
        undone);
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
