/*
 * Lays out the header of either kind of order and carries its values between the boxes, a stored
 * order and the order's form. The account boxes carry the chosen account's id in their "tag"
 * property, which `read` takes instead of the visible text. `build` must run first, as it creates
 * the boxes that the other methods use, and `fillLists` comes before `show`, which picks the type
 * by its position in the list. The sales flag decides which boxes are laid out, filled and read,
 * while the boxes only a sales order shows still exist, hidden, on a purchase order.
 */
#include "orders/order_header_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>

#include "core/shown.h"
#include "orders/order_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/window_helpers.h"
#include "schema/schema.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal::orders {

namespace {

// The sales order's header, in its Enter order: the number, the account,
// the customer's order, the customer, excisable goods, consignee and chapter
// head, then the type, dates, colour, job work and the copy from an old
// order.
QList<kit::FieldPlace> salesOrderFields(OrderWindow& w, const OrderKind& kind) {
    using kit::FieldKind;
    // The customer's order number is limited to the width of its column, asked of the schema, so
    // the box follows the column if that is widened.
    const int orderNoWidth = schema::textWidth(schema::Role::YearData, QStringLiteral("SPOrd"),
                                               QStringLiteral("OrderNo"));
    return {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &w.TxtDocPrefix, 0, 1, "Prefix",
                        "lblPrefix"}
            .limitedTo(20),
        kit::FieldPlace{FieldKind::Text, "TxtDocNo", &w.TxtDocNo, 0, 3, "No", "lblNo"}.limitedTo(8),
        {FieldKind::Date, "DTPOrder", &w.DTPOrder, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &w.TxtParty, 1, 1, "Account", "lblParty"},
        {FieldKind::EditList, "CboParty", &w.CboParty, 1, 2, {}, {}, 2},
        kit::FieldPlace{FieldKind::Text, "txtOrderNo", &w.txtOrderNo, 1, 5, "Order No",
                        "lblOrderNo"}
            .limitedTo(orderNoWidth),
        {FieldKind::Date, "DTPOrderDate", &w.DTPOrderDate, 1, 7, "Order Date", "lblOrderDate"},
        {FieldKind::Text, "TxtCustomer", &w.TxtCustomer, 2, 1, "Customer", "lblCustomer"},
        {FieldKind::EditList, "CboCustomer", &w.CboCustomer, 2, 2, {}, {}, 2},
        {FieldKind::EditList, "CboExGood", &w.CboExGood, 2, 5, "Name of Ex Goods", "lblExGood", 3},
        {FieldKind::Text, "txtCons", &w.txtCons, 3, 1, "Consignee", "lblCons"},
        {FieldKind::EditList, "cmbCons", &w.cmbCons, 3, 2, {}, {}, 2},
        {FieldKind::EditList, "cmbChptNo", &w.cmbChptNo, 3, 5, "Chap head ", "lblChptNo", 3},
        {FieldKind::List, "CboType", &w.CboType, 4, 1, "Type", "lblType"},
        {FieldKind::Date, "DTPEffective", &w.DTPEffective, 4, 3, "Effective Date", "lblEff"},
        kit::FieldPlace{FieldKind::Text, "TxtColor", &w.TxtColor, 4, 5, "Color", "lblColor"}
            .limitedTo(30),
        kit::FieldPlace{FieldKind::Text, "TxtJW", &w.TxtJW, 4, 7, "JobWork", "lblJW"}.limitedTo(30),
        {FieldKind::Text, "TxtOldSoNo", &w.TxtOldSoNo, 5, 1, kind.oldNumberCaption, "lblOldSo"},
        {FieldKind::Check, "ChOpen", &w.ChOpen, 5, 2, "Open Quantity"},
    };
}

