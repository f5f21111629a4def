// Dates typed into the shared date box, as a clerk types them, then Enter
// or Tab: each is taken as typed or refused with a message.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/typed_date.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

struct Screen {
    QWidget window;
    QLineEdit* txtPrev = new QLineEdit(&window);
    DateBox* dtpFrom = new DateBox(QDate(2026, 12, 13), &window);
    QLineEdit* txtNext = new QLineEdit(&window);

    Screen() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(txtPrev);
        layout->addWidget(dtpFrom);
        layout->addWidget(txtNext);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// Two date boxes side by side, as a period's start and end.
struct TwoBoxes {
    QWidget window;
    DateBox* dtpFrom = new DateBox(QDate(2026, 4, 1), &window);
    DateBox* dtpTo = new DateBox(QDate(2027, 3, 31), &window);
    QLineEdit* txtNext = new QLineEdit(&window);

    TwoBoxes() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(dtpFrom);
        layout->addWidget(dtpTo);
        layout->addWidget(txtNext);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

}  // namespace

class DateBoxTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void typedDatesAreTakenAsTypedOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");  // invalid: refused
        const QDate april1(2025, 4, 1);
        QTest::newRow("dd-MMM-yyyy") << "01-Apr-2025" << april1;
        QTest::newRow("dd/MM/yyyy") << "01/04/2025" << april1;
        QTest::newRow("ddMMyyyy") << "01042025" << april1;
        QTest::newRow("ddMMMyyyy") << "01Apr2025" << april1;
        QTest::newRow("lower case, one-figure day") << "1-apr-2025" << april1;
        QTest::newRow("d/M/yyyy") << "1/4/2025" << april1;
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("last of March") << "31-Mar-2026" << QDate(2026, 3, 31);
        QTest::newRow("31 February") << "31-Feb-2025" << QDate();
        QTest::newRow("29 February of a common year") << "29022025" << QDate();
        QTest::newRow("month 13") << "01/13/2025" << QDate();
        QTest::newRow("two-figure year") << "01/04/25" << QDate();
        QTest::newRow("no such month") << "01-Apx-2025" << QDate();
        QTest::newRow("day only") << "15" << QDate();
    }

    void typedDatesAreTakenAsTypedOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        for (const bool byEnter : {true, false}) {
            test::TempData data;
            EnterAsTabFilter enterAsTab;
            qApp->installEventFilter(&enterAsTab);
            Screen s;
            QVERIFY(QTest::qWaitForWindowActive(&s.window));
            s.dtpFrom->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(s.dtpFrom, typed);
            QTest::keyClick(s.dtpFrom, byEnter ? Qt::Key_Return : Qt::Key_Tab);
            qApp->removeEventFilter(&enterAsTab);

            if (taken.isValid()) {
                QCOMPARE(s.dtpFrom->date(), taken);
                QCOMPARE(s.dtpFrom->text(), taken.toString(QStringLiteral("dd-MMM-yyyy")));
                QVERIFY(data.prompter().texts().isEmpty());
                QVERIFY(s.txtNext->hasFocus());
            } else {
                QCOMPARE(data.prompter().texts(), QStringList{typedDateMessage(typed)});
                QCOMPARE(s.dtpFrom->date(), QDate(2026, 12, 13));  // unchanged
                QVERIFY(s.dtpFrom->hasFocus());
                QCOMPARE(s.dtpFrom->text(), typed);  // left for the clerk to mend
            }
        }
    }

    // Tab and Shift+Tab leave the box wherever the cursor stands in it, as
    // they leave any other control.
    void tabAndShiftTabLeaveFromEveryPart_data() {
        QTest::addColumn<int>("before");  // a key pressed in the box first, or 0
        QTest::addColumn<bool>("back");
        for (const bool back : {false, true}) {
            const char* way = back ? "Shift+Tab" : "Tab";
            QTest::addRow("%s on entering", way) << 0 << back;
            QTest::addRow("%s from the day", way) << int(Qt::Key_Home) << back;
            QTest::addRow("%s from the year", way) << int(Qt::Key_End) << back;
            QTest::addRow("%s after a step", way) << int(Qt::Key_Up) << back;
        }
    }

    void tabAndShiftTabLeaveFromEveryPart() {
        QFETCH(int, before);
        QFETCH(bool, back);
        test::TempData data;
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.dtpFrom->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        if (before) QTest::keyClick(s.dtpFrom, Qt::Key(before));
        QTest::keyClick(s.dtpFrom, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY((back ? s.txtPrev : s.txtNext)->hasFocus());
        QVERIFY(data.prompter().texts().isEmpty());
    }

    // A box whose leaving is checked against another box (a period's end
    // against its start) lets the clerk out once the year typed over is right.
    void aCheckedBoxIsLeftOnceItsTypedYearIsRight() {
        test::TempData data;
        Screen s;
        s.dtpFrom->setDate(QDate(2027, 3, 31));
        s.dtpFrom->setLeaveCheck([&s] {
            if (s.dtpFrom->date() <= QDate(2026, 3, 31)) return true;
            appPrompter().message(QStringLiteral("Too late"), kTitleValidation,
                                  MsgIcon::Information);
            return false;
        });
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.dtpFrom->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.dtpFrom, Qt::Key_Tab);
        QCOMPARE(data.prompter().texts(), QStringList{QStringLiteral("Too late")});
        QVERIFY(s.dtpFrom->hasFocus());
        // The year typed over, by the keys a clerk uses, then Tab.
        QTest::keyClick(s.dtpFrom, Qt::Key_End);
        for (int i = 0; i < 4; ++i) QTest::keyClick(s.dtpFrom, Qt::Key_Backspace);
        QTest::keyClicks(s.dtpFrom, QStringLiteral("2026"));
        QTest::keyClick(s.dtpFrom, Qt::Key_Tab);
        QCOMPARE(s.dtpFrom->date(), QDate(2026, 3, 31));
        QVERIFY(s.txtNext->hasFocus());
        QCOMPARE(data.prompter().texts().size(), 1);
        // Stepping the year down with the cursor keys does the same.
        s.dtpFrom->setDate(QDate(2027, 3, 31));
        s.dtpFrom->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(s.dtpFrom, Qt::Key_End);
        QTest::keyClick(s.dtpFrom, Qt::Key_Down);
        QCOMPARE(s.dtpFrom->date(), QDate(2026, 3, 31));
        QTest::keyClick(s.dtpFrom, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(s.txtPrev->hasFocus());
        QCOMPARE(data.prompter().texts().size(), 1);
    }

    // A box that refuses takes the focus back from the box the clerk went
    // to; when that one would refuse too, it neither refuses nor takes the
    // focus back in turn: the focus stays in the first, with one message.
    void twoRefusingBoxesLeaveTheFocusInTheFirst_data() {
        QTest::addColumn<bool>("typed");  // refused texts typed, else refusing leave checks
        QTest::newRow("texts that are no dates") << true;
        QTest::newRow("leave checks that refuse") << false;
    }

    void twoRefusingBoxesLeaveTheFocusInTheFirst() {
        QFETCH(bool, typed);
        test::TempData data;
        TwoBoxes s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        if (typed) {
            // The second box's text is left waiting when another window
            // takes the focus, and the clerk goes on in the first.
            s.dtpTo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(s.dtpTo, QStringLiteral("31/02/2027"));
            s.dtpFrom->setFocus(Qt::ActiveWindowFocusReason);
            QTest::keyClicks(s.dtpFrom, QStringLiteral("30/02/2026"));
        } else {
            for (DateBox* box : {s.dtpFrom, s.dtpTo})
                box->setLeaveCheck([box] {
                    appPrompter().message(box->objectName() + QStringLiteral(" refused"),
                                          kTitleValidation, MsgIcon::Information);
                    return false;
                });
            s.dtpFrom->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(s.dtpFrom, Qt::Key_Tab);
        QVERIFY(s.dtpFrom->hasFocus());
        QCOMPARE(data.prompter().texts().size(), 1);
        if (typed) {
            QCOMPARE(data.prompter().texts(),
                     QStringList{typedDateMessage(QStringLiteral("30/02/2026"))});
            QCOMPARE(s.dtpFrom->text(), QStringLiteral("30/02/2026"));
            QCOMPARE(s.dtpTo->text(), QStringLiteral("31/02/2027"));
        }
        QCOMPARE(s.dtpFrom->date(), QDate(2026, 4, 1));
        QCOMPARE(s.dtpTo->date(), QDate(2027, 3, 31));
    }

    // The date boxes of the control kit are the shared date box, whatever
    // their display: "/" after the day goes on to the month.
    void kitDateBoxesTakeTheDateAsTyped_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("dd/MM/yyyy") << "dd/MM/yyyy";
        QTest::newRow("dd-MM-yyyy") << "dd-MM-yyyy";
        QTest::newRow("dd-MMM-yyyy") << "dd-MMM-yyyy";
    }

    void kitDateBoxesTakeTheDateAsTyped() {
        QFETCH(QString, display);
        test::TempData data;
        Screen s;
        QDateEdit* DTPDate = kit::dateBox(&s.window, QStringLiteral("DTPDate"));
        DTPDate->setDisplayFormat(display);
        DTPDate->setDate(QDate(2026, 12, 13));
        s.window.layout()->addWidget(DTPDate);
        QWidget::setTabOrder(DTPDate, s.txtNext);
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        DTPDate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(DTPDate, QStringLiteral("01/04/2026"));
        QTest::keyClick(DTPDate, Qt::Key_Tab);
        QCOMPARE(DTPDate->date(), QDate(2026, 4, 1));
        QCOMPARE(DTPDate->text(), QDate(2026, 4, 1).toString(display));
        QVERIFY(s.txtNext->hasFocus());
        QVERIFY(data.prompter().texts().isEmpty());
    }

    void upStepsThePartUnderTheCursorOfTheTypedDate() {
        test::TempData data;
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.dtpFrom->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(s.dtpFrom, QStringLiteral("10/02/2025"));
        QTest::keyClick(s.dtpFrom, Qt::Key_Home);
        QTest::keyClick(s.dtpFrom, Qt::Key_Up);
        QCOMPARE(s.dtpFrom->date(), QDate(2025, 2, 11));
        QVERIFY(data.prompter().texts().isEmpty());
    }
};

HALCYRA_SCREEN_TEST(DateBoxTest)
#include "date_box_test.moc"
