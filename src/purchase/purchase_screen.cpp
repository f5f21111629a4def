/*
 * Runs the purchase bill window: it lays out header, footer and grid, carries figures between the
 * boxes and the purchase model, and hands the bill over to be checked, saved, loaded, printed or
 * deleted. The model holds the lines, the footer and the TDS figures, so a typed charge goes into
 * it, is worked out there, and comes back through the refresh routines. The ids in ids_ tie the
 * window to a stored bill, and a zero spId marks a new one. A save first gathers the screen, then
 * validates, asks for the party's adjustment, writes, and shows the bill under its new ids. While
 * loading, the settings and lists must be there before the defaults that rely on them.
 */
#include "purchase/purchase_screen.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "accounts/account_master.h"
#include "accounts/bill_adjust_screen.h"
#include "accounts/bill_save.h"
#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "printing/text_primitives.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_lines_screen.h"
#include "purchase/purchase_link_screen.h"
#include "purchase/purchase_save.h"
#include "sales/invoice_commands_screen.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_save.h"
#include "settings/settings_formdef_screen.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace purchase;
using sales::AccountRole;

namespace {

double valueOf(const QString& text) {
    return postext::valueOf(text);
}

const QString kTitleCaption = QStringLiteral("Purchase Invoice");

}  // namespace

// The model is created in the initialiser list because the link and line parts built in the body
// keep working on that one object. The frame comes before both parts and before build(), and the
// date formats come last, since findChildren finds just the date boxes that exist by then.
frmPur170EX::frmPur170EX(Session& session, QWidget* parent)
    : TradeWindow(session, TradeForm::Bill, parent), model_(std::make_unique<PurchaseModel>()) {
    setObjectName(QStringLiteral("frmPur170EX"));
    setWindowTitle(kTitleCaption);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    commands.append({DocCommand::Print, QStringLiteral("cmdPrint"), QStringLiteral("&Print")});
    // The caption is changed in the list itself, so it has to happen before makeFrame receives the
    // list.
    for (DocCommandButton& c : commands)
        if (c.command == DocCommand::Save) c.caption = QStringLiteral(">>  &Save");
    makeFrame(commands);
    frame_->placeCommandsAtRight();
    TradeFields& fields = *this;
    links_ = std::make_unique<PurchaseLinks>(*this, fields, session_, prompter_, *model_);
    // The lines get a function rather than two fixed flags, so they see the link state as it is at
    // the moment they ask. links_ has to exist before that function is first called.
    lines_ = std::make_unique<PurchaseLines>(
        *this, fields, session_, prompter_, *model_, settings_, [this] {
            return PurchaseLines::Bill{links_->madeFromLink(), links_->blnLinked};
        });
    // Printing is hidden in the window's design; the company's customisation
    // of the purchase bill shows the two buttons.
    frame_->button(DocCommand::Print)->setVisible(false);
    frame_->button(DocCommand::SaveAndPrint)->setVisible(false);
    build();
    // Every date of the bill shows day, month and year in figures.
    for (QDateEdit* d : findChildren<QDateEdit*>())
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

frmPur170EX::~frmPur170EX() {
    // A field that loses the focus while the window goes checks nothing: the
    // model it would read is gone before the fields are.
    detachControls(this);
}

// --- building the window

void frmPur170EX::buildHeader() {
    placeHeader({"Prefix", "lblPrefix", "Date of Receipt", "lblDueDays", 8});
    // The bill's 14835 twips hold its first row whole: the lists narrow to
    // what the columns leave, columns and rows stand a little closer than
    // the style's, and the code, number and reference boxes keep a readable
    // width.
    QGridLayout* header = frame_->headerLayout();
    fitListsToLayout(frame_->headerArea());
    header->setHorizontalSpacing(3);
    header->setVerticalSpacing(2);
    for (const auto& [column, width] : {std::pair{1, 825}, {3, 630}, {7, 825}})
        header->setColumnMinimumWidth(column, kit::twips(width));

    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtGRNNo, TxtCnge, TxtJW,
                           TxtColor, TxtOrderNo, txtDutyRate})
        box->installEventFilter(this);
    for (QComboBox* c : {CboParty, CboCnge, CboExGood}) kit::filterTyping(c, this);
    for (QComboBox* c :
         {CboParty, CboCnge, cmbPurAct, cmbChptNo, cmbBillType, CboExGood, CmbSTaxType})
        dropDownOnFocus(c);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtGRNNo, TxtCnge, txtLRNo,
                           TxtJW, TxtColor, TxtOrderNo})
        selectAllOnFocus(box);

    connectDocumentDates(this, session_, prompter_, DTPDate, TxtDueDays, DTPDueDate);
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // Asked afresh through a function, because the same window shows typed bills and bills made
    // from a link, one after the other.
    partyFields_->partyLocked = [this] { return links_->madeFromLink(); };
    partyFields_->addAccount(TxtParty, CboParty, AccountRole::Party, [this](const AccountLeft& r) {
        // The party's kind, which the duty of each line depends on, follows
        // the party the bill names: by code it is the one in the code box's
        // tag; by name each name looked up (none for an emptied name), except
        // an account of another group refused with No.
        if (!r.byName) {
            // An emptied code box leaves the model's party kind as it was, unlike an emptied name,
            // which goes on to the lookup below with whatever id was found.
            if (r.outcome == AccountLeft::Outcome::Empty) return;
            model_->intPartyMType = shownRead(prompter_, [&](WriteResult& told) {
                return partyMType(session_, TxtParty->property("tag").toLongLong(), told);
            });
            return;
        }
        // A refusal that still carries a found account leaves the earlier party's kind in place; a
        // refusal that found nothing goes on and reads the kind for that empty result.
        if (r.outcome == AccountLeft::Outcome::Refused && r.found > 0) return;
        model_->intPartyMType = shownRead(
            prompter_, [&](WriteResult& told) { return partyMType(session_, r.found, told); });
    });
    partyFields_->addAccount(TxtCnge, CboCnge, AccountRole::Consignee);
    partyFields_->addExciseGoods(CboExGood);
    // The TDS box follows the bill type whenever the type is left, so a net
    // changed since the type was chosen is taken again.
    connect(cmbBillType, &QComboBox::activated, this, [this] { billTypeLeft(); });
    // The check answers true in every case, so it never holds the focus in the list; it is there
    // just to run the TDS step on leaving, even when no new type was picked.
    setLeaveCheck(cmbBillType, [this] {
        billTypeLeft();
        return true;
    });
    // The controller is needed before load() runs SetFormDefault, which asks doc_ for the proposed
    // prefix.
    buildController();
    connect(CmdLink, &QPushButton::clicked, this, [this] { links_->CmdLink_Click(); });
}

