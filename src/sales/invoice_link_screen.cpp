// The invoice window's loaders of earlier documents: "Load from Lin&k" with
// its two pickers and ShowGrid, the order and challan numbers, and a trading
// bill's purchase bill. The rules are in invoice_link_load; this file moves
// what they answer into the controls.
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
#include "links/link_pickers_screen.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "sales/invoice_link_load.h"
#include "sales/sales_invoice_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace sales;

void frmSales165::buildLinkControls() {
    QGridLayout* h = frame_->headerLayout();
    QWidget* p = frame_->headerArea();
    const int row = h->rowCount();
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

    connect(CmdLink, &QPushButton::clicked, this, [this] { CmdLink_Click(); });
    connect(cmdSelPurBill, &QPushButton::clicked, this, [this] { cmdSelPurBill_Click(); });
    connect(chkTradingBill, &QCheckBox::toggled, this, [this](bool on) {
        cmdSelPurBill->setEnabled(on);
        cmdPrnTrading->setEnabled(on);
    });
    // The numbers refuse the apostrophe; the balance quantity takes figures.
    TxtOrderNo->installEventFilter(this);
    TxtDcNo->installEventFilter(this);
    kit::figureBox(txtBalQty);
    connect(TxtOrderNo, &QLineEdit::editingFinished, this, [this] { orderNoLeft(); });
    connect(TxtDcNo, &QLineEdit::editingFinished, this, [this] { dcNoLeft(); });
    connect(txtBalQty, &QLineEdit::editingFinished, this,
            [this] { txtBalQty->setText(FormatAmount(postext::valueOf(txtBalQty->text()), 2)); });
}

void frmSales165::clearLinkState() {
    blnLinkLoaded_ = false;
    lngAgQDefId_ = 0;
    intBaseDocId_ = 0;
    purBill_ = {};
    lblSelPurBill->clear();
    CmdLink->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DTPDate, TxtParty, CboParty, ChkUpStk})
        frame_->releaseLocked(w);
}

void frmSales165::linkStateInto(InvoiceHeader& h) const {
    h.agQDefId = lngAgQDefId_;
    h.purBillId = purBill_.purBillId;
    h.purPrdId = purBill_.purPrdId;
}

void frmSales165::showLinkState(const InvoiceHeader& h) {
    purBill_ = {};
    purBill_.purBillId = h.purBillId;
    purBill_.purPrdId = h.purPrdId;
    lblSelPurBill->setText(shownRead(prompter_, [&](WriteResult& told) {
        return purchaseBillLabel(session_, h.purBillId, told);
    }));
    cmdSelPurBill->setEnabled(chkTradingBill->isChecked());
    cmdPrnTrading->setEnabled(chkTradingBill->isChecked());
}

void frmSales165::CmdLink_Click() {
    if (!frame_->isEditing()) return;
    const LinkPick pick = openLinkPicker(session_, prompter_, this, this, TxtParty, intInvDocId,
                                         DTPDate->date(), kSelectPartyMessage, lngAgQDefId_);
    if (pick == LinkPick::NoParty) return;
    if (pick == LinkPick::Picked && blnLinkLoaded_) {
        const QString caption = linkedCaption(intInvDocId);
        if (!caption.isEmpty()) setWindowTitle(caption);
        strInvSttsId_ = kStatusFromLink;
        for (QWidget* w : std::initializer_list<QWidget*>{DTPDate, TxtParty, CboParty})
            DocumentFrame::keepLocked(w);
        grid()->setFocus();
    }
    if (TxtCnge->isVisible()) TxtCnge->setFocus();
}

void frmSales165::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    const LinkLoadResult r = shownRead(prompter_, [&](WriteResult& told) {
        return loadLinkedLines(session_, *model_, picker.tickedRows(), intInvDocId, lineContext(),
                               told);
    });
    for (const QString& f : r.failures)
        prompter_.message(f, kTitleInformation, MsgIcon::Information);
    if (r.loaded == 0) return;
    blnLinkLoaded_ = true;
    intBaseDocId_ = r.baseDocId;
    showLoadedHeader(r.header);
    // A base that took the stock out already: the invoice must not again.
    showLinkedStock(r.stockOut, model_->footer.vat);
    showDrawnLines(model_->footer.dutyRate);
}

