/*
 * Shows the picked order's lines in the product grid and keeps the one typed cell, the schedule
 * type, in step with the shared ScheduleModel. The grid calls back into keyOpens, commit,
 * checkLine and deleteLine through the hooks set in build(). Grid row i stands for
 * model_.lines[i], so show() has to run again once the list of lines changes. Quantities are not
 * typed here: they come from the periods, whose grid this class refills when the lines are shown
 * or one is deleted.
 */
#include "orders/order_schedule_lines_screen.h"

#include <QApplication>

#include "orders/order_lines.h"
#include "orders/order_schedule_periods_screen.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal::orders {

using namespace schedulecol;

ScheduleLineGrid::ScheduleLineGrid(Prompter& prompter, EntryGrid* grid, ScheduleModel& model,
                                   SchedulePeriodGrid& periods, std::function<bool()> entering)
    : prompter_(prompter),
      grid_(grid),
      model_(model),
      periods_(periods),
      entering_(std::move(entering)) {}

void ScheduleLineGrid::build() {
    EntryGrid* g = grid_;
    g->setFormatString(QStringLiteral(
        "Sr.No|Item Code              |Descrprion                                               "
        "                          |Schedule Type    |Total Quantity|   |   "));
    for (int c : {PCode, PName, PQty, PRate, PPrdId}) g->setColumnKind(c, CellKind::Locked);
    g->setColumnKind(PType, CellKind::List);
    g->setListItems(PType, scheduleTypeNames());
    g->setEditorName(PType, QStringLiteral("CboSch"));
    g->setListsDropDown(true);
    g->setColumnHidden(PRate, true);
    g->setColumnHidden(PPrdId, true);
    g->setKeepsEmptyLastRow(false);
    // The lines come from the order: Enter past a line's last cell goes
    // back to its first.
    g->setEnterWrapsToNextRow(false);
    setControlTag(g, QStringLiteral("NOENTER"));
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return keyOpens(row, column); };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commit(row, column, text);
    };
    g->rowCheck = [this](int row) { return checkLine(row); };
    // Leaving the grid checks the line the cursor is on, as leaving the line
    // does; the line's own periods, where its quantity comes from, stay open.
    setLeaveCheck(g, [this] {
        // By now the focus is on the control taking over; isAncestorOf also covers a cell editor
        // opened inside the period grid.
        QWidget* to = QApplication::focusWidget();
        EntryGrid* periods = periods_.grid();
        if (to && (to == periods || periods->isAncestorOf(to))) return true;
        const bool ok = checkLine(grid_->currentIndex().row());
        // A passed check clears the mark, so an earlier refusal cannot stop a later save.
        refusedFor_ = ok ? nullptr : to;
        return ok;
    });
    QObject::connect(g, &EntryGrid::deletePressed, g, [this](int row) { deleteLine(row); });
}

void ScheduleLineGrid::show() {
    // One row more than there are lines: 3 lines give 4 rows, the last without a product.
    grid_->setRows(model_.lines.size() + 1);
    for (int i = 0; i < model_.lines.size(); ++i) {
        const ScheduleLine& l = model_.lines[i];
        grid_->setText(i, PCode, l.code);
        grid_->setText(i, PName, l.name);
        grid_->setText(i, PType, l.type);
        grid_->setText(i, PQty, plainNumber(l.qty));
        grid_->setText(i, PRate, plainNumber(l.rate));
        grid_->setText(i, PPrdId, QString::number(l.prdId));
    }
    grid_->placeCursor(0, PCode);
    // Filled outright, because a cursor that was already on row 0 raises no row change to do it.
    periods_.fill(0);
}

QWidget* ScheduleLineGrid::takeRefusedFor() {
    QWidget* refused = refusedFor_;
    refusedFor_ = nullptr;
    return refused;
}

bool ScheduleLineGrid::keyOpens(int row, int column) {
    if (!entering_()) return false;
    if (column == PType && (row >= model_.lines.size() || model_.lines[row].prdId == 0)) {
        prompter_.message(QStringLiteral("Please select the product first."),
                          QStringLiteral("Validation message"), MsgIcon::Information);
        return false;
    }
    return column == PType;
}

CommitAnswer ScheduleLineGrid::commit(int row, int column, QString& text) {
    if (column != PType) return CommitAnswer::Write;
    // An empty type is accepted, and " weekly " passes too, since the lookup trims and ignores
    // case.
    if (!text.trimmed().isEmpty() && scheduleTypeCode(text).isEmpty()) {
        prompter_.message(QStringLiteral("Schedule type is not correct."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    if (row < model_.lines.size()) model_.lines[row].type = text;
    return CommitAnswer::Write;
}

bool ScheduleLineGrid::checkLine(int row) {
    // A row past the lines has no product to check, so the cursor may leave it freely.
    if (!entering_() || row < 0 || row >= model_.lines.size()) return true;
    if (const auto refusal = CheckProductLine(model_.lines[row])) {
        refusal->message.showOn(prompter_);
        return false;
    }
    return true;
}

void ScheduleLineGrid::deleteLine(int row) {
    const int column = grid_->currentIndex().column();
    if (!entering_() || row < 0 || row >= model_.lines.size()) return;
    // The key counts on the code and name cells alone, so Delete pressed on a type does not cost
    // the line.
    if (column != PCode && column != PName) return;
    if (prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    // The model changes first, because show() rebuilds the grid from it and puts the cursor on row
    // 0.
    deleteScheduleLine(model_, row);
    show();
    grid_->placeCursor(qMin(row, grid_->rows() - 1), PCode);
    // With row 0 deleted the cursor does not change rows, so the periods of the line that moved up
    // are filled here.
    periods_.fill(grid_->currentIndex().row());
    grid_->setFocus();
}

}  // namespace hal::orders
