// The purchase bill window's "Load from Lin&k": the two pickers and
// ShowGrid. The rules are in purchase_link_load; this file moves what they
// answer into the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/session.h"
#include "core/values.h"
#include "platform/prompter.h"
#include "purchase/purchase_link_load.h"
#include "purchase/purchase_screen.h"
#include "sales/invoice_link_load.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace purchase;

void frmPur170EX::clearLinkState() {
    lngLinkDefId = 0;
    blnLinkRowsLoaded = false;
    intLinkSteps = 0;
    intSrcDocId = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtParty, CboParty, ChkUpStk})
        frame_->releaseLocked(w);
}

void frmPur170EX::CmdLink_Click() {
    if (!frame_->isEditing()) return;
    const LinkPick pick =
        openLinkPicker(session_, prompter_, this, this, TxtParty, kPurchaseBillKind,
                       DTPDate->date(), sales::kSelectPartyMessage, lngLinkDefId);
    if (pick == LinkPick::NoParty) return;
    if (pick == LinkPick::Picked && blnLinkRowsLoaded) {
        setWindowTitle(kLinkedBillCaption);
        strBillStts = QStringLiteral("2");
        blnLinked = true;
        DocumentFrame::keepLocked(TxtParty);
        DocumentFrame::keepLocked(CboParty);
    }
    TxtBillNo->setFocus();
}

void frmPur170EX::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    grid()->closeEditor();
    LinkLoadContext ctx;
    ctx.billDate = DTPDate->date();
    ctx.qty.madeFromLink = strBillStts == QLatin1String("2");
    ctx.qty.headerQty = txtTQty->text();
    WriteResult told;
    const PurchaseLinkLoad r =
        loadPurchaseLinkLines(session_, *model_, picker.ArrSelPrd(), ctx, told);
    told.show(prompter_);
    for (const QString& f : r.failures)
        prompter_.message(f, kTitleInformation, MsgIcon::Information);
    intLinkSteps = r.linkSteps;
    if (r.loaded > 0) {
        blnLinked = blnLinkRowsLoaded = true;
        intSrcDocId = r.srcDocId;
        // The linked document's DC is the bill's GRN.
        showLinkedReferences(r.header);
        showGiven(TxtGRNNo, r.header.dcNo);
        showGiven(DTPGRNDate, r.header.dcDate);
        // A goods note behind the bill has moved the stock already.
        showLinkedStock(r.goodsNote, model_->footer.vat);
    }
    showDrawnLines(model_->footer.dutyRate);
}

}  // namespace hal
