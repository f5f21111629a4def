#include "inventory/dispatch_note_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "inventory/challan_links.h"
#include "inventory/challan_lookups.h"
#include "inventory/challan_save.h"
#include "inventory/dispatch_note_lines.h"
#include "inventory/goods_note.h"
#include "inventory/goods_note_lookups.h"
#include "inventory/goods_note_screen.h"
#include "inventory/production_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/select_on_focus.h"
#include "platform/window_helpers.h"
#include "stock/doc_lookups.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

namespace {

constexpr int kDispatchTextLength = 20;
constexpr int kDispatchTransportLength = 50;

// Keeps only the accounts opened in the selected year in the party list.
void keepAccountsOfYear(const Session& s, QComboBox* list) {
    const QSet<long long> ofYear = accountsOfYear(s);
    for (int i = list->count() - 1; i >= 0; --i)
        if (!ofYear.contains(list->itemData(i).toLongLong())) list->removeItem(i);
}

}  // namespace

DispatchNoteWindow::DispatchNoteWindow(Session& session, const DispatchNoteKind& kind,
                                       QWidget* parent)
    : NoteWindow(session, kind.formName, kind.caption, 6870, QStringLiteral("CmdPrint"), {},
                 NumberKeys::Digits, parent),
      kind_(&kind) {
    kit::place(this, 10, 0, 11910, 6870);
    // The note writes "Save&Print" without the blanks of the frame's caption.
    frame_->button(DocCommand::SaveAndPrint)->setText(QStringLiteral("S&ave&&Print"));
    CmdLink = addLinkCommand(this, frame_);
    connect(CmdLink, &QPushButton::clicked, this, [this] { loadFromLink(); });
    lines_ = std::make_unique<ChallanLines>(kind.grid);
    // The stock-control mode is read once, when the window opens.
    lines_->settings = shownRead(prompter_, [&](WriteResult& told) {
        return readChallanSettings(session_, kind.grid, told);
    });
    buildHeader();
    lines_->closingStock = noteClosingStock(session_, prompter_, DTPDate, &blnNewDoc_, &lngTrnId_);
    buildGrid();
    buildExtraGrid();
    // The lines after the narration, the extra fields after the lines.
    setTabOrder(txtRmk, Fg());
    setTabOrder(Fg(), fgExtra);
    buildController();
    finishWindow([this](bool print) { saveNote(print); });

    // The load: the idle window, then whether the header is compulsory.
    ClearAndLockControls(this);
    ClearForm();
    doc_->setMode(DocMode::Idle);
    blnHeaderCompulsory_ =
        GetDocValid(session_.cnMst, session_.intSelNewId, QStringLiteral("1"), kind.docId)
            .value_or(false);
}

// --- building

