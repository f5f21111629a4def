/*
 * Runs the delivery challan window for every kind of challan, the kind given at construction
 * deciding which boxes, grid columns and commands are shown. The lines live in one ChallanLines
 * object that the grid rules, the link load, the bill header of a process challan and the save all
 * work on; after a change to it the grid is drawn again with show and showNet. The document
 * controller moves the window between idle, showing, new and edit, and calls back here to show,
 * clear or cancel a challan. lngTrnId_, blnNewDoc_ and link_ say which challan is held and how it
 * was made. A save reads the boxes, runs the checks, writes, and then returns the window to idle.
 */
#include "inventory/challan_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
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
#include "masters/product_entry.h"
#include "platform/control_kit.h"
#include "platform/doc_search_screen.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "stock/store_stock.h"
#include "trade/document_controller_screen.h"
#include "trade/extra_fields_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

namespace {

constexpr int kChallanTextLength = 20;
constexpr int kChallanTransportLength = 50;
const QString kChallanNotAvailable =
    QStringLiteral("This screen is not available in this version.");

}  // namespace

// The build order matters: the Link button comes before the header, which may hide it; the lines
// before the bill header and the grid rules, which take them by reference; the grids and the
// controller before the clearing, which uses them. Only the address of the kind is kept, so the
// kind has to outlive the window.
ChallanWindow::ChallanWindow(Session& session, const ChallanKind& kind, QWidget* parent)
    : NoteWindow(session, kind.formName, kind.caption,
                 kind.form == ChallanForm::Process ? 6855 : 6870, QStringLiteral("cmdPrint"), {},
                 NumberKeys::Digits, parent),
      kind_(&kind) {
    // The process challan opens a little in from the corner; the others at
    // the area's top edge.
    if (kind.form == ChallanForm::Process)
        kit::place(this, 300, 360, 11910, 6855);
    else
        kit::place(this, 10, 0, 11910, 6870);
    CmdLink = addLinkCommand(this, frame_);
    connect(CmdLink, &QPushButton::clicked, this, [this] { loadFromLink(); });
    lines_ = std::make_unique<ChallanLines>(kind);
    buildHeader();
    // Needs the date box, so it follows buildHeader. The id and the new flag go in by address, as
    // both change with each challan shown or begun.
    lines_->closingStock = noteClosingStock(session_, prompter_, DTPDate, &blnNewDoc_, &lngTrnId_);
    if (kind.form == ChallanForm::Process)
        bill_ = std::make_unique<ChallanBillHeader>(
            session_, prompter_, this, frame_, *lines_, kind.docId,
            ChallanBillHeader::Challan{
                [this] { return DTPDate->date(); },
                [this] { return (TxtDocPrefix->text() + TxtDocNo->text()).trimmed(); },
                [this] {
                    // grid_ is still empty when this callback is made; buildGrid fills it a few
                    // lines on, so the bill header may call back only after construction.
                    grid_->show();
                    grid_->showNet();
                },
                [this] {
                    // SaveDocument hands link_ to the save as the way the challan was made, so it
                    // goes back to status 1 with no definition, and the caption loses its linked
                    // form.
                    link_.status = QStringLiteral("1");
                    link_.defId = 0;
                    setWindowTitle(kind_->baseCaption);
                    CmdLink->setEnabled(false);
                }});
    buildGrid();
    buildExtraGrid();
    buildController();
    // Printing waits for a save that succeeded. It takes savedSpId_ because SaveDocument ends in
    // cancel, which has already set lngTrnId_ back to 0.
    finishWindow([this](bool print) {
        if (SaveDocument() && print)
            production::printPdnDocument(session_, prompter_, kind_->docId, savedSpId_, this);
    });

    // The load: the settings, the grid's hidden columns, the idle window.
    lines_->settings = shownRead(
        prompter_, [&](WriteResult& told) { return readChallanSettings(session_, kind, told); });
    // Only the sale challan obeys this setting. The two columns are hidden, not removed, so the
    // column numbers of the kind still hold.
    if (kind.form == ChallanForm::Sale)
        for (int col : {kind.col.rate, kind.col.amount})
            Fg()->setColumnHidden(col, lines_->settings.hideRates());
    // The same ending as cancel: empty and lock the controls, let ClearForm put in what an idle
    // window shows, then set the mode.
    ClearAndLockControls(this);
    ClearForm();
    doc_->setMode(DocMode::Idle);
    // The window opens with its own caption; a clearing gives the kind's.
    setWindowTitle(kind.caption);
}

// --- building

