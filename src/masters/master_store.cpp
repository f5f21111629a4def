#include "masters/master_store.h"

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal::masters {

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

WriteResult deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                            long long id) {
    return writeInTransaction(db, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {id}, st);
    });
}

}  // namespace hal::masters
