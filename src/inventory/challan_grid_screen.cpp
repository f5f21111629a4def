/*
 * Connects the entry grid to the ChallanLines model. The hooks set by attach() ask opens() before
 * an editor opens, pass a typed value to the window's commit function and check a row before it is
 * left. Changes go into the model first, and show() and showNet() then copy it to the grid and the
 * net label, so the model holds the true state. The window's commit function is expected to pass
 * non-product columns to commit(). setUpChallanGrid gives the columns the kinds that opens()
 * tests.
 */
#include "inventory/challan_grid_screen.h"

#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include "core/line_checks.h"
#include "core/positional_text.h"
#include "core/values.h"
#include "inventory/goods_note.h"
#include "inventory/goods_note_lookups.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "trade/product_column.h"

namespace hal {

using namespace inventory;

// Session, prompter, lines, grid and label are held but not owned, so they must outlive this
// object. The label may be null; showNet() then does nothing.
ChallanGridRules::ChallanGridRules(Session& session, Prompter& prompter, EntryGrid* grid,
                                   ChallanLines& lines, QLabel* net, std::function<bool()> editing)
    : session_(session),
      prompter_(prompter),
      grid_(grid),
      lines_(lines),
      net_(net),
      editing_(std::move(editing)) {}

// The row counts are made equal first, because the loop below writes a grid row for each model
// row. Surplus rows go from the end.
void ChallanGridRules::show() {
    while (grid_->rows() < lines_.rows()) grid_->appendRow();
    while (grid_->rows() > lines_.rows()) grid_->removeGridRow(grid_->rows() - 1);
    for (int r = 0; r < lines_.rows(); ++r)
        for (int c = 0; c < lines_.col().count; ++c) grid_->setText(r, c, lines_.cell(r, c));
}

void ChallanGridRules::showNet() {
    if (net_) net_->setText(lines_.netTotal());
}

// True means there was no refusal, so callers can return the result directly as their answer.
bool ChallanGridRules::tell(const std::optional<Refusal>& refusal) const {
    if (refusal) showRefusal(nullptr, prompter_, *refusal);
    return !refusal;
}

// The order of the tests matters: those that refuse silently come before the two that show a
// message, and nothing is asked while the document is closed for entry.
bool ChallanGridRules::opens(int row, int column) const {
    const ChallanColumns& c = lines_.col();
    if (!editing_()) return false;
    if (productsFixed && productsFixed() && (column == c.code || column == c.name)) return false;
    // `linked` belongs to the lines as a whole, so these limits hold for every row, the entry row
    // included.
    if (lines_.linked) {
        if (column == c.code || column == c.name || column == c.amount) return false;
        // The password check runs on each attempt to open the rate, ahead of the product and
        // quantity tests below.
        if (column == c.rate && !CheckEditDeletePassword(session_, prompter_)) return false;
    }
    if (grid_->editingOf(row, column).kind == CellKind::Locked) return false;
    auto refuse = [this](const QString& text) {
        prompter_.message(text, kGridTitle, MsgIcon::Information);
        grid_->setFocus();
        return false;
    };
    // Columns 0 to 2 skip this test, so they can be opened on a row that has no product yet.
    if (column >= 3 && !lines_.hasProduct(row))
        return refuse(QStringLiteral("Please select the product first."));
    // Goes by position: a column to the right of the quantity needs a quantity above 0, and the
    // quantity column itself is exempt. Moving columns changes what this protects.
    if (column > c.qty && lines_.number(row, c.qty) <= 0)
        return refuse(QStringLiteral("Quantity can not be zero."));
    return true;
}

CommitAnswer ChallanGridRules::commit(int row, int column, QString& text) {
    const ChallanColumns& c = lines_.col();
    // Enter on an emptied editor runs the column's rule but keeps the cursor.
    auto done = [this, empty = text.isEmpty()] {
        // Called once the model has changed. `empty` was taken when the lambda was made, so it
        // tells how the text arrived even if a rule has since rewritten it.
        show();
        showNet();
        return empty ? CommitAnswer::Stay : CommitAnswer::Done;
    };
    // A challan takes a unit by its short name or its name and shows its
    // short name; a dispatch note, whose unit list holds the short names,
    // takes the short name alone, as typed. A packing method as typed.
    const ProductColumn products{
        .unit = c.unit,
        .pack = c.method,
        .unitMatch = lines_.kind().dispatch ? UnitMatch::ShortName : UnitMatch::ShortOrName,
        .packAsTyped = true};
    if (const ProductCell cell = products.cellAt(column);
        cell == ProductCell::Unit || cell == ProductCell::Pack) {
        const Looked found = products.resolve(session_, column, text);
        if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
        // No id means the cell was emptied; the text and the id are then both cleared, so that a
        // line does not keep the id of a unit or method it no longer shows.
        const bool typed = found.id > 0;
        lines_.setCell(row, column,
                       !typed                  ? QString()
                       : found.shown.isEmpty() ? text
                                               : found.shown);
        lines_.setCell(row, cell == ProductCell::Unit ? c.unitId : c.packId,
                       typed ? QString::number(found.id) : QString());
        show();
        showNet();
        return CommitAnswer::Done;
    }
    if (column == c.remark || column == c.reason) {
        lines_.setCell(row, column, text);
        return done();
    }
    // Handled before the general test for empty text because an emptied pack count really clears
    // its cell.
    if (column == c.packs) {
        lines_.setCell(row, c.packs,
                       text.isEmpty() ? QString() : plainNumber(postext::valueOf(text)));
        return done();
    }
    // An empty quantity, rate or amount leaves the cell as it was.
    if (text.isEmpty()) return done();
    // The model applies the rule and hands back a refusal or nothing. On a refusal done() is not
    // run, so the grid is not redrawn from the model.
    if (column == c.qty)
        return tell(lines_.commitQuantity(row, text, prompter_)) ? done() : CommitAnswer::Refuse;
    if (column == c.conv)
        return tell(lines_.commitConvQty(row, text, prompter_)) ? done() : CommitAnswer::Refuse;
    if (column == c.rate) return tell(lines_.commitRate(row, text)) ? done() : CommitAnswer::Refuse;
    if (column == c.amount)
        return tell(lines_.commitAmount(row, text)) ? done() : CommitAnswer::Refuse;
    // Columns without a rule above, the product's code and name among them, end here with the
    // model untouched.
    return CommitAnswer::Write;
}

bool ChallanGridRules::rowLeft(int row) const {
    // Outside entry no row is checked, so an incomplete saved line does not hold the cursor.
    if (!editing_()) return true;
    return tell(lines_.checkRow(row));
}

// Works only with the cursor on the code or name, and only on a line that has both a product and a
// product id above 0. The question defaults to No.
void ChallanGridRules::deleteLine(int row) {
    if (!editing_() || (productsFixed && productsFixed())) return;
    const int column = grid_->currentIndex().column();
    if (column != lines_.col().code && column != lines_.col().name) return;
    if (!lines_.hasProduct(row) || lines_.number(row, lines_.col().prdId) <= 0) return;
    const bool yes = prompter_.message(kDeleteLineQuestion, kAppTitle, MsgIcon::Question,
                                       MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
    if (yes) {
        lines_.removeRow(row);
        show();
        showNet();
    }
    // The question took the focus, so it is given back after either answer.
    grid_->setFocus();
}

// `put` has to write to the model, not to the grid, since show() afterwards overwrites the grid
// with the model. A failed look-up returns before `put`, leaving the line as it was.
CommitAnswer ChallanGridRules::productTyped(
    int column, const QString& text,
    const std::function<void(const GoodsProduct& p, bool byCode)>& put) {
    const ChallanColumns& c = lines_.col();
    const Looked found =
        ProductColumn{.code = c.code, .name = c.name}.resolve(session_, column, text);
    if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
    put(productById(session_, found.id), column == c.code);
    show();
    showNet();
    return CommitAnswer::Done;
}

CommitAnswer ChallanGridRules::productEmptied(int row, bool clearId) {
    const ChallanColumns& c = lines_.col();
    lines_.setCell(row, c.code, QString());
    lines_.setCell(row, c.name, QString());
    if (clearId) lines_.setCell(row, c.prdId, QString());
    // With four rows, emptying row 1 removes it, while row 3, the entry row, is only cleared and
    // stays. Without `clearId` that row keeps its product id.
    if (row < lines_.rows() - 1) lines_.removeRow(row);
    show();
    showNet();
    return CommitAnswer::Done;
}

// The hooks capture `this`, so the rules object must live as long as the grid can call them.
void ChallanGridRules::attach(std::function<CommitAnswer(int, int, QString&)> commit) {
    grid_->keyCheck = [this](int row, int column, const QKeyEvent&) { return opens(row, column); };
    grid_->commitCheck = std::move(commit);
    grid_->rowCheck = [this](int row) { return rowLeft(row); };
    // Leaving the lines for another control checks the line the cursor is
    // on, as moving to another line does; a refusal keeps the focus on it.
    setLeaveCheck(grid_, [this] {
        const int row = grid_->currentIndex().row();
        // A negative row means there is no current cell, hence nothing to check.
        return row < 0 || rowLeft(row);
    });
    QObject::connect(grid_, &EntryGrid::deletePressed, grid_, [this](int row) { deleteLine(row); });
}

void setUpChallanGrid(EntryGrid* g, Session& session, const ChallanKind& kind) {
    g->setObjectName(QStringLiteral("Fg"));
    const ChallanColumns& c = kind.col;
    g->setFormatString(kind.gridFormat);
    g->setListsDropDown(true);
    g->setKeepsEmptyLastRow(false);
    CellEditing numeric, locked;
    numeric.kind = CellKind::Numeric;
    locked.kind = CellKind::Locked;
    // Everything from column 1 on is locked first and the columns open for entry are then set
    // again; in the other order they would be locked too. A negative column is one that this kind
    // does not have, hence the tests in the loops.
    for (int col = 1; col < c.count; ++col) g->setColumnEditing(col, locked);
    for (int col : {c.packs, c.qty, c.conv, c.rate, c.amount})
        if (col >= 0) g->setColumnEditing(col, numeric);
    for (int col : {c.code, c.remark, c.reason})
        if (col >= 0) g->setColumnEditing(col, {CellKind::Text, {}, {}, 0});
    for (int col : {c.name, c.unit, c.method})
        if (col >= 0) g->setColumnKind(col, CellKind::List);
    for (int col : c.hidden) g->setColumnHidden(col, true);
    // The resale and process challans go back to the start of the same line
    // after its last column.
    if (!kind.dispatch && kind.form != ChallanForm::Sale) g->setEnterWrapsToNextRow(false);
    if (kind.form == ChallanForm::Sale && !kind.dispatch) {
        // The sale challan writes in Verdana, its editors too, and gives the
        // reason for removal room of its own.
        g->setFont(QFont(QStringLiteral("Verdana"), g->font().pointSize()));
        if (c.reason >= 0) g->setColumnWidth(c.reason, kit::twips(3000));
        // Enter on the grid at the remark ends the line; the reason for
        // removal after it is reached by the arrows or the remark's editor.
        g->setEnterNextLineColumn(c.remark);
    }
    g->setEditorName(c.name, QStringLiteral("CboPrd"));
    g->setEditorName(c.unit, QStringLiteral("CboUnit"));
    g->setEditorName(c.method, QStringLiteral("CboPack"));
    for (int col : {c.code, c.packs, c.qty, c.conv, c.rate, c.amount, c.remark, c.reason})
        if (col >= 0) g->setEditorName(col, QStringLiteral("txtGrid"));
    g->setListItems(c.name, listTexts(goodsProducts(session)));
    // The same dispatch test decides in commit() how a typed unit is matched, so the list and the
    // match must change together.
    g->setListItems(c.unit, listTexts(goodsUnitsByName(session, !kind.dispatch)));
    g->setListItems(c.method, listTexts(goodsPackMethods(session)));
}

}  // namespace hal
