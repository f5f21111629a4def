// What the order's line entry reads of the masters and of the links: the
// product a line is filled with, the dated tax rates of a product, and the
// customer of the document a loaded line was offered by. Names and codes
// are looked up with bound values (src/sales and src/masters own the
// look-ups the quotation shares).
#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

#include "orders/order_lines.h"
#include "platform/write_result.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::orders {

// The product's code, name, first unit and sale rate for the date and the
// party; nothing when the product is not in the master.
std::optional<ProductFill> productFill(const Session& session, long long prdId, const QDate& date,
                                       long long partyId);

using TaxRateOf = std::function<double(int taxId, double base)>;
// A product's tax rates in force on the date (as a percentage of the base).
// What a rate's read tells (an option it does not know) is a note of
// `told`, which must outlive the rates; a read that fails counts 0 unsaid.
TaxRateOf productTaxRates(const Session& session, long long prdId, const QDate& date,
                          WriteResult& told);

// One line of the pending lines picked under a link: the product, the
// pending quantity (also the most the line may order), the offered rate
// (0 taken as 1), the offered line and offer, and the values worked out
// from the excise and VAT rates.
OrderLine linkedLine(const ProductFill& product, double qty, double rate, long long lnkNew2Id,
                     long long lnkNew1Id, const TaxRateOf& rateOf);

// A row the link picker ticked (the product, the pending quantity, the
// offered rate, the offered line and the offer) as a line on the order's
// date: the sales order's at the product's first unit, the purchase
// order's numbered `srNo` at its first unit and VAT rate. What the rates'
// reads tell is a note of `told`.
OrderLine pickedSalesLine(const Session& session, const QStringList& row, const QDate& date,
                          WriteResult& told);
OrderLine pickedPurchaseLine(const Session& session, const QStringList& row, int srNo,
                             const QDate& date, WriteResult& told);

// The customer of the document that made the offer: a document of the
// documents' family gives its CustId; any other offer, none (0).
long long offerCustomer(const Session& session, long long lnkNew1Id);

}  // namespace hal::orders
