#include "settings/settings_sql.h"

namespace hal::settings {

bool selectStep(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                QSqlQuery* query, DbError* error) {
    *query = runQuery(db, sql, values);
    if (query->isActive() && !query->lastError().isValid()) return true;
    *error = DbError::from(query->lastError(), db);
    return false;
}

bool execStep(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
              DbError* error) {
    QSqlError e;
    if (execSql(db, sql, values, &e)) return true;
    *error = DbError::from(e, db);
    return false;
}

bool isMissingTable(const DbError& error) {
    return error.description.contains(QStringLiteral("no such table"), Qt::CaseInsensitive);
}

DbError transactionError(const Transaction& t) {
    DbError e = t.error();
    if (e.description.isEmpty()) e.description = QStringLiteral("The transaction could not start.");
    return e;
}

}  // namespace hal::settings
