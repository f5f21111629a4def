// A grid of an entry screen for the extra fields a company defined for a
// document kind: one row per field with its name, the value the user types
// and the hidden field id. Enter stays with the grid. A read that fails
// comes back to the caller with the grid's columns set up and its rows as
// they were.
#pragma once

#include <QSqlDatabase>

#include "platform/write_result.h"

class QTableWidget;

namespace hal::sales {

// Columns of the extra-field grid.
namespace fieldgrid {
constexpr int kName = 0, kValue = 1, kFieldId = 2, kColumns = 5;
constexpr int kRowHeightTwips = 285;
}  // namespace fieldgrid

// The fields of a trade or stock document kind (SPFldMst).
WriteResult FillSPFieldGrid(QTableWidget* grid, int docId, int companyId,
                            const QSqlDatabase& cnMst);
// The fields of an accounting document kind (File1FldMst).
WriteResult FillFile1FieldGrid(QTableWidget* grid, int docId, int companyId,
                               const QSqlDatabase& cnMst);
// Blanks the typed values of every row.
void ClearFieldGridValues(QTableWidget* grid);

}  // namespace hal::sales
