// The raw SQLite baseline of a benchmark: the statements that a call of the
// program's own code ran, recorded with their values, then run again straight
// through SQLite's C interface, each prepared once. The ratio between the two
// is what the program's layers (Qt SQL, the store's bookkeeping) add to the
// statements themselves.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>

struct sqlite3;
struct sqlite3_stmt;

namespace hal::bench {

struct RecordedStatement {
    QString sql;  // as prepared, with its '?' placeholders
    QVariantList values;
};

// Records every statement run on the connection while it lives (trigger
// bodies excepted, as SQLite runs those by itself).
class StatementRecorder {
  public:
    explicit StatementRecorder(const QSqlDatabase& db);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const QList<RecordedStatement>& statements() const { return statements_; }
    // The first statement whose values could not be told apart; empty when
    // every statement was recorded.
    const QString& unreadable() const { return unreadable_; }

  private:
    static int onTrace(unsigned type, void* self, void* stmt, void* sql);
    sqlite3* handle_;
    QList<RecordedStatement> statements_;
    QString unreadable_;
};

// Runs recorded statements on a connection, reading every row and column of
// those that return rows.
class RawStatements {
  public:
    RawStatements(const QSqlDatabase& db, QList<RecordedStatement> statements);
    ~RawStatements();
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    // Empty on success, else SQLite's message.
    QString run();

  private:
    sqlite3_stmt* statement(const QString& sql, QString* error);
    QString step(sqlite3_stmt* s, const QVariantList& values);
    sqlite3* handle_;
    QList<RecordedStatement> statements_;
    std::map<QString, sqlite3_stmt*> prepared_;
};

// Calls `call` twice, each followed by `undo` (the first call warms the
// program's prepared statements), and records the statements the second
// call ran on each connection, in the order of `dbs`. Empty on success,
// else what went wrong.
QString recordWarmCall(const QList<QSqlDatabase>& dbs, const std::function<bool()>& call,
                       const std::function<bool()>& undo,
                       QList<QList<RecordedStatement>>& statements);

}  // namespace hal::bench