void ChallanWindow::buildHeader() {
    using kit::FieldKind;
    const bool sale = kind_->form == ChallanForm::Sale;
    // The two numbers after each box are its row and column. The party and department pairs share
    // row 1, columns 1 and 2; both pairs are built on every kind and only one is made visible.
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
        // The index counts the list above: the order date is entry 8, so inserting at 9 puts the
        // invoice number between it and the LR number, and the invoice date follows at 10. A field
        // added or removed before that point shifts both indices.
        fields.insert(9, kit::FieldPlace{FieldKind::Text, "txtInvNo", &txtInvNo, 2, 5, "Invoice No",
                                         "lblInvNo"});
        fields.insert(10, kit::FieldPlace{FieldKind::Date, "DtpInvDate", &DtpInvDate, 2, 7,
                                          "Invoice Date", "lblInvDate"});
    }
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    // The process challan's seven header rows stand without the style's
    // gaps, so that the header, the lines and the extra fields fit its 6855
    // twips.
    if (kind_->form == ChallanForm::Process) frame_->headerLayout()->setVerticalSpacing(0);
    // The labels are made by placeFields and found by their object names, so this has to come
    // after it.
    lblParty = frame_->headerArea()->findChild<QLabel*>(QStringLiteral("lblParty"));
    // Kept as a list because the vendor layout hides these more than once: here and again at each
    // mode change. A name that is not found adds a null, which the loops over the list test for.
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
    kit::filterTyping(CboParty, this);
    fillAccountLists(session_, trade::acceptedGroupTypes(trade::AccountRole::Party), {CboParty});
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // Asked through the lines' own flag, so a party fixed by a link load is locked until ClearForm
    // resets the flag.
    partyFields_->partyLocked = [this] { return lines_->linked; };
    partyFields_->partyFrom = PartyFrom::OtherDocument;
    partyFields_->addAccount(TxtParty, CboParty, trade::AccountRole::Party);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);

    // Issues to departments name a department in the party's place.
    for (const Department& d : departments(session_)) cboDept->addItem(d.name, d.id);
    // applyModeExtras repeats this choice of boxes after each mode change, so a change to the rule
    // belongs in both places.
    const bool dept = kind_->department;
    TxtParty->setVisible(!dept);
    CboParty->setVisible(!dept);
    txtDept->setVisible(dept);
    cboDept->setVisible(dept);
    if (dept) lblParty->setText(QStringLiteral("Department"));
    // editingFinished comes on Enter as well as on leaving the box. Each of the two boxes fills
    // the other from the department it finds.
    connect(txtDept, &QLineEdit::editingFinished, this, [this] { departmentCodeLeft(); });
    // Only an editable combo box has a line edit; without one there is no typed name to look up.
    if (cboDept->lineEdit())
        connect(cboDept->lineEdit(), &QLineEdit::editingFinished, this,
                [this] { departmentNameLeft(); });
    if (kind_->vendorLayout) {
        for (QWidget* w : vendorHidden_)
            if (w) w->hide();
        CmdLink->hide();
    }
}

void ChallanWindow::buildGrid() {
    setUpChallanGrid(Fg(), session_, *kind_);
    // A product or unit picked or typed and left without Enter is taken as by
    // Enter, without moving on; one of none keeps the focus in its list each
    // time it is left. A packing method left so is dropped. Each list, once
    // left, hands the focus back to the lines.
    for (int col : {kind_->col.name, kind_->col.unit, kind_->col.method}) {
        // Starts from the editing that setUpChallanGrid gave the column, so only the two leaving
        // rules change and the rest of the list's setup stays.
        CellEditing list = Fg()->editingOf(0, col);
        list.commitOnLeave = col != kind_->col.method;
        list.focusBackOnLeave = true;
        Fg()->setColumnEditing(col, list);
    }
    grid_ = std::make_unique<ChallanGridRules>(session_, prompter_, Fg(), *lines_, LblNet,
                                               [this] { return frame_->isEditing(); });
    // Each cell commit comes through commitCell, which keeps the product columns for this window
    // and passes the others back to the grid rules.
    grid_->attach(
        [this](int row, int column, QString& text) { return commitCell(row, column, text); });
    // True only while a process challan has a bill of material chosen. The other kinds have no
    // bill_, so the test for it comes first.
    grid_->productsFixed = [this] { return bill_ && bill_->bill().bomId > 0; };
}

