#include "sales/sales_invoice_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>

#include "accounts/bill_adjust_screen.h"
#include "accounts/bill_save.h"
#include "core/activity_log.h"
#include "core/dates.h"
#include "core/dockinds.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "sales/invoice_codes.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_commands_screen.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_lookups.h"
#include "security/passwords.h"
#include "settings/settings_formdef_screen.h"
#include "stock/ct3_picker_screen.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"
#include "trade/trade_lines.h"

namespace hal {

using namespace sales;

namespace {

// The unit and the packing method; a code may be a pack's label and a name
// is offered to the master, by the invoice's own rules.
const ProductColumn kInvoiceProducts{.unit = col::Unit, .pack = col::PackMethod};
constexpr int kNoRole = -1;
const QString kNotAvailable = QStringLiteral("This screen is not available in this version.");

double valueOf(const QString& text) {
    return postext::valueOf(text);
}

QString money(Money m) {
    return m.toString();
}

// The kinds of intDecide.
int docIdOfKind(int decide) {
    switch (decide) {
        case 1:
            return 165;
        case 2:
            return 228;
        case 3:
            return 221;
        case 4:
            return 259;
        default:
            return 0;
    }
}

}  // namespace

frmSales165::frmSales165(Session& session, int decide, QWidget* parent)
    : TradeWindow(session, TradeForm::Invoice, parent),
      intDecide(decide),
      model_(std::make_unique<InvoiceModel>()) {
    setObjectName(QStringLiteral("frmSales165"));
    setWindowTitle(QStringLiteral("Sales Bill\\Invoice"));
    makeFrame();
    build();
    commands_ = new InvoiceCommands(*this, session_, prompter_);
}

frmSales165::~frmSales165() = default;

double frmSales165::CalQty(long long prdId, long long packId, double packs) const {
    return shownRead(prompter_, [&](WriteResult& told) {
        return hal::CalQty(session_, prdId, packId, packs, told);
    });
}

void frmSales165::buildHeader() {
    placeHeader({"Prefix", "lblPref", "Date", "lblDueday", 8});

    // Text fields that refuse the apostrophe, digits-only fields, and the
    // lists that drop down when they take the focus.
    for (QLineEdit* box :
         {TxtDocPrefix, TxtJW, TxtColor, TxtParty, TxtCustCode, TxtCnge, TxtDocNo, TxtDueDays})
        box->installEventFilter(this);
    for (QComboBox* c :
         {CboParty, CboCustName, CboCnge, CboExGood, cmbChptNo, CmbSTaxType, cboTrpt, cmbTrptMode})
        dropDownOnFocus(c);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, txtLRNo, txtVehNo, TxtJW, TxtColor,
                           TxtDestination, TxtTQty})
        selectAllOnFocus(box);

    connect(DTPDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        DTPIssDate->setDate(d);
        DTPRemDate->setDate(d);
        showGstTitles();
    });
    connect(DTPDate, &QDateEdit::editingFinished, this, [this] {
        const QDate fitted =
            FitDateInYear2(session_.dtFinYrFr, session_.dtFinYrTo, DTPDate->date(), prompter_);
        if (fitted.isValid() && fitted != DTPDate->date()) DTPDate->setDate(fitted);
    });
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QSignalBlocker block(DTPDueDate);
        DTPDueDate->setDate(DTPDate->date().addDays(static_cast<qint64>(valueOf(t))));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        TxtDueDays->setText(QString::number(DTPDate->date().daysTo(d)));
    });

    buildController();
    // Each account looked up is the one the party-wise rates read; the
    // party's own shows its address and splits the lines' GST again.
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return strInvSttsId_ == QLatin1String("2"); };
    auto lookedUp = [this](const AccountLeft& r) {
        if (r.outcome != AccountLeft::Outcome::Empty) lngActId_ = r.found;
    };
    partyFields_->addAccount(TxtParty, CboParty, AccountRole::Party,
                             [this, lookedUp](const AccountLeft& r) {
                                 lookedUp(r);
                                 if (r.outcome != AccountLeft::Outcome::Taken) return;
                                 lblAddress->setText(partyAddress(session_, r.found));
                                 partyChanged();
                             });
    partyFields_->addAccount(TxtCustCode, CboCustName, AccountRole::Customer, lookedUp);
    partyFields_->addAccount(TxtCnge, CboCnge, AccountRole::Consignee, lookedUp);
    partyFields_->addExciseGoods(CboExGood);

    for (QCheckBox* c : {chkTradingBill, chkExOnly, chkAddlDuty})
        connect(c, &QCheckBox::toggled, this, [this] {
            model_->switches = {chkAddlDuty->isChecked(), chkTradingBill->isChecked(),
                                chkExOnly->isChecked()};
            model_->CalcTotals().show(prompter_);
            refreshFooter();
        });
}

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
            if (box == txtDutyRate) {
                model_->applyDutyRate(valueOf(box->text())).show(prompter_);
                refreshGrid();
                refreshFooter(box);
                return;
            }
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
            if (box != TxtRound) box->setText(FormatAmount(valueOf(box->text()), 2));
        });
    }
    connect(txtTaxOn, &QLineEdit::editingFinished, this, [this] {
        model_->footer.taxOn = valueOf(txtTaxOn->text());
        model_->footerKey(model_->footer.vat ? FooterBox::STaxRate : FooterBox::AORate);
        model_->CalcTotals().show(prompter_);
        refreshFooter();
    });
    connect(optSTax, &QRadioButton::clicked, this, [this] {
        model_->chooseVat().show(prompter_);
        refreshFooter();
    });
    connect(optCST, &QRadioButton::clicked, this, [this] {
        const long long prdId = model_->lineCount() > 0 ? model_->line(1).prdId : 0;
        model_->chooseCst(cstChosen(prdId, model_->footer.subTot2.toDouble())).show(prompter_);
        refreshFooter();
    });
}

