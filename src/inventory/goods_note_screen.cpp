#include "inventory/goods_note_screen.h"

#include "core/shown.h"
#include "inventory/goods_note_links.h"
#include "inventory/goods_note_save.h"
#include "inventory/production_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_reports_screen.h"
#include "masters/label_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "stock/doc_lookups.h"
#include "trade/document_controller_screen.h"
#include "trade/extra_fields_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

namespace {

const QString kInfoTitle = QStringLiteral("Information Message");
constexpr int kNumberLength = 20;

// The controls the idle window leaves enabled besides the number boxes.
QList<DocCommand> idleCommands() {
    return {DocCommand::New,    DocCommand::Close, DocCommand::Search,
            DocCommand::Cancel, DocCommand::Next,  DocCommand::Previous};
}

// The quantity-only notes' bar: Print between Search and Save.
QList<DocCommand> barOrderOf(const GoodsNoteKind& kind) {
    if (kind.form != GoodsNoteForm::QuantityOnly) return {};
    return {DocCommand::New,          DocCommand::Edit,   DocCommand::Delete,
            DocCommand::Search,       DocCommand::Print,  DocCommand::Save,
            DocCommand::SaveAndPrint, DocCommand::Cancel, DocCommand::Close};
}

// The window's height in twips: the receipt for process is a little taller.
int heightOf(const GoodsNoteKind& kind) {
    return kind.form == GoodsNoteForm::Process ? 7170 : 7035;
}

}  // namespace

// The shared commands, Close named as this window names it, and Print; the
// number takes ".", "/" and the digits ("12/3" is looked up as 12).
GoodsNoteWindow::GoodsNoteWindow(Session& session, const GoodsNoteKind& kind, QWidget* parent)
    : NoteWindow(session, kind.formName, kind.caption, heightOf(kind), QStringLiteral("CmdPrint"),
                 QStringLiteral("CmdClose"), NumberKeys::Figures, parent, barOrderOf(kind)),
      kind_(&kind) {
    // Every receipt note opens in the area's top left corner, whatever
    // window is already open there.
    kit::place(this, 10, 0, 11910, heightOf(kind));
    for (const GoodsNoteCommand& c : kind.commands) {
        QPushButton* b = kit::button(this, c.name, c.caption);
        b->setAutoDefault(false);
        frame_->extraButtons()->addWidget(b);
        ownCommands_ << b;
    }
    grid_ = std::make_unique<GoodsNoteGrid>(
        session_, prompter_, this, Fg(), kind,
        GoodsNoteGrid::Note{
            [this] { return frame_->isEditing(); }, [this] { return blnRateOnly_; },
            [this] { return DTPDate->date(); },
            [this] { return bill_ && bill_->TxtBomNo->property("tag").toLongLong() > 0; }});
    if (kind.form == GoodsNoteForm::Process)
        bill_ = std::make_unique<GoodsNoteBillHeader>(session_, prompter_, this, frame_, *grid_,
                                                      [this] {
                                                          if (QPushButton* link = linkCommand())
                                                              link->setEnabled(false);
                                                      });
    buildHeader();
    // The lines after the narration (and the bill of material's button and
    // quantity, where the kind has them), the extra fields after the lines;
    // the quantity-only notes take their narration after the extra fields.
    const bool narrationLast = kind.form == GoodsNoteForm::QuantityOnly;
    QWidget* beforeLines = narrationLast ? static_cast<QWidget*>(txtTnpt) : txtRmk;
    if (bill_)
        for (QWidget* w :
             {static_cast<QWidget*>(bill_->CmdBOM), static_cast<QWidget*>(bill_->TxtQty)}) {
            setTabOrder(beforeLines, w);
            beforeLines = w;
        }
    setTabOrder(beforeLines, Fg());
    setTabOrder(Fg(), fgExtra);
    if (narrationLast) setTabOrder(fgExtra, txtRmk);
    buildController();
    finishWindow([this](bool print) { saveNote(print); });
    for (QPushButton* b : ownCommands_) {
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (name == QLatin1String("cmdDocAdjRpt") || name == QLatin1String("cmdDocAdj"))
                documentAdjustment();
            else if (name == QLatin1String("cmdPrdCode"))
                printLabels(false);
            else if (name == QLatin1String("cmdPrnPackCode"))
                printLabels(true);
            else if (name == QLatin1String("CmdLink"))
                CmdLink_Click();
        });
    }
    loadKind();
}

