#include "stock/movement_qty.h"

#include <vector>

#include "core/session.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"

namespace hal {

using stock::ProductScope;
using stock::Quantity;

namespace {

constexpr int kPhysicalStockKind = 198;

stock::MovementRequest periodOf(Quantity quantity, const ProductScope& products, int newId,
                                int oldId, const QDate& from, const QDate& to,
                                stock::KindList kinds) {
    stock::MovementRequest r;
    r.quantity = quantity;
    r.products = products;
    r.newId = newId;
    r.oldId = oldId;
    r.from = from;
    r.until = to.addDays(1);
    r.kinds = {kinds, {}};
    return r;
}

DbError unknownCategory(const QString& category, const QSqlDatabase& cn) {
    DbError e;
    e.description = QStringLiteral("\"%1\" is no movement category.").arg(category);
    e.source = cn.connectionName();
    return e;
}

// The category sum of the scope's products; 0 when st fails.
double categoryQty(const ProductScope& products, const QDate& from, const QDate& to,
                   const QSqlDatabase& cn, const QString& category, int newId, int oldId,
                   WriteResult& st) {
    stock::KindList kinds;
    if (!stock::movementCategory(category, &kinds)) {
        st.fail(unknownCategory(category, cn));
        return 0.0;
    }
    // A single day is read by its headers: a receipt's weighted rate asks
    // the day's receipts of a product with a year of lines behind it.
    const stock::Sums sums = stock::dayMovementSums(
        cn, periodOf(Quantity::Stock, products, newId, oldId, from, to, kinds));
    if (!sums.error) return stock::totalOf(sums.byProduct);
    st.fail(*sums.error);
    return 0.0;
}

// The kinds of a type-code list, else of the fixed category; a failed
// catalogue read fails st.
std::vector<int> issueRecKinds(const YearContext& s, const QString& category,
                               const QString& typeCodes, WriteResult& st) {
    std::vector<int> kinds;
    const QStringList codes = parseTypeCodes(typeCodes);
    if (!codes.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const QString& code : codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        QSqlQuery q = runQuery(s.cnDatSet,
                               QStringLiteral("SELECT DocId FROM DocIdDef WHERE "
                                              "upper(trim(DocType)) IN (") +
                                   marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                               values);
        if (!q.isActive()) st.fail(DbError::from(q.lastError(), s.cnDatSet));
        while (q.next()) kinds.push_back(q.value(0).toInt());
    }
    if (kinds.empty()) {
        const stock::KindList fixed = stock::issueRecCategory(category);
        kinds.assign(fixed.begin(), fixed.end());
    }
    return kinds;
}

// The sums of the scope's products; a failed catalogue read fails st.
stock::Sums issueRecSums(Quantity quantity, const YearContext& s, const QDate& from,
                         const QDate& to, const ProductScope& products, const QSqlDatabase& cn,
                         const QString& category, int newId, int oldId, const QString& typeCodes,
                         WriteResult& catalogue) {
    const std::vector<int> kinds = issueRecKinds(s, category, typeCodes, catalogue);
    if (kinds.empty()) return {};
    return stock::movementSums(
        cn, periodOf(quantity, products, newId, oldId, from, to, stock::KindList(kinds)));
}

double issueRecQty(Quantity quantity, const YearContext& s, const QDate& from, const QDate& to,
                   long long prdId, const QSqlDatabase& cn, const QString& category, int newId,
                   int oldId, const QString& typeCodes, WriteResult& st) {
    const QString label = QStringLiteral("(Get isue/Rec Qty) ");
    auto fail = [&](const DbError& e) {
        failAgain(st, stock::labelledReport(label, e, false));
        return 0.0;
    };
    WriteResult catalogue;
    const stock::Sums sums = issueRecSums(quantity, s, from, to, ProductScope::one(prdId), cn,
                                          category, newId, oldId, typeCodes, catalogue);
    if (!catalogue) fail(catalogue.error);
    return sums.error ? fail(*sums.error) : stock::totalOf(sums.byProduct);
}

double groupQty(const YearContext& s, stock::GroupLevel level, const QDate& from, const QDate& to,
                long long groupId, const QSqlDatabase& cn, const QString& category, int newId,
                int oldId, WriteResult& st) {
    auto fail = [&](const DbError& e) {
        failAgain(st, stock::labelledReport(QStringLiteral("(Product main group Qty) "), e));
        return 0.0;
    };
    WriteResult masters;
    const ProductScope scope = stock::groupProducts(s.cnMst, level, groupId, masters);
    if (!masters) return fail(masters.error);
    WriteResult read;
    const double qty = categoryQty(scope, from, to, cn, category, newId, oldId, read);
    return read ? qty : fail(read.error);
}

}  // namespace

QStringList parseTypeCodes(const QString& typeCodes) {
    QStringList codes;
    for (QString entry : typeCodes.split(u',')) {
        entry = entry.trimmed();
        if (entry.startsWith(u'\'')) entry.remove(0, 1);
        if (entry.endsWith(u'\'')) entry.chop(1);
        entry = entry.trimmed().toUpper();
        if (!entry.isEmpty()) codes << entry;
    }
    return codes;
}

double GetMovementQty(const QDate& from, const QDate& to, long long prdId, const QSqlDatabase& cn,
                      const QString& category, int newId, int oldId, WriteResult& st) {
    return categoryQty(ProductScope::one(prdId), from, to, cn, category, newId, oldId, st);
}

double GetMovementQty(const QDate& from, const QDate& to, long long prdId, const QSqlDatabase& cn,
                      const QString& category, int newId, int oldId) {
    WriteResult untold;
    return GetMovementQty(from, to, prdId, cn, category, newId, oldId, untold);
}

QHash<long long, double> movementQtyByProduct(const QDate& from, const QDate& to,
                                              const QSqlDatabase& cn, const QString& category,
                                              int newId, int oldId, WriteResult& st) {
    stock::KindList kinds;
    if (!stock::movementCategory(category, &kinds)) {
        st.fail(unknownCategory(category, cn));
        return {};
    }
    const stock::Sums sums = stock::movementSums(
        cn, periodOf(Quantity::Stock, ProductScope::all(), newId, oldId, from, to, kinds));
    if (sums.error) {
        st.fail(*sums.error);
        return {};
    }
    return sums.byProduct;
}

double GetIssueRecQty(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                      const QSqlDatabase& cn, const QString& category, int newId, int oldId,
                      const QString& typeCodes, WriteResult& st) {
    return issueRecQty(Quantity::Stock, s, from, to, prdId, cn, category, newId, oldId, typeCodes,
                       st);
}

double GetIssueRecQtyAlt(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                         const QSqlDatabase& cn, const QString& category, int newId, int oldId,
                         const QString& typeCodes, WriteResult& st) {
    return issueRecQty(Quantity::Pack, s, from, to, prdId, cn, category, newId, oldId, typeCodes,
                       st);
}

namespace {

// The physical stock counted on the day, of one product or of all.
QHash<long long, double> physicalStockOn(const YearContext& s, const QDate& day,
                                         const QSqlDatabase& cn, long long prdId, WriteResult& st) {
    QVariantList values{kPhysicalStockKind, s.intSelNewId, s.intSelOldId, stock::isoDate(day),
                        stock::isoDate(day.addDays(1))};
    if (prdId > 0) values << prdId;
    QSqlQuery q = runQuery(cn,
                           QStringLiteral("SELECT PrdId, total(Qty) FROM PhysStk WHERE DocId = ? "
                                          "AND NewId = ? AND OldId = ? AND DocDate >= ? AND "
                                          "DocDate < ?") +
                               (prdId > 0 ? QStringLiteral(" AND PrdId = ?") : QString()) +
                               QStringLiteral(" GROUP BY PrdId"),
                           values);
    QHash<long long, double> out;
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return out;
    }
    while (q.next()) out.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return out;
}

}  // namespace

