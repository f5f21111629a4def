/*
 * Reads the products and stored lines for the opening-stock window, recomputes a grid line as its
 * cells are typed, and turns grid lines back into lines to save. loadOpeningProducts comes first,
 * because loadOpeningLines filters and names its lines by that list. The cell routines keep no
 * state: each takes the current cells and returns a changed copy, or nothing when the typed text
 * is refused. Cells hold text, so numbers are parsed from them and formatted again at every step.
 */
#include "stock/opening_stock_entry.h"

#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "platform/sql_functions.h"

#include <utility>

namespace hal {
namespace {

// Whole masters and whole years are read straight through SQLite.
bool readFailed(const RawRows& q, WriteResult& st) {
    // Call this after the read loop: next() stops the loop at the end of the rows and on an error
    // alike, and only ok() tells them apart.
    if (q.ok()) return false;
    st.fail(q.error());
    return true;
}

QString twoDecimals(double v) {
    return FormatAmount(v, 2);
}

QHash<long long, QString> unitShortNames(const QSqlDatabase& cnMst, WriteResult& st) {
    QHash<long long, QString> names;
    RawRows q(cnMst, QStringLiteral("Select UnitId, UnitsName from UnitMst"));
    while (q.next()) names.insert(q.int64(0), q.text(1));
    readFailed(q, st);
    return names;
}

// The product columns both reads take, in the order openingProductAt reads.
const QString kOpeningProductColumns = QStringLiteral(
    "Select PrdMst.PrdId, PrdMst.PrdCode, PrdMst.PrdName, PrdMst.PrdUnit1Id, "
    "PrdMst.Unit2Id, PrdMst.UnitConv from PrdMst");

OpeningProduct openingProductAt(const RawRows& q) {
    OpeningProduct p;
    p.id = q.int64(0);
    p.code = q.text(1);
    p.name = q.text(2);
    p.unit1Id = q.int64(3);
    p.unit2Id = q.int64(4);
    p.unitConv = q.real(5);
    return p;
}

}  // namespace

// The pointer leads into products, so it holds only while the list lives and is not changed.
const OpeningProduct* OpeningProductList::byId(long long id) const {
    auto it = indexById.constFind(id);
    return it == indexById.cend() ? nullptr : &products[*it];
}

OpeningProductList loadOpeningProducts(const YearContext& session, long long mainGroupId,
                                       long long subGroupId, WriteResult& st) {
    OpeningProductList out;
    if (mainGroupId < 0 || subGroupId < 0) return out;
    const QString& columns = kOpeningProductColumns;
    QString sql;
    // The company is bound first because its placeholder stands before the group's in each of the
    // three statements.
    QVariantList values{session.intSelNewId};
    if (subGroupId > 0) {
        sql = columns + QStringLiteral(" where PrdMst.NewId = ? and PrdMst.PrdGrpId = ?");
        values << subGroupId;
    } else if (mainGroupId > 0) {
        sql = columns + QStringLiteral(
                            ", PrdGrpMst where PrdGrpMst.PrdGrpId = PrdMst.PrdGrpId and "
                            "PrdMst.NewId = ? and PrdGrpMst.PrdGrpMnId = ?");
        values << mainGroupId;
    } else {
        sql = columns + QStringLiteral(" where PrdMst.NewId = ?");
    }
    sql += QStringLiteral(" order by PrdMst.PrdName, PrdMst.PrdId");
    const bool every = subGroupId <= 0 && mainGroupId <= 0;
    if (every) {
        // The whole master: sized ahead, so that neither the list nor the
        // index regrows (and copies itself) again and again on the way.
        RawRows count(session.cnMst,
                      QStringLiteral("Select count(*) from PrdMst where PrdMst.NewId = ?"),
                      {session.intSelNewId});
        // The count only sizes the containers; if it cannot be read, the load goes on without the
        // reservation.
        if (count.next()) {
            out.products.reserve(count.int64(0));
            out.indexById.reserve(count.int64(0));
        }
    }
    RawRows q(session.cnMst, sql, values);
    QStringList ids;
    while (q.next()) {
        OpeningProduct p = openingProductAt(q);
        // The index is taken before the append, when the size equals the position the product is
        // about to get.
        out.indexById.insert(p.id, int(out.products.size()));
        if (!every) ids << QString::number(p.id);
        out.products.append(std::move(p));
    }
    // A failed read drops the rows already taken, and the empty filter text makes loadOpeningLines
    // return nothing as well.
    if (readFailed(q, st)) return {};
    // A company without products still gets kEveryProduct, while a group without products joins to
    // an empty text; loadOpeningLines tells the two cases apart by this.
    if (every)
        out.strPrdList = kEveryProduct;
    else
        out.strPrdList = ids.join(QLatin1Char(','));
    return out;
}

std::optional<OpeningProduct> openingProductOf(const YearContext& session, long long prdId) {
    RawRows q(session.cnMst, kOpeningProductColumns + QStringLiteral(" where PrdMst.PrdId = ?"),
              {prdId});
    if (!q.next()) return std::nullopt;
    return openingProductAt(q);
}

QList<OpeningShownLine> loadOpeningLines(const YearContext& session, OpeningStockTable table,
                                         const OpeningProductList& products, long long partyId,
                                         WriteResult& st) {
    QList<OpeningShownLine> out;
    if (products.strPrdList.isEmpty()) return out;
    const bool party = table == OpeningStockTable::Party;
    // Unit names are read into a result of their own, so that their failure neither stops the
    // lines from loading nor hides the lines' own error.
    WriteResult unitsRead;
    const QHash<long long, QString> units = unitShortNames(session.cnMst, unitsRead);
    // The product filter is applied here, over the company's and year's
    // lines, so that no list of ids is ever written into the statement.
    QString sql =
        party ? QStringLiteral(
                    "Select OpStkPrtyId, PrdId, Qty, UnitId, Rate, Qty4, UnitId1 from OpStkPrty "
                    "where DocId = ? And NewId = ? and OldId = ? and RefId = ? and ActId = ?")
              : QStringLiteral(
                    "Select OpStkId, PrdId, Qty, UnitId, Rate, Qty4, UnitId1 from OpStk "
                    "where DocId = ? And NewId = ? and OldId = ? and RefId = ?");
    // RefId is bound as the text 1, just as saveOpeningStock writes it.
    QVariantList values{kOpeningStockKind, session.intSelNewId, session.intSelOldId,
                        QStringLiteral("1")};
    if (party) values << partyId;
    RawRows q(session.cnDat, sql, values);
    const bool every = products.strPrdList == kEveryProduct;
    out.reserve(products.products.size());
    while (q.next()) {
        const long long prdId = q.int64(1);
        const OpeningProduct* p = products.byId(prdId);
        // With a group shown, lines of other products are skipped. With every product shown, a
        // line whose product is not in the list stays, with code and name blank, so its quantity
        // is not lost from view.
        if (!p && !every) continue;
        OpeningShownLine l;
        l.stored.id = q.int64(0);
        l.stored.prdId = prdId;
        l.stored.qty = q.real(2);
        l.stored.unitId = q.int64(3);
        l.stored.rate = q.real(4);
        l.stored.qty4 = q.real(5);
        l.stored.unitId1 = q.int64(6);
        if (p) {
            l.code = p->code;
            l.name = p->name;
        }
        // An id without a unit, such as 0, gives an empty name.
        l.unitName = units.value(l.stored.unitId);
        l.unit1Name = units.value(l.stored.unitId1);
        out.append(std::move(l));
    }
    // The lines' failure is the one told when both reads fail.
    if (readFailed(q, st)) return {};
    // The lines are still returned here, only with unit names missing, so a caller can get both
    // rows and a failed st.
    if (!unitsRead) st.fail(unitsRead.error);
    return out;
}

// With quantity 1 the amount equals the rate: a factor of 12 and a rate of 50 give 1, 12, 50 and
// 50.
OpeningCells proposedOpeningCells(double unitConv, double rate) {
    return {QStringLiteral("1"), PlainNumber(unitConv), PlainNumber(rate), PlainNumber(rate)};
}

// Typing 3 with a factor of 12 and a rate of 50 gives a second quantity of 36 and an amount of
// 150. The typed text itself stays in the cell unformatted.
std::optional<OpeningCells> firstQtyTyped(const OpeningCells& now, const QString& typed,
                                          double unitConv) {
    const double qty = accessVal(typed);
    if (qty == 0.0) return std::nullopt;
    OpeningCells c = now;
    c.qty = typed;
    c.qty2 = PlainNumber(qty * unitConv);
    c.amount = twoDecimals(qty * accessVal(now.rate));
    return c;
}

std::optional<OpeningCells> secondQtyTyped(const OpeningCells& now, const QString& typed,
                                           double unitConv, bool reverse) {
    const double qty2 = accessVal(typed);
    if (qty2 == 0.0) return std::nullopt;
    OpeningCells c = now;
    c.qty2 = typed;
    if (reverse && unitConv != 0.0) {
        // The first quantity is rounded before the amount is taken, so that the amount agrees with
        // the quantity shown: 10 typed with a factor of 3 gives 3.33, and at a rate of 50 the
        // amount is 166.50, not 166.67.
        const double qty = roundHalfAway(qty2 / unitConv, 2);
        c.qty = twoDecimals(qty);
        c.amount = twoDecimals(qty * accessVal(now.rate));
    }
    return c;
}

// Unlike a quantity, a rate of 0 is accepted and makes the amount 0. The amount comes from the
// rate as typed, before rounding: 1.234 on a quantity of 100 gives 123.40, while the rate cell
// shows 1.23.
std::optional<OpeningCells> rateTyped(const OpeningCells& now, const QString& typed) {
    if (typed.trimmed().isEmpty()) return std::nullopt;
    OpeningCells c = now;
    const double rate = accessVal(typed);
    c.rate = twoDecimals(rate);
    c.amount = twoDecimals(rate * accessVal(now.qty));
    return c;
}

// The quantity is checked first because the rate is found by dividing by it. The amount stays as
// entered even when the rounded rate does not lead back to it: 100 on a quantity of 3 gives a rate
// of 33.33, which multiplies to 99.99.
std::optional<OpeningCells> amountTyped(const OpeningCells& now, const QString& typed) {
    const double qty = accessVal(now.qty);
    if (typed.trimmed().isEmpty() || qty == 0.0) return std::nullopt;
    OpeningCells c = now;
    const double amount = accessVal(typed);
    c.amount = twoDecimals(amount);
    c.rate = twoDecimals(amount / qty);
    return c;
}

// Sums the numbers in the cells rather than recomputing quantity times rate, so the totals agree
// with the amounts on screen. An empty list gives zero for both.
OpeningTotals openingTotals(const QList<OpeningCells>& lines) {
    double qty = 0.0, amount = 0.0;
    for (const OpeningCells& c : lines) {
        qty += accessVal(c.qty);
        amount += accessVal(c.amount);
    }
    return {twoDecimals(qty), twoDecimals(amount)};
}

// The cells may carry rounded figures, so an unedited line is copied from stored to keep a save
// from altering it. Without a stored line to copy, the cells are used even if nothing was edited.
// The id passes through in either case: above 0 saveOpeningStock updates that row, at 0 it inserts
// a new one. The amount is not carried over, as OpeningStockLine has no field for it.
OpeningStockLine openingLineToSave(const OpeningGridLine& line, const OpeningStockLine* stored) {
    if (line.storedId > 0 && !line.edited && stored) {
        OpeningStockLine kept = *stored;
        kept.prdId = line.prdId;
        return kept;
    }
    OpeningStockLine l;
    l.id = line.storedId;
    l.prdId = line.prdId;
    l.qty = accessVal(line.cells.qty);
    l.unitId = line.unitId;
    l.rate = accessVal(line.cells.rate);
    l.qty4 = accessVal(line.cells.qty2);
    l.unitId1 = line.unitId1;
    return l;
}

}  // namespace hal
