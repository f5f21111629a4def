#include "inventory/challan_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "inventory/challan_links.h"
#include "inventory/challan_save.h"
#include "inventory/goods_note.h"
#include "inventory/goods_note_lookups.h"
#include "inventory/goods_note_screen.h"
#include "inventory/production_screen.h"
#include "links/link_reports_screen.h"
#include "masters/product_entry.h"
#include "platform/control_kit.h"
#include "platform/doc_search_screen.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "production/bom_search_screen.h"
#include "security/passwords.h"
#include "settings/settings_document.h"
#include "stock/store_stock.h"
#include "trade/document_controller_screen.h"
#include "trade/extra_fields_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

namespace {

constexpr int kChallanTextLength = 20;
constexpr int kChallanTransportLength = 50;
const QString kChallanNotAvailable =
    QStringLiteral("This screen is not available in this version.");

}  // namespace

ChallanWindow::ChallanWindow(Session& session, const ChallanKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), kind_(&kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    setStartingSize(this, 11910, kind.form == ChallanForm::Process ? 6855 : 6870);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    commands.insert(8, {DocCommand::Print, QStringLiteral("cmdPrint"), QStringLiteral("&Print")});
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    CmdLink = kit::button(this, QStringLiteral("CmdLink"), QStringLiteral("Load From Lin&k"));
    CmdLink->setAutoDefault(false);
    frame_->extraButtons()->addWidget(CmdLink);
    connect(CmdLink, &QPushButton::clicked, this, [this] { loadFromLink(); });
    lines_ = std::make_unique<ChallanLines>(kind);
    // An edited challan's own saved issue counts as stock it may issue.
    lines_->closingStock = [this](long long prdId) {
        WriteResult told;
        const double stock =
            ChallanStock(session_, DTPDate->date(), blnNewDoc_ ? 0 : lngTrnId_).of(prdId, told);
        told.show(prompter_);
        return stock;
    };
    buildHeader();
    if (kind.form == ChallanForm::Process) buildBillHeader();
    buildGrid();
    buildExtraGrid();
    buildController();
    answerCommands(
        this, frame_, *doc_, [](bool) {}, [this](DocCommand c) { return onCommand(c); });
    installScreenKeys(this);
    askOnClose(this, *doc_);

    // The load: the settings, the grid's hidden columns, the idle window.
    lines_->settings = shownRead(
        prompter_, [&](WriteResult& told) { return readChallanSettings(session_, kind, told); });
    if (kind.form == ChallanForm::Sale)
        for (int col : {kind.col.rate, kind.col.amount})
            Fg()->setColumnHidden(col, lines_->settings.hideRates());
    ClearAndLockControls(this);
    ClearForm();
    doc_->setMode(DocMode::Idle);
    // The window opens with its own caption; a clearing gives the kind's.
    setWindowTitle(kind.caption);
}

ChallanWindow::~ChallanWindow() {
    detachControls(this);
}

// --- building

