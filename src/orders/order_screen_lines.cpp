/*
 * Runs the entry of an order's lines and terms: it sets up the grids for a sales or a purchase
 * order, gates the keys, checks committed cells and takes over lines picked from links. An edited
 * figure, tax kind or product goes from the grid's callback into lineAt, which copies the row into
 * an OrderLine; a rule function changes that copy, writeLine puts it back and refreshFooter
 * follows. The kind's layout (kind_.lines) gives the column numbers where the two orders differ.
 * Two flags steer the checks: showing_ is on while link lines are written, and linked_ narrows
 * what may be edited. The grids have to exist before fillEntryLists gives them their lists.
 */
#include "orders/order_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_from_entry.h"
#include "orders/order_entry.h"
#include "orders/order_picker_screen.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_screen_grids.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/product_rates.h"
#include "printing/text_primitives.h"
#include "sales/quotation.h"
#include "security/passwords.h"
#include "settings/settings_formdef_screen.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/extra_fields_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"

// The order window's line grid (keys, commits, products and rows), its
// terms and extra fields, and the lines it takes from links.

namespace hal::orders {

using namespace ocol;

namespace {

const QString kOrderValidationTitle = QStringLiteral("Validation Message");

// The line grid's titles, as the order's format string gives them.
const QString kLineFormat = QStringLiteral(
    "Sr.No|Item Code                |Descrprion                                                    "
    "|Unit         |CT-3            |>Qty        |>Rate          |>Add Rate      |>Add Val       "
    "|>Amount        |>Disc Rate   |>DiscVal   |>E.D.%     |>ED Val   |>SubTotal      |Tax Type   "
    "|>Tax%    |>Tax Val   |>Total Amount    |   |   |   |   |   |   |   |   |");
// The purchase order's 33 titles, each padded to its column's width.
const QString kPurchaseLineFormat = QStringLiteral(
    "Sr.No|Item Code                |Descrprion                                               "
    "               |Unit         |Qty        |Rate          |Amount        |Disc Rate   "
    "|DiscVal   |Pack Chrg %    | Pack Chrg Val    |ED/ST     |ED/ST%     |ED Val          "
    "|Edu Cess %|Edu Cess Val  |HE Cess %|HE Cess Val |Tax Type|S.Tax%    |STax Val      "
    "|Total Amount    ||||||||||Remark                            |||");
// The titles stand in the order of termcol: Sr.No is column 0, then Name, Value and, under a blank
// title, the hidden Id. Moving a title means moving its constant too.
const QString kTermFormat = QStringLiteral(
    "Sr.No|Terms                                  |Value                                    |   ");
// Columns 0 to 4 in the order of fieldcol; "Valid" heads the hidden Rule column that commitField
// reads.
const QString kFieldFormat = QStringLiteral(
    "Sr.|Field Name                             |Field Value                                    "
    "|Field Id|Valid");

// Gives the first column of each row in the query's own order, so the sorting is up to the SQL. No
// rows give an empty list.
QStringList orderListOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QStringList out;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

// --- the line grid

void OrderWindow::buildGrids() {
    // The kind's builder sets the columns first; what follows is shared by both kinds and reaches
    // the differing columns through the layout.
    EntryGrid* g = grid();
    g->setObjectName(QStringLiteral("fg"));
    if (purchase())
        buildPurchaseGrid(g);
    else
        buildSalesGrid(g);
    const LineLayout& lay = *kind_.lines;
    g->setEnterWrapsToNextRow(true);
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return lineKey(row, column); };
    // The text comes by reference, so commitLine can change what is written, as it does when it
    // trims the CT-3 cell.
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitLine(row, column, text);
    };
    // A row counts as filled by its product id, not by its name or code. The capture refers to the
    // kind's own layout object, not to a local, so that layout has to outlive the grid.
    g->rowFilled = [g, &lay](int row) { return cellNumber(g->text(row, lay.prdId)) > 0; };
    // A line with a product needs a quantity above 0 unless it is an open line: product set and
    // quantity 0 gives the message and false. While showing_ is on the check is skipped, since
    // half-written rows would otherwise bring up the message.
    g->rowCheck = [this](int row) {
        const OrderLine l = lineAt(row);
        if (showing_ || !l.hasProduct() || l.number(kind_.lines->qty) > 0 || l.isOpen())
            return true;
        prompter_.message(QStringLiteral("Quantity should not be zero."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    // Enter on the name of the empty entry row leaves the lines.
    g->enterLeaves = [this](int row, int column) {
        return column == Name && !lineAt(row).hasProduct();
    };
    connect(g, &EntryGrid::deletePressed, this, &OrderWindow::deleteLine);
}

void OrderWindow::buildPurchaseGrid(EntryGrid* g) {
    using namespace pcol;
    g->setFormatString(kPurchaseLineFormat);
    for (int c : {pcol::Code, Remark}) g->setColumnKind(c, CellKind::Text);
    // By the order of the titles this sweep also covers DutyKind, which lies between the packing
    // and the duty figures. The list kinds therefore have to be set after it, or the duty cell
    // would stay numeric.
    for (int c = pcol::Qty; c <= HeCessVal; ++c) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {pcol::TaxRate, pcol::TaxVal}) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {pcol::Name, pcol::Unit, DutyKind, pcol::TaxType})
        g->setColumnKind(c, CellKind::List);
    // Remark lies among the columns after the total, so this loop and the hiding loop below both
    // leave it out; otherwise the clerk could neither see nor type it.
    for (int c = pcol::Total; c < pcol::Count; ++c)
        if (c != Remark) g->setColumnKind(c, CellKind::Locked);
    // Leaving the product or unit list takes what it shows, as Enter does.
    for (int c : {pcol::Name, pcol::Unit}) {
        // Takes the column's present editing settings, read through row 0, and changes the one
        // flag, so the others set with the column kind are kept.
        CellEditing e = g->editingOf(0, c);
        e.commitOnLeave = true;
        g->setColumnEditing(c, e);
    }
    g->setColumnWidth(pcol::Name, kit::twips(5000));
    for (int c = pcol::UnitId; c < pcol::Count; ++c)
        if (c != Remark) g->setColumnHidden(c, true);
    for (int c : {pcol::Code, Remark}) g->setEditorName(c, QStringLiteral("txtGrid"));
    // The test on the kind passes over the two list columns inside this range, which get editor
    // names of their own below.
    for (int c = pcol::Qty; c <= pcol::TaxVal; ++c)
        if (g->editingOf(0, c).kind == CellKind::Numeric)
            g->setEditorName(c, QStringLiteral("txtGrid"));
    g->setEditorName(pcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::Unit, QStringLiteral("CboUnit"));
    g->setEditorName(DutyKind, QStringLiteral("CmbEDST"));
    g->setEditorName(pcol::TaxType, QStringLiteral("CboTax"));
    g->setListItems(DutyKind, {QStringLiteral("Excise"), QStringLiteral("ST")});
    g->setListItems(pcol::TaxType, {QStringLiteral("VAT"), QStringLiteral("CST")});
}

void OrderWindow::buildSalesGrid(EntryGrid* g) {
    g->setFormatString(kLineFormat);
    for (int c : {Code, Ct3}) g->setColumnKind(c, CellKind::Text);
    // The numeric run stops at the duty value because the next column, SubTotal, is a computed
    // figure and is locked instead.
    for (int c = Qty; c <= EdVal; ++c) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {TaxRate, TaxVal}) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {Name, Unit, TaxType}) g->setColumnKind(c, CellKind::List);
    g->setColumnKind(SubTotal, CellKind::Locked);
    for (int c = Total; c < Count; ++c) g->setColumnKind(c, CellKind::Locked);
    g->setColumnWidth(Name, kit::twips(6000));
    g->setColumnWidth(Ct3, kit::twips(1500));
    // Hidden columns still belong to the line: lineAt reads them and writeLine writes them back,
    // so ids such as PrdId and UnitId travel with the row.
    for (int c : {Total, UnitId, PrdId, LinkDef, BaseOffer, 23, 24, EntryId, MoveId})
        g->setColumnHidden(c, true);
    // Enter walks a line up to its total, which is not shown, and from there
    // to the next line.
    g->setEnterRowEnd(Total);
    g->setEditorName(Code, QStringLiteral("txtGrid"));
    g->setEditorName(Ct3, QStringLiteral("txtGrid"));
    // This run includes TaxType, so the name CboTax has to be given after it or it would be
    // overwritten.
    for (int c = Qty; c <= TaxVal; ++c) g->setEditorName(c, QStringLiteral("txtGrid"));
    g->setEditorName(Name, QStringLiteral("CboPrd"));
    g->setEditorName(Unit, QStringLiteral("CboUnit"));
    g->setEditorName(TaxType, QStringLiteral("CboTax"));
    g->setListItems(TaxType, {QStringLiteral("VAT"), QStringLiteral("CST")});
}

