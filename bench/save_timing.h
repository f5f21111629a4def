// The two loops of a save benchmarked against raw SQLite: the program's save
// timed, each saved document undone outside the timing; and the statements
// one warm save ran on the year and masters connections, recorded once and
// then timed straight through SQLite, undone the same way.
#pragma once

#include <benchmark/benchmark.h>

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <list>
#include <utility>
#include <vector>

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

// The statements a warm save runs on each of `dbs` (the year's connection
// first), recorded once and timed straight through SQLite: the other
// connections' statements (masters, settings: reads outside the year's
// transaction) first, then the year's.
inline void timeRawSave(benchmark::State& state, const QList<QSqlDatabase>& dbs,
                        const std::function<bool()>& save, const std::function<bool()>& undo) {
    QList<QList<RecordedStatement>> recorded;
    const QString failed = recordWarmCall(dbs, save, undo, recorded);
    if (!failed.isEmpty()) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    std::list<RawStatements> raw;
    for (qsizetype i = dbs.size() - 1; i >= 0; --i) raw.emplace_back(dbs[i], recorded[i]);
    for (auto _ : state) {
        QString error;
        for (RawStatements& r : raw)
            if (error.isEmpty()) error = r.run();
        state.PauseTiming();
        if (!error.isEmpty() || !undo()) {
            state.SkipWithError(error.isEmpty() ? "the delete failed" : qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
}

inline void timeRawSave(benchmark::State& state, const QSqlDatabase& dat, const QSqlDatabase& mst,
                        const std::function<bool()>& save, const std::function<bool()>& undo) {
    timeRawSave(state, QList<QSqlDatabase>{dat, mst}, save, undo);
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
