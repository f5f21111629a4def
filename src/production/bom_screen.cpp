/*
 * Runs the entry window for a bill of material: a header for the output product, one grid of
 * inputs and one of by-products, and the commands around them. The constructor reads the product
 * list, builds header and grids from it, and then binds the document controller, which calls back
 * to find, show, clear and delete bills. Ids, unit conversion and decimals that the boxes do not
 * show are kept in members and hidden grid columns, which must change together with the visible
 * text. Saving gathers everything into a Bom, validates and stores it, and then clears the window.
 */
#include "production/bom_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/dates.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_lookup.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "production/bom_search_screen.h"
#include "security/passwords.h"
#include "trade/document_controller_screen.h"

namespace hal {

using namespace production;

namespace {

const QString kValidationUpper = QStringLiteral("Validation Message");

}  // namespace

// The order of the build calls matters. The product list must be there before the header and the
// grids take their items from it, and buildController creates doc_, which both answerCommands and
// the closing cancel() use.
frmBOM::frmBOM(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("frmBOM"));
    setWindowTitle(QStringLiteral("BOM (Bill Of Material) Entry"));
    kit::place(this, 10, 0, 12015, 7815);
    auto* layout = new QVBoxLayout(this);
    // Print is a command of the frame: a prefix left for it proposes no number.
    frame_ = new DocumentFrame(this, DocumentFrame::commandsWithPrint());
    layout->addWidget(frame_);
    products_ = bomProducts(session_);
    buildHeader();
    buildGrids();
    buildController();
    answerCommands(
        this, frame_, *doc_, [this](bool printIt) { save(printIt); },
        [this](DocCommand c) {
            // Prints the saved bill by its id, not the figures on the screen; with no bill shown
            // the id is 0 and print() does nothing. The handler answers true for Print and Edit
            // and false for the other commands.
            if (c == DocCommand::Print) print(bomId_);
            if (c != DocCommand::Edit) return c == DocCommand::Print;
            // Only when editing has really begun does the focus move to the date; a refused
            // password leaves it where it was.
            if (editDocument(*doc_, {})) {
                inputGrid()->closeEditor();
                DTPDate->setFocus();
            }
            return true;
        });
    installScreenKeys(this);
    cancel();
}

frmBOM::~frmBOM() = default;

// The input grid is the frame's own; buildGrids only moves it onto a tab. It is therefore asked
// from the frame each time, while the by-products' grid is a member.
EntryGrid* frmBOM::inputGrid() const {
    return frame_->grid();
}

