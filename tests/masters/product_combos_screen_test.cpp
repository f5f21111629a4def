// Product combos that hear of products added by name, and a line grid that
// takes a product's general tax.
#include <QComboBox>
#include <QTest>

#include "core/session.h"
#include "masters/product_from_entry.h"
#include "masters/products_by_name_screen.h"
#include "masters/rate_history_screen.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

class ProductCombosTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ListAddedProducts has to run before AddPrdToOpenCombos, because a combo hears of products
    // added after it was registered. The two starting entries stay in place and Oak Desk is
    // appended as the third, at index 2.
    void anOpenComboListsAProductAddedByName() {
        auto* combo = new QComboBox;
        AddComboItem(*combo, QStringLiteral("Teak Chair"), 4);
        // An entry with id 0 is expected to carry no item data, so a reader of the combo tests
        // isValid() rather than comparing with 0.
        AddComboItem(*combo, QStringLiteral("(none)"), 0);
        ListAddedProducts(*combo);
        AddPrdToOpenCombos(9, QStringLiteral("Oak Desk"));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemData(0).toLongLong(), 4LL);
        QVERIFY(!combo->itemData(1).isValid());
        QCOMPARE(combo->itemText(2), QStringLiteral("Oak Desk"));
        QCOMPARE(combo->itemData(2).toLongLong(), 9LL);
        delete combo;
        // Nothing is asserted here: the call passes by not touching the destroyed widget.
        AddPrdToOpenCombos(10, QStringLiteral("Pine Shelf"));  // a closed combo hears nothing
    }

    void theGridsCurrentRowTakesTheGeneralTax() {
        test::TempData data;
        auto session = data.newSession();
        QSqlDatabase mst = openDatabase(session->connectionName(QStringLiteral("combos")),
                                        data.file(QStringLiteral("M1.sdb")), OpenMode::Create);
        QVERIFY(execSql(mst, QStringLiteral("CREATE TABLE PrtyWRate (PrtyWRateId INTEGER, NewId "
                                            "INTEGER, PrdId INTEGER, RateType TEXT, RateDate "
                                            "TEXT, TaxType INTEGER, TaxRate REAL)")));
        QVERIFY(execSql(mst, QStringLiteral("INSERT INTO PrtyWRate VALUES (1, 1, 7, '1', "
                                            "'2023-05-01', 4, 12.5)")));
        EntryGrid grid;
        grid.setFormatString(QStringLiteral("No|Item|Type|Rate"));
        grid.setRows(3);
        grid.setCurrentIndex(grid.model()->index(1, 0));
        // Product 8 has no rate row, so the cell stays empty and no message is raised.
        FillGridTax(grid, 8, QDate(2023, 6, 1), mst, 1, 2, 3, data.prompter());  // none
        QCOMPARE(grid.text(1, 2), QString());
        // The rate dated 2023-05-01 applies on 2023-06-01. Type 4 goes to column 2 and rate 12.5
        // to column 3 of row 1, the current row; row 2 stays blank.
        FillGridTax(grid, 7, QDate(2023, 6, 1), mst, 1, 2, 3, data.prompter());
        QCOMPARE(grid.text(1, 2), QStringLiteral("4"));
        QCOMPARE(grid.text(1, 3), QStringLiteral("12.5"));
        QCOMPARE(grid.text(2, 2), QString());
        QVERIFY(data.prompter().shown().isEmpty());
        // The name is read before the handle is reset, since a default QSqlDatabase has none, and
        // the handle is dropped first because Qt warns about removing a connection still in use.
        const QString name = mst.connectionName();
        mst = QSqlDatabase();
        closeDatabase(name);
    }
};

HALCYRA_SCREEN_TEST(ProductCombosTest)
#include "product_combos_screen_test.moc"
