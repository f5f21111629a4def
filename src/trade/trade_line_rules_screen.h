// The rules of a trade window's line grid, as the window's own part: the
// window hands the grid's checks to them (TradeWindow::connectGridChecks).
// Rows are counted from 1, as the lines of the document's model.
#pragma once

#include <QString>

#include "platform/entry_grid.h"

namespace hal {

class TradeLineRules {
  public:
    virtual ~TradeLineRules() = default;

    // A key on the cell: true when its editor may open.
    virtual bool key(int row, int column) = 0;
    // The text of an editor, Enter or leaving it: taken into the line or
    // refused.
    virtual CommitAnswer commit(int row, int column, QString& text) = 0;
    // Leaving a row: whether it may be left.
    virtual bool valid(int row) = 0;
    // Whether the row holds a line (a product).
    virtual bool filled(int row) const = 0;
    // Whether Delete on the cell may remove the line, and its removal.
    virtual bool deletable(int row, int column) const = 0;
    virtual void remove(int row) = 0;
};

}  // namespace hal
