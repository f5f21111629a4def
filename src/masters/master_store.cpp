#include "masters/master_store.h"

#include <QSqlQuery>

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal::masters {

int execCount(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
              DbError* error) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        *error = DbError::from(q.lastError(), db);
        return -1;
    }
    return q.numRowsAffected();
}

void showSaveFailure(const DbError& e, Prompter& prompter) {
    prompter.message(saveErrorMessage(e), kTitleInformation, MsgIcon::Information);
}

long long saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                       long long id, const QStringList& columns, const QVariantList& values,
                       Prompter& prompter) {
    long long saved = 0;
    const WriteResult st =
        hal::saveKeyedRow(db, table, keyColumn, id, RowValues(columns, values), &saved);
    st.show(prompter);
    return st ? saved : 0;
}

bool deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                     long long id, Prompter& prompter) {
    Transaction tx(db);
    DbError error;
    if (!tx.active()) {
        showSaveFailure(tx.error(), prompter);
        return false;
    }
    if (execCount(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {id},
                  &error) < 0) {
        showSaveFailure(error, prompter);
        return false;
    }
    if (!tx.commit()) {
        showSaveFailure(tx.error(), prompter);
        return false;
    }
    return true;
}

}  // namespace hal::masters
