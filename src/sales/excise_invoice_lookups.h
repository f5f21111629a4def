// What the excise trading sales invoice reads beside its lines: the supplier
// and purchase bill behind a line's register entry, and the customer's sales
// order typed into the header, whose party, dates and footer rates the
// invoice copies (never its lines: those come from the register entries).
#pragma once

#include <QDate>
#include <QString>

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

class ExciseInvoiceFooter;

// DispSupplier: the supplier (SP.Act2Id) of the purchase document
// `purchaseSpId` and its bill as "number - dd-MM-yyyy"; both empty for 0. A
// supplier's name that cannot be read is a note of `told` (the name empty).
struct LineSupplier {
    QString name;
    QString bill;
};
LineSupplier lineSupplier(const Session& session, long long purchaseSpId, WriteResult& told);

inline const QString kInvoiceOrderOfOtherParty = QStringLiteral(
    "This order no. is not of selected party. Do you want to copy and change the party name.");

// A sales order of the company and year as the invoice copies it.
struct InvoiceOrder {
    long long id = 0;  // 0: none found, or one without lines
    long long partyId = 0;
    QString partyCode, partyName;
    QDate date;
    QString customerOrder;  // lblCustPONo: "number  : dd-MM-yyyy"
    double discRate = 0, discVal = 0, sTaxRate = 0, sTaxVal = 0;
};
// The sales order typed as prefix and number run together (trimmed, any
// case): "so4" is order 4 of prefix "SO". A failed search fails st (no order).
InvoiceOrder findInvoiceOrder(const Session& session, const QString& typed, WriteResult& st);
// The customer's order of a saved invoice's order, as the invoice shows it:
// "number  : dd-MM-yyyy".
QString savedCustomerOrder(const Session& session, long long orderId, WriteResult& st);
// The order's discount and VAT into the footer's fields, two decimals.
void copyOrderFooter(const InvoiceOrder& order, ExciseInvoiceFooter& footer);

}  // namespace hal::sales
