#include "platform/database.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlResult>
#include <atomic>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

#include "platform/prompter.h"
#include "platform/sql_functions.h"

namespace hal {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

namespace {

// What a connection keeps for its life: a child of the connection's driver,
// so that it goes when the connection is removed. Qt finalizes the
// statements of a connection that closes; a kept statement found without
// its SQLite statement, or kept for another handle, is prepared again.
class Kept : public QObject {
  public:
    explicit Kept(QSqlDriver* driver) : QObject(driver) {}
    ~Kept() override { statements.clear(); }
    sqlite3* handle = nullptr;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;
    QHash<QString, QString> texts;
};

Kept* keptOf(const QSqlDatabase& db) {
    QSqlDriver* driver = db.isValid() ? db.driver() : nullptr;
    sqlite3* handle = sqliteHandle(db);
    if (!driver || !handle) return nullptr;
    Kept* kept = nullptr;
    for (QObject* child : driver->children())
        if ((kept = dynamic_cast<Kept*>(child))) break;
    if (!kept) kept = new Kept(driver);
    if (kept->handle != handle) {  // opened again since
        kept->statements.clear();
        kept->texts.clear();
        kept->handle = handle;
    }
    return kept;
}

}  // namespace

sqlite3_stmt* sqliteStatement(const QSqlQuery& q) {
    const QSqlResult* r = q.result();
    if (!r) return nullptr;
    const QVariant v = r->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(v.constData());
}

std::shared_ptr<QSqlQuery> keptStatement(const QSqlDatabase& db, const QString& sql,
                                         bool* prepared) {
    Kept* kept = keptOf(db);
    if (kept) {
        auto it = kept->statements.find(sql);
        if (it != kept->statements.end()) {
            const std::shared_ptr<QSqlQuery>& q = *it;
            if (q.use_count() == 1 && !q->isActive() && sqliteStatement(*q)) {
                if (prepared) *prepared = true;
                return q;
            }
            if (!sqliteStatement(*q)) kept->statements.erase(it);  // finalized by a close
        }
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    const bool ok = q->prepare(sql);
    if (prepared) *prepared = ok;
    if (ok && kept && !kept->statements.contains(sql)) kept->statements.insert(sql, q);
    return q;
}

std::shared_ptr<QSqlQuery> runKept(const QSqlDatabase& db, const QString& sql,
                                   const QVariantList& values) {
    bool prepared = false;
    std::shared_ptr<QSqlQuery> q = keptStatement(db, sql, &prepared);
    if (!prepared) return q;  // its lastError tells why
    for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
    q->exec();
    return q;
}

QString keptText(const QSqlDatabase& db, const QString& key) {
    Kept* kept = keptOf(db);
    return kept ? kept->texts.value(key) : QString();
}

void keepText(const QSqlDatabase& db, const QString& key, const QString& text) {
    if (Kept* kept = keptOf(db)) kept->texts.insert(key, text);
}

void forgetKept(const QSqlDatabase& db) {
    if (Kept* kept = keptOf(db)) {
        kept->statements.clear();
        kept->texts.clear();
    }
}

JournalMode journalModeForFileSystem(quint64 fileSystemType) {
    // statfs f_type magic numbers of the file systems whose files other
    // machines reach over a network, or that do not share memory maps
    // between processes the way WAL needs.
    static constexpr quint64 kRemote[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFE534D42,  // SMB2
        0xFF534D42,  // CIFS
        0x65735546,  // FUSE (sshfs, rclone, davfs and others)
        0x01021997,  // 9P (virtual machine and WSL shares)
        0x564C,      // NCP (NetWare)
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x00C36400,  // Ceph
        0x0BD00BD0,  // Lustre
        0x01161970,  // GFS2
        0x7461636F,  // OCFS2
        0x47504653,  // GPFS
        0x786F4256,  // VirtualBox shared folder
        0x19830326,  // FhGFS / BeeGFS
    };
    for (quint64 remote : kRemote)
        if ((fileSystemType & 0xFFFFFFFFu) == remote) return JournalMode::Delete;
    return JournalMode::Wal;
}

JournalMode journalModeForFolder(const QString& folder) {
#ifdef Q_OS_LINUX
    struct statfs info {};
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (statfs(path.constData(), &info) == 0)
        return journalModeForFileSystem(static_cast<quint64>(info.f_type));
#else
    Q_UNUSED(folder);
#endif
    return JournalMode::Wal;
}

namespace {
std::atomic<int> busyTimeout{kBusyTimeoutMs};
}  // namespace

int busyTimeoutMs() {
    return busyTimeout.load(std::memory_order_relaxed);
}

void setBusyTimeoutMsForTests(int ms) {
    busyTimeout.store(ms, std::memory_order_relaxed);
}

QSqlDatabase openDatabase(const QString& connectionName, const QString& filePath, OpenMode mode) {
    if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // A read-only open of a missing file fails instead of creating it, so the
    // caller sees that the file is not there.
    const bool refuseCreate = mode == OpenMode::MustExist && !QFileInfo::exists(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()) +
                         (refuseCreate ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open()) return db;
    if (sqlite3* h = sqliteHandle(db)) registerSqlFunctions(h);
    QSqlQuery q(db);
    // A new file takes 16 KB pages (a file that exists keeps its own): a
    // run that rewrites much of a year, such as a renumbering, then writes a
    // quarter as many pages to the log and from there to the file, each page
    // a write of its own. Set before the journal mode, which writes the
    // first page of a new file.
    q.exec(QStringLiteral("PRAGMA page_size=16384"));
    if (filePath != QLatin1String(":memory:")) {
        const JournalMode journal = journalModeForFolder(QFileInfo(filePath).absolutePath());
        q.exec(journal == JournalMode::Wal ? QStringLiteral("PRAGMA journal_mode=WAL")
                                           : QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // A commit that returned is on disk, also after a power cut.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // A year file grows to hundreds of thousands of rows; a larger page cache
    // keeps a save into a full year as quick as into an empty one.
    q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    // Temporary tables, and the copy of the pages a statement changes that
    // SQLite keeps to undo that statement alone, stay in memory: on disk,
    // every such page was a write to a temporary file.
    q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    return db;
}

void closeDatabase(const QString& connectionName) {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return q;
    for (const QVariant& v : values) q.addBindValue(v);
    q.exec();
    return q;
}

bool execSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
             QSqlError* error) {
    QSqlQuery q = runQuery(db, sql, values);
    bool ok = q.isActive() && !q.lastError().isValid();
    if (!ok && error) *error = q.lastError();
    return ok;
}

bool attachDatabase(const QSqlDatabase& db, const QString& filePath, const QString& schemaName,
                    QSqlError* error) {
    // The schema name comes from a fixed list in the caller; the path is bound.
    return execSql(db, QStringLiteral("ATTACH DATABASE ? AS ") + schemaName, {filePath}, error);
}

bool detachDatabase(const QSqlDatabase& db, const QString& schemaName) {
    return execSql(db, QStringLiteral("DETACH DATABASE ") + schemaName);
}

bool tableExists(const QSqlDatabase& db, const QString& table, const QString& schema) {
    QSqlQuery q = runQuery(
        db,
        QStringLiteral("SELECT 1 FROM ") + schema +
            QStringLiteral(".sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
        {table});
    return q.next();
}

QString backupDatabase(const QSqlDatabase& db, const QString& targetPath) {
    sqlite3* src = sqliteHandle(db);
    if (!src) return QStringLiteral("The database is not open.");
    if (QFileInfo::exists(targetPath)) QFile::remove(targetPath);
    sqlite3* dst = nullptr;
    QByteArray path = targetPath.toUtf8();
    if (sqlite3_open(path.constData(), &dst) != SQLITE_OK) {
        QString why = QString::fromUtf8(sqlite3_errmsg(dst));
        sqlite3_close(dst);
        return why;
    }
    sqlite3_busy_timeout(dst, busyTimeoutMs());
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    QString why;
    if (!b) {
        why = QString::fromUtf8(sqlite3_errmsg(dst));
    } else {
        int rc;
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) why = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (why.isEmpty() && sqlite3_errcode(dst) != SQLITE_OK && sqlite3_errcode(dst) != SQLITE_DONE)
        why = QString::fromUtf8(sqlite3_errmsg(dst));
    // A copy of a WAL file is marked WAL too, and whoever opens it next (the
    // integrity check, a restore) would leave its -wal and -shm files beside
    // it. The copy is made a single self-contained file; the program sets its
    // own journal mode when it opens the file for work.
    if (why.isEmpty() &&
        sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        why = QString::fromUtf8(sqlite3_errmsg(dst));
    sqlite3_close(dst);
    return why;
}

bool DbError::isConcurrency() const {
    int primary = number & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

DbError DbError::from(const QSqlError& e, const QSqlDatabase& db) {
    DbError out;
    bool ok = false;
    out.number = e.nativeErrorCode().toInt(&ok);
    if (!ok) out.number = -1;
    out.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    out.source = db.connectionName();
    return out;
}

namespace {

// BEGIN, COMMIT and ROLLBACK on statements the connection keeps prepared:
// every save runs them.
bool execKept(const QSqlDatabase& db, const QString& sql, QSqlError* error = nullptr) {
    const std::shared_ptr<QSqlQuery> q = runKept(db, sql, {});
    const bool ok = q->isActive() && !q->lastError().isValid();
    if (!ok && error) *error = q->lastError();
    q->finish();
    return ok;
}

}  // namespace

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    QSqlError e;
    active_ = execKept(db_, QStringLiteral("BEGIN IMMEDIATE"), &e);
    if (active_)
        beginMessageHold();
    else
        error_ = DbError::from(e, db_);
}

Transaction::~Transaction() {
    if (active_) rollback();
}

bool Transaction::commit() {
    if (!active_) return false;
    QSqlError e;
    if (!execKept(db_, QStringLiteral("COMMIT"), &e)) {
        error_ = DbError::from(e, db_);
        rollback();
        return false;
    }
    active_ = false;
    endMessageHold();
    return true;
}

void Transaction::rollback() {
    if (!active_) return;
    execKept(db_, QStringLiteral("ROLLBACK"));
    active_ = false;
    endMessageHold();
}

QString saveErrorMessage(const DbError& e) {
    if (e.isConcurrency()) return e.description + kConcurrencySuffix;
    return QStringLiteral("(Saving): ") + e.description + QLatin1Char(' ') +
           QString::number(e.number) + QLatin1Char(' ') + e.source;
}

}  // namespace hal
