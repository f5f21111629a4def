// What the sales invoice and the purchase bill (and, for the company's
// customisation of the entry screen, the sales order) take from one place,
// opened as the program opens them: one row per window.
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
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

    // The company's customisation of the entry screen, rows of its kind only:
    // the rate column and the party box with its caption switched off stay
    // hidden once the window has laid itself out, and after New; a column the
    // window hides itself stays hidden when a row switches it on. The sales
    // invoice lays its grid out again after the customisation: the product
    // name comes back there (-1: no such column).
    void customisationHidesAColumnAndABoxForGood_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("docId");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("hiddenByDesign");
        QTest::addColumn<int>("shownAgain");
        QTest::newRow("sales invoice") << QStringLiteral("frmSales165") << 165 << 12 << 41 << 2;
        QTest::newRow("purchase bill") << QStringLiteral("frmPur170EX") << 170 << 12 << 40 << -1;
        QTest::newRow("sales order") << QStringLiteral("frmSO") << 1 << 6 << 19 << -1;
    }

    void customisationHidesAColumnAndABoxForGood() {
        QFETCH(QString, form);
        QFETCH(int, docId);
        QFETCH(int, rate);
        QFETCH(int, hiddenByDesign);
        QFETCH(int, shownAgain);
        test::Program p;
        const Session& s = *p.session;
        test::execRow(
            s.cnSet,
            QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, "
                           "FormDef1Ext) values (1, ?, ?, ?, ''), (2, ?, 'other', 2, '')"),
            {s.intSelNewId, form, docId, s.intSelNewId});
        test::execRow(
            s.cnSet,
            QStringLiteral("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, "
                           "Ctrlname2, CtrlLblName, Required, CtrlCaption) values "
                           "(1, 1, 'FG', 'Fg', ?, '', 0, 'Rate'), "
                           "(2, 1, 'FG', 'Fg', ?, '', 1, 'Hidden'), "
                           "(3, 1, 'TXT', 'txtparty', '', 'LBLPARTY', 0, 'Party'), "
                           "(4, 2, 'FG', 'Fg', ?, '', 0, 'Other kind'), "
                           "(5, 1, 'FG', 'Fg', ?, '', 0, 'Shown again')"),
            {QString::number(rate), QString::number(hiddenByDesign), QString::number(rate - 1),
             QString::number(shownAgain)});
        p.window->dispatcher()->open(form);
        test::settle();
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        QWidget* w = sub->widget();
        QCOMPARE(w->objectName(), form);
        EntryGrid* grid = nullptr;
        for (EntryGrid* g : w->findChildren<EntryGrid*>())
            if (g->objectName().compare(QLatin1String("fg"), Qt::CaseInsensitive) == 0) grid = g;
        QVERIFY(grid);
        QCOMPARE(grid->model()->headerData(rate, Qt::Horizontal).toString().trimmed(),
                 QStringLiteral("Rate"));

        auto check = [&](const char* when) {
            QVERIFY2(grid->isColumnHidden(rate), when);
            QVERIFY2(!grid->isColumnHidden(rate - 1), when);
            QVERIFY2(grid->isColumnHidden(hiddenByDesign), when);
            if (shownAgain >= 0) QVERIFY2(!grid->isColumnHidden(shownAgain), when);
            for (const char* name : {"TxtParty", "lblParty"})
                QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name))->isHidden(), name);
            QVERIFY2(w->findChild<QWidget*>(QStringLiteral("CboParty"))->isVisible(), when);
        };
        check("after the load");
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::settle();
        check("after New");
    }
};

HALCYRA_SCREEN_TEST(TradeWindowsTest)
#include "trade_windows_screen_test.moc"
