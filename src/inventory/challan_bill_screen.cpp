/*
 * Puts a bill of material into a challan window's header and keeps the challan's lines in step
 * with the output quantity. A bill comes in either by choice, through useBill(), or with a saved
 * challan, through showSaved(), and is held in bill_, which the boxes display and the later
 * calculations read. Typing the first quantity rescales the lines and refills the second quantity;
 * a second quantity is first converted back to the first and then takes the same path. Whenever
 * the lines are rescaled or replaced, the window is told through the linesChanged callback. For a
 * save, the ids come from bill_ but the quantities and rate from the boxes.
 */
#include "inventory/challan_bill_screen.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/positional_text.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "links/link_reports_screen.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "production/bom_search_screen.h"
#include "settings/settings_document.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

// The session, prompter and lines are held by reference and must outlive this object. It is given
// no QObject parent here, so whoever creates it also has to delete it.
ChallanBillHeader::ChallanBillHeader(Session& session, Prompter& prompter, QWidget* window,
                                     DocumentFrame* frame, ChallanLines& lines, int docId,
                                     Challan challan)
    : QObject(),
      session_(session),
      prompter_(prompter),
      window_(window),
      frame_(frame),
      lines_(lines),
      docId_(docId),
      challan_(std::move(challan)) {
    placeBoxes();
}

void ChallanBillHeader::placeBoxes() {
    using kit::FieldKind;
    // The kit fills the member pointers through the addresses in this table, so nothing may use a
    // box before placeFields() has run.
    const QList<kit::FieldPlace> fields = {
        {FieldKind::Text, "TxtBomNo", &TxtBomNo, 5, 1, "BOM No", "lblBom"},
        {FieldKind::Button, "CmdBOM", &CmdBOM, 5, 2, ".."},
        {FieldKind::Date, "DTPBomNo", &DTPBomNo, 5, 4, "BOM Date", "lblBomDate", 1, 3},
        {FieldKind::Text, "TxtProduct", &TxtProduct, 5, 5, {}, {}, 3},
        {FieldKind::Text, "TxtQty", &TxtQty, 6, 1, "Quantity", "lblQty"},
        {FieldKind::Label, "lblUnit1", &lblUnit1, 6, 2, "Unit1"},
        {FieldKind::Text, "txtQty2", &txtQty2, 6, 4, "Quantity", "lblQty2", 1, 3},
        {FieldKind::Label, "lblUnit2", &lblUnit2, 6, 5, "Unit2"},
        {FieldKind::Text, "txtRate", &txtRate, 6, 7, "Rate", "lblRate", 1, 6},
    };
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    QWidget* area = frame_->headerArea();
    // These labels have no pointer in the table and are found by the object names given there; the
    // names in both places must match.
    lblBom = area->findChild<QLabel*>(QStringLiteral("lblBom"));
    lblQty = area->findChild<QLabel*>(QStringLiteral("lblQty"));
    lblQty2 = area->findChild<QLabel*>(QStringLiteral("lblQty2"));
    billHidden_ = {lblBom, TxtBomNo, CmdBOM, TxtProduct, lblQty, TxtQty, lblQty2};
    for (QWidget* w : QList<QWidget*>{TxtBomNo, DTPBomNo, TxtProduct}) DocumentFrame::keepLocked(w);
    CmdBOM->setAutoDefault(false);
    connect(CmdBOM, &QPushButton::clicked, this, [this] { CmdBOM_Click(); });
    for (QLineEdit* box : {TxtQty, txtQty2}) {
        box->installEventFilter(this);
        selectAllOnFocus(box);
    }
    selectAllOnFocus(txtRate);
    // The output quantities and the rate take a whole figure only.
    for (QLineEdit* box : {TxtQty, txtQty2, txtRate}) kit::figureBox(box);
    // textEdited comes only from the user's typing, not from setText(), so filling the box from a
    // bill or a saved challan does not rescale the lines.
    connect(TxtQty, &QLineEdit::textEdited, this, [this] { outputQuantityChanged(); });
    setLeaveCheck(TxtQty, [this] { return TxtQty_Validate(); });
    connect(txtQty2, &QLineEdit::editingFinished, this, [this] { txtQty2_Validate(); });
    cmdDocAdj = kit::button(window_, QStringLiteral("cmdDocAdj"),
                            QStringLiteral("Document Adjustment Report"));
    cmdDocAdj->setAutoDefault(false);
    frame_->extraButtons()->addWidget(cmdDocAdj);
    connect(cmdDocAdj, &QPushButton::clicked, this, [this] { cmdDocAdj_Click(); });
}

// bill_ is emptied along with the boxes, so a following save carries no bill ids. The bill date
// box keeps its last date.
void ChallanBillHeader::clear() {
    bill_ = ChallanBill{};
    for (QLineEdit* box : {TxtBomNo, TxtProduct, TxtQty, txtQty2, txtRate}) box->clear();
    lblUnit1->clear();
    lblUnit2->clear();
    applyDocSettings();
}

// The text is stored in the settings of the shared lines, so hideRates() there follows the newly
// read value as well as the boxes here.
void ChallanBillHeader::applyDocSettings() {
    lines_.settings.docSet1 =
        shownRead(prompter_, [&](WriteResult& told) {
            return settings::readDocSetTexts(session_.cnSet, session_.intSelNewId, docId_, told);
        }).set1;
    const bool shown = billBoxesShown(lines_.settings);
    for (QWidget* w : billHidden_) w->setVisible(shown);
}

void ChallanBillHeader::modeShown(DocMode mode) {
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    CmdBOM->setEnabled(mode == DocMode::New);
    // The quantity needs a bill to act on. Choosing one does not change the mode, which is why
    // useBill() enables the box itself.
    TxtQty->setEnabled(entering && bill_.bomId > 0);
    cmdDocAdj->setEnabled(mode == DocMode::Showing);
}

