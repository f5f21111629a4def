/*
 * Holds one fixed row of settings for each kind of order and finds a row by its document id. The
 * rows are built on first use and live to the end of the program, so pointers and references to
 * them stay valid.
 */
#include "orders/order_kind.h"

namespace hal::orders {

const OrderKind& salesOrderKind() {
    // The values are matched to the members of `OrderKind` by position, so a member added or moved
    // there must be added or moved in both rows.
    static const OrderKind kind{
        kSalesOrder,
        QStringLiteral("frmSO"),
        QStringLiteral("Sales Order"),
        QStringLiteral("Do you want to add new Sales Order?"),
        QStringLiteral("Are you sure to delete the Sales Order?"),
        QStringLiteral("Search Sales Order"),
        QStringLiteral("Last Order of the series"),
        QStringLiteral("First order of the series"),
        QStringLiteral("Old SO NO"),
        {161, 165},
        1,
        &kSalesLines,
        12165,
        8310,
        QStringLiteral("account"),
        true,
    };
    return kind;
}

// The purchase order speaks of its vendor, asks the sales order's questions
// and reads no sales settings.
const OrderKind& purchaseOrderKind() {
    static const OrderKind kind{
        kPurchaseOrder,
        QStringLiteral("frmPO"),
        QStringLiteral("Purchase Order"),
        QStringLiteral("Do you want to add new Sales Order?"),
        QStringLiteral("Are you sure to delete the Sales Order?"),
        QStringLiteral("Search Sales Order"),
        QStringLiteral("Last Order of the series"),
        QStringLiteral("First order of the series"),
        QString(),
        {},
        0,
        &kPurchaseLines,
        11900,
        7275,
        QStringLiteral("vendor"),
        false,
    };
    return kind;
}

const QList<const OrderKind*>& orderKinds() {
    static const QList<const OrderKind*> kinds = {&salesOrderKind(), &purchaseOrderKind()};
    return kinds;
}

// An id outside the list, such as 3, gives nullptr, which the caller must test for.
const OrderKind* orderKind(int docId) {
    for (const OrderKind* k : orderKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

}  // namespace hal::orders