void DispatchNoteWindow::buildHeader() {
    using kit::FieldKind;
    const DispatchNoteKind& k = *kind_;
    QList<kit::FieldPlace> fields = {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"}
            .limitedTo(kDispatchTextLength),
        {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party", "lblParty"},
        {FieldKind::EditList, "CboParty", &CboParty, 1, 2, {}, {}, 4},
        kit::FieldPlace{FieldKind::Text, "TxtOrderNo", &TxtOrderNo, 2, 1, k.orderNoLabel,
                        "lblOrderNo"}
            .limitedTo(kDispatchTextLength),
        {FieldKind::Date, "DTPOrderDate", &DTPOrderDate, 2, 3, k.orderDateLabel, "lblOrderDate"},
        {FieldKind::Text, "txtInvNo", &txtInvNo, 2, 5, k.invNoLabel, "lblInvNo"},
        {FieldKind::Date, "DtpInvDate", &DtpInvDate, 2, 7, k.invDateLabel, "lblInvDate"},
        kit::FieldPlace{FieldKind::Text, "txtLRNo", &txtLRNo, 4, 1, "LR No.", "lblLRNo"}.limitedTo(
            kDispatchTextLength),
        {FieldKind::Date, "DTPLRDate", &DTPLRDate, 4, 3, "LR Date", "lblLRDate"},
        kit::FieldPlace{FieldKind::Text, "txtVehNo", &txtVehNo, 4, 5, "Vehicle No.", "lblVehNo"}
            .limitedTo(kDispatchTextLength),
        kit::FieldPlace{FieldKind::Text, "TxtTnpt", &TxtTnpt, 4, 7, "Transport Name", "lblTnpt"}
            .limitedTo(kDispatchTransportLength),
        {FieldKind::Notes, "txtRmk", &txtRmk, 5, 1, "Narration", "lblRmk", 5},
        // The net under the dates' column: a column of its own would widen
        // the note past its 11910 twips.
        {FieldKind::Figure, "LblNet", &LblNet, 5, 7, "Net", "lblNetCaption"},
    };
    if (k.hasType)
        fields.insert(
            5, kit::FieldPlace{FieldKind::List, "CboType", &CboType, 1, 7, "Type", "lblType"});
    if (k.hasDc()) {
        int at = 0;  // after the invoice date, in the Enter order too
        while (fields[at].name != QLatin1String("DtpInvDate")) ++at;
        ++at;
        fields.insert(at, kit::FieldPlace{FieldKind::Text, "TxtDCNo", &TxtDCNo, 3, 1, k.dcNoLabel,
                                          "lblDCNo"});
        fields.insert(at + 1, kit::FieldPlace{FieldKind::Date, "dtpDCDate", &dtpDCDate, 3, 3,
                                              k.dcDateLabel, "lblDCDate"});
    }
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    // Header rows without the style's gaps, so that the header, the lines
    // and the extra fields fit the note's 6870 twips.
    frame_->headerLayout()->setVerticalSpacing(0);
    // A little less between the columns: the process return's "Linked Doc
    // No." would otherwise widen its note past the 11910 twips.
    frame_->headerLayout()->setHorizontalSpacing(4);
    // The challan's row of a note that has one takes a little of the lines'
    // room.
    if (k.hasDc()) Fg()->setMinimumHeight(kit::twips(1230));
    // The boxes share the width; a box never shrinks below a readable number.
    for (int column : {1, 3, 5, 7}) {
        frame_->headerLayout()->setColumnMinimumWidth(column, kit::twips(1500));
        frame_->headerLayout()->setColumnStretch(column, 1);
    }
    DocumentFrame::keepLocked(LblNet);
    // The net is blank until lines are shown; its place stays.
    LblNet->setMinimumWidth(kit::twips(1400));
    LblNet->setText(QString());
    // The party's code and name drop the apostrophe, as the other notes' do.
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtParty}) box->installEventFilter(this);
    kit::filterTyping(CboParty, this);
    for (QLineEdit* box :
         {TxtDocPrefix, TxtDocNo, TxtParty, TxtOrderNo, txtLRNo, txtVehNo, TxtTnpt})
        selectAllOnFocus(box);
    selectAllOnFocus(txtRmk);
    if (k.hasType || k.withRates) selectAllOnFocus(txtInvNo);
    if (k.hasType) {
        selectAllOnFocus(TxtDCNo);
        CboType->addItems({QStringLiteral("BO"), QStringLiteral("SC")});
        dropDownOnFocus(CboType);
    }
    dropDownOnFocus(CboParty);
    fillAccountLists(session_, trade::acceptedGroupTypes(trade::AccountRole::Party), {CboParty});
    if (k.partiesOfYear) keepAccountsOfYear(session_, CboParty);
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return lines_->linked; };
    partyFields_->partyFrom = PartyFrom::OtherDocument;
    partyFields_->addAccount(TxtParty, CboParty, trade::AccountRole::Party);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);
}

void DispatchNoteWindow::buildGrid() {
    EntryGrid* g = Fg();
    const ChallanColumns& c = kind_->grid.col;
    setUpChallanGrid(g, session_, kind_->grid);
    if (kind_->withRates) g->setFont(QFont(QStringLiteral("Verdana"), g->font().pointSize()));
    // A product or unit picked and left without Enter is taken as by Enter,
    // without moving on; a packing method so left is dropped. Whichever way
    // one of the three lists is left, the focus comes back to the lines.
    for (int col : {c.name, c.unit, c.method}) {
        CellEditing list = g->editingOf(0, col);
        list.commitOnLeave = col != c.method;
        list.focusBackOnLeave = true;
        g->setColumnEditing(col, list);
    }
    // The text editor left without Enter drops what was typed and gives the
    // focus back to the lines too, so that Tab never slips past the line's
    // check.
    for (int col : {c.code, c.packs, c.qty, c.rate, c.amount, c.remark}) {
        CellEditing text = g->editingOf(0, col);
        text.focusBackOnLeave = true;
        g->setColumnEditing(col, text);
    }
    grid_ = std::make_unique<ChallanGridRules>(session_, prompter_, g, *lines_, LblNet,
                                               [this] { return frame_->isEditing(); });
    grid_->attach(
        [this](int row, int column, QString& text) { return commitCell(row, column, text); });
}

