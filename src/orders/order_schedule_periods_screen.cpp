/*
 * Edits the periods of the product line under the product grid's cursor. fill() copies that line's
 * periods from the model's store into the grid, rows() reads them back, and checkRow() passes them
 * to ValidateSchedule, which stores the row and recomputes the line's total. Typed dates and
 * quantities therefore stay in the grid until their row is checked, while an emptied month leaves
 * the store at once. Two hidden columns carry the month number and the store id that tie a grid
 * row to its stored period.
 */
#include "orders/order_schedule_periods_screen.h"

#include <QApplication>
#include <QItemSelectionModel>

#include "orders/order_lines.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal::orders {

using namespace schedulecol;

SchedulePeriodGrid::SchedulePeriodGrid(Prompter& prompter, QWidget* window, EntryGrid* products,
                                       EntryGrid* periods, ScheduleModel& model,
                                       std::function<bool()> entering)
    : prompter_(prompter),
      window_(window),
      products_(products),
      grid_(periods),
      model_(model),
      entering_(std::move(entering)) {}

void SchedulePeriodGrid::build() {
    grid_->setFormatString(
        QStringLiteral("Sr.No|Month                                  |From                        "
                       "|To                       |Qty                   |   |   "));
    grid_->setColumnKind(SMonth, CellKind::List);
    grid_->setListItems(SMonth, scheduleMonthNames());
    grid_->setEditorName(SMonth, QStringLiteral("CboMonth"));
    grid_->setListsDropDown(true);
    // Whatever the key, a date cell opens on its date, or today when empty.
    CellEditing date;
    date.kind = CellKind::Date;
    date.dateOnAnyKey = true;
    for (int c : {SFrom, STo}) {
        grid_->setColumnEditing(c, date);
        grid_->setEditorName(c, QStringLiteral("DTPFrTo"));
    }
    CellEditing qty;
    qty.kind = CellKind::Numeric;
    qty.accepts = QStringLiteral("./0123456789");
    qty.seeds = QStringLiteral("+,-./0123456789");
    grid_->setColumnEditing(SQty, qty);
    grid_->setEditorName(SQty, QStringLiteral("txtSGrid"));
    for (int c : {SMonthNo, SId}) {
        grid_->setColumnKind(c, CellKind::Locked);
        grid_->setColumnHidden(c, true);
    }
    // The hidden month number marks a row as filled, so dates or a quantity alone do not count.
    grid_->rowFilled = [this](int row) { return !grid_->text(row, SMonthNo).trimmed().isEmpty(); };

    grid_->keyCheck = [this](int row, int column, const QKeyEvent&) {
        return keyOpens(row, column);
    };
    grid_->commitCheck = [this](int row, int column, QString& text) {
        return commit(row, column, text);
    };
    grid_->rowCheck = [this](int row) { return checkRow(row); };
    setLeaveCheck(grid_, [this] {
        const bool ok = checkRow(grid_->currentIndex().row());
        // The focus widget is the control that was about to take over; the window's save looks it
        // up to tell whether its own click was refused.
        refusedFor_ = ok ? nullptr : QApplication::focusWidget();
        return ok;
    });
    // The row check may have sent the cursor back: the periods shown are
    // those of the row the cursor is on.
    QObject::connect(products_->selectionModel(), &QItemSelectionModel::currentRowChanged, grid_,
                     [this](const QModelIndex& now, const QModelIndex& was) {
                         // Moving along the same line must not refill, as fill() closes the editor
                         // and puts the cursor back on the first row.
                         if (now.row() != was.row()) fill(products_->currentIndex().row());
                     });
}

QWidget* SchedulePeriodGrid::takeRefusedFor() {
    QWidget* refused = refusedFor_;
    refusedFor_ = nullptr;
    return refused;
}

bool SchedulePeriodGrid::keyOpens(int row, int column) {
    const int line = currentLine();
    // Without a product line under the cursor there is nothing a period could belong to, so the
    // key is dropped without a message.
    if (!entering_() || line < 0 || model_.lines[line].prdId == 0) return false;
    if ((column == SFrom || column == STo || column == SQty) &&
        grid_->text(row, SMonthNo).trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select the month first."),
                          QStringLiteral("Validation message"), MsgIcon::Information);
        grid_->placeCursor(row, SMonth);
        return false;
    }
    return true;
}

