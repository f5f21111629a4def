// The behaviours every window shares, on the offscreen platform: access
// letters, Escape, lists that drop down on focus, message boxes that show
// their whole title.
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"
#include "platform/qt_prompter.h"
#include "platform/typed_date.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

using test::settle;

// A main window whose "&Utilities" and "&Save" menus share letters with the
// screen's "&User Name" label and "&Save" button.
struct Frame {
    QMainWindow window;
    QMdiArea* mdi = new QMdiArea;
    QWidget* screen = new QWidget;
    QLineEdit* user = new QLineEdit(screen);
    QLineEdit* other = new QLineEdit(screen);
    QComboBox* list = new QComboBox(screen);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), screen);
    QMdiSubWindow* sub = nullptr;

    Frame() {
        window.setCentralWidget(mdi);
        window.menuBar()->addMenu(QStringLiteral("&Utilities"))->addAction(QStringLiteral("x"));
        window.menuBar()->addMenu(QStringLiteral("&Window"))->addAction(QStringLiteral("y"));
        auto* layout = new QVBoxLayout(screen);
        auto* label = new QLabel(QStringLiteral("&User Name:"), screen);
        label->setBuddy(user);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(user),
                           static_cast<QWidget*>(other), static_cast<QWidget*>(list),
                           static_cast<QWidget*>(save)})
            layout->addWidget(w);
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        dropDownOnFocus(list);
        sub = mdi->addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        installScreenKeys(screen);
        window.show();
        QApplication::setActiveWindow(&window);
        sub->show();
        settle();
    }
};

}  // namespace

class PlatformScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A date refused as its window's button is pressed by its letter: the
    // message takes the window's activation while it shows, and the button
    // is not pressed on the date the box held before.
    void aButtonsLetterWaitsForARefusedDate() {
        struct MessageTakesTheWindow : ScriptedPrompter {
            MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons) override {
                QApplication::setActiveWindow(nullptr);
                return ScriptedPrompter::message(text, title, icon, buttons);
            }
        } prompter;
        Frame f;
        setAppPrompter(&prompter);
        const std::unique_ptr<void, void (*)(void*)> restore(
            &prompter, [](void*) { setAppPrompter(nullptr); });
        auto* date = new DateBox(QDate(2026, 12, 19), f.screen);
        f.screen->layout()->addWidget(date);
        installScreenKeys(f.screen);
        settle();
        int saved = 0;
        connect(f.save, &QPushButton::clicked, [&saved] { ++saved; });
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, QStringLiteral("219/12/2026"));
        QTest::keyClick(date, Qt::Key_S, Qt::AltModifier);
        settle();
        QCOMPARE(prompter.texts(), QStringList{typedDateMessage(QStringLiteral("219/12/2026"))});
        QCOMPARE(saved, 0);
        QCOMPARE(date->date(), QDate(2026, 12, 19));
    }

    void accessLettersGoToTheirControlAndNeverType() {
        Frame f;
        int saved = 0;
        connect(f.save, &QPushButton::clicked, [&saved] { ++saved; });
        f.other->setFocus();
        QTest::keyClick(f.other, Qt::Key_U, Qt::AltModifier);
        QVERIFY(f.user->hasFocus());

        f.save->setEnabled(false);
        QTest::keyClick(f.user, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(f.user, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(f.user->text(), QString());
        QCOMPARE(saved, 0);
        f.save->setEnabled(true);
        QTest::keyClick(f.user, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(saved, 1);
    }

    // A menu opened from a box (Alt and a letter no control of the screen
    // carries) does not leave the box: what the box checks when it is left
    // runs when the user leaves it afterwards, once.
    void aMenuOpenedFromABoxLeavesItNot() {
        LeaveWithinWindowFilter menuKeepsBox;
        qApp->installEventFilter(&menuKeepsBox);
        Frame f;
        int left = 0;
        connect(f.other, &QLineEdit::editingFinished, [&left] { ++left; });
        f.other->setFocus();
        QTest::keyClicks(f.other, QStringLiteral("77"));
        QTest::keyClick(f.other, Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QCOMPARE(left, 0);
        // Escape closes the menu, and again leaves the menu bar.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (!f.other->hasFocus()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(f.other->hasFocus());
        QCOMPARE(left, 0);
        QTest::keyClick(f.other, Qt::Key_Tab);
        QCOMPARE(left, 1);
        QCOMPARE(f.other->text(), QStringLiteral("77"));
        qApp->removeEventFilter(&menuKeepsBox);
    }

    // A box whose window closes is not left either: what it checks when it
    // is left is not asked under the closing window.
    void aBoxOfAClosingWindowIsNotLeft() {
        LeaveWithinWindowFilter leaveWithinWindow;
        qApp->installEventFilter(&leaveWithinWindow);
        Frame f;
        int left = 0;
        connect(f.other, &QLineEdit::editingFinished, [&left] { ++left; });
        f.other->setFocus();
        QTest::keyClicks(f.other, QStringLiteral("77"));
        f.sub->close();
        settle();
        QCOMPARE(left, 0);
        qApp->removeEventFilter(&leaveWithinWindow);
    }

    void escapeClosesTheScreenUnlessAControlUsesIt() {
        Frame f;
        QPointer<QMdiSubWindow> sub(f.sub);
        f.user->setFocus();
        QTest::keyClick(f.user, Qt::Key_Escape);
        settle();
        QVERIFY(!sub);
    }

    void aListDropsDownOnceAndNeverTrapsTheWindow() {
        Frame f;
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        // Closing the list gives the focus back to it: it stays closed.
        f.list->hidePopup();
        settle();
        QVERIFY(f.list->hasFocus());
        QVERIFY(!f.list->view()->isVisible());
        // The window coming forward again does not open it either.
        f.list->setFocus(Qt::OtherFocusReason);
        settle();
        QVERIFY(!f.list->view()->isVisible());
        // Coming to it from another control opens it again; Escape in the
        // open list closes the list alone, and it stays closed; the next
        // Escape closes the window.
        f.other->setFocus(Qt::BacktabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        QPointer<QMdiSubWindow> sub(f.sub);
        QTest::keyClick(f.list->view(), Qt::Key_Escape);
        settle();
        QVERIFY(sub);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f.list->hasFocus());
        QVERIFY(!f.list->view()->isVisible());
        QTest::keyClick(f.list, Qt::Key_Escape);
        settle();
        QVERIFY(!sub);
    }

    // A modal window's own lists drop down as any screen's do; a screen's
    // list under another window's modal dialog does not.
    void aListDropsDownInItsOwnModalWindowOnly() {
        QDialog dialog;
        auto* box = new QLineEdit(&dialog);
        auto* list = new QComboBox(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(list);
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        dropDownOnFocus(list);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box->setFocus(Qt::TabFocusReason);
        list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(list->view()->isVisible());
        // Typing in the open list of a box that takes text types the text.
        list->setEditable(true);
        list->setEditText(QString());
        box->setFocus(Qt::TabFocusReason);
        list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(list->view()->isVisible());
        QTest::keyClicks(list->view(), QStringLiteral("Ow"));
        settle();
        QVERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Ow"));
        // Backspace in the open list corrects the text as typing does.
        list->showPopup();
        settle();
        QVERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Backspace);
        settle();
        QVERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("O"));

        Frame f;
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(!f.list->view()->isVisible());
    }

    // An editable list whose text another box chose opens on that entry, so
    // Enter keeps it; a text that names no entry opens on none, and Enter
    // closes the list keeping the text.
    void anEditableListOpensOnTheEntryItsTextNames() {
        Frame f;
        f.list->setEditable(true);
        f.list->setEditText(QStringLiteral("two"));
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        QCOMPARE(f.list->view()->currentIndex().row(), 1);
        QTest::keyClick(f.list->view(), Qt::Key_Return);
        settle();
        QCOMPARE(f.list->currentText(), QStringLiteral("Two"));
        f.list->setEditText(QStringLiteral("Three"));
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        QVERIFY(!f.list->view()->currentIndex().isValid());
        QTest::keyClick(f.list->view(), Qt::Key_Return);
        settle();
        QVERIFY(!f.list->view()->isVisible());
        QVERIFY(f.sub);
        QCOMPARE(f.list->currentText(), QStringLiteral("Three"));
        // An empty list is passed over: Enter takes no entry.
        f.list->setEditText(QString());
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        QVERIFY(!f.list->view()->currentIndex().isValid());
        QTest::keyClick(f.list->view(), Qt::Key_Return);
        settle();
        QVERIFY(!f.list->view()->isVisible());
        QCOMPARE(f.list->currentText(), QString());
    }

    void theCloseButtonClosesAWindowWithItsListOpen() {
        Frame f;
        f.other->setFocus(Qt::TabFocusReason);
        f.list->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(f.list->view()->isVisible());
        QPointer<QMdiSubWindow> sub(f.sub);
        f.sub->close();
        settle();
        QVERIFY(!sub);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Enter moves on as Tab does, whatever control it leaves, and the control
    // it reaches is drawn with the focus as after Tab.
    void enterShowsTheFocusWhereItMovesOn_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("text box") << QStringLiteral("box");
        QTest::newRow("tree") << QStringLiteral("tree");
        QTest::newRow("check box") << QStringLiteral("check");
    }
    void enterShowsTheFocusWhereItMovesOn() {
        QFETCH(QString, from);
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QWidget* start = nullptr;
        if (from == QLatin1String("box"))
            start = new QLineEdit(&dialog);
        else if (from == QLatin1String("tree"))
            start = new QTreeWidget(&dialog);
        else
            start = new QCheckBox(QStringLiteral("Masters"), &dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setAutoDefault(false);
        layout->addWidget(start);
        layout->addWidget(ok);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        start->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(start, Qt::Key_Return);
        qApp->removeEventFilter(&enterAsTab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QStyleOption drawn;
        drawn.initFrom(ok);
        QVERIFY(drawn.state & QStyle::State_HasFocus);
        QVERIFY(drawn.state & QStyle::State_KeyboardFocusChange);
    }

    // Where a window names a default command, Enter on any other control
    // presses it; Enter on a command button presses that button, and a list
    // whose drop-down is open takes its entry as before. Elsewhere Enter
    // presses nothing and moves on.
    void enterPressesTheDefaultButtonWhereItsWindowSays_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("text box") << QStringLiteral("box") << true << QStringLiteral("save");
        QTest::newRow("tree") << QStringLiteral("tree") << true << QStringLiteral("save");
        QTest::newRow("check box") << QStringLiteral("check") << true << QStringLiteral("save");
        QTest::newRow("another button") << QStringLiteral("exit") << true << QStringLiteral("exit");
        QTest::newRow("open list") << QStringLiteral("list") << true << QString();
        QTest::newRow("no default asked") << QStringLiteral("box") << false << QString();
    }
    void enterPressesTheDefaultButtonWhereItsWindowSays() {
        QFETCH(QString, from);
        QFETCH(bool, option);
        QFETCH(QString, pressed);
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        Frame f;
        auto* tree = new QTreeWidget(f.screen);
        auto* check = new QCheckBox(QStringLiteral("Masters"), f.screen);
        auto* exit = new QPushButton(QStringLiteral("E&xit"), f.screen);
        for (QWidget* w : {static_cast<QWidget*>(tree), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(exit)})
            f.screen->layout()->addWidget(w);
        f.save->setDefault(true);
        if (option) enterPressesDefaultButton(f.screen);
        QStringList clicks;
        connect(f.save, &QPushButton::clicked, this, [&] { clicks << QStringLiteral("save"); });
        connect(exit, &QPushButton::clicked, this, [&] { clicks << QStringLiteral("exit"); });
        settle();
        QWidget* start = from == QLatin1String("box")     ? static_cast<QWidget*>(f.user)
                         : from == QLatin1String("tree")  ? static_cast<QWidget*>(tree)
                         : from == QLatin1String("check") ? static_cast<QWidget*>(check)
                         : from == QLatin1String("exit")  ? static_cast<QWidget*>(exit)
                                                          : nullptr;
        if (start) {
            start->setFocus(Qt::TabFocusReason);
        } else {
            f.other->setFocus(Qt::TabFocusReason);
            f.list->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY(f.list->view()->isVisible());
            start = f.list->view();
        }
        QTest::keyClick(start, Qt::Key_Return);
        settle();
        qApp->removeEventFilter(&enterAsTab);
        QCOMPARE(clicks, pressed.isEmpty() ? QStringList() : QStringList{pressed});
        if (!option) QVERIFY(QApplication::focusWidget() != f.user);
    }

    // Enter moves on in the program's own windows, but in the file dialog it
    // takes the name typed, as a clerk naming an export file expects.
    void enterInTheFileDialogTakesTheNameTyped() {
        QTemporaryDir folder;
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        QFileDialog dialog(nullptr, QStringLiteral("Save As"), folder.path(),
                           QStringLiteral("csv(comma delimited)(*.csv)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("register.csv"));
        QTest::keyClick(name, Qt::Key_Return);
        settle();
        qApp->removeEventFilter(&enterAsTab);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(),
                 QStringList{folder.filePath(QStringLiteral("register.csv"))});
    }

    // Tab and Shift+Tab enter a group of options on its chosen option, and
    // leave it at once; the arrows then move the choice.
    void aGroupOfOptionsIsEnteredOnItsChosenOption() {
        Frame f;
        auto* frame = new QWidget(f.screen);
        auto* layout = new QVBoxLayout(frame);
        QList<QRadioButton*> o;
        for (const char* name : {"optA", "optB", "optC"}) {
            o << kit::option(frame, QString::fromLatin1(name), QString::fromLatin1(name));
            layout->addWidget(o.back());
        }
        auto* after = new QLineEdit(f.screen);
        auto* screenLayout = static_cast<QVBoxLayout*>(f.screen->layout());
        screenLayout->insertWidget(screenLayout->indexOf(f.other) + 1, frame);
        screenLayout->insertWidget(screenLayout->indexOf(frame) + 1, after);
        QWidget::setTabOrder(f.other, o[0]);
        QWidget::setTabOrder(o[0], o[1]);
        QWidget::setTabOrder(o[1], o[2]);
        QWidget::setTabOrder(o[2], after);
        o[1]->setChecked(true);
        settle();

        f.other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.other, Qt::Key_Tab);
        settle();
        QVERIFY(o[1]->hasFocus());
        QTest::keyClick(o[1], Qt::Key_Tab);
        settle();
        QVERIFY(after->hasFocus());
        QTest::keyClick(after, Qt::Key_Backtab);
        settle();
        QVERIFY(o[1]->hasFocus());
        QTest::keyClick(o[1], Qt::Key_Down);
        QVERIFY(o[2]->hasFocus());
        QVERIFY(o[2]->isChecked());
        QTest::keyClick(o[2], Qt::Key_Backtab);
        settle();
        QVERIFY(f.other->hasFocus());
        QTest::keyClick(f.other, Qt::Key_Tab);
        settle();
        QVERIFY(o[2]->hasFocus());

        // With none chosen, the arrow chooses the option it moves to.
        o[2]->setAutoExclusive(false);
        o[2]->setChecked(false);
        o[2]->setAutoExclusive(true);
        QTest::keyClick(o[2], Qt::Key_Up);
        QVERIFY(o[1]->hasFocus());
        QVERIFY(o[1]->isChecked());
        QVERIFY(!o[2]->isChecked());
    }

    // Two groups of options in one frame, as a report's style and kind: Tab
    // goes from the one group's choice to the other's and on out, never back.
    void twoGroupsOfOptionsInOneFrameAreTwoStops() {
        Frame f;
        auto* frame = new QWidget(f.screen);
        auto* layout = new QVBoxLayout(frame);
        QHash<QString, QRadioButton*> o;
        for (const char* name : {"optStd", "optSummary", "optDetail", "optCustom"}) {
            o[QString::fromLatin1(name)] =
                kit::option(frame, QString::fromLatin1(name), QString::fromLatin1(name));
            layout->addWidget(o[QString::fromLatin1(name)]);
        }
        auto* style = new QButtonGroup(frame);
        style->addButton(o["optStd"]);
        style->addButton(o["optCustom"]);
        auto* kind = new QButtonGroup(frame);
        kind->addButton(o["optSummary"]);
        kind->addButton(o["optDetail"]);
        auto* after = new QLineEdit(f.screen);
        auto* screenLayout = static_cast<QVBoxLayout*>(f.screen->layout());
        screenLayout->insertWidget(screenLayout->indexOf(f.other) + 1, frame);
        screenLayout->insertWidget(screenLayout->indexOf(frame) + 1, after);
        QWidget::setTabOrder(f.other, o["optStd"]);
        QWidget::setTabOrder(o["optStd"], o["optSummary"]);
        QWidget::setTabOrder(o["optSummary"], o["optDetail"]);
        QWidget::setTabOrder(o["optDetail"], o["optCustom"]);
        QWidget::setTabOrder(o["optCustom"], after);
        o["optStd"]->setChecked(true);
        o["optSummary"]->setChecked(true);
        settle();

        f.other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.other, Qt::Key_Tab);
        settle();
        QVERIFY(o["optStd"]->hasFocus());
        QTest::keyClick(o["optStd"], Qt::Key_Tab);
        settle();
        QVERIFY(o["optSummary"]->hasFocus());
        // The arrow moves the choice within its own group alone.
        QTest::keyClick(o["optSummary"], Qt::Key_Down);
        QVERIFY(o["optDetail"]->hasFocus());
        QVERIFY(o["optDetail"]->isChecked());
        QVERIFY(o["optStd"]->isChecked());
        QTest::keyClick(o["optDetail"], Qt::Key_Tab);
        settle();
        QVERIFY(after->hasFocus());
        QTest::keyClick(after, Qt::Key_Backtab);
        settle();
        QVERIFY(o["optDetail"]->hasFocus());
        QTest::keyClick(o["optDetail"], Qt::Key_Backtab);
        settle();
        QVERIFY(o["optStd"]->hasFocus());
    }

    // A question asked over a window that sits beside the main window (a
    // settings window shown without waiting) hands the keys back to that
    // window once answered: the clerk's next keys must not reach a screen
    // of the main window behind it.
    void aMessageHandsTheKeysBackToTheWindowThatAsked() {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QDialog beside(&main);
        auto* box = new QLineEdit(&beside);
        beside.show();
        beside.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&beside));
        box->setFocus();
        QTRY_COMPARE(QApplication::activeWindow(), &beside);
        QTimer::singleShot(0, [] {
            if (auto* asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                asked->done(QMessageBox::No);
        });
        QtPrompter prompter(&main);
        QCOMPARE(prompter.message(kUnsavedQuitQuestion, QStringLiteral("Halcyra"),
                                  MsgIcon::Question, MsgButtons::YesNoDefaultNo),
                 MsgAnswer::No);
        settle();
        QCOMPARE(QApplication::activeWindow(), &beside);
        QVERIFY(box->hasFocus());
    }

    void aMessageBoxShowsItsWholeTitle() {
        const QString title =
            QStringLiteral("Korvane Library Procedure Error: a long title of a short message");
        int width = 0;
        QTimer::singleShot(0, [&width] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                box->accept();
            }
        });
        QtPrompter prompter;
        prompter.message(QStringLiteral("Done."), title, MsgIcon::Information, MsgButtons::Ok);
        QVERIFY(width >= titleBarWidth(title));
    }

    void textBoxesTakeNoMoreThanAColumnHolds() {
        Frame f;
        auto* narrow = new QLineEdit(f.screen);
        narrow->setMaxLength(15);
        auto* later = new QLineEdit(f.screen);
        f.list->setEditable(true);
        limitTextBoxes(f.screen);
        QCOMPARE(f.user->maxLength(), 255);
        QCOMPARE(f.list->lineEdit()->maxLength(), 255);
        QCOMPARE(narrow->maxLength(), 15);
        QCOMPARE(later->maxLength(), 255);
        later->setText(QString(512, QLatin1Char('x')));
        later->selectAll();
        later->insert(QString(512, QLatin1Char('y')));
        QCOMPARE(later->text().size(), 255);
    }

    void smallWindowsShowTheirWholeTitle() {
        showWholeTitles(qApp);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Add/Edit Main Group Master"));
        dialog.setFixedSize(120, 60);
        dialog.show();
        settle();
        QVERIFY(dialog.width() >= titleBarWidth(dialog.windowTitle()));

        // A dialog over a screen, titled before it shows: the title widens a
        // narrow one, and never narrows one whose controls need more.
        QWidget screen;
        for (const int needs : {40, 500}) {
            QDialog over(&screen);
            over.setWindowTitle(QStringLiteral("Photo"));
            auto* content = new QWidget(&over);
            content->setMinimumSize(needs, 40);
            (new QVBoxLayout(&over))->addWidget(content);
            over.show();
            settle();
            QVERIFY(over.width() >= titleBarWidth(over.windowTitle()));
            QVERIFY(over.rect().contains(content->geometry()));
        }

        Frame f;
        f.sub->resize(100, 200);
        f.sub->setWindowTitle(QStringLiteral("Edit / Delete Passward"));
        settle();
        QVERIFY(f.sub->width() >= titleBarWidth(f.sub->windowTitle()));
    }

    void aRefusalIsToldThenTakesTheFocusAndASilentOneOnlyTheFocus() {
        Frame f;
        f.other->setObjectName(QStringLiteral("txtLRNo"));
        f.user->setObjectName(QStringLiteral("txtUser"));
        f.user->setFocus();
        ScriptedPrompter prompter;
        const UserMessage told{QStringLiteral("Enter LR No."), QStringLiteral("Validation Message"),
                               MsgIcon::Information};
        showRefusal(f.screen, prompter, Refusal{told, QStringLiteral("txtLRNo")});
        QCOMPARE(prompter.texts(), QStringList{told.text});
        QVERIFY(f.other->hasFocus());
        // A question answered No refuses without a word, at its control.
        prompter.clear();
        showRefusal(f.screen, prompter, Refusal{{}, QStringLiteral("txtUser")});
        QVERIFY(prompter.shown().isEmpty());
        QVERIFY(f.user->hasFocus());
        // A time box refused takes the hours typed at once.
        auto* removal = new QTimeEdit(QTime(14, 47), f.screen);
        removal->setObjectName(QStringLiteral("DTPRemTime"));
        removal->setDisplayFormat(QStringLiteral("hh:mm"));
        removal->show();
        removal->setFocus();
        QTest::keyClick(removal, Qt::Key_End);  // where a message box closing leaves it
        showRefusal(f.screen, prompter, Refusal{{}, QStringLiteral("DTPRemTime")});
        QTest::keyClicks(removal, QStringLiteral("17"));
        QCOMPARE(removal->time(), QTime(17, 47));
    }
};

HALCYRA_SCREEN_TEST(PlatformScreensTest)
#include "platform_screens_test.moc"