double GetPhysStkQty(const YearContext& s, const QDate&, const QDate& to, long long prdId,
                     const QSqlDatabase& cn, const QString&, int, int) {
    if (prdId <= 0) return 0.0;
    WriteResult untold;
    return physicalStockOn(s, to, cn, prdId, untold).value(prdId, 0.0);
}

QHash<long long, double> physStkQtyByProduct(const YearContext& s, const QDate& to,
                                             const QSqlDatabase& cn, WriteResult& st) {
    return physicalStockOn(s, to, cn, 0, st);
}

double GetPrdMainGrpQty(const YearContext& s, const QDate& from, const QDate& to,
                        long long prdGrpMnId, const QSqlDatabase& cn, const QString& category,
                        int newId, int oldId, WriteResult& st) {
    return groupQty(s, stock::GroupLevel::MainGroup, from, to, prdGrpMnId, cn, category, newId,
                    oldId, st);
}

double GetPrdSubGrpQty(const YearContext& s, const QDate& from, const QDate& to, long long prdGrpId,
                       const QSqlDatabase& cn, const QString& category, int newId, int oldId,
                       WriteResult& st) {
    return groupQty(s, stock::GroupLevel::Group, from, to, prdGrpId, cn, category, newId, oldId,
                    st);
}

QHash<long long, double> issueRecQtyByProduct(const YearContext& s, const QDate& from,
                                              const QDate& to, const QSqlDatabase& cn,
                                              const QString& category, int newId, int oldId,
                                              const QString& typeCodes, bool packQty,
                                              WriteResult& st) {
    stock::Sums sums = issueRecSums(packQty ? Quantity::Pack : Quantity::Stock, s, from, to,
                                    ProductScope::all(), cn, category, newId, oldId, typeCodes, st);
    if (sums.error) st.fail(*sums.error);
    return sums.byProduct;
}

}  // namespace hal
