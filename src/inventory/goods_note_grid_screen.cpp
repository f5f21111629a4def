#include "inventory/goods_note_grid_screen.h"

#include <QFont>
#include <QKeyEvent>

#include "core/positional_text.h"
#include "core/shown.h"
#include "core/values.h"
#include "inventory/goods_note_lookups.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "stock/doc_lookups.h"
#include "trade/product_column.h"

namespace hal {

using namespace inventory;

namespace {

const QString kQcStoreTitle = QStringLiteral("Information Message");
const QString kLineGridTitle = QStringLiteral("Validation message");

}  // namespace

GoodsNoteGrid::GoodsNoteGrid(Session& session, Prompter& prompter, QWidget* window, EntryGrid* grid,
                             const GoodsNoteKind& kind, Note note)
    : session_(session),
      prompter_(prompter),
      window_(window),
      grid_(grid),
      kind_(&kind),
      note_(std::move(note)) {
    useKind(kind);
    setUp();
}

void GoodsNoteGrid::useKind(const GoodsNoteKind& kind) {
    kind_ = &kind;
    lines_ = std::make_unique<GoodsNoteLines>(kind);
    lines_->unitConv = [this](long long prdId) { return productUnitConv(session_, prdId); };
    lines_->bomRatio = [this](long long prdId) {
        return returnProductOf(session_, prdId, note_.date()).ratio;
    };
}

void GoodsNoteGrid::setUp() {
    EntryGrid* g = grid_;
    g->setObjectName(QStringLiteral("Fg"));
    // The receipt notes write their lines in Verdana; the cell editors,
    // children of the grid, take the same font.
    g->setFont(QFont(QStringLiteral("Verdana"), g->font().pointSize()));
    const GoodsNoteColumns& c = kind_->col;
    QString format = kind_->gridFormat;
    for (int n = int(format.count(QLatin1Char('|'))) + 1; n < c.count; ++n)
        format += QLatin1Char('|');
    g->setFormatString(format);
    g->setListsDropDown(true);
    g->setKeepsEmptyLastRow(false);
    // The quantity-only notes' current cell stays marked while the clerk is
    // elsewhere on the note.
    if (kind_->form == GoodsNoteForm::QuantityOnly) g->setCurrentCellMarkedOffFocus(true);
    CellEditing numeric, locked;
    numeric.kind = CellKind::Numeric;
    locked.kind = CellKind::Locked;
    for (int col = 1; col < c.count; ++col)
        g->setColumnEditing(col, col > c.lastEditable ? locked : numeric);
    for (int col : {c.returnQty, c.returnRate})
        if (col >= 0) g->setColumnEditing(col, numeric);
    for (int col : {c.code, c.remarks, c.qcBy, c.qcRemarks})
        if (col >= 0) g->setColumnEditing(col, {CellKind::Text, {}, {}, 0});
    for (int col : {c.name, c.unit, c.method, c.returnName})
        if (col >= 0) g->setColumnKind(col, CellKind::List);
    // Every receipt note looks a product name or a unit up as its list is
    // left, as Enter does (without moving on): a name of none keeps the
    // focus in the list each time it is left.
    for (int col : {c.name, c.returnName, c.unit}) {
        if (col < 0) continue;
        CellEditing name = g->editingOf(0, col);
        name.commitOnLeave = true;
        g->setColumnEditing(col, name);
    }
    // Any editor left without Enter hides, and the lines keep the focus:
    // Tab or a click does not carry it past them. The text editor writes
    // from the right in every column but the code.
    for (int col = 1; col < c.count; ++col) {
        CellEditing e = g->editingOf(0, col);
        if (e.kind == CellKind::Locked) continue;
        e.focusBackOnLeave = true;
        e.typesRight = col != c.code;
        g->setColumnEditing(col, e);
    }
    if (c.unit2 >= 0) g->setColumnKind(c.unit2, CellKind::Locked);
    for (int col = c.lastEditable + 1; col < c.count; ++col)
        if (col != c.packCode && col != c.unit2) g->setColumnHidden(col, true);
    g->setEditorName(c.name, QStringLiteral("CboPrd"));
    g->setEditorName(c.unit, QStringLiteral("CboUnit"));
    if (c.method >= 0) g->setEditorName(c.method, QStringLiteral("CboPack"));
    for (int col = 1; col < c.count; ++col)
        if (col != c.name && col != c.unit && col != c.method && col != c.returnName)
            g->setEditorName(col, QStringLiteral("txtGrid"));
    g->setListItems(c.name, listTexts(goodsProducts(session_)));
    g->setListItems(c.unit, listTexts(goodsUnits(session_)));
    if (c.method >= 0) g->setListItems(c.method, listTexts(goodsPackMethods(session_)));
    if (c.returnName >= 0) g->setListItems(c.returnName, listTexts(goodsProducts(session_)));
    attachChecks();
}

// The window's rules on the grid: the keys, the commits, the line checks,
// Enter leaving the lines and the Delete key.
void GoodsNoteGrid::attachChecks() {
    EntryGrid* g = grid_;
    g->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return cellKey(row, column, key);
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    g->rowCheck = [this](int row) { return rowLeft(row); };
    // A refused line's cursor goes back to its row in the column it went
    // to, and the line the cursor is on is checked as the lines are left
    // for another control (a refusal keeps the focus there).
    g->setRowRefusalKeepsColumn(true);
    g->checkRowOnLeaving();
    // On the receipt for process, Enter on the name of a line without a
    // product leaves the lines for the controls after them.
    g->enterLeaves = [this](int row, int column) {
        const GoodsNoteColumns& c = kind_->col;
        return kind_->form == GoodsNoteForm::Process && note_.editing() && column == c.name &&
               lines_->number(row, c.prdId) <= 0;
    };
    // The lines of a quantity-only note only shown take no key, Enter
    // included: the cursor stays where it is.
    if (kind_->form == GoodsNoteForm::QuantityOnly)
        g->enterIgnored = [this] { return !note_.editing(); };
    QObject::connect(g, &EntryGrid::deletePressed, g, [this](int row) { deleteLine(row); });
}

void GoodsNoteGrid::showRow(int row) {
    for (int c = 0; c < kind_->col.count; ++c) grid_->setText(row, c, lines_->cell(row, c));
}

void GoodsNoteGrid::sync() {
    EntryGrid* g = grid_;
    while (g->rows() < lines_->rows()) g->appendRow();
    while (g->rows() > lines_->rows()) g->removeGridRow(g->rows() - 1);
    for (int r = 0; r < lines_->rows(); ++r) showRow(r);
}

void GoodsNoteGrid::show() {
    EntryGrid* g = grid_;
    g->closeEditor();
    g->setRows(lines_->rows());
    for (int r = 0; r < lines_->rows(); ++r) showRow(r);
}

bool GoodsNoteGrid::tell(const std::optional<Refusal>& refusal) {
    if (refusal) showRefusal(window_, prompter_, *refusal);
    return !refusal;
}

bool GoodsNoteGrid::cellKey(int row, int column, const QKeyEvent& key) {
    const GoodsNoteColumns& c = kind_->col;
    const GoodsNoteSettings& s = lines_->settings;
    const bool nonRet = kind_->form == GoodsNoteForm::NonReturnable;
    auto refuse = [this](const QString& text, const QString& title) {
        prompter_.message(text, title, MsgIcon::Information);
        grid_->setFocus();
        return false;
    };
    if (nonRet && s.intLinkForce == 2 && !lines_->linked && note_.editing())
        return refuse(QStringLiteral("As per link definition settings this document should be "
                                     "made from link only. Please click button 'Load from link'"),
                      QStringLiteral("Control message"));
    if (note_.rateOnly()) return column == c.rate;
    if (!note_.editing()) return false;
    const bool moveKey =
        key.key() == Qt::Key_Tab || (key.key() >= Qt::Key_Left && key.key() <= Qt::Key_Down);
    if (nonRet && s.intQCOn == 1 && !moveKey) {
        const bool qcColumn = column == c.rejected || column == c.accepted || column == c.qcBy ||
                              column == c.qcRemarks;
        if (s.intQCDept == 0 && qcColumn)
            return refuse(QStringLiteral("This value will be entered by QC"), kQcStoreTitle);
        if (s.intQCDept == 1 && ((column >= 1 && column <= 8) || (column >= 11 && column <= 14)))
            return refuse(QStringLiteral("This value will be entered by Store"), kQcStoreTitle);
    }
    const bool productColumn = column == c.code || column == c.name;
    if (productColumn && (lines_->linked || billChosen())) return false;
    if (grid_->editingOf(row, column).kind == CellKind::Locked) return false;
    if (column >= 3 && !lines_->hasProduct(row))
        return refuse(QStringLiteral("Please select the product first."), kLineGridTitle);
    const int zeroFrom = nonRet ? c.unit : c.challan + 1;
    if (column >= zeroFrom && lines_->number(row, c.challan) <= 0)
        return refuse(QStringLiteral("Quantity can not be zero."), kLineGridTitle);
    if (nonRet && s.intQCOn != 1 && column > c.accepted && lines_->number(row, c.accepted) <= 0)
        return refuse(QStringLiteral("Quantity Accepted can not be zero."), kLineGridTitle);
    return true;
}

bool GoodsNoteGrid::productCommitted(int row, const GoodsProduct& p, bool byName) {
    putProduct(*lines_, row, p);
    if (kind_->form == GoodsNoteForm::NonReturnable) {
        WriteResult read;
        lines_->setCell(row, kind_->col.rate, defaultLineRate(session_, p.prdId, byName, read));
        read.show(prompter_);
        lines_->recomputeAmount(row);
        // A product by name refreshes the line's pack quantities; by code
        // they stay as they are.
        if (byName) refreshPacks(row);
    }
    if (kind_->form == GoodsNoteForm::Process && byName) {
        const ReturnProduct back = returnProductOf(session_, p.prdId, note_.date());
        if (back.prdId > 0) lines_->proposeReturn(row, back.prdId, back.name, back.ratio);
    }
    lines_->keepWaitingRow();
    return true;
}

// The quantity per pack of the line's product and packing; 0 without both.
double GoodsNoteGrid::perPackOf(int row) {
    const GoodsNoteColumns& c = kind_->col;
    const long long prdId = static_cast<long long>(lines_->number(row, c.prdId));
    const long long packId = static_cast<long long>(lines_->number(row, c.packId));
    if (prdId <= 0 || packId <= 0) return 0.0;
    return shownRead(
        prompter_, [&](WriteResult& told) { return packQuantity(session_, prdId, packId, told); });
}

void GoodsNoteGrid::refreshPacks(int row) {
    const double perPack = perPackOf(row);
    lines_->refreshPackQuantities(row, perPack, perPack > 0);
}

CommitAnswer GoodsNoteGrid::commitCell(int row, int column, QString& text) {
    const GoodsNoteColumns& c = kind_->col;
    const bool nonRet = kind_->form == GoodsNoteForm::NonReturnable;
    auto done = [this] {
        sync();
        return CommitAnswer::Done;
    };
    // Enter on an emptied editor runs the column's rule and leaves the
    // cursor where it was: only a value taken moves it on.
    auto emptied = [this] {
        sync();
        return CommitAnswer::Stay;
    };
    const ProductColumn products{
        .code = c.code, .name = c.name, .unit = c.unit, .pack = c.method, .packAsTyped = true};
    const ProductCell cell = products.cellAt(column);
    if (cell == ProductCell::Code || cell == ProductCell::Name) {
        if (text.trimmed().isEmpty()) {
            for (int col : {c.code, c.name, c.prdId}) lines_->setCell(row, col, QString());
            if (row < lines_->rows() - 1)
                lines_->removeRow(row);
            else if (cell == ProductCell::Name && nonRet)
                // The entry line's quantities follow its emptied product:
                // with no product and no packing they read 0.
                refreshPacks(row);
            return emptied();
        }
        const Looked found = products.resolve(session_, column, text);
        if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
        productCommitted(row, productById(session_, found.id), cell == ProductCell::Name);
        // A product found by name or code shows what was typed for it.
        lines_->setCell(row, column, text);
        return done();
    }
    if (column == c.returnName) {
        // The product to return is found as the line's product is, and a
        // name of none is told and kept in its list.
        if (!text.trimmed().isEmpty() &&
            !lookedOrTold(products.resolve(session_, c.name, text), prompter_))
            return CommitAnswer::Refuse;
        const GoodsProduct p = productByName(session_, text);
        lines_->setCell(row, c.returnName, p.prdId > 0 ? text : QString());
        lines_->setCell(row, c.returnPrdId, p.prdId > 0 ? QString::number(p.prdId) : QString());
        return p.prdId > 0 ? done() : emptied();
    }
    if (cell == ProductCell::Pack || cell == ProductCell::Unit) {
        const Looked found = products.resolve(session_, column, text);
        if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
        const bool typed = found.id > 0;
        lines_->setCell(row, column, typed ? text : QString());
        lines_->setCell(row, cell == ProductCell::Pack ? c.packId : c.unitId,
                        typed ? QString::number(found.id) : QString());
        if (cell == ProductCell::Pack) refreshPacks(row);
        return typed ? done() : emptied();
    }
    // An empty editor runs its column's rule on the value 0, and the line
    // keeps what the rule made of it: an emptied rejection takes the whole
    // received quantity in, an emptied rate is a rate of 0 where one is
    // taken, the other quantities are refused silently and stay. What the
    // rule answers is not used; the non-returnable window then empties the
    // cell itself.
    if (text.isEmpty()) {
        if (column == c.challan || column == c.received || column == c.rejected ||
            column == c.accepted) {
            lines_->commitQuantity(row, column, text);
        } else if (column == c.pack) {
            lines_->commitPacks(row, text, perPackOf(row));
        } else if (column == c.rate) {
            lines_->commitRate(row, text);
        } else if (column == c.amount) {
            WriteResult told;
            lines_->commitAmount(row, text, told);
            told.show(prompter_);
        }
        if (nonRet) lines_->setCell(row, column, QString());
        return emptied();
    }
    if (column == c.pack)
        return tell(lines_->commitPacks(row, text, perPackOf(row))) ? done() : CommitAnswer::Refuse;
    if (column == c.challan || column == c.received || column == c.rejected ||
        column == c.accepted) {
        if (!tell(lines_->commitQuantity(row, column, text))) return CommitAnswer::Refuse;
        // The non-returnable and return notes go back to the line's code
        // after its accepted quantity.
        if (column == c.accepted && (nonRet || kind_->form == GoodsNoteForm::Return)) {
            sync();
            grid_->placeCursor(row, c.code);
            return CommitAnswer::Stay;
        }
        return done();
    }
    if (column == c.converted)
        return tell(lines_->commitConverted(row, text, prompter_)) ? done() : CommitAnswer::Refuse;
    if (column == c.rate)
        return tell(lines_->commitRate(row, text)) ? done() : CommitAnswer::Refuse;
    if (column == c.amount) {
        WriteResult told;
        const std::optional<Refusal> refusal = lines_->commitAmount(row, text, told);
        told.show(prompter_);
        return tell(refusal) ? done() : CommitAnswer::Refuse;
    }
    const bool textColumn = column == c.remarks || column == c.qcBy || column == c.qcRemarks;
    lines_->setCell(row, column, textColumn ? text : FormatAmount(postext::valueOf(text), 2));
    return done();
}

bool GoodsNoteGrid::billChosen() const {
    return note_.billChosen && note_.billChosen();
}

bool GoodsNoteGrid::rowLeft(int row) {
    if (!note_.editing() || note_.rateOnly()) return true;
    return tell(lines_->checkRow(row));
}

void GoodsNoteGrid::deleteLine(int row) {
    if (!note_.editing() || note_.rateOnly() || billChosen()) return;
    const int column = grid_->currentIndex().column();
    if (column != kind_->col.code && column != kind_->col.name) return;
    if (!lines_->hasProduct(row)) return;
    if (prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    lines_->removeRow(row);
    sync();
    grid_->setFocus();
}

}  // namespace hal
