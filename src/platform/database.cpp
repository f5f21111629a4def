#include "platform/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlResult>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif
#include <sys/statvfs.h>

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

std::atomic<quint64> commitCount{0};

int countCommit(void*) {
    commitCount.fetch_add(1, std::memory_order_relaxed);
    return 0;  // the commit goes ahead
}

}  // namespace

quint64 committedWrites() {
    return commitCount.load(std::memory_order_relaxed);
}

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

namespace {

// Sets the connection's options and opens it; registers the program's SQL
// functions on success.
bool openWith(QSqlDatabase& db, const QString& name, const QString& options) {
    db.setDatabaseName(name);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()) + options);
    if (!db.open()) return false;
    if (sqlite3* h = sqliteHandle(db)) {
        registerSqlFunctions(h);
        sqlite3_commit_hook(h, countCommit, nullptr);
    }
    return true;
}

// A file in WAL mode cannot be read where its folder (or the file) cannot
// be written and its -shm file is not there to share: SQLite cannot make
// one. When no log of writes waits beside it either (the last copy to
// close the file wrote its log back and removed it), the file alone is
// the whole database and is opened read-only as it stands.
bool opensAsReadOnlyView(const QSqlError& journalError, const QString& filePath) {
    bool ok = false;
    const int primary = journalError.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok || (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY)) return false;
    const QFileInfo log(filePath + QStringLiteral("-wal"));
    return QFileInfo(filePath).size() > 0 && (!log.exists() || log.size() == 0);
}

// The length of log past which a commit writes it back into the file, and
// the length a longer log is cut back to once it starts again: a log left
// at its longest (16 MB of 16 KB pages at SQLite's own length) holds disk
// space the file no longer needs, and a nearly full disk fails every save.
constexpr long long kLogBytes = 4LL * 1024 * 1024;

}  // namespace

QSqlDatabase openDatabase(const QString& connectionName, const QString& filePath, OpenMode mode) {
    if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // A read-only open of a missing file fails instead of creating it, so the
    // caller sees that the file is not there; an empty file is opened
    // read-only too, so that it is never made a new database in place of
    // the file the caller expected.
    const QFileInfo info(filePath);
    const bool readOnly = mode == OpenMode::MustExist && (!info.exists() || info.size() == 0);
    if (!openWith(db, filePath, readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()))
        return db;
    QSqlQuery q(db);
    // A new file takes 16 KB pages (a file that exists keeps its own): a
    // run that rewrites much of a year, such as a renumbering, then writes a
    // quarter as many pages to the log and from there to the file, each page
    // a write of its own. Set before the journal mode, which writes the
    // first page of a new file.
    q.exec(QStringLiteral("PRAGMA page_size=16384"));
    if (filePath != QLatin1String(":memory:")) {
        const JournalMode journal = journalModeForFolder(info.absolutePath());
        if (!q.exec(journal == JournalMode::Wal ? QStringLiteral("PRAGMA journal_mode=WAL")
                                                : QStringLiteral("PRAGMA journal_mode=DELETE")) &&
            opensAsReadOnlyView(q.lastError(), filePath)) {
            q = QSqlQuery();
            db.close();
            QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
            uri.setQuery(QStringLiteral("immutable=1"));
            if (!openWith(db, uri.toString(QUrl::FullyEncoded),
                          QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")))
                return db;
            q = QSqlQuery(db);
        }
    }
    // A commit that returned is on disk, also after a power cut.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next() && q.value(0).toLongLong() > 0) {
        const long long pages = kLogBytes / q.value(0).toLongLong();
        q.finish();
        q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(pages));
        q.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(kLogBytes));
    }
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

QString DbError::file() const {
    if (source.isEmpty() || !QSqlDatabase::contains(source)) return {};
    const char* name = nullptr;
    if (sqlite3* h = sqliteHandle(QSqlDatabase::database(source, false)))
        name = sqlite3_db_filename(h, "main");
    return name && *name ? QString::fromUtf8(name) : QString();
}

