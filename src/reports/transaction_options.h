// The transaction options of the stock movement report: which document type
// codes count as receipts and which as issues in its receipt and issue
// columns. The lists live in the session for as long as the program runs.
#pragma once

#include <QString>

namespace hal {

class Session;

inline const QString kDefaultInTrnTypes = QStringLiteral("'MRNS','PURC','SLRT','EXST','RPRD'");
inline const QString kDefaultOutTrnTypes =
    QStringLiteral("'DLCH','SALE','PRRT','SHST','IPRD','ISSU'");

// The ticks of the dialog, in its order.
struct TransactionTicks {
    bool deliveryChallan = false;  // outward 'DLCH'
    bool salesInvoice = false;     // outward 'SALE'
    bool purchaseReturn = false;   // outward 'PRRT'
    bool shortage = false;         // outward 'SHST'
    bool grn = false;              // inward 'MRNS'
    bool purchaseVoucher = false;  // inward 'PURC'
    bool salesReturn = false;      // inward 'SLRT'
    bool excess = false;           // inward 'EXST'
    bool openingStock = false;     // adds nothing
};

// The dialog's Ok: both lists rebuilt from the ticks; a list without a tick
// is left empty.
void ApplyTransactionTicks(Session& session, const TransactionTicks& ticks);

// At the report's Ok: when both lists are empty, both get their defaults.
void DefaultTransactionLists(Session& session);

}  // namespace hal
