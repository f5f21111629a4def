/*
 * Reads the rows of both search lists through one helper, which relies on each query selecting
 * name, code and id in that order and taking the company as its one parameter.
 */
#include "accounts/account_search.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

// A query that fails yields no rows, so callers get an empty list.
QList<SearchRow> rowsOf(const YearContext& session, const QString& sql) {
    QList<SearchRow> out;
    QSqlQuery q = runQuery(session.cnMst, sql, {session.intSelNewId});
    while (q.next())
        out.append(
            {ZTISNullStr(q.value(0)).trimmed(), ZTISNullStr(q.value(1)), q.value(2).toLongLong()});
    return out;
}

}  // namespace

// The group test also leaves out accounts whose group is Null.
QList<SearchRow> AccountSearchRows(const YearContext& session) {
    return rowsOf(session, QStringLiteral("SELECT ActName, ActUsrCode1, ActId FROM ActMst "
                                          "WHERE NewId = ? AND ActGrpId <> 0 ORDER BY ActName"));
}

QList<SearchRow> GroupSearchRows(const YearContext& session) {
    return rowsOf(session, QStringLiteral("SELECT ActGrpName, ActGrpCode, ActGrpId FROM ActGrpMst "
                                          "WHERE NewId = ? ORDER BY ActGrpName"));
}

}  // namespace hal
