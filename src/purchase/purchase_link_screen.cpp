#include "purchase/purchase_link_screen.h"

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
#include "sales/invoice_link_load.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"
#include "trade/trade_window_screen.h"

namespace hal {

using namespace purchase;

PurchaseLinks::PurchaseLinks(TradeWindow& window, TradeFields& fields, Session& session,
                             Prompter& prompter, PurchaseModel& model)
    : TradeWindowPart(window, fields, session, prompter), model_(model) {}

void PurchaseLinks::clear() {
    strBillStts = QStringLiteral("1");
    blnLinked = false;
    lngLinkDefId = 0;
    blnLinkRowsLoaded = false;
    intLinkSteps = 0;
    intSrcDocId = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{f_.TxtParty, f_.CboParty, f_.ChkUpStk})
        window_.frame()->releaseLocked(w);
}

void PurchaseLinks::into(PurchaseHeader& h) const {
    h.sttsId = strBillStts.isEmpty() ? QStringLiteral("1") : strBillStts;
    h.agQDefId = lngLinkDefId;
    h.linkSteps = intLinkSteps;
}

void PurchaseLinks::show(const PurchaseHeader& h) {
    strBillStts = h.sttsId;
    blnLinked = h.sttsId == QLatin1String("2");
}

void PurchaseLinks::CmdLink_Click() {
    if (!window_.frame()->isEditing()) return;
    const LinkPick pick =
        openLinkPicker(session_, prompter_, &window_, this, f_.TxtParty, kPurchaseBillKind,
                       f_.DTPDate->date(), sales::kSelectPartyMessage, lngLinkDefId);
    if (pick == LinkPick::NoParty || pick == LinkPick::DefinitionsOpened) return;
    if (pick == LinkPick::Picked && blnLinkRowsLoaded) {
        window_.setWindowTitle(kLinkedBillCaption);
        strBillStts = QStringLiteral("2");
        blnLinked = true;
        DocumentFrame::keepLocked(f_.TxtParty);
        DocumentFrame::keepLocked(f_.CboParty);
    }
    f_.TxtBillNo->setFocus();
}

void PurchaseLinks::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    window_.grid()->closeEditor();
    LinkLoadContext ctx;
    ctx.billDate = f_.DTPDate->date();
    ctx.qty.madeFromLink = madeFromLink();
    ctx.qty.headerQty = f_.txtTQty->text();
    WriteResult told;
    const PurchaseLinkLoad r =
        loadPurchaseLinkLines(session_, model_, picker.ArrSelPrd(), ctx, told);
    told.show(prompter_);
    for (const QString& f : r.failures)
        prompter_.message(f, kTitleInformation, MsgIcon::Information);
    intLinkSteps = r.linkSteps;
    if (r.loaded > 0) {
        blnLinked = blnLinkRowsLoaded = true;
        intSrcDocId = r.srcDocId;
        // The linked document's DC is the bill's GRN.
        window_.showLinkedReferences(r.header);
        showGiven(f_.TxtGRNNo, r.header.dcNo);
        showGiven(f_.DTPGRNDate, r.header.dcDate);
        // A goods note behind the bill has moved the stock already.
        window_.showLinkedStock(r.goodsNote, model_.footer.vat);
    }
    window_.showDrawnLines(model_.footer.dutyRate);
}

}  // namespace hal
