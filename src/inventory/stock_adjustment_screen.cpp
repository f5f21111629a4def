/*
 * Runs one stock adjustment window for the kind of document that docId picks, from typing or
 * searching to saving, printing and deleting. The constructor builds the header, the grid and the
 * document controller in that order and ends with cancel, which brings the empty idle screen.
 * Entries pass through cellKey and commitCell into the grid, whose hidden columns carry the
 * product and unit ids; save reads them back through linesOnScreen, and showSaved goes the other
 * way through fillLines. sf1Id_ is the document shown, with 0 for none, while lngTemp_ is the one
 * that print goes by.
 */
#include "inventory/stock_adjustment_screen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/product_rates.h"
#include "security/passwords.h"
#include "trade/document_controller_screen.h"
#include "trade/product_column.h"

namespace hal {

namespace {

// Columns of the line grid.
namespace adjcol {
// The numbers must follow the order of the titles in kAdjustmentFormat, with the serial number at
// 0. Their order also counts: cellKey compares columns with Qty, and buildGrid walks from Code to
// Amount. PrdId and UnitId are hidden and hold the ids that are saved.
constexpr int Code = 1, Name = 2, Qty = 3, Unit = 4, Rate = 5, Amount = 6, PrdId = 7, UnitId = 8;
}  // namespace adjcol

// The code and the unit; a name may be added to the master instead.
const ProductColumn kAdjustmentProducts{.code = adjcol::Code, .unit = adjcol::Unit};

// The two empty titles at the end stand for columns 7 and 8, the product and unit ids. A column
// added here needs its number in adjcol moved as well.
const QString kAdjustmentFormat = QStringLiteral(
    "Sr.|Prod.Code|Prod Name                                                                   "
    "|>Qty        |>Unit         |>Rate            |>Amount        ||");

// The checks, the computed amounts and the saved lines read their figures through this one
// function, so that a text means the same number in each of them.
double adjNumber(const QString& text) {
    return accessVal(text);
}

// The frame's commands with Print; these windows write "Save&Print" without
// the blanks of the frame's caption.
QList<DocCommandButton> adjustmentCommands() {
    // The list is a copy, so the new caption stays with these windows. In the caption a single &
    // marks the shortcut letter and && shows as one &.
    QList<DocCommandButton> commands = DocumentFrame::commandsWithPrint();
    for (DocCommandButton& b : commands)
        if (b.command == DocCommand::SaveAndPrint) b.caption = QStringLiteral("S&ave&&Print");
    return commands;
}

}  // namespace

// --- "Search for Stock"

SearchPickLayout stockSearchLayout() {
    SearchPickLayout l;
    l.objectName = QStringLiteral("frmSearchStk");
    l.caption = QStringLiteral("Search for Stock");
    l.titles = {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Doc Id")};
    // The width of 0 keeps the Doc Id column out of sight. The three widths and titles must match
    // the three cells that stockPickRows makes for a row.
    l.widthsTwips = {2500, 1500, 0};
    l.widthTwips = 4755;
    l.heightTwips = 6060;
    l.leftTwips = 3800;
    l.topTwips = 1500;
    l.emptyMessage = QStringLiteral("There is no Stock Information.");
    l.emptyTitle = QStringLiteral("Search for Voucher");
    l.answerChosenRow = true;
    // The documents show in the order they were made until a title is
    // clicked.
    l.sortedAtStart = false;
    return l;
}

// Turns each document into a row whose cells follow the titles of stockSearchLayout: prefix SA and
// number 12 become "SA  12", then the date, then the id. The id also leads the row as a number,
// apart from its text in the third cell. The order of the rows is kept.
QList<SearchPickRow> stockPickRows(const QList<StockDocRow>& rows) {
    QList<SearchPickRow> out;
    for (const StockDocRow& r : rows)
        out << SearchPickRow{
            r.sf1Id,
            {r.docPrefix + QStringLiteral("  ") + QString::number(r.docNo),
             r.docDate.toString(QStringLiteral("dd/MMM/yyyy")), QString::number(r.sf1Id)}};
    return out;
}

// Reads the documents of the kind and lets the clerk pick one. When the read fails, the error is
// told and 0 comes back without the list being opened, so a failed read is not taken for an empty
// list.
long long PickStockDocument(const Session& session, int docId, Prompter& prompter,
                            QWidget* parent) {
    WriteResult read;
    const QList<StockDocRow> rows = stockAdjustmentRows(session, docId, read);
    if (!read.error.description.isEmpty()) {
        prompter.message(QStringLiteral("(Activate) ") + read.error.description, kTitleInformation,
                         MsgIcon::Information);
        return 0;
    }
    return frmSearchDoc::pick(stockSearchLayout(), stockPickRows(rows), prompter, parent);
}

// --- the window

FrmStockAdjustment::FrmStockAdjustment(Session& session, int docId, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(appPrompter()),
      kind_(stockAdjustmentKind(docId)) {
    // The order of the steps below matters: the controller is handed the header's boxes, so these
    // must exist first, and answerCommands needs the controller that buildController makes.
    setObjectName(kind_.formName);
    setWindowTitle(kind_.caption);
    kit::place(this, 400, 550, 11160, 5775);
    auto* layout = new QVBoxLayout(this);
    // Print is one of the frame's commands, so that a prefix left for it
    // proposes no number over the document it prints.
    frame_ = new DocumentFrame(this, adjustmentCommands());
    layout->addWidget(frame_);
    buildHeader();
    buildGrid();
    buildController();
    answerCommands(
        this, frame_, *doc_, [this](bool printIt) { save(printIt); },
        [this](DocCommand c) {
            // The boxes may hold a prefix or number typed for a search, so they go back to the
            // shown document before the print. Returning true marks the command as answered here.
            if (c == DocCommand::Print) {
                showStoredNumber();
                print();
                return true;
            }
            if (c != DocCommand::Edit) return false;
            // Nothing happens here when the edit is refused. Once it is allowed, the stored prefix
            // and number are put back, because save takes both from the boxes and would otherwise
            // store what was typed there for a search.
            if (editDocument(*doc_, {})) {
                grid()->closeEditor();
                DTPDate->setFocus();
                showStoredNumber();
            }
            return true;
        });
    askOnClose(this, *doc_);
    installScreenKeys(this);
    // A product added from another window joins the name list.
    productListener_ =
        ListenForAddedProducts([this](long long, const QString&) { fillProductList(); });
    // This comes last because it uses the grid, the date box and the controller.
    cancel();
}

FrmStockAdjustment::~FrmStockAdjustment() {
    // The listener holds this window's pointer, so it must be taken off before the window is gone;
    // a product added later would otherwise call into a destroyed object.
    StopListeningForAddedProducts(productListener_);
}

EntryGrid* FrmStockAdjustment::grid() const {
    return frame_->grid();
}

void FrmStockAdjustment::buildHeader() {
    using kit::FieldKind;
    kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        {{FieldKind::Label, {}, {}, 0, 0, "Doc"},
         kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 2, "Prefix"}.limitedTo(
             20),
         kit::FieldPlace{FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 4, "No"}.limitedTo(9),
         {FieldKind::Date, "DTPDate", &DTPDate, 0, 6, "Date"}});
    frame_->headerLayout()->setColumnStretch(7, 1);
    kit::refuseApostrophe(TxtDocPrefix);
    // Digits alone, with the limit of nine, keep the number well inside the long long that save
    // turns it into. An empty box passes too and is read as 0.
    TxtDocNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtDocNo));
    DTPDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    selectAllOnFocus(TxtDocPrefix);
    selectAllOnFocus(TxtDocNo);

    cmdPrint = frame_->button(DocCommand::Print);
    // The date is fitted into the financial year only while a document is being edited; in the
    // other modes it stays as given. save fits it once more.
    fitOnLeaving(DTPDate, [this](const QDate& d) {
        return frame_->isEditing()
                   ? FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_)
                   : d;
    });
}

