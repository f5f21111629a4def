/*
 * Runs one query through runQuery and reduces its result to a double, with errors leaving through
 * st.
 */
#include "core/query_number.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "platform/database.h"

namespace hal {

double QueryNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    // A select that finds no rows is still active, so it passes on to next().
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return 0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0;
}

}  // namespace hal
