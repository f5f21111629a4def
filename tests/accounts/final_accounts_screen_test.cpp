// The profit and loss account and the balance sheet as a user meets them
// offscreen: opened from the menu, Ok to the screen lists the run two-sided,
// Enter on a group row offers its entry and Enter there opens the drill-down
// on the group's accounts; the period and file checks stop with their
// messages.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "accounts/final_accounts.h"
#include "accounts/opening_balances.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "reports/account_tally_screen.h"
#include "reports/final_accounts_screen.h"
#include "screen_test_main.h"
#include "stock/opening_stock.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// Purchases of 700 and sales of 1000 in two groups of their own.
void addTrading(Program& p) {
    Session& s = *p.session;
    const QList<std::tuple<int, const char*, const char*, int, const char*, double>> rows{
        {901, "PURCHASE P", "PURC", 9001, "Raw Material", 700},
        {902, "SALES S", "SALE", 9002, "Local Sales", -1000}};
    for (const auto& [grp, grpName, type, act, actName, amount] : rows) {
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpCode, ActGrpName, "
                        "ActGrpType, ActGrpExt) Values (?, ?, ?, '', ?, ?, '0')",
                        {grp, s.intSelNewId, s.intSelOldId, grpName, type}));
        QVERIFY(execSql(s.cnMst,
                        "Insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, "
                        "ActUsrCode1, ActUsrCode2, Mstts) Values (?, ?, ?, ?, '', ?, '', 0, 1)",
                        {act, s.intSelNewId, s.intSelOldId, actName, grp}));
        QVERIFY(execSql(s.cnDat,
                        "Insert into OpBal (OpBalId, NewId, OldId, SttsId, DocDate, ActId, OpAmt, "
                        "ActGrpId) Values (?, ?, ?, '1', ?, ?, ?, ?)",
                        {act, s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate), act,
                         amount, grp}));
    }
}

// A new firm: a capital account, 500 kg of yarn at 200.00 saved by the
// opening stock entry, and one cash sale of 50,000.00; with `typed` the
// opening balances also carry the stock value of 1,00,000.00.
void addYarnFirm(Program& p, bool typed) {
    Session& s = *p.session;
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, "
                    "ActUsrCode1, ActUsrCode2, Mstts) Values (9101, ?, ?, 'Ram', '', 1, '', 0, 1)",
                    {s.intSelNewId, s.intSelOldId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) Values "
                    "(9201, ?, 'Cotton Yarn', 'YARN', 1)",
                    {s.intSelNewId}));
    QList<OpeningStockLine> yarn{{0, 9201, 500, 1, 200, 0, 0}};
    QVERIFY(saveOpeningStock(s, OpeningStockTable::Store,
                             {s.intSelNewId, s.intSelOldId, s.intLocId, 0, s.intUserId}, yarn, {})
                .ok);
    QVERIFY(execSql(s.cnDat,
                    "Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, "
                    "ActId, ActEffect, DocAmt) Values (1, 4, 'JV/', 1, ?, ?, '2023-05-10', 1, "
                    "'1', 50000)",
                    {s.intSelNewId, s.intSelOldId}));
    QVERIFY(execSql(s.cnDat,
                    "Insert into File2 (File2Id, File1Id, ActId, ActEffect, Amt) Values "
                    "(1, 1, 2, '2', 50000)"));
    if (!typed) return;
    QVERIFY(EnsureReservedAccounts(s).ok);
    OpeningBook book;
    book.stockValue = QStringLiteral("100000");
    QVERIFY(SaveOpeningBalances(s, book).ok);
}

// The text of column `column` on the list's row whose first or third column
// reads `caption`; empty when there is none.
QString figureBeside(QTreeWidget* lvw, const QString& caption, int column) {
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvw->topLevelItem(i);
        if (row->text(0) == caption || row->text(2) == caption) return row->text(column);
    }
    return {};
}

template <typename T>
T* current(Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
}

class FinalAccountsScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void profitAndLossToTheScreenAndDrillDown() {
        Program p;
        addTrading(p);
        auto* screen = p.fromMenu<RptPNL>(QStringLiteral("mnuPNL2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Profit & Loss Report"));
        QCOMPARE(screen->TxtOpStk->text(), QStringLiteral("0.00"));
        QCOMPARE(screen->settings->paper(), FinalPaper::A4);
        QVERIFY(test::destinationOption(screen, "optScreen")->isChecked());
        screen->cmdOk->click();
        settle();
        QVERIFY(screen->lngPLStdId() > 0);
        QVERIFY(!screen->cmdOk->isEnabled());
        auto* list = current<FrmPNL>(p);
        QVERIFY(list);
        QCOMPARE(list->strPLBS, QStringLiteral("PNL"));
        QTreeWidget* lvw = list->LVW;
        QCOMPARE(lvw->topLevelItem(0)->text(0), QStringLiteral("PURCHASE P"));
        QCOMPARE(lvw->topLevelItem(0)->text(1), QStringLiteral("700.00 Dr"));
        QCOMPARE(lvw->topLevelItem(1)->text(2), QStringLiteral("SALES S"));
        QCOMPARE(lvw->topLevelItem(1)->text(3), QStringLiteral("1000.00 Cr"));
        QTreeWidgetItem* total = lvw->topLevelItem(lvw->topLevelItemCount() - 1);
        QCOMPARE(total->text(1), total->text(3));
        QCOMPARE(total->text(1), QStringLiteral("1000.00"));

        // Enter on the purchase row, Enter on its entry: the group's accounts.
        lvw->setFocus();
        lvw->setCurrentItem(lvw->topLevelItem(0));
        QTest::keyClick(lvw, Qt::Key_Return);
        QVERIFY(list->lstAct->isVisible());
        QCOMPARE(list->lstAct->count(), 1);
        QCOMPARE(list->lstAct->item(0)->text(), QStringLiteral("PURCHASE P"));
        QTest::keyClick(list->lstAct, Qt::Key_Return);
        settle();
        auto* tally = current<frmActTally>(p);
        QVERIFY(tally);
        QVERIFY(tally->lwAct->isVisibleTo(tally));
        QCOMPARE(tally->lwAct->topLevelItemCount(), 1);
        QCOMPARE(tally->lwAct->topLevelItem(0)->text(0), QStringLiteral("Raw Material"));
        QCOMPARE(tally->lwAct->topLevelItem(0)->text(3), QStringLiteral("700.00 Dr"));
        // Enter on the account: its months.
        QTest::keyClick(tally->lwAct, Qt::Key_Return);
        QVERIFY(tally->lwYear->isVisibleTo(tally));
        QCOMPARE(tally->lwYear->topLevelItemCount(), 12);
        QCOMPARE(tally->lwYear->topLevelItem(0)->text(1), QStringLiteral("700.00"));

        // Back on the list its entries still stand; any mouse button pressed
        // on one drills down again.
        auto* listWindow = qobject_cast<QMdiSubWindow*>(list->parent());
        p.window->mdiArea()->setActiveSubWindow(listWindow);
        QVERIFY(!list->lstAct->isHidden());
        QTest::mouseClick(list->lstAct->viewport(), Qt::RightButton, {},
                          list->lstAct->visualItemRect(list->lstAct->item(0)).center());
        settle();
        QVERIFY(current<frmActTally>(p));

        // A closing row offers nothing.
        p.window->mdiArea()->setActiveSubWindow(listWindow);
        lvw->setCurrentItem(total);
        QVERIFY(!list->showEntries());

        // Esc on the list puts the entries away; a second Esc closes it.
        QPointer<FrmPNL> shown(list);
        QTest::keyClick(lvw, Qt::Key_Escape);
        settle();
        QVERIFY(shown && list->lstAct->isHidden());
        QTest::keyClick(lvw, Qt::Key_Escape);
        settle();
        QVERIFY(!shown);