void ChallanWindow::buildExtraGrid() {
    fgExtra = new EntryGrid(this);
    fgExtra->setObjectName(QStringLiteral("fgExtra"));
    fgExtra->setFormatString(
        QStringLiteral("Sr.|Field Name                             |Field Value                    "
                       "                "
                       "|Field Id|Valid"));
    // Only column 2, the value, is open to typing. The field id and the check code travel hidden
    // in columns 3 and 4 of the same row.
    for (int c : {1, 3, 4}) fgExtra->setColumnKind(c, CellKind::Locked);
    for (int c : {3, 4}) fgExtra->setColumnHidden(c, true);
    fgExtra->setEditorName(2, QStringLiteral("TxtExtra"));
    fgExtra->setKeepsEmptyLastRow(false);
    fgExtra->setMaximumHeight(kit::twips(1200));
    // The field's check code decides what may be typed.
    editExtraFieldsByCode(fgExtra);
    fgExtra->keyCheck = [this](int, int, const QKeyEvent&) { return frame_->isEditing(); };
    // The code in column 4 of the row decides whether the text is acceptable. An empty answer from
    // the check means it is; otherwise the reason is shown and the cell is not written.
    fgExtra->commitCheck = [this](int row, int, QString& text) {
        const QString refusal = CheckFieldValueTyped(fgExtra->text(row, 4).trimmed(), text);
        if (refusal.isEmpty()) return CommitAnswer::Write;
        prompter_.message(refusal, QStringLiteral("Validaiton Message"), MsgIcon::Information);
        return CommitAnswer::Refuse;
    };
    frame_->footerLayout()->addWidget(fgExtra, 0, 0);
    // Added to the list as well as hidden, so that applyModeExtras hides it again with the header
    // boxes after a mode change.
    if (kind_->vendorLayout) {
        fgExtra->hide();
        vendorHidden_ << fgExtra;
    }
}

void ChallanWindow::buildController() {
    // The controller gets the id and the new flag by address and works on the window's own copies.
    // Nothing in this class sets the flag to true; it only clears it.
    DocumentWindowParts parts = stockNoteParts(
        session_, prompter_, kind_->docId, this, frame_, TxtDocPrefix, TxtDocNo, DTPDate,
        {&lngTrnId_, &blnNewDoc_, [this](long long id) { showChallan(id); },
         [this] { ClearForm(); }, [this] { cancel(); },
         [this](DocMode mode) { applyModeExtras(mode); }});
    parts.reshowsWhenNonePicked = true;
    parts.numberLeftForNew = true;
    // What went wrong in reading the rows is shown before the list opens. The picker returns the
    // id of the chosen challan, carried beside the cells of each row.
    parts.picker = [this] {
        QList<SearchPickRow> rows;
        WriteResult told;
        for (const ChallanSearchRow& r : challanSearchRows(session_, *kind_, told))
            rows << SearchPickRow{r.spId, r.cells};
        told.show(prompter_);
        return frmSearchDoc::pick(rows, prompter_, this);
    };
    doc_ = bindDocumentController(challanDocumentKind(session_, *kind_, prompter_), parts,
                                  prompter_, [this](DocumentScreen& w) {
                                      w.nonePicked = {};
                                      // An empty series leaves no challan on screen: Edit, Delete
                                      // and Print wait for one, as after Cancel.
                                      w.seriesEmpty = [this, cleared = w.seriesEmpty] {
                                          // The handler already in place is wrapped, not replaced:
                                          // it runs first, and the mode falls to idle only if it
                                          // left no challan id behind.
                                          cleared();
                                          if (lngTrnId_ == 0) doc_->setMode(DocMode::Idle);
                                      };
                                  });
}

// --- modes

void ChallanWindow::ClearForm() {
    // Brings the window to no challan at all: id 0, not new, not linked. The constructor, cancel
    // and the controller all come through here, so state added to the window for one challan needs
    // its reset here too.
    setWindowTitle(kind_->baseCaption);
    Fg()->closeEditor();
    fgExtra->closeEditor();
    // Only the process challan gets its default dates here.
    if (kind_->form == ChallanForm::Process) SetDefaultDates(this, session_);
    forgetNoteParty(boxes_);
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    link_.status = QStringLiteral("1");
    link_.defId = 0;
    // Cleared before the boxes are released, because the party fields ask this flag whether the
    // party is locked.
    lines_->linked = false;
    // The date and party a link load fixed are the next challan's to choose.
    for (QWidget* w : QList<QWidget*>{DTPDate, TxtParty, CboParty, txtDept, cboDept})
        if (w) frame_->releaseLocked(w);
    // The lines are emptied first and the grid then drawn from them; showing before the reset
    // would leave the old lines and net on screen.
    lines_->reset();
    grid_->show();
    grid_->showNet();
    // Id 0 stands for no saved challan, so the kind's extra fields are shown without stored
    // values.
    showNoteExtraFields(session_, fgExtra, kind_->docId, 0);
    showProposedPrefix(session_, prompter_, kind_->docId, TxtDocPrefix, TxtDocNo);
    if (bill_) bill_->clear();
}

