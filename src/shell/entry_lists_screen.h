// What entry screens do with the company's entry-form definition and with
// lists read once: show or hide their header controls by kind, and fill a
// combo box ten names at a time.
#pragma once

#include <QSqlDatabase>

class QComboBox;
class QWidget;

namespace hal {

class RowList;

// Shows or hides the header controls of `screen` (found by name) by the
// company's EntFrmDef row of the kind: without a row every one is shown; a
// control the screen lacks, or a Null flag, is left alone.
void ApplyEntFrmDef(QWidget* screen, const QSqlDatabase& cnSet, int companyId, int docId);

// Add the names (PrdName, ActName, UnitsName) of up to ten rows from the
// list's current row on, leaving the list after the last row used.
void FillPrdCombo(QComboBox* combo, RowList& rows);
void FillActCombo(QComboBox* combo, RowList& rows);
void FillUnitCombo(QComboBox* combo, RowList& rows);

}  // namespace hal