        // Closing the report window deletes its run.
        const long long run = screen->lngPLStdId();
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
        screen->cmdClose->click();
        settle();
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   p.session->cnWork,
                                   "Select Count(*) from PLStdDiff where PLStdId = ?", {run}, st);
                           }),
                 0.0);
    }

    // From the menu down to a day's postings and back: the opening counts on
    // the year's first day, a journal of 10 May shows against its other
    // account, and Esc climbs level by level.
    void drillDownToADaysPostings() {
        Program p;
        addTrading(p);
        Session& s = *p.session;
        QVERIFY(execSql(s.cnDat,
                        "Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, "
                        "DocDate, ActId, ActEffect, DocAmt) Values (1, 4, 'JV/', 7, ?, ?, "
                        "'2023-05-10', 9001, '1', 250)",
                        {s.intSelNewId, s.intSelOldId}));
        QVERIFY(execSql(s.cnDat,
                        "Insert into File2 (File2Id, File1Id, ActId, ActEffect, Amt) Values "
                        "(1, 1, 9002, '2', 250)"));
        // Enter as the program handles it on every screen.
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        QApplication::setActiveWindow(p.window.get());
        auto* tally = p.fromMenu<frmActTally>(QStringLiteral("mnuActInfo1"));
        QVERIFY(tally);
        QVERIFY(tally->lwActGrp->isVisibleTo(tally));
        QVERIFY(!tally->chrt->isVisibleTo(tally));
        tally->lwActGrp->setFocus();
        tally->lwActGrp->setCurrentItem(tally->lwActGrp->topLevelItem(0));
        QCOMPARE(tally->lwActGrp->currentItem()->text(0), QStringLiteral("PURCHASE P"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tally->lwAct);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(tally->lwYear->isVisibleTo(tally));
        QVERIFY(tally->chrt->isVisibleTo(tally));
        QCOMPARE(tally->chrt->values().size(), 12);
        QCOMPARE(tally->chrt->values().value(1), 950.0);  // May's closing balance

        // April: the opening on the first day.
        QTest::keyClick(tally->lwYear, Qt::Key_Return);
        QVERIFY(tally->lwMonth->isVisibleTo(tally));
        QVERIFY(!tally->chrt->isVisibleTo(tally));
        QCOMPARE(tally->lblMonth->text(), QStringLiteral("April"));
        QCOMPARE(tally->lwMonth->topLevelItemCount(), 1);
        QCOMPARE(tally->lwMonth->topLevelItem(0)->text(0), QStringLiteral("01-Apr-2023"));
        QCOMPARE(tally->lwMonth->topLevelItem(0)->text(1), QStringLiteral("700.00"));
        QTest::keyClick(tally->lwMonth, Qt::Key_Escape);

        // May: the journal's day, then its posting against "Local Sales".
        tally->lwYear->setCurrentItem(tally->lwYear->topLevelItem(1));
        QTest::keyClick(tally->lwYear, Qt::Key_Return);
        QCOMPARE(tally->lwMonth->topLevelItemCount(), 1);
        QCOMPARE(tally->lwMonth->topLevelItem(0)->text(0), QStringLiteral("10-May-2023"));
        QCOMPARE(tally->lwMonth->topLevelItem(0)->text(3), QStringLiteral("950.00 Dr"));
        QTest::keyClick(tally->lwMonth, Qt::Key_Return);
        QVERIFY(tally->lwDay->isVisibleTo(tally));
        QCOMPARE(tally->lblDay->text(), QStringLiteral("10-May-2023"));
        QTreeWidgetItem* posting = tally->lwDay->topLevelItem(0);
        QVERIFY(posting);
        QCOMPARE(posting->text(1), QStringLiteral("JV/7"));
        QCOMPARE(posting->text(3), QStringLiteral("Local Sales"));
        QCOMPARE(posting->text(4), QStringLiteral("250.00"));
        QCOMPARE(posting->text(5), QStringLiteral("0.00"));
        QCOMPARE(controlTag(tally->lwDay),
                 QStringLiteral("Transactions of 10-May-2023 for Raw Material~"));
        // Print with no mode chosen prints nothing.
        tally->cmdPrint->click();

        // Esc: the month as it stood, the months, the accounts, the groups.
        QTest::keyClick(tally->lwDay, Qt::Key_Escape);
        QVERIFY(tally->lwMonth->isVisibleTo(tally));
        QCOMPARE(tally->lwMonth->topLevelItemCount(), 1);
        QTest::keyClick(tally->lwMonth, Qt::Key_Escape);
        QVERIFY(tally->lwYear->isVisibleTo(tally));
        QTest::keyClick(tally->lwYear, Qt::Key_Escape);
        QVERIFY(tally->lwAct->isVisibleTo(tally));
        QTest::keyClick(tally->lwAct, Qt::Key_Escape);
        QVERIFY(tally->lwActGrp->isVisibleTo(tally));

        // "MON", "DAY" and "TRN" leave the window as it is; an empty or any
        // other level closes it.
        for (const char* kept : {"MON", "day", "TRN"}) {
            tally->txtAct->setText(QString::fromLatin1(kept));
            tally->DecideDisp();
            settle();
            QVERIFY(tally->lwActGrp->isVisibleTo(tally));
        }
        for (const char* unknown : {"", "XYZ"}) {
            if (!tally) tally = p.fromMenu<frmActTally>(QStringLiteral("mnuActInfo1"));
            QVERIFY(tally);
            QPointer<frmActTally> open(tally);
            tally->txtAct->setText(QString::fromLatin1(unknown));
            tally->DecideDisp();
            settle();
            QVERIFY2(!open, unknown);
            tally = nullptr;
        }
        qApp->removeEventFilter(&enterAsTab);
    }

    // A month whose days cannot be read is told as its pick tells it, by
    // the key or by a click, and the days list still shows.
    void aMonthThatCannotBeReadIsToldAsItWasPicked() {
        Program p;
        addTrading(p);
        auto* tally = p.fromMenu<frmActTally>(QStringLiteral("mnuActInfo1"));
        QVERIFY(tally);
        tally->lwActGrp->setCurrentItem(tally->lwActGrp->topLevelItem(0));
        QTest::keyClick(tally->lwActGrp, Qt::Key_Return);
        QTest::keyClick(tally->lwAct, Qt::Key_Return);
        QVERIFY(tally->lwYear->isVisibleTo(tally));
        struct Case {
            bool click;
            const char* label;
        };
        for (const Case& c : {Case{false, "(Accounts Tally) "}, Case{true, "(Year click) "}}) {
            QVERIFY(execSql(p.session->cnDat, "ALTER TABLE File2 RENAME TO File2Gone"));
            p.data.prompter().clear();
            QTreeWidgetItem* april = tally->lwYear->topLevelItem(0);
            QVERIFY(april);
            tally->lwYear->setCurrentItem(april);
            if (c.click)
                QTest::mouseClick(tally->lwYear->viewport(), Qt::LeftButton, {},
                                  tally->lwYear->visualItemRect(april).center());
            else
                QTest::keyClick(tally->lwYear, Qt::Key_Return);
            const auto& shown = p.data.prompter().shown();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].text.startsWith(QString::fromLatin1(c.label)) &&
                         shown[0].text.endsWith(QStringLiteral(" -1 Drill Down")),
                     qPrintable(shown[0].text));
            QCOMPARE(shown[0].title, kTitleInformation);
            QCOMPARE(shown[0].icon, MsgIcon::Information);
            QVERIFY(tally->lwMonth->isVisibleTo(tally));
            QVERIFY(execSql(p.session->cnDat, "ALTER TABLE File2Gone RENAME TO File2"));
            QTest::keyClick(tally->lwMonth, Qt::Key_Escape);
            QVERIFY(tally->lwYear->isVisibleTo(tally));
        }
    }

    // Each column keeps its width, the last shown one too; the ids are
    // hidden but for the profit and loss account's "GrpId1".
    void listColumnsKeepTheirWidths_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QList<int>>("twips");
        QTest::newRow("FrmPNL") << QStringLiteral("mnuPNL2")
                                << QList<int>{4000, 1500, 4000, 1500, 100, 0, 0, 0};
        QTest::newRow("FrmBS") << QStringLiteral("mnuBS2")
                               << QList<int>{4000, 1500, 4000, 1500, 0, 0, 0, 0};
    }
    void listColumnsKeepTheirWidths() {
        QFETCH(QString, menuItem);
        QFETCH(QList<int>, twips);
        Program p;
        addTrading(p);
        auto* screen = p.fromMenu<FinalAccountsWindow>(menuItem);
        QVERIFY(screen);
        screen->cmdOk->click();
        settle();
        auto* list = current<FrmPNL>(p);
        QVERIFY(list);
        // Wider than its columns: the list grows, they do not.
        p.window->resize(1600, 1000);
        qobject_cast<QMdiSubWindow*>(list->parent())->showMaximized();
        settle();
        QVERIFY(list->LVW->viewport()->width() > kit::twips(11100));
        QHeaderView* header = list->LVW->header();
        QCOMPARE(header->count(), int(twips.size()));
        for (int c = 0; c < twips.size(); ++c) {
            QCOMPARE(list->LVW->isColumnHidden(c), twips[c] == 0);
            if (twips[c] > 0) QCOMPARE(header->sectionSize(c), kit::twips(twips[c]));
        }
    }

    // Every list of the drill-down keeps its columns at their widths in its
    // window's starting size, the last shown one ("Balance", the day's
    // "File1") too; the ids stay hidden.
    void drillDownListsKeepTheirColumnWidths() {
        Program p;
        auto* tally = p.fromMenu<frmActTally>(QStringLiteral("mnuActInfo1"));
        QVERIFY(tally);
        const QList<std::pair<QTreeWidget*, QList<int>>> lists{
            {tally->lwActGrp, {4000, 1500, 1500, 1800, 0}},
            {tally->lwAct, {4000, 1500, 1500, 1800, 0, 0}},
            {tally->lwYear, {2300, 2000, 2000, 2500, 0, 0}},
            {tally->lwMonth, {2000, 2000, 2000, 2500, 0}},
            {tally->lwDay, {1200, 1000, 800, 2800, 1500, 1500, 200, 0, 0}}};
        for (const auto& [list, twips] : lists) {
            for (QTreeWidget* other : tally->findChildren<QTreeWidget*>())
                other->setVisible(other == list);
            settle();
            QHeaderView* header = list->header();
            QVERIFY(list->viewport()->width() > header->length() - 1);
            QCOMPARE(header->count(), int(twips.size()));
            for (int c = 0; c < twips.size(); ++c) {
                QCOMPARE(list->isColumnHidden(c), twips[c] == 0);
                if (twips[c] > 0) QCOMPARE(header->sectionSize(c), kit::twips(twips[c]));
            }
        }
    }

    // Pages chosen for the printer without their numbers: told after the
    // run is computed, so the stock values typed are kept and the run
    // stands; Ok stays there for the number.
    void printedPagesNeedTheirNumbers() {
        Program p;
        addTrading(p);
        auto* screen = p.fromMenu<RptPNL>(QStringLiteral("mnuPNL2"));
        QVERIFY(screen);
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        screen->TxtOpStk->setText(QStringLiteral("1234"));

        test::destinationOption(screen, "optPrinter")->setChecked(true);
        screen->settings->chSelPg->setChecked(true);
        screen->cmdOk->click();
        settle();
        QVERIFY(p.data.prompter().showed(QStringLiteral("Enter Page No.")));
        QVERIFY(screen->lngPLStdId() > 0);
        QVERIFY(screen->cmdOk->isEnabled());
        QCOMPARE(QApplication::focusWidget(), screen->settings->txtPgNo);
        WriteResult st;
        QCOMPARE(ReadStockValues(*p.session, st).opening, Money::fromDouble(1234));
    }

    // A text file the window cannot make is told as any failed step of Ok:
    // the error's number, a line feed and its text, under "Error".
    void aFileThatCannotBeMadeIsToldByItsNumber() {
        for (const char* item : {"mnuPNL2", "mnuBS2"}) {
            Program p;
            addTrading(p);
            auto* screen = p.fromMenu<FinalAccountsWindow>(QLatin1String(item));
            QVERIFY(screen);
            const QString blocked =
                QDir(p.session->dataFolder()).filePath(QStringLiteral("final.txt"));
            QVERIFY(QDir().mkpath(blocked));  // a folder where the file should go
            test::destinationOption(screen, "optFile")->setChecked(true);
            screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                ->setText(QStringLiteral("final.txt"));
            p.data.prompter().clear();
            screen->cmdOk->click();
            settle();
            // (The balance sheet may tell of its capital first.)
            const QStringList told = p.data.prompter().texts();
            QVERIFY2(!told.isEmpty() && told.last().startsWith(QStringLiteral("57\n")),
                     qPrintable(told.join(QStringLiteral(" | "))));
            QCOMPARE(p.data.prompter().titles().last(), QStringLiteral("Error"));
        }
    }

    // The profit and loss account with its stock calculated, then the
    // balance sheet as it opens and again after its own calculation: one
    // profit of 50,000.00 (sale 50,000 + closing stock 1,00,000 - opening
    // stock 1,00,000) and both columns at 50,000.00 (capital with the
    // profit; cash 50,000 + closing stock 1,00,000 - opening difference
    // 1,00,000), whether or not the opening balances carry the stock value.
    void anOpeningStockGivesOneProfitInBothStatements_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("stock value left empty") << false;
        QTest::newRow("stock value typed") << true;
    }
    void anOpeningStockGivesOneProfitInBothStatements() {
        QFETCH(bool, typed);
        Program p;
        addYarnFirm(p, typed);
        if (QTest::currentTestFailed()) return;
        const QString opening = QStringLiteral("100000.00");
        auto* pnl = p.fromMenu<RptPNL>(QStringLiteral("mnuPNL2"));
        QVERIFY(pnl);
        pnl->DTPToDt->setDate(p.session->dtFinYrTo);
        pnl->cmdCal->click();
        QCOMPARE(pnl->TxtOpStk->text(), opening);
        QCOMPARE(pnl->TxtClStk->text(), opening);
        pnl->cmdOk->click();
        settle();
        auto* pnlList = current<FrmPNL>(p);
        QVERIFY(pnlList);
        QCOMPARE(figureBeside(pnlList->LVW, QStringLiteral("Net Profit"), 1),
                 QStringLiteral("50000.00"));

        for (const bool calculated : {false, true}) {
            auto* bs = p.fromMenu<RptBS>(QStringLiteral("mnuBS2"));
            QVERIFY(bs);
            bs->DTPFrDt->setDate(p.session->dtFinYrTo);
            QCOMPARE(bs->TxtOpStk->text(), opening);
            if (calculated) bs->cmdCal->click();
            QCOMPARE(bs->TxtOpStk->text(), opening);
            QCOMPARE(bs->TxtClStk->text(), opening);
            bs->cmdOk->click();
            settle();
            QCOMPARE(bs->profit(), Money::fromDouble(50000));
            auto* bsList = current<FrmPNL>(p);
            QVERIFY(bsList);
            QCOMPARE(figureBeside(bsList->LVW, QStringLiteral("Opening Balance Difference "), 3),
                     QStringLiteral("100000.00 Cr"));
            QTreeWidgetItem* totals =
                bsList->LVW->topLevelItem(bsList->LVW->topLevelItemCount() - 1);
            QCOMPARE(totals->text(1), QStringLiteral("50000.00"));
            QCOMPARE(totals->text(3), QStringLiteral("50000.00"));
            // A fresh balance sheet for the next run.
            bsList->cmdClose->click();
            p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(bs->parent()));
            bs->cmdClose->click();
            settle();
        }
    }

    void balanceSheetToTheScreen() {
        Program p;
        addTrading(p);
        auto* screen = p.fromMenu<RptBS>(QStringLiteral("mnuBS2"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Balance Sheet"));
        QCOMPARE(screen->chkDet->text(), QStringLiteral("With detal"));
        // Neither size is ticked: its text print is one page.
        QVERIFY(!screen->settings->OptA4->isChecked());
        QVERIFY(!screen->settings->Opt12->isChecked());
        QCOMPARE(screen->settings->paper(), FinalPaper::Unpaged);
        screen->TxtClStk->setText(QStringLiteral("250"));
        screen->cmdOk->click();
        settle();
        // No capital account: told, and the run is built all the same.
        QVERIFY(p.data.prompter().showed(
            QStringLiteral("There is no any capital account. The balance sheet may not tally.\r\n"
                           "Please create capital account.")));
        QCOMPARE(screen->profit(), Money::fromDouble(550));
        auto* list = current<FrmPNL>(p);
        QVERIFY(list);
        QCOMPARE(list->strPLBS, QStringLiteral("BS"));
        QVERIFY(list->LVW->isColumnHidden(4));
        bool closing = false;
        for (int i = 0; i < list->LVW->topLevelItemCount(); ++i)
            closing =
                closing ||
                (list->LVW->topLevelItem(i)->text(2) == QStringLiteral("Closing stock value.") &&
                 list->LVW->topLevelItem(i)->text(3) == QStringLiteral("250.00 Dr"));
        QVERIFY(closing);
    }
};

}  // namespace

HALCYRA_SCREEN_TEST(FinalAccountsScreensTest)
#include "final_accounts_screen_test.moc"