// --- building

void GoodsNoteWindow::buildHeader() {
    using kit::FieldKind;
    const bool quantityOnly = kind_->form == GoodsNoteForm::QuantityOnly;
    QList<kit::FieldPlace> fields = {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"}
            .limitedTo(kNumberLength),
        {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party", "lblParty"},
        {FieldKind::EditList, "CboParty", &CboParty, 1, 2, {}, {}, 4},
        kit::FieldPlace{FieldKind::Text, "TxtOrderNo", &TxtOrderNo, 2, 1, "Order No", "lblOrderNo"}
            .limitedTo(kNumberLength),
        {FieldKind::Date, "DTPOrderDate", &DTPOrderDate, 2, 3, "Order Date", "lblOrderDate"},
        kit::FieldPlace{FieldKind::Text, "txtDCNo", &txtDCNo, 2, 5, "DC No.", "lblDCNo"}.limitedTo(
            kNumberLength),
        {FieldKind::Date, "dtpDCDate", &dtpDCDate, 2, 7, "DC Date", "lblDCDate"},
        kit::FieldPlace{FieldKind::Text, "txtLRNo", &txtLRNo, 3, 1, "LR No.", "lblLRNo"}.limitedTo(
            kNumberLength),
        {FieldKind::Date, "DTPLRDate", &DTPLRDate, 3, 3, "LR Date", "lblLRDate"},
        kit::FieldPlace{FieldKind::Text, "txtVehNo", &txtVehNo, 3, 5, "Vehicle No.", "lblVehNo"}
            .limitedTo(kNumberLength),
        kit::FieldPlace{FieldKind::Text, "txtTnpt", &txtTnpt, 3, 7, "Transport Name", "lblTnpt"}
            .limitedTo(kNumberLength),
        {FieldKind::Text, "txtRmk", &txtRmk, 4, 1, "Narration", "lblRmk", 5},
    };
    if (kind_->form == GoodsNoteForm::NonReturnable) {
        // The bill's date below its number, beside the party: side by side
        // they would widen the note past its 11910 twips.
        fields.insert(3, kit::FieldPlace{FieldKind::Text, "txtBillNo", &txtBillNo, 0, 7, "Bill No.",
                                         "lblBillNo"});
        fields.insert(4, kit::FieldPlace{FieldKind::Date, "DTPBillDate", &DTPBillDate, 1, 7,
                                         "Bill Date", "lblBillDate"});
    }
    if (bill_) fields << bill_->places();
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    if (bill_) bill_->setUp();
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtParty}) {
        box->installEventFilter(this);
        selectAllOnFocus(box);
    }
    // Every header box selects its whole text when the focus reaches it, by
    // the mouse too, so that typing replaces it (the bill number keeps the
    // box's own way).
    for (QLineEdit* box : {TxtOrderNo, txtDCNo, txtLRNo, txtVehNo, txtTnpt, txtRmk})
        selectAllOnFocus(box);
    dropDownOnFocus(CboParty);
    // The party's code and name drop the apostrophe, as the other notes' do.
    kit::filterTyping(CboParty, this);
    // The quantity-only notes show their four dates day, month and year in
    // figures.
    if (quantityOnly)
        for (QDateEdit* d : {DTPDate, DTPOrderDate, dtpDCDate, DTPLRDate})
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The quantity-only notes list the header's account types (employees by
    // their list type) and accept the party role's (employees by theirs).
    fillAccountLists(
        session_,
        quantityOnly ? kHeaderAccountTypes : trade::acceptedGroupTypes(trade::AccountRole::Party),
        {CboParty});
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return link_.status == QLatin1String("2"); };
    partyFields_->partyFrom = PartyFrom::ReceiptNote;
    partyFields_->addAccount(TxtParty, CboParty, trade::AccountRole::Party);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);

    fgExtra = new EntryGrid(this);
    fgExtra->setObjectName(QStringLiteral("fgExtra"));
    fgExtra->setFormatString(QStringLiteral(
        "Sr.|Field Name                             |Field Value                                  "
        "  |Field Id|Valid|"));
    for (int c : {3, 4, 5}) fgExtra->setColumnHidden(c, true);
    fgExtra->setKeepsEmptyLastRow(false);
    fgExtra->setMaximumHeight(kit::twips(1200));
    frame_->footerLayout()->addWidget(fgExtra, 0, 0);
    buildExtraGrid();
}

