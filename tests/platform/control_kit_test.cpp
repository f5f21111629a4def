// The control kit on the offscreen platform: child windows find the main
// window's area from any screen inside it, keyed trees find a node under its
// own parent only, a box that selects its text on entry keeps typing, and
// figure boxes and figure cells take only figures.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"

using namespace hal;

class ControlKitTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void childWindowsOpenInTheMainWindowOrAlone() {
        QMdiArea area;
        auto* opener = new QWidget;
        kit::addToArea(&area, opener);
        QPointer<QWidget> child = new QWidget;
        QMdiSubWindow* frame = kit::showChild(opener, child);
        QVERIFY(frame);
        QCOMPARE(frame->mdiArea(), &area);
        QCOMPARE(area.subWindowList().size(), 2);

        // A window that would open past the area's right edge is moved in whole.
        area.resize(600, 400);
        auto* wide = new QWidget;
        wide->resize(300, 200);
        QMdiSubWindow* placed = kit::addToArea(&area, wide);
        placed->move(500, 300);
        keepFrameInArea(placed);
        QVERIFY(area.viewport()->rect().contains(placed->geometry()));

        // A screen given its place opens its frame there.
        area.resize(1000, 700);
        auto* security = new QWidget;
        kit::place(security, 2500, 0, 5940, 4740);
        QCOMPARE(kit::addToArea(&area, security)->pos(), kit::twipsPoint(2500, 0));