// Called by the controller at a mode change for what its common handling does not cover. Print
// needs a shown challan, links can be taken only into a new one, and the extra fields open in both
// new and edit.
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
    // Comes after the visibility set above, so that the vendor layout has the last word on its
    // hidden boxes.
    if (kind_->vendorLayout)
        for (QWidget* w : vendorHidden_)
            if (w) w->hide();
    if (bill_) bill_->modeShown(mode);
}

// The controls are emptied before ClearForm, since that puts the proposed prefix and number into
// the boxes and a later clearing would wipe them.
void ChallanWindow::cancel() {
    lngTrnId_ = 0;
    ClearControls(this);
    ClearAndLockControls(this);
    ClearForm();
    blnNewDoc_ = false;
    doc_->setMode(DocMode::Idle);
}

// Delete goes to the controller with the number box as it stands.
bool ChallanWindow::onCommand(DocCommand command) {
    // The test stops at Delete, so the base class is not asked about it; for the other commands
    // its answer is returned.
    return command != DocCommand::Delete && NoteWindow::onCommand(command);
}

void ChallanWindow::edit() {
    // When the controller refuses the edit, nothing in the window is changed.
    if (!editDocument(*doc_, {DTPDate, TxtParty, CboParty})) return;
    blnNewDoc_ = false;
    CmdLink->setEnabled(false);
    Fg()->closeEditor();
    showStoredNumber();
    // The date can be locked while editing, and a disabled box cannot take the focus.
    if (DTPDate->isEnabled()) DTPDate->setFocus();
}

void ChallanWindow::loadFromLink() {
    if (!frame_->isEditing()) return;
    // The picker calls back into ShowGrid with the chosen lines. The boxes locked here are the
    // same five that ClearForm releases; one added to this list alone would stay locked for the
    // next challan. link_ and the linked flag are handed over to be updated by the load.
    loadNoteFromLinks(session_, prompter_, this, this, kind_->docId,
                      {.party = boxes().party,
                       .date = DTPDate->date(),
                       .locked = {DTPDate, TxtParty, CboParty, txtDept, cboDept},
                       .linkedCaption = kind_->baseCaption + QStringLiteral("  (Linked)"),
                       .focusLoaded = Fg(),
                       .focusAfter = TxtOrderNo},
                      link_, lines_->linked);
}

void ChallanWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    Fg()->closeEditor();
    ChallanLinkHeader h;
    // The lines are loaded for the date and party now in the window, and the header their source
    // gives comes back in h. The boxes and link state are taken from it before the grid is drawn.
    const int count = shownRead(prompter_, [&](WriteResult& told) {
        return loadChallanLinkLines(session_, *lines_, picker.ArrSelPrd(), DTPDate->date(),
                                    partyId(), h, told);
    });
    takeLinkedLines(count, h, boxes(), link_, lines_->linked);
    grid_->show();
    grid_->showNet();
}

bool ChallanWindow::SaveDocument() {
    // Both cell editors are closed before anything is read, so no cell is still being edited while
    // the lines and extra fields are checked and written.
    Fg()->closeEditor();
    fgExtra->closeEditor();
    // The checks require a date already fitted into the year, so this has to come before the boxes
    // are read into t.
    fitDateInYear(session_, prompter_, DTPDate);
    ChallanTyped t;
    readStockNoteBoxes(boxes(), t);
    t.remark = txtRmk->text();
    // Adds the bill, its product, quantity and rate on a process challan; on the other kinds these
    // stay at 0.
    if (bill_) bill_->typedInto(t);
    QList<GoodsExtraField> extra = extraFieldValues(fgExtra);
    // Grid rows that belong to no extra field carry no id and would have nothing to be stored
    // under.
    extra.removeIf([](const GoodsExtraField& f) { return f.id <= 0; });
    // The first column, unless the checks move it to the quantity of a line short of stock.
    int lineColumn = 1;
    // The id lets the stock check count the challan's own saved issue back. If challan 25 has 10
    // saved and the closing stock is 40, its edit may issue up to 50; a new challan passes 0 and
    // gets 40.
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
    const ChallanState state{lngTrnId_, blnNewDoc_, link_.status, link_.defId};
    const ChallanSaved saved = SaveChallan(session_, *lines_, t, extra, state, prompter_);
    // Shown before the result is tested, because a committed process challan can still report
    // weighted rates that were not updated.
    saved.told.show(prompter_);
    if (!saved.saved) return false;
    // Kept for printing before cancel clears the id of the challan on screen.
    savedSpId_ = saved.spId;
    // The date of a saved process challan becomes the session's work date; the other kinds leave
    // it alone.
    if (kind_->form == ChallanForm::Process) session_.dtWorkDate = t.docDate;
    // The controller is told the number as saved, taken from the result and not from the boxes,
    // before cancel empties them.
    doc_->saved(saved.docPref, saved.docNo);
    cancel();
    TxtDocPrefix->setFocus();
    return true;
}

