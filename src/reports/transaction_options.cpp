/*
 * Turns the ticked document types into two comma-separated lists of quoted codes kept in the
 * session, and supplies default lists when neither holds a code.
 */
#include "reports/transaction_options.h"

#include <QStringList>

#include "core/session.h"

namespace hal {

void ApplyTransactionTicks(Session& s, const TransactionTicks& t) {
    QStringList out, in;
    if (t.deliveryChallan) out << QStringLiteral("'DLCH'");
    if (t.salesInvoice) out << QStringLiteral("'SALE'");
    if (t.purchaseReturn) out << QStringLiteral("'PRRT'");
    if (t.shortage) out << QStringLiteral("'SHST'");
    if (t.grn) in << QStringLiteral("'MRNS'");
    if (t.purchaseVoucher) in << QStringLiteral("'PURC'");
    if (t.salesReturn) in << QStringLiteral("'SLRT'");
    if (t.excess) in << QStringLiteral("'EXST'");
    s.strInTrnTypes = in.join(u',');
    s.strOutTrnTypes = out.join(u',');
}

void DefaultTransactionLists(Session& s) {
    // One filled list is enough to keep both: with only issues ticked, the receipts list stays
    // empty.
    if (!s.strInTrnTypes.isEmpty() || !s.strOutTrnTypes.isEmpty()) return;
    s.strInTrnTypes = kDefaultInTrnTypes;
    s.strOutTrnTypes = kDefaultOutTrnTypes;
}

}  // namespace hal
