// A stored order as its window shows it: the line grid's texts with the
// names of products and units and the ids of each line's CT-3 entry and
// movement, the terms with their names and the extra fields of the kind
// with the order's values.
#pragma once

#include <QList>
#include <QString>

#include "orders/order_lines.h"
#include "orders/order_store.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::orders {

struct ShownTerm {
    long long termId = 0;
    QString name;
    QString value;
};

struct ShownField {
    OrderField field;
    QString value;
};

struct ShownOrder {
    QList<OrderLine> lines;  // numbered 1, 2, ...
    QList<ShownTerm> terms;
    QList<ShownField> fields;
};

// The order's lines, terms and fields. The CT-3 movement of a line is the
// one of the order numbered `prefix` and `number` (the new order's when an
// earlier order is copied, which then has none). Fields that cannot be read
// fail st (orderFields) and the order shows without them.
ShownOrder showOrder(Session& session, const StoredOrder& order, const QString& prefix,
                     long long number, WriteResult& st);

// The extra fields of the kind with empty values, as a new order starts.
QList<ShownField> emptyFields(Session& session, int docId, WriteResult& st);

}  // namespace hal::orders