void ChallanWindow::buildHeader() {
    using kit::FieldKind;
    const bool sale = kind_->form == ChallanForm::Sale;
    QList<kit::FieldPlace> fields = {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"}
            .limitedTo(kChallanTextLength),
        {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party", "lblParty"},
        {FieldKind::EditList, "CboParty", &CboParty, 1, 2, {}, {}, 4},
        {FieldKind::Text, "txtDept", &txtDept, 1, 1},
        {FieldKind::EditList, "cboDept", &cboDept, 1, 2, {}, {}, 4},
        kit::FieldPlace{FieldKind::Text, "TxtOrderNo", &TxtOrderNo, 2, 1, "Order No", "lblOrderNo"}
            .limitedTo(kChallanTextLength),
        {FieldKind::Date, "DTPOrderDate", &DTPOrderDate, 2, 3, "Order Date", "lblOrderDate"},
        kit::FieldPlace{FieldKind::Text, "txtLRNo", &txtLRNo, 3, 1, "LR No.", "lblLRNo"}.limitedTo(
            kChallanTextLength),
        {FieldKind::Date, "DTPLRDate", &DTPLRDate, 3, 3, "LR Date", "lblLRDate"},
        kit::FieldPlace{FieldKind::Text, "txtVehNo", &txtVehNo, 3, 5, "Vehicle No.", "lblVehNo"}
            .limitedTo(kChallanTextLength),
        kit::FieldPlace{FieldKind::Text, "TxtTnpt", &TxtTnpt, 3, 7, "Transport Name", "lblTnpt"}
            .limitedTo(kChallanTransportLength),
        {FieldKind::Text, "txtRmk", &txtRmk, 4, 1, "Narration", "lblRmk", 5},
        {FieldKind::Figure, "LblNet", &LblNet, 4, 8, "Net", "lblNetCaption"},
    };
    // The invoice reference follows the order's, in the Enter order too.
    if (sale) {
        fields.insert(9, kit::FieldPlace{FieldKind::Text, "txtInvNo", &txtInvNo, 2, 5, "Invoice No",
                                         "lblInvNo"});
        fields.insert(10, kit::FieldPlace{FieldKind::Date, "DtpInvDate", &DtpInvDate, 2, 7,
                                          "Invoice Date", "lblInvDate"});
    }
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    lblParty = frame_->headerArea()->findChild<QLabel*>(QStringLiteral("lblParty"));
    for (const char* name :
         {"TxtOrderNo", "DTPOrderDate", "txtLRNo", "DTPLRDate", "txtVehNo", "TxtTnpt", "lblOrderNo",
          "lblOrderDate", "lblLRNo", "lblLRDate", "lblVehNo", "lblTnpt"})
        vendorHidden_ << frame_->headerArea()->findChild<QWidget*>(QString::fromLatin1(name));
    DocumentFrame::keepLocked(LblNet);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtParty}) {
        box->installEventFilter(this);
        selectAllOnFocus(box);
    }
    for (QLineEdit* box : {TxtOrderNo, txtLRNo, txtVehNo, TxtTnpt, txtRmk}) selectAllOnFocus(box);
    dropDownOnFocus(CboParty);
    if (CboParty->lineEdit()) CboParty->lineEdit()->installEventFilter(this);
    fillAccountLists(session_, trade::acceptedGroupTypes(trade::AccountRole::Party), {CboParty});
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return lines_->linked; };
    partyFields_->partyFrom = PartyFrom::OtherDocument;
    partyFields_->addAccount(TxtParty, CboParty, trade::AccountRole::Party);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);

    // Issues to departments name a department in the party's place.
    for (const Department& d : departments(session_)) cboDept->addItem(d.name, d.id);
    const bool dept = kind_->department;
    TxtParty->setVisible(!dept);
    CboParty->setVisible(!dept);
    txtDept->setVisible(dept);
    cboDept->setVisible(dept);
    if (dept) lblParty->setText(QStringLiteral("Department"));
    connect(txtDept, &QLineEdit::editingFinished, this, [this] { departmentCodeLeft(); });
    if (cboDept->lineEdit())
        connect(cboDept->lineEdit(), &QLineEdit::editingFinished, this,
                [this] { departmentNameLeft(); });
    if (kind_->vendorLayout) {
        for (QWidget* w : vendorHidden_)
            if (w) w->hide();
        CmdLink->hide();
    }
}

void ChallanWindow::buildBillHeader() {
    using kit::FieldKind;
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
    connect(TxtQty, &QLineEdit::textEdited, this, [this] { outputQuantityChanged(); });
    setLeaveCheck(TxtQty, [this] { return TxtQty_Validate(); });
    connect(txtQty2, &QLineEdit::editingFinished, this, [this] { txtQty2_Validate(); });
    cmdDocAdj = kit::button(this, QStringLiteral("cmdDocAdj"),
                            QStringLiteral("Document Adjustment Report"));
    cmdDocAdj->setAutoDefault(false);
    frame_->extraButtons()->addWidget(cmdDocAdj);
    connect(cmdDocAdj, &QPushButton::clicked, this, [this] { cmdDocAdj_Click(); });
}

