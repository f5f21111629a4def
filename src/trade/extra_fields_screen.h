// The editing of a document's extra fields, the same in every window that
// lists them: a grid of "Sr.", "Field Name", "Field Value", then the field's
// id and its validity code, not shown. Only the value takes keys, as the
// validity code allows: "0" and "1" any text; "2" and "3" a figure of the
// digits, "." and "/" (a minus, a plus or a comma may open the editor, none
// is taken once it is open); "4" a signed figure of "+", ",", "-", ".", "/"
// and the digits. A field of any other code is not edited. Only Enter takes
// a value: the editor left otherwise drops it and the focus stays in the
// grid. What Enter then checks is the window's.
#pragma once

#include <QString>

#include "platform/entry_grid.h"

namespace hal {

// The columns of the extra fields' grid.
namespace extracol {
constexpr int Name = 1, Value = 2, Id = 3, Valid = 4;
}  // namespace extracol

// The editing of a cell of the extra fields' grid, by the field's code.
CellEditing extraFieldEditing(const QString& valid, int column);
// Makes the grid edit each field by its code. The cursor keeps to the
// field's row: Enter goes from the name to the value and from the value back
// to the name, and a value taken leaves the cursor on it.
void editExtraFieldsByCode(EntryGrid* grid);

}  // namespace hal
