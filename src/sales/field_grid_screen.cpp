/*
 * Lays out a table widget for extra fields and fills it with one row per field read over the given
 * connection. Both public fill functions hand their widths and field family to one shared routine,
 * which sets up the columns before it reads. Clearing is a separate step that touches only the
 * value column.
 */
#include "sales/field_grid_screen.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "sales/invoice_extras.h"

namespace hal::sales {

namespace {

WriteResult fillFieldGrid(QTableWidget* grid, int nameTwips, int valueTwips,
                          const QSqlDatabase& cnMst, int companyId, int docId,
                          ExtraFieldFamily family) {
    using namespace fieldgrid;
    grid->setColumnCount(kColumns);
    grid->setColumnWidth(kName, kit::twips(nameTwips));
    grid->setColumnWidth(kValue, kit::twips(valueTwips));
    // Hides columns 2 to 4, so that of the five columns only name and value are seen.
    for (int c = kFieldId; c < kColumns; ++c) grid->setColumnHidden(c, true);
    grid->verticalHeader()->setMinimumSectionSize(kit::twips(kRowHeightTwips));
    grid->verticalHeader()->setDefaultSectionSize(kit::twips(kRowHeightTwips));
    setControlTag(grid, QStringLiteral("NOENTER"));
    WriteResult st;
    const QList<ExtraField> fields = extraFieldsOf(cnMst, companyId, docId, family, st);
    if (!st) return st;
    // Qt keeps the items of rows that remain, so a refill alone does not blank earlier values;
    // ClearFieldGridValues does.
    grid->setRowCount(int(fields.size()));
    for (int r = 0; r < fields.size(); ++r) {
        auto* name = new QTableWidgetItem(fields[r].name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, kName, name);
        grid->setItem(r, kFieldId, new QTableWidgetItem(QString::number(fields[r].fldId)));
    }
    return st;
}

}  // namespace

WriteResult FillSPFieldGrid(QTableWidget* grid, int docId, int companyId,
                            const QSqlDatabase& cnMst) {
    return fillFieldGrid(grid, 1800, 2100, cnMst, companyId, docId, ExtraFieldFamily::Documents);
}

WriteResult FillFile1FieldGrid(QTableWidget* grid, int docId, int companyId,
                               const QSqlDatabase& cnMst) {
    return fillFieldGrid(grid, 2000, 3000, cnMst, companyId, docId, ExtraFieldFamily::Postings);
}

void ClearFieldGridValues(QTableWidget* grid) {
    // Filling creates items for name and id only, so a value cell may have none yet and gets an
    // empty one here.
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (QTableWidgetItem* item = grid->item(r, fieldgrid::kValue))
            item->setText(QString());
        else
            grid->setItem(r, fieldgrid::kValue, new QTableWidgetItem(QString()));
    }
}

}  // namespace hal::sales
