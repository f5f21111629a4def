/*
 * Turns a stored order, which holds ids, into the texts its window shows. Names of products, units
 * and terms are read from the master database into hashes first, so that filling the lines needs
 * no name query per line. Purchase orders hand each line to their own builder; the other kinds are
 * filled here and also look up the CT-3 entry and movement in the data database. A name that is
 * not found shows as empty text and does not stop the order from showing.
 */
#include "orders/order_display.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "orders/order_purchase_lines.h"
#include "platform/database.h"
#include "platform/raw_rows.h"

namespace hal::orders {

namespace {

// What one PrdMst row gives a line; ext1 is used by purchase order lines alone.
struct ProductNames {
    QString code, name, ext1;
};

// The code and name of every product of the lines, in one read of a kept
// statement, the ids bound as one JSON array; a read that fails leaves the
// names empty.
QHash<long long, ProductNames> productNames(const Session& s, const StoredOrder& order) {
    QHash<long long, ProductNames> out;
    QByteArray ids;
    QSet<long long> seen;
    // Each product id goes into the array once: lines with products 5, 9 and 5 give "[5,9]". Being
    // a single bound value, the array leaves the SQL text the same for any number of products.
    for (const StoredOrderLine& l : order.lines)
        if (!seen.contains(l.prdId)) {
            seen.insert(l.prdId);
            ids += ids.isEmpty() ? '[' : ',';
            ids += QByteArray::number(l.prdId);
        }
    // Without lines there is no opening bracket either, and "]" alone would not be valid JSON.
    if (ids.isEmpty()) return out;
    ids += ']';
    readKeptRows(
        s.cnMst,
        QStringLiteral("Select PrdId, PrdCode, PrdName, PrdExt1 from PrdMst where PrdId in "
                       "(select value from json_each(?))"),
        {QString::fromLatin1(ids)},
        [&out](const RowValue& v) {
            out.insert(v(0).toLongLong(), {v(1).toString(), v(2).toString(), v(3).toString()});
            return true;
        },
        nullptr);
    return out;
}

// Expects the id in the first column and the name in the second. A failed read is not reported and
// gives an empty or partial hash, so the names show as blank.
QHash<long long, QString> namesOf(const QSqlDatabase& db, const QString& sql) {
    QHash<long long, QString> out;
    readKeptRows(
        db, sql, {},
        [&out](const RowValue& v) {
            out.insert(v(0).toLongLong(), v(1).toString());
            return true;
        },
        nullptr);
    return out;
}

}  // namespace

ShownOrder showOrder(Session& s, const StoredOrder& order, const QString& prefix, long long number,
                     WriteResult& st) {
    using namespace ocol;
    ShownOrder out;
    const QHash<long long, ProductNames> products = productNames(s, order);
    const QHash<long long, QString> units =
        namesOf(s.cnMst, QStringLiteral("Select UnitId, UnitsName from UnitMst"));
    int row = 0;
    for (const StoredOrderLine& stored : order.lines) {
        // This branch leaves the loop early: a purchase line gets no CT-3 lookup, and `row` is not
        // advanced for it.
        if (order.docId == kPurchaseOrder) {
            const ProductNames names = products.value(stored.prdId);
            out.lines << purchaseStoredLine(stored,
                                            {stored.prdId, names.code, names.name, stored.unitId,
                                             units.value(stored.unitId), names.ext1});
            continue;
        }
        OrderLine l;
        // Counted from 1 by position in order.lines, not taken from a stored number.
        l[SrNo] = QString::number(++row);
        const ProductNames names = products.value(stored.prdId);
        l[Code] = names.code;
        l[Name] = names.name;
        l[Unit] = units.value(stored.unitId);
        l[Ct3] = stored.ct3;
        fillStoredValues(l, stored.qty, stored.rate, stored.addRate, stored.addVal, stored.discRate,
                         stored.discVal, stored.edRate, stored.edVal, stored.prdExt3,
                         stored.taxRate, stored.taxVal);
        l[UnitId] = QString::number(stored.unitId);
        l[PrdId] = QString::number(stored.prdId);
        l[LinkDef] = QStringLiteral("0");
        l[BaseOffer] = QStringLiteral("0");
        // A line's CT-3 entry is found only through the order's own
        // movement: an empty number, or another document's entry of the
        // same product and number, is not the order's.
        long long entry = 0, move = 0;
        // Both ids stay 0 when the line has no CT-3 number, when no movement matches or when the
        // read fails; the grid then holds "0" in both columns.
        if (!stored.ct3.trimmed().isEmpty()) {
            readKeptRows(
                s.cnDat,
                QStringLiteral("Select d.PrdEntId, d.PrdEntDetId from PrdEntDet d Inner Join "
                               "PrdEnt e On e.PrdEntId = d.PrdEntId where d.DocId = ? And d.SPId "
                               "= ? And Trim(coalesce(d.DocPref,'')) = ? And d.DocNo = ? And "
                               "e.PrdId = ? And Trim(coalesce(e.RgEntNo,'')) = ? Order By "
                               "d.PrdEntDetId"),
                {order.docId, order.id, prefix.trimmed(), number, stored.prdId,
                 stored.ct3.trimmed()},
                [&](const RowValue& v) {
                    // Several movements can match; the rows come by PrdEntDetId and the first is
                    // taken, so the lowest movement id wins.
                    entry = v(0).toLongLong();
                    move = v(1).toLongLong();
                    return false;
                },
                nullptr);
        }
        l[EntryId] = QString::number(entry);
        l[MoveId] = QString::number(move);
        out.lines << l;
    }
    const QHash<long long, QString> terms =
        namesOf(s.cnMst, QStringLiteral("Select TermId, TermName from TermMst"));
    for (const StoredOrderTerm& t : order.terms)
        out.terms << ShownTerm{t.termId, terms.value(t.termId), t.value};
    // The list follows the fields defined for the kind, not the values of the order. A field the
    // order has no value for shows empty, and a stored value whose field is no longer listed is
    // left out.
    for (const OrderField& f : orderFields(s, order.docId, st))
        out.fields << ShownField{f, order.fieldValues.value(f.id)};
    return out;
}

// Pairs each field with an empty value; when the fields cannot be read, st carries the failure
// from orderFields.
QList<ShownField> emptyFields(Session& s, int docId, WriteResult& st) {
    QList<ShownField> out;
    for (const OrderField& f : orderFields(s, docId, st)) out << ShownField{f, {}};
    return out;
}

}  // namespace hal::orders