void frmPur170EX::buildFooter() {
    const QHash<QString, QWidget*> placed = placeFooter();
    frame_->footerLayout()->setVerticalSpacing(2);
    // At least the height the box needs to show a line whole.
    txtNarration->setMaximumHeight(
        std::max(kit::twips(900), txtNarration->minimumSizeHint().height()));
    // The order is fixed: rate then value for TDS, surcharge, cess and higher cess. The rate of
    // pair i sits at 2 * i and its value one further, so i = 1 gives box 2, txtTDSSurRate.
    // tdsToModel and tdsFromModel list the model's fields in this same order, and a change here
    // must be made in both.
    for (const char* name : {"txtTDSRate", "txtTDSVal", "txtTDSSurRate", "txtTDSSurVal",
                             "txtECessRate", "txtEcessVal", "txtHECessRate", "txtHECessVal"})
        tdsBoxes_.append(qobject_cast<QLineEdit*>(placed.value(QString::fromLatin1(name))));
    // A rate box computes its value whenever it is left, changed or not, so
    // a net changed since is taken again.
    for (int i = 0; i < 4; ++i) {
        // All eight boxes go into the model before the rate is worked out, because tdsFromModel
        // then rewrites all eight; a value typed in another box would otherwise be overwritten
        // with the model's older text.
        auto rateLeft = [this, i] {
            tdsToModel();
            model_->tdsRateLeft(i);
            tdsFromModel();
        };
        connect(tdsBoxes_[2 * i], &QLineEdit::editingFinished, this, rateLeft);
        // Runs beside editingFinished, so one departure may compute the value twice; both runs
        // start from the boxes as they stand.
        setLeaveCheck(tdsBoxes_[2 * i], [rateLeft] {
            rateLeft();
            return true;
        });
    }
    // Just the add-other rate and value are live charge boxes here. footerKey answers for the
    // boxes in this map and passes over the others.
    footerBoxes_ = namedFooterBoxes<FooterBox>(
        placed, {{"txtAddOthRate", FooterBox::AddOthRate}, {"txtAddOthVal", FooterBox::AddOthVal}});
    const std::initializer_list<const char*> legacy = {
        "lblTxtDiscVal", "TxtDiscRate", "TxtDiscVal", "lbltxtPackVal", "txtPackRate", "txtPackVal",
        "lblTxtETVal",   "TxtETRate",   "TxtETVal",   "lblTxtSTaxVal", "TxtSTaxRate", "TxtSTaxVal",
        "lblTxtAOVal",   "TxtAORate",   "TxtAOVal",   "lbltxtSurVal",  "txtSurRate",  "txtSurVal",
        "lbltxtTOTVal",  "txtTOTRate",  "txtTOTVal",  "optSTax",       "optCST",      "lblSubTotI",
        "lblSubTot1",    "lblSubTotII", "lblSubTot2", "lblSTaxType",   "CmbSTaxType"};
    // These controls are hidden, not removed, because other code still works with them:
    // SetFormDefault sets optSTax and CmbSTaxType, and refreshFooter writes both subtotal labels.
    for (const char* name : legacy)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();

    for (QLineEdit* box : {TxtDestination, TxtTnpt, txtVehNo, txtTransIns, TxtRound, txtDutyRate})
        selectAllOnFocus(box);
    for (QLineEdit* box : tdsBoxes_) selectAllOnFocus(box);
    for (auto it = footerBoxes_.cbegin(); it != footerBoxes_.cend(); ++it) {
        selectAllOnFocus(it.key());
        connectFigureBox(it.key());
    }
    for (QLineEdit* box : {txtTransIns, TxtRound, txtDutyRate})
        kit::figureBox(box, box == TxtRound);
    for (QLineEdit* box : {txtTransIns, TxtRound}) box->installEventFilter(this);
    // While the gross is zero, typing works nothing out. The figure is not lost, since leaving the
    // box and gathering the header for a save both read it through readCharges.
    connect(txtTransIns, &QLineEdit::textEdited, this, [this] {
        if (model_->footer.gross.isZero()) return;
        readCharges();
        refreshFooter(txtTransIns);
    });
    // Left, the insurance shows to the paisa, as the saved bill shows it.
    connect(txtTransIns, &QLineEdit::editingFinished, this, [this] {
        readCharges();
        refreshFooter();
        txtTransIns->setText(FormatAmount(model_->footer.transIns.toDouble(), 2));
    });
    // Leaving the box totals the bill again and writes the model's round-off back into it, so what
    // stays on show is the model's figure.
    connect(TxtRound, &QLineEdit::editingFinished, this, [this] {
        model_->CalTotal();
        refreshFooter();
    });
    // A typed rate goes through the model to the lines, which is why the grid is refreshed as well
    // as the footer. With a zero gross it is not applied.
    connect(txtDutyRate, &QLineEdit::textEdited, this, [this] {
        if (model_->footer.gross.isZero()) return;
        model_->applyDutyRate(valueOf(txtDutyRate->text()));
        refreshGrid();
        refreshFooter();
    });
    // Leaving does not apply the rate again; it totals and tidies the text. The refresh comes
    // first because it may itself write the model's rate into the box, and the last step then
    // formats whatever stands there.
    connect(txtDutyRate, &QLineEdit::editingFinished, this, [this] {
        model_->CalTotal();
        refreshFooter();
        txtDutyRate->setText(FormatAmount(valueOf(txtDutyRate->text()), 2));
    });
    // clicked is sent for a user's click and not for setChecked, so setting the defaults or
    // showing a stored bill does not choose the tax again.
    connect(optSTax, &QRadioButton::clicked, this, [this] { chooseTaxOption(true); });
    connect(optCST, &QRadioButton::clicked, this, [this] { chooseTaxOption(false); });
}