// Called when the grid is built and again whenever a product is added elsewhere, so the list is
// read anew instead of being patched with the one product.
void FrmStockAdjustment::fillProductList() {
    grid()->setListItems(adjcol::Name, productNameList(session_));
}

void FrmStockAdjustment::buildGrid() {
    EntryGrid* g = grid();
    g->setFormatString(kAdjustmentFormat);
    g->setListsDropDown(true);
    g->setColumnEditing(adjcol::Code, {CellKind::Text, {}, {}, 20});
    g->setColumnEditing(adjcol::Name, {CellKind::List, {}, {}, 200, true});
    const CellEditing figure{CellKind::Numeric, QStringLiteral("./0123456789"),
                             QStringLiteral("+,-./0123456789"), 0};
    for (int c : {adjcol::Qty, adjcol::Rate, adjcol::Amount}) g->setColumnEditing(c, figure);
    g->setColumnEditing(adjcol::Unit, {CellKind::List, {}, {}, 0, true});
    for (int c : {adjcol::PrdId, adjcol::UnitId}) {
        g->setColumnKind(c, CellKind::Locked);
        g->setColumnHidden(c, true);
    }
    // Every editor, left without Enter, hands the focus back to the grid.
    for (int c = adjcol::Code; c <= adjcol::Amount; ++c) {
        // The settings made above are read back and one flag is changed, so this loop must run
        // after them; set earlier, the flag would be lost with the next setColumnEditing of that
        // column.
        CellEditing e = g->editingOf(0, c);
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    g->setEditorName(adjcol::Name, QStringLiteral("cmbPrd"));
    g->setEditorName(adjcol::Unit, QStringLiteral("cmbUnit"));
    for (int c : {adjcol::Code, adjcol::Qty, adjcol::Rate, adjcol::Amount})
        g->setEditorName(c, QStringLiteral("txtGrid"));
    fillProductList();
    g->setListItems(adjcol::Unit, unitShortNameList(session_));
    // A line counts as filled by its hidden product id and not by the name shown, since a name may
    // be typed without a product having been chosen.
    g->rowFilled = [g](int row) { return !g->text(row, adjcol::PrdId).isEmpty(); };
    // Enter on the name of a line without a product ends the lines: the
    // focus moves on out of the grid.
    g->enterLeaves = [g](int row, int column) {
        return column == adjcol::Name && g->text(row, adjcol::PrdId).isEmpty();
    };
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return cellKey(row, column); };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    // A line without a product passes, so that the empty last line does not hold the clerk back. A
    // line with a product needs a quantity above zero, or it is told and refused.
    g->rowCheck = [this, g](int row) {
        if (g->text(row, adjcol::PrdId).isEmpty() || adjNumber(g->text(row, adjcol::Qty)) > 0)
            return true;
        prompter_.message(kQuantityNotZero, kTitleValidation, MsgIcon::Information);
        return false;
    };
    // Leaving the lines for another box checks the line the cursor is on.
    g->checkRowOnLeaving();
}

