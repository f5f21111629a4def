// The bill-wise reports as a user meets them offscreen: the reports' menu
// opens the account's report, an account chosen by its code and Ok preview
// the run; the refusals and the limit boxes' key filter; the reminder letters
// listed, ticked and previewed, and their run gone with the window.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "recording_presenter.h"
#include "reports/bill_outstanding_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

constexpr long long kDebtorsGroup = 4;
// Key of the party's account row; the bill and the opening balance both refer to it, which puts
// them on the same account.
constexpr long long kOutstandingParty = 9101;

// The sundry debtors (group 4, code "SD") with the party "ST": its open sales
// bill of 10000 due on 31-May-2023, and an opening debit balance of 5000.
void addParty(Program& p) {
    Session& s = *p.session;
    // Deleting first lets the insert below take key 4 whether or not the data already holds such a
    // group.
    QVERIFY(execSql(s.cnMst, "Delete from ActGrpMst where ActGrpId = ?", {kDebtorsGroup}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpCode, ActGrpName, "
                    "ActGrpType, ActGrpExt) Values (?, ?, ?, 'SD', 'SUNDRY DEBTORS', 'ASST', '0')",
                    {kDebtorsGroup, s.intSelNewId, s.intSelOldId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, "
                    "ActUsrCode1, ActUsrCode2, Mstts) Values (?, ?, ?, 'Sai Traders', '', ?, "
                    "'ST', 0, 1)",
                    {kOutstandingParty, s.intSelNewId, s.intSelOldId, kDebtorsGroup}));
    // The bill is written to AgA1 alone, with File1Id 0 and no voucher behind it. Its amount and
    // due date feed the interest figure checked in the account report's test, so changing either
    // changes that number.
    QVERIFY(execSql(s.cnDat,
                    "Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                    "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                    "Values (1, ?, ?, 0, 161, 'S', 1, '2023-05-01', '2023-05-31', 0, ?, ?, '1', "
                    "10000, '', '        ')",
                    {s.intSelNewId, s.intSelOldId, kDebtorsGroup, kOutstandingParty}));
    // Dated the first day of the session's financial year and kept apart from the bill: the
    // reminder list shows these 5000 and not the 10000.
    QVERIFY(execSql(s.cnDat,
                    "Insert into OpBal (OpBalId, NewId, OldId, SttsId, DocDate, ActId, OpAmt, "
                    "ActGrpId) Values (1, ?, ?, '1', ?, ?, 5000, ?)",
                    {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate),
                     kOutstandingParty, kDebtorsGroup}));
}

// Reads one number from the work database for a run, with the run id bound to the statement's
// single placeholder. It serves for row counts as well as for a stored amount such as DrBal, hence
// the double.
double workRows(Program& p, const char* sql, long long run) {
    return GetSqlNumber(p.data.prompter(), p.session->cnWork, QString::fromLatin1(sql), {run});
}

