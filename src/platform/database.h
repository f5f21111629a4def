// The database layer: SQLite files opened through Qt SQL under named
// connections, queries with bound values only, and save transactions.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace hal {

// How long a statement waits for another running copy's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;
// The busy timeout that connections opened from now on get: kBusyTimeoutMs,
// unless a test has set a shorter one so that it sees a refusal without
// waiting five seconds for it. The program never sets it.
int busyTimeoutMs();
void setBusyTimeoutMsForTests(int ms);

enum class OpenMode {
    MustExist,  // fail when the file is not there
    Create,     // create an empty file when it is not there
};

// Opens the SQLite file at filePath under connectionName (replacing an earlier
// connection of that name), sets the busy timeout, the journal that the
// folder's file system allows (journalModeForFolder) and synchronous=FULL, and
// registers the program's SQL functions. Check isOpen() and lastError().
QSqlDatabase openDatabase(const QString& connectionName, const QString& filePath,
                          OpenMode mode = OpenMode::MustExist);

// The journal a database file gets. WAL needs shared memory between the
// running copies, which a network file system does not give: there the
// rollback journal is used.
enum class JournalMode { Wal, Delete };

// The journal for a file system, by its statfs f_type: the rollback journal for
// NFS, SMB/CIFS, FUSE (sshfs and the like), 9P, cluster and other remote file
// systems; WAL for every other (local) one.
JournalMode journalModeForFileSystem(quint64 fileSystemType);

// The journal for the folder that holds (or will hold) a database file; WAL
// when the file system cannot be told.
JournalMode journalModeForFolder(const QString& folder);

// Closes and forgets a named connection. Copies of the handle must be gone.
void closeDatabase(const QString& connectionName);

// How many write transactions the connections opened by openDatabase have
// committed since the program started (a statement outside a transaction
// counts as one): a command that moved it wrote something.
quint64 committedWrites();

// Prepares sql, binds the values in order (positional '?' placeholders) and
// runs it. The returned query is active on success; on failure
// query.lastError() tells why. Values never go into the SQL text.
QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A statement of db kept prepared for the connection's life, for the
// statements a program runs again and again. The kept one comes back while
// nobody else holds it and it is not in the middle of its rows; else a fresh
// one, not kept. A statement that does not prepare comes back unkept, its
// lastError() telling why, and *prepared false. Whoever takes one finishes it
// before letting it go, so that no read stays open on the connection.
std::shared_ptr<QSqlQuery> keptStatement(const QSqlDatabase& db, const QString& sql,
                                         bool* prepared = nullptr);
// runQuery on a kept statement: prepared once for the connection, bound and
// run. The caller reads its rows and finishes it (query->finish()).
std::shared_ptr<QSqlQuery> runKept(const QSqlDatabase& db, const QString& sql,
                                   const QVariantList& values = {});
// A text kept with the connection under a key of the caller's (an insert
// statement whose columns were checked); empty when none.
QString keptText(const QSqlDatabase& db, const QString& key);
void keepText(const QSqlDatabase& db, const QString& key, const QString& text);
// Forgets what db keeps: after a change of the file's structure.
void forgetKept(const QSqlDatabase& db);
// The SQLite statement behind a prepared Qt query, to be stepped straight
// through SQLite (nullptr for any other); reset it after use.
sqlite3_stmt* sqliteStatement(const QSqlQuery& q);

// Runs a statement that returns no rows; false on failure (see *error).
bool execSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
             QSqlError* error = nullptr);

// Attaches another database file to db under a fixed schema name, so that one
// query can join tables of both files.
bool attachDatabase(const QSqlDatabase& db, const QString& filePath, const QString& schemaName,
                    QSqlError* error = nullptr);
bool detachDatabase(const QSqlDatabase& db, const QString& schemaName);

// True when the file has a table of that name (schema "main" or an attached one).
bool tableExists(const QSqlDatabase& db, const QString& table,
                 const QString& schema = QStringLiteral("main"));

// Copies an open database to a new file through SQLite's backup API, so the
// copy is consistent even while other connections write. Returns an empty
// text on success, else the reason.
QString backupDatabase(const QSqlDatabase& db, const QString& targetPath);

// The sqlite3 handle behind a Qt SQLite connection (nullptr for any other).
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The error of a failed statement as the program reports it.
struct DbError {
    int number = 0;  // SQLite's extended result code, or -1 when unknown
    QString description;
    QString source;              // the connection name
    bool isConcurrency() const;  // busy or locked after the busy timeout
    // The database file of the connection named as the source, while it is
    // open; empty when unknown.
    QString file() const;
    static DbError from(const QSqlError& e, const QSqlDatabase& db);
};

// What stopped a write that the user can put right: the disk is full, the
// data folder (or the file) cannot be written, the file is damaged.
enum class WriteTrouble { None, DiskFull, ReadOnly, Damaged };
WriteTrouble troubleOf(const DbError& e);
// The failure told with its cause and what to do, naming the folder or
// file; empty for a failure of no such cause.
QString troubleMessage(const DbError& e);

// True when SQLite opened the connection's file read-only: its folder or
// the file cannot be written.
bool isReadOnly(const QSqlDatabase& db);

// Why no file can be made in the folder (the system's words: "Read-only
// file system", "Permission denied"); empty when one can.
QString folderWriteProblem(const QString& folder);

// Why an open database file is not a sound file of the program's: empty
// when SQLite's quick check of it finds nothing wrong and it is not empty;
// else what is wrong. Only SQLite's own verdict counts: a check that cannot
// run for another cause (the disk is full or fails, the file cannot be
// read, another running copy keeps it busy) finds no damage, and a cause
// other than a busy file is handed back in *failed.
QString databaseDamage(const QSqlDatabase& db, std::optional<DbError>* failed = nullptr);
// Empty when the file holds the table; else why it is not the file it
// should be. A look that cannot run is no verdict: as databaseDamage.
QString ownTableMissing(const QSqlDatabase& db, const QString& table,
                        std::optional<DbError>* failed = nullptr);
// True when the error is SQLite's verdict that the file is damaged
// (malformed, or not a database).
bool isDamage(const DbError& e);
// The messages naming a damaged or missing data file, with what to do.
QString damagedFileMessage(const QString& filePath, const QString& why);
QString missingFileMessage(const QString& filePath);
// Why a data file cannot be used while the file itself is sound, with what
// to do: the disk of the data folder is full, the folder or the file cannot
// be written, the disk fails to read or write. Empty for any other error.
QString unusableFileMessage(const QString& filePath, const DbError& e);

// One save: BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless
// committed. The write lock is taken at once, so that no dialog ever waits
// while another copy is locked out half-way. A save that the disk stopped
// (full, or failing to write) writes the log back into the file and cuts
// it to nothing once rolled back, so that the log holds no disk space the
// next save may need.
class Transaction {
  public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }
    bool commit();
    void rollback();
    // The error that stopped BEGIN or COMMIT.
    const DbError& error() const { return error_; }

  private:
    QSqlDatabase db_;
    bool active_ = false;
    DbError error_;
};

// The message a user sees when a save fails. Concurrency: the description
// followed by the network-conflict sentence; a full disk, a folder that
// cannot be written or a damaged file: troubleMessage; otherwise
// "(Saving): " followed by the description, a blank, the number, a blank
// and the source.
QString saveErrorMessage(const DbError& e);
inline const QString kDeletedMeanwhileMessage =
    QStringLiteral("Can't save. Somebody else has deleted this record.");
inline const QString kConcurrencySuffix = QStringLiteral(
    " Someone else on network is working on same bill OR same data. Please save this bill after "
    "some time. ");

}  // namespace hal
