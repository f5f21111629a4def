#include "stock/stock_sums.h"

#include <QStringList>
#include <algorithm>

#include "core/row_writer.h"
#include "platform/raw_rows.h"

namespace hal::stock {

QString productCondition(const QString& column, const ProductScope& scope, QVariantList* values) {
    switch (scope.kind) {
        case ProductScope::Kind::One:
            values->append(scope.prdId);
            return column + QStringLiteral(" = ?");
        case ProductScope::Kind::Set: {
            // One bound value however large the group: a JSON array of the ids.
            QStringList ids;
            for (long long id : scope.prdIds) ids << QString::number(id);
            values->append(QStringLiteral("[") + ids.join(u',') + QStringLiteral("]"));
            return column + QStringLiteral(" IN (SELECT value FROM json_each(?))");
        }
        case ProductScope::Kind::All:
            return QStringLiteral("1 = 1");
    }
    return {};
}

namespace {

struct Source {
    const char* lines;    // line table
    const char* header;   // header table
    const char* key;      // key joining them
    const char* qty;      // summed line column
    const char* party;    // header column naming the party
    const char* lineKey;  // the line table's own key
};

Source sourceOf(Quantity q) {
    switch (q) {
        case Quantity::Pack:
            return Source{"SPDet", "SP", "SPId", "Qty4", "Act1Id", "SPDetId"};
        case Quantity::Document:
            return Source{"SPDet", "SP", "SPId", "Qty", "Act1Id", "SPDetId"};
        case Quantity::Accepted:
            return Source{"SPDet", "SP", "SPId", "Qty3", "Act1Id", "SPDetId"};
        case Quantity::Floor:
            return Source{"PSF2", "PSF1", "PSF1Id", "Qty", "PartyId", "PSF2Id"};
        case Quantity::Stock:
            break;
    }
    return Source{"SF2", "SF1", "SF1Id", "Qty", "PartyId", "SF2Id"};
}

// A row of a sum: the product, the kind (of a statement of three columns)
// and the summed quantity, read as Qt's driver would hand them over.
struct SumRow {
    long long prdId = 0;
    int kind = 0;
    double qty = 0;
};

template <class Values>
SumRow sumRow(const Values& row, int columns) {
    return {row.value(0).toLongLong(), columns > 2 ? row.value(1).toInt() : 0,
            row.value(columns - 1).toDouble()};
}

// Runs a sum's statement and hands each row to `row`: on the reader's kept
// statement when it has one on cn, stepped straight through SQLite (a window
// asks again and again, and Qt's fetching would cost as much as the sum),
// else prepared for this sum alone.
template <class Row>
std::optional<DbError> eachRow(const QSqlDatabase& cn, const QString& sql,
                               const QVariantList& values, RowWriter* kept, int columns, Row row) {
    if (kept && kept->db().connectionName() == cn.connectionName()) {
        WriteResult st;
        if (!kept->eachRow(sql, values, st, [&](const RawRows& r) { row(sumRow(r, columns)); }))
            return st.error;
        return std::nullopt;
    }
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) return DbError::from(q.lastError(), cn);
    while (q.next()) row(sumRow(q, columns));
    return std::nullopt;
}

Sums collect(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
             RowWriter* kept = nullptr) {
    Sums sums;
    sums.error = eachRow(cn, sql, values, kept, 2,
                         [&](const SumRow& r) { sums.byProduct[r.prdId] += r.qty; });
    if (sums.error) sums.byProduct.clear();
    return sums;
}

}  // namespace

double totalOf(const QHash<long long, double>& byProduct) {
    double sum = 0.0;
    for (double v : byProduct) sum += v;
    return sum;
}

ProductScope groupProducts(const QSqlDatabase& cnMst, GroupLevel level, long long groupId,
                           WriteResult& st) {
    const QString sql = level == GroupLevel::Group
                            ? QStringLiteral("SELECT PrdId FROM PrdMst WHERE PrdGrpId = ?")
                            : QStringLiteral(
                                  "SELECT P.PrdId FROM PrdMst P JOIN PrdGrpMst G ON G.PrdGrpId = "
                                  "P.PrdGrpId WHERE G.PrdGrpMnId = ?");
    QList<long long> ids;
    QSqlQuery q = runQuery(cnMst, sql, {groupId});
    if (!q.isActive()) st.fail(DbError::from(q.lastError(), cnMst));
    while (q.next()) ids << q.value(0).toLongLong();
    return ProductScope::set(ids);
}