// The fields under a heading row: "Order No" over the prefix and the number.
QList<kit::FieldPlace> salesOrderHeader(OrderWindow& w, const OrderKind& kind) {
    // Each field moves down one row to make room for the heading, so the prefix placed in row 0
    // lands in row 1 and the old order number in row 6. The heading is added after the loop, or it
    // would be moved as well.
    QList<kit::FieldPlace> fields = salesOrderFields(w, kind);
    for (kit::FieldPlace& f : fields) ++f.row;
    fields.prepend({kit::FieldKind::Label, "lblOrderNoHead", {}, 0, 1, "Order No", {}, 3});
    return fields;
}

// The purchase order's header: the number, the vendor, the type, job work,
// colour and effective date, open quantity and "Suspend this PO".
QList<kit::FieldPlace> purchaseOrderHeader(OrderWindow& w) {
    using kit::FieldKind;
    return {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &w.TxtDocPrefix, 0, 1, "Prefix",
                        "lblPrefix"}
            .limitedTo(20),
        kit::FieldPlace{FieldKind::Text, "TxtDocNo", &w.TxtDocNo, 0, 3, "No", "lblNo"}.limitedTo(
            20),
        {FieldKind::Date, "DTPOrder", &w.DTPOrder, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &w.TxtParty, 1, 1, "Vendor", "lblParty"},
        {FieldKind::EditList, "CboParty", &w.CboParty, 1, 2, {}, {}, 2},
        {FieldKind::List, "CboType", &w.CboType, 1, 5, "Type", "lblType"},
        // Job work and colour take any length here: the purchase order sets
        // no limit on them, and their columns hold the whole text.
        {FieldKind::Text, "TxtJW", &w.TxtJW, 2, 1, "JobWork", "lblJW"},
        {FieldKind::Text, "TxtColor", &w.TxtColor, 2, 3, "Color", "lblColor"},
        {FieldKind::Date, "DTPEffective", &w.DTPEffective, 2, 5, "Effective Date", "lblEff"},
        {FieldKind::Check, "ChOpen", &w.ChOpen, 3, 1, "Open Quantity"},
        {FieldKind::Check, "chkSus", &w.chkSus, 3, 2, "Suspend this PO"},
    };
}

// The sales order's own boxes on a purchase order, kept out of sight:
// nothing reads them and no key reaches them.
QList<kit::FieldPlace> salesOnlyBoxes(OrderWindow& w) {
    using kit::FieldKind;
    // `reset` and `show` write to several of these boxes without asking for the kind, so a
    // purchase order needs them to exist. Their places matter only in keeping them apart in a grid
    // that is never shown.
    return {
        {FieldKind::Text, "TxtOldSoNo", &w.TxtOldSoNo, 0, 1},
        {FieldKind::Text, "txtOrderNo", &w.txtOrderNo, 0, 2},
        {FieldKind::Date, "DTPOrderDate", &w.DTPOrderDate, 0, 3},
        {FieldKind::Text, "TxtCustomer", &w.TxtCustomer, 0, 4},
        {FieldKind::EditList, "CboCustomer", &w.CboCustomer, 0, 5},
        {FieldKind::EditList, "CboExGood", &w.CboExGood, 0, 6},
        {FieldKind::Text, "txtCons", &w.txtCons, 0, 7},
        {FieldKind::EditList, "cmbCons", &w.cmbCons, 0, 8},
        {FieldKind::EditList, "cmbChptNo", &w.cmbChptNo, 0, 9},
    };
}

}  // namespace

OrderHeader::OrderHeader(Session& session, Prompter& prompter, OrderWindow& window)
    : session_(session), prompter_(prompter), w_(window) {}

// Defined here, where `PartyFields` is a complete type; the header only declares it, and the
// `unique_ptr` needs the full type to delete it.
OrderHeader::~OrderHeader() = default;

bool OrderHeader::sales() const {
    return w_.kind().salesHeader;
}

