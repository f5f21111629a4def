/*
 * The sales bill window turns typed boxes and picked accounts into an invoice, and shows a stored
 * one again. The figures live in the model: a handler passes what was typed to it, shows what it
 * told, then repaints the grid or the footer from it. Account ids travel in the "tag" property of
 * the code boxes, apart from the visible text, and ids_ names the stored bill, with spId 0 for one
 * not yet saved. The document controller reaches this window through callbacks for editing,
 * deleting, searching and numbering. Saving reads the header from the screen, validates it, asks
 * for bill adjustments, stores it and shows the stored bill.
 */
#include "sales/sales_invoice_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/bill_adjust_screen.h"
#include "accounts/bill_save.h"
#include "core/activity_log.h"
#include "core/dates.h"
#include "core/dockinds.h"
#include "core/positional_text.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/document_frame.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_commands_screen.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_lines_screen.h"
#include "sales/invoice_link_screen.h"
#include "sales/invoice_lookups.h"
#include "settings/settings_formdef_screen.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace sales;

namespace {

double valueOf(const QString& text) {
    return postext::valueOf(text);
}

QString money(Money m) {
    return m.toString();
}

}  // namespace

// The order of construction matters. The frame is made first, InvoiceLines next, and InvoiceLinks
// after it because it takes the lines by reference. build() comes last, since the build and load
// steps use both objects.
frmSales165::frmSales165(Session& session, int decide, QWidget* parent)
    : TradeWindow(session, TradeForm::Invoice, parent),
      intDecide(decide),
      model_(std::make_unique<InvoiceModel>()) {
    setObjectName(QStringLiteral("frmSales165"));
    setWindowTitle(QStringLiteral("Sales Bill\\Invoice"));
    makeFrame();
    TradeFields& fields = *this;
    // The callbacks capture this and read the members when they are called. links_ is still null
    // at this point, so they may run only after the constructor has filled it.
    lines_ = std::make_unique<InvoiceLines>(
        *this, fields, session_, prompter_, *model_,
        InvoiceLines::Invoice{[this] { return intInvDocId; },
                              [this] { return links_->fromLinks(); },
                              // A product new to the list fills the product list again.
                              [this] { lines_->fillLists(); }});
    links_ = std::make_unique<InvoiceLinks>(*this, fields, session_, prompter_, *model_, *lines_,
                                            [this] { return intInvDocId; });
    build();
}

frmSales165::~frmSales165() = default;

