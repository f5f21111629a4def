/*
 * Resolves typed text or a number to a master id, and collects name lists for the document grids.
 * The three text look-ups prepare the key in C++ with trimmed() and toUpper(), while the SQL does
 * the same to the column, so both sides must keep the same form to match. They read the cnMst
 * connection and leave errors in st, so a caller has to look at st to tell a failed read from an
 * unknown text.
 */
#include "masters/master_lookups.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

// The code " ab1 " is bound as "AB1" and finds a stored "Ab1". Ordering by PrdId puts the smallest
// id first where several products of the company share a code.
long long productIdByCode(const Session& s, const QString& code, WriteResult& st) {
    return static_cast<long long>(GetSqlNumber(
        s.cnMst,
        QStringLiteral("Select PrdId from PrdMst where NewId = ? and upper(trim(PrdCode)) = ? "
                       "order by PrdId"),
        {s.intSelNewId, code.trimmed().toUpper()}, st));
}

// With field 6 at 100 and field 7 at 200, the number 150 matches because 100 <= 150 and 200 >=
// 150. A product lacking either field row never matches.
long long FindPrdInFldRange(const QSqlDatabase& cnMst, long long number, WriteResult& st) {
    constexpr int kLowerField = 6, kUpperField = 7;
    QSqlQuery q =
        runQuery(cnMst,
                 QStringLiteral("Select L.PrdId from PrdDetFld L where L.PrdFldId = ? and "
                                "Val(L.PrdFldVal) <= ? and exists (Select 1 from PrdDetFld U where "
                                "U.PrdId = L.PrdId and U.PrdFldId = ? and Val(U.PrdFldVal) >= ?) "
                                "order by L.PrdId limit 1"),
                 {kLowerField, number, kUpperField, number});
    // An inactive query means the read failed, which a plain next() could not tell from having no
    // match.
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cnMst);
        st.fail(LabelledErrorMessage(QStringLiteral("(01/19) "), kTitleInformation,
                                     MsgIcon::Information, e.number, e.description, e.source));
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

long long GetPrdIdInFldRange(const Session& session, long long number, WriteResult& st) {
    return FindPrdInFldRange(session.cnMst2, number, st);
}

long long unitIdByShortName(const Session& s, const QString& text, WriteResult& st) {
    return static_cast<long long>(GetSqlNumber(
        s.cnMst,
        QStringLiteral(
            "Select UnitId from UnitMst where upper(trim(UnitSName)) = ? order by UnitId"),
        {text.trimmed().toUpper()}, st));
}

long long packIdByType(const Session& s, const QString& text, WriteResult& st) {
    return static_cast<long long>(GetSqlNumber(
        s.cnMst,
        QStringLiteral(
            "Select TypeId from PackMst where upper(trim(PackType)) = ? order by TypeId"),
        {text.trimmed().toUpper()}, st));
}

namespace {

QStringList gridListTexts(const Session& session, const QString& sql,
                          const QVariantList& values = {}) {
    QStringList out;
    // After a failed read next() returns false at once, so the list stays empty.
    QSqlQuery q = runQuery(session.cnMst, sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

QStringList productNameList(const Session& session) {
    return gridListTexts(
        session, QStringLiteral("Select PrdName from PrdMst where NewId = ? order by PrdName"),
        {session.intSelNewId});
}

QStringList unitShortNameList(const Session& session) {
    return gridListTexts(session,
                         QStringLiteral("Select UnitsName from UnitMst order by UnitsName"));
}

}  // namespace hal
