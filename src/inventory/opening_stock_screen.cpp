/*
 * Shows, edits and saves a company's opening stock, either for the store or for one party, the
 * constructor's decide value setting which. Data runs in a loop: Show reads the products of the
 * chosen groups and their stored lines into the grid, committed cells are checked and recalculated
 * line by line, and Save turns the rows back into lines and hands them over with the ids of
 * removed ones. Hidden grid columns carry the ids, while stored_, edited_ and removed_ remember
 * what was read and what was done to it since. Show must come before Save, and a successful Save
 * empties the grid again.
 */
#include "inventory/opening_stock_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/product_rates.h"
#include "settings/settings_company.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"

namespace hal {

namespace {

const QString kQuitQuestion = QStringLiteral("Are you sure to Quit?");

// Columns of the grid.
namespace opcol {
// Column 0 is the serial number. The order matters twice: openingFormat() lists its titles in the
// same sequence, and cellKey() takes every column from Qty upward as one that needs a product
// first.
constexpr int Code = 1, Name = 2, Qty = 3, Unit = 4, Qty2 = 5, Unit2 = 6, Rate = 7, Amount = 8,
              PrdId = 9, UnitId = 10, Key = 11, Unit2Id = 12;
}  // namespace opcol

// The code, the name and the units.
const ProductColumn kOpeningProducts{
    .code = opcol::Code, .name = opcol::Name, .unit = opcol::Unit, .codeRefusedSilently = true};

// Fills the title with blanks up to the length given: "Qty" at 17 gets 14 blanks. A title already
// longer stays as it is, since qMax keeps the count from going below zero.
QString padded(const QString& title, int length) {
    return title + QString(qMax(0, length - int(title.size())), QLatin1Char(' '));
}

// The parts between the bars follow the opcol numbers, starting at column 0 with "Sr.". The four
// bars at the end open the untitled columns 9 to 12 that hold the ids, so a new column needs its
// bar here as well as its number in opcol.
QString openingFormat() {
    return padded(QStringLiteral("Sr."), 5) + u'|' + padded(QStringLiteral("Prod.Code"), 9) + u'|' +
           padded(QStringLiteral("Prod Name"), 77) + QStringLiteral("|>") +
           padded(QStringLiteral("Qty"), 17) + QStringLiteral("|>") +
           padded(QStringLiteral("Unit"), 10) + QStringLiteral("|>") +
           padded(QStringLiteral("Qty2"), 18) + QStringLiteral("|>") +
           padded(QStringLiteral("Unit2"), 11) + QStringLiteral("|>") +
           padded(QStringLiteral("Rate"), 20) + QStringLiteral("|>") +
           padded(QStringLiteral("Amount"), 18) + QStringLiteral("||||");
}

}  // namespace

// The order of the steps is fixed: buildControls() creates the grid and the buttons, buildGrid()
// sets up that grid, and resetGrid() and setIntDecide() work on the widgets made by then.
FrmOpStkVOK::FrmOpStkVOK(Session& session, int decide, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("FrmOpStkVOK"));
    setWindowTitle(QStringLiteral("Opening Stock"));
    // At the top left corner of the main window, whatever is open there.
    kit::place(this, 0, 0, 11875, 7275);
    buildControls();
    buildGrid();
    resetGrid();
    setIntDecide(decide);
    installScreenKeys(this);
}

FrmOpStkVOK::~FrmOpStkVOK() = default;

// Outside party mode the party boxes are hidden and also emptied, so that no account picked
// earlier lingers behind them.
void FrmOpStkVOK::setIntDecide(int decide) {
    decide_ = decide;
    const bool party = partyMode();
    for (QWidget* w : {static_cast<QWidget*>(lblParty), static_cast<QWidget*>(TxtParty),
                       static_cast<QWidget*>(CboParty)})
        w->setVisible(party);
    if (!party) {
        TxtParty->setProperty("tag", QStringLiteral("0"));
        CboParty->setCurrentIndex(-1);
    }
}