void frmSales165::load() {
    // A little lower than the 9555 twips the window was drawn at, so that it
    // opens whole, title bar included, in the main window of a 1024x768
    // screen; the frame scrolls the fields that do not fit.
    setStartingSize(this, 14055, 9000);
    InvoiceSettings& s = model_->settings;
    WriteResult told;
    ReadInvoiceSettings(session_, intInvDocId, s, told);
    told.show(prompter_);
    strAdColFirst_ = s.strAdCol;
    lblAdCol->setText(s.strAdCol);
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
    ReadInvoiceSettings(session_, intInvDocId, s, toldAgain);
    toldAgain.show(prompter_);
    lblAdCol->setText(s.strAdCol);
    SetGridLayout();
    ClearInvoice();

    QSqlQuery q(session_.cnMst);
    q.prepare(
        QStringLiteral("Select DocValid, DocNote from DocValid where DocType = '1' and "
                       "DocId = 165 and NewId = ?"));
    q.addBindValue(session_.intSelNewId);
    if (q.exec() && q.next()) lblNote->setText(q.value(1).toString());
    finishLoad();
}

void frmSales165::SetGridLayout() {
    EntryGrid* g = grid();
    setControlTag(g, QStringLiteral("NOENTER"));
    const QString format = invoiceFormatString(strAdColFirst_);
    g->setFormatString(format);
    // The additional column's titles are shown as they are spelt, blanks and
    // marks included, not trimmed as the other titles are.
    const QStringList titles = format.split(QLatin1Char('|'));
    for (int c : {col::AddRate, col::AddVal})
        g->model()->setHeaderData(c, Qt::Horizontal, titles.value(c));
    g->setEnterWrapsToNextRow(true);
    for (int c = 1; c < kInvoiceColumns; ++c) {
        const int kind = invoiceEditKind(c);
        CellEditing e;
        e.kind = kind < 0 ? CellKind::Text : static_cast<CellKind>(kind);
        if (c == col::Code || c == col::Remark) e.kind = CellKind::Text;
        // A product typed into the list and left without Enter fills its line.
        e.commitOnLeave = c == col::Name;
        g->setColumnEditing(c, e);
        g->setColumnHidden(c, invoiceColumnHidden(c, intInvDocId, model_->settings));
    }
    g->setColumnWidth(col::Name, kit::twips(5000));
    nameListEditors(col::Name, col::PackMethod, col::Unit, col::TaxType);
    for (int c = 1; c < kInvoiceColumns; ++c)
        if (invoiceEditKind(c) != 2) g->setEditorName(c, QStringLiteral("txtGrid"));
    connectGridChecks();
    lblAdCol->hide();
    lblAdColVal->hide();
}