void OrderHeader::build() {
    OrderWindow& w = w_;
    // The flag chooses the fields to place now and, further down, which boxes are wired; the two
    // choices must agree, since wiring takes pointers that the placing fills in.
    const bool sales = this->sales();
    kit::placeFields(w.frame()->headerArea(), w.frame()->headerLayout(),
                     sales ? salesOrderHeader(w, w.kind()) : purchaseOrderHeader(w));
    // Header rows without the style's gaps, so that the header, the lines
    // and the totals fit the order's given height.
    w.frame()->headerLayout()->setVerticalSpacing(0);
    // `keyed` boxes pass their keys through the window's filter, and `selecting` ones select their
    // text on focus. The lists differ on a sales order: the consignee is only keyed, and the
    // customer's order number only selects.
    QList<QLineEdit*> keyed = {w.TxtDocPrefix, w.TxtDocNo, w.TxtParty};
    QList<QLineEdit*> selecting = keyed;
    QList<QComboBox*> lists = {w.CboParty, w.CboType};
    if (sales) {
        keyed = {w.TxtDocPrefix, w.TxtDocNo, w.TxtOldSoNo, w.TxtParty,
                 w.TxtCustomer,  w.txtCons,  w.TxtColor,   w.TxtJW};
        selecting = {w.TxtDocPrefix, w.TxtDocNo, w.TxtOldSoNo, w.TxtParty,
                     w.TxtCustomer,  w.TxtColor, w.TxtJW,      w.txtOrderNo};
        lists = {w.CboParty, w.CboCustomer, w.cmbCons, w.CboExGood, w.cmbChptNo, w.CboType};
    } else {
        // Being a child of the window, the holder is deleted with it. Hiding the holder hides the
        // boxes placed in it and keeps them out of the Tab order.
        auto* salesOnly = new QWidget(&w);
        salesOnly->hide();
        kit::placeFields(salesOnly, new QGridLayout(salesOnly), salesOnlyBoxes(w));
        // Nothing says what suspending a purchase order means: the box is
        // shown and kept off.
        w.chkSus->setEnabled(false);
    }
    for (QLineEdit* box : keyed) box->installEventFilter(&w);
    for (QLineEdit* box : selecting) selectAllOnFocus(box);
    // Each list opens when it gets the focus and has its typing filtered through the window.
    for (QComboBox* c : lists) {
        dropDownOnFocus(c);
        kit::filterTyping(c, &w);
    }

    // Made only after the boxes are placed, because the account pairs are bound to the widgets
    // themselves.
    partyFields_ = std::make_unique<PartyFields>(&w, session_, prompter_);
    // The status is asked at the time of the check, not stored here, so the lock follows the order
    // on show: the party is locked while the status is `kStatusFromLink`.
    partyFields_->partyLocked = [&w] { return w.status() == kStatusFromLink; };
    // The order's accounts follow the party's rules: any account is found
    // and its group judged.
    using trade::AccountRole;
    partyFields_->addAccount(w.TxtParty, w.CboParty, AccountRole::Party, w.kind().partyWord, true);
    // A purchase order has the vendor as its only account pair; its hidden customer and consignee
    // boxes stay unbound.
    if (!sales) return;
    partyFields_->addAccount(w.TxtCustomer, w.CboCustomer, AccountRole::Party,
                             QStringLiteral("customer"), false);
    partyFields_->addAccount(w.txtCons, w.cmbCons, AccountRole::Party, QStringLiteral("consignee"),
                             false);
    partyFields_->addExciseGoods(w.CboExGood);
}

void OrderHeader::fillLists() {
    OrderWindow& w = w_;
    if (!sales()) {
        fillAccountLists(session_, kHeaderAccountTypes, {w.CboParty});
        // Cleared first, so that filling the lists again does not double the entries.
        w.CboType->clear();
        w.CboType->addItems({QStringLiteral("BO"), QStringLiteral("SC")});
        return;
    }
    fillAccountLists(session_, kHeaderAccountTypes, {w.CboParty, w.CboCustomer, w.cmbCons});
    fillExciseGoodsList(session_, w.CboExGood);
    w.CboType->clear();
    // The order of the two entries is relied on: `show` selects position 0 for a stored type "1"
    // and position 1 for "2".
    w.CboType->addItems({QStringLiteral("BO"), QStringLiteral("SC")});
    w.cmbChptNo->clear();
    // A failed read of the chapter heads is shown to the clerk through the prompter.
    w.cmbChptNo->addItems(
        shownRead(prompter_, [&](WriteResult& st) { return chapterHeads(session_, st); }));
}