namespace {

// Why the path cannot be written by this process, in the system's words;
// empty when it can. Asked of the system without opening the file: a file
// of this process's own that is opened and closed again would drop
// SQLite's locks on it.
QString pathWriteProblem(const QString& path) {
    if (path.isEmpty()) return {};
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0) return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

const QString kRestoreAdvice =
    QStringLiteral("Restore it from the last backup (Utilities > Restore Data).");

}  // namespace

bool isReadOnly(const QSqlDatabase& db) {
    sqlite3* h = sqliteHandle(db);
    return h && sqlite3_db_readonly(h, "main") == 1;
}

QString folderWriteProblem(const QString& folder) {
    return pathWriteProblem(folder);
}

namespace {

// Below this much free space the disk of a data folder counts as full:
// there SQLite reports a write it could not make as an I/O error as often as
// a full disk (the shared memory beside a WAL file that cannot grow).
constexpr qint64 kNearlyFullBytes = 1024 * 1024;

bool diskNearlyFull(const QString& folder) {
    struct statvfs info {};
    if (folder.isEmpty() || ::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return qint64(info.f_bavail) * qint64(info.f_frsize) < kNearlyFullBytes;
}

// The folder of the file a failed statement's connection has open; empty
// when unknown.
QString folderOfError(const DbError& e) {
    const QString file = e.file();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

}  // namespace

WriteTrouble troubleOf(const DbError& e) {
    if (e.number < 0) return WriteTrouble::None;
    switch (e.number & 0xff) {
        case SQLITE_FULL:
            return WriteTrouble::DiskFull;
        case SQLITE_IOERR:
            return diskNearlyFull(folderOfError(e)) ? WriteTrouble::DiskFull : WriteTrouble::None;
        case SQLITE_READONLY:
            return WriteTrouble::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return WriteTrouble::Damaged;
        case SQLITE_CANTOPEN: {
            // The journal beside the file could not be made.
            const QString file = e.file();
            return !file.isEmpty() && !pathWriteProblem(QFileInfo(file).absolutePath()).isEmpty()
                       ? WriteTrouble::ReadOnly
                       : WriteTrouble::None;
        }
        default:
            return WriteTrouble::None;
    }
}

QString troubleMessage(const DbError& e) {
    const QString path = e.file();
    const QString file = path.isEmpty() ? e.source : QDir::toNativeSeparators(path);
    // The folder named after its words, when the connection tells it.
    const QString folder =
        path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString named = folder.isEmpty() ? QString() : QLatin1Char(' ') + folder;
    switch (troubleOf(e)) {
        case WriteTrouble::DiskFull:
            return QStringLiteral(
                       "Can't save. There is no space left on the disk of the data "
                       "folder%1 (%2): free some space on it, then save again.")
                .arg(named, e.description);
        case WriteTrouble::ReadOnly: {
            if (const QString why = folderWriteProblem(folder); !folder.isEmpty() && !why.isEmpty())
                return QStringLiteral("Can't save. The data folder%1 cannot be written (%2).")
                    .arg(named, why);
            const QString why = pathWriteProblem(path);
            return QStringLiteral("Can't save. The data file %1 cannot be written (%2).")
                .arg(file, why.isEmpty() ? e.description : why);
        }
        case WriteTrouble::Damaged:
            return QStringLiteral("Can't save. ") + damagedFileMessage(file, e.description);
        case WriteTrouble::None:
            break;
    }
    return {};
}

bool isDamage(const DbError& e) {
    const int primary = e.number < 0 ? -1 : e.number & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QString unusableFileMessage(const QString& filePath, const DbError& e) {
    const QString file = QDir::toNativeSeparators(filePath);
    const QString folder = QFileInfo(filePath).absolutePath();
    const QString named = QDir::toNativeSeparators(folder);
    const int primary = e.number < 0 ? -1 : e.number & 0xff;
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && diskNearlyFull(folder)))
        return QStringLiteral(
                   "The data file %1 cannot be opened: there is no space left on the disk of the "
                   "data folder %2 (%3). Free some space on it, then start the program again.")
            .arg(file, named, e.description);
    if (primary == SQLITE_IOERR)
        return QStringLiteral(
                   "The data file %1 cannot be read: the disk of the data folder %2 failed (%3). "
                   "Check the disk, then start the program again.")
            .arg(file, named, e.description);
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) {
        if (const QString why = folderWriteProblem(folder); !why.isEmpty())
            return QStringLiteral(
                       "The data file %1 cannot be opened: the data folder %2 cannot be written "
                       "(%3). Let it be written, then start the program again.")
                .arg(file, named, why);
        if (const QString why = pathWriteProblem(filePath); !why.isEmpty())
            return QStringLiteral(
                       "The data file %1 cannot be opened: it cannot be written (%2). Let it be "
                       "written, then start the program again.")
                .arg(file, why);
    }
    return {};
}