void GoodsNoteWindow::buildExtraGrid() {
    setUpExtraGrid(fgExtra, prompter_);
    // Enter on the grid itself moves on to the next control.
    fgExtra->installEventFilter(this);
}

// The kind's load steps: its settings, the grid's hidden columns, then the
// idle window.
void GoodsNoteWindow::loadKind() {
    grid_->lines().settings = shownRead(prompter_, [&](WriteResult& told) {
        return readGoodsNoteSettings(session_, *kind_, intQCDept, told);
    });
    unitSysAtLoad_ = grid_->lines().settings.strUnitSys;
    const GoodsNoteColumns& c = kind_->col;
    const bool hide = grid_->lines().settings.hideRates;
    for (int col : {c.rate, c.amount})
        if (col >= 0) Fg()->setColumnHidden(col, hide);
    // Enter on the last column a clerk types into goes on to the next line,
    // past the shown columns that follow it; the receipt for process stops
    // at the accepted quantity when its rates are hidden.
    Fg()->setEnterRowEnd(kind_->form == GoodsNoteForm::Process && hide ? c.accepted
                                                                       : c.lastEditable);
    if (kind_->form == GoodsNoteForm::Process) {
        for (int col : {c.returnName, c.returnQty, c.returnRate})
            Fg()->setColumnHidden(col, grid_->lines().settings.intBomMode != 2);
        bill_->showFor(grid_->lines().settings.intBomMode);
    }
    ClearAndLockControls(this);
    ClearForm();
    doc_->setMode(DocMode::Idle);
    ApplyQcLock();
}

void GoodsNoteWindow::AssignId(int docId) {
    const GoodsNoteKind* k = goodsNoteKind(docId);
    if (!k || k->formName != kind_->formName) return;
    const bool same = k == kind_;
    kind_ = k;
    if (!same) {
        // The lines, the controller and the grid rules are of the kind.
        grid_->useKind(*k);
        doc_.reset();
        buildController();
        bindCommands([this](bool print) { saveNote(print); });
    }
    loadKind();
}

