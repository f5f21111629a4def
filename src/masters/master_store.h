// Small write helpers shared by the master saves and deletes: a keyed row
// written or deleted in a transaction of its own, and the report of a failed save.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

namespace masters {

// Adds the row (id 0: the key is the table's largest plus one, taken inside
// the transaction) or rewrites it, in one transaction. Table and column names
// come from the callers' fixed lists. Returns the row's key, or 0 after the
// failure, which st takes (a row deleted meanwhile by another user included).
long long saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                       long long id, const QStringList& columns, const QVariantList& values,
                       WriteResult& st);

// Deletes the rows whose keyColumn is id in one transaction; the failure,
// if any, for the caller to show.
WriteResult deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                            long long id);

// The upper-cased, trimmed form in which master names and codes are compared.
inline QString compareForm(const QString& text) {
    return text.trimmed().toUpper();
}

}  // namespace masters
}  // namespace hal
