// The delivery schedule window's product grid: the picked order's lines
// with their schedule type, the one cell typed (from its list), the line's
// check when it is left and the removal of a line; the period grid follows
// the line the cursor is on.
#pragma once

#include <functional>

#include "orders/order_schedule.h"
#include "platform/entry_grid.h"

namespace hal {

class Prompter;

namespace orders {

class SchedulePeriodGrid;

class ScheduleLineGrid {
  public:
    // `grid` shows `model`'s lines; `entering` answers whether a schedule
    // is entered.
    ScheduleLineGrid(Prompter& prompter, EntryGrid* grid, ScheduleModel& model,
                     SchedulePeriodGrid& periods, std::function<bool()> entering);

    // The titles, the type's list and the grid's checks.
    void build();
    // The model's lines, the cursor on the first and its periods.
    void show();
    // The control whose taking the focus the grid's leave check refused, once.
    QWidget* takeRefusedFor();

  private:
    bool keyOpens(int row, int column);
    CommitAnswer commit(int row, int column, QString& text);
    bool checkLine(int row);
    void deleteLine(int row);

    Prompter& prompter_;
    EntryGrid* grid_;
    ScheduleModel& model_;
    SchedulePeriodGrid& periods_;
    std::function<bool()> entering_;
    QWidget* refusedFor_ = nullptr;
};

}  // namespace orders
}  // namespace hal
