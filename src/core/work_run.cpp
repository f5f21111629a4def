#include "core/work_run.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/database.h"
#include "platform/raw_rows.h"

namespace hal {

namespace {

// Writes a work file's log back into the file on a connection and thread of
// its own. A writer never waits for it: its checkpoints take no lock a writer
// needs for long and give up on whatever a reader or writer holds (there is
// no busy handler), leaving the rest for the next round.
class WorkCheckpointer {
  public:
    // The connection it checkpoints on, opened on the caller's thread; null
    // when the file could not be opened.
    static std::unique_ptr<WorkCheckpointer> open(const QString& path) {
        sqlite3* db = nullptr;
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        // A checkpoint flushes the log before it writes the file and the
        // file before the log may be reused.
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        return std::unique_ptr<WorkCheckpointer>(new WorkCheckpointer(db));
    }

    ~WorkCheckpointer() { stop(); }

    // A round of checkpointing soon, asked by a commit that left a log of
    // `frames` frames.
    void request(int frames) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_ = true;
            frames_ = frames;
        }
        wake_.notify_one();
    }

    // Before a run's transaction: once the log has grown past `limit`
    // frames, waits for the rounds asked so far. With the log then written
    // back whole, the run's first write starts it again from the top;
    // without the wait, runs that follow one another closely would always
    // find a round under way and lengthen the log without end.
    void settle(int limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (frames_ <= limit) return;
        idle_.wait(lock, [this] { return (!pending_ && !working_) || stopping_; });
        frames_ = 0;
    }

    // Ends the thread after the round under way, then writes the whole log
    // back and cuts the log file to nothing, if no connection is busy. A
    // checkpoint that empties the log keeps writers out while it works, so
    // only the close does that, when no run is under way.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        if (db_) {
            checkpoint(true);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    explicit WorkCheckpointer(sqlite3* db) : db_(db), thread_([this] { loop(); }) {}

    void loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stopping_; });
            if (stopping_) break;
            pending_ = false;
            working_ = true;
            lock.unlock();
            checkpoint(false);
            lock.lock();
            working_ = false;
            idle_.notify_all();
        }
        idle_.notify_all();
    }

    void checkpoint(bool empty) {
        sqlite3_wal_checkpoint_v2(db_, "main",
                                  empty ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                  nullptr, nullptr);
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool pending_ = false;
    bool working_ = false;
    bool stopping_ = false;
    int frames_ = 0;      // the log's length at the last round asked
    std::thread thread_;  // last: it starts once the rest is set up
};

// The running checkpointers by their work file's full path. The program's
// end stops those still running.
struct Checkpointers {
    std::mutex mutex;
    std::map<QString, std::unique_ptr<WorkCheckpointer>> byPath;
    ~Checkpointers() {
        for (auto& entry : byPath) entry.second->stop();
    }
};

Checkpointers& checkpointers() {
    static Checkpointers all;
    return all;
}

QString fullPath(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

QString fileOf(sqlite3* db, const char* schema) {
    const char* name = db ? sqlite3_db_filename(db, schema) : nullptr;
    return name && *name ? fullPath(QFile::decodeName(name)) : QString();
}

// Asks the file's checkpointer for a round; false when the file has none.
bool requestCheckpoint(const QString& path, int frames) {
    if (path.isEmpty()) return false;
    Checkpointers& all = checkpointers();
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto it = all.byPath.find(path);
    if (it == all.byPath.end()) return false;
    it->second->request(frames);
    return true;
}

// The length of log (32 MB) past which a run waits for the work file's
// checkpointer before it starts, in frames of the file's own pages.
constexpr long long kLogRestartBytes = 32LL * 1024 * 1024;

int logRestartFrames(const QSqlDatabase& db, const QString& schema) {
    RawRows pageSize(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".page_size"));
    const long long page = pageSize.next() ? pageSize.int64(0) : 0;
    return static_cast<int>(kLogRestartBytes / (page > 0 ? page : 4096));
}

// Stands in for SQLite's automatic checkpoint on a connection that writes a
// work file: at the same length of log (`limit` frames), a work file's log
// goes to its checkpointer and any other file's is checkpointed at once, as
// SQLite's own would.
int handOffWorkCheckpoint(void* limit, sqlite3* db, const char* schema, int frames) {
    if (frames < static_cast<int>(reinterpret_cast<std::intptr_t>(limit))) return SQLITE_OK;
    if (!requestCheckpoint(fileOf(db, schema), frames)) sqlite3_wal_checkpoint(db, schema);
    return SQLITE_OK;
}

QString deleteSql(const WorkTable& t) {
    return QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") + t.runColumn +
           QStringLiteral(" = ?");
}

// Whether the table holds a row of a run other than `runId` (a row without
// a run counts as none); both names from the caller's code. The two ranges
// let a table with its run column indexed answer from two seeks of the
// index, and one without stop its scan at the first row of another run.
QString otherRunSql(const WorkTable& t) {
    return QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + t.table + QStringLiteral(" WHERE ") +
           t.runColumn + QStringLiteral(" < ? OR ") + t.runColumn + QStringLiteral(" > ?)");
}

}  // namespace

bool DeleteRunRows(RowWriter& work, const WorkTable& t, long long runId, WriteResult& st) {
    const auto other = work.firstRow(otherRunSql(t), {runId, runId}, st);
    if (!st) return false;
    if (other && other->value(0).toInt() == 0)
        return work.exec(QStringLiteral("DELETE FROM ") + t.table, {}, st);
    return work.exec(deleteSql(t), {runId}, st);
}

