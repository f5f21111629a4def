/*
 * Adapts the shared row writer for the master saves, adding a plain id as the result and a delete
 * by key.
 */
#include "masters/master_store.h"

#include "core/row_writer.h"

namespace hal::masters {

long long saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                       long long id, const QStringList& columns, const QVariantList& values,
                       WriteResult& st) {
    long long saved = 0;
    const WriteResult written =
        hal::saveKeyedRow(db, table, keyColumn, id, RowValues(columns, values), &saved);
    st.take(written);
    // The id is handed out only after a successful write; on failure the caller gets 0 and the
    // reason in st.
    return written ? saved : 0;
}

WriteResult deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                            long long id) {
    return writeInTransaction(db, [&](RowWriter& w, WriteResult& st) {
        // Table and column names cannot be bound, so they are put into the text; the id is bound.
        w.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {id}, st);
    });
}

}  // namespace hal::masters
