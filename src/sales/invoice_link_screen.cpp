/*
 * Connects the invoice screen to the documents an invoice can be loaded from: picked links, a
 * typed order or challan number, and a purchase bill. Each handler stops unless the frame is
 * editing, has the sales load functions change the model, then copies the returned header to the
 * fields and redraws. Link loads pass through two methods: the click opens the picker with this
 * object, and ShowGrid turns the ticked rows into lines. The status and purchase bill kept here go
 * into the invoice header through into() and come back through show(). A from-link status blocks
 * later loads of an existing order or challan by number.
 */
#include "sales/invoice_link_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/common_messages.h"
#include "core/positional_text.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "sales/invoice_lines_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"
#include "trade/trade_window_screen.h"

namespace hal {

using namespace sales;

// The invoice kind arrives as a function and is asked for at each use, so a load works with the
// kind current at that moment.
InvoiceLinks::InvoiceLinks(TradeWindow& window, TradeFields& fields, Session& session,
                           Prompter& prompter, InvoiceModel& model, const InvoiceLines& lines,
                           std::function<int()> docId)
    : TradeWindowPart(window, fields, session, prompter),
      model_(model),
      lines_(lines),
      docId_(std::move(docId)) {}

// The order, challan, balance and trading bill fields must exist before this runs, because it
// installs filters on them and connects to them.
void InvoiceLinks::build() {
    DocumentFrame* frame = window_.frame();
    QGridLayout* h = frame->headerLayout();
    QWidget* p = frame->headerArea();
    const int row = h->rowCount();
    // A reference into the shared fields, so the assignment below also stores the button there;
    // clicks and challan loads reach it through f_.
    QPushButton*& CmdLink = f_.CmdLink;
    CmdLink = kit::button(p, QStringLiteral("CmdLink"), QStringLiteral("Load from Lin&k"));
    cmdSelPurBill =
        kit::button(p, QStringLiteral("cmdSelPurBill"), QStringLiteral("Select Purchase Bill"));
    cmdPrnTrading =
        kit::button(p, QStringLiteral("cmdPrnTrading"), QStringLiteral("Print Trading Bill"));
    lblSelPurBill = kit::label(p, QStringLiteral("lblSelPurBill"));
    h->addWidget(CmdLink, row, 0, 1, 2);
    h->addWidget(cmdSelPurBill, row, 2, 1, 2);
    h->addWidget(cmdPrnTrading, row, 4);
    h->addWidget(lblSelPurBill, row, 5, 1, 5);
    cmdSelPurBill->setEnabled(false);
    cmdPrnTrading->setEnabled(false);

    // Connections made with this context end when it is destroyed, so the lambdas holding `this`
    // are not called after that.
    QObject* context = &connections_;
    QObject::connect(CmdLink, &QPushButton::clicked, context, [this] { CmdLink_Click(); });
    QObject::connect(cmdSelPurBill, &QPushButton::clicked, context,
                     [this] { cmdSelPurBill_Click(); });
    QObject::connect(f_.chkTradingBill, &QCheckBox::toggled, context, [this](bool on) {
        cmdSelPurBill->setEnabled(on);
        cmdPrnTrading->setEnabled(on);
    });
    // The numbers refuse the apostrophe (the window's key rules); the balance
    // quantity takes figures.
    f_.TxtOrderNo->installEventFilter(&window_);
    f_.TxtDcNo->installEventFilter(&window_);
    QLineEdit* txtBalQty = f_.txtBalQty;
    kit::figureBox(txtBalQty);
    QObject::connect(f_.TxtOrderNo, &QLineEdit::editingFinished, context,
                     [this] { orderNoLeft(); });
    QObject::connect(f_.TxtDcNo, &QLineEdit::editingFinished, context, [this] { dcNoLeft(); });
    // Captures the widget pointer by value, because the local variable is gone by the time the
    // signal arrives.
    QObject::connect(txtBalQty, &QLineEdit::editingFinished, context, [txtBalQty] {
        txtBalQty->setText(FormatAmount(postext::valueOf(txtBalQty->text()), 2));
    });
}

void InvoiceLinks::clear() {
    status_ = kStatusNormal;
    blnLinkLoaded_ = false;
    lngAgQDefId_ = 0;
    intBaseDocId_ = 0;
    purBill_ = {};
    lblSelPurBill->clear();
    // A clear comes after a new bill unlocks every control: the purchase
    // bill buttons wait for the Trading Bill tick. "Load from Link" is left
    // as the mode set it (locked while idle or editing, open for a new bill).
    cmdSelPurBill->setEnabled(false);
    cmdPrnTrading->setEnabled(false);
    // These are the controls that a link load (date and party) and a challan load (ChkUpStk) lock;
    // a control newly locked elsewhere in this class must be added here too.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f_.DTPDate, f_.TxtParty, f_.CboParty, f_.ChkUpStk})
        window_.frame()->releaseLocked(w);
}

// Only the two ids of the purchase bill reach the header; its rates do not. An empty status, which
// show() can take over from a header, is written as normal.
void InvoiceLinks::into(InvoiceHeader& h) const {
    h.sttsId = status_.isEmpty() ? kStatusNormal : status_;
    h.agQDefId = lngAgQDefId_;
    h.purBillId = purBill_.purBillId;
    h.purPrdId = purBill_.purPrdId;
}

// Resetting the purchase bill first leaves its rates at 0, since the header supplies only the ids.
// Taking over the status means an invoice stored as loaded from a link goes on refusing typed
// orders and challans.
void InvoiceLinks::show(const InvoiceHeader& h) {
    status_ = h.sttsId;
    purBill_ = {};
    purBill_.purBillId = h.purBillId;
    purBill_.purPrdId = h.purPrdId;
    lblSelPurBill->setText(shownRead(prompter_, [&](WriteResult& told) {
        return purchaseBillLabel(session_, h.purBillId, told);
    }));
    // Set directly because toggled fires only when the tick changes, so showing a bill with the
    // same tick would not update the buttons.
    cmdSelPurBill->setEnabled(f_.chkTradingBill->isChecked());
    cmdPrnTrading->setEnabled(f_.chkTradingBill->isChecked());
}

void InvoiceLinks::CmdLink_Click() {
    if (!window_.frame()->isEditing()) return;
    const LinkPick pick = openLinkPicker(session_, prompter_, &window_, this, f_.TxtParty, docId_(),
                                         f_.DTPDate->date(), kSelectPartyMessage, lngAgQDefId_);
    if (pick == LinkPick::NoParty || pick == LinkPick::DefinitionsOpened) return;
    // A pick alone does not prove that lines arrived: ShowGrid returns before setting the flag
    // when nothing was loaded.
    if (pick == LinkPick::Picked && blnLinkLoaded_) {
        const QString caption = linkedCaption(docId_());
        if (!caption.isEmpty()) window_.setWindowTitle(caption);
        status_ = kStatusFromLink;
        for (QWidget* w : std::initializer_list<QWidget*>{f_.DTPDate, f_.TxtParty, f_.CboParty})
            DocumentFrame::keepLocked(w);
        window_.grid()->setFocus();
    }
    // Runs for the remaining picker results too, and takes the focus from the grid when the field
    // is visible.
    if (f_.TxtCnge->isVisible()) f_.TxtCnge->setFocus();
}

void InvoiceLinks::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    const LinkLoadResult r = shownRead(prompter_, [&](WriteResult& told) {
        return loadLinkedLines(session_, model_, picker.tickedRows(), docId_(),
                               lines_.lineContext(), told);
    });
    // Reported before the count is checked, so a load that yields no lines still tells why.
    for (const QString& f : r.failures)
        prompter_.message(f, kTitleInformation, MsgIcon::Information);
    if (r.loaded == 0) return;
    blnLinkLoaded_ = true;
    intBaseDocId_ = r.baseDocId;
    showLoadedHeader(r.header);
    // A base that took the stock out already: the invoice must not again.
    window_.showLinkedStock(r.stockOut, model_.footer.vat);
    window_.showDrawnLines(model_.footer.dutyRate);
}