// Each test builds its own Program and party, so data changed in one, such as a renamed table,
// doesn't reach the next. What they share is the presenter, which records previews instead of
// displaying them.
class BillOutstandingScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function. Clearing the recorded
    // previews there is what lets each test count them from zero; the Program, local to the test,
    // is already destroyed by then.
    void init() { setReportPresenter(&presenter_); }
    void cleanup() {
        setReportPresenter(nullptr);
        presenter_.shown.clear();
    }

    void theMenuOpensTheAccountReportWhichPreviewsItsRun() {
        Program p;
        addParty(p);
        auto* menu = p.fromMenu<frmBillWOpts>(QStringLiteral("mnuBillWRpts1"));
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), QStringLiteral("Form1"));
        // Counted with the menu itself already open, so the report window is the one addition
        // expected later, as open + 1.
        const qsizetype open = p.window->mdiArea()->subWindowList().size();
        menu->cmdNext->click();  // no option on: nothing opens
        settle();
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), open);
        QCOMPARE(menu->optAct->text(), QStringLiteral("Bill Wise Adjustment Report - Account"));
        menu->optAct->setChecked(true);
        QCOMPARE(menu->cmdNext->text(), QStringLiteral(">> &Next"));
        menu->cmdNext->click();
        settle();
        auto* screen = qobject_cast<rptBWOST*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Bill Wise Adjustment Report"));
        // A second click must reuse the window: the count stays at open + 1 rather than rising to
        // open + 2.
        menu->cmdNext->click();  // the open report comes forward
        settle();
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), open + 1);

        // 30-Jun is 30 days after the bill's due date. The code is typed in lower case although it
        // is stored as 'ST', so the lookup has to ignore case; the name check after Ok confirms
        // the match.
        screen->DTPToDt->setDate(QDate(2023, 6, 30));
        screen->txtActCode->setText(QStringLiteral("st"));
        screen->chkInt->setChecked(true);
        // The refusal has to come before any run is started, so the run id is still 0 and nothing
        // has been previewed.
        screen->cmdOk->click();  // ticked without a rate
        settle();
        QVERIFY(p.data.prompter().showed(kNoRateText));
        QCOMPARE(screen->runId(), 0LL);
        QVERIFY(presenter_.shown.isEmpty());

        screen->txtIntRate->setText(QStringLiteral("18"));
        screen->cmdOk->click();
        settle();
        QCOMPARE(screen->cmbActName->currentText(), QStringLiteral("Sai Traders"));
        const long long run = screen->runId();
        QVERIFY(run > 0);
        QCOMPARE(presenter_.shown.size(), 1);
        const QString shown = presenter_.shown[0].lines().join(u'\n');
        QVERIFY2(shown.contains(QStringLiteral("Pending bills of Sai Traders")), qPrintable(shown));
        // Simple interest on the overdue bill: 10000 x 18% x 30 / 365 = 147.945, shown as 147.95.
        QVERIFY2(shown.contains(QStringLiteral("147.95")), qPrintable(shown));

        // Nothing pending on an earlier date: told, no report, the run gone.
        p.data.prompter().clear();
        // The day before the bill's date of 1-May. The opening balance of 5000 does not count as a
        // pending bill, so the report has nothing to show.
        screen->DTPToDt->setDate(QDate(2023, 4, 30));
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(kNoPendingText));
        // Still 1 from the preview above. The count below uses the id of that successful run,
        // whose rows must not outlast this later attempt.
        QCOMPARE(presenter_.shown.size(), 1);
        QCOMPARE(workRows(p, "Select Count(*) from TmpBW where TmpBWId = ?", run), 0.0);

        // An unknown code keeps the run from starting.
        p.data.prompter().clear();
        screen->txtActCode->setText(QStringLiteral("ZZ"));
        setControlTag(screen->txtActCode, QString());
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(QStringLiteral("There is no Account with this code!")));
    }

    void aFillThatFailsIsToldAsProcessing() {
        Program p;
        addParty(p);
        // Renaming the table makes the fill's SQL itself fail, which is a different path from
        // finding no bills. The database's own "no such table" text must then reach the user
        // behind the "(Processing)" prefix.
        QVERIFY(execSql(p.session->cnDat, "Alter Table AgA1 Rename To AgA1Gone"));
        p.window->dispatcher()->open(QStringLiteral("rptBWOSTGrp"));
        settle();
        auto* group = qobject_cast<rptBWOSTGrp*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(group);
        ScriptedPrompter& pr = p.data.prompter();
        pr.clear();  // today fitted into the year as the window opened
        group->cmdOk->click();
        settle();
        // value(0) gives an empty string when no message was shown, so a silent failure fails this
        // check instead of reading past the end of the list.
        QVERIFY2(pr.texts().value(0).startsWith(QStringLiteral("(Processing) no such table")),
                 qPrintable(pr.texts().join(u'|')));
        QVERIFY(!pr.texts().value(0).contains(QStringLiteral("(Saving)")));
        // Captions are compared letter for letter, and this window's differs from the account
        // window's below, so the two can't share one expected text.
        QCOMPARE(pr.titles().value(0), QStringLiteral("Inforation message"));
        QVERIFY(presenter_.shown.isEmpty());

        p.window->dispatcher()->open(QStringLiteral("rptBWOST"));
        settle();
        auto* account = qobject_cast<rptBWOST*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(account);
        account->txtActCode->setText(QStringLiteral("st"));
        account->optAdj->setChecked(true);
        // Drops the messages of the group report and of opening this window, so that value(0) is
        // the first one caused by the click.
        pr.clear();
        account->cmdOk->click();
        settle();
        QVERIFY2(pr.texts().value(0).startsWith(QStringLiteral("(Processing) no such table")),
                 qPrintable(pr.texts().join(u'|')));
        QCOMPARE(pr.titles().value(0), QStringLiteral("Information message"));
        QVERIFY(presenter_.shown.isEmpty());
    }

    void theAgeingLimitsTakeDigitsOnlyAndTheWindowDeletesItsRun() {
        Program p;
        addParty(p);
        p.window->dispatcher()->open(QStringLiteral("rptBWAgin"));
        settle();
        auto* screen = qobject_cast<rptBWAgin*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(screen);
        QCOMPARE(screen->txtAge1->text(), QStringLiteral("30"));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblBefore2"))->text(),
                 QStringLiteral("> & <="));
        screen->txtAge1->setFocus();
        // With the 30 selected, the first accepted key replaces it. The minus and the letter are
        // filtered out and 4 gets through, leaving "4" rather than "304".
        screen->txtAge1->selectAll();
        QTest::keyClicks(screen->txtAge1, QStringLiteral("-a4"));
        QCOMPARE(screen->txtAge1->text(), QStringLiteral("4"));
        // Equal limits are refused too: the second limit is 60, as the "30 to 60" heading checked
        // below shows, so 60 in the first box is not less than it.
        screen->txtAge1->setText(QStringLiteral("60"));
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(
            QStringLiteral("Second ageing days sould be more than first.")));
        QVERIFY(presenter_.shown.isEmpty());

        screen->txtAge1->setText(QStringLiteral("30"));
        screen->txtActCode->setText(QStringLiteral("ST"));
        screen->DTPToDt->setDate(QDate(2023, 6, 30));
        screen->cmdOk->click();
        settle();
        // The id is copied while the window is open, because the work rows are counted after it
        // has closed.
        const long long run = screen->runId();
        QVERIFY(run > 0);
        QCOMPARE(presenter_.shown.size(), 1);
        QVERIFY(presenter_.shown[0].lines().join(u'\n').contains(QStringLiteral("30 to 60")));
        // The screen sits inside an MDI subwindow, so it is that parent which gets closed, as a
        // user would do it.
        screen->parentWidget()->close();
        settle();
        QCOMPARE(workRows(p, "Select Count(*) from TmpBW where TmpBWId = ?", run), 0.0);
    }

    void remindersListTickPreviewAndGoWithTheWindow() {
        Program p;
        addParty(p);
        auto* screen = p.fromMenu<RptRmndLtr>(QStringLiteral("mnuRemLet2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Reminder Letters for Payment"));
        // The buttons follow the state of the list: no preview before anything is listed, and Show
        // goes off once it has listed the chosen date.
        QVERIFY(!screen->CmdPreVw->isEnabled());
        screen->DTPDate->setDate(QDate(2023, 6, 30));
        QVERIFY(screen->CmdShow->isEnabled());
        screen->CmdShow->click();
        settle();
        QVERIFY(!screen->CmdShow->isEnabled());
        QCOMPARE(screen->LVWAct->topLevelItemCount(), 1);
        QTreeWidgetItem* row = screen->LVWAct->topLevelItem(0);
        // Column 1 carries the balance as text with two decimals; the same amount is checked as a
        // number in RemLet after the preview.
        QCOMPARE(row->text(1), QStringLiteral("5000.00"));
        // The tick box is in column 0, and the row is ticked before the preview so that its party
        // gets a letter.
        row->setCheckState(0, Qt::Checked);
        screen->CmdPreVw->click();
        settle();
        const long long run = screen->runId();
        QVERIFY(run > 0);
        QCOMPARE(workRows(p, "Select DrBal from RemLet where RemLetId = ?", run), 5000.0);
        QCOMPARE(presenter_.shown.size(), 1);
        QVERIFY(presenter_.shown[0].lines().join(u'\n').contains(QStringLiteral("Sai Traders")));
        // Closing by the window's own button must remove the run's rows from RemLet; the id was
        // read beforehand for this check.
        screen->CmdClose->click();
        settle();
        QCOMPARE(workRows(p, "Select Count(*) from RemLet where RemLetId = ?", run), 0.0);
    }

  private:
    test::RecordingPresenter presenter_;
};

}  // namespace

// The moc output is included at the end because the Q_OBJECT class is defined in this source and
// not in a header; its slots could not be found and run without it.
HALCYRA_SCREEN_TEST(BillOutstandingScreensTest)
#include "bill_outstanding_screen_test.moc"
