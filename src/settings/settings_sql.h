// Small helpers shared by the settings saves: run one statement and keep the
// reason when it fails, so that a save can stop, roll back and report.
#pragma once

#include <QChar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

#include "core/row_writer.h"
#include "platform/database.h"

namespace hal::settings {

// Runs a query; a failure goes into st (the query is then not active).
QSqlQuery selectStep(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                     WriteResult& st);
// Rewrites the row a lookup found (its key first in *found) or, with none
// found, adds the row under the table's largest key plus one. The settings
// rows exist at most once per company and kind, so row carries the columns
// the lookup selected by as well.
bool rewriteOrAdd(RowWriter& w, const QString& table, const QString& keyColumn,
                  const std::optional<QVariantList>& found, const RowValues& row, WriteResult& st);
// True when the failure is a table the file does not have (an older file).
bool isMissingTable(const DbError& error);

// A text for a bound value: a null QString would be stored as Null.
inline QString storedText(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// The stored character when it is one of `allowed`, else a null QChar (the
// setting keeps its default).
inline QChar choiceOf(QChar stored, const char* allowed) {
    for (const char* a = allowed; *a; ++a)
        if (stored == QLatin1Char(*a)) return stored;
    return QChar();
}

// The failure of BEGIN or COMMIT of a save.
DbError transactionError(const Transaction& t);

}  // namespace hal::settings
