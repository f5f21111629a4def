#include "masters/master_store.h"

#include <QSqlQuery>

#include "core/query.h"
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
    Transaction tx(db);
    if (!tx.active()) {
        showSaveFailure(tx.error(), prompter);
        return 0;
    }
    DbError error;
    const bool adding = id == 0;
    if (adding) {
        id = GetNextKey(db, table, keyColumn);
        if (id == 0) return 0;  // the query routine has reported why
        QStringList marks;
        for (int i = 0; i <= columns.size(); ++i) marks << QStringLiteral("?");
        QVariantList all{id};
        all += values;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                                .arg(table, keyColumn, columns.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        if (execCount(db, sql, all, &error) < 0) {
            showSaveFailure(error, prompter);
            return 0;
        }
    } else {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
        QVariantList all = values;
        all << id;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(table, sets.join(QStringLiteral(", ")), keyColumn);
        const int n = execCount(db, sql, all, &error);
        if (n < 0) {
            showSaveFailure(error, prompter);
            return 0;
        }
        if (n == 0) {
            prompter.message(kDeletedMeanwhileMessage, kTitleInformation, MsgIcon::Information);
            return 0;
        }
    }
    if (!tx.commit()) {
        showSaveFailure(tx.error(), prompter);
        return 0;
    }
    return id;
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