void DispatchNoteWindow::buildExtraGrid() {
    fgExtra = new EntryGrid(this);
    fgExtra->setFormatString(
        QStringLiteral("Sr.|Field Name                             |Field Value                    "
                       "                |Field Id|Valid"));
    for (int c : {3, 4}) fgExtra->setColumnHidden(c, true);
    fgExtra->setKeepsEmptyLastRow(false);
    // Room for a few fields without pushing the lines out of view.
    fgExtra->setMinimumHeight(kit::twips(1050));
    fgExtra->setMaximumHeight(kit::twips(1500));
    setUpExtraGrid(fgExtra, prompter_);
    frame_->footerLayout()->addWidget(fgExtra, 0, 0);
}

void DispatchNoteWindow::buildController() {
    DocumentWindowParts parts = stockNoteParts(
        session_, prompter_, kind_->docId, this, frame_, TxtDocPrefix, TxtDocNo, DTPDate,
        {&lngTrnId_, &blnNewDoc_, [this](long long id) { showNote(id); }, [this] { ClearForm(); },
         [this] { cancel(); }, [this](DocMode mode) { applyModeExtras(mode); }});
    parts.reshowsWhenNonePicked = true;
    parts.numberLeftForNew = true;
    doc_ =
        bindDocumentController(dispatchDocumentKind(session_, *kind_, prompter_), parts, prompter_);
}

// --- modes

void DispatchNoteWindow::ClearForm() {
    setWindowTitle(kind_->caption);
    Fg()->closeEditor();
    fgExtra->closeEditor();
    if (kind_->defaultDatesOnClear) SetDefaultDates(this, session_);
    forgetNoteParty(boxes_);
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    link_ = {};
    lines_->linked = false;
    for (QWidget* w : QList<QWidget*>{DTPDate, TxtParty, CboParty}) frame_->releaseLocked(w);
    lines_->reset();
    grid_->show();
    LblNet->setText(QString());
    showNoteExtraFields(session_, fgExtra, kind_->docId, 0);
    showProposedPrefix(session_, prompter_, kind_->docId, TxtDocPrefix, TxtDocNo);
}

void DispatchNoteWindow::applyModeExtras(DocMode mode) {
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    frame_->button(DocCommand::Print)->setEnabled(mode == DocMode::Showing);
    CmdLink->setEnabled(mode == DocMode::New);
    fgExtra->setEnabled(entering);
}

void DispatchNoteWindow::cancel() {
    lngTrnId_ = 0;
    ClearControls(this);
    ClearAndLockControls(this);
    ClearForm();
    blnNewDoc_ = false;
    doc_->setMode(DocMode::Idle);
}

void DispatchNoteWindow::edit() {
    if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return;
    blnNewDoc_ = false;
    Fg()->closeEditor();
    showStoredNumber();
    if (DTPDate->isEnabled()) DTPDate->setFocus();
}

// --- saving

DispatchNoteTyped DispatchNoteWindow::typed() const {
    DispatchNoteTyped t;
    readStockNoteBoxes(boxes_, t);
    t.remark = txtRmk->toPlainText();
    if (CboType) t.type = CboType->currentText();
    return t;
}

void DispatchNoteWindow::saveNote(bool print) {
    if (!frame_->isEditing()) return;
    Fg()->closeEditor();
    fgExtra->closeEditor();
    blnSaved_ = false;
    fitDateInYear(session_, prompter_, DTPDate);
    const DispatchNoteTyped t = typed();
    const QList<GoodsExtraField> extra = extraFieldValues(fgExtra);
    if (const auto refusal =
            ValidateDispatchNote(*kind_, *lines_, t, extra, blnHeaderCompulsory_)) {
        showStockRefusal(this, prompter_, *refusal);
        return;
    }
    const GoodsNoteState state{lngTrnId_, blnNewDoc_, link_.status, link_.defId};
    const DispatchNoteSaved saved = SaveDispatchNote(session_, *kind_, *lines_, t, extra, state);
    saved.told.show(prompter_);
    if (!saved.saved) {
        // The number the save's own check chose stays on view.
        return;
    }
    blnSaved_ = true;
    // The next process return proposes the day of this one.
    if (kind_->sourceLine) session_.dtWorkDate = t.docDate;
    doc_->saved(saved.docPref, saved.docNo);
    cancel();
    TxtDocPrefix->setFocus();
    if (print) production::printPdnDocument(session_, prompter_, kind_->docId, saved.spId, this);
}