void frmBOM::buildHeader() {
    using kit::FieldKind;
    using kit::FieldPlace;
    // Each entry names a widget and gives the member that receives it, with row and column in the
    // header. Those members can be used only after placeFields has run.
    const QList<FieldPlace> fields = {
        FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix"}.limitedTo(20),
        FieldPlace{FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No"}.limitedTo(9),
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date"},
        {FieldKind::Text, "TxtPrdCode", &TxtPrdCode, 1, 1, "Output Product :"},
        {FieldKind::EditList, "CboProduct", &CboProduct, 1, 2, {}, {}, 4},
        {FieldKind::Text, "TxtQty", &TxtQty, 2, 1, "Quantity output"},
        {FieldKind::Label, {}, {}, 2, 2, "Unit"},
        {FieldKind::Label, "lblUnit", &lblUnit, 2, 3},
        {FieldKind::Text, "txtQty2", &txtQty2, 3, 1, "Quantity Conv"},
        {FieldKind::Label, {}, {}, 3, 2, "Unit"},
        {FieldKind::Label, "lblUnit2", &lblUnit2, 3, 3},
        {FieldKind::Check,
         "chkSec",
         &chkSec,
         3,
         4,
         "For out put product consider second unit for pending reports",
         {},
         2},
        {FieldKind::Text, "txtRmk", &txtRmk, 4, 1, "Narration / Remarks", {}, 5},
        {FieldKind::Text, "txtCpBOMNo", &txtCpBOMNo, 5, 1, "Copy BOM No :"},
        {FieldKind::Button, "cmdCpBOMNo", &cmdCpBOMNo, 5, 2, "Copy BOM No"},
    };
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    // The output product, by code or by name, never takes an apostrophe.
    for (QLineEdit* box : {TxtDocPrefix, TxtPrdCode, CboProduct->lineEdit()})
        kit::refuseApostrophe(box);
    // Every text box selects its whole text however the focus reaches it, so
    // that a proposed prefix or number is typed over.
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtPrdCode, TxtQty, txtQty2, txtRmk, txtCpBOMNo})
        selectAllOnFocus(box);
    // Digits only, so that toLongLong can read the text later. An empty box passes the validator,
    // and emptiness is dealt with where the number is used.
    for (QLineEdit* box : {TxtDocNo, txtCpBOMNo})
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    DTPDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The id travels as the item's data, which lets findData select a product by id even when
    // names are alike.
    for (const BomProduct& pr : products_) CboProduct->addItem(pr.name, pr.id);
    // A combo box selects the first item added to it, so the selection is taken back; otherwise a
    // new window would show a product nobody chose.
    CboProduct->setCurrentIndex(-1);
    dropDownOnFocus(CboProduct);
    // The quantities take a whole figure only (their keys: the point, the
    // slash and the digits).
    for (QLineEdit* figure : {TxtQty, txtQty2}) {
        kit::figureBox(figure);
        figure->setAlignment(Qt::AlignRight);
    }
    cmdCpBOMNo->setAutoDefault(false);

    cmdPrint = frame_->button(DocCommand::Print);
    cmdReports = kit::button(this, QStringLiteral("cmdReports"), QStringLiteral("Rep&orts"));
    cmdReports->setAutoDefault(false);
    frame_->extraButtons()->addWidget(cmdReports);

    // Checked each time either box is left (Cancel and Close check nothing);
    // a refusal keeps the focus.
    const auto checkOnLeave = [this](QWidget* box, bool byCode, std::function<QString()> text,
                                     const QString& missing) {
        // Returning true lets the focus go. Outside editing, or with an empty box, there is
        // nothing to check. The text comes through a function so that it is read at the moment of
        // leaving, not when the check is set up.
        setLeaveCheck(box, [this, byCode, text = std::move(text), missing] {
            const QString typed = text();
            if (!frame_->isEditing() || typed.trimmed().isEmpty()) return true;
            return outputTyped(byCode, typed, missing);
        });
    };
    checkOnLeave(
        TxtPrdCode, true, [this] { return TxtPrdCode->text(); },
        QStringLiteral("Product with this code not found."));
    checkOnLeave(
        CboProduct, false, [this] { return CboProduct->currentText(); },
        QStringLiteral("Product with this name not found."));
    // textEdited fires for typing only, not for setText. A saved bill can therefore be shown with
    // its stored second quantity, and code that sets the first quantity itself must call
    // quantityTyped() where the second is to follow.
    connect(TxtQty, &QLineEdit::textEdited, this, [this] { quantityTyped(); });
    connect(TxtQty, &QLineEdit::editingFinished, this, [this] {
        // An empty box stays empty instead of turning into a formatted zero.
        if (!TxtQty->text().isEmpty())
            TxtQty->setText(FormatAmount(accessVal(TxtQty->text()), outDecimals_));
    });
    connect(txtQty2, &QLineEdit::editingFinished, this, [this] { secondQuantityLeft(); });
    fitOnLeaving(DTPDate, [this](const QDate& d) {
        if (!frame_->isEditing()) return d;
        // A date outside the financial year is replaced by the one FitDateInYear returns, and the
        // user is told when it was moved. Outside editing the date is left alone, so an older bill
        // keeps its own.
        std::optional<UserMessage> moved;
        const QDate fitted = FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, moved);
        if (moved) moved->showOn(prompter_);
        return fitted;
    });
    connect(cmdCpBOMNo, &QPushButton::clicked, this, [this] { copyBom(); });
    // The bill-of-material reports' menu, by its form name.
    connect(cmdReports, &QPushButton::clicked, this, [this] {
        if (session_.screenOpener)
            session_.screenOpener->showScreen({QStringLiteral("RptBOMRpts"), false, {}, QString()});
    });
}

