/*
 * Adds up what the stock engine returns into balances and period sums. A balance is an opening sum
 * plus the movements up to a cut-off date; a period sum is the movements of one category alone.
 * Both gather their parts in a Figure, which holds back a failure until the result is asked for
 * and then passes it into the caller's st. The exported functions choose the kind lists, the
 * quantity and the product scope, and mostly leave the request to partyStock or periodSum;
 * GetVOKStk builds its own, as the floor has no party and no year start.
 */
#include "stock/party_stock.h"

#include <optional>

#include "core/session.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"

namespace hal {

using stock::KindList;
using stock::KindLists;
using stock::ProductScope;
using stock::Quantity;
using stock::Sums;

namespace {

DbError misuse(const QString& what, const QString& value, const QSqlDatabase& cn) {
    DbError e;
    e.description = QStringLiteral("The %1 \"%2\" is not known.").arg(what, value);
    e.source = cn.connectionName();
    return e;
}

// Adds sums into a total, keeping the first failure.
struct Figure {
    QHash<long long, double> byProduct;
    // Once this is set no figure is given out, even if later sums succeed.
    std::optional<DbError> error;

    void add(const Sums& sums) {
        if (sums.error) {
            if (!error) error = sums.error;
            return;
        }
        // The index operator starts a new product at 0, so an opening of 10 with movements of -4
        // ends at 6, and a product found only in the movements still counts.
        for (auto it = sums.byProduct.cbegin(); it != sums.byProduct.cend(); ++it)
            byProduct[it.key()] += it.value();
    }
    double total(WriteResult& st) const {
        if (error) {
            st.fail(*error);
            return 0.0;
        }
        return stock::totalOf(byProduct);
    }
    // An empty hash can mean a failure as well as no stock; st tells the two apart.
    QHash<long long, double> all(WriteResult& st) const {
        if (error) {
            st.fail(*error);
            return {};
        }
        return byProduct;
    }
};

enum class Mode { Opening, Closing, Unknown };

// Letter case is ignored but blanks are not: "op" is Opening, " OP" is Unknown.
Mode modeOf(const QString& mode) {
    const QString m = mode.toUpper();
    if (m == QLatin1String("OP")) return Mode::Opening;
    if (m == QLatin1String("CL")) return Mode::Closing;
    return Mode::Unknown;
}

Figure partyStock(const YearContext& s, const QDate& from, const QDate& to,
                  const ProductScope& scope, const QSqlDatabase& cn, const QString& mode, int newId,
                  int oldId, long long partyId) {
    Figure f;
    const Mode m = modeOf(mode);
    // On the first day of the year no movement of the year can lie before the from-date, so the
    // opening is the whole answer. This branch reads it with the session's ids, the general case
    // below with the ids passed in.
    if (m == Mode::Opening && from == s.dtFinYrFr) {
        f.add(stock::partyOpeningSums(cn, scope, s.intSelNewId, s.intSelOldId, partyId));
        return f;
    }
    if (m == Mode::Unknown) {
        f.error = misuse(QStringLiteral("stock mode"), mode, cn);
        return f;
    }
    f.add(stock::partyOpeningSums(cn, scope, newId, oldId, partyId));
    stock::MovementRequest r;
    r.products = scope;
    r.newId = s.intSelNewId;
    r.oldId = s.intSelOldId;
    r.from = s.dtFinYrFr;
    // The end is exclusive. With a from-date of 10 May, "OP" takes movements up to 9 May; with a
    // to-date of 31 May, "CL" sets 1 June and so includes the 31st.
    r.until = m == Mode::Opening ? from : to.addDays(1);
    r.kinds = stock::partyKinds();
    r.party = partyId;
    f.add(stock::movementSums(cn, r));
    return f;
}

// One category's sum over a period, both days included.
double periodSum(Quantity quantity, const KindLists& lists, const QDate& from, const QDate& to,
                 long long prdId, const QSqlDatabase& cn, const QString& category, int newId,
                 int oldId, std::optional<long long> party, WriteResult& st) {
    KindList kinds;
    // An unknown category ends here, before anything is read.
    if (!stock::recIssCategory(category, lists, &kinds)) {
        st.fail(misuse(QStringLiteral("category"), category, cn));
        return 0.0;
    }
    stock::MovementRequest r;
    r.quantity = quantity;
    r.products = ProductScope::one(prdId);
    r.newId = newId;
    r.oldId = oldId;
    r.from = from;
    r.until = to.addDays(1);
    // The chosen list takes the first place for "REC" and "ISS" alike and the second stays empty,
    // so the other category cannot enter the sum.
    r.kinds = {kinds, {}};
    r.party = party;
    Figure f;
    f.add(stock::movementSums(cn, r));
    return f.total(st);
}

}  // namespace

double GetPrtyStk(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                  const QSqlDatabase& cn, const QString& mode, int newId, int oldId,
                  long long partyId, WriteResult& st) {
    return partyStock(s, from, to, ProductScope::one(prdId), cn, mode, newId, oldId, partyId)
        .total(st);
}

QHash<long long, double> partyStockByProduct(const YearContext& s, const QDate& from,
                                             const QDate& to, const QSqlDatabase& cn,
                                             const QString& mode, int newId, int oldId,
                                             long long partyId, WriteResult& st) {
    return partyStock(s, from, to, ProductScope::all(), cn, mode, newId, oldId, partyId).all(st);
}

double GetPrtyRecIssQty(const QDate& from, const QDate& to, long long prdId, const QSqlDatabase& cn,
                        const QString& category, long long partyId, int newId, int oldId,
                        WriteResult& st) {
    return periodSum(Quantity::Stock, stock::partyPeriodKinds(), from, to, prdId, cn, category,
                     newId, oldId, partyId, st);
}

// The ids are all integers that convert to one another, so arguments in the order of
// GetPrtyRecIssQty would still compile here.
double GetPrtyRecIssQty2(const QDate& from, const QDate& to, long long prdId,
                         const QSqlDatabase& cn, const QString& category, int newId, int oldId,
                         long long partyId, WriteResult& st) {
    return periodSum(Quantity::Stock, stock::olderPartyPeriodKinds(), from, to, prdId, cn, category,
                     newId, oldId, partyId, st);
}

double GetVOKStk(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                 const QSqlDatabase& cn, const QString& mode, int newId, int oldId,
                 WriteResult& st) {
    const Mode m = modeOf(mode);
    if (m == Mode::Unknown) {
        st.fail(misuse(QStringLiteral("stock mode"), mode, cn));
        return 0.0;
    }
    const ProductScope scope = ProductScope::one(prdId);
    Figure f;
    f.add(stock::openingSums(cn, Quantity::Floor, scope, newId, oldId));
    stock::MovementRequest r;
    r.quantity = Quantity::Floor;
    r.products = scope;
    r.newId = s.intSelNewId;
    r.oldId = s.intSelOldId;
    r.from = QDate(1, 1, 1);  // no lower bound: the floor keeps no year start
    // Same cut-off as in partyStock: the from-date itself is left out for "OP", the to-date is
    // counted for "CL".
    r.until = m == Mode::Opening ? from : to.addDays(1);
    r.kinds = stock::floorKinds();
    f.add(stock::movementSums(cn, r));
    return f.total(st);
}

double GetStkPdnQty(const QDate& from, const QDate& to, long long prdId, const QSqlDatabase& cn,
                    const QString& category, int newId, int oldId, WriteResult& st) {
    // The empty party leaves the request without a party, unlike the two party sums above.
    return periodSum(Quantity::Stock, stock::storeProductionKinds(), from, to, prdId, cn, category,
                     newId, oldId, std::nullopt, st);
}

double GetVOKPdnQty(const QDate& from, const QDate& to, long long prdId, const QSqlDatabase& cn,
                    const QString& category, int newId, int oldId, WriteResult& st) {
    // Uses the quantity and kind lists of GetVOKStk, so both must change together if the floor's
    // kinds change.
    return periodSum(Quantity::Floor, stock::floorKinds(), from, to, prdId, cn, category, newId,
                     oldId, std::nullopt, st);
}

}  // namespace hal
