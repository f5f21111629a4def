/*
 * Places the footer's widgets and keeps the totals and the education cess in step with the
 * window's lines. Lines and `cess_` go into the kind's totals function, and the resulting texts go
 * to the labels. Typing in a cess box changes `cess_` first and refreshes only when the cess
 * functions report a change. Some steps read figures back from the labels, so a label must be
 * current before anything that depends on it runs. `build` comes before the other calls that touch
 * the boxes, since it places them.
 */
#include "orders/order_footer_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/session.h"
#include "core/shown.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_screen.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "printing/text_primitives.h"

namespace hal::orders {

namespace {

// The purchase order's totals: the duty's cesses and the packing charges
// beside the quantity, amount, discount, duty and tax.
QList<kit::FieldPlace> purchaseFooter(OrderWindow& w) {
    using kit::FieldKind;
    return {
        {FieldKind::Figure, "lblTotQty", &w.lblTotQty, 5, 1, "Quantity"},
        {FieldKind::Figure, "lblTotAmt", &w.lblTotAmt, 5, 3, "Amount"},
        {FieldKind::Figure, "lblTotDisc", &w.lblTotDisc, 5, 5, "Discount"},
        {FieldKind::Figure, "lblTotED", &w.lblTotED, 5, 7, "Excise Duty"},
        {FieldKind::Figure, "lblECess", &w.lblECess, 6, 1, "Edu Cess"},
        {FieldKind::Figure, "lblHECess", &w.lblHECess, 6, 3, "HE Cess"},
        {FieldKind::Figure, "lblPack", &w.lblPack, 6, 5, "Packg Chrgs"},
        {FieldKind::Figure, "lblTotStax", &w.lblTotStax, 6, 7, "STaxVal"},
        {FieldKind::Figure, "LblNetAmt", &w.LblNetAmt, 7, 7, "Net Amount", "lblNet"},
        {FieldKind::Text, "TxtETRate", &w.TxtETRate, 8, 1, "Education Tax", "lblCess"},
        {FieldKind::Text, "TxtETVal", &w.TxtETVal, 8, 3},
        {FieldKind::Figure, "LblNetAmt1", &w.LblNetAmt1, 8, 7, "Net Amount", "lblNet1"},
        {FieldKind::Text, "txtRemarks", &w.txtRemarks, 9, 1, "Remarks", "lblRemarks", 7},
    };
}

// The two cess labels and the packing label are not placed for a sales order, so code serving both
// kinds must not count on them.
QList<kit::FieldPlace> salesFooter(OrderWindow& w) {
    using kit::FieldKind;
    return {
        {FieldKind::Label, "lblTotal", {}, 5, 0, "Total :"},
        {FieldKind::Figure, "lblTotQty", &w.lblTotQty, 6, 1, "Quantity"},
        {FieldKind::Figure, "lblTotAmt", &w.lblTotAmt, 6, 3, "Amount"},
        {FieldKind::Figure, "lblTotDisc", &w.lblTotDisc, 6, 5, "Discount"},
        {FieldKind::Figure, "lblTotED", &w.lblTotED, 6, 7, "ED Val"},
        {FieldKind::Figure, "lblTotStax", &w.lblTotStax, 7, 3, "STaxVal"},
        {FieldKind::Figure, "LblNetAmt", &w.LblNetAmt, 7, 5, "Total Amount"},
        {FieldKind::Text, "TxtETRate", &w.TxtETRate, 8, 1, "Education Cess", "lblCess"},
        {FieldKind::Text, "TxtETVal", &w.TxtETVal, 8, 3},
        {FieldKind::Figure, "LblNetAmt1", &w.LblNetAmt1, 8, 5, "Net Amount"},
        {FieldKind::Text, "txtRemarks", &w.txtRemarks, 9, 1, "Remarks", "lblRemarks", 7},
    };
}

}  // namespace

OrderFooter::OrderFooter(Session& session, Prompter& prompter, OrderWindow& window)
    : session_(session), prompter_(prompter), w_(window) {}

void OrderFooter::build(EntryGrid* terms, EntryGrid* fields) {
    QWidget* area = w_.frame()->footerArea();
    QGridLayout* f = w_.frame()->footerLayout();
    for (EntryGrid* g : {terms, fields}) g->setMaximumHeight(kit::twips(1500));
    // Named for the grid, the label shows its doubled ampersand as one, as
    // the caption reads "Terms & Conditions".
    QLabel* title =
        kit::label(area, QStringLiteral("lblTerms"), QStringLiteral("Terms && Conditions"));
    title->setBuddy(terms);
    f->addWidget(title, 0, 0, 1, 4);
    f->addWidget(terms, 1, 0, 4, 4);
    f->addWidget(fields, 1, 4, 4, 4);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(5, 1);
    // The totals' rows close up as the header's do.
    f->setVerticalSpacing(0);
    kit::placeFields(area, f,
                     w_.kind().docId == kPurchaseOrder ? purchaseFooter(w_) : salesFooter(w_));
    // Both cess boxes share the same handlers; the mode paired with each tells the cess functions
    // whether a rate or a value was typed.
    for (const auto& [box, mode] :
         {std::pair{w_.TxtETRate, Cess::RateTyped}, std::pair{w_.TxtETVal, Cess::ValueTyped}}) {
        kit::figureBox(box);
        selectAllOnFocus(box);
        // The window's key filter keeps the boxes to figures.
        box->installEventFilter(&w_);
        // `textEdited` comes from the user's typing and not from `setText`, so the texts that
        // `refresh` writes do not come back here as input.
        QObject::connect(box, &QLineEdit::textEdited, &w_, [this, mode](const QString& t) {
            if (cessTyped(cess_, mode, t, cellNumber(w_.lblTotED->text()))) refresh();
        });
        // This signal also comes with Enter, while the box still has the focus and `refresh`
        // leaves it alone, so the box is brought to two decimals here.
        QObject::connect(box, &QLineEdit::editingFinished, &w_, [this, box, mode] {
            if (cessBoxLeft(cess_, mode, cellNumber(box->text()))) refresh();
            box->setText(FormatAmount(cellNumber(box->text()), 2));
        });
    }
}

// The purchase and sales totals are different types, so each is first turned into pairs of label
// and text that one loop can show.
void OrderFooter::refresh() {
    QList<std::pair<QLabel*, QString>> shown;
    if (w_.kind().docId == kPurchaseOrder) {
        const PurchaseTotals t = purchaseTotals(w_.lines(), cess_);
        shown = {{w_.lblTotQty, t.qty},   {w_.lblTotAmt, t.amount}, {w_.lblTotDisc, t.discount},
                 {w_.lblTotED, t.excise}, {w_.lblECess, t.cess},    {w_.lblHECess, t.heCess},
                 {w_.lblPack, t.packing}, {w_.lblTotStax, t.tax},   {w_.LblNetAmt, t.total},
                 {w_.LblNetAmt1, t.net}};
    } else {
        const OrderTotals t = calNet(w_.lines(), cess_);
        shown = {{w_.lblTotQty, t.qty},   {w_.lblTotAmt, t.amount}, {w_.lblTotDisc, t.discount},
                 {w_.lblTotED, t.excise}, {w_.lblTotStax, t.tax},   {w_.LblNetAmt, t.total},
                 {w_.LblNetAmt1, t.net}};
    }
    for (const auto& [label, text] : shown) label->setText(text);
    // A box with the focus is left as it is, or the text would change under the clerk's typing.
    if (!w_.TxtETRate->hasFocus()) w_.TxtETRate->setText(cess_.rate);
    if (!w_.TxtETVal->hasFocus()) w_.TxtETVal->setText(cess_.value);
    // Comes last because it reads the excise total from the label set just above.
    lockCessValue();
}

// Empties the labels alone: `cess_` and the two cess boxes keep what they hold. The null test
// covers labels the kind's footer does not place.
void OrderFooter::clear() {
    for (QLabel* l : {w_.lblTotQty, w_.lblTotAmt, w_.lblTotDisc, w_.lblTotED, w_.lblTotStax,
                      w_.LblNetAmt, w_.LblNetAmt1, w_.lblECess, w_.lblHECess, w_.lblPack})
        if (l) l->clear();
}

// Shows the starting rate at once; the value box waits for the next `refresh`.
void OrderFooter::startCess() {
    cess_ = Cess();
    w_.TxtETRate->setText(cess_.rate);
}

// Starts from a fresh `Cess`, so no typing mode carries over from the order shown before. No box
// is written here: the stored figures appear with the next `refresh`.
void OrderFooter::showCess(double rate, double value) {
    cess_ = Cess();
    cess_.rate = FormatAmount(rate, 2);
    cess_.value = FormatAmount(value, 2);
}

// Changes the mode only, so the figures shown stay as they are until the totals are refreshed.
void OrderFooter::followRate() {
    cess_.mode = Cess::FollowsRate;
}

// The education cess is the tax rate 7 of the first line's product, on the
// net before it.
void OrderFooter::followFirstProduct() {
    // The product id's column comes from the kind's layout: 20 on a sales order, 23 on a purchase
    // order. Only the top row counts, whatever products follow it.
    const long long first = qint64(cellNumber(w_.grid()->text(0, w_.kind().lines->prdId)));
    const double rate = shownRead(prompter_, [&](WriteResult& st) {
        // The base is read from the net amount label, so the totals must have been refreshed for
        // the present lines beforehand.
        return GetPrdTaxRate(session_.cnMst, first, session_.intSelNewId, w_.DTPOrder->date(),
                             cellNumber(w_.LblNetAmt->text()), 7, kTaxAsPercent, st);
    });
    cess_.rate = FormatAmount(rate, 2);
    // Taken from the rounded text rather than from the rate read, so that it equals the figure in
    // the box.
    cess_.lastRate = cellNumber(cess_.rate);
    w_.TxtETRate->setText(cess_.rate);
    refresh();
}

// Read-only stops typing but not `setText`, so `refresh` can still show a value in a locked box.
// The rate box stays open either way.
void OrderFooter::lockCessValue() {
    w_.TxtETVal->setReadOnly(cellNumber(w_.lblTotED->text()) == 0);
}

}  // namespace hal::orders