void frmBOM::buildGrids() {
    EntryGrid* in = inputGrid();
    SSTab1 = new QTabWidget(in->parentWidget());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab widget takes the grid's place in the layout first. addTab gives the grid a new
    // parent, after which its parentWidget() would no longer lead to this layout.
    in->parentWidget()->layout()->replaceWidget(in, SSTab1);
    Fg2 = kit::named<EntryGrid>(SSTab1, QStringLiteral("Fg2"));
    SSTab1->addTab(in, QStringLiteral("&Input"));
    SSTab1->addTab(Fg2, QStringLiteral("&Bi-Product"));
    // Tab and Enter run from the header through the tabs into the lines of
    // the tab in front, and on to the commands; the input grid was made
    // before the header and would else stand apart in the chain.
    QTabBar* tabs = SSTab1->tabBar();
    setTabOrder(cmdCpBOMNo, tabs);
    setTabOrder(tabs, in);
    setTabOrder(in, Fg2);
    // Connected after both tabs are added, so building the window moves no focus. A grid that is
    // disabled while the window is idle is passed over.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        QWidget* g = tab == 0 ? static_cast<QWidget*>(inputGrid()) : Fg2;
        if (g->isEnabled()) g->setFocus();
    });
    QStringList names;
    for (const BomProduct& p : products_) names << p.name;
    for (EntryGrid* g : {in, Fg2}) {
        // Both grids share the columns up to the unit. After that they differ: only inputs have
        // waste and net, and the rate and the two hidden ids stand in other columns, so these must
        // be picked by grid.
        const bool by = isByProduct(g);
        g->setFormatString(by ? kBomByProductFormat : kBomInputFormat);
        g->setListsDropDown(true);
        const int rate = by ? bomcol::ByRate : bomcol::Rate;
        const int prdId = by ? bomcol::ByPrdId : bomcol::PrdId;
        const int unitId = by ? bomcol::ByUnitId : bomcol::UnitId;
        g->setColumnEditing(bomcol::Code, {CellKind::Text, {}, {}, 0});
        // Leaving the product list runs the same checks as Enter.
        g->setColumnEditing(bomcol::Name, {CellKind::List, {}, {}, 0, true});
        g->setListItems(bomcol::Name, names);
        g->setColumnEditing(bomcol::Qty, {CellKind::Numeric, {}, {}, 0});
        g->setColumnKind(bomcol::Unit, CellKind::Locked);
        if (!by) {
            g->setColumnEditing(bomcol::Waste, {CellKind::Numeric, {}, {}, 0});
            g->setColumnKind(bomcol::Net, CellKind::Locked);
        }
        g->setColumnEditing(rate, {CellKind::Numeric, {}, {}, 0});
        for (int c : {prdId, unitId}) {
            g->setColumnKind(c, CellKind::Locked);
            g->setColumnHidden(c, true);
        }
        // An editor left without Enter hands the focus back to its grid
        // (the waste and the by-product's rate share a column).
        for (int c :
             {int(bomcol::Code), int(bomcol::Name), int(bomcol::Qty), int(bomcol::Waste), rate}) {
            // Takes the settings made above and changes a single flag, so this loop has to follow
            // the calls that set up the columns.
            CellEditing e = g->editingOf(0, c);
            e.focusBackOnLeave = true;
            g->setColumnEditing(c, e);
        }
        g->setEditorName(bomcol::Name, by ? QStringLiteral("CboPrd2") : QStringLiteral("CboPrd"));
        for (int c : {int(bomcol::Code), int(bomcol::Qty), int(bomcol::Waste), rate})
            g->setEditorName(c, by ? QStringLiteral("txtGrid2") : QStringLiteral("txtGrid"));
        // A line counts as filled by its hidden product id, not by the text in its code or name
        // cell.
        g->rowFilled = [g, prdId](int row) { return !g->text(row, prdId).isEmpty(); };
        g->keyCheck = [this, g](int row, int column, const QKeyEvent&) {
            return cellKey(g, row, column);
        };
        g->commitCheck = [this, g](int row, int column, QString& text) {
            return commitCell(g, row, column, text);
        };
        // A line without a product passes, which lets the empty last line be left. With a product,
        // the quantity must not be zero.
        g->rowCheck = [this, g, prdId](int row) {
            if (g->text(row, prdId).toLongLong() == 0) return true;
            if (accessVal(g->text(row, bomcol::Qty)) != 0) return true;
            prompter_.message(QStringLiteral("Quantity can not be zero."), kValidationUpper,
                              MsgIcon::Exclamation);
            return false;
        };
        // The lines left for another control check the line the cursor is
        // on; a refusal keeps the focus in the grid.
        g->checkRowOnLeaving();
    }
}

