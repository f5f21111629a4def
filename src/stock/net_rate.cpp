#include "stock/net_rate.h"

#include <QDate>
#include <optional>

#include "core/query.h"
#include "stock/stock_sums.h"

namespace hal {
namespace {

constexpr int kPurchaseOrder = 2;
constexpr int kBuyingRequisition = 5;

struct Tables {
    const char* header;
    const char* key;
    const char* lines;
};

Tables tablesOf(int mode) {
    return mode == kNetRateOrder ? Tables{"SPOrd", "SPOrdId", "SPOrdDet"}
                                 : Tables{"SP", "SPId", "SPDet"};
}

double num(const QSqlQuery& q, int i) {
    return ZTISNullNum(q.value(i));
}

bool failed(QSqlQuery& q, const QSqlDatabase& cn, WriteResult& st) {
    if (q.isActive()) return false;
    st.fail(DbError::from(q.lastError(), cn));
    return true;
}

// The header's charges less its discounts, and (orders only) its percentage rates.
struct Header {
    double charges = 0.0;
    OrderRates rates;
};

}  // namespace

double rateBasedUnitRate(double rate, double edRate, const OrderRates& h) {
    const double excise = rate * edRate / 100.0;
    double unit = rate + excise + excise * h.etRate / 100.0;
    unit += unit * h.packChrgRate / 100.0;
    unit -= rate * h.lessOthRate / 100.0;
    unit += unit * h.sTaxRate / 100.0;
    return unit;
}

double GetNetPrdRate(long long docId, long long prdId, const QSqlDatabase& cn, int, int, int mode,
                     int flag, WriteResult& st) {
    if (mode != kNetRateBill && mode != kNetRateOrder) return 0.0;
    const Tables t = tablesOf(mode);
    // Charges first, the discounts (last three) taken away.
    const QString headerSql =
        mode == kNetRateBill
            ? QStringLiteral(
                  "SELECT STaxVal, SurVal, TOTVal, AddOthVal, PackChrgVal, ExcVal, "
                  "ETVal, OctrVal, AOVal2, DiscVal, LessOthVal, LOVal2, 0, 0, 0, 0 "
                  "FROM SP WHERE SPId = ?")
            : QStringLiteral(
                  "SELECT STaxVal, 0, 0, AddOthVal, PackChrgVal, 0, ETVal, OctrVal, "
                  "AOVal2, DiscVal, LessOthVal, LOVal2, ETRate, PackChrgRate, "
                  "LessOthRate, STaxRate FROM SPOrd WHERE SPOrdId = ?");
    QSqlQuery h = runQuery(cn, headerSql, {docId});
    if (failed(h, cn, st) || !h.next()) return 0.0;
    Header header;
    for (int i = 0; i < 9; ++i) header.charges += num(h, i);
    for (int i = 9; i < 12; ++i) header.charges -= num(h, i);
    header.rates = {num(h, 12), num(h, 13), num(h, 14), num(h, 15)};

    QSqlQuery l = runQuery(cn,
                           QStringLiteral("SELECT Qty, Rate, Disc1Val, STax1Val, EDVal, EDRate "
                                          "FROM %1 WHERE %2 = ? AND PrdId = ? "
                                          "ORDER BY SrNo, %1Id LIMIT 1")
                               .arg(QLatin1String(t.lines), QLatin1String(t.key)),
                           {docId, prdId});
    if (failed(l, cn, st) || !l.next()) return 0.0;
    const double qty = num(l, 0), rate = num(l, 1);

    if (flag == kRateBased) return rateBasedUnitRate(rate, num(l, 5), header.rates);
    QSqlQuery total = runQuery(cn,
                               QStringLiteral("SELECT total(Qty) FROM %1 WHERE %2 = ?")
                                   .arg(QLatin1String(t.lines), QLatin1String(t.key)),
                               {docId});
    if (failed(total, cn, st) || !total.next()) return 0.0;
    const double documentQty = num(total, 0);
    if (qty == 0.0 || documentQty == 0.0) return 0.0;
    const double net = qty * rate - num(l, 2) + num(l, 3) + num(l, 4);
    return net / qty + header.charges / documentQty;
}

double GetNetPrdRate(long long docId, long long prdId, const QSqlDatabase& cn, int newId, int oldId,
                     int mode, int flag) {
    WriteResult untold;
    return GetNetPrdRate(docId, prdId, cn, newId, oldId, mode, flag, untold);
}

double GetLandedPrdRate(long long docId, long long prdId, const QSqlDatabase& cn, int mode) {
    return GetNetPrdRate(docId, prdId, cn, 0, 0, mode, 0);
}

long long latestOrderId(const QSqlDatabase& cn, int newId, int oldId, long long prdId,
                        const QDate& upTo, WriteResult& st) {
    QString sql = QStringLiteral(
        "SELECT O.SPOrdId FROM SPOrd O WHERE O.NewId = ? AND O.OldId = ? AND O.DocId IN (?, ?) "
        "AND EXISTS (SELECT 1 FROM SPOrdDet D WHERE D.SPOrdId = O.SPOrdId AND D.PrdId = ?)");
    QVariantList values = {newId, oldId, kPurchaseOrder, kBuyingRequisition, prdId};
    if (upTo.isValid()) {
        sql += QStringLiteral(" AND O.DocDate < ?");
        values << stock::isoDate(upTo.addDays(1));
    }
    sql += QStringLiteral(" ORDER BY O.DocDate DESC, O.SPOrdId DESC LIMIT 1");
    QSqlQuery q = runQuery(cn, sql, values);
    if (failed(q, cn, st)) return 0;
    return q.next() ? q.value(0).toLongLong() : 0;
}

long long latestOrderId(const QSqlDatabase& cn, int newId, int oldId, long long prdId,
                        const QDate& upTo) {
    WriteResult untold;
    return latestOrderId(cn, newId, oldId, prdId, upTo, untold);
}

double GetLastOrdRate(int newId, int oldId, long long prdId, const QSqlDatabase& cn) {
    WriteResult st;
    const long long order = latestOrderId(cn, newId, oldId, prdId, QDate(), st);
    return order == 0
               ? 0.0
               : GetNetPrdRate(order, prdId, cn, newId, oldId, kNetRateOrder, kRateBased, st);
}

namespace {

// The bill amount, or nothing after a failure.
std::optional<Money> billAmount(const QSqlDatabase& cn, long long spId, WriteResult& st) {
    Money amount;
    QSqlQuery l = runQuery(
        cn, QStringLiteral("SELECT Qty, Rate, Disc1Val, Disc2Val FROM SPDet WHERE SPId = ?"),
        {spId});
    if (failed(l, cn, st)) return std::nullopt;
    while (l.next())
        amount += Money::fromDouble(num(l, 0) * num(l, 1)) - Money::fromVariant(l.value(2)) -
                  Money::fromVariant(l.value(3));
    // Taxes and charges add, discounts and other deductions take away.
    QSqlQuery h = runQuery(cn,
                           QStringLiteral("SELECT STaxVal, SurVal, TOTVal, PackChrgVal, ExcVal, "
                                          "ETVal, AddOthVal, RoundUp, DiscVal, LessOthVal "
                                          "FROM SP WHERE SPId = ?"),
                           {spId});
    if (failed(h, cn, st)) return std::nullopt;
    if (h.next()) {
        for (int i = 0; i < 8; ++i) amount += Money::fromVariant(h.value(i));
        for (int i = 8; i < 10; ++i) amount -= Money::fromVariant(h.value(i));
    }
    return amount;
}

}  // namespace

Money GetDocBillAmt(const QSqlDatabase& cn, long long spId) {
    WriteResult st;
    return billAmount(cn, spId, st).value_or(Money());
}

Money GetKindBillTotal(const QSqlDatabase& cn, int newId, int oldId, int docId, int flag) {
    WriteResult st;
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral("SELECT SPId FROM SP WHERE NewId = ? AND OldId = ? AND DocId = ? AND "
                       "substr(TermsDelevary, 1, 1) ") +
            (flag == 1 ? QStringLiteral("= '1'") : QStringLiteral("<> '1'")),
        {newId, oldId, docId});
    if (failed(q, cn, st)) return {};
    Money total;
    while (q.next()) {
        const std::optional<Money> amount = billAmount(cn, q.value(0).toLongLong(), st);
        if (!amount) return {};
        total += *amount;
    }
    return total;
}

}  // namespace hal
