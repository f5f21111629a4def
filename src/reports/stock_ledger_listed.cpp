// The listed ledger's products: those the report window lists, each with
// its group, main group and first unit, and its opening stock's kind and
// unit.
#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "reports/stock_ledger_run.h"
#include "stock/stock_sums.h"

namespace hal::stock_ledger {

// Works in three steps: the masters give names and details, the opening stock adds kind and unit,
// and the last loop restores the caller's order. A failed read returns an empty list with st set,
// though details may already hold entries.
QList<QPair<long long, QString>> listedProducts(const Session& s, const QList<long long>& ids,
                                                QHash<long long, ListedProduct>& details,
                                                WriteResult& st) {
    QList<QPair<long long, QString>> products;
    if (ids.isEmpty()) return products;
    QVariantList values;
    const QString condition =
        stock::productCondition(QStringLiteral("P.PrdId"), stock::ProductScope::set(ids), &values);
    // Appended after productCondition has put in its own values, because the company's placeholder
    // comes last in the statement.
    values << s.intSelNewId;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT P.PrdId, P.PrdName, G.PrdGrpName, M.PrdGrpMnName, U.UnitSName FROM "
                       "PrdMst P LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN "
                       "PrdGrpMn M ON M.PrdGrpMnId = G.PrdGrpMnId LEFT JOIN UnitMst U ON "
                       "U.UnitId = P.PrdUnit1Id WHERE ") +
            condition + QStringLiteral(" AND P.NewId = ? ORDER BY P.rowid"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    QHash<long long, QString> names;
    while (q.next()) {
        const long long id = q.value(0).toLongLong();
        // The first row of an id wins; a repeat would otherwise overwrite its details.
        if (names.contains(id)) continue;
        names.insert(id, ZTISNullStr(q.value(1)).trimmed().toUpper());
        details.insert(
            id, {ZTISNullStr(q.value(2)).trimmed().toUpper(),
                 ZTISNullStr(q.value(3)).trimmed().toUpper(), ZTISNullStr(q.value(4)), 0, 0});
    }
    // The opening stock's kind and unit, of any year of the company.
    QSqlQuery op = runQuery(
        s.cnDat,
        QStringLiteral("SELECT PrdId, DocId, UnitId FROM OpStk WHERE NewId = ? ORDER BY rowid"),
        {s.intSelNewId});
    if (!op.isActive()) {
        st.fail(DbError::from(op.lastError(), s.cnDat));
        return products;
    }
    QSet<long long> seen;
    while (op.next()) {
        const long long id = op.value(0).toLongLong();
        const auto it = details.find(id);
        // Only the first opening row by rowid counts, and only for products found above. A product
        // without one keeps kind and unit 0.
        if (it == details.end() || seen.contains(id)) continue;
        seen.insert(id);
        it->openingKind = op.value(1).toLongLong();
        it->openingUnit = op.value(2).toLongLong();
    }
    QSet<long long> taken;
    for (long long id : ids) {
        // Ids 7, 3, 7, 9 with 9 not found in the company give 7, 3.
        if (taken.contains(id) || !names.contains(id)) continue;
        taken.insert(id);
        products.append({id, names.value(id)});
    }
    return products;
}

}  // namespace hal::stock_ledger