QString labelledText(const QString& label, const DbError& e, bool full) {
    QString text = label + e.description;
    if (full) text += QLatin1Char(' ') + QString::number(e.number) + QLatin1Char(' ') + e.source;
    return text;
}

UserMessage labelledReport(const QString& label, const DbError& e, bool full) {
    return {labelledText(label, e, full), kTitleInformation, MsgIcon::Information};
}

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QString kindPlaceholders(KindList kinds, QVariantList* values) {
    QStringList marks;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        values->append(kind);
    }
    return marks.join(QStringLiteral(", "));
}

std::optional<QSqlQuery> firstRow(const QSqlDatabase& cn, const QString& sql,
                                  const QVariantList& values, WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q;
}

namespace {

// Whether movementSums reads one sum per product and kind and signs them in
// code: for one product, where a few kinds come back and the lists of kinds
// (a few hundred values) would cost more to bind than the sums to add. For
// many products the signed sum is taken in the statement, over the listed
// kinds only.
bool signsInCode(const MovementRequest& r) {
    return r.products.kind == ProductScope::Kind::One;
}

// The signed sum over the listed kinds of `qty`, the kind being in `kind`:
// receipts added, issues taken away, stock adjustments (when asked) by their
// own sign; other kinds count 0.
QString signedSum(const MovementRequest& r, const QString& kind, const QString& qty,
                  QVariantList* values) {
    QString sum = QStringLiteral("total(CASE WHEN ") + kind + QStringLiteral(" IN (") +
                  kindPlaceholders(r.kinds.receipts, values) + QStringLiteral(") THEN ") + qty;
    if (!r.kinds.issues.empty())
        sum += QStringLiteral(" WHEN ") + kind + QStringLiteral(" IN (") +
               kindPlaceholders(r.kinds.issues, values) + QStringLiteral(") THEN -") + qty;
    if (r.sectionAdjustments) {
        sum += QStringLiteral(" WHEN ") + kind + QStringLiteral(" = ? THEN ") + qty;
        *values << kSectionAdjustmentKind;
    }
    return sum + QStringLiteral(" ELSE 0 END)");
}

// The condition that keeps the listed kinds of `kind`.
QString listedKinds(const MovementRequest& r, const QString& kind, QVariantList* values) {
    QStringList kinds{kindPlaceholders(r.kinds.receipts, values)};
    if (!r.kinds.issues.empty()) kinds << kindPlaceholders(r.kinds.issues, values);
    if (r.sectionAdjustments) {
        kinds << QStringLiteral("?");
        *values << kSectionAdjustmentKind;
    }
    return kind + QStringLiteral(" IN (") + kinds.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Every product's movements of the period in one pass: the lines summed by
// product and kind as the database walks the headers of the period (the
// same grouped scan a report of every kind would make), then the few sums
// of each product signed by their kind. Looking the kind up in the lists
// once per product and kind instead of once per line is what keeps this
// close to the bare scan.
QString everyProductSql(const MovementRequest& r, QVariantList* out) {
    const Source s = sourceOf(r.quantity);
    const QString lines = QString::fromLatin1(s.lines);
    const QString header = QString::fromLatin1(s.header);
    const QString key = QString::fromLatin1(s.key);
    QVariantList values;
    const QString sum = signedSum(r, QStringLiteral("DocId"), QStringLiteral("Qty"), &values);
    QString inner =
        QStringLiteral("SELECT L.PrdId AS PrdId, H.DocId AS DocId, total(L.") +
        QString::fromLatin1(s.qty) + QStringLiteral(") AS Qty FROM ") + lines +
        QStringLiteral(" L JOIN ") + header + QStringLiteral(" H ON H.") + key +
        QStringLiteral(" = L.") + key +
        QStringLiteral(" WHERE H.NewId = ? AND H.OldId = ? AND H.DocDate >= ? AND H.DocDate < ?");
    values << r.newId << r.oldId << isoDate(r.from) << isoDate(r.until);
    if (r.section > 0) {
        inner += QStringLiteral(" AND L.PGdnId = ?");
        values << r.section;
    }
    inner += QStringLiteral(" GROUP BY L.PrdId, H.DocId");
    const QString sql = QStringLiteral("SELECT PrdId, NULL, ") + sum + QStringLiteral(" FROM (") +
                        inner + QStringLiteral(") WHERE ") +
                        listedKinds(r, QStringLiteral("DocId"), &values) +
                        QStringLiteral(" GROUP BY PrdId");
    *out = values;
    return sql;
}

// The statement of movementSums: product id, kind (when signed in code) and
// the summed quantity.
QString movementSql(const MovementRequest& r, QVariantList* out) {
    if (r.products.kind == ProductScope::Kind::All && !r.party) return everyProductSql(r, out);
    const Source s = sourceOf(r.quantity);
    const QString lines = QString::fromLatin1(s.lines);
    const QString header = QString::fromLatin1(s.header);
    const QString key = QString::fromLatin1(s.key);
    const QString qty = QStringLiteral("L.") + QString::fromLatin1(s.qty);
    const bool inCode = signsInCode(r);
    QVariantList values;
    const QString sum =
        inCode ? QStringLiteral("H.DocId, total(") + qty + QStringLiteral(")")
               : QStringLiteral("NULL, ") + signedSum(r, QStringLiteral("H.DocId"), qty, &values);
    // The product's lines first, then their headers: the line index on the
    // product leads, whatever the planner would guess. Every product of one
    // party is the other way round: the party's few headers lead, and their
    // lines follow by the header key.
    const bool headersLead = r.party && r.products.kind == ProductScope::Kind::All;
    const QString from = headersLead
                             ? header + QStringLiteral(" H CROSS JOIN ") + lines +
                                   QStringLiteral(" L ON L.") + key + QStringLiteral(" = H.") + key
                             : lines + QStringLiteral(" L CROSS JOIN ") + header +
                                   QStringLiteral(" H ON H.") + key + QStringLiteral(" = L.") + key;
    QString sql = QStringLiteral("SELECT L.PrdId, ") + sum + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") +
                  productCondition(QStringLiteral("L.PrdId"), r.products, &values) +
                  QStringLiteral(
                      " AND H.NewId = ? AND H.OldId = ? AND H.DocDate >= ? AND "
                      "H.DocDate < ?");
    values << r.newId << r.oldId << isoDate(r.from) << isoDate(r.until);
    if (!inCode)
        sql += QStringLiteral(" AND ") + listedKinds(r, QStringLiteral("H.DocId"), &values);
    if (r.party) {
        sql += QStringLiteral(" AND H.") + QString::fromLatin1(s.party) + QStringLiteral(" = ?");
        values << *r.party;
    }
    if (r.section > 0) {
        // The storage section of a movement line.
        sql += QStringLiteral(" AND L.PGdnId = ?");
        values << r.section;
    }
    // One product: its kinds alone are the groups.
    sql += inCode ? QStringLiteral(" GROUP BY H.DocId") : QStringLiteral(" GROUP BY L.PrdId");
    *out = values;
    return sql;
}

// How a kind moves the figure: +1 a receipt, -1 an issue (a kind in both
// lists counts as a receipt), 0 no movement.
int kindSign(const MovementRequest& r, int docId) {
    if (std::find(r.kinds.receipts.begin(), r.kinds.receipts.end(), docId) !=
        r.kinds.receipts.end())
        return 1;
    if (std::find(r.kinds.issues.begin(), r.kinds.issues.end(), docId) != r.kinds.issues.end())
        return -1;
    return r.sectionAdjustments && docId == kSectionAdjustmentKind ? 1 : 0;
}

// Whether the product's lines of one day can be read by the day's headers
// in the order the product's own scan meets them: its line index runs by
// product, header key and line key (for the document lines it is by product
// and line key alone, so those are always read by product).
bool readsByDay(const MovementRequest& r) {
    return signsInCode(r) && r.from.isValid() && r.until == r.from.addDays(1) &&
           (r.quantity == Quantity::Stock || r.quantity == Quantity::Floor);
}

// The statement of movementSums for one product and one day, headers first:
// the day's headers by their date index (the company, year and party terms
// are kept off the other indexes with a unary plus), then the product's
// lines of each. The lines are put in header key and line key order before
// they are summed by kind, so each kind's total adds the same values in the
// same order as the product-led statement, to the last bit.
QString dayLedSql(const MovementRequest& r, QVariantList* out) {
    const Source s = sourceOf(r.quantity);
    const QString key = QString::fromLatin1(s.key);
    QVariantList values{isoDate(r.from), isoDate(r.until), r.newId, r.oldId};
    QString inner = QStringLiteral("SELECT L.PrdId AS PrdId, H.DocId AS DocId, L.") +
                    QString::fromLatin1(s.qty) + QStringLiteral(" AS Qty FROM ") +
                    QString::fromLatin1(s.header) + QStringLiteral(" H CROSS JOIN ") +
                    QString::fromLatin1(s.lines) + QStringLiteral(" L ON L.") + key +
                    QStringLiteral(" = H.") + key +
                    QStringLiteral(
                        " WHERE H.DocDate >= ? AND H.DocDate < ? AND +H.NewId = ? "
                        "AND +H.OldId = ? AND ") +
                    productCondition(QStringLiteral("L.PrdId"), r.products, &values);
    if (r.party) {
        inner += QStringLiteral(" AND +H.") + QString::fromLatin1(s.party) + QStringLiteral(" = ?");
        values << *r.party;
    }
    if (r.section > 0) {
        inner += QStringLiteral(" AND L.PGdnId = ?");
        values << r.section;
    }
    inner += QStringLiteral(" ORDER BY L.") + key + QStringLiteral(", L.") +
             QString::fromLatin1(s.lineKey);
    *out = values;
    return QStringLiteral("SELECT PrdId, DocId, total(Qty) FROM (") + inner +
           QStringLiteral(") GROUP BY DocId");
}

Sums signedSums(const QSqlDatabase& cn, const MovementRequest& r, const QString& sql,
                const QVariantList& values, RowWriter* kept) {
    Sums sums;
    const bool inCode = signsInCode(r);
    sums.error = eachRow(cn, sql, values, kept, 3, [&](const SumRow& row) {
        const int sign = inCode ? kindSign(r, row.kind) : 1;
        if (sign != 0) sums.byProduct[row.prdId] += sign * row.qty;
    });
    if (sums.error) sums.byProduct.clear();
    return sums;
}

}  // namespace

Sums movementSums(const QSqlDatabase& cn, const MovementRequest& r, RowWriter* kept) {
    QVariantList values;
    const QString sql = movementSql(r, &values);
    return signedSums(cn, r, sql, values, kept);
}

Sums dayMovementSums(const QSqlDatabase& cn, const MovementRequest& r, RowWriter* kept) {
    if (!readsByDay(r)) return movementSums(cn, r, kept);
    QVariantList values;
    const QString sql = dayLedSql(r, &values);
    return signedSums(cn, r, sql, values, kept);
}

Sums openingSums(const QSqlDatabase& cn, Quantity quantity, const ProductScope& products, int newId,
                 int oldId, int section, RowWriter* kept) {
    QVariantList values;
    const QString table =
        quantity == Quantity::Floor ? QStringLiteral("OpStkPdn") : QStringLiteral("OpStk");
    QString sql = QStringLiteral("SELECT PrdId, total(") +
                  (quantity == Quantity::Pack ? QStringLiteral("Qty4") : QStringLiteral("Qty")) +
                  QStringLiteral(") FROM ") + table + QStringLiteral(" WHERE ") +
                  productCondition(QStringLiteral("PrdId"), products, &values) +
                  QStringLiteral(" AND NewId = ? AND OldId = ?");
    values << newId << oldId;
    if (section > 0) {
        sql += QStringLiteral(" AND GdnId = ?");
        values << section;
    }
    sql += QStringLiteral(" GROUP BY PrdId");
    return collect(cn, sql, values, kept);
}

Sums partyOpeningSums(const QSqlDatabase& cn, const ProductScope& products, int newId, int oldId,
                      long long partyId) {
    QVariantList values;
    const QString sql = QStringLiteral("SELECT PrdId, total(Qty) FROM OpStkPrty WHERE ") +
                        productCondition(QStringLiteral("PrdId"), products, &values) +
                        QStringLiteral(" AND NewId = ? AND OldId = ? AND ActId = ? GROUP BY PrdId");
    values << newId << oldId << partyId;
    return collect(cn, sql, values);
}

}  // namespace hal::stock