void ChallanWindow::buildGrid() {
    setUpChallanGrid(Fg(), session_, *kind_);
    grid_ = std::make_unique<ChallanGridRules>(session_, prompter_, Fg(), *lines_, LblNet,
                                               [this] { return frame_->isEditing(); });
    grid_->attach(
        [this](int row, int column, QString& text) { return commitCell(row, column, text); });
}

void ChallanWindow::buildExtraGrid() {
    fgExtra = new EntryGrid(this);
    fgExtra->setObjectName(QStringLiteral("fgExtra"));
    fgExtra->setFormatString(
        QStringLiteral("Sr.|Field Name                             |Field Value                    "
                       "                "
                       "|Field Id|Valid"));
    for (int c : {1, 3, 4}) fgExtra->setColumnKind(c, CellKind::Locked);
    for (int c : {3, 4}) fgExtra->setColumnHidden(c, true);
    fgExtra->setEditorName(2, QStringLiteral("TxtExtra"));
    fgExtra->setKeepsEmptyLastRow(false);
    fgExtra->setMoveAfterCommit(false);
    fgExtra->setMaximumHeight(kit::twips(1200));
    // The field's check code decides what may be typed.
    editExtraFieldsByCode(fgExtra);
    fgExtra->keyCheck = [this](int, int, const QKeyEvent&) { return frame_->isEditing(); };
    fgExtra->commitCheck = [this](int row, int, QString& text) {
        const QString refusal = CheckFieldValueTyped(fgExtra->text(row, 4).trimmed(), text);
        if (refusal.isEmpty()) return CommitAnswer::Write;
        prompter_.message(refusal, QStringLiteral("Validaiton Message"), MsgIcon::Information);
        return CommitAnswer::Refuse;
    };
    frame_->footerLayout()->addWidget(fgExtra, 0, 0);
    if (kind_->vendorLayout) {
        fgExtra->hide();
        vendorHidden_ << fgExtra;
    }
}

void ChallanWindow::buildController() {
    DocumentWindowParts parts = stockNoteParts(
        session_, prompter_, kind_->docId, this, frame_, TxtDocPrefix, TxtDocNo, DTPDate,
        {&lngTrnId_, &blnNewDoc_, [this](long long id) { showChallan(id); },
         [this] { ClearForm(); }, [this] { cancel(); },
         [this](DocMode mode) { applyModeExtras(mode); }});
    parts.reshowsWhenNonePicked = true;
    parts.numberLeftForNew = true;
    parts.picker = [this] {
        QList<SearchPickRow> rows;
        WriteResult told;
        for (const ChallanSearchRow& r : challanSearchRows(session_, *kind_, told))
            rows << SearchPickRow{r.spId, r.cells};
        told.show(prompter_);
        return frmSearchDoc::pick(rows, prompter_, this);
    };
    doc_ = bindDocumentController(challanDocumentKind(session_, *kind_, prompter_), parts,
                                  prompter_, [](DocumentScreen& w) { w.nonePicked = {}; });
}

// --- modes

void ChallanWindow::ClearForm() {
    setWindowTitle(kind_->baseCaption);
    Fg()->closeEditor();
    fgExtra->closeEditor();
    if (kind_->form == ChallanForm::Process) {
        SetDefaultDates(this, session_);
        CboParty->setEditText(QString());
        TxtParty->setProperty("tag", QVariant());
    }
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    strDocSttsId_ = QStringLiteral("1");
    lngAgQDefId_ = 0;
    lines_->linked = false;
    lines_->reset();
    syncGrid();
    ShowNetTotal();
    showExtraFields(0);
    showProposedPrefix(session_, prompter_, kind_->docId, TxtDocPrefix, TxtDocNo);
    if (kind_->form == ChallanForm::Process) {
        bill_ = ChallanBill{};
        for (QLineEdit* box : {TxtBomNo, TxtProduct, TxtQty, txtQty2, txtRate}) box->clear();
        lblUnit1->clear();
        lblUnit2->clear();
        ApplyDocSettings();
    }
}