// Describes this kind of document to the controller in two parts: what to ask and call for its
// data, then which boxes and methods of the window serve it. The callbacks hold this window's
// pointer and read its fields when they are called, not now.
void FrmStockAdjustment::buildController() {
    DocumentKind k;
    k.formName = kind_.formName;
    k.docId = kind_.docId;
    k.caption = kind_.caption;
    k.proposedPrefix = [this](WriteResult&) {
        return adjustmentProposedPrefix(session_, kind_.docId);
    };
    k.nextNumber = [this](const QString& prefix, WriteResult&) {
        return adjustmentNextNo(session_, kind_.docId, prefix);
    };
    k.find = [this](const QString& prefix, long long number, WriteResult&) {
        return adjustmentFind(session_, kind_.docId, prefix, number);
    };
    k.series = [this](const QString& prefix) {
        return adjustmentSeries(session_, kind_.docId, prefix);
    };
    k.addQuestion = QStringLiteral("Do you want to add new record?");
    k.noRecordsTitle = QStringLiteral("Search Record");
    k.noRecordsIcon = MsgIcon::Information;
    k.lastOfSeries = QStringLiteral("Last record of the series");
    k.firstOfSeries = QStringLiteral("First record of the series");
    k.password = [this] { return CheckEditDeletePassword(session_, prompter_); };
    k.mayEdit = [this](long long, WriteResult&) {
        return CheckEditDeletePassword(session_, prompter_);
    };
    // A failed delete is told here, and the controller learns just whether it went through; the
    // result it passes in is left untouched.
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = deleteStockAdjustment(session_, id);
        ShowSaveFailure(st, prompter_);
        return st.ok;
    };
    // The boxes name the document the question is about.
    k.mayDelete = [this](long long, WriteResult&) {
        showStoredNumber();
        return true;
    };
    k.deleteQuestion = kind_.deleteQuestion;
    k.closeQuestion = QStringLiteral("Are you sure to Quit?");
    k.closeDefaultsToNo = true;

    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPDate};
    parts.shown = [this] { return sf1Id_; };
    parts.show = [this](long long id) { showSaved(id); };
    parts.clear = [this] { cancel(); };
    parts.cancel = parts.clear;
    // The grid opens in each mode but Idle. While a saved document is merely shown, it can be
    // moved through, but cellKey refuses its cells.
    parts.modeShown = [this](DocMode mode) { grid()->setEnabled(mode != DocMode::Idle); };
    parts.newNumber = digitsTypedNumber;
    // "No" and a search put the shown document's number back; a search that
    // chose nothing shows that document again.
    parts.showStoredNumber = [this] { showStoredNumber(); };
    parts.reshowsWhenNonePicked = true;
    parts.picker = [this] { return PickStockDocument(session_, kind_.docId, prompter_, this); };
    // The description is moved into the controller here, so k must not be used after this call.
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        // "No records" empties the boxes, the date and the lines; walking
        // back also resets the screen.
        w.seriesEmpty = [this] {
            TxtDocPrefix->clear();
            TxtDocNo->clear();
            DTPDate->setDate(QDate::currentDate());
            fillLines(nullptr);
        };
        w.seriesEmptyGoingBack = [this] { cancel(); };
    });
}

