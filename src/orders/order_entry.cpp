/*
 * Builds order lines from products and from rows ticked in a link picker, and finds the customer
 * behind an offer. A picked row is read by position, its product is looked up in the master, and
 * the product's dated tax rates travel on as a function, because a rate is asked for a base that
 * is known only partway through the line. The sales line rounds each amount into its cell and
 * reads it back from there, so later figures rest on the earlier cells.
 */
#include "orders/order_entry.h"

#include <QSqlQuery>

#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "orders/order_purchase_lines.h"
#include "platform/database.h"
#include "printing/product_rates.h"
#include "sales/quotation.h"

namespace hal::orders {

using namespace ocol;

std::optional<ProductFill> productFill(const Session& s, long long prdId, const QDate& date,
                                       long long partyId) {
    const auto p = sales::QuotationProductOf(s, prdId, date, partyId);
    if (!p) return std::nullopt;
    return ProductFill{p->prdId, p->code, p->name, p->unitId, p->unitName, p->rate};
}

// The returned function copies the product id and the date but holds references to the session and
// `told`, so both must outlive it.
TaxRateOf productTaxRates(const Session& s, long long prdId, const QDate& date, WriteResult& told) {
    return [&s, prdId, date, &told](int taxId, double base) {
        WriteResult read;
        const double rate =
            GetPrdTaxRate(s.cnMst, prdId, s.intSelNewId, date, base, taxId, kTaxAsPercent, read);
        told.notes += read.notes;
        return rate;
    };
}

OrderLine linkedLine(const ProductFill& p, double qty, double rate, long long lnkNew2Id,
                     long long lnkNew1Id, const TaxRateOf& rateOf) {
    OrderLine l;
    l[PrdId] = QString::number(p.prdId);
    l[Code] = p.code;
    l[Name] = p.name;
    l[UnitId] = QString::number(p.unitId);
    l[Unit] = p.unitName;
    l[Qty] = plainNumber(qty);
    l[Balance] = plainNumber(qty);
    l[Rate] = rate == 0 ? QStringLiteral("1") : FormatAmount(rate, 2);
    // With quantity 10, rate 50, excise 12% and VAT 5%, the amount is 500.00, the excise 60.00,
    // the subtotal 560.00, the VAT 28.00 and the total 588.00. VAT is asked for on the subtotal,
    // so the excise must be settled first.
    l[Amount] = FormatAmount(l.number(Qty) * l.number(Rate), 2);
    l[DiscRate] = l[DiscVal] = QStringLiteral("0.00");
    const double base = l.number(Amount) - l.number(DiscVal);
    l[EdRate] = FormatAmount(rateOf(1, base), 2);
    l[EdVal] = FormatAmount(base * l.number(EdRate) / 100, 2);
    l[SubTotal] = FormatAmount(l.number(Amount) + l.number(EdVal) - l.number(DiscVal), 2);
    l[TaxType] = QStringLiteral("VAT");
    l[TaxRate] = FormatAmount(rateOf(2, l.number(SubTotal)), 2);
    l[TaxVal] = FormatAmount(l.number(SubTotal) * l.number(TaxRate) / 100, 2);
    l[Total] =
        FormatAmount(l.number(Amount) + l.number(TaxVal) + l.number(EdVal) - l.number(DiscVal), 2);
    l[LinkDef] = QString::number(lnkNew2Id);
    l[BaseOffer] = QString::number(lnkNew1Id);
    return l;
}

OrderLine pickedSalesLine(const Session& s, const QStringList& row, const QDate& date,
                          WriteResult& told) {
    const long long prdId = row.value(0).toLongLong();
    ProductFill product;
    // A product missing from the master leaves the default fill; the id is then set from the row,
    // so the line still names its product.
    if (const auto p = productFill(s, prdId, date, 0)) product = *p;
    product.prdId = prdId;
    return linkedLine(product, cellNumber(row.value(1)), cellNumber(row.value(2)),
                      row.value(3).toLongLong(), row.value(4).toLongLong(),
                      productTaxRates(s, prdId, date, told));
}

OrderLine pickedPurchaseLine(const Session& s, const QStringList& row, int srNo, const QDate& date,
                             WriteResult& told) {
    const long long prdId = row.value(0).toLongLong();
    PurchaseProduct product;
    if (const auto p = purchaseProduct(s, prdId)) product = *p;
    product.prdId = prdId;
    const TaxRateOf rateOf = productTaxRates(s, prdId, date, told);
    // The inner function borrows `rateOf`, which lives only until this function returns.
    OrderLine l = purchaseLinkedLine(product, row.value(1), cellNumber(row.value(2)),
                                     row.value(3).toLongLong(), row.value(4).toLongLong(),
                                     [&rateOf](double base) { return rateOf(2, base); });
    l[pcol::SrNo] = QString::number(srNo);
    return l;
}

// An offer without a matching document row, or one whose CustId is null, gives 0.
long long offerCustomer(const Session& s, long long lnkNew1Id) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select SP.CustId from LnkNew1 Inner Join SP On SP.SPId "
                                          "= LnkNew1.TrnId where LnkNew1.LnkNew1Id = ? And "
                                          "Trim(LnkNew1.DocType) = ?"),
                           {lnkNew1Id, kLinkFamilyDocument});
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace hal::orders
