// The stock movement report as a user meets it offscreen: opened from the
// menu, every group ticked with "Select All", Ok to the screen; the
// transaction options dialog; a reversed period.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "program_fixture.h"
#include "report_stock_rows.h"
#include "reports/bank_stock_screen.h"
#include "reports/daily_stock_screen.h"
#include "reports/stock_ledger_screen.h"
#include "reports/stock_movement_print.h"
#include "reports/stock_movement_screen.h"
#include "reports/stock_position_screen.h"
#include "reports/stock_value_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// The helper checks its inserts with QVERIFY, which on failure marks the test as failed but
// returns only from the helper. The test goes on, so the first failure in the log is the one to
// read.
void addStock(Program& p) {
    test::addReportStockRows(*p.session);
}

// Collects reports instead of showing them. Preview and print fill the same list, so a test can
// check how many reports came out without caring which way they were sent. An instance must be
// unset with setReportPresenter(nullptr) before it goes out of scope.
class LedgerPresenter : public ReportPresenter {
  public:
    // Holds copies in the order of arrival, so the reports can still be read after the run has
    // finished.
    QList<RenderedReport> shown;
    QString preview(const RenderedReport& r, int) override {
        shown.append(r);
        return {};
    }
    QString print(const RenderedReport& r) override {
        shown.append(r);
        return {};
    }
};