void frmSales165::POPCombo() {
    cmbTrptMode->clear();
    int i = 1;
    for (const char* t : {"Road", "Rail", "Air", "Ship"})
        cmbTrptMode->addItem(QString::fromLatin1(t), i++);
    fillSalesTaxTypes(CmbSTaxType);
    grid()->setListItems(col::TaxType,
                         {QStringLiteral("GST"), QStringLiteral("VAT"), QStringLiteral("CST"),
                          QStringLiteral("URD"), QStringLiteral("S.T.")});
    fillAccountLists(session_, kHeaderAccountTypes, {CboParty, CboCnge, CboCustName});
    productIds_.clear();
    QStringList products;
    for (const ProductItem& item : productListItems(session_)) {
        products << item.text;
        productIds_.insert(item.text, item.prdId);
    }
    grid()->setListItems(col::Name, products);
    grid()->setListItems(col::PackMethod, packingMethods(session_));
    QStringList units = {QString()};
    QSqlQuery u(session_.cnMst);
    if (u.exec(QStringLiteral("Select UnitsName from UnitMst order by UnitsName")))
        while (u.next()) units << u.value(0).toString();
    grid()->setListItems(col::Unit, units);
    fillExciseGoodsList(session_, CboExGood);
}

void frmSales165::applyKindAndLayout() {
    const InvoiceSettings& s = model_->settings;
    intInvDocId = docIdOfKind(intDecide);
    showFields(this, invoiceFieldsShown(s));
    if (s.intExciseOff == 1) {
        lblExcVal->setText(QStringLiteral("0"));
        findChild<QLineEdit*>(QStringLiteral("TxtETVal"))->setText(QStringLiteral("0"));
    }
}

void frmSales165::ClearInvoice() {
    model_->clear();
    model_->switches = {};
    lngTrnId = 0;
    ids_ = {};
    blnNewBill = false;
    strInvSttsId_ = kStatusNormal;
    gstStateChecked_.clear();
    lngActId_ = 0;
    clearLinkState();
    grid()->resetRows();
    if (intDecide == 1) setWindowTitle(QStringLiteral("Sales Invoice"));
    if (intDecide == 2) setWindowTitle(QStringLiteral("Sales Invoice Labour charges"));
    for (QLineEdit* box : {TxtParty, TxtCustCode, TxtCnge, TxtDcNo})
        box->setProperty("tag", QString());
    CboExGood->setProperty("tag", QString());
    for (QComboBox* c : {CboParty, cboTrpt, cmbChptNo, CboExGood, CboCnge, CboCustName})
        c->setEditText(QString());
    lblAddress->clear();
    optSTax->setChecked(true);
    showGstTitles();
    refreshFooter();
    for (const char* n : {"TxtSTaxRate", "TxtAORate", "txtSurRate", "txtTOTRate", "TxtETRate"})
        findChild<QLineEdit*>(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    txtDutyRate->setText(QStringLiteral("0.00"));
    doc_->proposePrefix().show(prompter_);
}

void frmSales165::showGstTitles() {
    const GstTitles t = gstTitlesOn(DTPDate->date());
    QAbstractItemModel* m = grid()->model();
    m->setHeaderData(col::Tax1Rate, Qt::Horizontal, t.taxRate);
    m->setHeaderData(col::Tax1Val, Qt::Horizontal, t.taxValue);
    grid()->setColumnHidden(col::TaxType, !t.taxTypeShown);
    if (!model_->lines.isEmpty()) {
        // The tax titles follow the date, and so does the split of GST.
        resplitGst(*model_, DTPDate->date(), session_.strCompStateCode,
                   shownRead(prompter_,
                             [&](WriteResult& told) {
                                 return partyStateCode(
                                     session_, TxtParty->property("tag").toLongLong(), told);
                             }))
            .show(prompter_);
        refreshGrid();
        refreshFooter();
    }
}

bool frmSales165::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::Edit:
            if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return true;
            blnNewBill = false;
            DTPDate->setFocus();
            return true;
        case DocCommand::Print:
            return true;  // the invoice's bar has no Print button
        default:
            return false;
    }
}

