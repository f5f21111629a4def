/*
 * Reads the catalogue's state list with one query and supplies the fixed date 1 July 2017.
 */
#include "core/gst_states.h"

#include <QSqlQuery>

#include "core/query.h"
#include "platform/database.h"

namespace hal {

QList<GstState> ReadGstStates(const QSqlDatabase& cnDatSet) {
    QList<GstState> states;
    // A query that finds no rows gives an empty list.
    QSqlQuery q = runQuery(cnDatSet, QStringLiteral("SELECT GSTStateName, GSTStateCode FROM "
                                                    "GSTState ORDER BY GSTStateName"));
    while (q.next()) states.append({ZTISNullStr(q.value(0)), ZTISNullStr(q.value(1))});
    return states;
}

QDate gstStartDate() {
    return QDate(2017, 7, 1);
}

}  // namespace hal
