// The delivery schedule window's period grid: the periods of the product
// line the product grid's cursor is on (the month, the from and to dates,
// the quantity). A month is picked from its list, a date may not repeat
// among the line's periods, and a row is checked against the schedule when
// it is left; a period whose month is emptied goes from the schedule.
#pragma once

#include <QList>
#include <functional>

#include "orders/order_schedule.h"
#include "platform/entry_grid.h"

class QWidget;

namespace hal {

class Prompter;

namespace orders {

// Columns of the window's product grid and of its period grid.
namespace schedulecol {
enum Product { PCode = 1, PName = 2, PType = 3, PQty = 4, PRate = 5, PPrdId = 6 };
enum Period { SMonth = 1, SFrom = 2, STo = 3, SQty = 4, SMonthNo = 5, SId = 6 };
}  // namespace schedulecol

class SchedulePeriodGrid {
  public:
    // `periods` shows the periods of `model`'s line on `products`' current
    // row; `entering` answers whether a schedule is entered. A refusal's
    // focus is found in `window`.
    SchedulePeriodGrid(Prompter& prompter, QWidget* window, EntryGrid* products, EntryGrid* periods,
                       ScheduleModel& model, std::function<bool()> entering);

    // The titles, editors and checks of the period grid.
    void build();
    // The periods of the product line on `productRow` (none when it has no
    // product).
    void fill(int productRow);
    // ValidateSchedule on a row of the grid; a refusal is shown. The line's
    // total quantity follows the periods.
    bool checkRow(int row);
    // The control whose taking the focus the grid's leave check refused, once.
    QWidget* takeRefusedFor();
    EntryGrid* grid() const { return grid_; }

  private:
    int currentLine() const;
    QList<PeriodRow> rows() const;
    bool keyOpens(int row, int column);
    CommitAnswer commit(int row, int column, QString& text);

    Prompter& prompter_;
    QWidget* window_;
    EntryGrid* products_;
    EntryGrid* grid_;
    ScheduleModel& model_;
    std::function<bool()> entering_;
    QWidget* refusedFor_ = nullptr;
};

}  // namespace orders
}  // namespace hal