void frmBOM::buildController() {
    DocumentKind k;
    k.formName = objectName();
    k.caption = windowTitle();
    k.nextNumber = [this](const QString& prefix, WriteResult&) {
        return nextBomNo(session_, prefix);
    };
    // The controller works with ids, so a bill that is not found becomes 0, the same value bomId_
    // has when no bill is shown.
    k.find = [this](const QString& prefix, long long number, WriteResult&) -> long long {
        const auto b = findBom(session_, prefix, number);
        return b ? b->id : 0;
    };
    k.series = [this](const QString& prefix) { return bomSeries(session_, prefix); };
    k.addQuestion = QStringLiteral("Do you want to add new BOM Entry?");
    k.noRecordsTitle = QStringLiteral("Search BOM Entry");
    k.lastOfSeries = QStringLiteral("Last BOM Entry of the series");
    k.firstOfSeries = QStringLiteral("First BOM Entry of the series");
    k.password = [this] { return CheckEditDeletePassword(session_, prompter_); };
    k.mayEdit = [this](long long, WriteResult&) {
        return CheckEditDeletePassword(session_, prompter_);
    };
    // The failure is shown here and only success or failure is returned, so the WriteResult passed
    // in is not filled.
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = DeleteBom(session_, id);
        if (!st) st.show(prompter_, QStringLiteral("Information message"), MsgIcon::Exclamation);
        return bool(st);
    };
    k.deleteQuestion = QStringLiteral("Are you sure to delete this Record?");

    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPDate};
    // The controller asks for the shown bill through this function each time, so bomId_ is the one
    // place that says which bill the window holds.
    parts.shown = [this] { return bomId_; };
    parts.show = [this](long long id) { showSaved(id); };
    // A new bill begins on a cleared window, dated today.
    parts.clear = [this] { cancel(); };
    parts.cancel = parts.clear;
    parts.modeShown = [this](DocMode mode) {
        const bool editing = frame_->isEditing();
        cmdCpBOMNo->setEnabled(editing);
        cmdReports->setEnabled(true);
        // A shown bill's lines can be looked at on both tabs, not changed.
        SSTab1->setEnabled(true);
        // Looking at a bill needs the grids enabled so that the cursor can move in them; cellKey
        // turns down changes until editing begins.
        for (EntryGrid* g : {inputGrid(), Fg2}) g->setEnabled(mode != DocMode::Idle);
    };
    parts.newNumber = digitsTypedNumber;
    parts.picker = [this] { return PickBom(session_, BomListKind::Bills, prompter_, this); };
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        // "No" puts the shown bill's number back and keeps the focus in the
        // number box.
        w.addDeclined = [this] {
            // The prefix and number are read again from the master, because the boxes may already
            // hold what was typed for the new bill. With no bill shown, both are emptied.
            const auto b = bomId_ ? readBom(session_.cnMst, bomId_) : std::nullopt;
            TxtDocPrefix->setText(b ? b->docPref : QString());
            TxtDocNo->setText(b ? QString::number(b->docNo) : QString());
            TxtDocNo->setFocus();
        };
        // Unlike cancel(), clearFields leaves the prefix, number, date and mode as they are.
        w.seriesEmpty = [this] { clearFields(); };
        w.nonePicked = {};
    });
}

// --- showing

void frmBOM::clearFields() {
    // Members and boxes are cleared together. An id left behind would go into the next bill
    // unseen, since bomFromScreen reads the ids from the members and not from the boxes.
    bomId_ = 0;
    outPrdId_ = outUnitId_ = outUnit2Id_ = 0;
    unitConv_ = 0;
    outDecimals_ = 0;
    for (QLineEdit* e : {TxtPrdCode, TxtQty, txtQty2, txtRmk, txtCpBOMNo}) e->clear();
    CboProduct->setCurrentIndex(-1);
    CboProduct->setEditText(QString());
    lblUnit->clear();
    lblUnit2->clear();
    chkSec->setChecked(false);
    // Without a bill the grid is cut down to its one empty entry line.
    fillLines(inputGrid(), nullptr);
    fillLines(Fg2, nullptr);
}

