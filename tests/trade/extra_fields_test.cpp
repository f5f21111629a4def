// The extra fields' editing every document window shares: what each validity
// code lets a first key open and what the open editor then takes.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "screen_test_main.h"
#include "test_support.h"
#include "trade/extra_fields_screen.h"

using namespace hal;

// Drives the extra-fields grid through real key clicks and checks the text its cell editor ends up
// holding. Each data row pairs a validity code and a column with a first key, sent to the grid,
// and further keys, sent to the editor that key opened. The two steps are kept apart because a
// code may let a key open the cell and still refuse it inside the editor.
class ExtraFieldsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void eachCodeTakesItsOwnKeys_data() {
        QTest::addColumn<QString>("valid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // "<none>": no editor opens
        auto row = [](const char* name, const char* valid, int column, const char* firstKey,
                      const char* typed, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(valid) << column
                                << QString::fromLatin1(firstKey) << QString::fromLatin1(typed)
                                << QString::fromLatin1(expected);
        };
        // Column 2 is the field's value and column 1 its name, counted from 0 in the grid's format
        // string.
        row("0 takes any text", "0", 2, "a", "-b/c", "a-b/c");
        // The blanks around the 1 check that a padded code still counts as that code.
        row("1 takes no apostrophe", " 1 ", 2, "x", "'y", "xy");
        row("2 refuses a minus typed into it", "2", 2, "5", "-1/2", "51/2");
        row("2 may be opened by a minus", "2", 2, "-", "5", "-5");
        // The letter opens the editor but is dropped, so only the 7 typed afterwards remains.
        row("2 opened by a letter starts empty", "2", 2, "a", "7", "7");
        row("3 refuses a minus and a plus", "3", 2, "1", "+-2.5", "12.5");
        row("4 takes signs anywhere", "4", 2, "-", "1,200.50+", "-1,200.50+");
        row("backspace on an empty value opens nothing", "3", 2, "\b", "", "<none>");
        row("another code is not edited", "9", 2, "5", "", "<none>");
        row("the name is not edited", "0", 1, "a", "", "<none>");
    }
    void eachCodeTakesItsOwnKeys() {
        QFETCH(QString, valid);
        QFETCH(int, column);
        QFETCH(QString, firstKey);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new EntryGrid(&window);
        layout->addWidget(grid);
        grid->setFormatString(QStringLiteral("Sr.|Field Name      |Field Value      |Id|Valid"));
        // With no spare last row, the single row set next is the whole grid.
        grid->setKeepsEmptyLastRow(false);
        grid->setRows(1);
        grid->setText(0, extracol::Name, QStringLiteral("COUNT"));
        grid->setText(0, extracol::Valid, valid);
        editExtraFieldsByCode(grid);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        grid->placeCursor(0, column);
        QTest::keyClicks(grid, firstKey);
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        // This branch must come before the typing below, which needs an editor to send its keys
        // to.
        if (expected == QLatin1String("<none>")) {
            QVERIFY(!grid->editor());
            return;
        }
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QCOMPARE(editor->text(), expected);
    }
};

HALCYRA_SCREEN_TEST(ExtraFieldsTest)
#include "extra_fields_test.moc"