        QWidget alone;
        QPointer<QWidget> own = new QWidget;
        QVERIFY(!kit::showChild(&alone, own));
        QVERIFY(own->isVisible());
        own->close();
        QTRY_VERIFY(own.isNull());
    }

    // A box that selects its text on entry keeps what is typed into it at
    // once, before the focus has settled (a fast typist, a queue of keys).
    void aBoxSelectingItsTextKeepsWhatIsTypedAtOnce() {
        QWidget window;
        auto* before = kit::textBox(&window, QStringLiteral("txtBefore"));
        auto* name = kit::textBox(&window, QStringLiteral("TxtName"));
        name->setText(QStringLiteral("OLD"));
        selectAllOnFocus(name);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(name);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
            before->setFocus();
            QCoreApplication::processEvents();
            name->setFocus(reason);
            QTest::keyClicks(name, QStringLiteral("STEEL"));
            QCoreApplication::processEvents();
            QTest::keyClicks(name, QStringLiteral(" ROD"));
            QCOMPARE(name->text(), QStringLiteral("STEEL ROD"));
            name->setText(QStringLiteral("OLD"));
        }
    }

    // A refused apostrophe changes nothing: a box keeps its text, and an
    // empty editable list is not completed to its first entry.
    void aRefusedApostropheChangesNothing() {
        QWidget window;
        auto* code = kit::textBox(&window, QStringLiteral("txtActCode"));
        auto* name = kit::combo(&window, QStringLiteral("cmbActName"));
        name->setEditable(true);
        name->setInsertPolicy(QComboBox::NoInsert);
        name->addItems({QStringLiteral("Cash"), QStringLiteral("Petty Cash")});
        name->setCurrentIndex(-1);
        kit::refuseApostrophe(code);
        kit::refuseApostrophe(name->lineEdit());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(code);
        layout->addWidget(name);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("C'1"));
        QCOMPARE(code->text(), QStringLiteral("C1"));
        // Keys go where the focus is: the list's line box.
        name->setFocus();
        QTest::keyClick(name->lineEdit(), Qt::Key_Apostrophe, Qt::NoModifier);
        QCOMPARE(name->currentText(), QString());
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Pet'"));
        QCOMPARE(name->currentText(), QStringLiteral("Petty Cash"));
    }

    void keyedTreeFindsANodeUnderItsOwnParent() {
        QTreeWidget tree;
        kit::fillKeyedTree(&tree, {{QStringLiteral("Alpha"),
                                    QStringLiteral("N1"),
                                    {{QStringLiteral("2023"), QStringLiteral("O7"), {}}}},
                                   {QStringLiteral("Beta"),
                                    QStringLiteral("N2"),
                                    {{QStringLiteral("2024"), QStringLiteral("O7"), {}}}}});
        QTreeWidgetItem* year = kit::nodeOfKey(&tree, QStringLiteral("O7"), QStringLiteral("N2"));
        QVERIFY(year);
        QCOMPARE(year->text(0), QStringLiteral("2024"));
        QCOMPARE(kit::keyOf(kit::nodeOfKey(&tree, QStringLiteral("N1"), QString())),
                 QStringLiteral("N1"));
        QVERIFY(!kit::nodeOfKey(&tree, QStringLiteral("O7"), QStringLiteral("N3")));
        QVERIFY(!kit::nodeOfKey(&tree, QStringLiteral("N1"), QStringLiteral("N2")));
    }

    // Texts that are no figure, pasted or typed into an amount box and into
    // a grid's rate cell: refused, the value stays.
    void figuresTakeOnlyFigures() {
        ScriptedPrompter prompter;
        setAppPrompter(&prompter);
        QWidget window;
        auto* amount = kit::textBox(&window, QStringLiteral("txtAmt"));
        kit::figureBox(amount);
        auto* round = kit::textBox(&window, QStringLiteral("TxtRound"));
        kit::figureBox(round, true);
        auto* grid = new EntryGrid(&window);
        grid->setFormatString(QStringLiteral("#|>Rate"));
        grid->setColumnKind(1, CellKind::Numeric);
        grid->setRows(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The rate cell's editor, opened as a user opens it.
        auto rateEditor = [&] {
            grid->closeEditor();
            grid->setFocus();
            grid->placeCursor(0, 1);
            QTest::keyClick(grid, '9');
            return qobject_cast<QLineEdit*>(grid->editor());
        };
        auto paste = [&](QLineEdit* box, const QString& text) {
            box->setText(QStringLiteral("10.50"));
            box->selectAll();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return box->text();
        };

        const QStringList refused = {QStringLiteral("12a3.45"), QStringLiteral("1e309"),
                                     QStringLiteral("-5"), QStringLiteral("1.2.3"),
                                     QStringLiteral("1,234")};
        for (const QString& text : refused) {
            for (QLineEdit* box : {amount, rateEditor()}) {
                QVERIFY(box);
                prompter.clear();
                QCOMPARE(paste(box, text), QStringLiteral("10.50"));
                QCOMPARE(prompter.texts(),
                         QStringList{QStringLiteral("The pasted text is not a number.")});
            }
        }
        // Paste from the box's own menu: refused the same way.
        amount->setText(QStringLiteral("10.50"));
        QApplication::clipboard()->setText(QStringLiteral("12a3.45"));
        prompter.clear();
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                if (a->text().contains(QStringLiteral("Paste"))) a->trigger();
            menu->close();
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  amount->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(amount, &menuKey);
        QCOMPARE(amount->text(), QStringLiteral("10.50"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("The pasted text is not a number.")});

        prompter.clear();
        QCOMPARE(paste(amount, QStringLiteral("42.5")), QStringLiteral("42.5"));
        QCOMPARE(paste(round, QStringLiteral("-0.45")), QStringLiteral("-0.45"));
        QCOMPARE(paste(rateEditor(), QStringLiteral("7.25")), QStringLiteral("7.25"));
        QVERIFY(prompter.texts().isEmpty());

        // Typed, a key that would make no figure is refused on its own: a
        // letter as the box's keys refuse it, a point or a slash (keys a
        // figure box's keys take) with a message.
        const struct {
            const char* typed;
            const char* kept;
            QStringList told;
        } typed[] = {{"12a3.45", "123.45", {}},
                     {"1e309", "1309", {}},
                     {"1.2.3", "1.23", {QStringLiteral("\"1.2.\" is not a number.")}}};
        for (const auto& c : typed) {
            for (bool cell : {false, true}) {
                QLineEdit* box = cell ? rateEditor() : amount;
                box->clear();
                prompter.clear();
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
                QCOMPARE(box->text(), QString::fromLatin1(c.kept));
                QCOMPARE(prompter.texts(), c.told);
            }
        }
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("-5"));
        QCOMPARE(amount->text(), QStringLiteral("5"));
        QTest::keyClicks(rateEditor(), QStringLiteral("2.5"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QCOMPARE(grid->text(0, 1), QStringLiteral("92.5"));
        setAppPrompter(nullptr);
    }

    // Where a box's keys take ",", a figure grouped as a clerk groups it is
    // read whole; a comma that groups nothing is refused like any other key
    // that would make no figure. A grid cell hands its check the whole figure.
    void groupedFiguresAreReadWhole() {
        ScriptedPrompter prompter;
        setAppPrompter(&prompter);
        QWidget window;
        auto* amount = kit::textBox(&window, QStringLiteral("TxtExAmt"));
        kit::groupedFigureBox(amount, true);
        auto* grid = new EntryGrid(&window);
        grid->setFormatString(QStringLiteral("#|>Size"));
        grid->setColumnEditing(1, {CellKind::Numeric, QStringLiteral(",-./0123456789"), {}, 0});
        grid->setRows(1);
        QString checked;
        grid->commitCheck = [&](int, int, QString& text) {
            checked = text;
            return CommitAnswer::Write;
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const struct {
            const char* typed;
            const char* kept;
            double figure;
            QStringList told;  // the keys refused, each with its message
        } cases[] = {
            {"1,00,000.00", "1,00,000.00", 100000, {}},
            {"5,000", "5,000", 5000, {}},
            {"-2,500.50", "-2,500.50", -2500.5, {}},
            {",5", "5", 5, {QStringLiteral("\",\" is not a number.")}},
            {"1,,0", "1,0", 10, {QStringLiteral("\"1,,\" is not a number.")}},
            {"1.2,3", "1.23", 1.23, {QStringLiteral("\"1.2,\" is not a number.")}},
            {"5-", "5", 5, {QStringLiteral("\"5-\" is not a number.")}},
            {"12.34.56", "12.3456", 12.3456, {QStringLiteral("\"12.34.\" is not a number.")}},
            {"30/06/4949",
             "30064949",
             30064949,
             {QStringLiteral("\"30/\" is not a number."),
              QStringLiteral("\"3006/\" is not a number.")}},
        };
        for (const auto& c : cases) {
            amount->clear();
            prompter.clear();
            QTest::keyClicks(amount, QString::fromLatin1(c.typed));
            QCOMPARE(amount->text(), QString::fromLatin1(c.kept));
            QCOMPARE(kit::figureIn(amount), c.figure);
            QCOMPARE(prompter.texts(), c.told);
        }
        prompter.clear();
        amount->setText(QStringLiteral("10.50"));
        amount->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("1,00,000.00"));
        QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(kit::figureIn(amount), 100000.0);
        amount->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("1/2"));
        QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(amount->text(), QStringLiteral("1,00,000.00"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("The pasted text is not a number.")});

        grid->setFocus();
        grid->placeCursor(0, 1);
        QTest::keyClick(grid, '1');
        QTest::keyClicks(grid->editor(), QStringLiteral(",00,000.5"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QCOMPARE(checked, QStringLiteral("100000.5"));
        QCOMPARE(grid->text(0, 1), QStringLiteral("100000.5"));
        setAppPrompter(nullptr);
    }
};

HALCYRA_SCREEN_TEST(ControlKitTest)
#include "control_kit_test.moc"