// The department's boxes stand for the party's on an issue to departments.
StockNoteBoxes ChallanWindow::boxes() const {
    // A copy is altered, so boxes_ itself goes on naming the party's boxes.
    StockNoteBoxes b = boxes_;
    if (kind_->department) {
        b.party = txtDept;
        b.partyList = cboDept;
    }
    return b;
}

long long ChallanWindow::partyId() const {
    // The id sits in the box's tag property; with no tag set the conversion gives 0, meaning no
    // party.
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
    // findData gives -1 for a department that is not in the list, which was filled once when the
    // window was built. The name is then put in as plain text so that the box still shows it.
    cboDept->setCurrentIndex(cboDept->findData(d.id));
    if (cboDept->currentIndex() < 0) cboDept->setEditText(d.name);
}

void ChallanWindow::departmentNameLeft() {
    const QString name = cboDept->currentText();
    // An emptied name takes the code and the stored id with it, so no department stays behind a
    // blank box.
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
    // Loading comes first: when it fails the boxes, the id and the mode stay as they were. On
    // success the lines are already in lines_, and the grid below only has to be drawn.
    if (!loadChallan(session_, *kind_, spId, h, *lines_)) return;
    ClearControls(this);
    lngTrnId_ = spId;
    blnNewDoc_ = false;
    // The party's name is passed along on the process challan only; the other kinds pass none.
    showSavedNoteHead(
        boxes(), h.docPref, h.docNo, h.docDate, h.partyCode, h.act1Id,
        kind_->form == ChallanForm::Process ? std::optional(h.partyName) : std::nullopt);
    showShipment(savedShipment(h), boxes());
    txtRmk->setText(h.remark);
    if (bill_) bill_->showSaved(h);
    setWindowTitle(shownChallanCaption(*kind_, h.linked()));
    grid_->show();
    grid_->showNet();
    showNoteExtraFields(session_, fgExtra, kind_->docId, spId);
    // Set last, once the challan is complete on screen; through applyModeExtras this mode turns on
    // Print.
    doc_->setMode(DocMode::Showing);
}

// --- the line grid

CommitAnswer ChallanWindow::productChosen(int row, int column, const QString& text) {
    // A blank cell is not looked up; the grid rules decide what emptying the product does to the
    // row.
    if (text.trimmed().isEmpty()) return grid_->productEmptied(row, true);
    // The cell editor still has the focus when Enter commits it and has lost it when the cell was
    // left. Read before the look-up, whose messages could move the focus.
    const bool byEnter = Fg()->editorHasFocus();
    return grid_->productTyped(column, text, [&](const GoodsProduct& p, bool byCode) {
        WriteResult told;
        putChallanProduct(session_, *lines_, row, p, text, byCode, DTPDate->date(), partyId(), told,
                          byEnter);
        told.show(prompter_);
    });
}

CommitAnswer ChallanWindow::commitCell(int row, int column, QString& text) {
    // Code and name both identify the product and lead to the same look-up; the column tells it
    // which of the two was typed.
    if (column == kind_->col.code || column == kind_->col.name)
        return productChosen(row, column, text);
    return grid_->commit(row, column, text);
}

// --- registration

QStringList challanFormNames() {
    // Several kinds may share one form, so each form name is listed once, in the order of its
    // first kind.
    QStringList out;
    for (const ChallanKind* k : challanKinds())
        if (!out.contains(k->formName)) out << k->formName;
    return out;
}

QWidget* makeChallanWindow(Session& session, const QString& formName, int intLocDocId) {
    // The document id picks the kind, but it counts only if that kind belongs to the form asked
    // for. With no match the form's first kind is used, and a form name that no kind has gives a
    // null window.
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