// Reads the document again by sf1Id_ and writes only the prefix and number; date and lines stay.
// With no document shown, or one that cannot be loaded, both boxes are emptied.
void FrmStockAdjustment::showStoredNumber() {
    const auto d = sf1Id_ ? loadStockAdjustment(session_, sf1Id_) : std::nullopt;
    TxtDocPrefix->setText(d ? d->docPrefix : QString());
    TxtDocNo->setText(d ? QString::number(d->docNo) : QString());
}

// --- showing

QString FrmStockAdjustment::qtyText(double qty) const {
    return kind_.twoDecimalFigures ? FormatAmount(qty, 2) : PlainNumber(qty);
}

// Used for the rate that fillLine proposes. Rates of a saved document are written with two
// decimals by fillLines, whatever the kind.
QString FrmStockAdjustment::proposedRateText(double rate) const {
    return kind_.twoDecimalFigures ? FormatAmount(rate, 2) : PlainNumber(rate);
}

// Shows the document's lines, or an empty grid for null. There is one row more than lines, for the
// next entry: three lines give four rows, null gives one. Code, name and unit are looked up by id
// in the masters, so they show what the masters hold now, and the amount is worked out again:
// quantity 3 at rate 12.50 gives 37.50.
void FrmStockAdjustment::fillLines(const StockAdjustment* doc) {
    EntryGrid* g = grid();
    // The open editor belongs to a cell of the old lines, so it is closed before the rows are
    // replaced.
    g->closeEditor();
    const int n = doc ? int(doc->lines.size()) : 0;
    g->setRows(n + 1);
    for (int r = 0; r < n; ++r) {
        const StockAdjustmentLine& l = doc->lines[r];
        const QVariantList id{l.prdId};
        g->setText(r, adjcol::Code,
                   GetSqlText(prompter_, session_.cnMst,
                              QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), id));
        g->setText(r, adjcol::Name,
                   GetSqlText(prompter_, session_.cnMst,
                              QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), id));
        g->setText(r, adjcol::Qty, qtyText(l.qty));
        g->setText(r, adjcol::Unit,
                   GetSqlText(prompter_, session_.cnMst,
                              QStringLiteral("Select UnitsName from UnitMst where UnitId = ?"),
                              {l.unitId}));
        g->setText(r, adjcol::Rate, FormatAmount(l.rate, 2));
        g->setText(r, adjcol::Amount, FormatAmount(l.qty * l.rate, 2));
        g->setText(r, adjcol::PrdId, QString::number(l.prdId));
        g->setText(r, adjcol::UnitId, QString::number(l.unitId));
    }
}