// The order matters: settings are read first because the model, DecideScreen and the note use
// them, the lists are filled before SetFormDefault selects from them, and the company's
// customisation follows DecideScreen so that it works on fields already shown or hidden by the
// settings.
void frmPur170EX::load() {
    kit::place(this, 0, 0, 14835, 8970);
    WriteResult read;
    settings_ = GetSettings(session_, read);
    read.show(prompter_);
    model_->intVatBoxMode = settings_.intVatBoxMode;
    SetProp();
    POPCombo();
    ClearAndLockControls(this);
    SetFormDefault();
    DecideScreen();
    settings::ApplyFormCustomisation(this, session_, 170);
    lblNote->setText(settings_.note);
    finishLoad();
}

void frmPur170EX::SetProp() {
    lines_->setUpColumns();
    grid()->installEventFilter(this);
    connectGridChecks(*lines_);
}

void frmPur170EX::POPCombo() {
    fillSalesTaxTypes(CmbSTaxType);
    cmbBillType->clear();
    // The data stored with the entries runs from 1 to 4 in list order and is the number kept as
    // the header's billType: Input is 1, Capital goods is 4. Reordering the names would change
    // what the stored numbers mean.
    int i = 1;
    for (const char* t : {"Input", "Service", "Labour charges", "Capital goods"})
        cmbBillType->addItem(QString::fromLatin1(t), i++);

    fillAccountLists(session_, kHeaderAccountTypes, {CboParty, CboCnge});
    fillAccountLists(session_, {QStringLiteral("PURC")}, {cmbPurAct});
    lines_->fillLists();
    fillExciseGoodsList(session_, CboExGood);
    cmbChptNo->clear();
    // The list offers the distinct texts already stored on documents of the selected year ids. A
    // failed query is not reported and leaves the list empty.
    QSqlQuery heads(session_.cnDat);
    heads.prepare(
        QStringLiteral("Select distinct TermsDelevary from SP where NewId = ? and "
                       "OldId = ? and TermsDelevary is not null"));
    heads.addBindValue(session_.intSelNewId);
    heads.addBindValue(session_.intSelOldId);
    if (heads.exec())
        while (heads.next()) cmbChptNo->addItem(heads.value(0).toString());
}