// --- the document controller

void frmSales165::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [this] { return intInvDocId; });
    k.formName = objectName();
    k.docId = docIdOfKind(intDecide);
    k.caption = windowTitle();
    k.addQuestion = kAddNewBillQuestion;
    k.mayEdit = [this](long long, WriteResult&) {
        return CanEditInvoice(session_, ids_, intInvDocId, prompter_);
    };
    k.mayDelete = [this](long long, WriteResult&) {
        const WriteResult st = CanDeleteLinked(session_, ids_, intInvDocId);
        st.show(prompter_);
        return st.ok;
    };
    k.erase = [this](long long, WriteResult&) {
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
    h.remark = txtRmk->text();
    h.addRemark = txtAddRmk->text();
    readReference(h.lrNo, h.lrDate, txtLRNo, DTPLRDate);
    h.transport = cboTrpt->currentText();
    h.trptMode = cmbTrptMode->currentText();
    readReference(h.custOrdNo, h.custOrdDate, txtCustOrdNo, DTPCustOrdDate);
    h.distKm = valueOf(txtKM->text());
    h.balQty = txtBalQty->text();
    h.sttsId = strInvSttsId_.isEmpty() ? kStatusNormal : strInvSttsId_;
    linkStateInto(h);
    return h;
}

void frmSales165::showHeader(const sales::InvoiceHeader& h) {
    showCommonHeader(h);
    {
        const QSignalBlocker b1(DTPDate), b2(DTPDueDate);
        DTPDate->setDate(h.docDate);
        DTPDueDate->setDate(h.dueDate);
    }
    TxtDueDays->setText(h.dueDays);
    lngActId_ = h.partyId;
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
    txtAddRmk->setText(h.addRemark);
    txtBooking->setText(h.booking);
    txtNewDocNo->setText(h.newDocNo);
    txtHundi->setText(h.hundi);
    showReference(h.custOrdNo, h.custOrdDate, txtCustOrdNo, DTPCustOrdDate);
    txtRmk->setText(h.remark);
    txtBalQty->setText(h.balQty);
    txtKM->setText(QString::number(h.distKm));
    cmbTrptMode->setCurrentIndex(cmbTrptMode->findText(h.trptMode));
    for (auto [box, on] : {std::pair{chkTradingBill, model_->switches.tradingBill},
                           {chkExOnly, model_->switches.exciseOnly},
                           {chkAddlDuty, model_->switches.addlDuty}}) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    strInvSttsId_ = h.sttsId;
    showLinkState(h);
    const bool linked = h.sttsId == kStatusFromLink;
    if (intDecide == 1)
        setWindowTitle(linked ? QStringLiteral("Sales Invoice   (Linked)")
                              : QStringLiteral("Sales Invoice"));
    if (intDecide == 2)
        setWindowTitle(linked ? QStringLiteral("Sales Invoice Labour Charges (Linked)")
                              : QStringLiteral("Sales Invoice Labour charges"));
}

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
    lblExcVal->setText(exciseOff ? QStringLiteral("0.00") : money(ft.excVal));
    doc_->setMode(DocMode::Showing);
    return true;
}

void frmSales165::saveBill(bool print) {
    InvoiceHeader h = headerFromScreen();
    ShownFields shown;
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
    if (h.docDate != DTPDate->date()) DTPDate->setDate(h.docDate);
    if (refusal) return showRefusal(this, prompter_, *refusal, col::Name);
    const double oldNet = ids_.savedNet.toDouble();
    BillWiseAnswers answers;
    if (sales::invoicePosts(h.docId) &&
        !AskBillPartyAdjustment(
            this, session_,
            billPartyItem(session_, h.docId, h, ids_, PartySide::Debited, model_->footer.net),
            isNew, answers))
        return;
    const BillWiseAnswerScope scope(answers);
    const SaveResult r = SaveInvoice(session_, *model_, h, ids_, prompter_);
    r.told.show(prompter_);
    if (!r.saved) return;
    if (!isNew) logActivity(kActivityEdited, oldNet, model_->footer.net.toDouble());
    showSavedDocument(r.docPref, r.docNo, r.ids.spId);
    if (print) commands_->printInvoice(true);
}