// The party's account id is kept in the "tag" property of TxtParty, not in its text. The answer is
// 0 in store mode and also while no tag has been set, so callers in party mode must take 0 as "no
// party chosen".
long long FrmOpStkVOK::partyTag() const {
    return partyMode() ? TxtParty->property("tag").toLongLong() : 0;
}

void FrmOpStkVOK::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    using kit::FieldKind;
    kit::placeFields(
        this, top,
        {{FieldKind::Label, "lblParty", &lblParty, 0, 0, "Party "},
         {FieldKind::Text, "TxtParty", &TxtParty, 0, 1},
         {FieldKind::EditList, "CboParty", &CboParty, 0, 2, {}, {}, 3},
         {FieldKind::EditList, "cboMnGrp", &cboMnGrp, 1, 1, "Product Main Group", {}, 2},
         {FieldKind::EditList, "cboSubGrp", &cboSubGrp, 1, 4, "Product Sub Group"},
         {FieldKind::Button, "cmdShow", &cmdShow, 1, 5, "S&how"}});
    selectAllOnFocus(TxtParty);
    // Each list drops as it is come to; Enter in the open list takes the
    // entry and moves on, as Enter does everywhere on this screen.
    for (QComboBox* c : {CboParty, cboMnGrp, cboSubGrp}) {
        dropDownOnFocus(c);
        enterInOpenListMovesOn(c);
    }
    fillAccountLists(session_, kHeaderAccountTypes, {CboParty});
    CboParty->setCurrentIndex(-1);
    // The group's id goes into the item's data, where groupIdOf() reads it back.
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("Select PrdGrpMnId, PrdGrpMnName from PrdGrpMn where "
                                          "NewId = ? order by PrdGrpMnName"),
                           {session_.intSelNewId});
    while (q.next()) cboMnGrp->addItem(q.value(1).toString(), q.value(0));
    // Qt makes the first item added to an empty list the current one. Without this the screen
    // would open with the first main group already chosen.
    cboMnGrp->setCurrentIndex(-1);
    top->setColumnStretch(2, 1);
    top->setColumnStretch(4, 1);

    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    layout->addWidget(Fg, 1);

    auto* totals = new QHBoxLayout;
    layout->addLayout(totals);
    CboSrchPrd = kit::combo(this, QStringLiteral("CboSrchPrd"));
    CboSrchPrd->setEditable(true);
    kit::refuseApostrophe(CboSrchPrd->lineEdit());
    dropDownOnFocus(CboSrchPrd);
    enterInOpenListMovesOn(CboSrchPrd);
    CmdSearch = kit::button(this, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch"));
    totals->addWidget(CboSrchPrd, 2);
    totals->addWidget(CmdSearch);
    totals->addStretch(1);
    totals->addWidget(kit::label(this, QString(), QStringLiteral("Total Qty :")));
    lblTotQty = kit::label(this, QStringLiteral("lblTotQty"));
    LblTotAmt = kit::label(this, QStringLiteral("LblTotAmt"));
    totals->addWidget(lblTotQty);
    totals->addWidget(LblTotAmt);

    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    pic = kit::label(this, QStringLiteral("pic"));
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    pg->setTextVisible(false);
    bar->addWidget(pic, 2);
    bar->addWidget(pg, 1);
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdPrint = kit::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("C&lose"));
    for (QPushButton* b : {cmdShow, CmdSave, CmdPrint, CmdClose, CmdSearch})
        b->setAutoDefault(false);
    for (QPushButton* b : {CmdSave, CmdPrint, CmdClose}) bar->addWidget(b);

    // Made only after placeFields() has filled TxtParty and CboParty, as it is handed both
    // pointers.
    party_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // Either box takes any account of the company, not only those listed.
    party_->addAccount(TxtParty, CboParty, trade::AccountRole::AnyAccount);
    // editingFinished comes on Enter as well as on leaving the box, so the sub groups follow the
    // main group either way.
    connect(cboMnGrp->lineEdit(), &QLineEdit::editingFinished, this, [this] { mainGroupLeft(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { show_(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        if (prompter_.message(kQuitQuestion, kAppTitle, MsgIcon::Question,
                              MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes)
            closeScreenAsked(this);
    });
    // Escape and the close box over unsaved lines ask Close's own question.
    setCloseQuestion(this, kQuitQuestion);
    // Without this, a name that searchProductLeft() refuses could hold the user in the search box
    // on the way to Close.
    skipLeaveChecks(CmdClose);
    // Typing only switches the button. The product id that search() uses is looked up when the box
    // is left, by the check set below.
    connect(CboSrchPrd, &QComboBox::editTextChanged, this,
            [this](const QString& t) { CmdSearch->setEnabled(!t.isEmpty()); });
    setLeaveCheck(CboSrchPrd, [this] { return searchProductLeft(); });
}

// Sets up the columns and hooks the grid's entry to this window: cellKey() decides whether a cell
// may be typed in, commitCell() checks and works out what was typed, and cellCommitted records the
// change.
void FrmOpStkVOK::buildGrid() {
    Fg->setFormatString(openingFormat());
    Fg->setListsDropDown(true);
    // Every editor left without Enter gives the focus back to the grid.
    auto backToGrid = [](CellEditing e) {
        e.focusBackOnLeave = true;
        return e;
    };
    Fg->setColumnEditing(opcol::Code, backToGrid({CellKind::Text, {}, {}, 20}));
    Fg->setColumnEditing(opcol::Name, backToGrid({CellKind::List, {}, {}, 200, true}));
    const CellEditing figure = backToGrid(
        {CellKind::Numeric, QStringLiteral("./0123456789"), QStringLiteral("./0123456789"), 0});
    for (int c : {opcol::Qty, opcol::Qty2, opcol::Rate, opcol::Amount})
        Fg->setColumnEditing(c, figure);
    const QStringList units = unitShortNameList(session_);
    for (int c : {opcol::Unit, opcol::Unit2}) {
        Fg->setColumnEditing(c, backToGrid({CellKind::List, {}, {}, 0, true}));
        Fg->setListItems(c, units);
    }
    // The ids stand as text in hidden, locked columns. The user cannot reach them; the code writes
    // them with setText() when a line is shown, a product chosen or a unit changed.
    for (int c : {opcol::PrdId, opcol::UnitId, opcol::Key, opcol::Unit2Id}) {
        Fg->setColumnKind(c, CellKind::Locked);
        Fg->setColumnHidden(c, true);
    }
    Fg->setEditorName(opcol::Name, QStringLiteral("cmbPrd"));
    for (int c : {opcol::Unit, opcol::Unit2}) Fg->setEditorName(c, QStringLiteral("cmbUnit"));
    for (int c : {opcol::Code, opcol::Qty, opcol::Qty2, opcol::Rate, opcol::Amount})
        Fg->setEditorName(c, QStringLiteral("txtGrid"));
    // A line counts as filled by its product id, not by its code or name text.
    Fg->rowFilled = [this](int row) { return !Fg->text(row, opcol::PrdId).isEmpty(); };
    // Enter on the name of a line without a product (the entry line) leaves
    // the lines for the next control.
    Fg->enterLeaves = [this](int row, int column) {
        return column == opcol::Name && Fg->text(row, opcol::PrdId).isEmpty();
    };
    Fg->keyCheck = [this](int row, int column, const QKeyEvent&) { return cellKey(row, column); };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    // Only lines with a stored id are noted as edited; a new line has no Key, which reads as 0.
    // The totals are taken here, after the commit, and not in commitCell(), where the cell may
    // still be refused.
    connect(Fg, &EntryGrid::cellCommitted, this, [this](int row, int) {
        const long long key = Fg->text(row, opcol::Key).toLongLong();
        if (key > 0) edited_.insert(key);
        calcTotals();
    });
}

// Brings the window back to the state before Show: no lines, Save off, nothing remembered.
// products_ is left alone, so Print still has the product list of the last Show after a save.
void FrmOpStkVOK::resetGrid() {
    Fg->closeEditor();
    Fg->resetRows();
    CmdSave->setEnabled(false);
    CmdPrint->setEnabled(true);
    CmdClose->setEnabled(true);
    CmdSearch->setEnabled(false);
    // These three belong to the lines just cleared and must go with them. An id left in removed_
    // would be handed over with the next save.
    stored_.clear();
    edited_.clear();
    removed_.clear();
    calcTotals();
}

// Refills the sub groups for the main group typed. An empty box (0) and an unknown name (-1) both
// leave the list as it was.
void FrmOpStkVOK::mainGroupLeft() {
    const long long mainId = groupIdOf(cboMnGrp);
    if (mainId <= 0) return;
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("Select PrdGrpId, PrdGrpName from PrdGrpMst where "
                                          "PrdGrpMnId = ? order by PrdGrpName"),
                           {mainId});
    QList<QPair<QString, long long>> subs;
    while (q.next()) subs << qMakePair(q.value(1).toString(), q.value(0).toLongLong());
    // A main group without sub groups leaves the list as it was.
    if (subs.isEmpty()) return;
    // clear() and an index of -1 both wipe the text of the box, so it is saved first and put back
    // last. A sub group that does not belong to the new main group thus stays visible as text, and
    // groupIdOf() gives -1 for it.
    const QString typed = cboSubGrp->currentText();
    cboSubGrp->clear();
    for (const auto& [name, id] : subs) cboSubGrp->addItem(name, id);
    cboSubGrp->setCurrentIndex(cboSubGrp->findText(typed));
    cboSubGrp->setEditText(typed);
}

// Gives three kinds of answer: the group's id, 0 for an empty box, and -1 for a text that is not
// in the list. Callers must keep 0 and -1 apart, as one means no choice and the other a choice
// that matches nothing.
long long FrmOpStkVOK::groupIdOf(const QComboBox* box) const {
    const QString text = box->currentText().trimmed();
    if (text.isEmpty()) return 0;
    // MatchFixedString compares whole texts without regard to case, so "tools" finds "Tools" but
    // "tool" does not.
    const int i = box->findText(text, Qt::MatchFixedString);
    // A name that names no group of the list selects nothing.
    return i >= 0 ? box->itemData(i).toLongLong() : -1;
}

// Loads in two steps: first the products of the chosen groups, then the stored lines of those
// products. The old lines are cleared before the party is checked, so a refused Show also leaves
// an empty grid with Save off.
void FrmOpStkVOK::show_() {
    resetGrid();
    long long party = 0;
    if (partyMode()) {
        party = partyTag();
        if (party <= 0) {
            prompter_.message(kOpeningSelectParty, kTitleValidation, MsgIcon::Information);
            TxtParty->setFocus();
            return;
        }
    }
    pic->setText(QStringLiteral("Now loading products..."));
    WriteResult read;
    products_ = loadOpeningProducts(session_, groupIdOf(cboMnGrp), groupIdOf(cboSubGrp), read);
    if (!read.error.description.isEmpty())
        prompter_.message(
            QStringLiteral("Populating %1 %2").arg(read.error.number).arg(read.error.description),
            QStringLiteral("Information Message"), MsgIcon::Information);
    QStringList names;
    for (const OpeningProduct& p : products_.products) names << p.name;
    Fg->setListItems(opcol::Name, names);
    // The upper end is at least 2, so the range never shrinks to a single value: no products or
    // one give 1 to 2, 40 products give 1 to 40. The bar is then set full at once.
    pg->setRange(1, qMax(2, int(products_.products.size())));
    pg->setValue(pg->maximum());
    // With no products there are no lines to look for. Save stays off, as only the end of this
    // method turns it on.
    if (products_.strPrdList.isEmpty()) return;

    pic->setText(QStringLiteral("Displaying op stock..."));
    // Cleared so that a failure of the first read is not told a second time as one of the lines.
    read = {};
    const QList<OpeningShownLine> lines = loadOpeningLines(
        session_, partyMode() ? OpeningStockTable::Party : OpeningStockTable::Store, products_,
        party, read);
    if (!read.error.description.isEmpty())
        prompter_.message(QStringLiteral("(Displaying) ") + read.error.description,
                          kTitleInformation, MsgIcon::Information);
    // One row more than there are lines: the last row is the empty entry line. Three stored lines
    // give four rows, and loops that run while r + 1 < rows() visit rows 0 to 2.
    Fg->setRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const OpeningShownLine& l = lines[r];
        // Keeps the figures as they were read, under the stored id. The grid holds only their
        // formatted text, so save() passes this record along with what the cells say.
        stored_.insert(l.stored.id, l.stored);
        Fg->setText(r, opcol::Code, l.code);
        Fg->setText(r, opcol::Name, l.name);
        Fg->setText(r, opcol::Qty, FormatAmount(l.stored.qty, 2));
        Fg->setText(r, opcol::Unit, l.unitName);
        Fg->setText(r, opcol::Qty2, PlainNumber(l.stored.qty4));
        Fg->setText(r, opcol::Unit2, l.unit1Name);
        Fg->setText(r, opcol::Rate, FormatAmount(l.stored.rate, 2));
        // The amount is worked out from the stored rate and quantity, not read: 4 at 12.5 shows
        // 50.
        Fg->setText(r, opcol::Amount, FormatAmount(l.stored.rate * l.stored.qty, 2));
        Fg->setText(r, opcol::PrdId, QString::number(l.stored.prdId));
        Fg->setText(r, opcol::UnitId, QString::number(l.stored.unitId));
        Fg->setText(r, opcol::Key, QString::number(l.stored.id));
        Fg->setText(r, opcol::Unit2Id, QString::number(l.stored.unitId1));
    }
    // Remembers whose lines are in the grid. save() compares it with the party then chosen, since
    // the party box can be changed without a new Show.
    shownParty_ = party;
    calcTotals();
    fillSearchList();
    pic->setText(QStringLiteral("Display stock completed."));
    CmdSave->setEnabled(true);
}

// Adds up the lines without the last row, which is the entry line.
void FrmOpStkVOK::calcTotals() {
    QList<OpeningCells> lines;
    for (int r = 0; r + 1 < Fg->rows(); ++r) lines << cellsOf(r);
    const OpeningTotals t = openingTotals(lines);
    lblTotQty->setText(t.qty);
    LblTotAmt->setText(t.amount);
}

// Lists each product of the grid once, in the order of the lines: one that stands in rows 1 and 4
// gets a single entry.
void FrmOpStkVOK::fillSearchList() {
    CboSrchPrd->clear();
    QSet<long long> seen;
    for (int r = 0; r + 1 < Fg->rows(); ++r) {
        const long long id = Fg->text(r, opcol::PrdId).toLongLong();
        if (id <= 0 || seen.contains(id)) continue;
        seen.insert(id);
        CboSrchPrd->addItem(Fg->text(r, opcol::Name), id);
    }
    // Undoes the choice of the first item that filling the list makes, so the search box starts
    // empty.
    CboSrchPrd->setCurrentIndex(-1);
    CmdSearch->setEnabled(false);
}

// The check on leaving the search box: true lets the focus go, false keeps it there. The name is
// looked up in the company's product master, ignoring case and outer blanks, and not in the grid.
// A product without a line therefore passes here, and search() then simply finds no row.
bool FrmOpStkVOK::searchProductLeft() {
    const QString text = CboSrchPrd->currentText();
    if (text.isEmpty()) {
        CboSrchPrd->setProperty("tag", 0);
        CmdSearch->setEnabled(false);
        return true;
    }
    const long long id = GetSqlText(prompter_, session_.cnMst,
                                    QStringLiteral("Select PrdId from PrdMst where NewId = ? And "
                                                   "upper(trim(PrdName)) = ?"),
                                    {session_.intSelNewId, text.trimmed().toUpper()})
                             .toLongLong();
    CboSrchPrd->setProperty("tag", id);
    if (id > 0) {
        CmdSearch->setEnabled(true);
        return true;
    }
    prompter_.message(QStringLiteral("Product Name not found."), QStringLiteral("message"),
                      MsgIcon::Information);
    return false;
}

// Starts on the row after the cursor and wraps round, so pressing the button again moves to the
// next line of the same product. With 5 rows and the cursor on row 3 it tries 4, 0, 1, 2 and then
// 3 itself.
void FrmOpStkVOK::search() {
    const long long id = CboSrchPrd->property("tag").toLongLong();
    if (id <= 0) return;
    const int n = Fg->rows();
    // Without a cursor the row is -1, which is taken as 0.
    const int from = qMax(0, Fg->currentIndex().row());
    for (int step = 1; step <= n; ++step) {
        const int r = (from + step) % n;
        if (Fg->text(r, opcol::PrdId).toLongLong() != id) continue;
        Fg->setFocus();
        // Keeps the cursor's column but never lands on the serial number in column 0.
        Fg->placeCursor(r, qMax(1, Fg->currentIndex().column()));
        return;
    }
}

// Saves the whole grid in one call: every line with its stored original, if it has one, and the
// ids of the removed lines.
void FrmOpStkVOK::save() {
    Fg->closeEditor();
    // The button's state is the guard here: only a completed show_() turns it on, so a call before
    // that does nothing.
    if (!CmdSave->isEnabled()) return;
    long long party = 0;
    if (partyMode()) {
        party = partyTag();
        if (party <= 0) {
            prompter_.message(kOpeningSelectParty, kTitleValidation, MsgIcon::Information);
            return;
        }
        // The lines shown are another party's: a save would move them over.
        if (party != shownParty_) {
            prompter_.message(kOpeningPartyChanged, kTitleValidation, MsgIcon::Information);
            return;
        }
    }
    QList<OpeningStockLine> lines;
    for (int r = 0; r + 1 < Fg->rows(); ++r) {
        OpeningGridLine g;
        g.storedId = Fg->text(r, opcol::Key).toLongLong();
        g.prdId = Fg->text(r, opcol::PrdId).toLongLong();
        g.unitId = Fg->text(r, opcol::UnitId).toLongLong();
        g.unitId1 = Fg->text(r, opcol::Unit2Id).toLongLong();
        g.cells = cellsOf(r);
        // A new line has the id 0, which is never put into edited_, so it always goes over as not
        // edited.
        g.edited = edited_.contains(g.storedId);
        // A line added since Show is not in stored_ and is passed with a null original; that is
        // how openingLineToSave() can tell new from stored.
        auto it = stored_.constFind(g.storedId);
        lines << openingLineToSave(g, it == stored_.cend() ? nullptr : &*it);
    }
    const OpeningStockScope scope{session_.intSelNewId, session_.intSelOldId, session_.intLocId,
                                  party, session_.intUserId};
    // The table is chosen by the same test as in show_(), so that the stored ids go back to the
    // table they were read from.
    const WriteResult st = saveOpeningStock(
        session_, partyMode() ? OpeningStockTable::Party : OpeningStockTable::Store, scope, lines,
        removed_);
    if (!st) {
        // Nothing was written; the grid stays for another try.
        ShowSaveFailure(st, prompter_);
        return;
    }
    prompter_.message(kRecordsSavedMessage, kAppTitle, MsgIcon::Information);
    // New lines still have no stored id in the grid. Saving the same rows again would pass them as
    // new once more, so the user has to press Show to go on.
    resetGrid();
}

void FrmOpStkVOK::print() {
    StockRequest r;
    r.intDocId = kOpeningStockKind;
    // This is 0 in store mode.
    r.lngPrtyId = partyTag();
    r.strPrdIds = products_.strPrdList;
    ShowStockPrint(session_, r, this);
}

// --- lines

OpeningCells FrmOpStkVOK::cellsOf(int row) const {
    // The order must be that of the members of OpeningCells, as the values are assigned by
    // position.
    return {Fg->text(row, opcol::Qty), Fg->text(row, opcol::Qty2), Fg->text(row, opcol::Rate),
            Fg->text(row, opcol::Amount)};
}

void FrmOpStkVOK::setCells(int row, const OpeningCells& c) {
    Fg->setText(row, opcol::Qty, c.qty);
    Fg->setText(row, opcol::Qty2, c.qty2);
    Fg->setText(row, opcol::Rate, c.rate);
    Fg->setText(row, opcol::Amount, c.amount);
}

// The quantities, units, rate and amount stay closed until the line has a product, because
// commitCell() needs its id for the unit factor. Code and Name remain open, as they are where the
// product is chosen.
bool FrmOpStkVOK::cellKey(int row, int column) {
    if (column >= opcol::Qty && Fg->text(row, opcol::PrdId).isEmpty()) {
        prompter_.message(QStringLiteral("Please select the product first."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    return true;
}

// Refuses a second line of a product when the company's setting says so. Returns true only after
// the user has been told, so the caller needs no message of its own.
bool FrmOpStkVOK::duplicate(int row, long long prdId) {
    const QString option =
        shownRead(prompter_, [&](WriteResult& told) {
            // The setting is one character of a longer string. Its position is counted from 1
            // while mid() counts from 0, hence the minus 1.
            return settings::readNewRes1(session_.cnSys2, session_.intSelNewId, told);
        }).mid(settings::newres1::kDuplicatesRefused - 1, 1);
    if (accessVal(option) == 0) return false;  // duplicates allowed
    for (int r = 0; r < Fg->rows(); ++r) {
        // The line itself is skipped, so entering its own product again is no duplicate.
        if (r == row || Fg->text(r, opcol::PrdId).toLongLong() != prdId) continue;
        prompter_.message(kOpeningDuplicate, kTitleValidation, MsgIcon::Information);
        return true;
    }
    return false;
}

// Puts a chosen product into the line: the box typed in keeps the typed text, the other one is
// filled from the product. The quantities, rate and amount there are replaced by proposed ones.
// The Key column is left untouched, so a stored line given another product keeps its id and is
// saved as a change of that line.
void FrmOpStkVOK::fillLine(int row, const OpeningProduct& p, bool byCode, const QString& typed) {
    Fg->setText(row, opcol::PrdId, QString::number(p.id));
    Fg->setText(row, opcol::Name, byCode ? p.name : typed);
    Fg->setText(row, opcol::Code, byCode ? typed : p.code);
    auto unitName = [this](long long id) {
        return GetSqlText(prompter_, session_.cnMst,
                          QStringLiteral("Select UnitsName from UnitMst where UnitId = ?"), {id});
    };
    Fg->setText(row, opcol::UnitId, QString::number(p.unit1Id));
    Fg->setText(row, opcol::Unit, unitName(p.unit1Id));
    Fg->setText(row, opcol::Unit2Id, QString::number(p.unit2Id));
    Fg->setText(row, opcol::Unit2, p.unit2Id > 0 ? unitName(p.unit2Id) : QString());
    const double rate = GetProductRate(session_, QDate::currentDate(), p.id, 0, kRatePurchase);
    setCells(row, proposedOpeningCells(p.unitConv, rate));
    // Once the entry line is filled it must no longer be the last row, or the totals, the search
    // list and the save would all leave it out.
    Fg->ensureEmptyLastRow();
}

// The key has to be read before the row goes. Only a stored line is noted for deletion; one added
// since Show just disappears from the grid.
void FrmOpStkVOK::removeLine(int row) {
    const long long key = Fg->text(row, opcol::Key).toLongLong();
    if (key > 0) removed_ << key;
    Fg->removeGridRow(row);
    calcTotals();
}

// Takes a product by code or by name. Lookup, product record and duplicate check all come before
// fillLine(), so a refused entry leaves the line as it was.
CommitAnswer FrmOpStkVOK::productChosen(int row, bool byCode, const QString& text) {
    if (text.trimmed().isEmpty()) {
        for (int c : {opcol::Code, opcol::Name, opcol::PrdId}) Fg->setText(row, c, QString());
        // Emptying the code or name removes the line, except for the last row, which must remain
        // as the entry line.
        if (row + 1 < Fg->rows()) removeLine(row);
        // Nothing may be written after this, since the row may be gone and another may have its
        // number.
        return CommitAnswer::Stay;
    }
    const Looked found =
        kOpeningProducts.resolve(session_, byCode ? opcol::Code : opcol::Name, text);
    if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
    const auto p = openingProductOf(session_, found.id);
    if (!p) return CommitAnswer::Refuse;
    if (duplicate(row, p->id)) return CommitAnswer::Refuse;
    fillLine(row, *p, byCode, text);
    calcTotals();
    fillSearchList();
    return CommitAnswer::Write;
}

// Checks a typed cell and recalculates the rest of its line. The line's figures are taken before
// the change, and each calculation gets them together with the typed text; an empty result refuses
// the entry and leaves the line untouched.
CommitAnswer FrmOpStkVOK::commitCell(int row, int column, QString& text) {
    const OpeningCells now = cellsOf(row);
    const long long prdId = Fg->text(row, opcol::PrdId).toLongLong();
    auto factor = [&] {
        // The products of the last Show are tried first. A line can also hold a product outside
        // the chosen groups, and its factor is then read from the database.
        const auto p = products_.byId(prdId);
        if (p) return p->unitConv;
        return GetSqlNumber(prompter_, session_.cnMst,
                            QStringLiteral("Select UnitConv from PrdMst where PrdId = ?"), {prdId});
    };
    switch (column) {
        case opcol::Code:
        case opcol::Name:
            return productChosen(row, column == opcol::Code, text);
        case opcol::Qty: {
            const auto c = firstQtyTyped(now, text, factor());
            if (!c) return CommitAnswer::Refuse;
            setCells(row, *c);
            return CommitAnswer::Write;
        }
        case opcol::Qty2: {
            // A zero second quantity is refused before the question about working back is asked.
            if (accessVal(text) == 0) return CommitAnswer::Refuse;
            const double f = factor();
            // Without a factor there is no first quantity to work back to.
            const bool reverse =
                f != 0 && prompter_.message(kReverseQtyQuestion, kAppTitle, MsgIcon::Question,
                                            MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
            const auto c = secondQtyTyped(now, text, f, reverse);
            if (!c) return CommitAnswer::Refuse;
            setCells(row, *c);
            return CommitAnswer::Write;
        }
        case opcol::Rate:
        case opcol::Amount: {
            // A cell left blank changes nothing: the rate and amount of the line stay as they
            // were.
            if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
            const auto c = column == opcol::Rate ? rateTyped(now, text) : amountTyped(now, text);
            // No result here means that the line has no quantity to calculate with, which is what
            // the message asks for.
            if (!c) {
                prompter_.message(QStringLiteral("Please enter Quantity."), kTitleValidation,
                                  MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            setCells(row, *c);
            // The typed text is replaced by the figure just calculated, so that the cell agrees
            // with the rest of the line.
            text = column == opcol::Rate ? c->rate : c->amount;
            return CommitAnswer::Write;
        }
        case opcol::Unit:
        case opcol::Unit2: {
            // Both units are taken alike.
            const int idColumn = column == opcol::Unit ? opcol::UnitId : opcol::Unit2Id;
            // Unit is passed for both columns because it is the only unit column kOpeningProducts
            // knows; idColumn alone decides which id is set. Changing a unit does not recalculate
            // the quantities.
            const Looked unit = kOpeningProducts.resolve(session_, opcol::Unit, text);
            if (!lookedOrTold(unit, prompter_)) return CommitAnswer::Refuse;
            Fg->setText(row, idColumn, unit.id > 0 ? QString::number(unit.id) : QString());
            return CommitAnswer::Write;
        }
        default:
            return CommitAnswer::Write;
    }
}

}  // namespace hal

#include "moc_opening_stock_screen.cpp"