// Brings the window to an empty new bill. It is used on loading and when the number is emptied, so
// state left by the previous bill has to be cleared here, not just the visible text.
void frmPur170EX::SetFormDefault() {
    setWindowTitle(kTitleCaption);
    grid()->closeEditor();
    optSTax->setChecked(true);
    CboExGood->setEditText(QString());
    CboExGood->setProperty("tag", QString());
    CboParty->setEditText(QString());
    // The tags hold the ids behind the texts, and headerFromScreen reads the consignee's and the
    // GRN's from them. A tag left over would tie the next bill to the previous one's records.
    for (QLineEdit* box : {TxtParty, TxtCnge, TxtGRNNo}) box->setProperty("tag", QString());
    SetDefaultDates(this, session_);
    // The model is emptied before the grid and footer are refreshed; in the other order the footer
    // would show the old bill's figures.
    model_->newBill();
    grid()->resetRows();
    lngTrnId = 0;
    // With the ids at zero the next save is taken as a new bill rather than as a change to the one
    // last shown.
    ids_ = PurchaseIds{};
    showNoRates();
    blnNewBill = false;
    links_->clear();
    // Selects the eighth entry, as indexes count from 0, so it depends on the order in which
    // fillSalesTaxTypes fills the list.
    CmbSTaxType->setCurrentIndex(7);
    refreshFooter();
    doc_->proposePrefix().show(prompter_);
}

void frmPur170EX::DecideScreen() {
    showFields(this, billFieldsHidden(settings_));
    if (settings_.intVatBoxMode == 2)
        DocumentFrame::keepLocked(findChild<QLineEdit*>(QStringLiteral("TxtSTaxVal")));
}

