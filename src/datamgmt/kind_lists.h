// The document kinds each data check looks at, as tables, and the bound
// placeholders that put a table into a query.
#pragma once

#include <QString>
#include <QVariantList>
#include <span>

namespace hal::datamgmt {

// Stock postings that the value update's stock check examines: receipt,
// dispatch, sales and purchase kinds.
std::span<const int> stockCheckKinds();
// The receipt and dispatch kinds alone: the stock pass of the entry check.
std::span<const int> receiptDispatchKinds();
// Accounting postings of bills (File1.DocId is text); the value update's
// account check also takes 263, the entry check does not.
std::span<const int> accountCheckKinds();
std::span<const int> entryCheckAccountKinds();
// Bill kinds and voucher kinds of the bill-wise check.
std::span<const int> billKinds();
std::span<const int> voucherKinds();
// Open items that the removal of last year's items takes.
std::span<const int> lastYearItemKinds();
// Bills whose product lines "Sales Invoices" replaces.
std::span<const int> salesInvoiceKinds();

// "?, ?, ?" for the kinds, each appended to *values (as text when asText).
QString bindKinds(std::span<const int> kinds, QVariantList* values, bool asText = false);

}  // namespace hal::datamgmt