void ChallanWindow::ApplyDocSettings() {
    lines_->settings.docSet1 = shownRead(prompter_, [&](WriteResult& told) {
                                   return settings::readDocSetTexts(
                                       session_.cnSet, session_.intSelNewId, kind_->docId, told);
                               }).set1;
    const bool shown = billBoxesShown(lines_->settings);
    for (QWidget* w : billHidden_) w->setVisible(shown);
}

void ChallanWindow::applyModeExtras(DocMode mode) {
    const bool showing = mode == DocMode::Showing;
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    frame_->button(DocCommand::Print)->setEnabled(showing);
    CmdLink->setEnabled(mode == DocMode::New);
    fgExtra->setEnabled(entering);
    // The department's boxes follow the mode as the party's do.
    const bool dept = kind_->department;
    txtDept->setVisible(dept);
    cboDept->setVisible(dept);
    TxtParty->setVisible(!dept);
    CboParty->setVisible(!dept);
    if (kind_->vendorLayout)
        for (QWidget* w : vendorHidden_)
            if (w) w->hide();
    if (kind_->form == ChallanForm::Process) {
        // The bill is chosen on a new challan only; its quantity follows it.
        CmdBOM->setEnabled(mode == DocMode::New);
        TxtQty->setEnabled(entering && bill_.bomId > 0);
        cmdDocAdj->setEnabled(showing);
    }
}

void ChallanWindow::cancel() {
    lngTrnId_ = 0;
    ClearControls(this);
    ClearAndLockControls(this);
    ClearForm();
    blnNewDoc_ = false;
    doc_->setMode(DocMode::Idle);
}

void ChallanWindow::showStoredNumber() {
    showStoredDocNumber(session_, prompter_, lngTrnId_, TxtDocPrefix, TxtDocNo);
}

bool ChallanWindow::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::Edit:
            edit();
            return true;
        case DocCommand::Print:
            print();
            return true;
        case DocCommand::Save:
            SaveDocument();
            return true;
        case DocCommand::SaveAndPrint:
            if (SaveDocument()) {
                production::printPdnDocument(session_, prompter_, kind_->docId, savedSpId_, this);
            }
            return true;
        default:
            return false;
    }
}

void ChallanWindow::edit() {
    if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return;
    blnNewDoc_ = false;
    CmdLink->setEnabled(false);
    Fg()->closeEditor();
    showStoredNumber();
    if (DTPDate->isEnabled()) DTPDate->setFocus();
}

void ChallanWindow::print() {
    showStoredNumber();
    production::printPdnDocument(session_, prompter_, kind_->docId, lngTrnId_, this);
}

void ChallanWindow::loadFromLink() {
    if (!frame_->isEditing()) return;
    const LinkLoad load =
        loadStockNoteLinks(session_, prompter_, this, this, kind_->department ? txtDept : TxtParty,
                           kind_->docId, DTPDate->date(), blnLinkLoaded_, lngAgQDefId_,
                           {DTPDate, TxtParty, CboParty, txtDept, cboDept});
    if (load == LinkLoad::NoParty) return;
    if (load == LinkLoad::Loaded) {
        setWindowTitle(kind_->baseCaption + QStringLiteral("  (Linked)"));
        strDocSttsId_ = QStringLiteral("2");
        lines_->linked = true;
        Fg()->setFocus();
    }
    TxtOrderNo->setFocus();
}

void ChallanWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    Fg()->closeEditor();
    ChallanLinkHeader h;
    if (shownRead(prompter_, [&](WriteResult& told) {
            return loadChallanLinkLines(session_, *lines_, picker.ArrSelPrd(), DTPDate->date(),
                                        partyId(), h, told);
        }) > 0) {
        blnLinkLoaded_ = true;
        lines_->linked = true;
        showChallanLinkHeader(h, {.orderNo = TxtOrderNo,
                                  .billNo = txtInvNo,
                                  .lrNo = txtLRNo,
                                  .vehNo = txtVehNo,
                                  .transport = TxtTnpt,
                                  .orderDate = DTPOrderDate,
                                  .billDate = DtpInvDate,
                                  .lrDate = DTPLRDate});
    }
    syncGrid();
    ShowNetTotal();
}

