/*
 * Gives the settings saves one way to record a failure in a shared result, so that a chain of
 * steps can stop at the first one that fails.
 */
#include "settings/settings_sql.h"

namespace hal::settings {

QSqlQuery selectStep(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                     WriteResult& st) {
    QSqlQuery query = runQuery(db, sql, values);
    if (!query.isActive() || query.lastError().isValid())
        st.fail(DbError::from(query.lastError(), db));
    return query;
}

bool rewriteOrAdd(RowWriter& w, const QString& table, const QString& keyColumn,
                  const std::optional<QVariantList>& found, const RowValues& row, WriteResult& st) {
    // An earlier failure makes this a no-op, so callers can chain steps without testing after
    // each.
    if (!st) return false;
    if (found) return w.updateRow(table, keyColumn, found->value(0), row, st);
    const long long id = w.nextKey(table, keyColumn, st);
    if (!st) return false;
    // The key goes into a copy because the caller's row is const and carries no new key.
    RowValues keyed = row;
    keyed.set(keyColumn, id);
    return w.insertRow(table, keyed, st);
}

bool isMissingTable(const DbError& error) {
    return error.description.contains(QStringLiteral("no such table"), Qt::CaseInsensitive);
}

DbError transactionError(const Transaction& t) {
    DbError e = t.error();
    // Keeps the user from seeing an empty message.
    if (e.description.isEmpty()) e.description = QStringLiteral("The transaction could not start.");
    return e;
}

}  // namespace hal::settings