void ChallanBillHeader::showSaved(const ChallanHeader& h) {
    bill_ = savedChallanBill(session_, h.bomId, h.outPrdId, h.docDate);
    showBill();
    // Without an output product the three boxes stay empty instead of showing a zero figure.
    TxtQty->setText(h.outPrdId > 0 ? FormatAmount(h.outQty, 2) : QString());
    txtQty2->setText(h.outPrdId > 0 ? secondQuantityText(bill_, h.outQty) : QString());
    txtRate->setText(h.outPrdId > 0 ? FormatAmount(bill_.rate, 2) : QString());
}

void ChallanBillHeader::typedInto(ChallanTyped& t) const {
    t.bomId = bill_.bomId;
    t.outPrdId = bill_.outPrdId;
    t.outQty = postext::valueOf(TxtQty->text());
    // With qtyUnit "2", boxes of 10 and 25 give outQty 10 and outBillQty 25; with any other unit
    // both are 10.
    t.outBillQty =
        bill_.qtyUnit == QLatin1String("2") ? postext::valueOf(txtQty2->text()) : t.outQty;
    t.outRate = postext::valueOf(txtRate->text());
}

void ChallanBillHeader::showBill() {
    TxtBomNo->setText(bill_.number);
    // A bill without a valid date leaves the previous date in the box.
    if (bill_.date.isValid()) DTPBomNo->setDate(bill_.date);
    TxtProduct->setText(bill_.product);
    lblUnit1->setText(bill_.unit1);
    lblUnit2->setText(bill_.unit2);
}

void ChallanBillHeader::CmdBOM_Click() {
    if (frame_->mode() != DocMode::New) return;
    useBill(production::PickBom(session_, production::BomListKind::Bills, prompter_, window_));
}

void ChallanBillHeader::useBill(long long bomId) {
    // The mode is tested again because this method is public and can be reached without the
    // button.
    if (bomId < 1 || frame_->mode() != DocMode::New) return;
    // An open cell editor is closed before the lines it belongs to are replaced.
    frame_->grid()->closeEditor();
    const std::optional<ChallanBill> chosen =
        chooseChallanBill(session_, bomId, challan_.date(), lines_);
    if (!chosen) return;
    // The bill's lines replace any loaded from links: the challan is no
    // longer made from them.
    challan_.billTaken();
    bill_ = *chosen;
    showBill();
    TxtQty->setText(PlainNumber(bill_.batchQty));
    txtQty2->setText(secondQuantityText(bill_, bill_.batchQty));
    // The rate in force comes in as it stands ("12.5", "0"), unformatted as
    // the bill's own quantity.
    txtRate->setText(PlainNumber(bill_.rate));
    challan_.linesChanged();
    TxtQty->setEnabled(true);
    // A disabled box cannot take the focus, so it is enabled first.
    TxtQty->setFocus();
}

void ChallanBillHeader::outputQuantityChanged() {
    if (!bill_.scales()) return;
    const double qty = postext::valueOf(TxtQty->text());
    scaleBillLines(bill_, qty, lines_);
    txtQty2->setText(secondQuantityText(bill_, qty));
    challan_.linesChanged();
}

// A zero quantity is reported and gives false, yet the lines are still scaled to zero. Outside
// editing, or with a bill that does not scale, the box may be left freely.
bool ChallanBillHeader::TxtQty_Validate() {
    if (!frame_->isEditing() || !bill_.scales()) return true;
    const double qty = postext::valueOf(TxtQty->text());
    if (qty == 0)
        prompter_.message(QStringLiteral("Quantity can not be zero."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
    // Leaving the box puts each line's quantity and amount back to the output
    // quantity; the second quantities, the header's and the lines', keep what
    // the clerk left in them (a conversion answered No).
    scaleBillLines(bill_, qty, lines_, false);
    challan_.linesChanged();
    return qty != 0;
}

void ChallanBillHeader::txtQty2_Validate() {
    if (!frame_->isEditing()) return;
    // The output product's stock on the challan's date, as shown.
    auto stock = [this] {
        return postext::valueOf(FormatAmount(lines_.closingStock(bill_.outPrdId), 2));
    };
    WriteResult told;
    const std::optional<double> qty = convertSecondQuantity(
        bill_, postext::valueOf(TxtQty->text()), postext::valueOf(txtQty2->text()), lines_.settings,
        stock, told, prompter_);
    // Shown before the early return, so that whatever was gathered in told is reported even when
    // no quantity results.
    told.show(prompter_);
    if (!qty) return;
    TxtQty->setText(FormatAmount(*qty, 2));
    // setText() raises no textEdited, so the rescaling has to be called for here.
    outputQuantityChanged();
    // Needed for a bill that does not scale, where outputQuantityChanged() returns before
    // refilling this box. The figure follows the first quantity as rounded to two decimals, not
    // the one typed.
    txtQty2->setText(secondQuantityText(bill_, postext::valueOf(TxtQty->text())));
}

void ChallanBillHeader::cmdDocAdj_Click() {
    // The opening stock with a vendor is reported as a process challan.
    RptDocAdj23::OpenForDocument(window_, session_, 130, challan_.number());
}

// The output quantities take figures only.
bool ChallanBillHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != TxtQty && watched != txtQty2))
        return QObject::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    const QChar c = key.text.isEmpty() ? QChar() : key.text.at(0);
    // Returning true swallows the key: "a" or "-" never reaches the box, while "7", "." and "/"
    // do. Control and Enter keys pass, so shortcuts and leaving the box keep working.
    return !key.control && !key.enter && !(c.isDigit() || c == u'.' || c == u'/');
}

}  // namespace hal