void GoodsNoteWindow::buildController() {
    DocumentKind k = goodsNoteDocumentKind(session_, *kind_, prompter_);
    k.mayEdit = {};  // the window's Edit runs its own guard
    k.deleteQuestion = QStringLiteral("Are you sure to delete the GRN?");
    k.mayDelete = [this](long long id, WriteResult&) {
        const WriteResult st = CanDelete(session_, *kind_, id);
        st.show(prompter_);
        return st.ok;
    };
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = DeleteDocument(session_, *kind_, id);
        ShowSaveFailure(st, prompter_, kValidationTitle);
        return st.ok;
    };
    DocumentWindowParts parts = stockNoteParts(
        session_, prompter_, kind_->docId, this, frame_, TxtDocPrefix, TxtDocNo, DTPDate,
        {&lngTrnId_, &blnNewDoc_, [this](long long id) { showNote(id); }, [this] { ClearForm(); },
         [this] { cancel(); }, [this](DocMode mode) { applyModeExtras(mode); }});
    parts.newNumber = wholeDocNo;
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        w.seriesEmpty = [this] {
            ClearControls(this);
            ClearForm();
            ApplyQcLock();
        };
        // The quality-check department enters no new note: a number not on
        // file is refused before anything is asked.
        w.newRefused = [this] {
            if (!grid_->lines().settings.qcLocks()) return false;
            prompter_.message(QStringLiteral("New Record Cannot be Entered"), kInfoTitle,
                              MsgIcon::Information);
            TxtDocNo->clear();
            blnNewDoc_ = false;
            ApplyQcLock();
            return true;
        };
        // The non-returnable window keeps its empty boxes for a search.
        // A search left without a choice shows the note on screen again, read
        // afresh, with the series closed as after a note found.
        w.pick = [this] {
            if (lngTrnId_ > 0 || kind_->form != GoodsNoteForm::NonReturnable) showStoredNumber();
            blnNewDoc_ = false;
            const long long chosen = pickSavedDocument(session_, kind_->docId, prompter_, this);
            if (chosen <= 0 && lngTrnId_ > 0) {
                doc_->closeSeries();
                showNote(lngTrnId_);
            }
            return chosen;
        };
        if (kind_->form != GoodsNoteForm::NonReturnable) w.nonePicked = {};
    });
}

// --- modes

void GoodsNoteWindow::ClearForm() {
    if (kind_->form != GoodsNoteForm::NonReturnable) setWindowTitle(kind_->caption);
    Fg()->closeEditor();
    fgExtra->closeEditor();
    if (kind_->followsWorkDate) SetDefaultDates(this, session_);
    forgetNoteParty(boxes_);
    if (kind_->form == GoodsNoteForm::Process) bill_->clear();
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    blnRateOnly_ = false;
    link_ = {};
    grid_->lines().linked = false;
    grid_->lines().settings.strUnitSys = unitSysAtLoad_;  // a link load's ends with its note
    for (QWidget* w : QList<QWidget*>{DTPDate, TxtParty, CboParty}) frame_->releaseLocked(w);
    grid_->lines().reset();
    grid_->show();
    showExtraFieldRows(fgExtra, goodsExtraFields(session_, kind_->docId, 0));
    showProposedPrefix(session_, prompter_, kind_->docId, TxtDocPrefix, TxtDocNo);
    for (DocCommand c : idleCommands())
        if (QPushButton* b = frame_->button(c)) b->setEnabled(true);
}

void GoodsNoteWindow::applyModeExtras(DocMode mode) {
    const bool showing = mode == DocMode::Showing;
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    for (QPushButton* b : ownCommands_)
        b->setEnabled(b->objectName() == QLatin1String("CmdLink") ? mode == DocMode::New : showing);
    frame_->button(DocCommand::Print)->setEnabled(showing);
    frame_->button(DocCommand::Delete)->setVisible(!grid_->lines().settings.qcLocks());
    fgExtra->setEnabled(entering);
    if (mode == DocMode::Idle) {
        // The idle window: the number boxes and the idle commands only.
        for (QPushButton* b : ownCommands_) b->setEnabled(false);
        frame_->button(DocCommand::Edit)->setEnabled(false);
        frame_->button(DocCommand::Delete)->setEnabled(false);
    }
}

void GoodsNoteWindow::ApplyQcLock() {
    if (!grid_->lines().settings.qcLocks()) return;
    TxtDocNo->setEnabled(true);
    TxtDocPrefix->setEnabled(true);
    for (DocCommand c : {DocCommand::Next, DocCommand::Previous, DocCommand::New})
        frame_->button(c)->setEnabled(false);
    frame_->button(DocCommand::Delete)->setVisible(false);
    for (QWidget* w : QList<QWidget*>{DTPDate, txtBillNo, DTPBillDate, TxtParty, CboParty,
                                      TxtOrderNo, DTPOrderDate, txtDCNo, dtpDCDate, txtLRNo,
                                      DTPLRDate, txtVehNo, txtTnpt, txtRmk, fgExtra})
        if (w) w->setEnabled(false);
    if (QPushButton* link = linkCommand()) link->setEnabled(false);
}