void frmBOM::cancel() {
    clearFields();
    TxtDocPrefix->clear();
    TxtDocNo->clear();
    // The mode is set last, on a window that is already empty. doc_ must exist by then, so this
    // cannot be called before buildController.
    DTPDate->setDate(QDate::currentDate());
    doc_->setMode(DocMode::Idle);
}

void frmBOM::fillLines(EntryGrid* g, const Bom* bom) {
    // An open editor belongs to a cell of the old lines and is closed before the rows change
    // beneath it.
    g->closeEditor();
    const QList<QStringList> cells =
        bom ? bomLineCells(*bom, isByProduct(g), products_) : QList<QStringList>{};
    // One row more than the bill has, as the empty line for the next product: 3 lines give 4 rows.
    // bomFromScreen leaves that last row out again.
    g->setRows(int(cells.size()) + 1);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = bomcol::Code; c < cells[r].size(); ++c) g->setText(r, c, cells[r][c]);
}

void frmBOM::fillScreen(const Bom& b, bool keepIdentity) {
    // A copy passes true: the window keeps its own id, prefix, number and date and takes over only
    // the contents, so saving does not touch the bill copied from.
    if (!keepIdentity) {
        bomId_ = b.id;
        TxtDocPrefix->setText(b.docPref);
        TxtDocNo->setText(QString::number(b.docNo));
        DTPDate->setDate(b.docDate);
    }
    // The product may be absent from the window's list. Code, conversion and decimals then fall
    // back to empty and 0 and the name box selects nothing, but outPrdId_ still holds the bill's
    // product.
    const BomProduct* p = productById(b.outPrdId);
    outPrdId_ = b.outPrdId;
    outUnitId_ = b.outUnitId;
    outUnit2Id_ = b.outUnit2Id;
    unitConv_ = p ? p->unitConv : 0;
    outDecimals_ = p ? p->qtyDecimals : 0;
    TxtPrdCode->setText(p ? p->code : QString());
    CboProduct->setCurrentIndex(CboProduct->findData(b.outPrdId));
    TxtQty->setText(FormatAmount(b.outQty, outDecimals_));
    txtQty2->setText(FormatAmount(b.outQty2, outDecimals_));
    // The units the bill was saved with, whatever the product's units are now.
    const auto unitName = [this](long long unitId) {
        return unitId ? GetSqlText(prompter_, session_.cnMst,
                                   QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                                   {unitId})
                      : QString();
    };
    lblUnit->setText(unitName(b.outUnitId));
    lblUnit2->setText(unitName(b.outUnit2Id));
    txtRmk->setText(b.remark);
    chkSec->setChecked(b.secondUnitForPending);
    fillLines(inputGrid(), &b);
    fillLines(Fg2, &b);
    SSTab1->setCurrentIndex(0);
}

void frmBOM::showSaved(long long bomId) {
    WriteResult e;
    const auto b = readBom(session_.cnMst, bomId, e);
    // A bill that is simply not there leaves the window unchanged without a word; a message
    // appears only when the read itself failed.
    if (!b) {
        if (!e.error.description.isEmpty())
            prompter_.message(e.error.description, kAppTitle, MsgIcon::Exclamation);
        return;
    }
    fillScreen(*b, false);
    doc_->setMode(DocMode::Showing);
}

Bom frmBOM::bomFromScreen() const {
    Bom b;
    b.id = bomId_;
    b.docPref = TxtDocPrefix->text();
    b.docNo = TxtDocNo->text().trimmed().toLongLong();
    b.docDate = DTPDate->date();
    b.outPrdId = outPrdId_;
    b.outQty = accessVal(TxtQty->text());
    b.outUnitId = outUnitId_;
    b.outQty2 = accessVal(txtQty2->text());
    b.outUnit2Id = outUnit2Id_;
    b.secondUnitForPending = chkSec->isChecked();
    b.remark = txtRmk->text();
    // Every line but the empty last one.
    for (const EntryGrid* g : {inputGrid(), Fg2}) {
        QList<QStringList> cells;
        // The cells are gathered in grid column order, hidden ids included, because
        // readBomLineCells picks them out by position for the kind of grid named in its second
        // argument.
        for (int r = 0; r + 1 < g->rows(); ++r) {
            QStringList line;
            for (int c = 0; c < g->columns(); ++c) line << g->text(r, c);
            cells << line;
        }
        readBomLineCells(cells, isByProduct(g), b);
    }
    return b;
}