void frmSales165::logActivity(const QString& action, double amtOld, double amtNew) {
    SaveActivityLog(session_, GetDocTypeCode(intInvDocId), action, TxtDocPrefix->text(),
                    TxtDocNo->text().toInt(), CboParty->currentText(), DTPDate->date(), amtOld,
                    amtNew)
        .show(prompter_);
}

// --- grid editing

bool frmSales165::lineKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    LineKeyContext ctx;
    ctx.linked = strInvSttsId_ == QLatin1String("2");
    ctx.picksCt3 = intInvDocId == 165;
    LineKeyAnswer answer = invoiceLineKey(*model_, row, column, ctx);
    if (answer.key == LineKey::AskPassword) {
        if (!CheckEditDeletePassword(session_, prompter_)) return false;
        ctx.passwordGiven = true;
        answer = invoiceLineKey(*model_, row, column, ctx);
    }
    if (answer.refusal) answer.refusal->showOn(prompter_);
    if (answer.key == LineKey::PickCt3) takeCt3(row);
    if (answer.key != LineKey::Open) return false;
    model_->footer.edited = FooterBox::None;
    return true;
}

// The CT-3 certificate the line's quantity is removed under, from the
// picker: its number, its stock text and its entry; a line that takes a
// certificate gets an E.R.-1 number when it has none.
void frmSales165::takeCt3(int row) {
    const excise::Ct3Pick pick = pickCt3(session_, model_->line(row).prdId, this);
    InvoiceLine& l = model_->line(row);
    l.ct3 = pick.ct3;
    l.ct3Stock = pick.stock;
    l.prdEntId = pick.prdEntId;
    if (!l.ct3.isEmpty() && l.er1No.trimmed().isEmpty()) {
        long long er1No = static_cast<long long>(GetSqlNumber(
            prompter_, session_.cnDat, QStringLiteral("Select Max(ER1No) from SPDet"), {}));
        for (int r = 1; r <= model_->lineCount(); ++r)
            er1No = qMax(er1No, model_->line(r).er1No.trimmed().toLongLong());
        l.er1No = QString::number(er1No + 1);
        l.er1Date = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    }
    refreshLine(row);
}

CommitAnswer frmSales165::commitLine(int row, int column, QString& text) {
    model_->footer.edited = FooterBox::None;
    bool accepted = true;
    switch (column) {
        case col::Name:
            accepted = enterProduct(row, text);
            break;
        case col::Packs:
            accepted = enterPackCount(row, text);
            break;
        case col::PackMethod:
            accepted = enterPackMethod(row, text);
            break;
        case col::Unit: {
            const WriteResult st =
                takeLineCell(session_, kInvoiceProducts, column, model_->line(row), text);
            st.show(prompter_);
            accepted = st.ok;
            break;
        }
        case col::TaxType:
            takeLineTaxType(model_->line(row), text,
                            {{QStringLiteral("GST"), 4},
                             {QStringLiteral("VAT"), 1},
                             {QStringLiteral("CST"), 2},
                             {QStringLiteral("URD"), 11},
                             {QStringLiteral("S.T."), 9}});
            break;
        case col::Code:
            switch (shownRead(prompter_, [&](WriteResult& told) {
                return EnterProductCode(session_, *model_, row, text, lineContext(), told);
            })) {
                case CodeEntry::Refused:
                    return CommitAnswer::Refuse;
                case CodeEntry::Filled:
                    txtDutyRate->setText(FormatAmount(model_->footer.dutyRate, 2));
                    break;
                default:  // lines removed or another line counted
                    refreshGrid();
                    refreshFooter();
                    grid()->ensureEmptyLastRow();
                    return CommitAnswer::Done;
            }
            break;
        case col::CT3: {
            // A proforma invoice takes a reference once per product.
            if (intInvDocId != 221)
                return text.trimmed().isEmpty() ? CommitAnswer::Write : CommitAnswer::Refuse;
            // An empty reference is no reference: it is never "already used".
            const QString other =
                text.trimmed().isEmpty() ? QString() : shownRead(prompter_, [&](WriteResult& told) {
                    return proformaWithCt3(session_, text.trimmed(), lngTrnId, told);
                });
            if (const auto refusal = takeProformaCt3(*model_, row, text, other)) {
                refusal->showOn(prompter_);
                return CommitAnswer::Refuse;
            }
            break;
        }
        case col::Qty: {
            if (text.isEmpty()) return CommitAnswer::Done;
            QuantityContext ctx = quantityContext();
            ctx.headerQty = TxtTQty->text();
            WriteResult told;
            accepted = EnterLineQty(*model_, row, text, ctx, prompter_, told);
            told.show(prompter_);
            break;
        }
        default:
            if (text.isEmpty() && column != col::Acd) return CommitAnswer::Done;
            {
                WriteResult told;
                accepted = CommitLineCell(*model_, row, column, text, told);
                told.show(prompter_);
            }
    }
    if (!accepted) return CommitAnswer::Refuse;
    refreshLine(row);
    refreshFooter();
    grid()->ensureEmptyLastRow();
    return CommitAnswer::Done;
}