// "Load From Lin&k" where the kind has it.
QPushButton* GoodsNoteWindow::linkCommand() const {
    for (QPushButton* b : ownCommands_)
        if (b->objectName() == QLatin1String("CmdLink")) return b;
    return nullptr;
}

void GoodsNoteWindow::cancel() {
    ClearControls(this);
    ClearAndLockControls(this);
    ClearForm();
    doc_->setMode(DocMode::Idle);
    ApplyQcLock();
}

GoodsNoteTyped GoodsNoteWindow::typed() const {
    GoodsNoteTyped t;
    readStockNoteBoxes(boxes_, t);
    t.remark = txtRmk->text();
    if (bill_) bill_->typedInto(t);
    return t;
}

QList<GoodsExtraField> GoodsNoteWindow::extraValues() const {
    return extraFieldValues(fgExtra);
}

void GoodsNoteWindow::saveNote(bool print) {
    Fg()->closeEditor();
    fgExtra->closeEditor();
    if (blnRateOnly_) {
        const WriteResult st = UpdateRatesOnly(session_, lngTrnId_, grid_->lines());
        if (!st) {
            ShowSaveFailure(st, prompter_, kValidationTitle);
            return;
        }
        cancel();
        TxtDocPrefix->setFocus();
        return;
    }
    blnSaved_ = false;
    fitDateInYear(session_, prompter_, DTPDate);
    const GoodsNoteTyped t = typed();
    const QList<GoodsExtraField> extra = extraValues();
    const GoodsNoteState state{lngTrnId_, blnNewDoc_, link_.status, link_.defId};
    if (const auto refusal = ValidateDocument(session_, *kind_, grid_->lines(), t, extra, state)) {
        showStockRefusal(this, prompter_, *refusal);
        return;
    }
    const GoodsNoteSaved saved = SaveDocument(session_, *kind_, grid_->lines(), t, extra, state);
    if (!saved.saved) {
        saved.told.show(prompter_);
        return;
    }
    blnSaved_ = true;
    if (kind_->followsWorkDate) session_.dtWorkDate = t.docDate;
    doc_->saved(saved.docPref, saved.docNo);
    cancel();
    TxtDocPrefix->setFocus();
    if (print) production::printPdnDocument(session_, prompter_, kind_->docId, saved.spId, this);
}

void GoodsNoteWindow::CmdLink_Click() {
    if (!frame_->isEditing()) return;
    // The receipts for process and their returns leave the clerk on the
    // loaded lines; the others go on to the order number after them.
    const bool linesKeepFocus =
        kind_->form == GoodsNoteForm::Process || kind_->form == GoodsNoteForm::Return;
    loadNoteFromLinks(session_, prompter_, this, this, kind_->docId,
                      {.party = TxtParty,
                       .date = DTPDate->date(),
                       .locked = {DTPDate, TxtParty, CboParty},
                       .linkedCaption = kind_->shownCaption + QStringLiteral("  (Linked)"),
                       .focusLoaded = Fg(),
                       .focusAfter = TxtOrderNo,
                       .focusAfterLoaded = !linesKeepFocus},
                      link_, grid_->lines().linked);
}

void GoodsNoteWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    Fg()->closeEditor();
    GoodsLinkHeader h;
    const int count = shownRead(prompter_, [&](WriteResult& told) {
        return loadLinkedLines(session_, grid_->lines(), picker.ArrSelPrd(), h, told);
    });
    takeLinkedLines(count, h, boxes_, link_, grid_->lines().linked);
    grid_->show();
}