// --- commands

void frmBOM::save(bool printIt) {
    // Both editors are closed before any cell is read, so that no cell is still being edited when
    // the bill is gathered.
    inputGrid()->closeEditor();
    Fg2->closeEditor();
    Bom b = bomFromScreen();
    // An empty number box reads as 0 in the Bom, so the emptiness is passed separately for the
    // check to tell the two apart.
    if (const auto refusal = ValidateBom(session_, b, TxtDocNo->text().trimmed().isEmpty())) {
        // The inputs' grid is on the first tab.
        if (refusal->focus == inputGrid()->objectName()) SSTab1->setCurrentIndex(0);
        showRefusal(this, prompter_, *refusal, bomcol::Qty);
        return;
    }
    const WriteResult st = SaveBom(session_, b);
    if (!st) {
        // The screen keeps what was typed.
        if (st.deletedMeanwhile) {
            for (const UserMessage& m : st.notes) m.showOn(prompter_);
            prompter_.message(kDeletedMeanwhileMessage, kAppTitle, MsgIcon::Exclamation);
        } else {
            st.show(prompter_, kTitleInformation, MsgIcon::Exclamation);
        }
        return;
    }
    // The controller is given the prefix and number from the Bom before cancel() empties the
    // boxes.
    doc_->saved(b.docPref, b.docNo);
    st.show(prompter_);  // what the reads told on the way
    doc_->closeSeries();
    cancel();
    TxtDocPrefix->setFocus();
    // Uses the id in the Bom, because cancel() has already set bomId_ to 0.
    if (printIt) print(b.id);
}

void frmBOM::print(long long bomId) {
    // Covers the Print command with no bill shown, where bomId_ is 0.
    if (bomId <= 0) return;
    RptBom dialog(session_, BomRequest{bomId}, prompter_, this);
    dialog.exec();
}

void frmBOM::copyBom() {
    if (txtCpBOMNo->text().trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please enter valid BOM No."), kTitleInformation,
                          MsgIcon::Information);
        return;
    }
    // The number is looked up within the prefix now in the header: with prefix "A" and number 7,
    // bill A7 is copied and no other series is searched.
    const auto b = findBom(session_, TxtDocPrefix->text(), txtCpBOMNo->text().toLongLong());
    if (!b) {
        prompter_.message(QStringLiteral("Record not found"), kTitleInformation,
                          MsgIcon::Information);
        return;
    }
    fillScreen(*b, true);
    // Print goes by bomId_ and would show the stored bill, not the contents just copied onto the
    // screen.
    cmdPrint->setEnabled(false);
}

// --- output product

// The output product by its code or name; the header's own text when none.
bool frmBOM::outputTyped(bool byCode, const QString& text, const QString& missing) {
    // Looks the product up, rejects one that already stands in a line, and then sets every member
    // and box that depends on it. The false it returns keeps the focus in the box that is being
    // left.
    Looked found;
    const BomProduct* p = productBy(byCode, text, found);
    found.read.show(prompter_);
    if (!p) prompter_.message(missing, kValidationUpper, MsgIcon::Exclamation);
    if (!p ||
        (p->id != outPrdId_ && (duplicate(inputGrid(), p->id, -1) || duplicate(Fg2, p->id, -1)))) {
        // The product the boxes held before is no longer the bill's output.
        outPrdId_ = 0;
        return false;
    }
    outPrdId_ = p->id;
    // Both boxes are written whichever was typed in, so that code and name always belong to the
    // same product.
    TxtPrdCode->setText(p->code);
    CboProduct->setCurrentIndex(CboProduct->findData(p->id));
    outUnitId_ = p->unitId;
    lblUnit->setText(p->unitName);
    outUnit2Id_ = p->unit2Id;
    lblUnit2->setText(p->unit2Name);
    unitConv_ = p->unitConv;
    outDecimals_ = p->qtyDecimals;
    // Must follow the new conversion and decimals; called earlier, it would work out the second
    // quantity with those of the previous product.
    quantityTyped();
    return true;
}

