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

bool nextKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn, long long* id,
             DbError* error) {
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT Max(%1) FROM %2").arg(keyColumn, table));
    if (!q.isActive()) {
        *error = DbError::from(q.lastError(), db);
        return false;
    }
    *id = q.next() ? q.value(0).toLongLong() + 1 : 1;
    return true;
}

bool inTransaction(const QSqlDatabase& db, const std::function<bool(DbError*)>& body,
                   DbError* error) {
    Transaction tx(db);
    if (!tx.active()) {
        *error = tx.error();
        return false;
    }
    if (!body(error)) {
        tx.rollback();
        return false;
    }
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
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
    WriteResult st;
    Transaction tx(db);
    if (!tx.active()) {
        st.fail(tx.error());
    } else {
        RowWriter w(db);
        w.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {id}, st);
    }
    if (st && !tx.commit()) st.fail(tx.error());
    st.show(prompter);
    return st.ok;
}

}  // namespace hal::masters