void GoodsNoteWindow::edit() {
    const GoodsEdit allowed = goodsNoteEditGuard(session_, *kind_, lngTrnId_, prompter_);
    if (allowed == GoodsEdit::Refused) return;
    if (allowed == GoodsEdit::RatesOnly) {
        doc_->closeSeries();
        blnRateOnly_ = true;
        blnNewDoc_ = false;
        doc_->setMode(DocMode::Edit);
        // Only the rates of the lines change: the header stays as it was.
        for (QWidget* field : frame_->headerArea()->findChildren<QWidget*>())
            if (!qobject_cast<QLabel*>(field)) field->setEnabled(false);
        for (QPushButton* b : ownCommands_) b->setEnabled(false);
        // Save alone writes the rates: Save and Print stays off as while shown.
        frame_->button(DocCommand::SaveAndPrint)->setEnabled(false);
        // The extra fields stay locked too: the rates' save keeps none typed.
        fgExtra->setEnabled(false);
        Fg()->setEnabled(true);
        Fg()->setFocus();
        return;
    }
    if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return;
    blnNewDoc_ = false;
    showStoredNumber();
    if (DTPDate->isEnabled()) DTPDate->setFocus();
    ApplyQcLock();
}

void GoodsNoteWindow::documentAdjustment() {
    const QString docNo = (TxtDocPrefix->text() + TxtDocNo->text()).trimmed();
    if (kind_->form == GoodsNoteForm::NonReturnable && adjustment_) {
        kit::bringForward(adjustment_);
        return;
    }
    RptDocAdj23* report = RptDocAdj23::OpenForDocument(this, session_, kind_->reportDocId, docNo);
    if (kind_->form == GoodsNoteForm::NonReturnable) adjustment_ = report;
}

void GoodsNoteWindow::printLabels(bool packCode) {
    showStoredNumber();
    PrintProductLabels(session_, labelRequestOf(session_, lngTrnId_, packCode), prompter_, this);
}

// --- showing

void GoodsNoteWindow::showNote(long long spId) {
    GoodsNoteHeader h;
    WriteResult told;
    const bool loaded = loadGoodsNote(session_, *kind_, spId, h, grid_->lines(), told);
    told.show(prompter_);
    if (!loaded) return;
    ClearControls(this);
    lngTrnId_ = spId;
    link_.status = h.sttsId.isEmpty() ? QStringLiteral("1") : h.sttsId;
    grid_->lines().linked = h.linked();
    blnNewDoc_ = false;
    blnRateOnly_ = false;
    showSavedNoteHead(
        boxes_, h.docPref, h.docNo, h.docDate, h.partyCode, h.partyId,
        kind_->form == GoodsNoteForm::Process ? std::optional(h.partyName) : std::nullopt);
    showShipment(savedShipment(h), boxes_);
    txtRmk->setText(h.remark);
    if (bill_) bill_->showBill(h.file1Id, h.act2Id, h.amtRct);
    setWindowTitle(shownCaption(*kind_, h.linked()));
    grid_->show();
    showExtraFieldRows(fgExtra, goodsExtraFields(session_, kind_->docId, spId));
    doc_->setMode(DocMode::Showing);
    ApplyQcLock();
}

// --- keys of the number boxes

bool GoodsNoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    if (watched == fgExtra) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !fgExtra->editor()) {
            focusNextChild();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    return NoteWindow::eventFilter(watched, event);
}

// --- registration

void openGoodsNoteById(QWidget* window, long long spId) {
    auto* note = qobject_cast<GoodsNoteWindow*>(window);
    if (note && spId > 0) note->showNote(spId);
}

QList<std::pair<QString, std::function<QWidget*(Session&)>>> goodsNoteScreenMakers() {
    // The non-returnable window is given 125 or 199 by its opener (AssignId).
    QList<std::pair<QString, std::function<QWidget*(Session&)>>> out;
    QStringList done;
    for (const GoodsNoteKind* kind : goodsNoteKinds()) {
        if (done.contains(kind->formName)) continue;
        done << kind->formName;
        std::function<QWidget*(Session&)> make = [kind](Session& s) -> QWidget* {
            return new GoodsNoteWindow(s, *kind);
        };
        out.append(std::make_pair(kind->formName, make));
    }
    return out;
}

}  // namespace hal

#include "moc_goods_note_screen.cpp"
