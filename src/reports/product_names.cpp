/*
 * Looks up product names in one query and returns them keyed by product id, each name passed
 * through ZTISNullStr on the way.
 */
#include "reports/product_names.h"

#include <QSqlQuery>

#include "core/query.h"
#include "platform/database.h"
#include "stock/stock_sums.h"

namespace hal {

QHash<long long, QString> ProductNamesById(const QSqlDatabase& cnMst, const QList<long long>& ids) {
    QHash<long long, QString> names;
    // No ids means no query, and the caller gets an empty hash.
    if (ids.isEmpty()) return names;
    QVariantList values;
    const QString sql =
        QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE ") +
        stock::productCondition(QStringLiteral("PrdId"), stock::ProductScope::set(ids), &values);
    QSqlQuery q = runQuery(cnMst, sql, values);
    while (q.next()) names.insert(q.value(0).toLongLong(), ZTISNullStr(q.value(1)));
    return names;
}

}  // namespace hal