// The terms grid and the extra fields' grid of the footer.
void OrderWindow::buildTermGrids(QWidget* area) {
    // The term's id sits in a hidden column beside its name. The row counts as filled, and its
    // value may be typed, by that id alone; a name without an id is no term.
    fgTerm = new EntryGrid(area);
    fgTerm->setObjectName(QStringLiteral("fgTerm"));
    fgTerm->setFormatString(kTermFormat);
    fgTerm->setColumnHidden(termcol::Id, true);
    fgExtra = new EntryGrid(area);
    fgExtra->setObjectName(QStringLiteral("fgExtra"));
    fgExtra->setFormatString(kFieldFormat);
    fgExtra->setColumnHidden(fieldcol::Id, true);
    fgExtra->setColumnHidden(fieldcol::Rule, true);
    fgTerm->setColumnKind(termcol::Name, CellKind::List);
    fgTerm->setColumnKind(termcol::Value, CellKind::Text);
    fgTerm->setColumnKind(termcol::Id, CellKind::Locked);
    fgTerm->setEditorName(termcol::Name, QStringLiteral("CboTerm"));
    fgTerm->setEditorName(termcol::Value, QStringLiteral("txtValue"));
    fgTerm->rowFilled = [this](int row) {
        return !fgTerm->text(row, termcol::Id).trimmed().isEmpty();
    };
    fgTerm->keyCheck = [this](int row, int column, const QKeyEvent&) {
        return termKey(row, column);
    };
    fgTerm->commitCheck = [this](int row, int column, QString& text) {
        return commitTerm(row, column, text);
    };
    // Once a term has its id it needs a value: id set and value empty gives the message and false.
    // A row without an id passes, so the empty entry row can be left.
    fgTerm->rowCheck = [this](int row) {
        if (showing_ || fgTerm->text(row, termcol::Id).trimmed().isEmpty() ||
            !fgTerm->text(row, termcol::Value).isEmpty())
            return true;
        prompter_.message(QStringLiteral("Value should not be blank."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    connect(fgTerm, &EntryGrid::cellCommitted, this, [this](int row, int column) {
        if (column == termcol::Value) fgTerm->placeCursor(row, termcol::Name);
    });
    fgExtra->setEditorName(fieldcol::Value, QStringLiteral("TxtExtra"));
    editExtraFieldsByCode(fgExtra);
    // The column is not passed on, because commitField needs just the row, to find the rule in the
    // hidden column.
    fgExtra->commitCheck = [this](int row, int, QString& text) { return commitField(row, text); };
}

// Products are limited to the session's intSelNewId, while units and terms are read without that
// limit.
void OrderWindow::fillEntryLists() {
    const QVariantList company = {session_.intSelNewId};
    grid()->setListItems(
        Name, orderListOf(session_.cnMst,
                          QStringLiteral("Select PrdName from PrdMst where NewId = ? Order By "
                                         "PrdName"),
                          company));
    grid()->setListItems(
        Unit, orderListOf(session_.cnMst,
                          QStringLiteral("Select UnitSName from UnitMst Order By UnitSName"), {}));
    fgTerm->setListItems(
        termcol::Name,
        orderListOf(session_.cnMst,
                    QStringLiteral("Select TermName from TermMst Order By TermName"), {}));
    // The purchase order's code is always typed.
    if (session_.intPrdDispCode == 1 && !purchase()) {
        // Replaces the text kind and editor name that buildSalesGrid gave the code column, so this
        // has to run after the grid is built. commitLine tests the same two conditions to know
        // that a code came from the list.
        grid()->setColumnKind(Code, CellKind::List);
        grid()->setEditorName(Code, QStringLiteral("cmbPrdCode"));
        // The codes are sorted by product name, like the name list, and not by code. coalesce
        // turns a missing code into an empty entry, so a product without one still has its place.
        grid()->setListItems(
            Code, orderListOf(session_.cnMst,
                              QStringLiteral("Select coalesce(PrdCode,'') from PrdMst where NewId "
                                             "= ? Order By PrdName"),
                              company));
    }
}

// A copy of the row's texts, hidden columns included. Changing it does not touch the grid until
// writeLine is called, so a refused edit can simply drop it.
OrderLine OrderWindow::lineAt(int row) const {
    OrderLine l(*kind_.lines);
    for (int c = 0; c < kind_.lines->count; ++c) l[c] = grid()->text(row, c);
    return l;
}

// Starts at column 1, leaving the serial number to the grid, and writes the cells whose text
// differs, so an unchanged cell is not set again.
void OrderWindow::writeLine(int row, const OrderLine& line) {
    for (int c = 1; c < kind_.lines->count; ++c)
        if (grid()->text(row, c) != line[c]) grid()->setText(row, c, line[c]);
}

// The gates of a key on a line's cell, in their order.
bool OrderWindow::lineKey(int row, int column) {
    // The gates compare column numbers, so they depend on the layout's left-to-right order:
    // product, unit, quantity, rate, then the tax columns. Returning false refuses the key.
    if (!frame_->isEditing()) return false;
    const LineLayout& lay = *kind_.lines;
    const OrderLine l = lineAt(row);
    // On an open order the quantity cell takes no keys, and no message is shown.
    if (ChOpen->isChecked() && column == lay.qty) return false;
    // A linked line keeps the product and amount it came with. Its rate can still be changed, but
    // only after the password is given.
    if (linked_) {
        if (column == Code || column == Name || column == lay.amount) return false;
        if (column == lay.rate && !CheckEditDeletePassword(session_, prompter_)) return false;
    }
    if (column >= Unit && !l.hasProduct()) {
        prompter_.message(QStringLiteral("Please select the product first."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    // The figures from the rate onwards build on the quantity, so a line with quantity 0 stops
    // here with a message; an open line is let through.
    if (column >= lay.rate && l.number(lay.qty) <= 0 && !l.isOpen()) {
        prompter_.message(QStringLiteral("Please enter quantity of product."),
                          kOrderValidationTitle, MsgIcon::Information);
        return false;
    }
    // The rate and value of the tax depend on its type, so the type has to be chosen first.
    if (column >= lay.taxRate && l[lay.taxType].trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select Tax Type"), kOrderValidationTitle,
                          MsgIcon::Information);
        return false;
    }
    // A key that has passed the gates above sets the cess back to following its rate, dropping any
    // other mode it was in.
    cess_.mode = Cess::FollowsRate;
    // The layout names the columns that stay shut on an open line; they are refused without a
    // message.
    if (l.isOpen() && std::find(std::begin(lay.closedWhenOpen), std::end(lay.closedWhenOpen),
                                column) != std::end(lay.closedWhenOpen))
        return false;
    return true;
}

// The answer tells the grid what is left to do: Write puts the text into the cell, Done means the
// line has been written here already, Stay leaves the cells as they now are, and Refuse turns the
// entry down.
CommitAnswer OrderWindow::commitLine(int row, int column, QString& text) {
    // Code, Name and Unit are handled below for both kinds. Past this point any column right of
    // Unit belongs to a sales order, which is why the sales column names can be used directly.
    if (purchase() && column > Unit) return commitPurchaseCell(row, column, text);
    OrderLine l = lineAt(row);
    // A sales order whose code list shows the master's codes refuses an
    // unknown code as an unknown name, and keeps the list's entry.
    const bool listedCodes = session_.intPrdDispCode == 1 && !purchase();
    const ProductColumn products{.code = Code,
                                 .name = Name,
                                 .unit = Unit,
                                 .typedBreak = TypedBreak::Lf,
                                 .codeRefusedAsName = listedCodes};
    if (const ProductCell cell = products.cellAt(column); cell != ProductCell::None) {
        // An emptied unit loses its name and id together, so no id stays behind without its name.
        // An emptied code or name gives up the product, and the row may be gone afterwards, so
        // nothing more is read from it.
        if (text.trimmed().isEmpty()) {
            if (cell == ProductCell::Unit) {
                grid()->setText(row, kind_.lines->unitId, QString());
                grid()->setText(row, Unit, QString());
            } else {
                dropProduct(row, column);
            }
            return CommitAnswer::Stay;
        }
        // Looks the text up in the master; when nothing usable is found the clerk has been told by
        // lookedOrTold and the entry is refused before any cell changes.
        const Looked found = products.resolve(session_, column, text);
        if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
        if (cell == ProductCell::Unit) {
            // Just the id is written here; the unit's name reaches its cell through the Write
            // answer.
            grid()->setText(row, kind_.lines->unitId, QString::number(found.id));
            return CommitAnswer::Write;
        }
        // A typed code stays as typed; the code list's entry is the master's.
        const bool entered = cell == ProductCell::Code
                                 ? enterProduct(row, found.id, listedCodes ? QString() : text, {})
                                 : enterProduct(row, found.id, {}, text);
        return entered ? CommitAnswer::Done : CommitAnswer::Refuse;
    }
    switch (column) {
        case Ct3:
            text = text.trimmed();
            return CommitAnswer::Write;
        case TaxType: {
            // The product id is held as cell text like the rest of the line and is turned back
            // into a whole number for the rate lookup.
            const long long prdId = qint64(l.number(PrdId));
            WriteResult told;
            setTaxKind(l, text.trimmed(), productTaxRates(session_, prdId, DTPOrder->date(), told));
            told.show(prompter_);
            writeLine(row, l);
            refreshFooter();
            return CommitAnswer::Done;
        }
        default:
            break;
    }
    if (!isValueColumn(column)) return CommitAnswer::Write;
    // An empty editor leaves the cell as it was.
    if (text.isEmpty()) return CommitAnswer::Stay;
    // The rules carry what the line itself does not know: the add mode from the settings and
    // whether the order came from links.
    LineRules rules;
    rules.addMode = settings_.addMode;
    rules.linked = linked_;
    // commitValue works on the copy, so after a refusal the grid still holds the former figures
    // and nothing has to be undone.
    if (const auto refusal = commitValue(l, column, cellNumber(text), rules)) {
        showRefusal(this, prompter_, *refusal);
        return CommitAnswer::Refuse;
    }
    writeLine(row, l);
    refreshFooter();
    return CommitAnswer::Done;
}

PurchaseRules OrderWindow::purchaseRules() const {
    PurchaseRules rules;
    // The duty is computed only when the setting is exactly "0"; any other text turns the
    // computing off.
    rules.dutyComputed = settings_.exManual == QStringLiteral("0");
    rules.linked = linked_;
    return rules;
}

// A purchase line's cells right of its unit: the duty and tax kinds, the
// remark and the figures.
CommitAnswer OrderWindow::commitPurchaseCell(int row, int column, QString& text) {
    // The three branches that change the copy share the write-back at the end. The remark returns
    // early, since no figure depends on it.
    OrderLine l = lineAt(row);
    if (column == pcol::DutyKind) {
        setDutyKind(l, text);
    } else if (column == pcol::TaxType) {
        const long long prdId = qint64(l.number(pcol::PrdId));
        WriteResult told;
        setPurchaseTaxKind(l, text, productTaxRates(session_, prdId, DTPOrder->date(), told));
        told.show(prompter_);
    } else if (!isPurchaseValueColumn(column)) {
        // The remark; an emptied editor leaves it as it was.
        return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Write;
    } else {
        if (text.isEmpty()) return CommitAnswer::Stay;
        WriteResult told;
        const auto refusal =
            commitPurchaseValue(l, column, cellNumber(text), purchaseRules(), told);
        // Notes gathered during the calculation are shown before the refusal is looked at, so they
        // appear whether or not the figure is accepted.
        told.show(prompter_);
        if (refusal) {
            showRefusal(this, prompter_, *refusal);
            return CommitAnswer::Refuse;
        }
    }
    writeLine(row, l);
    refreshFooter();
    return CommitAnswer::Done;
}

// The product fill: code and name as the route gives them (empty: the
// master's), then the line, the footer, the cess of the first line's
// product and one empty row at the end.
bool OrderWindow::enterProduct(int row, long long prdId, const QString& code, const QString& name) {
    // The party's id is kept in the text box's "tag" property; a box without one gives 0.
    const long long party = TxtParty->property("tag").toLongLong();
    WriteResult told;
    const TaxRateOf rateOf = productTaxRates(session_, prdId, DTPOrder->date(), told);
    OrderLine l = lineAt(row);
    // Each kind reads its own product record. When none is found the function returns false before
    // writeLine, so the row stays untouched and commitLine refuses the entry.
    if (purchase()) {
        auto product = purchaseProduct(session_, prdId);
        if (!product) return false;
        if (!code.isEmpty()) product->code = code;
        if (!name.isEmpty()) product->name = name;
        // The vendor's purchase rate in force on the order's date.
        const double rate = GetProductRate(session_, DTPOrder->date(), prdId, party, kRatePurchase);
        fillPurchaseProduct(l, *product, rate, ChOpen->isChecked(), purchaseRules(), rateOf);
    } else {
        auto product = productFill(session_, prdId, DTPOrder->date(), party);
        if (!product) return false;
        if (!code.isEmpty()) product->code = code;
        if (!name.isEmpty()) product->name = name;
        fillProduct(l, *product, ChOpen->isChecked(), rateOf);
    }
    told.show(prompter_);
    // The order matters: the line is written, the footer is computed from it, and only then can
    // followFirstProductCess read a current net amount from the footer's label.
    writeLine(row, l);
    refreshFooter();
    followFirstProductCess();
    // Keeps a free row below the lines, so that entry can go on after the last one has been
    // filled.
    grid()->ensureEmptyLastRow();
    return true;
}

void OrderWindow::followFirstProductCess() {
    // The cess goes by the product in row 0 whichever row was just edited: entering a product in
    // the third line still looks up the first line's. An empty id cell reads as 0.
    const long long first = qint64(cellNumber(grid()->text(0, kind_.lines->prdId)));
    const double rate = shownRead(prompter_, [&](WriteResult& st) {
        return GetPrdTaxRate(session_.cnMst, first, session_.intSelNewId, DTPOrder->date(),
                             cellNumber(LblNetAmt->text()), 7, kTaxAsPercent, st);
    });
    // lastRate is read back from the two-decimal text and not taken from the raw rate, so that it
    // equals what the box shows. Both are set before the box is written, and the footer is then
    // computed once more with the new rate.
    cess_.rate = FormatAmount(rate, 2);
    cess_.lastRate = cellNumber(cess_.rate);
    TxtETRate->setText(cess_.rate);
    refreshFooter();
}

// A product's name or code emptied: the row goes, or is emptied when it
// is the entry row.
void OrderWindow::dropProduct(int row, int column) {
    EntryGrid* g = grid();
    // With four rows, 0 to 3, emptying the product in row 1 removes that row, while row 3 is
    // cleared in place, so the grid keeps its entry row.
    if (row < g->rows() - 1) {
        g->removeGridRow(row);
    } else {
        for (int c : {kind_.lines->prdId, int(Code), int(Name)}) g->setText(row, c, QString());
        g->setText(row, column, QString());
    }
    refreshFooter();
}

void OrderWindow::deleteLine(int row) {
    EntryGrid* g = grid();
    // The signal brings just the row, so the column comes from the current cell. Deleting works
    // from the code or name cell of a line with a product, and only while the order is being
    // edited.
    const int column = g->currentIndex().column();
    if (!frame_->isEditing() || (column != Code && column != Name) || !lineAt(row).hasProduct())
        return;
    // No is the default answer, so a stray Enter keeps the line.
    if (prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes) {
        g->removeGridRow(row);
        refreshFooter();
    }
    // Focus goes back to the grid after the question, whatever the answer was.
    g->setFocus();
}

// --- terms and extra fields

bool OrderWindow::termKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    // A value needs its term first; the cursor is sent to the name cell of the same row so that
    // the clerk can choose one there.
    if (column >= termcol::Value && fgTerm->text(row, termcol::Id).trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select the term first."), kTitleValidation,
                          MsgIcon::Information);
        fgTerm->setFocus();
        fgTerm->placeCursor(row, termcol::Name);
        return false;
    }
    return true;
}

CommitAnswer OrderWindow::commitTerm(int row, int column, QString& text) {
    // An emptied value keeps the old one. Everything below deals with the term's name.
    if (column == termcol::Value) return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Write;
    if (text.trimmed().isEmpty()) {
        // Removing a term refreshes the footer. The last row is cleared instead of removed, so a
        // row for the next term remains.
        if (row < fgTerm->rows() - 1) {
            fgTerm->removeGridRow(row);
            refreshFooter();
        } else {
            fgTerm->setText(row, termcol::Name, QString());
            fgTerm->setText(row, termcol::Id, QString());
        }
        return CommitAnswer::Stay;
    }
    // An id of 0 or less means that no term has this name; the entry is refused and the row's
    // former id stays.
    const long long id = sales::QuotationTermByName(session_, text);
    if (id <= 0) {
        prompter_.message(sales::termNotFoundMessage(text), kTitleInformative,
                          MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    // The id has to be stored along with the name, because the row, key and value checks of this
    // grid all go by it.
    fgTerm->setText(row, termcol::Id, QString::number(id));
    return CommitAnswer::Write;
}

CommitAnswer OrderWindow::commitField(int row, QString& text) {
    // The field's rule comes from its own row, and an empty refusal text means that the entry is
    // accepted.
    const QString refusal = extraFieldRefusal(fgExtra->text(row, fieldcol::Rule), text, false);
    if (refusal.isEmpty()) return CommitAnswer::Write;
    prompter_.message(refusal, QStringLiteral("Validaiton Message"), MsgIcon::Information);
    return CommitAnswer::Refuse;
}

// --- lines from links

void OrderWindow::loadFromLink() {
    // The window passes itself as the receiver of the picked lines. They arrive through ShowGrid,
    // whose linkLoaded_ flag tells the code below whether the order now has lines from links.
    const LinkPick pick =
        openLinkPicker(session_, prompter_, this, this, TxtParty, kind_.docId, DTPOrder->date(),
                       QStringLiteral("Select name of customer."), agQDefId_, kOrderLinkType);
    if (pick == LinkPick::NoParty) return;
    if (linkLoaded_) {
        // An order with link lines cannot be an open one. Its date and party are locked as well,
        // because the lines were picked for exactly that party and date.
        ChOpen->setChecked(false);
        ChOpen->setEnabled(false);
        setWindowTitle(kind_.caption + kOrderLinkedSuffix);
        status_ = kStatusFromLink;
        linked_ = true;
        for (QWidget* w : {static_cast<QWidget*>(DTPOrder), static_cast<QWidget*>(TxtParty),
                           static_cast<QWidget*>(CboParty)})
            w->setEnabled(false);
    }
    (purchase() ? TxtJW : TxtCustomer)->setFocus();
}

void OrderWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    if (purchase()) {
        const QList<OrderLine> loaded = purchaseLinkLines(picker);
        // The former value is put back instead of false, so a display that was already running
        // keeps its flag.
        const bool was = showing_;
        showing_ = true;
        // The footer follows the loaded lines, so that a save at once offers
        // their real net.
        showLines(loaded);
        showing_ = was;
        // With nothing ticked the grid has still been rewritten, from an empty list, but the order
        // is not marked as linked and its fields stay open.
        if (!loaded.isEmpty()) linkLoaded_ = linked_ = true;
        return;
    }
    QList<OrderLine> loaded;
    // The picker's rows are read by position: the first value is the product id, and the four
    // after it go to linkedLine in that order.
    for (const QStringList& row : picker.tickedRows()) {
        const long long prdId = row.value(0).toLongLong();
        ProductFill product;
        // If the product cannot be read, the line is still made from an empty record that carries
        // just the id, so a ticked line is not lost.
        if (const auto p = productFill(session_, prdId, DTPOrder->date(), 0)) product = *p;
        product.prdId = prdId;
        WriteResult told;
        loaded << linkedLine(product, cellNumber(row.value(1)), cellNumber(row.value(2)),
                             row.value(3).toLongLong(), row.value(4).toLongLong(),
                             productTaxRates(session_, prdId, DTPOrder->date(), told));
        told.show(prompter_);
    }
    const bool was = showing_;
    showing_ = true;
    showLines(loaded);
    showing_ = was;
    // This return also protects the next step, which takes the first line and would fail on an
    // empty list.
    if (loaded.isEmpty()) return;
    linkLoaded_ = linked_ = true;
    // The customer comes from the offer behind the first line; the offers of the other lines are
    // not looked at. The account boxes stay as they are when no customer is found.
    const long long customer = offerCustomer(session_, loaded.first().number(BaseOffer));
    if (customer > 0) showSavedAccount(session_, prompter_, TxtCustomer, CboCustomer, customer);
}

// The ticked pending lines in the purchase order's columns, each at its
// product's first unit and VAT rate on the order's date.
QList<OrderLine> OrderWindow::purchaseLinkLines(frmPrdOrdSel& picker) {
    QList<OrderLine> out;
    for (const QStringList& row : picker.tickedRows()) {
        const long long prdId = row.value(0).toLongLong();
        PurchaseProduct product;
        if (const auto p = purchaseProduct(session_, prdId)) product = *p;
        product.prdId = prdId;
        WriteResult told;
        const TaxRateOf rateOf = productTaxRates(session_, prdId, DTPOrder->date(), told);
        // The small function fixes the tax kind passed to rateOf at 2, so purchaseLinkedLine has
        // only to give the base amount.
        OrderLine l = purchaseLinkedLine(product, row.value(1), cellNumber(row.value(2)),
                                         row.value(3).toLongLong(), row.value(4).toLongLong(),
                                         [&rateOf](double base) { return rateOf(2, base); });
        told.show(prompter_);
        // The number is taken before the line is appended, so the first line gets 1. It is set
        // here because writeLine leaves column 0 alone.
        l[pcol::SrNo] = QString::number(out.size() + 1);
        out << l;
    }
    return out;
}

// The order date is kept inside the year, as the clerk leaves it.
void OrderWindow::dateLeft() {
    // Dates that the display itself writes, and dates on an order not being edited, are left as
    // they are.
    if (!frame_->isEditing() || showing_) return;
    const QDate fitted =
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPOrder->date(), prompter_);
    if (fitted != DTPOrder->date()) DTPOrder->setDate(fitted);
}

}  // namespace hal::orders