WriteResult ReplaceWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long& runId,
                           const WorkRunFill& fill) {
    WriteResult st;
    Transaction t(cnWork);
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    RowWriter work(cnWork);
    if (runId != 0 && !DeleteRunRows(work, table, runId, st)) return st;
    const long long run = work.nextKey(table.table, table.runColumn, st);
    if (!st) return st;
    if (fill) fill(work, run, st);
    if (!st) return st;
    if (!t.commit()) {
        st.fail(t.error());
        return st;
    }
    runId = run;
    return st;
}

namespace {

// The checkpointer of the work file at `path` (a full path), started by the
// first call for the file that asks to; null when there is none.
WorkCheckpointer* checkpointerOf(const QString& path, bool start) {
    Checkpointers& all = checkpointers();
    std::lock_guard<std::mutex> lock(all.mutex);
    auto it = all.byPath.find(path);
    if (it == all.byPath.end()) {
        if (!start) return nullptr;
        std::unique_ptr<WorkCheckpointer> c = WorkCheckpointer::open(path);
        if (!c) return nullptr;
        it = all.byPath.emplace(path, std::move(c)).first;
    }
    return it->second.get();
}

bool inWalMode(const QSqlDatabase& db, const QString& schema) {
    RawRows mode(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".journal_mode"));
    return mode.next() && mode.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

}  // namespace

WriteResult ReplaceWorkRunByOneStatement(const QSqlDatabase& db, const WorkTable& table,
                                         long long& runId, const WorkRunFill& fill) {
    // Each commit on a rollback journal waits for the disk: there the run
    // keeps to one transaction.
    const qsizetype dot = table.table.indexOf(u'.');
    if (!inWalMode(db, dot < 0 ? QStringLiteral("main") : table.table.left(dot)))
        return ReplaceWorkRun(db, table, runId, fill);
    long long run = 0;
    QVariant held;
    WriteResult st = writeInTransaction(db, [&](RowWriter& work, WriteResult& first) {
        if (runId != 0 && !DeleteRunRows(work, table, runId, first)) return;
        run = work.nextKey(table.table, table.runColumn, first);
        work.exec(QStringLiteral("INSERT INTO ") + table.table + QStringLiteral(" (") +
                      table.runColumn + QStringLiteral(") VALUES (?)"),
                  {run}, first);
        const auto rowid = work.firstRow(QStringLiteral("SELECT last_insert_rowid()"), {}, first);
        if (first && rowid) held = rowid->value(0);
    });
    if (!st) return st;
    runId = 0;
    RowWriter work(db);
    if (fill) fill(work, run, st);
    if (st)
        work.exec(QStringLiteral("DELETE FROM ") + table.table + QStringLiteral(" WHERE rowid = ?"),
                  {held}, st);
    if (!st) {
        DeleteWorkRun(db, table, run);
        return st;
    }
    runId = run;
    return st;
}

void RelaxAttachedWorkFlush(const QSqlDatabase& db, const QString& schema) {
    // Rows a run deletes are not overwritten with zeros where that costs
    // writes of its own (a freed page is left as it is): a run replacing the
    // one before would otherwise write every freed page twice.
    execSql(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".secure_delete = FAST"));
    if (!inWalMode(db, schema)) return;
    execSql(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".synchronous = NORMAL"));
    sqlite3* handle = sqliteHandle(db);
    const QString path = fileOf(handle, schema.toUtf8().constData());
    if (path.isEmpty()) return;
    WorkCheckpointer* checkpointer = checkpointerOf(path, true);
    if (!checkpointer) return;  // SQLite's own checkpoints stay
    // A checkpointer is stopped and dropped only by a close, never while a
    // window's run is being set up on the same thread.
    checkpointer->settle(logRestartFrames(db, schema));
    // The length of log SQLite checkpoints at; 0 once the connection has the
    // hand-off (or no automatic checkpoint at all), which then stays.
    long long limit = 0;
    {
        RawRows autoLimit(db, QStringLiteral("PRAGMA wal_autocheckpoint"));
        if (autoLimit.next()) limit = autoLimit.int64(0);
    }
    if (limit > 0)
        sqlite3_wal_hook(handle, handOffWorkCheckpoint,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(limit)));
}

bool KeepWorkAttached(const QSqlDatabase& db, const QString& path, const QString& schema,
                      QSqlError* error) {
    sqlite3* handle = sqliteHandle(db);
    const QString attached = fileOf(handle, schema.toUtf8().constData());
    const QString wanted = fullPath(path);
    if (!attached.isEmpty() && attached == wanted) {
        // Settled before the run as RelaxAttachedWorkFlush settles it.
        if (WorkCheckpointer* checkpointer = checkpointerOf(attached, false))
            checkpointer->settle(logRestartFrames(db, schema));
        return true;
    }
    if (!attached.isEmpty() && !execSql(db, QStringLiteral("DETACH DATABASE ") + schema, {}, error))
        return false;
    if (!attachDatabase(db, path, schema, error)) return false;
    RelaxAttachedWorkFlush(db, schema);
    return true;
}

void StopWorkCheckpoints(const QString& path) {
    const QString key = fullPath(path);
    std::unique_ptr<WorkCheckpointer> stopped;
    {
        Checkpointers& all = checkpointers();
        std::lock_guard<std::mutex> lock(all.mutex);
        const auto it = all.byPath.find(key);
        if (it == all.byPath.end()) return;
        stopped = std::move(it->second);
        all.byPath.erase(it);
    }
    stopped->stop();
}

int RunningWorkCheckpointers() {
    Checkpointers& all = checkpointers();
    std::lock_guard<std::mutex> lock(all.mutex);
    return int(all.byPath.size());
}

WriteResult DeleteWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(
        cnWork, [&](RowWriter& w, WriteResult& st) { DeleteRunRows(w, table, runId, st); });
}

}  // namespace hal