void frmSales165::buildHeader() {
    placeHeader({"Prefix", "lblPref", "Date", "lblDueday", 8});

    // Text fields that refuse the apostrophe, digits-only fields, and the
    // lists that drop down when they take the focus.
    for (QLineEdit* box :
         {TxtDocPrefix, TxtJW, TxtColor, TxtParty, TxtCustCode, TxtCnge, TxtDocNo, TxtDueDays})
        box->installEventFilter(this);
    for (QComboBox* c : {CboParty, CboCustName, CboCnge, CboExGood}) kit::filterTyping(c, this);
    for (QComboBox* c :
         {CboParty, CboCustName, CboCnge, CboExGood, cmbChptNo, CmbSTaxType, cboTrpt, cmbTrptMode})
        dropDownOnFocus(c);
    for (QLineEdit* box :
         {TxtDocPrefix, TxtDocNo, TxtDueDays, txtLRNo, txtVehNo, TxtJW, TxtColor, TxtDestination,
          TxtTQty, TxtParty, TxtCustCode, TxtCnge, TxtOrderNo, TxtDcNo, txtBalQty})
        selectAllOnFocus(box);

    // A new bill date is copied to DTPIssDate and DTPRemDate, replacing whatever they held, and
    // the GST titles and split are worked out again. The due date is not moved here.
    connect(DTPDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        DTPIssDate->setDate(d);
        DTPRemDate->setDate(d);
        showGstTitles();
    });
    fitOnLeaving(DTPDate, [this](const QDate& d) {
        return FitDateInYear2(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_);
    });
    // The due date follows the typed days: 30 typed on a bill of 1 April gives 1 May. The date's
    // signal is blocked, or its own handler would rewrite the days box under the cursor.
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QSignalBlocker block(DTPDueDate);
        DTPDueDate->setDate(DTPDate->date().addDays(static_cast<qint64>(valueOf(t))));
    });
    // This is the way back, from date to days: 1 May on a bill of 1 April shows 30, and a due date
    // before the bill date shows a negative count. setText does not emit textEdited, so the
    // handler above is not set off in turn.
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        TxtDueDays->setText(QString::number(DTPDate->date().daysTo(d)));
    });

    buildController();
    // The party's own account shows its address and splits the lines' GST
    // again.
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return links_->fromLinks(); };
    // The address and the GST split change only when an account was really taken. Any other
    // outcome leaves them as they were.
    partyFields_->addAccount(TxtParty, CboParty, AccountRole::Party, [this](const AccountLeft& r) {
        if (r.outcome != AccountLeft::Outcome::Taken) return;
        lblAddress->setText(partyAddress(session_, r.found));
        partyChanged();
    });
    partyFields_->addAccount(TxtCustCode, CboCustName, AccountRole::Customer);
    partyFields_->addAccount(TxtCnge, CboCnge, AccountRole::Consignee);
    partyFields_->addExciseGoods(CboExGood);

    // Whichever box is toggled, all three states are handed over together, in the order of the
    // model's switches: additional duty, trading bill, excise only.
    for (QCheckBox* c : {chkTradingBill, chkExOnly, chkAddlDuty})
        connect(c, &QCheckBox::toggled, this, [this] {
            model_
                ->setSwitches(
                    {chkAddlDuty->isChecked(), chkTradingBill->isChecked(), chkExOnly->isChecked()})
                .show(prompter_);
            refreshFooter();
        });
}

// Boxes that stand for a figure of the model are wired through the footerBoxes_ map and answered
// by footerTyped, footerLeft and footerKey. The four boxes and the tax share outside that map get
// their own handlers here, so a new box belongs to one of the two routes.
void frmSales165::buildFooter() {
    const QHash<QString, QWidget*> placed = placeFooter();
    // The boxes of the model's figures.
    footerBoxes_ = namedFooterBoxes<FooterBox>(placed);
    for (auto it = footerBoxes_.cbegin(); it != footerBoxes_.cend(); ++it)
        connectFigureBox(it.key());
    for (QLineEdit* box : {txtInsurence, txtTransIns, TxtRound, txtDutyRate}) {
        kit::figureBox(box, box == TxtRound);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (box == TxtRound) return;
            // The duty rate works on the lines as well as the totals, so the grid is repainted
            // too. The box being typed in is passed to refreshFooter to be left alone.
            if (box == txtDutyRate) {
                model_->applyDutyRate(valueOf(box->text())).show(prompter_);
                refreshGrid();
                refreshFooter(box);
                return;
            }
            // Both insurance boxes are read whichever of them was typed in, so the model holds the
            // pair as shown. The false tells the model that typing is still going on; leaving the
            // box sends true.
            model_->footer.insurance = Money::fromDouble(valueOf(txtInsurence->text()));
            model_->footer.transIns = Money::fromDouble(valueOf(txtTransIns->text()));
            model_->chargeChanged(false).show(prompter_);
            refreshFooter(box);
        });
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            model_->footer.insurance = Money::fromDouble(valueOf(txtInsurence->text()));
            model_->footer.transIns = Money::fromDouble(valueOf(txtTransIns->text()));
            model_->chargeChanged(true).show(prompter_);
            refreshFooter();
            // refreshFooter does not write to these boxes, so the typed text is put into two
            // decimals here: 12.5 becomes 12.50. TxtRound is left out because refreshFooter has
            // just written the model's own round into it.
            if (box != TxtRound) box->setText(FormatAmount(valueOf(box->text()), 2));
        });
    }
    // The share the tax is on has no FooterBox of its own. The rate box of the chosen tax is
    // therefore marked as the one keyed last before the totals are worked out, so that they go by
    // the rate and not by an amount typed earlier.
    connect(txtTaxOn, &QLineEdit::editingFinished, this, [this] {
        model_->footer.taxOn = valueOf(txtTaxOn->text());
        model_->footerKey(model_->footer.vat ? FooterBox::STaxRate : FooterBox::AORate);
        model_->CalcTotals().show(prompter_);
        refreshFooter();
    });
    // clicked answers the user and not setChecked, so ClearInvoice can put this option back
    // without a recomputation.
    connect(optSTax, &QRadioButton::clicked, this, [this] {
        model_->chooseVat().show(prompter_);
        refreshFooter();
    });
    connect(optCST, &QRadioButton::clicked, this, [this] {
        // The choice goes by the product of the first line, lines being counted from 1. A bill
        // without lines passes product 0.
        const long long prdId = model_->lineCount() > 0 ? model_->line(1).prdId : 0;
        model_->chooseCst(cstChosen(prdId, model_->footer.subTot2.toDouble())).show(prompter_);
        refreshFooter();
    });
}

