#include "orders/order_purchase_lines.h"

#include <QSqlQuery>

#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"

namespace hal::orders {

namespace {

QString twoDecimals(double v) {
    return FormatAmount(v, 2);
}

// The decimals character at `position` (1 the first) of PrdExt1.
QString ext1Char(const QString& ext1, int position) {
    return ext1.mid(position - 1, 1);
}

}  // namespace

QString withDecimals(double value, const QString& decimals) {
    const QString d = decimals.trimmed();
    const int n = d.size() == 1 && d.at(0).isDigit() ? d.at(0).digitValue() : 0;
    return FormatAmount(value, n);
}

QString purchaseTaxCode(const OrderLine& l) {
    const QString kind = l[pcol::TaxType].trimmed().toUpper();
    const QString code = kind == QStringLiteral("VAT")   ? QStringLiteral("1")
                         : kind == QStringLiteral("CST") ? QStringLiteral("2")
                                                         : QStringLiteral("0");
    return code + l[pcol::DutyCode];
}

std::optional<PurchaseProduct> purchaseProduct(const Session& s, long long prdId) {
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select p.PrdCode, p.PrdName, p.PrdUnit1Id, u.UnitsName, "
                                          "p.PrdExt1 from PrdMst p Left Join UnitMst u On "
                                          "u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
                           {prdId});
    if (!q.next()) return std::nullopt;
    return PurchaseProduct{prdId,
                           q.value(0).toString(),
                           q.value(1).toString(),
                           q.value(2).toLongLong(),
                           q.value(3).toString(),
                           q.value(4).toString()};
}

OrderLine purchaseStoredLine(const StoredOrderLine& s, const PurchaseProduct& p) {
    OrderLine l(kPurchaseLines);
    l[pcol::PrdId] = QString::number(s.prdId);
    l[pcol::SrNo] = QString::number(s.srNo);
    l[pcol::Code] = p.code;
    l[pcol::Name] = p.name;
    l[pcol::QtyDecimals] = ext1Char(p.ext1, 3);
    l[pcol::RateDecimals] = ext1Char(p.ext1, 4);
    l[pcol::Rate] = withDecimals(s.rate, l[pcol::RateDecimals]);
    l[pcol::PackRate] = twoDecimals(s.packRate);
    l[pcol::PackVal] = twoDecimals(s.packVal);
    const QString duty = s.prdExt3.mid(1, 1);
    if (duty == QStringLiteral("0") || duty == QStringLiteral("1")) {
        l[pcol::DutyKind] =
            duty == QStringLiteral("0") ? QStringLiteral("Excise") : QStringLiteral("ST");
        l[pcol::DutyCode] = duty;
    }
    l[pcol::DutyRate] = twoDecimals(s.edRate);
    l[pcol::DutyVal] = twoDecimals(s.edVal);
    l[pcol::CessRate] = twoDecimals(s.cessRate);
    l[pcol::CessVal] = twoDecimals(s.cessVal);
    l[pcol::HeCessRate] = twoDecimals(s.heCessRate);
    l[pcol::HeCessVal] = twoDecimals(s.heCessVal);
    const QString tax = s.prdExt3.left(1);
    l[pcol::TaxType] = tax == QStringLiteral("1")   ? QStringLiteral("VAT")
                       : tax == QStringLiteral("2") ? QStringLiteral("CST")
                                                    : QString();
    l[pcol::TaxRate] = twoDecimals(s.taxRate);
    l[pcol::TaxVal] = twoDecimals(s.taxVal);
    l[pcol::DiscRate] = twoDecimals(s.discRate);
    l[pcol::DiscVal] = twoDecimals(s.discVal);
    if (s.qty == kOpenQtyStored) {
        l[pcol::Qty] = kOpenQty;
        l[pcol::Amount] = l[pcol::Total] = twoDecimals(0);
    } else {
        l[pcol::Qty] = withDecimals(s.qty, l[pcol::QtyDecimals]);
        const double amount = s.qty * s.rate;
        l[pcol::Amount] = twoDecimals(amount);
        l[pcol::Total] = twoDecimals(amount - s.discVal + s.packVal + s.cessVal + s.heCessVal +
                                     s.taxVal + s.edVal);
    }
    l[pcol::UnitId] = QString::number(s.unitId);
    l[pcol::Unit] = p.unitName;
    l[pcol::Remark] = s.ct3;
    l[pcol::LinkLine] = l[pcol::BaseOffer] = QStringLiteral("0");
    return l;
}

