// What the sales invoice and the purchase bill take from one place, opened
// as the program opens them: one row per window.
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>

#include "grid_typing.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "trade/trade_document_screen.h"

using namespace hal;

class TradeWindowsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachWindowListsTheSameTaxTypesAndPacks_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("sales invoice") << QStringLiteral("frmSales165");
        QTest::newRow("purchase bill") << QStringLiteral("frmPur170EX");
    }

    void eachWindowListsTheSameTaxTypesAndPacks() {
        QFETCH(QString, form);
        test::Program p;
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into PackMst (TypeId, PackType) values "
                                     "(1, 'DRUM'), (2, 'BAG')"));
        p.window->dispatcher()->open(form);
        test::settle();
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->widget()->objectName(), form);
        auto* types = sub->widget()->findChild<QComboBox*>(QStringLiteral("CmbSTaxType"));
        QVERIFY(types);
        QCOMPARE(types->count(), 12);
        const QList<std::pair<int, const char*>> numbered = {
            {1, "Taxable"}, {4, "Against BC Form"}, {8, "15 EC Form"}, {12, "URD"}};
        for (const auto& [number, name] : numbered) {
            QCOMPARE(types->itemText(number - 1), QString::fromLatin1(name));
            QCOMPARE(types->itemData(number - 1).toInt(), number);
        }
        QCOMPARE(packingMethods(*p.session), (QStringList{"BAG", "DRUM"}));
    }
};

HALCYRA_SCREEN_TEST(TradeWindowsTest)
#include "trade_windows_screen_test.moc"
