/*
 * Runs the bill part of a goods note's header, from choosing a bill to scaling the note's lines by
 * its quantity. The boxes themselves hold the state in their "tag" properties: the bill id, the
 * output product id, the product's decimals (on lblQty) and the base quantity. showBill writes
 * these tags, and the check of the quantity and the save read them back. places must be used to
 * create the boxes before setUp wires them.
 */
#include "inventory/goods_note_bill_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/positional_text.h"
#include "core/values.h"
#include "inventory/goods_note_grid_screen.h"
#include "inventory/goods_note_lookups.h"
#include "platform/document_frame.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "production/bom_search_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

// The session, prompter and grid are held by reference, so they must outlive this object. No
// QObject parent is set, so its owner has to destroy it.
GoodsNoteBillHeader::GoodsNoteBillHeader(Session& session, Prompter& prompter, QWidget* window,
                                         DocumentFrame* frame, GoodsNoteGrid& grid,
                                         std::function<void()> billTaken)
    : session_(session),
      prompter_(prompter),
      window_(window),
      frame_(frame),
      grid_(grid),
      billTaken_(std::move(billTaken)) {}

QList<kit::FieldPlace> GoodsNoteBillHeader::places() {
    using kit::FieldKind;
    return {{FieldKind::Text, "TxtBomNo", &TxtBomNo, 5, 1, "BOM No", "lblBom"},
            {FieldKind::Button, "CmdBOM", &CmdBOM, 5, 2, ".."},
            {FieldKind::Text, "TxtProduct", &TxtProduct, 5, 3},
            {FieldKind::Text, "TxtQty", &TxtQty, 5, 5, "Quantity", "lblQty"}};
}

void GoodsNoteBillHeader::setUp() {
    // The captions are placed with their boxes, by name.
    lblBom = frame_->headerArea()->findChild<QLabel*>(QStringLiteral("lblBom"));
    lblQty = frame_->headerArea()->findChild<QLabel*>(QStringLiteral("lblQty"));
    // The bill and its product come from the bill chosen, the quantity is
    // typed: figures only, checked when the box is left.
    for (QLineEdit* box : {TxtBomNo, TxtProduct}) box->setReadOnly(true);
    // eventFilter sees the box's keys only through this registration.
    TxtQty->installEventFilter(this);
    kit::figureBox(TxtQty);
    selectAllOnFocus(TxtQty);
    connect(CmdBOM, &QPushButton::clicked, this, [this] { CmdBOM_Click(); });
    // Checked on every leaving, changed or not: a refused 0 holds the focus
    // each time.
    setLeaveCheck(TxtQty, [this] { return TxtQty_Validate(); });
}

void GoodsNoteBillHeader::showFor(int bomMode) {
    for (QWidget* w : QList<QWidget*>{lblBom, TxtBomNo, CmdBOM, TxtProduct, lblQty, TxtQty})
        if (w) w->setVisible(bomMode == 1);
}

// Only the tags go, the texts stay. A missing tag reads as 0, which TxtQty_Validate and typedInto
// take as no bill.
void GoodsNoteBillHeader::clear() {
    for (QWidget* w : QList<QWidget*>{TxtQty, TxtBomNo, TxtProduct, lblQty})
        w->setProperty("tag", QVariant());
}

void GoodsNoteBillHeader::showBill(long long bomId, long long outPrdId, double qty) {
    const std::optional<GoodsNoteBill> bill =
        bomId > 0 ? goodsNoteBill(session_, bomId) : std::nullopt;
    const GoodsProduct out = productById(session_, outPrdId);
    TxtBomNo->setText(bill ? bill->number : QString());
    // The id is kept even when no bill was found for it and the number stays empty.
    TxtBomNo->setProperty("tag", bomId > 0 ? QString::number(bomId) : QString());
    TxtProduct->setText(out.name);
    TxtProduct->setProperty("tag", outPrdId > 0 ? QString::number(outPrdId) : QString());
    lblQty->setProperty("tag", QString::number(out.decimals));
    TxtQty->setText(FormatAmount(qty, out.decimals));
    // The base is the formatted text, not qty itself, so it has the same decimals as the
    // quantities later compared with it.
    TxtQty->setProperty("tag", TxtQty->text());
}

void GoodsNoteBillHeader::typedInto(GoodsNoteTyped& t) const {
    t.bomId = TxtBomNo->property("tag").toLongLong();
    t.outPrdId = TxtProduct->property("tag").toLongLong();
    // Read from the text, since the box's tag holds the base and not what was typed.
    t.outQty = postext::valueOf(TxtQty->text());
}

void GoodsNoteBillHeader::CmdBOM_Click() {
    // The lines of a note loaded from a link stay those of the link.
    if (!frame_->isEditing() || grid_.lines().linked) return;
    const long long bomId =
        production::PickBom(session_, production::BomListKind::Bills, prompter_, window_);
    if (bomId < 1) return;
    // Read before anything changes, so a cancelled search or a bill not found leaves the header
    // and lines as they were.
    const std::optional<GoodsNoteBill> bill = goodsNoteBill(session_, bomId);
    if (!bill) return;
    showBill(bomId, bill->output.prdId, bill->outQty);
    grid_.lines().fillFromBill(bill->inputs);
    // The rows are replaced as a whole, so the grid is rebuilt and any open cell editor closed,
    // which sync would not do.
    grid_.show();
    billTaken_();
    // Enabled first, because a disabled box cannot take the focus.
    TxtQty->setEnabled(true);
    TxtQty->setFocus();
}

bool GoodsNoteBillHeader::TxtQty_Validate() {
    // Without a bill there is nothing to scale by, so even a 0 may be left.
    if (TxtBomNo->property("tag").toLongLong() <= 0) return true;
    const double qty = postext::valueOf(TxtQty->text());
    if (qty == 0) {
        prompter_.message(QStringLiteral("Quantity can not be zero."), kValidationTitle,
                          MsgIcon::Information);
        return false;
    }
    // The lines follow the quantity as the box shows it and the note saves
    // it, not the further decimals typed.
    TxtQty->setText(FormatAmount(qty, lblQty->property("tag").toInt()));
    // The base tag is not moved here: with a base of 10, typing 20 and later 30 passes (20, 10)
    // and then (30, 10).
    grid_.lines().rescaleToBill(postext::valueOf(TxtQty->text()),
                                postext::valueOf(TxtQty->property("tag").toString()));
    grid_.sync();
    return true;
}

bool GoodsNoteBillHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != TxtQty)
        return QObject::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    // True swallows the key, so control keys and Enter still reach the box.
    return !key.control && !key.enter && !key.figure(false);
}

}  // namespace hal