// Brings the window back to idle with no document, no lines, the default dates and a proposed
// prefix. lngTemp_ is left alone on purpose of order: save calls this before print, and print goes
// by lngTemp_.
void FrmStockAdjustment::cancel() {
    sf1Id_ = 0;
    fillLines(nullptr);
    TxtDocNo->clear();
    SetDefaultDates(this, session_);
    doc_->setMode(DocMode::Idle);
    doc_->proposePrefix().show(prompter_);
}

void FrmStockAdjustment::showSaved(long long sf1Id) {
    WriteResult e;
    const auto d = loadStockAdjustment(session_, sf1Id, e);
    // A document that is missing or belongs to another kind leaves the window as it was, because
    // the return comes before the first change. A message appears only when the load reported an
    // error.
    if (!d || d->docId != kind_.docId) {
        if (!e.error.description.isEmpty())
            prompter_.message(e.error.description, kAppTitle, MsgIcon::Exclamation);
        return;
    }
    sf1Id_ = d->sf1Id;
    lngTemp_ = d->sf1Id;
    TxtDocPrefix->setText(d->docPrefix);
    TxtDocNo->setText(QString::number(d->docNo));
    DTPDate->setDate(d->docDate);
    fillLines(&*d);
    doc_->setMode(DocMode::Showing);
}

// Collects the lines for the check and the save. The loop stops one row short, since the last row
// is the empty one for the next entry: of four rows, 0 to 2 are read. The amount is not collected,
// as it follows from quantity and rate.
QList<StockAdjustmentLine> FrmStockAdjustment::linesOnScreen() const {
    QList<StockAdjustmentLine> out;
    const EntryGrid* g = grid();
    for (int r = 0; r + 1 < g->rows(); ++r)
        out << StockAdjustmentLine{
            g->text(r, adjcol::PrdId).toLongLong(), adjNumber(g->text(r, adjcol::Qty)),
            g->text(r, adjcol::UnitId).toLongLong(), adjNumber(g->text(r, adjcol::Rate))};
    return out;
}

// --- commands

