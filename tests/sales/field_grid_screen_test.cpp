// The extra-field grid of an entry screen.
#include <QTableWidget>
#include <QTest>

#include "platform/database.h"
#include "platform/keyboard.h"
#include "sales/field_grid_screen.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;
using namespace hal::sales;

// Each test builds a masters database in its own temporary folder, applies the real schema,
// inserts field definitions and fills a bare QTableWidget from them. The first test follows one
// grid through filling, clearing and refilling. The second drops the tables behind a filled grid
// to see what a failed read returns and leaves on show.
class FieldGridTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void rowsOfTheKindsFieldsWithHiddenIdsAndClearedValues() {
        test::TempData data;
        const QSqlDatabase mst = openDatabase(
            QStringLiteral("fieldGridMst"), data.file(QStringLiteral("M1.sdb")), OpenMode::Create);
        schema::applySchema(mst, schema::Role::Masters);
        const QString insert = QStringLiteral(
            "Insert into SPFldMst (SPFldId, SpFldNewId, SpFldDocId, SPFldName) values (?, 1, ?, "
            "?)");
        // Vehicle goes in before LR and Permit, so finding LR in row 0 and id 3 in row 2 shows the
        // fill orders its rows and does not follow insertion. GRN belongs to kind 170 and must
        // stay out, which leaves three rows for 165.
        QVERIFY(execSql(mst, insert, {3, 165, "Vehicle"}));
        QVERIFY(execSql(mst, insert, {1, 165, "LR"}));
        QVERIFY(execSql(mst, insert, {2, 165, "Permit"}));
        QVERIFY(execSql(mst, insert, {4, 170, "GRN"}));
        QVERIFY(execSql(mst, QStringLiteral("Insert into File1FldMst (File1FldId, File1FldNewId, "
                                            "File1FldDocId, File1FldName) values (9, 1, 67, "
                                            "'Chq')")));

        QTableWidget grid;
        FillSPFieldGrid(&grid, 165, 1, mst);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.columnCount(), fieldgrid::kColumns);
        QCOMPARE(controlTag(&grid), QStringLiteral("NOENTER"));
        QCOMPARE(grid.item(0, fieldgrid::kName)->text(), QStringLiteral("LR"));
        QCOMPARE(grid.item(2, fieldgrid::kFieldId)->text(), QStringLiteral("3"));
        QVERIFY(grid.isColumnHidden(fieldgrid::kFieldId));
        QVERIFY(!grid.isColumnHidden(fieldgrid::kValue));
        QVERIFY(!grid.item(0, fieldgrid::kValue));  // left to the user

        // A filled grid has no items in its value column, so each row is given one here; the check
        // after the clearing reads through those items and needs them still present, only emptied.
        for (int r = 0; r < 3; ++r) grid.setItem(r, fieldgrid::kValue, new QTableWidgetItem("x"));
        ClearFieldGridValues(&grid);
        for (int r = 0; r < 3; ++r) QVERIFY(grid.item(r, fieldgrid::kValue)->text().isEmpty());

        // The same grid is filled again, so its three rows must shrink to one: a fill replaces
        // what was there and does not append.
        FillFile1FieldGrid(&grid, 67, 1, mst);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.item(0, fieldgrid::kName)->text(), QStringLiteral("Chq"));
        FillSPFieldGrid(&grid, 99, 1, mst);  // no fields: no rows, columns set up
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), fieldgrid::kColumns);
    }

    // A read that fails is handed back, the rows already shown kept.
    void aFailedReadReachesTheCaller() {
        test::TempData data;
        const QSqlDatabase mst = openDatabase(
            QStringLiteral("fieldGridFail"), data.file(QStringLiteral("M1.sdb")), OpenMode::Create);
        schema::applySchema(mst, schema::Role::Masters);
        QVERIFY(execSql(mst, QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, "
                                            "SpFldDocId, SPFldName) values (1, 1, 165, 'LR')")));
        QTableWidget grid;
        QVERIFY(FillSPFieldGrid(&grid, 165, 1, mst));
        // The tables go only after a fill has succeeded, so there is a row on show that the failed
        // reads could lose.
        QVERIFY(execSql(mst, QStringLiteral("Drop Table SPFldMst")));
        QVERIFY(execSql(mst, QStringLiteral("Drop Table File1FldMst")));
        // Both fills share one signature, so the same checks run over pointers to them. The LR row
        // comes from the first good fill and must outlive both failures in turn.
        for (auto fill : {&FillSPFieldGrid, &FillFile1FieldGrid}) {
            const WriteResult st = fill(&grid, 165, 1, mst);
            QVERIFY(!st.ok);
            // The text is SQLite's own, so the caller gets the database's reason along with the
            // failure.
            QVERIFY2(st.error.description.contains(QStringLiteral("no such table")),
                     qPrintable(st.error.description));
            QCOMPARE(grid.rowCount(), 1);
            QCOMPARE(grid.item(0, fieldgrid::kName)->text(), QStringLiteral("LR"));
        }
    }
};

HALCYRA_SCREEN_TEST(FieldGridTest)
#include "field_grid_screen_test.moc"