void InvoiceLinks::showLoadedHeader(const LoadedHeader& h) {
    const TradeFields& f = f_;
    window_.showLinkedReferences(h);
    showGiven(f.txtCustOrdNo, h.custOrdNo);
    showGiven(f.DTPCustOrdDate, h.custOrdDate);
    if (h.dcNo) {
        // Keeps the text change from reaching listeners, so filling in the number is not taken for
        // typing.
        const QSignalBlocker block(f.TxtDcNo);
        f.TxtDcNo->setText(*h.dcNo);
    }
    showGiven(f.DTPDCDate, h.dcDate);
    if (h.chapterHead) f.cmbChptNo->setEditText(*h.chapterHead);
    if (h.partyId) {
        window_.showAccount(f.TxtParty, f.CboParty, *h.partyId);
        f.lblAddress->setText(partyAddress(session_, *h.partyId));
    }
    if (h.custId) window_.showAccount(f.TxtCustCode, f.CboCustName, *h.custId);
    if (h.cngeId) window_.showAccount(f.TxtCnge, f.CboCnge, *h.cngeId);
    if (h.exGoodId) {
        // The tag holds the id as text, blank for zero or less: 7 gives "7", 0 gives "". It is set
        // even when the list below has no such entry and the selection stays as it was.
        f.CboExGood->setProperty("tag", *h.exGoodId > 0 ? QString::number(*h.exGoodId) : QString());
        const int i = f.CboExGood->findData(QVariant(*h.exGoodId));
        if (i >= 0) f.CboExGood->setCurrentIndex(i);
    }
}

