// The extra-field grid of an entry screen.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "platform/database.h"
#include "platform/keyboard.h"
#include "sales/field_grid_screen.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::sales {
namespace {

TEST(FieldGrid, RowsOfTheKindsFieldsWithHiddenIdsAndClearedValues) {
    test::TempData data;
    const QSqlDatabase mst =
        openDatabase(QStringLiteral("fieldGridMst"), data.file(QStringLiteral("M1.sdb")),
                     OpenMode::Create);
    schema::applySchema(mst, schema::Role::Masters);
    for (const auto& [id, kind, name] : {std::tuple{3, 165, "Vehicle"}, std::tuple{1, 165, "LR"},
                                         std::tuple{2, 165, "Permit"}, std::tuple{4, 170, "GRN"}})
        ASSERT_TRUE(execSql(mst,
                            QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SpFldDocId, "
                                           "SPFldName) values (?, 1, ?, ?)"),
                            {id, kind, QString::fromLatin1(name)}));
    ASSERT_TRUE(execSql(mst, QStringLiteral("Insert into File1FldMst (File1FldId, File1FldNewId, "
                                            "File1FldDocId, File1FldName) values (9, 1, 67, 'Chq')")));

    QTableWidget grid;
    FillSPFieldGrid(&grid, 165, 1, mst);
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), fieldgrid::kColumns);
    EXPECT_EQ(controlTag(&grid), QStringLiteral("NOENTER"));
    EXPECT_EQ(grid.item(0, fieldgrid::kName)->text(), QStringLiteral("LR"));
    EXPECT_EQ(grid.item(2, fieldgrid::kFieldId)->text(), QStringLiteral("3"));
    EXPECT_TRUE(grid.isColumnHidden(fieldgrid::kFieldId));
    EXPECT_FALSE(grid.isColumnHidden(fieldgrid::kValue));
    EXPECT_EQ(grid.item(0, fieldgrid::kValue), nullptr);  // left to the user

    for (int r = 0; r < 3; ++r) grid.setItem(r, fieldgrid::kValue, new QTableWidgetItem("x"));
    ClearFieldGridValues(&grid);
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(grid.item(r, fieldgrid::kValue)->text().isEmpty());

    FillFile1FieldGrid(&grid, 67, 1, mst);
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, fieldgrid::kName)->text(), QStringLiteral("Chq"));
    FillSPFieldGrid(&grid, 99, 1, mst);  // no fields: no rows, columns set up
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), fieldgrid::kColumns);
}

}  // namespace
}  // namespace hal::sales
