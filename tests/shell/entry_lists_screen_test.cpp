// Header controls shown by the entry-form definition, and combo boxes
// filled ten names at a time.
#include <QComboBox>
#include <QLabel>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

#include "menu_fixture.h"
#include "screen_test_main.h"
#include "shell/entry_lists.h"
#include "shell/entry_lists_screen.h"

using namespace hal;

class EntryListsScreenTest : public QObject {
    Q_OBJECT
  private:
    // A screen with every control of the definition, all hidden.
    static QWidget* screenWithAllControls(QWidget* parent) {
        auto* screen = new QWidget(parent);
        for (const EntryFormFlag& f : entryFormFlags())
            for (const QString& name : f.controls) {
                // A label stands in for each kind of control; its object name ties it to the
                // definition, and the screen owns it.
                auto* w = new QLabel(name, screen);
                w->setObjectName(name);
                w->hide();
            }
        return screen;
    }
    static QStringList shown(QWidget* screen) {
        QStringList names;
        // isHidden() is asked instead of isVisible(), which would be false for each label because
        // the top window is never shown.
        for (QLabel* w : screen->findChildren<QLabel*>())
            if (!w->isHidden()) names << w->objectName();
        return names;
    }

  private Q_SLOTS:
    void aKindWithoutARowShowsEveryControlAndAFlagOfZeroHidesItsGroup() {
        test::MenuFixture f;
        QWidget top;
        QWidget* screen = screenWithAllControls(&top);
        int controls = 0;
        for (const EntryFormFlag& flag : entryFormFlags()) controls += int(flag.controls.size());
        QCOMPARE(controls, 67);
        // No EntFrmDef row for document type 7 exists yet, and the hidden labels all come into
        // view.
        ApplyEntFrmDef(screen, f.session->cnSet, 1, 7);
        QCOMPARE(shown(screen).size(), 67);

        QVERIFY(execSql(f.session->cnSet,
                        QStringLiteral("Insert into EntFrmDef (EntFrmDefId, NewId, DocId, DcNo, "
                                       "DocAct, GRNNo) values (1, 1, 7, 0, '2', Null)")));
        // Every control is showing by now, so this second pass has to hide actively: the 0 in DcNo
        // takes away the six controls named below and leaves 67 - 6 = 61.
        ApplyEntFrmDef(screen, f.session->cnSet, 1, 7);
        const QStringList visible = shown(screen);
        for (const char* gone : {"TxtDcNo", "DTPDCDate", "lblDcNo", "lblDCDt", "CmdDC", "txtTPT"})
            QVERIFY2(!visible.contains(QLatin1String(gone)), gone);
        QVERIFY(visible.contains(QStringLiteral("cmbActName")));  // "2" shows
        QVERIFY(visible.contains(QStringLiteral("CmdGRN")));      // Null leaves it
        QCOMPARE(visible.size(), 61);
    }

    // The row list's position carries over from call to call and marks where the next batch
    // starts. The 25 names go in as 10, 10 and 5, and after the first call the list stands on P11,
    // the next name to add.
    void theComboTakesTenNamesAtATime() {
        QList<QSqlRecord> rows;
        for (int i = 1; i <= 25; ++i) {
            QSqlRecord r;
            r.append(QSqlField(QStringLiteral("PrdName"), QMetaType(QMetaType::QString)));
            r.setValue(0, QStringLiteral("P%1").arg(i));
            rows << r;
        }
        RowList list;
        list.setRows(rows);
        QComboBox combo;
        FillPrdCombo(&combo, list);
        QCOMPARE(combo.count(), 10);
        QCOMPARE(list.value(QStringLiteral("PrdName")).toString(), QStringLiteral("P11"));
        FillPrdCombo(&combo, list);
        QCOMPARE(combo.count(), 20);
        QCOMPARE(combo.itemText(19), QStringLiteral("P20"));
        FillPrdCombo(&combo, list);
        // Only five rows were left; a short last batch ends the list without adding blank names.
        QCOMPARE(combo.count(), 25);
        QVERIFY(list.atEnd());
    }
};

HALCYRA_SCREEN_TEST(EntryListsScreenTest)
#include "entry_lists_screen_test.moc"