// The settings are read twice and the screen is cleared twice. The first pass lays out the window
// and fixes the document kind, the company's customisation is then applied, and the second pass
// reads the settings for that kind and starts a clean bill under them. Since s refers to the
// model's own settings, each reading replaces the one before.
void frmSales165::load() {
    // A little lower than the 9555 twips the window was drawn at, so that it
    // opens whole, title bar included, in the main window of a 1024x768
    // screen; the frame scrolls the fields that do not fit.
    setStartingSize(this, 14055, 9000);
    InvoiceSettings& s = model_->settings;
    WriteResult told;
    ReadInvoiceSettings(session_, intInvDocId, s, told);
    told.show(prompter_);
    // The heading from the first reading is kept apart because both calls of SetGridLayout use it,
    // while the second reading replaces s.strAdCol.
    strAdColFirst_ = s.strAdCol;
    lblAdCol->setText(s.strAdCol);
    // This is copied now because applyKindAndLayout and the customisation come before the second
    // reading, and the columns are to be hidden by the first one.
    const bool exciseOffFirst = s.intExciseOff == 1;
    SetGridLayout();
    POPCombo();
    ClearAndLockControls(this);
    ClearInvoice();
    SetDefaultDates(this, session_);
    applyKindAndLayout();
    if (exciseOffFirst) {
        for (int c : {19, 20, 22}) grid()->setColumnHidden(c, true);
    }
    settings::ApplyFormCustomisation(this, session_, 165);
    WriteResult toldAgain;
    // applyKindAndLayout has set intInvDocId since the first reading, and the settings are read by
    // that id.
    ReadInvoiceSettings(session_, intInvDocId, s, toldAgain);
    toldAgain.show(prompter_);
    lblAdCol->setText(s.strAdCol);
    SetGridLayout();
    ClearInvoice();
    lblNote->setText(invoiceNote(session_));
    finishLoad();
}

void frmSales165::SetGridLayout() {
    lines_->setUpColumns(strAdColFirst_);
    connectGridChecks(*lines_);
    lblAdCol->hide();
    lblAdColVal->hide();
}

void frmSales165::POPCombo() {
    cmbTrptMode->clear();
    // Each mode carries its number as item data, counted from 1: Road is 1 and Ship is 4.
    // Inserting a mode in the middle would renumber those after it.
    int i = 1;
    for (const char* t : {"Road", "Rail", "Air", "Ship"})
        cmbTrptMode->addItem(QString::fromLatin1(t), i++);
    fillSalesTaxTypes(CmbSTaxType);
    fillAccountLists(session_, kHeaderAccountTypes, {CboParty, CboCnge, CboCustName});
    lines_->fillLists();
    fillExciseGoodsList(session_, CboExGood);
    // Offered once a load: the transports typed on the year's invoices so far.
    cboTrpt->clear();
    cboTrpt->addItems(
        shownRead(prompter_, [&](WriteResult& told) { return transportsOfYear(session_, told); }));
}