void InvoiceLinks::orderNoLeft() {
    if (!window_.frame()->isEditing()) return;
    // The lookup comes first, so the link message appears only for a number that exists; an
    // unknown or blank one just clears the tag and leaves the lines alone.
    if (shownRead(prompter_, [&](WriteResult& told) {
            return findSalesOrder(session_, f_.TxtOrderNo->text(), told);
        }) == 0) {
        f_.TxtOrderNo->setProperty("tag", QString());
        return;
    }
    if (status_ == kStatusFromLink) {
        prompter_.message(kOrderFromLinkMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        f_.TxtOrderNo->setProperty("tag", QString());
        return;
    }
    const OrderLoad r = shownRead(prompter_, [&](WriteResult& told) {
        return loadSalesOrder(session_, model_, f_.TxtOrderNo->text(), lines_.lineContext(), told);
    });
    f_.TxtOrderNo->setProperty("tag", QString::number(r.spOrdId));
    showLoadedHeader(r.header);
    window_.showDrawnLines(model_.footer.dutyRate);
}

void InvoiceLinks::dcNoLeft() {
    if (!window_.frame()->isEditing()) return;
    // Only an existing challan is refused on a linked invoice. A number that matches nothing goes
    // on to loadChallan, which then returns spId 0.
    if (status_ == kStatusFromLink && shownRead(prompter_, [&](WriteResult& told) {
                                          return findChallan(session_, f_.TxtDcNo->text(), told);
                                      }) > 0) {
        prompter_.message(kChallanFromLinkMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        f_.TxtDcNo->setProperty("tag", QString());
        return;
    }
    const ChallanLoad r = shownRead(prompter_, [&](WriteResult& told) {
        return loadChallan(session_, model_, f_.TxtDcNo->text(), docId_(), window_.lngTrnId, told);
    });
    // A refusal leaves the tag, header and grid untouched and returns the user to the number.
    if (r.refused) {
        takeFocusBack(f_.TxtDcNo);
        return;
    }
    f_.TxtDcNo->setProperty("tag", r.spId > 0 ? QString::number(r.spId) : QString());
    if (r.spId > 0) {
        showLoadedHeader(r.header);
        // With the challan's line in place, the link button is shut so that picked lines cannot
        // replace it.
        f_.CmdLink->setEnabled(false);
        f_.ChkUpStk->setChecked(true);
        DocumentFrame::keepLocked(f_.ChkUpStk);
    }
    // Redrawn even without a challan, because the load may have removed an earlier summary line.
    window_.refreshGrid();
    window_.refreshFooter();
    window_.grid()->ensureEmptyLastRow();
}

void InvoiceLinks::cmdSelPurBill_Click() {
    if (!window_.frame()->isEditing()) return;
    PurchaseBillPicker* picker = purchaseBillPicker();
    if (!picker) {
        prompter_.message(kScreenNotAvailableMessage, kTitleInformation, MsgIcon::Information);
        return;
    }
    const std::optional<PurchaseBillChoice> choice = picker->choose(session_, &window_);
    // No answer keeps the current bill, whereas Cancel answers with zeros, which replace it and
    // blank the label.
    if (!choice) return;
    purBill_ = *choice;
    lblSelPurBill->setText(shownRead(prompter_, [&](WriteResult& told) {
        return applyPurchaseBill(session_, model_, purBill_, told);
    }));
    window_.refreshGrid();
    window_.refreshFooter();
}

}  // namespace hal