OrderLine purchaseLinkedLine(const PurchaseProduct& p, const QString& pending, double rate,
                             long long lnkNew2Id, long long lnkNew1Id,
                             const std::function<double(double base)>& vatRate) {
    OrderLine l(kPurchaseLines);
    l[pcol::PrdId] = QString::number(p.prdId);
    l[pcol::Code] = p.code;
    l[pcol::Name] = p.name;
    l[pcol::UnitId] = QString::number(p.unitId);
    l[pcol::Unit] = p.unitName;
    l[pcol::QtyDecimals] = ext1Char(p.ext1, 3);
    l[pcol::RateDecimals] = ext1Char(p.ext1, 4);
    l[pcol::Qty] = withDecimals(cellNumber(pending), l[pcol::QtyDecimals]);
    l[pcol::Balance] = pending;
    l[pcol::Rate] = withDecimals(rate == 0 ? 1 : rate, l[pcol::RateDecimals]);
    l[pcol::Amount] = twoDecimals(l.number(pcol::Qty) * l.number(pcol::Rate));
    l[pcol::DutyRate] = l[pcol::DutyVal] = twoDecimals(0);
    l[pcol::TaxType] = QStringLiteral("VAT");
    const double base = cellNumber(twoDecimals(l.number(pcol::Amount)));
    l[pcol::TaxRate] = twoDecimals(vatRate(base));
    l[pcol::TaxVal] = twoDecimals(base * l.number(pcol::TaxRate) / 100);
    l[pcol::DiscRate] = l[pcol::DiscVal] = twoDecimals(0);
    l[pcol::Total] = twoDecimals(l.number(pcol::Amount) + l.number(pcol::TaxVal) +
                                 l.number(pcol::DutyVal) - l.number(pcol::DiscVal));
    l[pcol::LinkLine] = QString::number(lnkNew2Id);
    l[pcol::BaseOffer] = QString::number(lnkNew1Id);
    return l;
}

void setPurchaseOpenQuantity(QList<OrderLine>& lines, bool open) {
    for (OrderLine& l : lines) {
        if (open) {
            l[pcol::Qty] = kOpenQty;
            for (int c : {pcol::Amount, pcol::DiscVal, pcol::DutyVal, pcol::TaxVal, pcol::Total})
                l[c] = twoDecimals(0);
            continue;
        }
        l[pcol::Qty] = withDecimals(1, l[pcol::QtyDecimals]);
        l[pcol::Amount] = twoDecimals(l.number(pcol::Rate));
        const double amount = l.number(pcol::Amount);
        l[pcol::DiscVal] = twoDecimals(amount * l.number(pcol::DiscRate) / 100);
        const double base = amount - l.number(pcol::DiscVal);
        l[pcol::DutyVal] = twoDecimals(base * l.number(pcol::DutyRate) / 100);
        const double taxBase = base + l.number(pcol::DutyVal);
        l[pcol::TaxVal] = twoDecimals(taxBase * l.number(pcol::TaxRate) / 100);
        l[pcol::Total] = twoDecimals(taxBase + l.number(pcol::TaxVal));
    }
}

PurchaseTotals purchaseTotals(const QList<OrderLine>& lines, Cess& cess) {
    double qty = 0;
    Money amount, discount, excise, ecess, hecess, packing, tax, total;
    for (const OrderLine& l : lines) {
        qty += l.number(pcol::Qty);
        amount += Money::fromDouble(l.number(pcol::Amount));
        discount += Money::fromDouble(l.number(pcol::DiscVal));
        excise += Money::fromDouble(l.number(pcol::DutyVal));
        ecess += Money::fromDouble(l.number(pcol::CessVal));
        hecess += Money::fromDouble(l.number(pcol::HeCessVal));
        packing += Money::fromDouble(l.number(pcol::PackVal));
        tax += Money::fromDouble(l.number(pcol::TaxVal));
        total += Money::fromDouble(l.number(pcol::Total));
    }
    PurchaseTotals t;
    t.qty = plainNumber(qty);
    t.amount = amount.toString();
    t.discount = discount.toString();
    t.excise = excise.toString();
    t.cess = ecess.toString();
    t.heCess = hecess.toString();
    t.packing = packing.toString();
    t.tax = tax.toString();
    t.total = total.toString();
    followCess(cess, excise.toDouble());
    t.net = t.total;
    return t;
}

}  // namespace hal::orders
