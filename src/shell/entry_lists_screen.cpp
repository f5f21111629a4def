/*
 * Shows or hides an entry screen's header controls and fills its combo boxes from row lists
 * already read. The flags are paired by position with the control names they govern, while the
 * three combo fillers share one loop that advances the list's own current row.
 */
#include "shell/entry_lists_screen.h"

#include <QComboBox>
#include <QWidget>

#include "shell/entry_lists.h"

namespace hal {

void ApplyEntFrmDef(QWidget* screen, const QSqlDatabase& cnSet, int companyId, int docId) {
    const QList<EntryFormFlag>& flags = entryFormFlags();
    const auto values = readEntryFormFlags(cnSet, companyId, docId);
    for (int i = 0; i < flags.size(); ++i) {
        // With no row for the kind, 1 stands in for each flag and its controls are shown; a Null
        // flag inside a row stays nullopt and is skipped.
        std::optional<int> flag = values ? values->at(i) : std::optional<int>(1);
        if (!flag) continue;
        for (const QString& name : flags[i].controls)
            if (auto* control = screen->findChild<QWidget*>(name)) control->setVisible(*flag != 0);
    }
}

namespace {

// The position lives in the list, so repeated calls continue: 23 rows from the start give 10, 10,
// 3, then none.
void fillNames(QComboBox* combo, RowList& rows, const QString& column) {
    constexpr int kNamesAtATime = 10;
    for (int added = 0; added < kNamesAtATime && !rows.atEnd(); ++added) {
        combo->addItem(rows.value(column).toString());
        rows.moveNext();
    }
}

}  // namespace

void FillPrdCombo(QComboBox* combo, RowList& rows) {
    fillNames(combo, rows, QStringLiteral("PrdName"));
}

void FillActCombo(QComboBox* combo, RowList& rows) {
    fillNames(combo, rows, QStringLiteral("ActName"));
}

void FillUnitCombo(QComboBox* combo, RowList& rows) {
    fillNames(combo, rows, QStringLiteral("UnitsName"));
}

}  // namespace hal
