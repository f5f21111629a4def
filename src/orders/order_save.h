// The save of an order: the checks of the screen in their order, then one
// transaction on the year file through the save recipe: the header under a
// free number, its lines, the offers of family "2" with their offered lines
// (none while the quantities are open), what an order made from links
// consumed, the CT-3 entries and movements of its lines, its terms and its
// extra-field values. Any failure rolls the whole save back.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "orders/order_display.h"
#include "orders/order_kind.h"
#include "orders/order_lines.h"
#include "orders/order_store.h"
#include "store/save_recipe.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::orders {

// The order as the screen holds it when it is saved.
struct OrderForm {
    long long id = 0;  // the order shown; 0 for a new one
    QString docPref;   // as typed
    QString docNo;     // as typed
    QDate docDate;
    long long actId = 0, cntId = 0, custId = 0;
    QString jobWork, color, remarks;
    QString type;  // "BO" or "SC"
    QDate effDate;
    double etRate = 0, etVal = 0;
    double net = 0;  // the net amount the footer shows
    bool open = false;
    QString chapter;
    long long excGoodsId = 0;
    QString orderNo;
    QDate orderDate;
    QString status = QStringLiteral("1");  // "2": made from links
    long long agQDefId = 0;                // the link its lines were loaded through
    QList<OrderLine> lines;                // the lines with a product, in grid order
    QList<StoredOrderTerm> terms;
    QList<ShownField> fields;
};

// The grids a refused check sends the clerk to, with the line or the
// extra field at fault.
inline const QString kOrderLinesGrid = QStringLiteral("fg");
inline const QString kOrderExtraGrid = QStringLiteral("fgExtra");

// Why an extra field's value breaks its rule ("1" not empty, "2" not
// below 0, "3" above 0; "0", "4" and any other rule take anything), as the
// field's editor says it, or as the save's check does (`saving`); empty
// when the value passes.
QString extraFieldRefusal(const QString& rule, const QString& value, bool saving);

// The checks before a save, in their order; `strict` makes the job work,
// colour, remarks and each line's unit compulsory. A purchase order asks
// for its vendor and has no customer.
std::optional<Refusal> validForm(const OrderForm& form, bool strict,
                                 const OrderKind& kind = salesOrderKind());

// A base offer of a line was gone when the order was saved.
inline const QString kOrderSaveProblem =
    QStringLiteral("Can't Save. Some problem occured while saving.");

struct OrderSaved : SaveOutcome {
    long long id = 0;
};

// Writes the order in one transaction (nothing of it when anything fails).
// A new order takes the next free number of its prefix when its number was
// taken meanwhile (docNo says which); an edited one keeps its id, prefix,
// number and offers. A party's group that cannot be read is told and the
// save goes on; what it tells, the failure last, is in `told` for the
// caller to show once.
OrderSaved saveOrder(Session& session, const OrderKind& kind, const OrderForm& form);

}  // namespace hal::orders
