// The trial balance as a user meets it offscreen: opened from the menu, Ok
// to the screen lists the run; a print with "Selected Pages" and no page,
// and a file name with a folder part, stop with their messages.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "reports/account_tally_screen.h"
#include "reports/trial_balance_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// The group SUNDRY DEBTORS (code "SD", id `group`) with X 500 Dr and Y 200 Cr.
void addDebtors(Program& p, long long group = 901) {
    Session& s = *p.session;
    QVERIFY(execSql(s.cnMst, "Delete from ActGrpMst where ActGrpId = ?", {group}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpCode, ActGrpName, "
                    "ActGrpType, ActGrpExt) Values (?, ?, ?, 'SD', 'SUNDRY DEBTORS', 'ASST', '0')",
                    {group, s.intSelNewId, s.intSelOldId}));
    const QList<QPair<int, double>> accounts{{9001, 500}, {9002, -200}};
    for (const auto& [id, amount] : accounts) {
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, "
                        "ActUsrCode1, ActUsrCode2, Mstts) Values (?, ?, ?, ?, '', ?, '', 0, 1)",
                        {id, s.intSelNewId, s.intSelOldId, id == 9001 ? "X" : "Y", group}));
        QVERIFY(execSql(s.cnDat,
                        "Insert into OpBal (OpBalId, NewId, OldId, SttsId, DocDate, ActId, OpAmt, "
                        "ActGrpId) Values (?, ?, ?, '1', ?, ?, ?, ?)",
                        {id, s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate), id,
                         amount, group}));
    }
}

template <typename T>
T* currentOf(Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
}

// The row of a list whose first cell reads `text`.
QTreeWidgetItem* rowReading(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) return list->topLevelItem(i);
    return nullptr;
}

void pressEnterOn(Program& p, ReportListWindow* list, QTreeWidgetItem* row) {
    p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parent()));
    list->LVW->setFocus();
    list->LVW->setCurrentItem(row);
    QTest::keyClick(list->LVW, Qt::Key_Return);
    settle();
}

class TrialBalanceScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Enter, through the program's own Enter handling, or a double click on
    // a row of the "Total Balance": a group's heading or total opens the
    // drill-down on the group's accounts, an account row on its months, the
    // blank and grand total rows nothing; every row goes to the one
    // drill-down window. The schedule's rows open nothing.
    void rowsOfTheTrialBalanceOpenTheDrillDown() {
        Program p;
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        QApplication::setActiveWindow(p.window.get());
        addDebtors(p);
        auto* screen = p.fromMenu<rptTotBal>(QStringLiteral("mnuTB2"));
        QVERIFY(screen);
        screen->cmdOk->click();
        settle();
        auto* list = currentOf<frmTotBal>(p);
        QVERIFY(list);
        QTreeWidget* lvw = list->LVW;

        pressEnterOn(p, list, rowReading(lvw, QStringLiteral("SUNDRY DEBTORS")));
        auto* tally = currentOf<frmActTally>(p);
        QVERIFY(tally);
        QCOMPARE(tally->txtAct->text(), QStringLiteral("ACT"));
        QCOMPARE(tally->actGrpId, 901LL);
        QVERIFY(tally->lwAct->isVisibleTo(tally));
        QCOMPARE(tally->lwAct->topLevelItemCount(), 2);
        QCOMPARE(tally->lblGrp->text(), QStringLiteral("SUNDRY DEBTORS"));

        pressEnterOn(p, list, rowReading(lvw, QStringLiteral("          Y")));
        QCOMPARE(currentOf<frmActTally>(p), tally);
        QCOMPARE(tally->txtAct->text(), QStringLiteral("YER"));
        QCOMPARE(tally->actId, 9002LL);
        QCOMPARE(tally->actGrpId, 901LL);
        QVERIFY(tally->lwYear->isVisibleTo(tally));
        QCOMPARE(tally->lblAct->text(), QStringLiteral("Y"));

        // A double click on the group's total: its accounts again.
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parent()));
        QTreeWidgetItem* total = rowReading(lvw, QStringLiteral("          Total(SUNDRY DEBTORS)"));
        QVERIFY(total);
        lvw->setCurrentItem(total);
        Q_EMIT lvw->itemDoubleClicked(total, 0);
        settle();
        QCOMPARE(currentOf<frmActTally>(p), tally);
        QCOMPARE(tally->txtAct->text(), QStringLiteral("ACT"));
        QVERIFY(tally->lwAct->isVisibleTo(tally));

        // The grand total and a blank row open nothing; Enter stays in the list.
        for (QTreeWidgetItem* row : {lvw->topLevelItem(lvw->topLevelItemCount() - 1),
                                     lvw->topLevelItem(lvw->topLevelItemCount() - 2)}) {
            pressEnterOn(p, list, row);
            QCOMPARE(currentOf<frmTotBal>(p), list);
            QCOMPARE(QApplication::focusWidget(), lvw);
        }
        int tallies = 0;
        for (QMdiSubWindow* w : p.window->mdiArea()->subWindowList())
            tallies += qobject_cast<frmActTally*>(w->widget()) ? 1 : 0;
        QCOMPARE(tallies, 1);

        // The schedule of the same group has no drill-down.
        auto* schedule = p.fromMenu<RptSchedule>(QStringLiteral("mnuSch2"));
        QVERIFY(schedule);
        schedule->txtActCode->setText(QStringLiteral("SD"));
        QVERIFY(schedule->txtActCode_Validate());
        schedule->cmdOk->click();
        settle();
        auto* scheduleList = currentOf<FrmSchedule>(p);
        QVERIFY(scheduleList);
        pressEnterOn(p, scheduleList, rowReading(scheduleList->LVW, QStringLiteral("          X")));
        QCOMPARE(currentOf<FrmSchedule>(p), scheduleList);
        QCOMPARE(QApplication::focusWidget(), scheduleList->LVW);
        qApp->removeEventFilter(&enterAsTab);
    }

    // The schedule and the outstanding lists are one window: opened from
    // another of its items it takes that item's caption and keeps its group.
    void theOutstandingListsReuseTheScheduleWindow() {
        Program p;
        addDebtors(p, 5);
        auto* schedule = p.fromMenu<RptSchedule>(QStringLiteral("mnuSch2"));
        QVERIFY(schedule);
        auto* creditors = p.fromMenu<RptSchedule>(QStringLiteral("mnuOSTCr2"));
        QCOMPARE(creditors, schedule);
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(schedule->windowTitle(), QStringLiteral("Outstanding List - Sundry Crditors."));
        QCOMPARE(p.window->mdiArea()->currentSubWindow()->windowTitle(),
                 QStringLiteral("Outstanding List - Sundry Crditors."));
        QCOMPARE(schedule->chosenGroup(), 0LL);
        QVERIFY(!schedule->txtActCode->isHidden());
    }

    void okToTheScreenListsTheRun() {
        Program p;
        addDebtors(p);
        auto* screen = p.fromMenu<rptTotBal>(QStringLiteral("mnuTB2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Trial Balance"));
        // Today as it is, though the year ended before it; Ok takes it
        // without fitting it into the year.
        const QDate today = QDate::currentDate();
        QVERIFY(today > p.session->dtFinYrTo);
        QCOMPARE(screen->DTPFrDt->date(), today);
        QVERIFY(!screen->fraSetting->isEnabled());
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngTBWrkId() > 0);
        QCOMPARE(screen->DTPFrDt->date(), today);
        QCOMPARE(p.data.prompter().texts(), QStringList());
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        auto* list = qobject_cast<frmTotBal*>(sub->widget());
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Total Balance"));
        QTreeWidgetItem* x = nullptr;
        for (int i = 0; i < list->LVW->topLevelItemCount(); ++i)
            if (list->LVW->topLevelItem(i)->text(0) == QStringLiteral("          X"))
                x = list->LVW->topLevelItem(i);
        QVERIFY(x);
        QCOMPARE(x->text(1), QStringLiteral("500.00Dr"));
        QTreeWidgetItem* total = list->LVW->topLevelItem(list->LVW->topLevelItemCount() - 1);
        QCOMPARE(total->text(0).trimmed(), QStringLiteral("Total Amount :"));
        QCOMPARE(total->text(1), QStringLiteral("500.00Dr"));
        QCOMPARE(total->text(2), QStringLiteral("200.00Cr"));

        // Closing the report window deletes its run.
        const long long run = screen->lngTBWrkId();
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
        screen->cmdClose->click();
        settle();
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnWork,
                                                   "Select Count(*) from TBStd where TBStdId = ?",
                                                   {run}, st);
                           }),
                 0.0);
    }

    // Pages chosen without their numbers stop the print (after the run);
    // the file and window destinations take no page choice.
    void printStopsForItsPagesAndFileTakesNone() {
        Program p;
        addDebtors(p);
        auto* screen = p.fromMenu<rptTotBal>(QStringLiteral("mnuTB1"));
        QVERIFY(screen);
        test::destinationOption(screen, "optPrinter")->setChecked(true);
        QVERIFY(screen->fraSetting->isEnabled());
        screen->chSelPg->setChecked(true);
        QVERIFY(screen->txtPgNo->isEnabled());
        // The page field takes digits only and selects its text however
        // it gets the focus, a click too.
        QTest::keyClicks(screen->txtPgNo, QStringLiteral("1a2"));
        QCOMPARE(screen->txtPgNo->text(), QStringLiteral("12"));
        screen->cmdOk->setFocus();
        screen->txtPgNo->setFocus(Qt::MouseFocusReason);
        settle();
        QCOMPARE(screen->txtPgNo->selectedText(), QStringLiteral("12"));
        screen->txtPgNo->clear();
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngTBWrkId() > 0);
        QVERIFY(p.data.prompter().showed(QStringLiteral("Enter Page No.")));

        test::destinationOption(screen, "optWinMode")->setChecked(true);
        QVERIFY(!screen->fraSetting->isEnabled());
        p.data.prompter().clear();
        test::destinationOption(screen, "optFile")->setChecked(true);
        QVERIFY(!screen->chSelPg->isEnabled());
    }

    // A step of Ok that fails is told as "(Trial balance print) " with the
    // error's description, number and source, under "Informative message".
    void aFailedStepIsToldInTheWindowsOwnForm() {
        const struct {
            const char* what;
            bool toFile;  // else the balances cannot be read
        } cases[] = {{"file", true}, {"balances", false}};
        for (const auto& c : cases) {
            Program p;
            addDebtors(p);
            auto* screen = p.fromMenu<rptTotBal>(QStringLiteral("mnuTB1"));
            QVERIFY(screen);
            const QString blocked =
                QDir(p.session->dataFolder()).filePath(QStringLiteral("tb.txt"));
            if (c.toFile) {
                QVERIFY(QDir().mkpath(blocked));  // a folder where the file should go
                test::destinationOption(screen, "optFile")->setChecked(true);
                screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                    ->setText(QStringLiteral("tb.txt"));
            } else {
                QVERIFY(execSql(p.session->cnDat, "Drop table OpBal"));
            }
            p.data.prompter().clear();
            screen->cmdOk->click();
            settle();
            const QStringList told = p.data.prompter().texts();
            QVERIFY2(told.size() == 1, c.what);
            QVERIFY2(told[0].startsWith(QStringLiteral("(Trial balance print) ")), c.what);
            QVERIFY2(!told[0].contains(QStringLiteral("(Saving)")), qPrintable(told[0]));
            QVERIFY2(told[0].endsWith(c.toFile ? QStringLiteral(" -1 ") + blocked
                                               : QStringLiteral(" -1 GetActBal")),
                     qPrintable(told[0]));
            QCOMPARE(p.data.prompter().titles().last(), kTitleInformative);
        }
    }

    // The schedule tells a failed step as "(Printing)", the error's number,
    // a line feed and its text, under "Information message".
    void aFailedScheduleStepIsToldInItsOwnForm() {
        Program p;
        addDebtors(p, 4);
        auto* screen = p.fromMenu<RptSchedule>(QStringLiteral("mnuOSTDr2"));
        QVERIFY(screen);
        const QString blocked = QDir(p.session->dataFolder()).filePath(QStringLiteral("sch.txt"));
        QVERIFY(QDir().mkpath(blocked));  // a folder where the file should go
        test::destinationOption(screen, "optFile")->setChecked(true);
        screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("sch.txt"));
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        const QStringList told = p.data.prompter().texts();
        QVERIFY2(told.size() == 1 && told[0].startsWith(QStringLiteral("(Printing)57\n")),
                 qPrintable(told.join(QStringLiteral(" | "))));
        QCOMPARE(p.data.prompter().titles().last(), kTitleInformation);
    }

    void outstandingListFixesItsGroupAndGivesOneOutput() {
        Program p;
        addDebtors(p, 4);
        auto* screen = p.fromMenu<RptSchedule>(QStringLiteral("mnuOSTDr2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Outstanding List - Sundry Debitors"));
        QCOMPARE(screen->chosenGroup(), 4LL);
        QVERIFY(screen->txtActCode->isHidden());
        QVERIFY(screen->cmbActName->isHidden());
        QVERIFY(screen->lblActGrp->isHidden());
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngTBWrkId() > 0);
        QVERIFY(!screen->cmdOk->isEnabled());
        auto* list = qobject_cast<FrmSchedule*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Schedule"));
        QCOMPARE(list->lblHdng->text(),
                 QStringLiteral("Outstanding List - Sundry Debitors As on Date : ") +
                     screen->DTPFrDt->date().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(list->LVW->topLevelItem(1)->text(1), QStringLiteral("500.00Dr"));
        QCOMPARE(list->LVW->topLevelItem(3)->text(0),
                 QStringLiteral("          Total(SUNDRY DEBTORS)"));
        QCOMPARE(list->LVW->topLevelItem(3)->text(1), QStringLiteral("300.00Dr"));

        // Closing the window deletes its run.
        const long long run = screen->lngTBWrkId();
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
        screen->cmdClose->click();
        settle();
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnWork,
                                                   "Select Count(*) from TBStd where TBStdId = ?",
                                                   {run}, st);
                           }),
                 0.0);
    }

    void schedulesAskForTheGroupByCodeOrName() {
        Program p;
        addDebtors(p);
        QVERIFY(execSql(p.session->cnMst,
                        "Update ActGrpMst set ActGrpName = 'TRADE DEBTORS' where ActGrpId = 901"));
        auto* screen = p.fromMenu<RptSchedule>(QStringLiteral("mnuSch2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Schedules"));
        QVERIFY(!screen->txtActCode->isHidden());
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(QStringLiteral("Select Account Group.")));
        QCOMPARE(p.data.prompter().titles().last(), QStringLiteral("Validation Message"));
        QCOMPARE(screen->lngTBWrkId(), 0LL);
        QVERIFY(screen->cmdOk->isEnabled());

        screen->txtActCode->setText(QStringLiteral("ZZ"));
        QVERIFY(!screen->txtActCode_Validate());
        QVERIFY(
            p.data.prompter().showed(QStringLiteral("There is no Account Group with this code!")));
        screen->txtActCode->setText(QStringLiteral("sd"));
        QVERIFY(screen->txtActCode_Validate());
        QCOMPARE(screen->cmbActName->currentText(), QStringLiteral("TRADE DEBTORS"));
        screen->cmbActName->setEditText(QStringLiteral("NOWHERE"));
        QVERIFY(!screen->cmbActName_Validate());
        QVERIFY(
            p.data.prompter().showed(QStringLiteral("There is no Account Group with this name!")));
        screen->cmbActName->setEditText(QStringLiteral(" trade debtors"));
        QVERIFY(screen->cmbActName_Validate());
        QCOMPARE(screen->txtActCode->text(), QStringLiteral("SD"));
        QCOMPARE(screen->chosenGroup(), 901LL);

        // A print with "Selected Pages" and no page builds the run, stops
        // with its message and leaves Ok enabled.
        p.data.prompter().clear();
        test::destinationOption(screen, "optPrinter")->setChecked(true);
        screen->chSelPg->setChecked(true);
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngTBWrkId() > 0);
        QVERIFY(p.data.prompter().showed(QStringLiteral("Enter Page No.")));
        QVERIFY(screen->cmdOk->isEnabled());
    }
};

}  // namespace

HALCYRA_SCREEN_TEST(TrialBalanceScreensTest)
#include "trial_balance_screen_test.moc"
