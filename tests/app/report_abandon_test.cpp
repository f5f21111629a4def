// Report windows on the selector frame, opened as the program opens them:
// the excise windows that take their dates as picked fit none into the year
// as the clerk leaves it, and their Show acts on the date as it stands; the
// windows that fit their dates at Ok fit them there alone, with one press; the
// excise ledger's Cancel, Escape and close box ask only over a Consider the
// clerk typed and did not save.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/query.h"
#include "excise/excise_ledger_screen.h"
#include "platform/date_box.h"
#include "platform/unsaved_work.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace report_abandon_test {

using test::settle;

// The fixture's year runs from 1 April 2023 to 31 March 2024.
const QDate kAfterYear(2024, 5, 10);
const QDate kYearEnd(2024, 3, 31);
const QString kAfterMessage =
    QStringLiteral("Date is after the selected financial year. 31-03-2024 will be assigned.");

QWidget* current(test::Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

// The window that a button of another window opens, that one opened by its
// menu item (and, when given, one of its options chosen first).
QWidget* throughButton(test::Program& p, const char* item, const char* button,
                       const char* option = nullptr) {
    QWidget* first = p.fromMenu<QWidget>(QString::fromLatin1(item));
    if (!first) return nullptr;
    if (option) {
        auto* o = first->findChild<QRadioButton*>(QString::fromLatin1(option));
        if (!o) return nullptr;
        o->setChecked(true);
    }
    auto* b = first->findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!b) return nullptr;
    b->click();
    settle();
    return current(p);
}

// The excise ledger from its button on the excise options.
QWidget* exciseLedger(test::Program& p) {
    return throughButton(p, "mnuExRpts1", "cmdExcise");
}

// The reel and CT-3 stock report from its option on the reel and CT-3 menu.
QWidget* reelCt3Report(test::Program& p) {
    return throughButton(p, "mnuReelCT32", "cmdOk", "opt5");
}

// The key pressed where the focus is in the window, as the clerk presses it.
void press(QWidget* screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* at = QApplication::focusWidget();
    if (!at || !screen->isAncestorOf(at)) at = screen;
    QTest::keyClick(at, key, modifiers);
    settle();
}

// One excise sale in April 2023 whose duty is not met from the credit (IsPay
// "2"), and the ledger of April shown.
void showAprilWithASale(test::Program& p, FrmExLedger* w) {
    const Session& s = *p.session;
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into EX1 (Ex1Id, NewId, OldId, ExDocId, ExDocPref, "
                                 "ExDocNo, ExDocDate, ExActId, ExAmt, ETAmt, HEAmt, IsPay) "
                                 "values (1, ?, ?, 165, 'D', 1, '2023-04-12', 0, 1500, 0, 0, '2')"),
                  {s.intSelNewId, s.intSelOldId});
    w->DTPDate->setDate(QDate(2023, 4, 1));
    w->dtpToDate->setDate(QDate(2023, 4, 30));
    QTest::mouseClick(w->CmdShow, Qt::LeftButton);
    settle();
}

// Y typed into the sale's Consider cell.
void typeConsider(FrmExLedger* w) {
    w->FG->setFocus(Qt::MouseFocusReason);
    w->FG->setCurrentCell(1, 11);
    QTest::keyClick(w->FG, Qt::Key_Y);
    settle();
}

// The window's close box.
void closeBox(QWidget* screen) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame->close();
    settle();
}

class ReportAbandonTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A date after the year, left for Show with a mouse press: no message,
    // the date as picked, and Show pressed once.
    void excisePeriodsAreTakenAsPicked_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("box");
        QTest::addRow("excise ledger, from") << 0 << QStringLiteral("DTPDate");
        QTest::addRow("excise ledger, to") << 0 << QStringLiteral("dtpToDate");
        QTest::addRow("reel and CT-3 report, from") << 1 << QStringLiteral("DTPFDate");
        QTest::addRow("reel and CT-3 report, to") << 1 << QStringLiteral("DTPTDate");
    }

    void excisePeriodsAreTakenAsPicked() {
        QFETCH(int, window);
        QFETCH(QString, box);
        test::Program p;
        QApplication::setActiveWindow(p.window.get());
        auto* screen =
            qobject_cast<ReportSelectorFrame*>(window == 0 ? exciseLedger(p) : reelCt3Report(p));
        QVERIFY(screen);
        auto* date = screen->findChild<DateBox*>(box);
        QVERIFY(date && date->isEnabled());
        date->setDate(kAfterYear);
        date->setFocus(Qt::TabFocusReason);
        settle();
        p.data.prompter().clear();
        int shows = 0;
        connect(screen->cmdOk, &QAbstractButton::clicked, this, [&] { ++shows; });
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(date->date(), kAfterYear);
        QCOMPARE(shows, 1);
        QCOMPARE(p.data.prompter().texts(), QStringList());
    }

    // The bill-wise reports and the profit and loss account fit their dates
    // among the checks of Ok: a date after the year is left as picked, then
    // one Ok press fits it, with its message once, and runs.
    void okFitsTheDateAndRuns_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");  // what the run tells; empty: Ok used up
        const QString none = QStringLiteral("There is no any document pending.");
        QTest::addRow("bill-wise adjustment, as on") << "rptBWOST"
                                                     << "dtpEndDate" << none;
        QTest::addRow("bill-wise of a group, from") << "rptBWOSTGrp"
                                                    << "dtpStartDate" << none;
        QTest::addRow("bill-wise of a group, as on") << "rptBWOSTGrp"
                                                     << "dtpEndDate" << none;
        QTest::addRow("ageing, as on") << "rptBWAgin"
                                       << "dtpEndDate" << none;
        QTest::addRow("profit and loss, from") << "RptPNL"
                                               << "dtpStartDate" << QString();
    }

    void okFitsTheDateAndRuns() {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, next);
        test::Program p;
        QApplication::setActiveWindow(p.window.get());
        auto* screen = qobject_cast<ReportSelectorFrame*>(p.fromForm(form));
        QVERIFY(screen);
        auto* date = screen->findChild<DateBox*>(box);
        QVERIFY(date && date->isVisible());
        date->setDate(kAfterYear);
        date->setFocus(Qt::TabFocusReason);
        settle();
        ScriptedPrompter& said = p.data.prompter();
        said.clear();
        QTest::keyClick(date, Qt::Key_Tab);
        settle();
        QCOMPARE(said.texts(), QStringList());
        QCOMPARE(date->date(), kAfterYear);
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(date->date(), kYearEnd);
        QStringList told = said.texts();
        QVERIFY2(!told.isEmpty(), qPrintable(form));
        QCOMPARE(told.takeFirst(), kAfterMessage);
        QVERIFY2(!told.contains(kAfterMessage), qPrintable(told.join(u'|')));
        if (next.isEmpty())
            QVERIFY(!screen->cmdOk->isEnabled());
        else
            QCOMPARE(told, QStringList{next});
    }

    // Cancel leaves without writing and asks nothing; Escape and the close
    // box ask nothing over the ledger shown, nor over the dates and filter
    // boxes, which Save does not keep.
    void exciseLedgerClosesUnaskedWithNothingToSave_data() {
        QTest::addColumn<bool>("considerTyped");
        QTest::addColumn<int>("way");  // 0 Cancel (Alt+C), 1 Escape, 2 the close box
        QTest::addRow("shown, Cancel") << false << 0;
        QTest::addRow("shown, Escape") << false << 1;
        QTest::addRow("shown, close box") << false << 2;
        QTest::addRow("a Consider typed, Cancel") << true << 0;
    }

    void exciseLedgerClosesUnaskedWithNothingToSave() {
        QFETCH(bool, considerTyped);
        QFETCH(int, way);
        test::Program p;
        QApplication::setActiveWindow(p.window.get());
        auto* w = qobject_cast<FrmExLedger*>(exciseLedger(p));
        QVERIFY(w);
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        showAprilWithASale(p, w);
        QCOMPARE(w->FG->rowCount(), 2);
        if (considerTyped) typeConsider(w);
        w->txtDocPrefix->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->txtDocPrefix, QStringLiteral("D"));
        p.data.prompter().clear();
        p.data.prompter().answer(MsgAnswer::No);
        if (way == 0) press(w, Qt::Key_C, Qt::AltModifier);
        if (way == 1) press(w, Qt::Key_Escape);
        if (way == 2) closeBox(w);
        QCOMPARE(p.data.prompter().texts(), QStringList());
        QVERIFY(frame.isNull() || !frame->isVisible());
    }

    // Over a Consider typed and not saved, Escape and the close box ask the
    // plain question; No keeps the window with what was typed, Yes closes it
    // and nothing is written.
    void exciseLedgerAsksBeforeATypedConsiderIsLost() {
        test::Program p;
        QApplication::setActiveWindow(p.window.get());
        auto* w = qobject_cast<FrmExLedger*>(exciseLedger(p));
        QVERIFY(w);
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        showAprilWithASale(p, w);
        typeConsider(w);
        QCOMPARE(w->FG->item(1, 11)->text(), QStringLiteral("YES"));
        ScriptedPrompter& said = p.data.prompter();
        said.clear();
        said.answer(MsgAnswer::No);
        press(w, Qt::Key_Escape);
        QCOMPARE(said.texts(), QStringList{kUnsavedQuitQuestion});
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(w->FG->item(1, 11)->text(), QStringLiteral("YES"));
        said.clear();
        said.answer(MsgAnswer::Yes);
        closeBox(w);
        QCOMPARE(said.texts(), QStringList{kUnsavedQuitQuestion});
        QVERIFY(frame.isNull() || !frame->isVisible());
        QCOMPARE(GetSqlText(said, p.session->cnDat, QStringLiteral("Select IsPay from EX1")),
                 QStringLiteral("2"));
    }
};

}  // namespace report_abandon_test

using report_abandon_test::ReportAbandonTest;
HALCYRA_SCREEN_TEST(ReportAbandonTest)
#include "report_abandon_test.moc"