// True means the command has been dealt with here; false leaves it to the caller. Cancel does
// both: it drops the ids first and still answers false. Save has no case of its own and falls to
// the default.
bool frmPur170EX::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::New:
            doc_->newDocument();
            blnNewBill = true;
            return true;
        case DocCommand::Edit:
            // A refused edit still counts as handled, and blnNewBill keeps its value because the
            // line that clears it is not reached.
            if (!editDocument(*doc_, {TxtParty, CboParty})) return true;
            blnNewBill = false;
            TxtDueDays->setFocus();
            return true;
        case DocCommand::Print:
            printBill();
            return true;
        case DocCommand::Cancel:
            lngTrnId = 0;
            ids_ = PurchaseIds{};
            return false;
        default:
            return false;
    }
}

// --- the document controller

// While a bill is entered or edited the number stays as it is: the save
// takes the next free one when it was taken meanwhile.
void frmPur170EX::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [] { return kPurchaseKind; });
    k.formName = objectName();
    k.caption = kTitleCaption;
    // The read reports through its own result, shown at once, and the controller's result is left
    // untouched. mayEdit, mayDelete and erase do the same, so the controller learns of a refusal
    // from the returned value alone.
    k.proposedPrefix = [this](WriteResult&) {
        WriteResult read;
        const QString prefix = newestPrefix(session_, read);
        read.show(prompter_);
        return prefix;
    };
    k.addQuestion = sales::kAddNewBillQuestion;
    k.escapePressesClose = true;  // Close is the window's cancel button
    k.mayEdit = [this](long long, WriteResult&) {
        WriteResult told;
        const bool allowed = CanEditBill(session_, ids_, prompter_, told);
        told.show(prompter_);
        return allowed;
    };
    // The stored number goes back into the boxes before the check, so that the bill on show is the
    // one ids_ points to even when another number was typed over it.
    k.mayDelete = [this](long long, WriteResult&) {
        showStoredNumber();
        const WriteResult st = CanDeleteBill(session_, ids_);
        st.show(prompter_);
        return st.ok;
    };
    // Notes are shown one by one ahead of any failure, because a deletion can succeed and still
    // carry a note, for instance when the party's group type could not be read.
    k.erase = [this](long long, WriteResult&) {
        const WriteResult st = DeleteBill(session_, ids_);
        for (const UserMessage& note : st.notes) note.showOn(prompter_);
        ShowSaveFailure(st, prompter_);
        return st.ok;
    };
    k.deleteQuestion = sales::kDeleteBillQuestion;
    k.numberLockedWhileEntering = false;

    DocumentWindowParts parts = documentParts(TxtDueDays);
    parts.modeShown = [this](DocMode mode) { CmdLink->setEnabled(mode == DocMode::New); };
    parts.markNew = [this](bool isNew) { blnNewBill = isNew; };
    // A new bill has no stored number to put back, so its boxes stay as they are.
    parts.showStoredNumber = [this] {
        if (ids_.spId != 0) showStoredNumber();
    };
    parts.newNumber = digitsTypedNumber;
    parts.session = &session_;
    parts.docId = kPurchaseKind;
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        // The series the arrows walk stays open: the next arrow goes on from
        // where it stood.
        w.numberEmptied = [this] {
            ClearControls(this);
            SetFormDefault();
            doc_->setMode(DocMode::Idle);
        };
        w.addDeclined = [this] { blnNewBill = false; };
    });
}

// Besides returning the header, this brings the insurance and the TDS boxes into the model and
// totals it. saveBill depends on that: it must call this before ValidateBill and before it takes
// the net for the party's item.
PurchaseHeader frmPur170EX::headerFromScreen() {
    readCharges();
    tdsToModel();
    PurchaseHeader h;
    readCommonHeader(h);
    h.agentId = tagOf(TxtCnge);
    // No selection gives account 0; the same holds for the bill type below, where 0 means none.
    h.purActId = cmbPurAct->currentIndex() >= 0 ? cmbPurAct->currentData().toLongLong() : 0;
    h.grnTag = tagOf(TxtGRNNo);
    h.transport = TxtTnpt->text();
    h.remark = txtNarration->toPlainText();
    readReference(h.grnNo, h.grnDate, TxtGRNNo, DTPGRNDate);
    readReference(h.dcNo, h.dcDate, txtLRNo, DTPLRDate);
    readReference(h.orderNo, h.orderDate, TxtOrderNo, DTPOrderDate);
    readReference(h.billNo, h.billDate, TxtBillNo, DTPBillDate);
    h.billType = cmbBillType->currentIndex() >= 0 ? cmbBillType->currentData().toInt() : 0;
    links_->into(h);
    return h;
}

