/*
 * Writes a window's opening-stock lines to one of two tables and sums a product's opening quantity
 * from them. Both routines take the table and key name from namesOf, so one set of statements
 * serves the store and the parties. A save runs inside one transaction: it walks the list in
 * order, updating or inserting, then deletes the removed ids and commits. The caller's list is
 * touched only after the commit, so a failed save leaves it as it was.
 */
#include "stock/opening_stock.h"

namespace hal {
namespace {

struct Names {
    QString table, key;
};

// Table and column names cannot be bound as values, so they are joined into the statements from
// these fixed texts.
Names namesOf(OpeningStockTable t) {
    return t == OpeningStockTable::Party
               ? Names{QStringLiteral("OpStkPrty"), QStringLiteral("OpStkPrtyId")}
               : Names{QStringLiteral("OpStk"), QStringLiteral("OpStkId")};
}

// Written on every line; the company, year, location, godown and kind of a
// stored line never change.
const QStringList kLineColumns = {
    QStringLiteral("SrNo"),    QStringLiteral("ActId"),   QStringLiteral("PrdId"),
    QStringLiteral("Qty"),     QStringLiteral("UnitId"),  QStringLiteral("Rate"),
    QStringLiteral("RefId"),   QStringLiteral("Rmk"),     QStringLiteral("PrdExt1"),
    QStringLiteral("PrdExt2"), QStringLiteral("PrdExt3"), QStringLiteral("PrdExt4"),
    QStringLiteral("PrdExt5"), QStringLiteral("Qty4"),    QStringLiteral("UnitId1"),
    QStringLiteral("UserId")};

}  // namespace

WriteResult saveOpeningStock(const YearContext& session, OpeningStockTable table,
                             const OpeningStockScope& scope, QList<OpeningStockLine>& lines,
                             const QList<long long>& removedIds) {
    WriteResult st;
    const Names n = namesOf(table);
    DocStore& store = docStoreOf(session);
    Transaction t(store.db());
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    QList<long long> newIds(lines.size(), 0);
    {
        // The next key is asked for once, at the first new line, and then counted up here: with 41
        // free, two new lines get 41 and 42.
        long long next = 0;
        int srNo = 0;
        // The remark and the extra texts are stored empty, never Null.
        const QString empty = QStringLiteral("");
        for (int i = 0; i < lines.size() && st.ok; ++i) {
            const OpeningStockLine& l = lines[i];
            // The order must match kLineColumns entry by entry, since updates and inserts both
            // pair the two lists by position.
            const QVariantList values = {
                ++srNo,    scope.actId, l.prdId, l.qty, l.unitId, l.rate, QStringLiteral("1"),
                empty,     empty,       empty,   empty, empty,    empty,  l.qty4,
                l.unitId1, scope.userId};
            if (l.id > 0) {
                int rows = 0;
                store.updateRow(n.table, n.key, l.id, kLineColumns, values, st, &rows);
                // An update that hits no row is not an error to the database, so the row count is
                // what reveals a deleted line.
                if (st.ok && rows == 0) st.failDeleted();
                continue;
            }
            if (next == 0) next = store.nextKey(n.table, n.key, st);
            if (!st) break;
            store.insertRow(
                n.table,
                QStringList{n.key, QStringLiteral("NewId"), QStringLiteral("OldId"),
                            QStringLiteral("LocId"), QStringLiteral("GdnId"),
                            QStringLiteral("DocId")} +
                    kLineColumns,
                QVariantList{next, scope.newId, scope.oldId, scope.locId, 0, kOpeningStockKind} +
                    values,
                st);
            newIds[i] = next++;
        }
        for (long long id : removedIds)
            store.exec(QStringLiteral("Delete from ") + n.table + QStringLiteral(" where ") +
                           n.key + QStringLiteral(" = ?"),
                       {id}, st);
    }
    if (!st) return st;
    if (!t.commit()) {
        st.fail(t.error());
        return st;
    }
    // Only a committed save gives the new lines their ids.
    for (int i = 0; i < lines.size(); ++i)
        if (newIds[i] > 0) lines[i].id = newIds[i];
    return st;
}

double openingStockQty(const QSqlDatabase& cnDat, OpeningStockTable table, int newId, int oldId,
                       long long prdId, long long partyId) {
    const Names n = namesOf(table);
    QString sql = QStringLiteral("Select Sum(Qty) from ") + n.table +
                  QStringLiteral(" where NewId = ? And OldId = ? And PrdId = ?");
    QVariantList values = {newId, oldId, prdId};
    if (table == OpeningStockTable::Party) {
        sql += QStringLiteral(" And ActId = ?");
        values << partyId;
    }
    QSqlQuery q = runQuery(cnDat, sql, values);
    // Sum over no lines gives one row holding Null, which reads as 0; a query that gives no row
    // also counts 0.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

}  // namespace hal