// Each slot builds its own Program with its own data and prompts, so the tests can drop or rename
// tables without harm to the others.
class ReportsScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void stockMovementToTheScreen() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<rptStkMntTree>(QStringLiteral("mnuStkMnt1"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Movement Report"));
        // The single top item is the main group FIN; its child, read below, is the group STEEL.
        QCOMPARE(screen->TvwPrd->topLevelItemCount(), 1);
        screen->chSel->setChecked(true);
        // "Select All" must reach the groups below the main group, not just the top row.
        QCOMPARE(screen->TvwPrd->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
        screen->dtpEndDate->setDate(p.session->dtFinYrTo);
        QCOMPARE(screen->cmdOk->text(), QStringLiteral(">>  &Ok"));
        screen->cmdOk->click();
        settle();
        // The run number becomes positive once the report has been computed. Other tests use the
        // same sign to tell a run from a refused one.
        QVERIFY(screen->lngStkMntId() > 0);
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        // The cast gives null if another kind of window is in front, so the check proves that the
        // list opened and became active.
        auto* list = qobject_cast<ReportListWindow*>(sub->widget());
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("LVWStkMnt"));
        QCOMPARE(list->windowTitle(), QStringLiteral("Stock Movement"));
        QCOMPARE(list->LVW->topLevelItemCount(), 6);  // main, group, product, two totals, grand
        // Row 2 is the product. Its name is indented by four blanks and shown in capitals, so Rod
        // reads ROD here.
        QCOMPARE(list->LVW->topLevelItem(2)->text(0), QStringLiteral("    ROD"));
        // No movement is seeded, so the quantity is the opening stock of 100.
        QCOMPARE(list->LVW->topLevelItem(2)->text(7), QStringLiteral("100.00"));
    }

    // The period, the destinations, "Select All" and the options' button as
    // each window captions them.
    void captionsOfTheStockWindows() {
        Program p;
        // The table holds what differs between the windows: some mark the S of "Screen" as an
        // access key and others do not. "End Date :" and "Select All" are the same for all five
        // and are checked in the loop.
        struct Case {
            const char* menu;
            const char* screen;
            const char* start;
        } cases[] = {{"mnuStkMnt1", "&Screen", "Start Date :"},
                     {"mnuStkLdg1", "Screen", "Start Date :"},
                     {"mnuStkLedTree2", "&Screen", "Start Date :"},
                     {"mnuPrtyStkLeg2", "Screen", "Start Date :"},
                     {"mnuStkMntDt2", "Screen", "Start Date :"}};
        for (const Case& c : cases) {
            // The five windows are reached through their common base, which is enough for finding
            // the labels and buttons by name.
            auto* w = p.fromMenu<ReportSelectorFrame>(QString::fromLatin1(c.menu));
            QVERIFY2(w, c.menu);
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblStartDate"))->text(),
                     QString::fromLatin1(c.start));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblEndDate"))->text(),
                     QStringLiteral("End Date :"));
            QCOMPARE(w->findChild<QRadioButton*>(QStringLiteral("optScreen"))->text(),
                     QString::fromLatin1(c.screen));
            // chSel may be null, as not every selector has the box, so its caption is checked only
            // where it exists.
            if (w->chSel) QCOMPARE(w->chSel->text(), QStringLiteral("Select All"));
            // The parent is the frame in the main window; closing the selector's frame clears the
            // way for the next case.
            w->parentWidget()->close();
            settle();
        }
        auto* movement = p.fromMenu<rptStkMntTree>(QStringLiteral("mnuStkMnt2"));
        QCOMPARE(movement->CmdTransOpt->text(), QStringLiteral("Transaction Options"));
    }

    void reversedPeriodKeepsTheRun() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<rptStkMntTree>(QStringLiteral("mnuStkMnt2"));
        QVERIFY(screen);
        screen->chSel->setChecked(true);
        screen->FrDest->findChild<QRadioButton*>(QStringLiteral("optPreview"))->setChecked(true);
        screen->cmdOk->click();
        settle();
        // The number of the good run is kept, to compare with the one after the refused run.
        const long long run = screen->lngStkMntId();
        QVERIFY(run > 0);
        // Earlier prompts are dropped so that the message found below can only come from the
        // second click.
        p.data.prompter().clear();
        screen->dtpStartDate->setDate(QDate(2023, 6, 1));
        screen->dtpEndDate->setDate(QDate(2023, 5, 1));
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(
            QStringLiteral("Start Date can not be greater than End Date")));
        // The same number as before means that the reversed dates were refused before a new run
        // was started, and the former run is still the window's current one.
        QCOMPARE(screen->lngStkMntId(), run);
    }

    void stockPositionToTheScreen() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<RptStkPosTree>(QStringLiteral("mnuStkPos2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Position Report"));
        // The third stock option is the one ticked at opening, and the quantity box is greyed with
        // it.
        QVERIFY(screen->optStk[2]->isChecked());
        QVERIFY(!screen->TxtQty->isEnabled());
        screen->chSel->setChecked(true);
        screen->dtpEndDate->setDate(p.session->dtFinYrTo);

        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngStkPosId() > 0);
        QVERIFY(!screen->cmdOk->isEnabled());  // one run per opening
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        auto* list = qobject_cast<ReportListWindow*>(sub->widget());
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("LVWStkPos"));
        QCOMPARE(list->windowTitle(), QStringLiteral("Stock Position"));
        QCOMPARE(list->LVW->topLevelItemCount(), 6);
        QCOMPARE(list->LVW->topLevelItem(2)->text(0), QStringLiteral("    ROD"));
        // The quantity stands in column 2 here, while the movement list has it in column 7.
        QCOMPARE(list->LVW->topLevelItem(2)->text(2), QStringLiteral("100.00"));

        // Both windows close with Alt+L ("C&lose"); Alt+C opens no list
        // and closes nothing.
        QPointer<QMdiSubWindow> listFrame(sub);
        // The first key must leave the list open. A QPointer turns null when its object is
        // deleted, so the test can ask for the frame without touching a destroyed window.
        QTest::keyClick(list->LVW, Qt::Key_C, Qt::AltModifier);
        settle();
        QVERIFY(listFrame);
        QTest::keyClick(list->LVW, Qt::Key_L, Qt::AltModifier);
        settle();
        // A null pointer shows that the frame was really deleted, not just hidden.
        QVERIFY(!listFrame);
        QTest::keyClick(screen->dtpEndDate, Qt::Key_C, Qt::AltModifier);
        settle();
        // The same key in the selector must neither drop down a list nor move the focus to the
        // source box.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!screen->cmbSource->hasFocus());

        // The number is read before the window is closed, since the window may be gone when the
        // rows are counted.
        const long long run = screen->lngStkPosId();
        // The list was in front before, so the selector's own frame is made active again before
        // its close button is used.
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
        screen->cmdClose->click();
        settle();
        // Closing the selector clears its run from the work table: no row with that number may be
        // left in StkPos.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnWork,
                                                   "Select Count(*) from StkPos where StkPosId = ?",
                                                   {run}, st);
                           }),
                 0.0);
    }

    // A print that fails is told by the error's number and description
    // under "Error Message"; the run itself stands.
    void stockPositionPrintFailure() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<RptStkPosTree>(QStringLiteral("mnuStkPos2"));
        QVERIFY(screen);
        screen->chSel->setChecked(true);
        screen->FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        // The frame is searched without a name, so this takes the first line edit found in it, the
        // box for the file name.
        screen->FrDest->findChild<QLineEdit*>()->setText(QStringLiteral("position.txt"));
        // The template joins the suppliers; the run reads them only for one.
        execSql(p.session->cnMst, "Drop table PrdSource");
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        // The run was computed although the print failed, so its number is set. The dropped table
        // is needed by the print only.
        QVERIFY(screen->lngStkPosId() > 0);
        QCOMPARE(p.data.prompter().shown().size(), 1);
        const ScriptedPrompter::Shown& told = p.data.prompter().shown().first();
        // The text must start with a number, then " : " and a description, as in "1 : some text".
        // The number may be negative. The wording is left open because it comes from the database.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d+ : \\S")).match(told.text).hasMatch(),
                 qPrintable(told.text));
        QCOMPARE(told.title, QStringLiteral("Error Message"));
    }

    void bankStatementToAFile() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<rptBnkStkSt>(QStringLiteral("mnuBankStk2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Bank Stock Statement"));
        // The rate box follows the tick of chRate: greyed at first, open once the box is ticked.
        QVERIFY(!screen->txtRate->isEnabled());
        screen->chSel->setChecked(true);
        screen->chRate->setChecked(true);
        QVERIFY(screen->txtRate->isEnabled());
        // The entry works as a percentage on the rate of 8: 8 + 10% = 8.80, which the query below
        // expects. Read as an amount it would have given 18.
        screen->txtRate->setText(QStringLiteral("+10"));
        screen->FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->runNumber() > 0);
        QVERIFY(!screen->cmdOk->isEnabled());
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   p.session->cnWork,
                                   "Select Rate from StkMnt where StkId = ? And PrdId = 7",
                                   {screen->runNumber()}, st);
                           }),
                 8.8);
        // No file name is typed in this test, so the statement goes to the fixed name
        // kStockMovementFile in the data folder.
        QVERIFY(QFile::exists(QDir(p.session->dataFolder()).filePath(kStockMovementFile)));
    }

    void stockValueAndMovingItems() {
        // One class, StockValueWindow, serves the three menu items in this test. What differs is
        // the set of methods it offers, five for the valuation and four for the fast-moving items,
        // and the checks made before a run.
        Program p;
        addStock(p);
        auto* valuation = p.fromMenu<StockValueWindow>(QStringLiteral("mnuStkVal2"));
        QVERIFY(valuation);
        QCOMPARE(valuation->windowTitle(), QStringLiteral("Stock Valuation Report"));
        QCOMPARE(valuation->OptVal.size(), 5);
        valuation->FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        valuation->FrDest->findChild<QLineEdit*>()->setText(QStringLiteral("value.txt"));
        valuation->cmdOk->click();
        settle();
        QVERIFY(valuation->runNumber() > 0);
        // Ok is greyed after a completed run. The refused runs of the next window leave it usable.
        QVERIFY(!valuation->cmdOk->isEnabled());
        QVERIFY(QFile::exists(QDir(p.session->dataFolder()).filePath(QStringLiteral("value.txt"))));

        // No tree on the left: the group and the methods start at the
        // window's left edge, as the destination below them does.
        auto* group = valuation->findChild<QGroupBox*>(QStringLiteral("fraPrd"));
        QVERIFY(group);
        // Both positions are mapped to the window, because x() alone is relative to each widget's
        // own parent.
        QCOMPARE(group->mapTo(valuation, QPoint()).x(),
                 valuation->FrDest->mapTo(valuation, QPoint()).x());

        auto* fast = p.fromMenu<StockValueWindow>(QStringLiteral("mnuFstMov2"));
        QVERIFY(fast);
        QCOMPARE(fast->OptVal.size(), 4);
        // A start after the end: a plain box under the program's title.
        fast->dtpStartDate->setDate(p.session->dtFinYrFr.addDays(20));
        // The start is 20 days into the year and the end 10 days, so both lie inside the year and
        // only their order is wrong.
        fast->dtpEndDate->setDate(p.session->dtFinYrFr.addDays(10));
        p.data.prompter().clear();
        fast->cmdOk->click();
        settle();
        // Comparing the whole list proves that this was the only message of the click.
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("From Date Should not be Greater than To Date")});
        QCOMPARE(p.data.prompter().shown()[0].title, QString());
        QCOMPARE(p.data.prompter().shown()[0].icon, MsgIcon::None);
        // Still 0, which means that no run was started.
        QCOMPARE(fast->runNumber(), 0LL);
        fast->dtpEndDate->setDate(p.session->dtFinYrTo);
        // The option for one group is ticked without naming a group, after the dates have been put
        // right, so this is the only thing left to stop the run.
        fast->OptPrd[1]->setChecked(true);
        p.data.prompter().clear();
        fast->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(
            QStringLiteral("Please select the product group name.")));
        QCOMPARE(fast->runNumber(), 0LL);
        QVERIFY(fast->cmdOk->isEnabled());

        auto* slow = p.fromMenu<StockValueWindow>(QStringLiteral("mnuSlowMov2"));
        QVERIFY(slow);
        // The test ticks the same option as in the fast-moving window and names no group, yet this
        // run goes through. The checks before a run therefore depend on which item opened the
        // window.
        slow->OptPrd[1]->setChecked(true);
        slow->FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        slow->FrDest->findChild<QLineEdit*>()->setText(QStringLiteral("slow.txt"));
        slow->cmdOk->click();
        settle();
        QVERIFY(slow->runNumber() > 0);
        // One row under this run's number is expected in the work table, for the one seeded
        // product.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   p.session->cnWork,
                                   "Select Count(*) from TempTbl1 where TempTbl1Id = ?",
                                   {slow->runNumber()}, st);
                           }),
                 1.0);
    }

    void stockLedgerByCodeToTheScreen() {
        Program p;
        addStock(p);
        Session& s = *p.session;
        // A sale of kind 165, numbered SI 4, on the tenth day of the year. With its line of 30
        // pieces it gives the ledger one movement besides the opening stock.
        QVERIFY(
            execSql(s.cnDat,
                    "Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate, DocPrefix, DocNo) "
                    "Values (1, ?, ?, 165, ?, 'SI', 4)",
                    {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.addDays(9).toString(Qt::ISODate)}));
        QVERIFY(
            execSql(s.cnDat, "Insert into SF2 (SF2Id, SF1Id, PrdId, Qty) Values (1, 1, 7, 30)"));
        auto* screen = p.fromMenu<RptStockLedger>(QStringLiteral("mnuStkLdg1"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Ledger Report"));
        // Tab (and Enter) lead from the period through the product to Ok,
        // never past the product to the destination.
        {
            // The order of this list is the order expected of the keyboard, so a change in the
            // window's tab order has to be made here as well.
            const QList<QWidget*> expected{screen->dtpStartDate,  screen->dtpEndDate,
                                           screen->cboProduct,    screen->txtPrdId,
                                           screen->cmdAdvSrchPrd, screen->cmdOk};
            QList<QWidget*> walked;
            QWidget* w = screen->dtpStartDate;
            // The focus chain also contains labels, frames and inner parts of boxes, so only the
            // expected widgets are noted, each at its first visit. The walk ends after a full
            // round or when all have been met, and comparing the lists then checks both presence
            // and order.
            do {
                if (expected.contains(w) && !walked.contains(w)) walked << w;
                w = w->nextInFocusChain();
            } while (w != screen->dtpStartDate && walked.size() < expected.size());
            QCOMPARE(walked, expected);
        }
        // Ok without a product.
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(
            QStringLiteral("Please select a product for Ledger")));
        // The refused click left no run behind.
        QCOMPARE(screen->runId(), 0LL);
        // An unknown code keeps the focus; the product's code finds it.
        screen->txtPrdId->setText(QStringLiteral("nope"));
        // The check returns false for a code of no product, which is what keeps the focus in the
        // box.
        QVERIFY(!screen->txtPrdId_Validate());
        // The product's code is R7; finding it by "r7" shows that the case of the letters does not
        // matter.
        screen->txtPrdId->setText(QStringLiteral("r7"));
        QVERIFY(screen->txtPrdId_Validate());
        // A valid code also sets the name box and the product id, so the two ways of choosing a
        // product stay in step.
        QCOMPARE(screen->cboProduct->currentText(), QStringLiteral("Rod"));
        QCOMPARE(screen->productId(), 7LL);
        screen->dtpEndDate->setDate(s.dtFinYrTo);
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        // The presenter is removed as soon as the click has been handled, because it is a local
        // object.
        setReportPresenter(nullptr);
        QVERIFY(screen->runId() > 0);
        // This ledger can be run again for another product, so Ok stays enabled, unlike in the
        // tree version of the next test.
        QVERIFY(screen->cmdOk->isEnabled());
        QCOMPARE(presenter.shown.size(), 1);
        const QStringList lines = presenter.shown[0].lines();
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("Opening Stock")));
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("SI 4")));
        // Two ledger rows are expected for the run: the opening stock and the sale SI 4.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(s.cnWork,
                                                   "Select Count(*) from StkLdgr where SLId = ?",
                                                   {screen->runId()}, st);
                           }),
                 2.0);

        // A run that cannot read the lines is told as a failed print is:
        // the label, the description, the number and the source.
        QVERIFY(execSql(s.cnDat, "Drop table SF2"));
        // The old messages are cleared so that the single prompt counted below belongs to the
        // failed run.
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().shown().size(), 1);
        const auto failure = p.data.prompter().shown()[0];
        // The pattern asks for the label, a description that does not begin with a digit and names
        // SF2, then a number between blanks. The source after it is not checked here.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\(Printing\\) \\D.*SF2.* -?\\d+ "))
                     .match(failure.text)
                     .hasMatch(),
                 qPrintable(failure.text));
        QCOMPARE(failure.title, QStringLiteral("Information message"));
        QCOMPARE(failure.icon, MsgIcon::Information);
    }

    void stockLedgerTreeOncePerOpening() {
        Program p;
        addStock(p);
        auto* screen = p.fromMenu<RptStkLdgrTree>(QStringLiteral("mnuStkLedTree2"));
        QVERIFY(screen);
        screen->chSel->setChecked(true);
        screen->dtpEndDate->setDate(p.session->dtFinYrTo);
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QVERIFY(screen->runId() > 0);
        // After one run the window is used up: Ok stays greyed until it is opened again.
        QVERIFY(!screen->cmdOk->isEnabled());
        // When no report arrives, the prompts of the program are printed with the failure, which
        // usually names the reason.
        QVERIFY2(presenter.shown.size() == 1, qPrintable(p.data.prompter().texts().join(u'|')));
        QVERIFY(presenter.shown[0].lines().join(u'\n').contains(QStringLiteral("Opening Stock")));
    }

    void partyStockLedger() {
        Program p;
        addStock(p);
        Session& s = *p.session;
        // Four groups, each with one account below: ACME in a PRTY group, Sales X A/c in a SALE
        // group, Ravi in an EMPLY group and Mohan in an EMPY group. The two types differ by one
        // letter, and the test depends on their being kept apart.
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) Values "
                        "(905, ?, 'DEBTORS X', 'PRTY'), (906, ?, 'SALES X', 'SALE'), "
                        "(907, ?, 'STAFF L', 'EMPLY'), (908, ?, 'STAFF Y', 'EMPY')",
                        {s.intSelNewId, s.intSelNewId, s.intSelNewId, s.intSelNewId}));
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) Values "
                        "(921, ?, 'ACME', 'AC1', 905), (922, ?, 'Sales X A/c', 'SL1', 906), "
                        "(923, ?, 'Ravi', 'EL1', 907), (924, ?, 'Mohan', 'EY1', 908)",
                        {s.intSelNewId, s.intSelNewId, s.intSelNewId, s.intSelNewId}));
        // A delivery DC 4 of kind 130 to ACME, with 40 pieces of Rod in the line below it. It is
        // the only movement in this test's data.
        QVERIFY(
            execSql(s.cnDat,
                    "Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate, DocPrefix, DocNo, "
                    "PartyId) Values (1, ?, ?, 130, ?, 'DC', 4, 921)",
                    {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.addDays(4).toString(Qt::ISODate)}));
        QVERIFY(
            execSql(s.cnDat, "Insert into SF2 (SF2Id, SF1Id, PrdId, Qty) Values (1, 1, 7, 40)"));
        auto* screen = p.fromMenu<RptStkLdgParty>(QStringLiteral("mnuPrtyStkLeg2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Party Wise Stock Ledger Report"));
        QCOMPARE(screen->cmdAdvSrchPrd->text(), QStringLiteral("&Advance Search ..."));
        // Tab leads from the period through the party and the product to Ok.
        {
            // The two product options come between the party and the product box, so a user can
            // pass from the party to Ok without using the mouse.
            const QList<QWidget*> expected{
                screen->dtpStartDate,  screen->dtpEndDate, screen->TxtParty,   screen->CmbParty,
                screen->OptPrd[0],     screen->OptPrd[1],  screen->cboProduct, screen->txtPrdId,
                screen->cmdAdvSrchPrd, screen->cmdOk};
            QList<QWidget*> walked;
            QWidget* w = screen->dtpStartDate;
            // The walk works as in stockLedgerByCodeToTheScreen: other widgets in the chain are
            // passed over, and the order of the first visits is compared.
            do {
                if (expected.contains(w) && !walked.contains(w)) walked << w;
                w = w->nextInFocusChain();
            } while (w != screen->dtpStartDate && walked.size() < expected.size());
            QCOMPARE(walked, expected);
        }
        // The list offers the 'EMPLY' groups; typed, the ledger takes the
        // 'EMPY' ones instead.
        QVERIFY(screen->CmbParty->findText(QStringLiteral("ACME")) >= 0);
        QVERIFY(screen->CmbParty->findText(QStringLiteral("Ravi")) >= 0);
        // Mohan's group type is not offered in the list, although his code is accepted further
        // down.
        QCOMPARE(screen->CmbParty->findText(QStringLiteral("Mohan")), -1);
        QCOMPARE(screen->CmbParty->findText(QStringLiteral("Sales X A/c")), -1);
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(QStringLiteral("Select the party.")));
        // The code is found without regard to case, and the name box shows Mohan even though the
        // list has no such entry.
        screen->TxtParty->setText(QStringLiteral("ey1"));
        QVERIFY(screen->TxtParty_Validate());
        QCOMPARE(screen->partyId(), 924LL);
        QCOMPARE(screen->CmbParty->currentText(), QStringLiteral("Mohan"));
        // The reverse of Mohan's case: Ravi can be seen in the list, but his name is refused when
        // it is checked.
        screen->CmbParty->setEditText(QStringLiteral("Ravi"));
        p.data.prompter().clear();
        QVERIFY(!screen->CmbParty_Validate());
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("There is no party with this name.")});
        // A code of an account outside the party groups is refused and
        // clears the party chosen before; a code of no account is refused
        // and keeps it.
        const struct {
            const char* code;
            long long kept;
            const char* shown;
        } refusals[] = {{"sl1", 0, ""}, {"el1", 0, ""}, {"zz9", 921, "ACME"}};
        // Each round starts by choosing ACME, so that there is a party to lose. The codes sl1 and
        // el1 belong to accounts of types that are refused, and leave party 0 and an empty name.
        // The code zz9 belongs to nobody, and ACME (921) stays.
        for (const auto& r : refusals) {
            screen->TxtParty->setText(QStringLiteral("ac1"));
            QVERIFY(screen->TxtParty_Validate());
            QCOMPARE(screen->CmbParty->currentText(), QStringLiteral("ACME"));
            p.data.prompter().clear();
            screen->TxtParty->setText(QString::fromLatin1(r.code));
            // The message is the same for all three codes, so only the party left behind tells the
            // two kinds of refusal apart.
            QVERIFY(!screen->TxtParty_Validate());
            QCOMPARE(p.data.prompter().texts(),
                     QStringList{QStringLiteral("There is no party with this code.")});
            QCOMPARE(screen->partyId(), r.kept);
            QCOMPARE(screen->CmbParty->currentText(), QString::fromLatin1(r.shown));
        }
        // The last round left "zz9" in the code box. Entering ACME's code again puts the code and
        // the party back in agreement before the run.
        screen->TxtParty->setText(QStringLiteral("ac1"));
        QVERIFY(screen->TxtParty_Validate());
        QCOMPARE(screen->CmbParty->currentText(), QStringLiteral("ACME"));
        // The second option asks for a single product, and none is chosen yet, so Ok has to stop.
        screen->OptPrd[1]->setChecked(true);
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(
            QStringLiteral("Please select a product for Ledger")));
        // The first option needs no product, so the run can go ahead for the party alone.
        screen->OptPrd[0]->setChecked(true);
        screen->dtpEndDate->setDate(s.dtFinYrTo);
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QVERIFY2(presenter.shown.size() == 1, qPrintable(p.data.prompter().texts().join(u'|')));
        QVERIFY(!screen->cmdOk->isEnabled());
        // The delivery of 40 pieces shows with a minus sign. Rod's opening stock of 100 less the
        // 40 would have given 60.00 instead.
        QVERIFY(presenter.shown[0].lines().join(u'\n').contains(QStringLiteral("-40.00")));
    }

    // A run that cannot be written is told by the computation's own label
    // with the error's description, number and source; nothing is shown and
    // Ok stays, so the clerk can try again.
    void partyLedgerRunFailureIsTold() {
        Program p;
        addStock(p);
        Session& s = *p.session;
        // Group 2 is not inserted here, so it must already be in the program's database and count
        // as a party group; otherwise the code AC1 would be refused below.
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) Values "
                        "(921, ?, 'ACME', 'AC1', 2)",
                        {s.intSelNewId}));
        auto* screen = p.fromMenu<RptStkLdgParty>(QStringLiteral("mnuPrtyStkLeg2"));
        QVERIFY(screen);
        screen->TxtParty->setText(QStringLiteral("AC1"));
        QVERIFY(screen->TxtParty_Validate());
        // The table is renamed only after the party has been accepted, so that the window and its
        // checks work and the failure falls in the run itself.
        QVERIFY(execSql(s.cnDat, "Alter table SF2 Rename To SF2Gone"));
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        p.data.prompter().clear();
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QCOMPARE(p.data.prompter().shown().size(), 1);
        const ScriptedPrompter::Shown& told = p.data.prompter().shown().first();
        // The pattern is tied to both ends of the text: the label, a description naming SF2, a
        // number, and a source without blanks as the last word.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\(Generating report\\) \\S.*SF2.* -?\\d+ \\S+$"))
                .match(told.text)
                .hasMatch(),
            qPrintable(told.text));
        QCOMPARE(told.title, QStringLiteral("Information message"));
        QVERIFY(told.icon == MsgIcon::Information);
        // A failed computation must not lead to an empty or partial report.
        QVERIFY(presenter.shown.isEmpty());
        QVERIFY(screen->cmdOk->isEnabled());
    }

    void stockMovementDateWise() {
        Program p;
        addStock(p);
        Session& s = *p.session;
        // Axle has a higher id than Rod but comes first by name, and it has no opening stock. The
        // first fact tests the order of the list, the second leaves Rod as the only product with a
        // quantity.
        QVERIFY(execSql(s.cnMst,
                        "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) Values "
                        "(8, ?, 'Axle', 'A8')",
                        {s.intSelNewId}));
        auto* screen = p.fromMenu<rptStkMntDtPrd>(QStringLiteral("mnuStkMntDt2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Ledger"));
        // By name, the id column hidden.
        QCOMPARE(screen->lvwProducts->topLevelItemCount(), 2);
        QCOMPARE(screen->lvwProducts->topLevelItem(0)->text(1), QStringLiteral("Axle"));
        QVERIFY(screen->lvwProducts->isColumnHidden(2));
        screen->chkSelAll->setChecked(true);
        // Ticking and clearing chkSelAll acts on all rows, which leaves a clean start for ticking
        // a single one.
        QCOMPARE(screen->checkedProducts().size(), 2);
        screen->chkSelAll->setChecked(false);
        // Row 1 is Rod, because Axle sorts before it.
        screen->lvwProducts->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // Any dates are taken; a start after the end stops the run.
        screen->dtpStartDate->setDate(s.dtFinYrFr.addDays(-10));
        // Start and end are 10 and 11 days before the financial year. The only complaint expected
        // is about their order.
        screen->dtpEndDate->setDate(s.dtFinYrFr.addDays(-11));
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().texts().contains(
            QStringLiteral("Start Date should be less than end date")));
        QCOMPARE(screen->runId(), 0LL);
        screen->dtpEndDate->setDate(s.dtFinYrFr.addDays(3));
        // The start must still be the date before the year, so neither the refusal nor the new end
        // date has moved it.
        QCOMPARE(screen->dtpStartDate->date(), s.dtFinYrFr.addDays(-10));
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QVERIFY2(presenter.shown.size() == 1, qPrintable(p.data.prompter().texts().join(u'|')));
        QVERIFY(!screen->cmdOk->isEnabled());
        // The bar went over both listed products, though one was ticked.
        QCOMPARE(screen->PrgBar->maximum(), 2);
        // The bar reaches its maximum of 2 although the report covers one product, so its range is
        // the number of rows in the list and not of ticks.
        QCOMPARE(screen->PrgBar->value(), 2);
        const QString text = presenter.shown[0].lines().join(u'\n');
        QVERIFY(text.contains(QStringLiteral("Rod")));
        QVERIFY(!text.contains(QStringLiteral("Axle")));
        // The opening stock of Rod is carried into the report, there being no movement to change
        // it.
        QVERIFY(text.contains(QStringLiteral("100.00")));
        // One row is stored under this run, for the one ticked product over the whole period.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   s.cnWork, "Select Count(*) from StkMntDtPrd where StdId = ?",
                                   {screen->runId()}, st);
                           }),
                 1.0);
    }

    // Opened from the excise options: a code of no product keeps the focus,
    // the period is checked by the window, Ok stays usable.
    void dailyStockAccount() {
        Program p;
        addStock(p);
        Session& s = *p.session;
        QWidget* options = p.fromMenu<QWidget>(QStringLiteral("mnuExRpts1"));
        QVERIFY(options);
        // The window has to be opened by this button, so the test goes through the excise options
        // and then takes whatever window is in front.
        options->findChild<QPushButton*>(QStringLiteral("cmdRG2"))->click();
        settle();
        auto* screen =
            qobject_cast<RptDailyStock*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Daily Stock Account"));
        QCOMPARE(screen->dtpEndDate->date(), s.dtFinYrTo);
        // The name list is the wider box, so that a name can be read.
        QVERIFY(screen->cboProduct->width() > screen->txtPrdCode->width());
        screen->txtPrdCode->setText(QStringLiteral("nope"));
        QVERIFY(!screen->TxtPrdCode_Validate());
        QVERIFY(p.data.prompter().showed(QStringLiteral("There is no product with this code.")));
        // The blanks around the code and the small letter are both accepted: " r7 " finds R7.
        screen->txtPrdCode->setText(QStringLiteral(" r7 "));
        QVERIFY(screen->TxtPrdCode_Validate());
        QCOMPARE(screen->productId(), 7LL);
        QCOMPARE(screen->cboProduct->currentText(), QStringLiteral("Rod"));
        // An emptied name is valid. It sets the product back to 0 and clears the code box, so no
        // old code is left beside an empty name, and the later runs go on without a product.
        screen->cboProduct->setEditText(QString());
        QVERIFY(screen->CboProduct_Validate());
        QCOMPARE(screen->productId(), 0LL);
        QVERIFY(screen->txtPrdCode->text().isEmpty());

        // One day before the financial year is enough to be refused. The date-wise movement
        // window, by contrast, accepts dates outside the year.
        screen->dtpStartDate->setDate(s.dtFinYrFr.addDays(-1));
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(QStringLiteral("Out of financial year.")));
        // Both dates now lie within the year, so the check of the year passes and the check of
        // their order is reached.
        screen->dtpStartDate->setDate(s.dtFinYrTo);
        screen->dtpEndDate->setDate(s.dtFinYrFr);
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(
            QStringLiteral("From Date Should not be Greater than To Date")));
        // Neither of the two refused clicks started a run.
        QCOMPARE(screen->runId(), 0LL);
        screen->dtpStartDate->setDate(s.dtFinYrFr);
        screen->dtpEndDate->setDate(s.dtFinYrTo);
        LedgerPresenter presenter;
        setReportPresenter(&presenter);
        // Ok is clicked twice without reopening the window, and each click must give its own
        // report, which makes two in the presenter.
        screen->cmdOk->click();
        settle();
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QVERIFY2(presenter.shown.size() == 2, qPrintable(p.data.prompter().texts().join(u'|')));
        QVERIFY(screen->cmdOk->isEnabled());
        // Only rows of the latest run may be left in TmpDStock, so the second run must have
        // cleared away those of the first.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   s.cnWork, "Select Count(*) from TmpDStock where TmpId <> ?",
                                   {screen->runId()}, st);
                           }),
                 0.0);
    }

    void transactionOptions() {
        Program p;
        Session& s = *p.session;
        // A value is put in beforehand so that the test can see whether Cancel leaves it and Ok
        // replaces it.
        s.strInTrnTypes = QStringLiteral("'MRNS'");
        {
            // The first dialog lives in its own block, so it is gone before the second one is
            // opened on the same session.
            FrmTransOpt dialog(s);
            dialog.chkSale->setChecked(true);
            dialog.CmdCancel->click();
        }
        // The tick made before Cancel had no effect on the session's list.
        QCOMPARE(s.strInTrnTypes, QStringLiteral("'MRNS'"));
        FrmTransOpt dialog(s);
        QVERIFY(!dialog.chkGrn->isChecked());  // the ticks never show the lists
        // The boxes carry their captions alone, without access keys.
        QStringList captions;
        for (QCheckBox* box :
             {dialog.chkDlch, dialog.chkSale, dialog.chkPrrt, dialog.chkShst, dialog.chkGrn,
              dialog.chkPurc, dialog.chkSlrt, dialog.chkExst, dialog.chkOpst})
            captions << box->text();
        // The captions are joined into one text, so a changed caption and a changed order both
        // fail. An access key would show up as an extra "&".
        QCOMPARE(captions.join(u'|'),
                 QStringLiteral("Delivery Challan|Sales Invoice|Purchase Return|Shortage of "
                                "Stock|GRN|Purchase Voucher|Sales Return|Excess of Stock|Opening "
                                "Stock"));
        dialog.chkSale->setChecked(true);
        // Ok writes both lists afresh from the ticks. The sale goes to the outward list as 'SALE',
        // in the quotes that an SQL list needs, and the inward list becomes empty because no
        // inward box was ticked, so the earlier 'MRNS' is lost.
        dialog.cmdOk->click();
        QCOMPARE(s.strOutTrnTypes, QStringLiteral("'SALE'"));
        QCOMPARE(s.strInTrnTypes, QString());
    }
};

}  // namespace

// The moc output included below defines what Q_OBJECT declares in ReportsScreensTest, so the
// include has to stay after the class.
HALCYRA_SCREEN_TEST(ReportsScreensTest)
#include "reports_screens_test.moc"