void frmPur170EX::showHeader(const PurchaseHeader& h) {
    showCommonHeader(h);
    {
        // Date, due days and due date are linked by connectDocumentDates. With their signals
        // blocked, the three stored values appear as saved instead of one being worked out from
        // another.
        const QSignalBlocker b1(DTPDate), b2(DTPDueDate), b3(TxtDueDays);
        DTPDate->setDate(h.docDate);
        TxtDueDays->setText(h.dueDays);
        DTPDueDate->setDate(h.dueDate);
    }
    // The kind is read here from the stored party id, because filling the boxes from a saved bill
    // is not the leaving of a party field that normally sets it.
    model_->intPartyMType = shownRead(
        prompter_, [&](WriteResult& told) { return partyMType(session_, h.partyId, told); });
    showAccount(TxtCnge, CboCnge, h.agentId);
    const int pur = cmbPurAct->findData(QVariant(h.purActId));
    if (pur >= 0) cmbPurAct->setCurrentIndex(pur);
    TxtTnpt->setText(h.transport);
    TxtGRNNo->setProperty("tag", h.grnTag > 0 ? QString::number(h.grnTag) : QString());
    showReference(h.grnNo, h.grnDate, TxtGRNNo, DTPGRNDate);
    showReference(h.billNo, h.billDate, TxtBillNo, DTPBillDate);
    showReference(h.orderNo, h.orderDate, TxtOrderNo, DTPOrderDate);
    showReference(h.dcNo, h.dcDate, txtLRNo, DTPLRDate);
    const int type = cmbBillType->findData(h.billType);
    // findData gives -1 for a type not in the list, such as 0, and that index clears the
    // selection, so a bill without a type does not keep the previous bill's.
    cmbBillType->setCurrentIndex(type);
    txtNarration->setPlainText(h.remark);
    // The link part is shown before the title is set, as the title depends on blnLinked.
    links_->show(h);
    setWindowTitle(links_->blnLinked ? kPurchaseLinkedCaption : kTitleCaption);
}

// The header and ids are read into locals and ids_ is replaced after a successful load, whereas
// the model is filled directly. A message is shown either way, since a bill can load and still
// carry notes about names that could not be read.
bool frmPur170EX::showSaved(long long spId) {
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult st;
    const bool loaded = LoadBill(session_, spId, *model_, h, ids, st);
    st.show(prompter_, kTitleInformative, MsgIcon::Exclamation);
    if (!loaded) return false;
    ids_ = ids;
    showLoaded(spId, [&] { showHeader(h); });
    tdsFromModel();
    txtTransIns->setText(FormatAmount(model_->footer.transIns.toDouble(), 2));
    {
        const QSignalBlocker b1(optSTax), b2(optCST);
        (model_->footer.vat ? optSTax : optCST)->setChecked(true);
    }
    doc_->setMode(DocMode::Showing);
    return true;
}

// Each step may end the save: a refusal by the checks, an adjustment not completed, or a failure
// inside SaveBill. The first two come before anything is written. The print dialog opens after
// showSavedDocument, because it prints the bill that ids_ names.
void frmPur170EX::saveBill(bool print) {
    grid()->closeEditor();
    const PurchaseHeader h = headerFromScreen();
    if (const auto refusal =
            ValidateBill(session_, *model_, h, settings_.blnHeaderCompulsory, ids_.spId))
        return showRefusal(this, prompter_, *refusal, pcol::Name);
    // The adjustment is asked before SaveBill starts, so its window is not open during the
    // transaction.
    BillWiseAnswers answers;
    if (!AskBillPartyAdjustment(this, session_,
                                billPartyItem(session_, kPurchaseKind, h, ids_, PartySide::Credited,
                                              model_->footer.net),
                                ids_.spId == 0, answers))
        return;
    // The scope must be a named object: it has to live until SaveBill has returned, and an unnamed
    // one would end on this same line.
    const BillWiseAnswerScope scope(answers);
    const PurchaseSaveResult r = SaveBill(session_, *model_, h, ids_, prompter_);
    r.told.show(prompter_);
    // A bill refused inside the save moves the working date to its own; a
    // save that failed on the database leaves it.
    if (!r.saved) {
        if (r.failure.deletedMeanwhile || !r.failure.refusal.isEmpty())
            session_.dtWorkDate = DTPDate->date();
        return;
    }
    showSavedDocument(r.docPref, r.docNo, r.ids.spId);
    session_.dtWorkDate = DTPDate->date();
    if (print) openPrintDialog();
}