// --- showing

void DispatchNoteWindow::showNote(long long spId) {
    DispatchNoteHeader h;
    if (!loadDispatchNote(session_, *kind_, spId, h, *lines_)) return;
    ClearControls(this);
    lngTrnId_ = spId;
    link_.status = h.linked() ? QStringLiteral("2") : QStringLiteral("1");
    showSavedNoteHead(boxes_, h.docPref, h.docNo, h.docDate, h.partyCode, h.act1Id);
    showShipment(savedShipment(h), boxes_);
    txtRmk->setPlainText(h.remark);
    if (CboType && !h.type.isEmpty()) CboType->setCurrentIndex(CboType->findText(h.type));
    setWindowTitle(shownDispatchCaption(*kind_, h.linked()));
    grid_->show();
    grid_->showNet();
    showNoteExtraFields(session_, fgExtra, kind_->docId, spId);
    doc_->setMode(DocMode::Showing);
}

long long DispatchNoteWindow::partyId() const {
    return TxtParty->property("tag").toLongLong();
}

// --- lines from pending links

void DispatchNoteWindow::loadFromLink() {
    if (!frame_->isEditing()) return;
    Fg()->closeEditor();
    loadNoteFromLinks(session_, prompter_, this, this, kind_->docId,
                      {.party = TxtParty,
                       .date = DTPDate->date(),
                       .locked = {DTPDate, TxtParty, CboParty},
                       .linkedCaption = kind_->loadedCaption,
                       .focusLoaded = Fg(),
                       .focusAfter = TxtOrderNo},
                      link_, lines_->linked);
}

void DispatchNoteWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) {
    Fg()->closeEditor();
    const QList<QStringList>& picked = picker.ArrSelPrd();
    // The process-and-return note shows its progress on the picker's bar,
    // a step per picker row (the bar counts the picker's title row too).
    std::function<void(int)> step;
    if (pg && kind_->sourceLine) {
        pg->setRange(0, int(picked.size()) + 1);
        step = [pg](int row) { pg->setValue(row); };
    }
    ChallanLinkHeader h;
    const int count = shownRead(prompter_, [&](WriteResult& told) {
        return loadChallanLinkLines(session_, *lines_, picked, DTPDate->date(), partyId(), h, told,
                                    step);
    });
    takeLinkedLines(count, h, boxes_, link_, lines_->linked);
    grid_->show();
    grid_->showNet();
}

// --- the line grid: products by code or name; the other columns by the
// rules shared with the challans

CommitAnswer DispatchNoteWindow::productChosen(int row, int column, const QString& text) {
    // By code the line keeps its product id when the code is emptied.
    if (text.trimmed().isEmpty()) return grid_->productEmptied(row, column != kind_->grid.col.code);
    return grid_->productTyped(column, text, [&](const GoodsProduct& p, bool byCode) {
        putDispatchProduct(session_, *kind_, *lines_, row, p, text, byCode, DTPDate->date(),
                           partyId());
    });
}

CommitAnswer DispatchNoteWindow::commitCell(int row, int column, QString& text) {
    const ChallanColumns& c = kind_->grid.col;
    const CommitAnswer answer = column == c.code || column == c.name
                                    ? productChosen(row, column, text)
                                    : grid_->commit(row, column, text);
    if (answer == CommitAnswer::Refuse) return answer;
    // An empty entry leaves the cursor on its cell.
    if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
    // A unit taken by Enter goes on to the kind's next entry (leaving the
    // list by a click takes the unit where the click goes).
    const bool byEnter = Fg()->editorHasFocus();
    if (column == c.unit && byEnter) {
        Fg()->placeCursor(row, kind_->afterUnitColumn);
        return CommitAnswer::Stay;
    }
    return answer;
}

// --- registration

QStringList dispatchNoteFormNames() {
    QStringList out;
    for (const DispatchNoteKind* k : dispatchNoteKinds()) out << k->formName;
    return out;
}

QWidget* makeDispatchNoteWindow(Session& session, const QString& formName) {
    const DispatchNoteKind* kind = dispatchNoteKindOfForm(formName);
    return kind ? new DispatchNoteWindow(session, *kind) : nullptr;
}

}  // namespace hal

#include "moc_dispatch_note_screen.cpp"
