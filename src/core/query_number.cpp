#include "core/query_number.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "platform/database.h"

namespace hal {

double QueryNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return 0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0;
}

double QueryNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   DbError* error) {
    WriteResult st;
    const double number = QueryNumber(cn, sql, values, st);
    if (!st && error) *error = st.error;
    return number;
}

}  // namespace hal