void FrmStockAdjustment::save(bool printIt) {
    // The editor is closed before the cells are read below, so that no cell is still being edited
    // while the lines are collected.
    EntryGrid* g = grid();
    g->closeEditor();
    // Leaving the date box fits the date as well, but a save can be started while the focus is
    // still in it, so it is fitted again before it is stored.
    DTPDate->setDate(
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPDate->date(), prompter_));
    StockAdjustment d;
    // The id goes along only in Edit mode; in the others 0 marks a new document, even if another
    // one is still held in sf1Id_.
    d.sf1Id = doc_->mode() == DocMode::Edit ? sf1Id_ : 0;
    d.docId = kind_.docId;
    d.docPrefix = TxtDocPrefix->text();
    d.docNo = TxtDocNo->text().trimmed().toLongLong();
    d.docDate = DTPDate->date();
    d.lines = linesOnScreen();
    if (const std::optional<Refusal> refusal = checkStockAdjustment(d.lines)) {
        showRefusal(this, prompter_, *refusal, adjcol::Qty);
        return;
    }
    const SaveOutcome out = saveStockAdjustment(session_, d);
    // What the save has to tell is shown whether or not it succeeded, so this stands before the
    // test of saved.
    out.told.show(prompter_);
    // After a failure the screen keeps what was typed.
    if (!out.saved) return;
    lngTemp_ = d.sf1Id;
    // The controller gets the prefix and number from the outcome of the save and not from the
    // boxes, and gets them before cancel clears the number.
    doc_->saved(out.docPref, out.docNo);
    prompter_.message(QStringLiteral("Record Saved."), kAppTitle, MsgIcon::Information);
    doc_->closeSeries();
    cancel();
    TxtDocPrefix->setFocus();
    if (printIt) print();
}

void FrmStockAdjustment::print() {
    // Without an id there is nothing to print, and the command ends without a message.
    if (lngTemp_ <= 0) return;
    StockRequest r;
    r.intDocId = kind_.docId;
    r.lngTemp = lngTemp_;
    ShowStockPrint(session_, r, this);
}

// --- lines

