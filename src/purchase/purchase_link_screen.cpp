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
    const long long party = TxtParty->property("tag").toLongLong();
    if (party <= 0) {
        prompter_.message(sales::kSelectPartyMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        TxtParty->setFocus();
        return;
    }
    const long long chosen = SearchLink(session_, {QStringLiteral("1"), kPurchaseBillKind}, this);
    if (chosen > 0) {
        lngLinkDefId = chosen;
        frmPrdOrdSel picker(session_, this);
        picker.lblCustName->setProperty("tag", party);
        PendingLinesRequest request;
        request.agQDefId = chosen;
        request.newId = session_.intSelNewId;
        request.actId = party;
        request.date = DTPDate->date();
        picker.PopListView(request, this);
        picker.exec();
        if (blnLinkRowsLoaded) {
            setWindowTitle(kLinkedBillCaption);
            strBillStts = QStringLiteral("2");
            blnLinked = true;
            DocumentFrame::keepLocked(TxtParty);
            DocumentFrame::keepLocked(CboParty);
        }
    }
    TxtBillNo->setFocus();
}

void frmPur170EX::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    grid()->closeEditor();
    LinkLoadContext ctx;
    ctx.billDate = DTPDate->date();
    ctx.qty.madeFromLink = strBillStts == QLatin1String("2");
    ctx.qty.headerQty = txtTQty->text();
    const PurchaseLinkLoad r =
        loadPurchaseLinkLines(session_, *model_, picker.ArrSelPrd(), ctx, prompter_);
    for (const QString& f : r.failures)
        prompter_.message(f, kTitleInformation, MsgIcon::Information);
    intLinkSteps = r.linkSteps;
    if (r.loaded > 0) {
        blnLinked = blnLinkRowsLoaded = true;
        intSrcDocId = r.srcDocId;
        showLinkReferences(r.header);
        // A goods note behind the bill has moved the stock already.
        ChkUpStk->setChecked(r.goodsNote);
        if (r.goodsNote)
            DocumentFrame::keepLocked(ChkUpStk);
        else
            frame_->releaseLocked(ChkUpStk);
        const QSignalBlocker a(optSTax), b(optCST);
        (model_->footer.vat ? optSTax : optCST)->setChecked(true);
    }
    refreshGrid();
    refreshFooter();
    txtDutyRate->setText(FormatAmount(model_->footer.dutyRate, 2));
    grid()->ensureEmptyLastRow();
}

void frmPur170EX::showLinkReferences(const LinkedReferences& h) {
    auto text = [](QLineEdit* box, const std::optional<QString>& v) {
        if (v) box->setText(*v);
    };
    auto date = [](QDateEdit* box, const std::optional<QDate>& v) {
        if (v && v->isValid()) box->setDate(*v);
    };
    text(TxtGRNNo, h.dcNo);
    text(TxtOrderNo, h.orderNo);
    text(txtLRNo, h.lrNo);
    text(txtVehNo, h.vehNo);
    text(TxtJW, h.jobName);
    text(TxtColor, h.colour);
    date(DTPGRNDate, h.dcDate);
    date(DTPOrderDate, h.orderDate);
    date(DTPLRDate, h.lrDate);
}

}  // namespace hal