bool ChallanWindow::SaveDocument() {
    Fg()->closeEditor();
    fgExtra->closeEditor();
    fitDateInYear(session_, prompter_, DTPDate);
    ChallanTyped t;
    t.docPref = TxtDocPrefix->text();
    t.docNo = TxtDocNo->text();
    t.docDate = DTPDate->date();
    t.partyId = (kind_->department ? txtDept : TxtParty)->property("tag").toLongLong();
    t.orderNo = TxtOrderNo->text();
    t.orderDate = DTPOrderDate->date();
    t.lrNo = txtLRNo->text();
    t.lrDate = DTPLRDate->date();
    t.vehNo = txtVehNo->text();
    t.transport = TxtTnpt->text();
    t.remark = txtRmk->text();
    if (txtInvNo) t.billNo = txtInvNo->text();
    if (DtpInvDate) t.billDate = DtpInvDate->date();
    if (kind_->form == ChallanForm::Process) {
        t.bomId = bill_.bomId;
        t.outPrdId = bill_.outPrdId;
        t.outQty = postext::valueOf(TxtQty->text());
        t.outBillQty =
            bill_.qtyUnit == QLatin1String("2") ? postext::valueOf(txtQty2->text()) : t.outQty;
        t.outRate = postext::valueOf(txtRate->text());
    }
    QList<GoodsExtraField> extra = extraFieldValues(fgExtra);
    extra.removeIf([](const GoodsExtraField& f) { return f.id <= 0; });
    int lineColumn = 1;
    std::optional<Refusal> refusal = checkChallanSave(
        session_, *lines_, t, extra, blnNewDoc_ ? 0 : lngTrnId_, prompter_, lineColumn);
    if (refusal) {
        // A control the kind hides keeps no focus.
        const QWidget* focus =
            refusal->focus.isEmpty() ? nullptr : findChild<QWidget*>(refusal->focus);
        if (!focus || !focus->isVisible()) refusal->focus.clear();
        showStockRefusal(this, prompter_, *refusal, lineColumn);
        return false;
    }
    const ChallanState state{lngTrnId_, blnNewDoc_, strDocSttsId_, lngAgQDefId_};
    const ChallanSaved saved = SaveChallan(session_, *lines_, t, extra, state, prompter_);
    saved.told.show(prompter_);
    if (!saved.saved) return false;
    savedSpId_ = saved.spId;
    if (kind_->form == ChallanForm::Process) session_.dtWorkDate = t.docDate;
    doc_->saved(saved.docPref, saved.docNo);
    cancel();
    TxtDocPrefix->setFocus();
    return true;
}

long long ChallanWindow::partyId() const {
    return TxtParty->property("tag").toLongLong();
}

// --- the department of an issue to departments

void ChallanWindow::departmentCodeLeft() {
    const QString code = txtDept->text();
    if (code.trimmed().isEmpty()) return;
    const Department d = departmentByCode(session_, code);
    if (d.id <= 0) {
        prompter_.message(QStringLiteral("There is no Dept with this code."), kAppTitle);
        return;
    }
    txtDept->setProperty("tag", QString::number(d.id));
    cboDept->setCurrentIndex(cboDept->findData(d.id));
    if (cboDept->currentIndex() < 0) cboDept->setEditText(d.name);
}