void frmSales165::showLoadedHeader(const LoadedHeader& h) {
    showLinkedReferences(h);
    showGiven(txtCustOrdNo, h.custOrdNo);
    showGiven(DTPCustOrdDate, h.custOrdDate);
    if (h.dcNo) {
        const QSignalBlocker block(TxtDcNo);
        TxtDcNo->setText(*h.dcNo);
    }
    showGiven(DTPDCDate, h.dcDate);
    if (h.chapterHead) cmbChptNo->setEditText(*h.chapterHead);
    if (h.partyId) {
        showAccount(TxtParty, CboParty, *h.partyId);
        lngActId_ = *h.partyId;
        lblAddress->setText(partyAddress(session_, *h.partyId));
    }
    if (h.custId) showAccount(TxtCustCode, CboCustName, *h.custId);
    if (h.cngeId) showAccount(TxtCnge, CboCnge, *h.cngeId);
    if (h.exGoodId) {
        CboExGood->setProperty("tag", *h.exGoodId > 0 ? QString::number(*h.exGoodId) : QString());
        const int i = CboExGood->findData(QVariant(*h.exGoodId));
        if (i >= 0) CboExGood->setCurrentIndex(i);
    }
}

void frmSales165::orderNoLeft() {
    if (!frame_->isEditing()) return;
    if (shownRead(prompter_, [&](WriteResult& told) {
            return findSalesOrder(session_, TxtOrderNo->text(), told);
        }) == 0) {
        TxtOrderNo->setProperty("tag", QString());
        return;
    }
    if (strInvSttsId_ == kStatusFromLink) {
        prompter_.message(kOrderFromLinkMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        TxtOrderNo->setProperty("tag", QString());
        return;
    }
    const OrderLoad r = shownRead(prompter_, [&](WriteResult& told) {
        return loadSalesOrder(session_, *model_, TxtOrderNo->text(), lineContext(), told);
    });
    TxtOrderNo->setProperty("tag", QString::number(r.spOrdId));
    showLoadedHeader(r.header);
    txtDutyRate->setText(FormatAmount(model_->footer.dutyRate, 2));
    refreshGrid();
    refreshFooter();
    grid()->ensureEmptyLastRow();
}

void frmSales165::dcNoLeft() {
    if (!frame_->isEditing()) return;
    if (strInvSttsId_ == kStatusFromLink && shownRead(prompter_, [&](WriteResult& told) {
                                                return findChallan(session_, TxtDcNo->text(), told);
                                            }) > 0) {
        prompter_.message(kChallanFromLinkMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        TxtDcNo->setProperty("tag", QString());
        return;
    }
    const ChallanLoad r = shownRead(prompter_, [&](WriteResult& told) {
        return loadChallan(session_, *model_, TxtDcNo->text(), intInvDocId, lngTrnId, told);
    });
    if (r.refused) {
        TxtDcNo->setFocus();
        return;
    }
    TxtDcNo->setProperty("tag", r.spId > 0 ? QString::number(r.spId) : QString());
    if (r.spId > 0) {
        showLoadedHeader(r.header);
        CmdLink->setEnabled(false);
        ChkUpStk->setChecked(true);
        DocumentFrame::keepLocked(ChkUpStk);
    }
    refreshGrid();
    refreshFooter();
    grid()->ensureEmptyLastRow();
}

void frmSales165::cmdSelPurBill_Click() {
    if (!frame_->isEditing()) return;
    PurchaseBillPicker* picker = purchaseBillPicker();
    if (!picker) {
        prompter_.message(kScreenNotAvailableMessage, kTitleInformation, MsgIcon::Information);
        return;
    }
    const std::optional<PurchaseBillChoice> choice = picker->choose(session_, this);
    if (!choice) return;
    purBill_ = *choice;
    lblSelPurBill->setText(shownRead(prompter_, [&](WriteResult& told) {
        return applyPurchaseBill(session_, *model_, purBill_, told);
    }));
    refreshGrid();
    refreshFooter();
}

}  // namespace hal