void frmSales165::applyKindAndLayout() {
    const InvoiceSettings& s = model_->settings;
    intInvDocId = invoiceDocId(intDecide);
    showFields(this, invoiceFieldsShown(s));
    if (s.intExciseOff == 1) {
        lblExcVal->setText(QStringLiteral("0"));
        // This box is looked up by its object name and used directly, so the name here must stay
        // the same as that of the placed field.
        findChild<QLineEdit*>(QStringLiteral("TxtETVal"))->setText(QStringLiteral("0"));
    }
}

// Brings the window back to a bill that was never saved. The model is emptied before the screen,
// because the repainting further down shows whatever the model holds.
void frmSales165::ClearInvoice() {
    model_->clear();
    model_->switches = {};
    lngTrnId = 0;
    // With the ids emptied, spId is 0: saveBill then treats the bill as new, and showShownNumber
    // leaves the number boxes alone.
    ids_ = {};
    blnNewBill = false;
    gstStateChecked_.clear();
    links_->clear();
    grid()->resetRows();
    showCaption(false);
    // Emptying only the visible text would leave the last bill's account ids in the tags, and
    // headerFromScreen would read them into the next bill.
    for (QLineEdit* box : {TxtParty, TxtCustCode, TxtCnge, TxtDcNo})
        box->setProperty("tag", QString());
    // The goods of the kind's latest invoice stay chosen, their name unshown.
    const long long goods = shownRead(prompter_, [&](WriteResult& told) {
        return proposedExciseGoods(session_, intInvDocId, told);
    });
    CboExGood->setProperty("tag", goods > 0 ? QString::number(goods) : QString());
    // Each clear offers the chapter heads saved so far, a bill just saved too.
    cmbChptNo->clear();
    cmbChptNo->addItems(shownRead(
        prompter_, [&](WriteResult& told) { return chapterHeadsOfYear(session_, told); }));
    for (QComboBox* c : {CboParty, cboTrpt, cmbChptNo, CboExGood, CboCnge, CboCustName})
        c->setEditText(QString());
    lblAddress->clear();
    optSTax->setChecked(true);
    // A new bill proposes "15 EC Form", the eighth of the list.
    CmbSTaxType->setCurrentIndex(7);
    for (QTimeEdit* t : {DTPIssTime, DTPRemTime}) t->setTime(QTime::currentTime());
    showGstTitles();
    refreshFooter();
    showNoRates();
    doc_->proposePrefix().show(prompter_);
}

void frmSales165::showGstTitles() {
    const GstTitles t = gstTitlesOn(DTPDate->date());
    QAbstractItemModel* m = grid()->model();
    m->setHeaderData(col::Tax1Rate, Qt::Horizontal, t.taxRate);
    m->setHeaderData(col::Tax1Val, Qt::Horizontal, t.taxValue);
    grid()->setColumnHidden(col::TaxType, !t.taxTypeShown);
    // The tax titles follow the date, and so does the split of GST.
    resplitLines();
}

// The split depends on the bill date, the company's state and the party's state, so it runs after
// a change of date or party. With no lines it stops before looking up the party, which is the case
// when ClearInvoice arrives here through showGstTitles.
void frmSales165::resplitLines() {
    if (model_->lines.isEmpty()) return;
    sales::resplitGst(*model_, DTPDate->date(), session_.strCompStateCode,
                      partyState(tagOf(TxtParty)))
        .show(prompter_);
    refreshGrid();
    refreshFooter();
}

QString frmSales165::partyState(long long party) const {
    return shownRead(prompter_,
                     [&](WriteResult& told) { return partyStateCode(session_, party, told); });
}

void frmSales165::buildMore() {
    links_->build();
    // Made before the load, so that the settings and the company's
    // customisation of the screen can show or hide these buttons too.
    commands_ = new InvoiceCommands(*this, session_, prompter_);
}

// True means the command was dealt with here, and that includes an edit that editDocument refused.
// False is returned for the commands this window does not handle itself.
bool frmSales165::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::Edit:
            if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return true;
            blnNewBill = false;
            // Whatever was typed over the boxes, the bill keeps its own
            // prefix and number while it is edited.
            showShownNumber();
            DTPDate->setFocus();
            return true;
        case DocCommand::Print:
            return true;  // the invoice's bar has no Print button
        default:
            return false;
    }
}