void ChallanWindow::departmentNameLeft() {
    const QString name = cboDept->currentText();
    if (name.trimmed().isEmpty()) {
        txtDept->clear();
        txtDept->setProperty("tag", QVariant());
        return;
    }
    const Department d = departmentByName(session_, name);
    if (d.id > 0) {
        txtDept->setText(d.code);
        txtDept->setProperty("tag", QString::number(d.id));
        return;
    }
    // No screen keeps the departments: Yes can only say so.
    if (prompter_.message(
            QStringLiteral("There is no Dept with this name.\n Do you want to add new "
                           "one?"),
            kAppTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
        prompter_.message(kChallanNotAvailable, kAppTitle, MsgIcon::Information);
}

// --- showing

void ChallanWindow::showChallan(long long spId) {
    ChallanHeader h;
    if (!loadChallan(session_, *kind_, spId, h, *lines_)) return;
    ClearControls(this);
    lngTrnId_ = spId;
    blnNewDoc_ = false;
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(QString::number(h.docNo));
    DTPDate->setDate(h.docDate);
    QLineEdit* code = kind_->department ? txtDept : TxtParty;
    QComboBox* name = kind_->department ? cboDept : CboParty;
    code->setText(h.partyCode);
    code->setProperty("tag", h.act1Id > 0 ? QString::number(h.act1Id) : QString());
    if (kind_->form == ChallanForm::Process) {
        name->setEditText(h.partyName);
    } else {
        const int at = name->findData(h.act1Id);
        name->setCurrentIndex(at);
        if (at < 0) name->setEditText(QString());
    }
    TxtOrderNo->setText(h.poNo);
    showGiven(DTPOrderDate, h.poDate);
    txtLRNo->setText(h.lrNo);
    showGiven(DTPLRDate, h.lrDate);
    txtVehNo->setText(h.vehNo);
    TxtTnpt->setText(h.transport);
    txtRmk->setText(h.remark);
    if (txtInvNo) {
        txtInvNo->setText(h.billNo);
        showGiven(DtpInvDate, h.billDate);
    }
    if (kind_->form == ChallanForm::Process) {
        bill_ = savedChallanBill(session_, h.bomId, h.outPrdId, h.docDate);
        showBill();
        TxtQty->setText(h.outPrdId > 0 ? FormatAmount(h.outQty, 2) : QString());
        txtQty2->setText(h.outPrdId > 0 ? secondQuantityText(bill_, h.outQty) : QString());
        txtRate->setText(h.outPrdId > 0 ? FormatAmount(bill_.rate, 2) : QString());
    }
    setWindowTitle(shownChallanCaption(*kind_, h.linked()));
    syncGrid();
    ShowNetTotal();
    showExtraFields(spId);
    doc_->setMode(DocMode::Showing);
}

void ChallanWindow::showExtraFields(long long spId) {
    fgExtra->closeEditor();
    showExtraFieldRows(fgExtra, goodsExtraFields(session_, kind_->docId, spId));
}

// The grid after a rule: every cell as the model holds it.
void ChallanWindow::syncGrid() {
    grid_->show();
}

void ChallanWindow::ShowNetTotal() {
    grid_->showNet();
}

// --- the bill of material

void ChallanWindow::showBill() {
    TxtBomNo->setText(bill_.number);
    if (bill_.date.isValid()) DTPBomNo->setDate(bill_.date);
    TxtProduct->setText(bill_.product);
    lblUnit1->setText(bill_.unit1);
    lblUnit2->setText(bill_.unit2);
}

void ChallanWindow::CmdBOM_Click() {
    if (frame_->mode() != DocMode::New) return;
    useBill(production::PickBom(session_, production::BomListKind::Bills, prompter_, this));
}

void ChallanWindow::useBill(long long bomId) {
    if (bomId < 1 || frame_->mode() != DocMode::New) return;
    Fg()->closeEditor();
    const std::optional<ChallanBill> chosen =
        chooseChallanBill(session_, bomId, DTPDate->date(), *lines_);
    if (!chosen) return;
    // The bill's lines replace any loaded from links: the challan is no
    // longer made from them.
    strDocSttsId_ = QStringLiteral("1");
    lngAgQDefId_ = 0;
    setWindowTitle(kind_->baseCaption);
    bill_ = *chosen;
    showBill();
    TxtQty->setText(PlainNumber(bill_.batchQty));
    txtQty2->setText(secondQuantityText(bill_, bill_.batchQty));
    txtRate->setText(FormatAmount(bill_.rate, 2));
    syncGrid();
    ShowNetTotal();
    CmdLink->setEnabled(false);
    TxtQty->setEnabled(true);
    TxtQty->setFocus();
}

void ChallanWindow::outputQuantityChanged() {
    if (!bill_.scales()) return;
    const double qty = postext::valueOf(TxtQty->text());
    scaleBillLines(bill_, qty, *lines_);
    txtQty2->setText(secondQuantityText(bill_, qty));
    syncGrid();
    ShowNetTotal();
}

bool ChallanWindow::TxtQty_Validate() {
    if (!frame_->isEditing() || !bill_.scales()) return true;
    const bool zero = postext::valueOf(TxtQty->text()) == 0;
    if (zero)
        prompter_.message(QStringLiteral("Quantity can not be zero."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
    outputQuantityChanged();
    return !zero;
}

void ChallanWindow::txtQty2_Validate() {
    if (!frame_->isEditing()) return;
    // The output product's stock on the challan's date, as shown.
    auto stock = [this] {
        return postext::valueOf(FormatAmount(lines_->closingStock(bill_.outPrdId), 2));
    };
    WriteResult told;
    const std::optional<double> qty = convertSecondQuantity(
        bill_, postext::valueOf(TxtQty->text()), postext::valueOf(txtQty2->text()),
        lines_->settings, stock, told, prompter_);
    told.show(prompter_);
    if (!qty) return;
    TxtQty->setText(FormatAmount(*qty, 2));
    outputQuantityChanged();
    txtQty2->setText(secondQuantityText(bill_, postext::valueOf(TxtQty->text())));
}

void ChallanWindow::cmdDocAdj_Click() {
    // The opening stock with a vendor is reported as a process challan.
    RptDocAdj23::OpenForDocument(this, session_, 130,
                                 (TxtDocPrefix->text() + TxtDocNo->text()).trimmed());
}

// --- the line grid

CommitAnswer ChallanWindow::productChosen(int row, int column, const QString& text) {
    if (text.trimmed().isEmpty()) return grid_->productEmptied(row, true);
    return grid_->productTyped(row, column, text, [&](const GoodsProduct& p, bool byCode) {
        WriteResult told;
        putChallanProduct(session_, *lines_, row, p, text, byCode, DTPDate->date(), partyId(),
                          told);
        told.show(prompter_);
    });
}

CommitAnswer ChallanWindow::commitCell(int row, int column, QString& text) {
    if (column == kind_->col.code || column == kind_->col.name)
        return productChosen(row, column, text);
    return grid_->commit(row, column, text);
}

// --- keys of the header boxes

bool ChallanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    // The output quantities take figures only.
    if (box && (box == TxtQty || box == txtQty2)) {
        const QChar c = key.text.isEmpty() ? QChar() : key.text.at(0);
        return !key.control && !key.enter && !(c.isDigit() || c == u'.' || c == u'/');
    }
    // The number takes the digits only.
    if (box == TxtDocNo)
        return !key.control && !key.enter && !(key.text.size() == 1 && key.text.at(0).isDigit());
    if (auto done = headerKey(key, box, TxtDocNo, nullptr)) return *done;
    return QWidget::eventFilter(watched, event);
}

// --- registration

QStringList challanFormNames() {
    QStringList out;
    for (const ChallanKind* k : challanKinds())
        if (!out.contains(k->formName)) out << k->formName;
    return out;
}

QWidget* makeChallanWindow(Session& session, const QString& formName, int intLocDocId) {
    const ChallanKind* kind = challanKind(intLocDocId);
    if (!kind || kind->formName != formName) {
        // A window opened without its kind serves the first kind of its form.
        kind = nullptr;
        for (const ChallanKind* k : challanKinds())
            if (k->formName == formName) {
                kind = k;
                break;
            }
    }
    return kind ? new ChallanWindow(session, *kind) : nullptr;
}

}  // namespace hal

#include "moc_challan_screen.cpp"
