// The entry grid on the offscreen platform: how a key opens and seeds the
// editor, Enter committing and moving on, the screen's checks, the empty last
// row, row removal that keeps the numbers, and the current cell's colour.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <utility>

#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

using test::settle;

// A window with a grid "Sr.|Name|Qty|Kind|Date|Id": text, number, list,
// date and a hidden locked id, and a box beside it to take the focus away.
struct Window {
    QWidget window;
    EntryGrid* grid = new EntryGrid(&window);
    QLineEdit* other = new QLineEdit(&window);

    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setFormatString(QStringLiteral("Sr.|Name      |>Qty   |Kind    |Date        |Id"));
        grid->setColumnKind(2, CellKind::Numeric);
        grid->setColumnKind(3, CellKind::List);
        grid->setColumnKind(4, CellKind::Date);
        grid->setColumnKind(5, CellKind::Locked);
        grid->setColumnHidden(5, true);
        grid->setListItems(3, {QStringLiteral("BOX"), QStringLiteral("BAG")});
        grid->setEditorName(1, QStringLiteral("txtGrid"));
        grid->resetRows();
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        settle();
    }

    QString editorText() const {
        if (auto* box = qobject_cast<QLineEdit*>(grid->editor())) return box->text();
        if (auto* combo = qobject_cast<QComboBox*>(grid->editor())) return combo->currentText();
        return QStringLiteral("<none>");
    }
    void at(int row, int column) { grid->placeCursor(row, column); }
    // Types text into the open editor and presses Enter.
    void enter(const QString& text) {
        QWidget* e = grid->editor();
        QVERIFY(e);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        settle();
    }
};

}  // namespace

class EntryGridTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aKeyOpensTheEditorSeededAsTheCellAndKeyGive_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        const int space = Qt::Key_Space, back = Qt::Key_Backspace;
        QTest::newRow("space keeps the text") << 1 << "BOLT" << space << "BOLT";
        QTest::newRow("backspace drops the last character") << 1 << "BOLT" << back << "BOL";
        QTest::newRow("backspace on an empty cell opens nothing") << 1 << "" << back << "<none>";
        QTest::newRow("a letter starts a text cell") << 1 << "BOLT" << int(Qt::Key_X) << "x";
        QTest::newRow("a digit starts a number cell") << 2 << "12" << int(Qt::Key_7) << "7";
        QTest::newRow("a minus starts a number cell") << 2 << "" << int(Qt::Key_Minus) << "-";
        QTest::newRow("a letter opens a number cell empty") << 2 << "12" << int(Qt::Key_A) << "";
        QTest::newRow("the apostrophe opens nothing")
            << 1 << "" << int(Qt::Key_Apostrophe) << "<none>";
        QTest::newRow("a list cell starts with the key") << 3 << "" << int(Qt::Key_B) << "b";
        QTest::newRow("the number column opens nothing") << 0 << "" << int(Qt::Key_A) << "<none>";
    }
    void aKeyOpensTheEditorSeededAsTheCellAndKeyGive() {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(int, key);
        QFETCH(QString, expected);
        Window w;
        w.grid->setText(0, column, cell);
        w.at(0, column);
        const QString text = key == Qt::Key_Space        ? QStringLiteral(" ")
                             : key == Qt::Key_Backspace  ? QString()
                             : key == Qt::Key_Minus      ? QStringLiteral("-")
                             : key == Qt::Key_Apostrophe ? QStringLiteral("'")
                                                         : QString(QChar(key)).toLower();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w.grid, &press);
        settle();
        QCOMPARE(w.editorText(), expected);
        if (w.grid->editor()) QVERIFY(w.grid->editor()->hasFocus());
    }

    void theNumberEditorRefusesLettersAndNoEditorTakesTheApostrophe() {
        Window w;
        w.at(0, 2);
        QTest::keyClick(w.grid, Qt::Key_1);
        QTest::keyClicks(w.grid->editor(), QStringLiteral("2a'.5"));
        QCOMPARE(w.editorText(), QStringLiteral("12.5"));
        w.grid->closeEditor();
        w.at(0, 1);
        QTest::keyClick(w.grid, Qt::Key_O);
        QTest::keyClicks(w.grid->editor(), QStringLiteral("'RING"));
        QCOMPARE(w.editorText(), QStringLiteral("oRING"));
    }

    void aNumberCellHoldsAFigureUnlessItLeavesItToTheKeys() {
        Window w;
        w.at(0, 2);
        QTest::keyClicks(w.grid, QStringLiteral("1"));
        QTest::keyClicks(w.grid->editor(), QStringLiteral("/2"));
        QCOMPARE(w.editorText(), QStringLiteral("12"));
        w.grid->closeEditor();

        // A cell that leaves the text to its keys takes "1/2", still no letter.
        w.grid->cellEditing = [](int, int column) {
            CellEditing e{CellKind::Numeric, QStringLiteral("./0123456789"), {}, 0};
            e.holdsFigure = false;
            return column == 2 ? e : CellEditing{};
        };
        w.at(0, 2);
        QTest::keyClicks(w.grid, QStringLiteral("1"));
        w.enter(QStringLiteral("/a2"));
        QCOMPARE(w.grid->text(0, 2), QStringLiteral("1/2"));
    }

    void enterCommitsMovesOnAndKeepsOneEmptyRowAtTheEnd() {
        Window w;
        w.at(0, 1);
        QTest::keyClick(w.grid, Qt::Key_P);
        w.enter(QStringLiteral("IPE"));
        QCOMPARE(w.grid->text(0, 1), QStringLiteral("pIPE"));
        QCOMPARE(w.grid->currentIndex().column(), 2);
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(w.grid->rows(), 2);
        QCOMPARE(w.grid->text(1, 0), QStringLiteral("2"));
        QVERIFY(w.grid->isRowEmpty(1));

        // Enter past the last shown column, on the grid itself or in the
        // editor, goes to the first column of the next row, so that what is
        // typed next starts a new line; the last row has none after it.
        auto cursor = [&w] {
            return std::make_pair(w.grid->currentIndex().row(), w.grid->currentIndex().column());
        };
        w.at(0, 4);
        QTest::keyClick(w.grid, Qt::Key_Return);
        QCOMPARE(cursor(), std::make_pair(1, 1));
        w.at(0, 4);
        QTest::keyClick(w.grid, Qt::Key_Space);
        w.enter(QString());
        QVERIFY(!w.grid->text(0, 4).isEmpty());
        QCOMPARE(cursor(), std::make_pair(1, 1));
        QCOMPARE(w.grid->text(0, 1), QStringLiteral("pIPE"));
        w.at(1, 4);
        QTest::keyClick(w.grid, Qt::Key_Return);
        QCOMPARE(cursor(), std::make_pair(1, 1));
        // A grid whose rows are not typed one after another may start the
        // same row again.
        w.grid->setEnterWrapsToNextRow(false);
        w.at(0, 4);
        QTest::keyClick(w.grid, Qt::Key_Return);
        QCOMPARE(cursor(), std::make_pair(0, 1));
    }

    void theCommitCheckCanRefuseChangeOrTakeOverTheWrite() {
        Window w;
        QStringList seen;
        w.grid->commitCheck = [&](int row, int column, QString& text) {
            seen << text;
            if (text == QStringLiteral("bad")) return CommitAnswer::Refuse;
            if (text == QStringLiteral("mine")) {
                w.grid->setText(row, 5, QStringLiteral("42"));
                return CommitAnswer::Stay;
            }
            text = text.toUpper();
            Q_UNUSED(column);
            return CommitAnswer::Write;
        };
        w.at(0, 1);
        QTest::keyClick(w.grid, Qt::Key_B);
        w.enter(QStringLiteral("ad"));
        QVERIFY(w.grid->editor());
        QCOMPARE(w.editorText(), QStringLiteral("bad"));
        QCOMPARE(w.grid->text(0, 1), QString());

        QTest::keyClick(w.grid->editor(), Qt::Key_Backspace);
        QTest::keyClick(w.grid->editor(), Qt::Key_Backspace);
        QTest::keyClick(w.grid->editor(), Qt::Key_Backspace);
        w.enter(QStringLiteral("nut"));
        QCOMPARE(w.grid->text(0, 1), QStringLiteral("NUT"));

        w.at(0, 1);
        QTest::keyClick(w.grid, Qt::Key_M);
        w.enter(QStringLiteral("ine"));
        QCOMPARE(w.grid->text(0, 1), QStringLiteral("NUT"));
        QCOMPARE(w.grid->text(0, 5), QStringLiteral("42"));
        QCOMPARE(w.grid->currentIndex().column(), 1);
        QCOMPARE(seen, (QStringList{"bad", "nut", "mine"}));
    }

    void theRowCheckSendsTheCursorBackToTheRowLeft() {
        Window w;
        w.grid->setRows(3);
        w.grid->setText(1, 1, QStringLiteral("NO QTY"));
        int checks = 0;
        w.grid->rowCheck = [&](int row) {
            ++checks;
            return !(w.grid->text(row, 1).size() && w.grid->text(row, 2).isEmpty());
        };
        w.at(1, 1);
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.grid->currentIndex().row(), 1);
        QCOMPARE(checks, 1);
        // Moving within the row checks nothing.
        QTest::keyClick(w.grid, Qt::Key_Right);
        QCOMPARE(checks, 1);
        w.grid->setText(1, 2, QStringLiteral("5"));
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.grid->currentIndex().row(), 2);
    }

    // The row numbers stand fixed: the arrow and Home keys never put the
    // cursor on them, where no key would open an editor.
    void theKeysNeverTakeTheCursorOntoTheRowNumbers_data() {
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("Left from the first column") << 1 << int(Qt::Key_Left) << 0 << 1 << 1;
        QTest::newRow("Home") << 3 << int(Qt::Key_Home) << 0 << 1 << 1;
        QTest::newRow("Ctrl+Home") << 3 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0 << 1;
        QTest::newRow("Left inside the row") << 3 << int(Qt::Key_Left) << 0 << 1 << 2;
    }
    void theKeysNeverTakeTheCursorOntoTheRowNumbers() {
        QFETCH(int, fromColumn);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        QFETCH(int, column);
        Window w;
        w.grid->setRows(3);
        w.at(1, fromColumn);
        QTest::keyClick(w.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.grid->currentIndex().row(), row);
        QCOMPARE(w.grid->currentIndex().column(), column);
    }

    void removingARowMovesTheRowsBelowUpAndKeepsTheNumbers() {
        Window w;
        w.grid->setRows(4);
        const QStringList names{"A", "B", "C", ""};
        for (int r = 0; r < 4; ++r) {
            // The last row's name cell is never written: moving it up must empty the cell.
            if (!names[r].isEmpty()) w.grid->setText(r, 1, names[r]);
            w.grid->setText(r, 5, QString::number(r + 10));
        }
        w.grid->removeGridRow(1);
        QCOMPARE(w.grid->rows(), 3);
        QCOMPARE((QStringList{w.grid->text(0, 0), w.grid->text(1, 0), w.grid->text(2, 0)}),
                 (QStringList{"1", "2", "3"}));
        QCOMPARE((QStringList{w.grid->text(0, 1), w.grid->text(1, 1), w.grid->text(2, 1)}),
                 (QStringList{"A", "C", ""}));
        QCOMPARE(w.grid->text(1, 5), QStringLiteral("12"));
    }

    void theDateEditorWritesTheDateOrClearsIt() {
        Window w;
        w.grid->setText(0, 4, QStringLiteral("05/Jan/2024"));
        w.at(0, 4);
        QTest::keyClick(w.grid, Qt::Key_Space);
        auto* date = qobject_cast<DateBox*>(w.grid->editor());
        QVERIFY(date);
        QCOMPARE(date->date(), QDate(2024, 1, 5));
        date->findChild<QLineEdit*>()->clear();
        QTest::keyClick(date, Qt::Key_Return);
        settle();
        QCOMPARE(w.grid->text(0, 4), QString());

        // The key that opens the cell is the first one of the date typed.
        w.at(0, 4);
        QTest::keyClick(w.grid, Qt::Key_1);
        date = qobject_cast<DateBox*>(w.grid->editor());
        QVERIFY(date);
        QCOMPARE(date->findChild<QLineEdit*>()->text(), QStringLiteral("1"));
        QTest::keyClicks(date, QStringLiteral("-4-2025"));
        QTest::keyClick(date, Qt::Key_Return);
        settle();
        QCOMPARE(w.grid->text(0, 4), QStringLiteral("01/Apr/2025"));

        // A cell that opens on its date whatever the key; an empty one on today.
        CellEditing onItsDate;
        onItsDate.kind = CellKind::Date;
        onItsDate.dateOnAnyKey = true;
        w.grid->setColumnEditing(4, onItsDate);
        for (const QString& cell : {QStringLiteral("01/Apr/2025"), QString()}) {
            w.grid->setText(0, 4, cell);
            w.at(0, 4);
            QTest::keyClick(w.grid, Qt::Key_1);
            date = qobject_cast<DateBox*>(w.grid->editor());
            QVERIFY(date);
            QCOMPARE(date->date(), cell.isEmpty() ? QDate::currentDate() : QDate(2025, 4, 1));
            QCOMPARE(date->findChild<QLineEdit*>()->text(), QStringLiteral("1"));
            w.grid->closeEditor();
        }
    }

    // Enter on the grid itself: a cell the screen marks sends the focus on to
    // the next control; otherwise the cursor moves to the next shown column,
    // stops on the row's end column even when it is not shown, and from there
    // goes to the start of the next row; a window that ignores Enter stays.
    void enterLeavesTheGridOrWalksTheRowToItsEnd_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");  // -1: the grid was left
        QTest::addColumn<bool>("ignored");  // the window ignores Enter on its grid
        QTest::newRow("the name of the empty row leaves") << 1 << 1 << 1 << -1 << false;
        QTest::newRow("a filled name moves on") << 0 << 1 << 0 << 2 << false;
        QTest::newRow("a hidden column before the end is passed") << 0 << 2 << 0 << 4 << false;
        QTest::newRow("the hidden end column is a stop") << 0 << 4 << 0 << 5 << false;
        QTest::newRow("the end column goes to the next row") << 0 << 5 << 1 << 1 << false;
        QTest::newRow("a key column of the empty row moves on") << 1 << 2 << 1 << 4 << false;
        QTest::newRow("ignored, a filled name stays") << 0 << 1 << 0 << 1 << true;
        QTest::newRow("ignored, the empty row's name keeps the focus") << 1 << 1 << 1 << 1 << true;
    }
    void enterLeavesTheGridOrWalksTheRowToItsEnd() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        QFETCH(bool, ignored);
        Window w;
        w.grid->setText(0, 1, QStringLiteral("BOLT"));
        w.grid->ensureEmptyLastRow();
        w.grid->setColumnHidden(3, true);
        w.grid->setEnterRowEnd(5);
        w.grid->enterLeaves = [&w](int r, int c) { return c == 1 && w.grid->text(r, 1).isEmpty(); };
        w.grid->enterIgnored = [ignored] { return ignored; };
        w.at(row, column);
        QTest::keyClick(w.grid, Qt::Key_Return);
        settle();
        if (toColumn < 0) {
            QVERIFY(w.other->hasFocus());
            return;
        }
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(w.grid->currentIndex().row(), toRow);
        QCOMPARE(w.grid->currentIndex().column(), toColumn);
    }

    void leavingATextEditorWritesNothingAndTheCurrentCellIsCyanOnlyWithTheFocus() {
        Window w;
        w.at(0, 1);
        const QModelIndex cell = w.grid->currentIndex();
        QCOMPARE(w.grid->cellColor(cell), EntryGrid::currentCellColor());
        QCOMPARE(EntryGrid::currentCellColor(), QColor(192, 255, 255));
        QTest::keyClick(w.grid, Qt::Key_Z);
        w.other->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(!w.grid->editor());
        QCOMPARE(w.grid->text(0, 1), QString());
        QCOMPARE(w.grid->cellColor(cell), QColor(Qt::white));
    }

    // Where the window keeps the current cell marked, it stays light cyan as
    // the focus leaves the grid, once the grid has had it; other cells and
    // the default stay white.
    void theCurrentCellStaysMarkedOffFocusWhereTheWindowSays_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("focused");  // the grid had the focus before
        QTest::addColumn<bool>("marked");
        QTest::newRow("default, left") << false << true << false;
        QTest::newRow("kept, left") << true << true << true;
        QTest::newRow("kept, never focused") << true << false << false;
    }
    void theCurrentCellStaysMarkedOffFocusWhereTheWindowSays() {
        QFETCH(bool, kept);
        QFETCH(bool, focused);
        QFETCH(bool, marked);
        Window w;
        EntryGrid unfocused;
        unfocused.setFormatString(QStringLiteral("Sr.|Name      |>Qty   "));
        unfocused.resetRows();
        EntryGrid* g = focused ? w.grid : &unfocused;
        g->setCurrentCellMarkedOffFocus(kept);
        g->placeCursor(0, 2);
        w.other->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(!g->hasFocus());
        const QColor cyan = EntryGrid::currentCellColor();
        QCOMPARE(g->cellColor(g->currentIndex()) == cyan, marked);
        QCOMPARE(g->cellColor(g->model()->index(0, 1)), QColor(Qt::white));
    }

    // A list whose changed text is taken on leaving, as the product list is;
    // leaving it unchanged asks nothing.
    void aCommitOnLeaveEditorTakesAChangedTextWhenLeft() {
        Window w;
        CellEditing list;
        list.kind = CellKind::List;
        list.commitOnLeave = true;
        w.grid->setColumnEditing(3, list);
        int checks = 0;
        w.grid->commitCheck = [&](int, int, QString&) {
            ++checks;
            return CommitAnswer::Write;
        };
        w.at(0, 3);
        QTest::keyClick(w.grid, 'B');
        QVERIFY(w.grid->editor());
        QTest::keyClicks(w.grid->editor(), QStringLiteral("AG"));
        w.other->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(!w.grid->editor());
        QCOMPARE(checks, 1);
        QCOMPARE(w.grid->text(0, 3), QStringLiteral("BAG"));

        w.grid->setFocus();
        w.at(0, 3);
        QTest::keyClick(w.grid, Qt::Key_F2);
        if (w.grid->editor()) {
            w.other->setFocus(Qt::TabFocusReason);
            settle();
        }
        QCOMPARE(checks, 1);
        QCOMPARE(w.grid->text(0, 3), QStringLiteral("BAG"));
    }

    // The cell's check runs as the focus moves on to another control, and
    // starts no focus move inside that one: a refused text takes the focus
    // back once the move is over, a taken one lets it go on; either way the
    // other control, never entered, runs no leave rule of its own.
    // An editor closed by Enter hands the focus straight back to the grid:
    // the window's first box, where the focus chain wraps to from an editor
    // made last, never takes the focus, so its leave rule stays quiet (a
    // window's number box would say its number is taken).
    void anEditorClosedByEnterGivesTheFocusOnlyToTheGrid() {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* grid = new EntryGrid(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(grid);
        grid->setFormatString(QStringLiteral("Sr.|Name      |Kind    "));
        grid->setColumnKind(2, CellKind::List);
        grid->setListItems(2, {QStringLiteral("BOX"), QStringLiteral("BAG")});
        grid->resetRows();
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        settle();
        int firstLeft = 0;
        setLeaveCheck(first, [&] {
            ++firstLeft;
            return true;
        });
        for (int column : {1, 2}) {
            grid->setFocus();
            grid->placeCursor(0, column);
            QTest::keyClick(grid, 'B');
            QWidget* e = grid->editor();
            QVERIFY(e);
            QTest::keyClicks(e, QStringLiteral("AG"));
            QTest::keyClick(e, Qt::Key_Return);
            settle();
            QVERIFY(!grid->editor());
            QVERIFY(grid->hasFocus());
        }
        QCOMPARE(firstLeft, 0);
    }

    void aCellLeftForAnotherControlLetsTheFocusGoOrTakesItBack() {
        Window w;
        CellEditing list;
        list.kind = CellKind::List;
        list.commitOnLeave = true;
        w.grid->setColumnEditing(3, list);
        CommitAnswer answer = CommitAnswer::Refuse;
        w.grid->commitCheck = [&](int, int, QString&) { return answer; };
        int otherLeft = 0;
        setLeaveCheck(w.other, [&] {
            ++otherLeft;
            return true;
        });
        w.at(0, 3);
        QTest::keyClick(w.grid, 'B');
        QWidget* editor = w.grid->editor();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("AX"));

        w.other->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(w.grid->editor(), editor);
        QVERIFY(editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus());
        QCOMPARE(otherLeft, 0);

        answer = CommitAnswer::Write;
        w.other->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(!w.grid->editor());
        QCOMPARE(w.grid->text(0, 3), QStringLiteral("BAX"));
        QVERIFY(w.other->hasFocus());
        QCOMPARE(otherLeft, 0);
    }

    // F4 in a list's editor drops its list down; the editor stays for the
    // choice.
    void f4InAListEditorDropsItsListAndKeepsTheEditor() {
        Window w;
        w.at(0, 3);
        QTest::keyClick(w.grid, 'B');
        auto* combo = qobject_cast<QComboBox*>(w.grid->editor());
        QVERIFY(combo);
        QTest::keyClick(combo, Qt::Key_F4);
        settle();
        QVERIFY(w.grid->editor());
        QVERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        settle();
        QVERIFY(w.grid->editor());
        const QString picked = combo->currentText();
        QVERIFY(picked == QStringLiteral("BOX") || picked == QStringLiteral("BAG"));
        QTest::keyClick(combo, Qt::Key_Return);
        settle();
        QVERIFY(!w.grid->editor());
        QCOMPARE(w.grid->text(0, 3), picked);
    }

    // A grid whose lists drop down: the key opens the list over the cell
    // dropped; Enter in the open list commits the cell and moves on, with
    // the entry picked or, on none, the text as typed.
    void enterInADroppedListCommitsTheCell() {
        struct Case {
            const char* key;
            bool pick;  // Down to the first entry before Enter
            QString cell;
        };
        const Case cases[] = {{"Z", false, QStringLiteral("Z")},
                              {"B", true, QStringLiteral("BOX")}};
        for (const Case& c : cases) {
            Window w;
            w.grid->setListsDropDown(true);
            w.at(0, 3);
            QTest::keyClick(w.grid, c.key[0]);
            settle();
            auto* combo = qobject_cast<QComboBox*>(w.grid->editor());
            QVERIFY(combo);
            QVERIFY2(combo->view()->isVisible(), c.key);
            if (c.pick) combo->view()->setCurrentIndex(combo->model()->index(0, 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
            settle();
            QVERIFY2(!w.grid->editor(), c.key);
            QCOMPARE(w.grid->text(0, 3), c.cell);
            QCOMPARE(w.grid->currentIndex().column(), 4);
        }
    }

    void anotherControlsOpenListLeavesEnterToTheCell() {
        Window w;
        auto* header = new QComboBox(&w.window);
        w.window.layout()->addWidget(header);
        header->addItems({QStringLiteral("ONE"), QStringLiteral("TWO")});
        header->show();
        header->showPopup();
        settle();
        QVERIFY(QApplication::activePopupWidget());
        w.grid->setFocus();
        w.at(0, 1);
        QTest::keyClick(w.grid, 'n');
        w.enter(QStringLiteral("ut"));
        QVERIFY(!w.grid->editor());
        QCOMPARE(w.grid->text(0, 1), QStringLiteral("nut"));
        header->hidePopup();
    }

    void theDeleteKeyNamesTheRow() {
        Window w;
        w.grid->setRows(2);
        int deleted = -1;
        QObject::connect(w.grid, &EntryGrid::deletePressed, [&](int row) { deleted = row; });
        w.at(1, 1);
        QTest::keyClick(w.grid, Qt::Key_Delete);
        QCOMPARE(deleted, 1);
    }
};

HALCYRA_SCREEN_TEST(EntryGridTest)
#include "entry_grid_test.moc"