bool frmSales165::enterProduct(int row, const QString& text) {
    InvoiceLine& l = model_->line(row);
    if (text.trimmed().isEmpty()) {
        l.prdId = 0;
        l.name.clear();
        l.code.clear();
        return true;
    }
    long long prdId = productIds_.value(text, 0);
    if (prdId == 0)
        prdId = OfferProductFromEntry(
            session_, text, [this] { return ChooseProductSubGroup(session_, this); }, prompter_);
    if (prdId <= 0) return false;
    if (TxtParty->property("tag").toLongLong() <= 0) {
        prompter_.message(kSelectCustomerMessage, QStringLiteral("Controlling message"),
                          MsgIcon::Exclamation);
        return false;
    }
    const LineContext ctx = lineContext();
    WriteResult orderRead;
    const bool inOrders = salesOrderAllows(session_, model_->settings, ctx, prdId, orderRead);
    orderRead.show(prompter_);
    if (!inOrders) {
        prompter_.message(kNotInSalesOrderMessage, QStringLiteral("Controlling message"),
                          MsgIcon::Critical);
        return false;
    }
    // The list shows the code before the name when the company asks so; the
    // line keeps the product's own name then.
    const QString name = session_.intPrdDispCode == 1 && productIds_.contains(text)
                             ? text.section(QStringLiteral(" - "), 1)
                             : text;
    WriteResult told;
    fillLineWithProduct(session_, *model_, row, prdId, name, ctx, told);
    told.show(prompter_);
    txtDutyRate->setText(FormatAmount(model_->footer.dutyRate, 2));
    if (!productIds_.contains(text)) POPCombo();
    return true;
}

sales::LineContext frmSales165::lineContext() const {
    LineContext ctx;
    ctx.invoiceDate = DTPDate->date();
    ctx.partyId = TxtParty->property("tag").toLongLong();
    ctx.companyState = session_.strCompStateCode;
    ctx.partyState = shownRead(
        prompter_, [&](WriteResult& told) { return partyStateCode(session_, ctx.partyId, told); });
    return ctx;
}

bool frmSales165::enterPackCount(int row, const QString& text) {
    const double packs = valueOf(text);
    if (packs <= 0) return false;
    InvoiceLine& l = model_->line(row);
    if (l.qty <= 1) {
        const double q = l.prdId == 0 || l.packId == 0 ? 0 : CalQty(l.prdId, l.packId, packs);
        l.qty = q != 0 ? q : 1;
    }
    l.packs = text;
    const double perNumber = GetSqlNumber(
        prompter_, session_.cnMst,
        QStringLiteral("Select PrdFldVal from PrdDetFld where PrdId = ? and PrdFldId = 10"),
        {l.prdId});
    if (perNumber != 0) l.qty = roundHalfAway(packs * perNumber, 2);
    model_->CalcLine(row, col::Qty).show(prompter_);
    return true;
}

bool frmSales165::enterPackMethod(int row, const QString& text) {
    InvoiceLine& l = model_->line(row);
    const WriteResult taken = takeLineCell(session_, kInvoiceProducts, col::PackMethod, l, text);
    taken.show(prompter_);
    if (!taken) return false;
    if (l.packId == 0) return true;
    if (l.qty <= 1) {
        const double q = l.prdId == 0 ? 0 : CalQty(l.prdId, l.packId, valueOf(l.packs));
        l.qty = q != 0 ? q : 1;
    }
    model_->CalcLine(row, col::Qty).show(prompter_);
    return true;
}