namespace {

// The failure of a check's statement: SQLite's verdict of damage, or none
// (any other cause but a busy file handed back in *failed).
QString checkFailure(const QSqlQuery& q, const QSqlDatabase& db, std::optional<DbError>* failed) {
    const DbError e = DbError::from(q.lastError(), db);
    if (isDamage(e)) return e.description;
    if (failed && !e.isConcurrency()) *failed = e;
    return {};
}

}  // namespace

QString databaseDamage(const QSqlDatabase& db, std::optional<DbError>* failed) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The first thing found wrong is enough to tell.
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next())
        return checkFailure(q, db, failed);
    // Its finding, without the line that names the schema ("*** in database main ***").
    QStringList found = q.value(0).toString().split(QLatin1Char('\n'));
    found.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
    const QString finding = found.join(QLatin1Char(' ')).trimmed();
    if (finding.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) return finding;
    q.finish();
    // A file that holds nothing at all is no file of the program's (a
    // database SQLite would start afresh in an emptied file).
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
        return checkFailure(q, db, failed);
    return q.value(0).toLongLong() > 0 ? QString() : QStringLiteral("it is empty");
}

QString ownTableMissing(const QSqlDatabase& db, const QString& table,
                        std::optional<DbError>* failed) {
    QSqlQuery q =
        runQuery(db,
                 QStringLiteral(
                     "SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                 {table});
    if (!q.isActive()) return checkFailure(q, db, failed);
    return q.next() ? QString() : QStringLiteral("it holds no table %1").arg(table);
}

QString damagedFileMessage(const QString& filePath, const QString& why) {
    return QStringLiteral("The data file %1 is damaged (%2). ")
               .arg(QDir::toNativeSeparators(filePath), why) +
           kRestoreAdvice;
}

QString missingFileMessage(const QString& filePath) {
    return QStringLiteral("The data file %1 is missing. ").arg(QDir::toNativeSeparators(filePath)) +
           kRestoreAdvice;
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

namespace {

// A write the disk stopped: full, or failing to write.
bool stoppedByDisk(int code) {
    const int primary = code & 0xff;
    return code > 0 && (primary == SQLITE_FULL || primary == SQLITE_IOERR);
}

}  // namespace

void Transaction::rollback() {
    if (!active_) return;
    sqlite3* h = sqliteHandle(db_);
    // The failed statement's code, before the rollback replaces it.
    const bool byDisk =
        stoppedByDisk(error_.number) || (h && stoppedByDisk(sqlite3_extended_errcode(h)));
    execKept(db_, QStringLiteral("ROLLBACK"));
    active_ = false;
    endMessageHold();
    // What the log holds goes into the file and the log's disk space is
    // given back (where the file has a log at all).
    if (byDisk && h)
        sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

QString saveErrorMessage(const DbError& e) {
    if (e.isConcurrency()) return e.description + kConcurrencySuffix;
    if (const QString trouble = troubleMessage(e); !trouble.isEmpty()) return trouble;
    return QStringLiteral("(Saving): ") + e.description + QLatin1Char(' ') +
           QString::number(e.number) + QLatin1Char(' ') + e.source;
}

}  // namespace hal