// --- the document controller

void frmSales165::showShownNumber() {
    if (ids_.spId > 0) showStoredDocNumber(session_, prompter_, ids_.spId, TxtDocPrefix, TxtDocNo);
}

void frmSales165::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [this] { return intInvDocId; });
    k.formName = objectName();
    // The id is worked out from intDecide directly because applyKindAndLayout sets intInvDocId
    // only later, during the load. The callbacks read the member when they run and so get the
    // value of that moment.
    k.docId = invoiceDocId(intDecide);
    k.caption = windowTitle();
    k.addQuestion = kAddNewBillQuestion;
    // The invoice tells an empty series without an icon.
    k.noRecordsIcon = MsgIcon::None;
    // The check goes by ids_, the bill on screen, and not by the id passed in, so the bill must
    // have been shown first. The erase callback relies on the same.
    k.mayEdit = [this](long long, WriteResult&) {
        return CanEditInvoice(session_, ids_, intInvDocId, prompter_);
    };
    k.mayDelete = [this](long long, WriteResult&) {
        // The boxes name the bill as stored, whatever was typed over them
        // since: the question, the register rows and the log go by them.
        showStoredDocNumber(session_, prompter_, ids_.spId, TxtDocPrefix, TxtDocNo);
        const WriteResult st = CanDeleteLinked(session_, ids_, intInvDocId);
        st.show(prompter_);
        return st.ok;
    };
    k.erase = [this](long long, WriteResult&) {
        // The log takes the stored net as the old amount and 0 as the new one. It is written only
        // once the deletion has succeeded, so a refused deletion leaves no entry.
        const double oldNet = ids_.savedNet.toDouble();
        const WriteResult st = DeleteInvoice(session_, ids_);
        st.show(prompter_);
        if (!st) return false;
        logActivity(kActivityDeleted, oldNet, 0);
        return true;
    };
    k.deleteQuestion = kDeleteBillQuestion;

    DocumentWindowParts parts = documentParts(DTPDate);
    // A new bill takes the default dates.
    parts.markNew = [this](bool isNew) {
        if (isNew) SetDefaultDates(this, session_);
        blnNewBill = isNew;
    };
    parts.newNumber = [](const QString& typed) { return typed; };
    parts.picker = [this] { return pickSavedDocument(session_, intInvDocId, prompter_, this); };
    // A search from a shown bill starts from its own prefix and number.
    parts.showStoredNumber = [this] { showShownNumber(); };
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        // "No" shows the bill on screen again.
        w.addDeclined = [this] {
            if (ids_.spId > 0) {
                const sales::InvoiceIds shown = ids_;
                showSaved(shown.spId);
            }
            TxtDocNo->setFocus();
            blnNewBill = false;
        };
    });
}

// Collects only the header; the lines and the footer figures are already in the model. Accounts
// are taken from the tags and not from the names shown, and each reference number is read together
// with its date.
sales::InvoiceHeader frmSales165::headerFromScreen() const {
    InvoiceHeader h;
    readCommonHeader(h);
    h.docId = intInvDocId;
    h.custId = tagOf(TxtCustCode);
    h.cngeId = tagOf(TxtCnge);
    h.dcSpId = tagOf(TxtDcNo);
    readReference(h.dcNo, h.dcDate, TxtDcNo, DTPDCDate);
    readReference(h.poNo, h.poDate, TxtOrderNo, DTPOrderDate);
    h.booking = txtBooking->text();
    h.newDocNo = txtNewDocNo->text();
    h.hundi = txtHundi->text();
    h.issDate = DTPIssDate->date();
    h.remDate = DTPRemDate->date();
    h.issTime = DTPIssTime->time();
    h.remTime = DTPRemTime->time();
    h.remark = txtRmk->text();
    h.addRemark = txtAddRmk->text();
    readReference(h.lrNo, h.lrDate, txtLRNo, DTPLRDate);
    h.transport = cboTrpt->currentText();
    h.trptMode = cmbTrptMode->currentText();
    readReference(h.custOrdNo, h.custOrdDate, txtCustOrdNo, DTPCustOrdDate);
    h.distKm = valueOf(txtKM->text());
    h.balQty = txtBalQty->text();
    links_->into(h);
    return h;
}

