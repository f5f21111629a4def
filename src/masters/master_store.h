// Small write helpers shared by the master saves and deletes: one statement
// with its affected-row count, and the report of a failed save.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/database.h"

namespace hal {

class Prompter;

namespace masters {

// Runs one statement; the number of rows it changed, or -1 with *error set.
int execCount(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
              DbError* error);

// Runs the writes of body in one transaction: committed when body answers
// true, rolled back when it answers false (with *error set by body) or the
// commit fails. True when committed; *error tells why not.
bool inTransaction(const QSqlDatabase& db, const std::function<bool(DbError*)>& body,
                   DbError* error);

// The table's largest key plus one (1 for an empty table), read inside the
// caller's transaction; false with *error set when the read fails.
bool nextKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn, long long* id,
             DbError* error);

// Shows why a save or delete failed, in the program's save-failure form.
void showSaveFailure(const DbError& e, Prompter& prompter);

// Adds the row (id 0: the key is the table's largest plus one, taken inside
// the transaction) or rewrites it, in one transaction. Table and column names
// come from the callers' fixed lists. Returns the row's key, or 0 after the
// failure was shown once (a row deleted meanwhile by another user included).
long long saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                       long long id, const QStringList& columns, const QVariantList& values,
                       Prompter& prompter);

// Deletes the rows whose keyColumn is id in one transaction; false after the
// failure was shown.
bool deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                     long long id, Prompter& prompter);

// The upper-cased, trimmed form in which master names and codes are compared.
inline QString compareForm(const QString& text) {
    return text.trimmed().toUpper();
}

}  // namespace masters
}  // namespace hal
