#include "orders/order_kind.h"

namespace hal::orders {

const OrderKind& salesOrderKind() {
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
    };
    return kind;
}

const QList<const OrderKind*>& orderKinds() {
    static const QList<const OrderKind*> kinds = {&salesOrderKind()};
    return kinds;
}

const OrderKind* orderKind(int docId) {
    for (const OrderKind* k : orderKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

}  // namespace hal::orders