void frmSales165::showHeader(const sales::InvoiceHeader& h) {
    showCommonHeader(h);
    {
        // Without the blocks, setting the date would split the stored lines' GST again, and
        // setting the due date would overwrite the days, which are shown below as stored.
        const QSignalBlocker b1(DTPDate), b2(DTPDueDate);
        DTPDate->setDate(h.docDate);
        DTPDueDate->setDate(h.dueDate);
    }
    TxtDueDays->setText(h.dueDays);
    lblAddress->setText(partyAddress(session_, h.partyId));
    showAccount(TxtCustCode, CboCustName, h.custId);
    showAccount(TxtCnge, CboCnge, h.cngeId);
    cboTrpt->setEditText(h.transport);
    TxtDcNo->setProperty("tag", h.dcSpId > 0 ? QString::number(h.dcSpId) : QString());
    showReference(h.dcNo, h.dcDate, TxtDcNo, DTPDCDate);
    showReference(h.poNo, h.poDate, TxtOrderNo, DTPOrderDate);
    showReference(h.lrNo, h.lrDate, txtLRNo, DTPLRDate);
    DTPRemDate->setDate(h.remDate);
    DTPIssDate->setDate(h.issDate);
    // A time never stored leaves its box as it was.
    if (h.remTime.isValid()) DTPRemTime->setTime(h.remTime);
    if (h.issTime.isValid()) DTPIssTime->setTime(h.issTime);
    txtAddRmk->setText(h.addRemark);
    txtBooking->setText(h.booking);
    txtNewDocNo->setText(h.newDocNo);
    txtHundi->setText(h.hundi);
    showReference(h.custOrdNo, h.custOrdDate, txtCustOrdNo, DTPCustOrdDate);
    txtRmk->setText(h.remark);
    txtBalQty->setText(h.balQty);
    txtKM->setText(QString::number(h.distKm));
    // findText gives -1 for a mode not in the list, which leaves the box with nothing chosen.
    cmbTrptMode->setCurrentIndex(cmbTrptMode->findText(h.trptMode));
    for (auto [box, on] : {std::pair{chkTradingBill, model_->switches.tradingBill},
                           {chkExOnly, model_->switches.exciseOnly},
                           {chkAddlDuty, model_->switches.addlDuty}}) {
        // An unblocked box would run the toggled handler halfway through: with the first box set,
        // it would read the other two as the previous bill left them and pass that mixture to the
        // model.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    links_->show(h);
    showCaption(h.sttsId == kStatusFromLink);
}

void frmSales165::showCaption(bool linked) {
    const QString caption = invoiceCaption(intDecide, linked);
    if (!caption.isEmpty()) setWindowTitle(caption);
}

// The header and ids are loaded into locals, so a failed load returns false with ids_ unchanged.
// The model is passed by reference and filled directly.
bool frmSales165::showSaved(long long spId) {
    InvoiceHeader h;
    sales::InvoiceIds ids;
    WriteResult told;
    const bool loaded = LoadInvoice(session_, spId, *model_, h, ids, told);
    told.show(prompter_);
    if (!loaded) return false;
    ids_ = ids;
    showLoaded(spId, [&] { showHeader(h); });
    // The duty as saved; without excise the invoice shows none.
    const InvoiceFooter& ft = model_->footer;
    const bool exciseOff = model_->settings.intExciseOff == 1;
    txtDutyRate->setText(FormatAmount(exciseOff ? 0.0 : ft.dutyRate, 2));
    // refreshFooter writes 0 into this label, so the saved duty has to be set here on its own and
    // gives way to 0 at the next refresh.
    lblExcVal->setText(exciseOff ? QStringLiteral("0.00") : money(ft.excVal));
    // The insurance is kept once and shown in both its boxes, and the share
    // the tax is on beside them: a box left empty here would be read back as
    // 0 once the invoice is edited.
    model_->footer.transIns = ft.insurance;
    txtInsurence->setText(money(ft.insurance));
    txtTransIns->setText(money(ft.insurance));
    txtTaxOn->setText(FormatAmount(ft.taxOn, 2));
    {
        // A shown invoice is not recomputed by its option's own handler.
        const QSignalBlocker vatBlock(optSTax), cstBlock(optCST);
        (ft.vat ? optSTax : optCST)->setChecked(true);
    }
    doc_->setMode(DocMode::Showing);
    return true;
}

// Each step can stop the save: a refusal by validation, a party adjustment not answered, or a
// failed store. Each of them returns before the stored bill is shown, leaving the entry on screen.
void frmSales165::saveBill(bool print) {
    InvoiceHeader h = headerFromScreen();
    ShownFields shown;
    // isHidden tells whether the field itself was hidden by the layout or the customisation.
    // isVisible would also be false whenever a parent is not on screen.
    auto on = [](const QWidget* w) { return !w->isHidden(); };
    shown.customer = on(TxtCustCode);
    shown.dcNo = on(TxtDcNo);
    shown.orderNo = on(TxtOrderNo);
    shown.job = on(TxtJW);
    shown.colour = on(TxtColor);
    shown.lrNo = on(txtLRNo);
    shown.chapterHead = on(cmbChptNo);
    shown.vehNo = on(txtVehNo);
    shown.dutyRate = on(txtDutyRate);
    shown.exGood = on(CboExGood);
    shown.issRemDates = on(DTPIssDate);
    const bool isNew = ids_.spId == 0;
    const std::optional<Refusal> refusal =
        ValidateInvoice(session_, *model_, h, shown, ids_.spId, prompter_);
    // Validation may change the date in the header, and the box follows it even when the bill is
    // refused. Setting the box runs its date handler, so the GST split is brought to the new date
    // before the save.
    if (h.docDate != DTPDate->date()) DTPDate->setDate(h.docDate);
    if (refusal) return showRefusal(this, prompter_, *refusal, col::Name);
    // The stored net is kept before saving, so that the log can set the old amount beside the new
    // one.
    const double oldNet = ids_.savedNet.toDouble();
    BillWiseAnswers answers;
    // Only kinds that post to accounts ask for the adjustment against the party's bills.
    if (sales::invoicePosts(h.docId) &&
        !AskBillPartyAdjustment(
            this, session_,
            billPartyItem(session_, h.docId, h, ids_, PartySide::Debited, model_->footer.net),
            isNew, answers))
        return;
    // The answers are held in place by this scope object, which must live until SaveInvoice has
    // returned.
    const BillWiseAnswerScope scope(answers);
    const SaveResult r = SaveInvoice(session_, *model_, h, ids_, prompter_);
    r.told.show(prompter_);
    if (!r.saved) return;
    // Only a changed bill is logged here, with the net before and after.
    if (!isNew) logActivity(kActivityEdited, oldNet, model_->footer.net.toDouble());
    // The prefix and number come from the result of the save and not from the boxes.
    showSavedDocument(r.docPref, r.docNo, r.ids.spId);
    if (print) commands_->printInvoice(true);
}

// The prefix, number, party and date are read from the screen, so the boxes must still name the
// bill concerned when this is called. A number that is not a whole number is logged as 0.
void frmSales165::logActivity(const QString& action, double amtOld, double amtNew) {
    SaveActivityLog(session_, GetDocTypeCode(intInvDocId), action, TxtDocPrefix->text(),
                    TxtDocNo->text().toInt(), CboParty->currentText(), DTPDate->date(), amtOld,
                    amtNew)
        .show(prompter_);
}

// --- header accounts

void frmSales165::partyChanged() {
    gstStateChecked_.clear();  // a party chosen again is checked again
    resplitLines();
}

// --- footer

void frmSales165::footerTyped(QLineEdit* box) {
    // The model says whether the typed value changed any totals, and the footer is repainted only
    // then. The box itself is passed on to be skipped, or its text would be reformatted while the
    // user is typing.
    const FooterBox which = footerBoxes_.value(box);
    WriteResult told;
    const bool recomputed = model_->footerChanged(which, valueOf(box->text()), told);
    told.show(prompter_);
    if (recomputed) refreshFooter(box);
}

// Once the box is left nothing is skipped, so the box itself takes the model's form of the figure
// too.
void frmSales165::footerLeft(QLineEdit* box) {
    const FooterBox which = footerBoxes_.value(box);
    WriteResult told;
    model_->footerLeft(which, valueOf(box->text()), told);
    told.show(prompter_);
    refreshFooter();
}

// An empty answer lets the key go its normal way, and true swallows it. Enter and boxes outside
// the map pass untouched. The box is marked before the model is asked whether the key is allowed,
// so the answer already takes the mark into account.
std::optional<bool> frmSales165::footerKey(QLineEdit* box, const TypedKey& key) {
    if (!footerBoxes_.contains(box) || key.enter) return std::nullopt;
    const FooterBox which = footerBoxes_.value(box);
    // Only a key that types, or Delete, marks the box: an arrow, Home or
    // Shift moving through it leaves the figures to the box keyed last.
    if (!key.text.isEmpty() || key.code == Qt::Key_Delete) model_->footerKey(which);
    if (!model_->footerKeyAllowed(which)) return true;
    return std::nullopt;
}

// --- showing the model

void frmSales165::refreshLine(int row) {
    const InvoiceLine& l = model_->line(row);
    showModelLine(grid(), row, kInvoiceColumns,
                  [&](int c) { return cellText(l, c, model_->settings); });
}

// Repaints every figure from the model. The box given as keep is the one being typed in; without
// it all the mapped boxes are rewritten.
void frmSales165::refreshFooter(QWidget* keep) {
    const InvoiceFooter& ft = model_->footer;
    showFooterBoxes<FooterBox>(footerBoxes_, keep,
                               [this](FooterBox b) { return model_->footerValue(b); });
    LblGross->setText(money(ft.gross));
    lblAdColVal->setText(money(ft.addColTotal));
    lblSubTot1->setText(money(ft.subTot1));
    lblSubTot2->setText(money(ft.subTot2));
    lblExcVal->setText(QStringLiteral("0"));
    TxtRound->setText(money(ft.round));
    LblNet->setText(money(ft.net));
    // This figure is shown with up to 15 significant digits and no trailing zeros, so 12.50
    // appears as 12.5, while the labels after it have two decimals.
    lblCGSTVal->setText(QString::number(ft.cgst, 'g', 15));
    LblExTotal->setText(FormatAmount(ft.sgst, 2));
    LblEcessTotal->setText(FormatAmount(ft.igst, 2));
    LblHecessTotal->setText(FormatAmount(ft.cess, 2));
    LblTaxTotal->setText(FormatAmount(ft.taxTotal, 2));
    warnGstStateGap();
}

// Runs at every footer refresh, so gstStateChecked_ remembers the party last checked and keeps the
// message from coming back. With no party the key is "0", which differs from the empty cleared
// value, so a gap not on the party's side can be told at once. Choosing party 42 then makes the
// key "42" and the check runs again.
void frmSales165::warnGstStateGap() {
    if (!holdsMasterGst(*model_)) return;
    const long long party = TxtParty->property("tag").toLongLong();
    const QString key = QString::number(party);
    if (key == gstStateChecked_) return;
    const GstStateGap gap = gstStateGap(DTPDate->date(), session_.strCompStateCode,
                                        party > 0 ? partyState(party) : QString());
    if (gap == GstStateGap::Party && party <= 0) return;  // told once a party is chosen
    // The key is set only after the early return above, so a party's gap stays open until there is
    // a party to name, and before the message, so a refresh while it is shown does not repeat it.
    gstStateChecked_ = key;
    if (gap != GstStateGap::None)
        prompter_.message(gstStateGapMessage(gap, CboParty->currentText()), kTitleValidation,
                          MsgIcon::Information);
}

}  // namespace hal

#include "moc_sales_invoice_screen.cpp"