void frmBOM::quantityTyped() {
    // With a conversion of 2.5, typing 12 gives 30. Without an output product the conversion is 0
    // and so is the result.
    txtQty2->setText(FormatAmount(accessVal(TxtQty->text()) * unitConv_, outDecimals_));
}

void frmBOM::secondQuantityLeft() {
    if (!frame_->isEditing()) return;
    const double second = accessVal(txtQty2->text());
    // An empty question means that there is nothing to ask and both quantities stay as they are.
    const QString question = conversionQuestion(accessVal(TxtQty->text()), second, unitConv_);
    if (question.isEmpty() ||
        prompter_.message(question, QStringLiteral("Confirmation question"), MsgIcon::Question,
                          MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // With a conversion of 2.5, a second quantity of 40 makes the first 16. The second is then
    // worked out again from the first as shown, so that the two agree after rounding to the
    // product's decimals.
    TxtQty->setText(FormatAmount(second / unitConv_, outDecimals_));
    quantityTyped();
}

// --- lines

const BomProduct* frmBOM::productById(long long id) const {
    // The pointer leads into products_ and is good only until the list is read again; null means
    // that the product is not in it.
    for (const BomProduct& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

// The product typed by code or by name, as the document grids find it; its
// code, name, units and decimals from the window's list, read again when the
// product came into the master after the window opened. Nothing after a
// refusal, which `found` holds with what its read told.
const BomProduct* frmBOM::productBy(bool byCode, const QString& text, Looked& found) {
    found = byCode ? lookProductByCode(session_, text)
                   : lookProductByName(session_, text, TypedBreak::Lf);
    if (!found) return nullptr;
    // Replaces the whole list, so a BomProduct pointer obtained earlier must not be used after
    // this call. The search is repeated below for the same reason.
    if (!productById(found.id)) products_ = bomProducts(session_);
    return productById(found.id);
}

bool frmBOM::duplicate(const EntryGrid* g, long long prdId, int row) {
    // A product may stand only once across inputs and by-products together, so both grids are
    // searched whichever one is being edited.
    for (const EntryGrid* grid :
         {static_cast<const EntryGrid*>(inputGrid()), static_cast<const EntryGrid*>(Fg2)}) {
        const int idColumn = isByProduct(grid) ? bomcol::ByPrdId : bomcol::PrdId;
        for (int r = 0; r < grid->rows(); ++r) {
            // The line being edited is no duplicate of itself. Lines without a product read as 0
            // and match no product's id.
            if (grid == g && r == row) continue;
            if (grid->text(r, idColumn).toLongLong() != prdId) continue;
            prompter_.message(QStringLiteral("Product is selected as Input Product."),
                              kValidationUpper, MsgIcon::Exclamation);
            return true;
        }
    }
    return false;
}

int frmBOM::decimalsOf(const EntryGrid* g, int row) const {
    // The decimals belong to the product of the line; a line without a known product gets none.
    const BomProduct* p =
        productById(g->text(row, isByProduct(g) ? bomcol::ByPrdId : bomcol::PrdId).toLongLong());
    return p ? p->qtyDecimals : 0;
}

bool frmBOM::cellKey(EntryGrid* g, int row, int column) {
    // False keeps the key from opening the cell. The cells are released from left to right: code
    // and name at once, the quantity after a product, and the columns beyond it after a quantity
    // above 0.
    if (!frame_->isEditing()) return false;
    const int prdId = isByProduct(g) ? bomcol::ByPrdId : bomcol::PrdId;
    if (column >= bomcol::Qty && g->text(row, prdId).toLongLong() == 0) {
        prompter_.message(QStringLiteral("Please select the product first."), kTitleValidation,
                          MsgIcon::Exclamation);
        return false;
    }
    if (column > bomcol::Qty && !(accessVal(g->text(row, bomcol::Qty)) > 0)) {
        prompter_.message(QStringLiteral("Quantity can not be zero."), kTitleValidation,
                          MsgIcon::Exclamation);
        return false;
    }
    return true;
}

CommitAnswer frmBOM::productCommitted(EntryGrid* g, int row, bool byCode, QString& text) {
    const bool by = isByProduct(g);
    const int prdId = by ? bomcol::ByPrdId : bomcol::PrdId;
    const int unitId = by ? bomcol::ByUnitId : bomcol::UnitId;
    if (text.trimmed().isEmpty()) {
        for (int c : {int(bomcol::Code), int(bomcol::Name), prdId}) g->setText(row, c, QString());
        // Clearing the product removes its line, except for the last row, which must stay as the
        // empty entry line.
        if (row + 1 < g->rows()) g->removeGridRow(row);
        return CommitAnswer::Stay;
    }
    Looked found;
    const BomProduct* p = productBy(byCode, text, found);
    found.read.show(prompter_);
    if (!p) {
        // A product the list could not read is refused as one not found; the
        // code's refusal is said with the window's exclamation.
        UserMessage refusal = found.refusal ? found.refusal->message
                              : byCode      ? UserMessage{kNoProductWithCode, kTitleValidation}
                                       : UserMessage{productNotFoundMessage(text, TypedBreak::Lf),
                                                     kTitleInformative, MsgIcon::Information};
        if (byCode) refusal.icon = MsgIcon::Exclamation;
        refusal.showOn(prompter_);
        return CommitAnswer::Refuse;
    }
    // A bill may not take or yield its own output product as a line. outputTyped guards the same
    // rule from the other side, when the output is chosen after the lines.
    if (p->id == outPrdId_) {
        prompter_.message(QStringLiteral("Product is selected as Output Product."),
                          QStringLiteral("Validatin Message"), MsgIcon::Exclamation);
        return CommitAnswer::Refuse;
    }
    if (g->text(row, prdId).toLongLong() != p->id && duplicate(g, p->id, row))
        return CommitAnswer::Refuse;
    // The cell being edited gets its text through the Write answer, so only its counterpart is set
    // here: a typed code fills in the name, a chosen name fills in the code.
    g->setText(row, byCode ? bomcol::Name : bomcol::Code, byCode ? p->name : p->code);
    g->setText(row, prdId, QString::number(p->id));
    g->setText(row, unitId, QString::number(p->unitId));
    g->setText(row, bomcol::Unit, p->unitName);
    // Only an input is given a proposed rate, taken for the bill's date. It replaces the rate in
    // the line, and a proposal of 0 leaves the cell empty.
    if (!by) {
        const double rate = proposedInputRate(session_, p->id, DTPDate->date());
        g->setText(row, bomcol::Rate, rate != 0 ? FormatAmount(rate, 2) : QString());
    }
    return CommitAnswer::Write;
}

CommitAnswer frmBOM::commitCell(EntryGrid* g, int row, int column, QString& text) {
    const bool by = isByProduct(g);
    // Code and name go first because they decide the product, and the decimals read below depend
    // on it.
    if (column == bomcol::Code || column == bomcol::Name)
        return productCommitted(g, row, column == bomcol::Code, text);
    const int d = decimalsOf(g, row);
    // Must be tested before the waste, since the by-products' rate stands in the column that holds
    // the waste in the input grid.
    if (column == (by ? bomcol::ByRate : bomcol::Rate)) {
        text = FormatAmount(accessVal(text), 2);
        return CommitAnswer::Write;
    }
    if (column == bomcol::Qty || (!by && column == bomcol::Waste)) {
        const bool waste = column == bomcol::Waste;
        // Quantity and waste are judged together: the typed figure is passed along with the other
        // one from the grid, and the flag tells which of the two was typed.
        const BomLineFigure f =
            bomLineFigure(waste, accessVal(text),
                          accessVal(g->text(row, waste ? bomcol::Qty : bomcol::Waste)), by, d);
        if (!f.accepted) {
            // Some figures are refused without a reason given; the cell is then refused silently.
            if (!f.refusal.isEmpty())
                prompter_.message(f.refusal, kValidationUpper, MsgIcon::Exclamation);
            return CommitAnswer::Refuse;
        }
        // The net cell is locked and not the one being committed, so it is written directly. The
        // typed text is replaced by its formatted form, which the grid takes with the Write
        // answer.
        if (!by) g->setText(row, bomcol::Net, f.net);
        text = f.text;
    }
    return CommitAnswer::Write;
}

}  // namespace hal

#include "moc_bom_screen.cpp"