QuantityContext frmSales165::quantityContext() const {
    QuantityContext ctx;
    ctx.fromLinks = strInvSttsId_ == QLatin1String("2");
    ctx.stockFor = [this](long long prdId) {
        return shownRead(prompter_, [&](WriteResult& told) {
            return stockLeftForInvoice(session_, DTPDate->date(), prdId, lngTrnId, told);
        });
    };
    return ctx;
}

bool frmSales165::lineValid(int row) {
    WriteResult told;
    const bool passed = CheckGridRow(*model_, row, quantityContext(), prompter_, told);
    told.show(prompter_);
    return passed;
}

bool frmSales165::lineFilled(int row) const {
    return row <= model_->lineCount() && model_->line(row).prdId != 0;
}

// A delivery challan's line (product -1) stays.
bool frmSales165::deletable(int row, int column) const {
    return (column == col::Code || column == col::Name) && row <= model_->lineCount() &&
           model_->line(row).prdId > 0;
}

// --- header accounts

void frmSales165::partyChanged() {
    gstStateChecked_.clear();  // a party chosen again is checked again
    if (model_->lines.isEmpty()) return;
    resplitGst(*model_, DTPDate->date(), session_.strCompStateCode,
               shownRead(prompter_,
                         [&](WriteResult& told) {
                             return partyStateCode(session_, TxtParty->property("tag").toLongLong(),
                                                   told);
                         }))
        .show(prompter_);
    refreshGrid();
    refreshFooter();
}

// --- footer

void frmSales165::footerTyped(QLineEdit* box) {
    const FooterBox which = footerBoxes_.value(box);
    WriteResult told;
    const bool recomputed = model_->footerChanged(which, valueOf(box->text()), told);
    told.show(prompter_);
    if (recomputed) refreshFooter(box);
}

void frmSales165::footerLeft(QLineEdit* box) {
    const FooterBox which = footerBoxes_.value(box);
    WriteResult told;
    model_->footerLeft(which, valueOf(box->text()), told);
    told.show(prompter_);
    refreshFooter();
}

std::optional<bool> frmSales165::footerKey(QLineEdit* box, const TypedKey& key) {
    if (!footerBoxes_.contains(box) || key.enter) return std::nullopt;
    const FooterBox which = footerBoxes_.value(box);
    model_->footerKey(which);
    if (!model_->footerKeyAllowed(which)) return true;
    return std::nullopt;
}

// --- showing the model

void frmSales165::refreshLine(int row) {
    const InvoiceLine& l = model_->line(row);
    showModelLine(grid(), row, kInvoiceColumns,
                  [&](int c) { return cellText(l, c, model_->settings); });
}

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
    lblCGSTVal->setText(QString::number(ft.cgst, 'g', 15));
    LblExTotal->setText(FormatAmount(ft.sgst, 2));
    LblEcessTotal->setText(FormatAmount(ft.igst, 2));
    LblHecessTotal->setText(FormatAmount(ft.cess, 2));
    LblTaxTotal->setText(QString::number(ft.taxTotal, 'g', 15));
    warnGstStateGap();
}

void frmSales165::warnGstStateGap() {
    if (!holdsMasterGst(*model_)) return;
    const long long party = TxtParty->property("tag").toLongLong();
    const QString key = QString::number(party);
    if (key == gstStateChecked_) return;
    const QString partyState =
        party > 0
            ? shownRead(prompter_,
                        [&](WriteResult& told) { return partyStateCode(session_, party, told); })
            : QString();
    const GstStateGap gap = gstStateGap(DTPDate->date(), session_.strCompStateCode, partyState);
    if (gap == GstStateGap::Party && party <= 0) return;  // told once a party is chosen
    gstStateChecked_ = key;
    if (gap != GstStateGap::None)
        prompter_.message(gstStateGapMessage(gap, CboParty->currentText()), kTitleValidation,
                          MsgIcon::Information);
}

}  // namespace hal

#include "moc_sales_invoice_screen.cpp"