void frmPur170EX::showStoredNumber() {
    // The number as stored, whatever was typed into the boxes since.
    if (auto stored = docStoreOf(session_).loadDocument(ids_.spId)) {
        TxtDocPrefix->setText(stored->header.docPref);
        TxtDocNo->setText(QString::number(stored->header.docNo));
    }
}

void frmPur170EX::printBill() {
    if (ids_.spId == 0) return;
    showStoredNumber();
    openPrintDialog();
}

// The id comes from ids_ and the amount from the model, so both must belong to the same bill;
// printBill turns away an unsaved one, and saveBill gets here after showing the saved one.
void frmPur170EX::openPrintDialog() {
    InvoicePrintRequest request;
    request.intDocId = kPurchaseKind;
    request.spId = ids_.spId;
    request.amount = model_->footer.net;
    request.amountInWords = AmountInWords(model_->footer.net.toDouble(), kWordsIndian);
    invoiceOutputs().invoice(session_, request, this);
}

// --- the grid

bool frmPur170EX::gridEnter() {
    EntryGrid* g = grid();
    const QModelIndex cur = g->currentIndex();
    if (!cur.isValid()) return false;
    // A bill that takes no key (one only shown, one whose lines must come
    // from a link) keeps the cursor where it is.
    if (!lines_->takesEnter()) return true;
    if (cur.column() == pcol::Remark) {
        // Remark ends a line, so Enter goes on to the next line's code. With 10 rows, Enter in row
        // 8 moves to row 9; in row 9 the test 10 < 10 fails and the cursor stays, the key still
        // counting as handled.
        if (cur.row() + 1 < g->rows()) g->placeCursor(cur.row() + 1, pcol::Code);
        return true;
    }
    return false;
}

// --- header

void frmPur170EX::billTypeLeft() {
    // Without a chosen type the TDS boxes are left alone. Otherwise they pass through the model as
    // in the rate boxes, so hand-typed values are there when the type is applied.
    if (cmbBillType->currentIndex() < 0) return;
    tdsToModel();
    model_->billTypeChosen(cmbBillType->currentData().toInt());
    tdsFromModel();
}

void frmPur170EX::chooseTaxOption(bool vat) {
    // A bill merely shown must not change, so the choice works for a new bill or in Edit mode.
    if (!blnNewBill && frame_->mode() != DocMode::Edit) return;
    // The first line's product decides the rate for the whole bill; without lines the lookup is
    // made with product 0.
    const long long first = model_->lineCount() > 0 ? model_->line(1).prdId : 0;
    const double base = model_->footer.subTot2.toDouble();
    if (vat) {
        model_->chooseVat(shownRead(prompter_, [&](WriteResult& st) {
            return GetPrdTaxRate(session_.cnMst, first, session_.intSelNewId, DTPDate->date(), base,
                                 2, kTaxAsPercent, st);
        }));
    } else {
        model_->chooseCst(cstChosen(first, base));
    }
    refreshFooter();
}

// --- footer

void frmPur170EX::footerTyped(QLineEdit* box) {
    // The box being typed in is passed as the one to keep, so the refresh does not rewrite its
    // text under the cursor. footerLeft passes none, and the box then takes the model's figure
    // too.
    if (model_->footerChanged(footerBoxes_.value(box), valueOf(box->text()))) refreshFooter(box);
}

void frmPur170EX::footerLeft(QLineEdit* box) {
    model_->footerLeft(footerBoxes_.value(box), valueOf(box->text()));
    refreshFooter();
}

