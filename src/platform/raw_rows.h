// A read of many rows stepped straight through SQLite, for the scans over a
// whole master or a whole year's lines, where Qt SQL's value conversions
// would cost several times the reading itself. Values are bound in order,
// as runQuery binds them; nothing goes into the SQL text.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <functional>

#include "platform/database.h"

struct sqlite3_stmt;

namespace hal {

// Binds one value to a statement's parameter (1-based) as SQLite would
// store it; SQLite's result code.
int bindRawValue(sqlite3_stmt* statement, int parameter, const QVariant& value);

class RawRows {
  public:
    RawRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    // Steps a statement its owner keeps prepared, bound here from its start;
    // reset and unbound when done, never finalized.
    RawRows(const QSqlDatabase& db, sqlite3_stmt* kept, const QVariantList& values);
    ~RawRows();
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    // False when the statement could not be prepared or a step failed
    // (then error() tells why).
    bool ok() const { return error_.description.isEmpty(); }
    const DbError& error() const { return error_; }

    // Moves to the next row; false after the last one or on a failure.
    bool next();

    bool isNull(int column) const;
    long long int64(int column) const;
    double real(int column) const;  // Null is 0
    QString text(int column) const;
    // The stored text as Latin-1 bytes without a copy, valid until next().
    QLatin1StringView latin1(int column) const;
    // The stored value as Qt's SQLite driver gives it: Null as an invalid
    // value, a whole number as qlonglong, a real as double, text as QString.
    QVariant value(int column) const;
    int columnCount() const;

  private:
    void fail(int code);
    void bind(const QVariantList& values);

    QSqlDatabase db_;
    sqlite3_stmt* st_ = nullptr;
    bool kept_ = false;
    DbError error_;
};

// The texts of a column that holds a few values over many rows (a kind, a
// type): each distinct stored text becomes a QString once, shared by every
// row that holds it.
class RawTextPool {
  public:
    const QString& of(const RawRows& rows, int column);

  private:
    QHash<QByteArray, QString> pool_;
    // The text met last, for a run of rows that repeat it: compared in
    // place, without hashing the stored bytes.
    QByteArray lastKey_;
    const QString* last_ = nullptr;
};

// Reads a statement the connection keeps prepared (platform/database.h),
// stepped straight through SQLite, and hands each row to `row` until it
// answers false; `value` gives a column's value as Qt's SQLite driver gives
// it. A statement that does not prepare, or fails on its first row, is run
// once more through Qt (runQuery), so that its failure is told in Qt's words:
// false with that query, not active, in *failed. A failure after the first
// row ends the rows, as it ends a Qt query's.
using RowValue = std::function<QVariant(int column)>;
bool readKeptRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                  const std::function<bool(const RowValue& value)>& row, QSqlQuery* failed);

}  // namespace hal