CommitAnswer SchedulePeriodGrid::commit(int row, int column, QString& text) {
    switch (column) {
        case SMonth: {
            if (text.trimmed().isEmpty()) {
                // The month emptied: the period goes from the store and the grid.
                const long long id = grid_->text(row, SId).toLongLong();
                // Id 0 is a row not stored yet, with nothing to remove from the store.
                if (id > 0) model_.periods.remove(id);
                grid_->setText(row, SMonth, {});
                grid_->setText(row, SMonthNo, {});
                grid_->setText(row, SId, {});
                // The last row is the empty entry row that rows() leaves out, so it is cleared but
                // kept.
                if (row < grid_->rows() - 1) grid_->removeGridRow(row);
                return CommitAnswer::Stay;
            }
            const int month = scheduleMonthNumber(text);
            if (month == 0) {
                prompter_.message(QStringLiteral("The following month not found.\n") + text,
                                  kTitleInformative, MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            // Written along with the name, because keyOpens and ValidateSchedule go by the number
            // and not by the shown month.
            grid_->setText(row, SMonthNo, QString::number(month));
            return CommitAnswer::Write;
        }
        case SFrom:
        case STo:
            // The comparison covers the rows above this one: with 01/Jan/2024 to 15/Jan/2024 in
            // row 0, 10/Jan/2024 in row 1 is refused and 16/Jan/2024 is taken.
            if (periodDateTaken(rows(), row, periodDate(text))) {
                prompter_.message(
                    QStringLiteral("Schedule of this Date for selected product already defined."),
                    QStringLiteral("Validation Message"), MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            return CommitAnswer::Write;
        case SQty: {
            // An emptied quantity is not written, so the cell keeps its former value.
            if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
            const double value = cellNumber(text);
            if (value <= 0) return CommitAnswer::Refuse;
            text = plainNumber(value);
            // The cell is written here in its plain form and the cursor sent to the row's month,
            // hence the answer Stay instead of Write.
            grid_->setText(row, SQty, text);
            grid_->placeCursor(row, SMonth);
            return CommitAnswer::Stay;
        }
        default:
            return CommitAnswer::Write;
    }
}

int SchedulePeriodGrid::currentLine() const {
    const int row = products_->currentIndex().row();
    // With 3 lines, rows 0 to 2 are lines and the empty row 3 gives -1.
    return row >= 0 && row < model_.lines.size() ? row : -1;
}

void SchedulePeriodGrid::fill(int productRow) {
    // The editor belongs to the rows about to be replaced, so it is closed first.
    grid_->closeEditor();
    if (productRow < 0 || productRow >= model_.lines.size() ||
        model_.lines[productRow].prdId == 0) {
        grid_->resetRows();
        return;
    }
    // Periods are looked up by the line's srNo, not by its grid row.
    const QList<PeriodRow> rows = model_.periods.rowsOfLine(model_.lines[productRow].srNo);
    grid_->setRows(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const PeriodRow& r = rows[i];
        grid_->setText(i, SMonth, r.monthName);
        grid_->setText(i, SFrom, r.from);
        grid_->setText(i, STo, r.to);
        grid_->setText(i, SQty, r.qty);
        // Month 0 is shown as empty text, since "0" would make the row look filled to rowFilled
        // and keyOpens.
        grid_->setText(i, SMonthNo, r.month > 0 ? QString::number(r.month) : QString());
        grid_->setText(i, SId, QString::number(r.id));
    }
    grid_->placeCursor(0, SMonth);
}

QList<PeriodRow> SchedulePeriodGrid::rows() const {
    QList<PeriodRow> out;
    // Stops before the trailing empty row; entry i of the list is grid row i, which lets callers
    // pass the same row number along.
    for (int i = 0; i < grid_->rows() - 1; ++i) {
        PeriodRow r;
        r.monthName = grid_->text(i, SMonth);
        r.from = grid_->text(i, SFrom);
        r.to = grid_->text(i, STo);
        r.qty = grid_->text(i, SQty);
        r.month = grid_->text(i, SMonthNo).toInt();
        r.id = grid_->text(i, SId).toLongLong();
        out << r;
    }
    return out;
}

bool SchedulePeriodGrid::checkRow(int row) {
    const int line = currentLine();
    if (!entering_() || line < 0 || row < 0) return true;
    // A copy of the grid's rows: ValidateSchedule writes the new period's id into it, not into the
    // grid.
    QList<PeriodRow> periods = rows();
    if (const auto refusal = ValidateSchedule(model_, line, periods, row)) {
        showRefusal(window_, prompter_, *refusal, PCode);
        return false;
    }
    // The id goes back to the grid so that the next check overwrites this period instead of
    // appending a second one. On the trailing row, row equals periods.size() and there is no entry
    // to read.
    if (row < periods.size() && periods[row].id > 0)
        grid_->setText(row, SId, QString::number(periods[row].id));
    products_->setText(line, PQty, plainNumber(model_.lines[line].qty));
    return true;
}

}  // namespace hal::orders