bool FrmStockAdjustment::cellKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    if (column >= adjcol::Qty && grid()->text(row, adjcol::PrdId).isEmpty()) {
        prompter_.message(QStringLiteral("Please select the product first."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    if (column > adjcol::Qty && !(adjNumber(grid()->text(row, adjcol::Qty)) > 0)) {
        prompter_.message(QStringLiteral("Please enter Quantity."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    return true;
}

// Takes the product off a line and removes the line unless it is the last, which must stay for the
// next entry. Of four rows, row 2 is removed, but row 3 is just emptied.
void FrmStockAdjustment::emptyProduct(int row) {
    EntryGrid* g = grid();
    for (int c : {adjcol::Code, adjcol::Name, adjcol::PrdId}) g->setText(row, c, QString());
    if (row + 1 < g->rows()) g->removeGridRow(row);
}

// Fills a line for a newly chosen product: its first unit, quantity 1 and the rate for the date in
// the date box. Choosing a product again on a filled line therefore replaces the quantity, unit
// and rate typed before. Code and name are left to productChosen and the commit.
void FrmStockAdjustment::fillLine(int row, long long prdId) {
    EntryGrid* g = grid();
    const long long unitId =
        GetSqlText(prompter_, session_.cnMst,
                   QStringLiteral("Select PrdUnit1Id from PrdMst where PrdId = ?"), {prdId})
            .toLongLong();
    const double rate = GetProductRate(session_, DTPDate->date(), prdId, 0, kind_.rateOption);
    g->setText(row, adjcol::PrdId, QString::number(prdId));
    g->setText(row, adjcol::UnitId, QString::number(unitId));
    g->setText(
        row, adjcol::Unit,
        GetSqlText(prompter_, session_.cnMst,
                   QStringLiteral("Select UnitsName from UnitMst where UnitId = ?"), {unitId}));
    g->setText(row, adjcol::Qty, qtyText(1));
    g->setText(row, adjcol::Rate, proposedRateText(rate));
    // The quantity was just set to 1, so the amount equals the rate.
    g->setText(row, adjcol::Amount, FormatAmount(rate, 2));
    // linesOnScreen leaves out the last row, so an empty one must follow the line just filled or
    // that line would not be saved.
    g->ensureEmptyLastRow();
}

// Finds the product for a typed name, or offers to add it. Kinds with addPromptFirst ask about
// adding first, and the second way is tried only if that gave no id. A result of 0 or less means
// no product, which productChosen refuses.
long long FrmStockAdjustment::productByName(const QString& name) {
    auto subGroup = [this] { return ChooseProductSubGroup(session_, this); };
    long long id = 0;
    if (kind_.addPromptFirst) {
        const AskedResult<long long> added = AddProductPrompt(session_, QString(), name, prompter_);
        added.st.show(prompter_);
        id = added.outcome;
    }
    if (id <= 0) id = OfferProductFromEntry(session_, name, subGroup, prompter_);
    return id;
}

// Commits a code or a name. The refusals return before fillLine, so a text that finds no product
// leaves the line's unit, quantity and rate as they were.
CommitAnswer FrmStockAdjustment::productChosen(int row, bool byCode, const QString& text) {
    if (text.trimmed().isEmpty()) {
        emptyProduct(row);
        // Stay and not Write, because emptyProduct may have removed the row, and the number would
        // then mean the line below it.
        return CommitAnswer::Stay;
    }
    long long prdId = 0;
    if (byCode) {
        const Looked found = kAdjustmentProducts.resolve(session_, adjcol::Code, text);
        if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
        prdId = found.id;
    } else {
        prdId = productByName(text);
        if (prdId <= 0) return CommitAnswer::Refuse;
    }
    fillLine(row, prdId);
    // The cell being committed gets its own text through Write, so only its counterpart is looked
    // up and set here: the name after a code, the code after a name.
    const QString other = byCode ? QStringLiteral("Select PrdName from PrdMst where PrdId = ?")
                                 : QStringLiteral("Select PrdCode from PrdMst where PrdId = ?");
    grid()->setText(row, byCode ? adjcol::Name : adjcol::Code,
                    GetSqlText(prompter_, session_.cnMst, other, {prdId}));
    return CommitAnswer::Write;
}

// Checks the text of a cell and brings the cells that depend on it into line. Those are set
// directly, while the committed cell takes its value from text, which a case may rewrite before it
// answers Write.
CommitAnswer FrmStockAdjustment::commitCell(int row, int column, QString& text) {
    EntryGrid* g = grid();
    switch (column) {
        case adjcol::Code:
        case adjcol::Name:
            return productChosen(row, column == adjcol::Code, text);
        case adjcol::Qty: {
            const double qty = adjNumber(text);
            // An empty, zero or negative quantity is refused, so the amount is worked out only
            // from a quantity above zero: 4 at a rate of 12.50 gives 50.00.
            if (!(qty > 0)) return CommitAnswer::Refuse;
            g->setText(row, adjcol::Amount,
                       FormatAmount(qty * adjNumber(g->text(row, adjcol::Rate)), 2));
            return CommitAnswer::Write;
        }
        case adjcol::Unit: {
            const Looked unit = kAdjustmentProducts.resolve(session_, column, text);
            if (!lookedOrTold(unit, prompter_)) return CommitAnswer::Refuse;
            // The id must change together with the name shown, because the save takes the unit
            // from the hidden column. A unit without an id empties it, and linesOnScreen then
            // reads 0. The rate is not touched.
            g->setText(row, adjcol::UnitId, unit.id > 0 ? QString::number(unit.id) : QString());
            return CommitAnswer::Write;
        }
        case adjcol::Rate:
        case adjcol::Amount: {
            // An empty Enter leaves the line as it was.
            if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
            const double qty = adjNumber(g->text(row, adjcol::Qty));
            const double value = adjNumber(text);
            // Rate and amount drive each other through the quantity. With quantity 4, a rate of
            // 12.5 sets the amount to 50.00, and an amount of 50 sets the rate to 12.50. An amount
            // at quantity zero leaves the rate alone, which avoids dividing by zero.
            if (column == adjcol::Rate)
                g->setText(row, adjcol::Amount, FormatAmount(qty * value, 2));
            else if (qty > 0)
                g->setText(row, adjcol::Rate, FormatAmount(value / qty, 2));
            // The typed figure itself is rewritten with two decimals, so 12.5 goes into the cell
            // as 12.50.
            text = FormatAmount(value, 2);
            return CommitAnswer::Write;
        }
        default:
            return CommitAnswer::Write;
    }
}

}  // namespace hal

#include "moc_stock_adjustment_screen.cpp"