void OrderHeader::reset() {
    OrderWindow& w = w_;
    w.CboParty->setEditText(QString());
    w.CboCustomer->setEditText(QString());
    // `read` takes the account ids from these tags, and an empty tag reads as 0, so an id left
    // from the previous order cannot slip into the new one.
    w.TxtParty->setProperty("tag", QString());
    w.TxtCustomer->setProperty("tag", QString());
    w.txtCons->setProperty("tag", QString());
    w.CboExGood->setProperty("tag", QString());
    // A purchase order's type stays empty until the clerk picks one.
    w.CboType->setCurrentIndex(w.kind().docId == kPurchaseOrder ? -1 : 0);
    w.cmbChptNo->setEditText(QString());
}

void OrderHeader::show(const StoredOrder& o) {
    OrderWindow& w = w_;
    w.TxtJW->setText(o.jobWork);
    w.TxtColor->setText(o.color);
    // The party belongs to both kinds; the accounts inside the next branch are bound on a sales
    // order alone.
    showSavedAccount(session_, prompter_, w.TxtParty, w.CboParty, o.actId);
    if (sales()) {
        showSavedAccount(session_, prompter_, w.txtCons, w.cmbCons, o.cntId);
        // An order without a customer (CustId Null) holds customer 0.
        showSavedAccount(session_, prompter_, w.TxtCustomer, w.CboCustomer, o.custId,
                         QStringLiteral("0"));
        w.cmbChptNo->setEditText(o.chapter);
        showSavedExciseGoods(session_, prompter_, w.CboExGood, o.excGoodsId);
    }
    // The stored type is a number kept as text, while the list shows letters: "1" selects BO and
    // "2" selects SC.
    if (o.ordType == QStringLiteral("1")) w.CboType->setCurrentIndex(0);
    if (o.ordType == QStringLiteral("2")) w.CboType->setCurrentIndex(1);
    w.DTPEffective->setDate(o.effDate);
    w.ChOpen->setChecked(o.open);
    w.txtOrderNo->setText(o.orderNo);
    // A date box ignores an invalid date and would go on showing the previous order's, so an order
    // without one shows today.
    w.DTPOrderDate->setDate(o.orderDate.isNull() ? QDate::currentDate() : o.orderDate);
}

void OrderHeader::read(OrderForm& f) const {
    const OrderWindow& w = w_;
    // The id comes from the tag, not from the typed code; with no account found the tag is empty
    // and the id is 0.
    f.actId = w.TxtParty->property("tag").toLongLong();
    f.jobWork = w.TxtJW->text();
    f.color = w.TxtColor->text();
    // The type is passed on as the text shown, BO or SC, and not as the stored "1" or "2".
    f.type = w.CboType->currentText();
    f.effDate = w.DTPEffective->date();
    f.open = w.ChOpen->isChecked();
    // For a purchase order the form's remaining fields keep whatever the caller put in them.
    if (!sales()) return;
    f.cntId = w.txtCons->property("tag").toLongLong();
    f.custId = w.TxtCustomer->property("tag").toLongLong();
    f.chapter = w.cmbChptNo->currentText();
    // An entry selected in the list gives its own id. With none selected, the id kept in the tag
    // is used, so goods held there are not lost.
    f.excGoodsId = w.CboExGood->currentIndex() >= 0 ? w.CboExGood->currentData().toLongLong()
                                                    : w.CboExGood->property("tag").toLongLong();
    f.orderNo = w.txtOrderNo->text();
    f.orderDate = w.DTPOrderDate->date();
}

}  // namespace hal::orders