void frmPur170EX::readCharges() {
    model_->footer.transIns = Money::fromDouble(valueOf(txtTransIns->text()));
    model_->CalTotal();
}

void frmPur170EX::tdsToModel() {
    TdsBox& t = model_->tds;
    QString* fields[] = {&t.tdsRate,   &t.tdsVal,   &t.surRate,    &t.surVal,
                         &t.ecessRate, &t.ecessVal, &t.hecessRate, &t.hecessVal};
    for (int i = 0; i < 8; ++i) *fields[i] = tdsBoxes_[i]->text();
}

void frmPur170EX::tdsFromModel() {
    const TdsBox& t = model_->tds;
    const QString fields[] = {t.tdsRate,   t.tdsVal,   t.surRate,    t.surVal,
                              t.ecessRate, t.ecessVal, t.hecessRate, t.hecessVal};
    for (int i = 0; i < 8; ++i) tdsBoxes_[i]->setText(fields[i]);
}

// Nothing returned leaves the key to the ordinary handling, also for boxes outside the map; true
// swallows it. That happens just for a key the model refuses in this box, and Enter is never
// refused, so the user can always move on.
std::optional<bool> frmPur170EX::footerKey(QLineEdit* box, const TypedKey& key) {
    if (!footerBoxes_.contains(box)) return std::nullopt;
    const FooterBox which = footerBoxes_.value(box);
    const bool refused = !model_->footerKeyAllowed(which) && !key.enter;
    const bool dropped = refused || (!key.enter && !key.control && !key.figure(box == TxtRound));
    // Only a key that types marks the box: an arrow, Home or Shift moving
    // through it leaves the figures to the box keyed last. Delete types
    // nothing either: it marks only the header charge boxes, which watch for
    // it, and leaves the add-other and less-other charges as they stand.
    const bool types = !key.text.isEmpty() && key.code != Qt::Key_Delete;
    // dropped is never set together with Enter, so this marks the box for any typing key except
    // Enter. A letter, which is no figure, therefore still marks it although it is dropped.
    if (types && (dropped || !key.enter)) model_->footerKey(which);
    // This compares positions in the FooterBox enumeration, so the order of its values matters:
    // boxes up to ETVal react to Delete, and a new value put before it would join them.
    if (key.code == Qt::Key_Delete && int(which) <= int(FooterBox::ETVal)) model_->footerKey(which);
    if (refused) return true;
    return std::nullopt;
}

// --- showing the model

void frmPur170EX::refreshLine(int row) {
    const PurchaseLine& l = model_->line(row);
    showModelLine(grid(), row, kPurchaseColumns, [&](int c) { return purchaseCellText(l, c); });
}

// Writes the model's footer into the boxes and labels without computing anything, so the caller
// has to total the model first. keep names the box being typed in.
void frmPur170EX::refreshFooter(QWidget* keep) {
    const PurchaseFooter& f = model_->footer;
    showFooterBoxes<FooterBox>(footerBoxes_, keep,
                               [this](FooterBox b) { return model_->footerValue(b); });
    LblGross->setText(f.gross.toString());
    lblExcVal->setText(f.excVal.toString());
    lblAmt->setText(QString::number(f.sumAmt.toDouble()));
    lblPrdDisc->setText(QString::number(f.sumDisc.toDouble()));
    lblPackCh->setText(QString::number(f.sumPack.toDouble()));
    lblECess->setText(QString::number(f.sumECess.toDouble()));
    lblHECess->setText(QString::number(f.sumHECess.toDouble()));
    lblTax->setText(QString::number(f.sumTax.toDouble()));
    lblSubTot1->setText(f.subTot1.toString());
    lblSubTot2->setText(f.subTot2.toString());
    if (keep != TxtRound) TxtRound->setText(f.round.toString());
    LblNet->setText(f.net.toString());
    // A zero rate is not written, so the box keeps its text: after a rate of 8 the model's 0 does
    // not replace what stands there.
    if (keep != txtDutyRate && f.dutyRate != 0) txtDutyRate->setText(FormatAmount(f.dutyRate, 2));
}

}  // namespace hal

#include "moc_purchase_screen.cpp"
