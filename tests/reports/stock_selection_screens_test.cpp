// The stock ledger selections over the product tree, their ledger list, the
// job-work summary and the stock movement selector with physical stock, as
// a user meets them offscreen, opened by form name through the dispatcher;
// the print controls of the list windows that print themselves.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "reports/recon_summary.h"
#include "reports/stock_ledger_select_screen.h"
#include "reports/stock_movement_screen.h"
#include "reports/stock_movement_select_screen.h"
#include "reports/stock_position_screen.h"
#include "screen_test_main.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// FIN / STEEL: ROD (7) with an opening of 100 and 500 of it sent to the
// processor ACME on 5-Apr; BOLT (12) with nothing.
struct StockProgram : Program {
    // Opens the program on the financial year April 2017 to March 2018 and inserts the fewest rows
    // the screens need. The ids matter to the tests: main group 1, group 11 and products 7 and 12
    // are found in the tree under the keys M1, S11, P7 and P12, and party 50 is what a validated
    // party box holds in its tag.
    StockProgram() : Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        Session& s = *session;
        // The rows carry the ids the session has selected, so they belong to the company and year
        // the screens work on.
        const int c = s.intSelNewId, y = s.intSelOldId;
        execSql(s.cnMst,
                "Insert into UnitMst (UnitId, UnitName, UnitSName) Values (1, 'NUMBERS', 'NOS')");
        execSql(s.cnMst,
                "Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) Values (1, ?, 'FIN')", {c});
        execSql(s.cnMst,
                "Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) Values "
                "(11, ?, 1, 'STEEL')",
                {c});
        execSql(s.cnMst,
                "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id) Values "
                "(7, ?, 'ROD', 'R7', 11, 1), (12, ?, 'BOLT', 'B12', 11, 1)",
                {c, c});
        execSql(s.cnMst, "Insert into ActMst (ActId, NewId, ActName) Values (50, ?, 'ACME')", {c});
        execSql(s.cnDat,
                "Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, Rate) Values "
                "(1, ?, ?, 85, 7, 100, 8)",
                {c, y});
        // The header carries the date and the party, the detail row below it the product and
        // quantity; SPId 1 joins the two.
        execSql(s.cnDat,
                "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, Act1Id) "
                "Values (1, ?, ?, 130, '2017-04-05', 'D', 1, 50)",
                {c, y});
        execSql(s.cnDat,
                "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId) Values "
                "(1, 1, 1, 7, 500, 1)");
    }
    // Gives the front window as a W, or null when there is none or it is of another class, so a
    // QVERIFY on the result also checks which window came up.
    template <class W>
    W* current() {
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }
    // Opens a screen by its form name as the menu would, with members handed over in the request.
    // The name and the class are separate: RptStkLdgTreeSel serves two form names in these tests.
    // The result is null when the window in front is not a W.
    template <class W>
    W* open(const char* form, const QVariantMap& members = {}) {
        ScreenRequest r;
        r.screen = QString::fromLatin1(form);
        r.members = members;
        window->dispatcher()->showScreen(r);
        settle();
        return current<W>();
    }
    // Both dates lie inside the financial year and take in the 5-Apr document.
    void april(ReportSelectorFrame* screen) {
        screen->dtpStartDate->setDate(QDate(2017, 4, 1));
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
    }
};

// Walks the whole tree, children of closed nodes included, and returns the first item with the
// key. An unknown key gives null, and many callers use the result directly, so the key must exist.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kit::keyOf(*it) == key) return *it;
    return nullptr;
}

// The job-work list of ACME's April from its menu item, every product ticked.
ReportListWindow* reconList(StockProgram& p, const char* menu) {
    auto* screen = p.fromMenu<frmRecon>(QString::fromLatin1(menu));
    if (!screen) return nullptr;
    // The party and end date are set before Show, and the products are ticked after it, so the
    // ticks fall on the products listed for ACME.
    screen->CmbParty->setCurrentIndex(screen->CmbParty->findText(QStringLiteral("ACME")));
    screen->dtpEndDate->setDate(QDate(2017, 4, 30));
    screen->cmdShow->click();
    screen->chkSelAll->setChecked(true);
    screen->cmdOk->click();
    settle();
    return p.current<frmReconRpt>();
}

// A list window that prints itself, reached as a user reaches it.
ReportListWindow* listWindow(StockProgram& p, const QString& which) {
    // The names are the row tags of printControlsOfTheListWindows. A word after a blank, as in
    // "frmReconRpt out", only tells two routes to the same window apart. Null comes back when a
    // step on the way does not open its window.
    if (which == QLatin1String("LVWStkMnt")) {
        auto* screen = p.fromMenu<rptStkMntTree>(QStringLiteral("mnuStkMnt1"));
        if (!screen) return nullptr;
        screen->chSel->setChecked(true);
        screen->dtpEndDate->setDate(p.session->dtFinYrTo);
        screen->cmdOk->click();
        settle();
        // Asked for by the base class; the caller checks the object name to know which list it is.
        return p.current<ReportListWindow>();
    }
    if (which == QLatin1String("frmReconRpt in")) return reconList(p, "mnuMR1");
    if (which == QLatin1String("LvwStkMntNew")) {
        // The member intDecide turns the ledger selection into the job-work one: 1 is process out,
        // 2 is process in.
        auto* screen =
            p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel", {{QStringLiteral("intDecide"), 1}});
        if (!screen) return nullptr;
        p.april(screen);
        screen->CmbParty->setEditText(QStringLiteral("ACME"));
        // Setting the text alone does not look the party up. This handler does, and puts the
        // account id in the box's tag, so it is called directly here as if the user had left the
        // field.
        screen->CmbParty_Validate();
        // A tick on the main group reaches the products below it, so both products are chosen.
        node(screen->TvwPrd, QStringLiteral("M1"))->setCheckState(0, Qt::Checked);
        screen->otpSummery->setChecked(true);
        screen->cmdOk->click();
        settle();
        return p.current<LvwStkMntNew>();
    }
    ReportListWindow* list = reconList(p, "mnuMRPrOut2");
    // The remaining two names share the process-out list. It is returned as it is when it was the
    // one asked for, and also when it is null or empty, since there is then no row to open the
    // detail from; a caller wanting the detail fails on the null or on the object name.
    if (which == QLatin1String("frmReconRpt out") || !list || !list->LVW->topLevelItemCount())
        return list;
    list->LVW->setFocus();
    // The key acts on the current row, so one has to be chosen before it is sent.
    list->LVW->setCurrentItem(list->LVW->topLevelItem(0));
    QTest::keyClick(list->LVW, Qt::Key_Return);
    settle();
    return p.current<LvwStkMntNewDet>();
}

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the one
// named like it. Each test builds its own StockProgram, so inserted rows, open windows and prompts
// do not pass from one to the next. The prompter collects messages instead of waiting for a user,
// and the tests look at the last one. QVERIFY and QCOMPARE leave the slot on failure, which is why
// a window pointer is verified before it is used.
class StockSelectionScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ledgerOfATickedProductToTheScreen() {
        StockProgram p;
        auto* screen = p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel");
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Ledger Report"));
        p.april(screen);
        QTreeWidgetItem* rod = node(screen->TvwPrd, QStringLiteral("P7"));
        QVERIFY(rod);
        rod->setCheckState(0, Qt::Checked);
        screen->cmdOk->click();
        settle();
        auto* list = p.current<LVWStkLdg>();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Ledger"));
        QCOMPARE(list->LVW->objectName(), QStringLiteral("lvwLedger"));
        QCOMPARE(list->lblHdng->text(),
                 QStringLiteral(" Stock Ledger  From : 01/04/2017 To : 30/04/2017  "));
        QStringList particulars;
        for (int i = 0; i < list->LVW->topLevelItemCount(); ++i)
            particulars << list->LVW->topLevelItem(i)->text(3);
        // ROD's block holds its opening and its total; the 500 sent to the processor gives no line
        // in this ledger. BOLT was not ticked and does not appear.
        QCOMPARE(particulars, (QStringList{"FIN", "STEEL", "ROD", "Opening Stock", "Product Total",
                                           "Sub Group Total", "Main Group Total"}));
        // Row 3 is the "Opening Stock" line, and column 4 holds the 100 from OpStk.
        QCOMPARE(list->LVW->topLevelItem(3)->text(4), QStringLiteral("100.00"));
        // One run per opening, its bar left up; closing the window deletes it.
        QVERIFY(screen->PrgBar->isVisibleTo(screen));
        QVERIFY(!screen->cmdOk->isEnabled());
        // The id is kept in a local because the count below runs after the selection window has
        // been closed.
        const long long run = screen->lSLID();
        QVERIFY(run > 0);
        list->cmdClose->click();
        settle();
        // The selection is not in front after the list closes. Its parent is the sub-window that
        // wraps it, and that is what the MDI area can activate.
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
        screen->cmdClose->click();
        settle();
        // Compared with 0.0 because QCOMPARE wants both sides of one type and the count comes back
        // as a floating-point number.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnWork,
                                                   "Select Count(*) from StkLdgr where SLId = ?",
                                                   {run}, st);
                           }),
                 0.0);
        // Opened without a selection holding a run: the heading alone.
        auto* orphan = p.open<LVWStkLdg>("LVWStkLdg", {{QStringLiteral("intDocId"), 3}});
        QVERIFY(orphan);
        QCOMPARE(orphan->LVW->topLevelItemCount(), 0);
    }

    void periodPartyAndPicks() {
        StockProgram p;
        auto* screen = p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel");
        QVERIFY(screen);
        // Both days lie inside the financial year, so only their order can be refused.
        screen->dtpStartDate->setDate(QDate(2017, 5, 2));
        screen->dtpEndDate->setDate(QDate(2017, 5, 1));
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Start Date should not be greater than end date"));
        QCOMPARE(p.data.prompter().titles().last(), QStringLiteral("Billing.."));
        // A refused period leaves Ok ready for another try, unlike a finished ledger run, which
        // leaves it disabled.
        QVERIFY(screen->cmdOk->isEnabled());

        screen->CmbParty->setEditText(QStringLiteral("Nobody"));
        QVERIFY(!screen->CmbParty_Validate());
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("There is no party with this name."));
        // A name that is not found sets the tag to 0, so no earlier party's id can remain there.
        QCOMPARE(controlTag(screen->CmbParty), QStringLiteral("0"));
        // The lookup ignores case and outer blanks: " acme " finds ACME, id 50.
        screen->CmbParty->setEditText(QStringLiteral(" acme "));
        QVERIFY(screen->CmbParty_Validate());
        QCOMPARE(controlTag(screen->CmbParty), QStringLiteral("50"));

        // Picks replace the ticked tree; "Select All" keeps them; a hand
        // tick takes the tree again.
        node(screen->TvwPrd, QStringLiteral("P12"))->setCheckState(0, Qt::Checked);
        // P12 was ticked just before, so finding it unticked afterwards shows that the picks
        // cleared the tree.
        screen->takePicks(QStringLiteral("7,12"));
        QVERIFY(screen->picks().useList());
        QCOMPARE(node(screen->TvwPrd, QStringLiteral("P12"))->checkState(0), Qt::Unchecked);
        screen->takePicks(QStringLiteral("7"));
        // Picks add to those already taken and duplicates stay: "7,12" and then "7" give "7,12,7".
        QCOMPARE(screen->picks().ids(), QStringLiteral("7,12,7"));
        screen->chSel->setChecked(true);
        QVERIFY(screen->picks().useList());
        screen->chSel->setChecked(false);
        // The tick on the group passes down to its products and ends the use of the picked list.
        node(screen->TvwPrd, QStringLiteral("S11"))->setCheckState(0, Qt::Checked);
        QVERIFY(!screen->picks().useList());
        QCOMPARE(node(screen->TvwPrd, QStringLiteral("P7"))->checkState(0), Qt::Checked);
        // The ids do not come in numeric order: BOLT (12) stands before ROD (7).
        QCOMPARE(screen->tickedProducts(), (QList<long long>{12, 7}));

        // The plain twin does not fit the dates at Ok.
        auto* plain = p.open<RptStkLdgTreeSel>("RptStkLdgrTreePrd");
        QVERIFY(plain);
        QCOMPARE(plain->objectName(), QStringLiteral("RptStkLdgrTreePrd"));
        QVERIFY(!plain->CmbParty);
        // One month before the year begins on 1-Apr-2017; this form refuses the date with a
        // message and does not move it.
        plain->dtpStartDate->setDate(QDate(2017, 3, 1));
        plain->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Out of financial year."));
        QCOMPARE(p.data.prompter().titles().last(), QStringLiteral("Validation Message"));
    }

    // Follows the process-out summary from the ticked tree to its list and on to one product's
    // detail, comparing the rows with figures calculated product by product.
    void jobWorkSummaryOfTheTickedProducts() {
        StockProgram p;
        auto* screen =
            p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel", {{QStringLiteral("intDecide"), 1}});
        QVERIFY(screen);
        QVERIFY(!screen->FrDest->isVisibleTo(screen));
        p.april(screen);
        screen->CmbParty->setEditText(QStringLiteral("ACME"));
        QVERIFY(screen->CmbParty_Validate());
        node(screen->TvwPrd, QStringLiteral("M1"))->setCheckState(0, Qt::Checked);
        screen->otpSummery->setChecked(true);
        screen->cmdOk->click();
        settle();
        auto* list = p.current<LvwStkMntNew>();
        QVERIFY(list);
        // The progress ran over every node of the tree, not the two products.
        int nodes = 0;
        // Counted from the tree itself, so the expected maximum follows the data. More than two
        // nodes are required, or the count could not be told from the two products.
        for (QTreeWidgetItemIterator it(screen->TvwPrd); *it; ++it) ++nodes;
        QVERIFY(nodes > 2);
        QCOMPARE(screen->PrgBar->maximum(), nodes);
        QCOMPARE(screen->PrgBar->value(), nodes);
        QVERIFY(screen->PrgBar->isVisibleTo(screen));
        QCOMPARE(list->lblHdng->text(),
                 QStringLiteral(" Material Reconsilation Report Process Out of ACME. 01-Apr-2017 "
                                "To 30-Apr-2017"));
        // Ok can be pressed again after a summary, whereas the ledger run leaves it disabled.
        QVERIFY(screen->cmdOk->isEnabled());
        // Each row is the reconciliation of its product alone.
        QCOMPARE(list->LVW->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem* row = list->LVW->topLevelItem(i);
            // Column 5 is hidden from the user and carries the product id, which ties the row to
            // its product whatever the order.
            const long long prd = row->text(5).toLongLong();
            WriteResult read;
            // Asks for one product at a time with the list's party and period, so figures of one
            // product leaking into another's row would show as a difference.
            const QList<ReconFigures> alone =
                ReconFiguresOf(*p.session, JobWorkMode::ProcessOut, 50, QDate(2017, 4, 1),
                               QDate(2017, 4, 30), {prd}, p.session->cnDat, p.session->cnMst, read);
            read.show(p.data.prompter());
            QCOMPARE(row->text(2), QString::number(alone[0].movement, 'f', 2));
            QCOMPARE(row->text(4), QString::number(alone[0].balance(), 'f', 2));
        }
        // ROD is the second row, after BOLT, and its movement is the 500 of 5-Apr.
        QCOMPARE(list->LVW->topLevelItem(1)->text(2), QStringLiteral("500.00"));
        // Any key on a row opens its detail, over the period the selection
        // window holds by then.
        screen->dtpEndDate->setDate(QDate(2017, 5, 31));
        list->LVW->setFocus();
        list->LVW->setCurrentItem(list->LVW->topLevelItem(1));
        QTest::keyClick(list->LVW, Qt::Key_D);
        settle();
        auto* detail = p.current<LvwStkMntNewDet>();
        QVERIFY(detail);
        // The summary was made to 30-Apr, yet the detail ends on 31-May: the dates are read from
        // the selection window when the detail opens, not kept with the list.
        QVERIFY2(detail->lblHdng->text().endsWith(QStringLiteral("01-Apr-2017 To 31-May-2017")),
                 qPrintable(detail->lblHdng->text()));
    }

    // Only ticked product nodes that are still in the masters give rows: a
    // ticked group alone gives none, and a product deleted after the tree
    // was filled is left out. The process-in list heads its movement
    // "Received".
    void jobWorkSummaryLeavesOutGroupsAndDeletedProducts() {
        StockProgram p;
        auto* screen =
            p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel", {{QStringLiteral("intDecide"), 2}});
        QVERIFY(screen);
        p.april(screen);
        screen->CmbParty->setEditText(QStringLiteral("ACME"));
        QVERIFY(screen->CmbParty_Validate());
        screen->otpSummery->setChecked(true);
        // The group ticked without its products.
        node(screen->TvwPrd, QStringLiteral("S11"))->setData(0, Qt::CheckStateRole, Qt::Checked);
        // Ticking the group has ticked its products as well, so they are unticked afterwards; the
        // other way round they would stay ticked and give rows.
        for (const char* key : {"P7", "P12"})
            node(screen->TvwPrd, QString::fromLatin1(key))
                ->setData(0, Qt::CheckStateRole, Qt::Unchecked);
        screen->cmdOk->click();
        settle();
        auto* empty = p.current<LvwStkMntNew>();
        QVERIFY(empty);
        // With no product ticked the list still opens, only without rows.
        QCOMPARE(empty->LVW->topLevelItemCount(), 0);
        QCOMPARE(empty->LVW->headerItem()->text(2), QStringLiteral("Received"));

        for (const char* key : {"P7", "P12"})
            node(screen->TvwPrd, QString::fromLatin1(key))->setCheckState(0, Qt::Checked);
        // The tree was filled when the screen opened, so P12 is still there and ticked although
        // its master row is gone.
        QVERIFY(execSql(p.session->cnMst, "Delete from PrdMst where PrdId = 12"));
        screen->cmdOk->click();
        settle();
        auto* list = p.current<LvwStkMntNew>();
        // The second Ok opens a new window; the first list is still open, so comparing the
        // pointers shows that it was not reused.
        QVERIFY(list && list != empty);
        QCOMPARE(list->LVW->topLevelItemCount(), 1);
        QCOMPARE(list->LVW->topLevelItem(0)->text(0), QStringLiteral("ROD"));
        QCOMPARE(list->LVW->topLevelItem(0)->text(5), QStringLiteral("7"));
    }

    // Takes the selector through its refusals, then through the lock set by physical stock, and
    // ends with a run from picked products.
    void movementSelectorChecks() {
        StockProgram p;
        auto* screen = p.open<rptStkMntTreeSel>("rptStkMntTreeSel");
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Stock Movement Report"));
        screen->dtpStartDate->setDate(QDate(2017, 5, 2));
        screen->dtpEndDate->setDate(QDate(2017, 5, 1));
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Start Date can not be greater than End Date"));
        screen->cmbSource->setEditText(QStringLiteral("Nobody"));
        QVERIFY(!screen->cmbSource_Validate());
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Product Source not found."));
        // The unknown source is cleared so that it plays no part in the run below.
        screen->cmbSource->setEditText(QString());
        // "Physical stock" locks the filters and values.
        screen->chkPhyStk->setChecked(true);
        QVERIFY(!screen->optStk[0]->isEnabled());
        QVERIFY(!screen->chRate->isEnabled());
        QVERIFY(!screen->cmbSource->isEnabled());
        // Unticking gives the filters back, which the run further down needs.
        screen->chkPhyStk->setChecked(false);
        QVERIFY(screen->optStk[0]->isEnabled());
        // Picked products to the simple list.
        p.april(screen);
        // Product 7 is picked twice on purpose: the run must hold one row for each product, so the
        // count below is 2 and not 3.
        screen->takePicks(QStringLiteral("7,12,7"));
        screen->OptSimple->setChecked(true);
        screen->cmdOk->click();
        settle();
        // The list is identified by its object name, so the front window is taken without a cast
        // to a particular class.
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->widget()->objectName(), QStringLiteral("LVWStkMntSmpl"));
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               // The selector is still open and holds the id of the run it has
                               // just made, so only that run's rows are counted.
                               return GetSqlNumber(p.session->cnWork,
                                                   "Select Count(*) from StkMnt where StkId = ?",
                                                   {screen->lngStkMntId()}, st);
                           }),
                 2.0);
    }

    // The print controls of each list window that prints itself, as its own
    // report captions them: "Text Mode (A4)" and "Window Mode" take no Alt
    // key, and only the stock movement detail offers "Printer Setting".
    void printControlsOfTheListWindows_data() {
        QTest::addColumn<QString>("printerSetting");  // empty: the window has none
        // Each name serves three purposes: listWindow opens the window by it, QTest reports it as
        // the row's tag, and the part before the blank is the expected object name.
        for (const char* window :
             {"LVWStkMnt", "frmReconRpt out", "frmReconRpt in", "LvwStkMntNewDet", "LvwStkMntNew"})
            QTest::newRow(window) << (qstrcmp(window, "LVWStkMnt") == 0
                                          ? QStringLiteral("Printer Setting")
                                          : QString());
    }
    void printControlsOfTheListWindows() {
        QFETCH(QString, printerSetting);
        StockProgram p;
        ReportListWindow* w = listWindow(p, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w && w->optTextMode && w->optWindowMode);
        // Cuts the tag at the first blank, so "frmReconRpt out" and "frmReconRpt in" both expect
        // "frmReconRpt".
        QCOMPARE(w->objectName(), QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0));
        QCOMPARE(w->optTextMode->text(), QStringLiteral("Text Mode (A4)"));
        QCOMPARE(w->optWindowMode->text(), QStringLiteral("Window Mode"));
        QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Print"));
        // A window without the button counts as an empty caption, so one comparison covers both
        // its presence and its text.
        QCOMPARE(w->cmdPrnSet ? w->cmdPrnSet->text() : QString(), printerSetting);
        // Export and the paper style come with the printer setting only.
        QCOMPARE(!w->cmdCSV, printerSetting.isEmpty());
        QCOMPARE(!w->optPortrait, printerSetting.isEmpty());
    }

    // Each shown column of the stock lists opens at its own width: the last
    // shown one takes none of the room the hidden columns leave.
    void stockListsKeepTheirColumnWidths_data() {
        QTest::addColumn<QList<int>>("twips");  // 0: hidden
        // There is one entry for each column, hidden ones included, because the number of entries
        // is also compared with the list's column count.
        QTest::newRow("LVWStkLdg")
            << QList<int>{1100, 1200, 750, 3000, 1000, 1000, 1000, 1000, 1000, 0, 0, 0};
        QTest::newRow("LVWStkMnt")
            << QList<int>{5500, 1200, 700, 1300, 0, 1300, 1300, 1500, 0, 0, 0, 0, 0, 0};
        QTest::newRow("LVWStkMntSmpl") << QList<int>{5000, 1200, 700, 1500, 1100, 0, 0};
        // Eight columns: the text and the seven cells of a stock position line, of which the last,
        // the product id, is hidden.
        QTest::newRow("LVWStkPos") << QList<int>{5300, 800, 1100, 900, 1000, 900, 1000, 0};
        QTest::newRow("LvwStkMntNew") << QList<int>{3500, 1700, 1600, 1600, 1700, 0};
    }
    // Brings up the list named by the tag through its own selection screen, then compares its
    // columns with the row's widths. The branches differ only in how the window is reached.
    void stockListsKeepTheirColumnWidths() {
        QFETCH(QList<int>, twips);
        StockProgram p;
        const QString which = QString::fromLatin1(QTest::currentDataTag());
        ReportListWindow* list = nullptr;
        if (which == QLatin1String("LVWStkLdg")) {
            auto* screen = p.open<RptStkLdgTreeSel>("RptStkLdgTreeSel");
            QVERIFY(screen);
            p.april(screen);
            node(screen->TvwPrd, QStringLiteral("P7"))->setCheckState(0, Qt::Checked);
            screen->cmdOk->click();
            settle();
            list = p.current<LVWStkLdg>();
        } else if (which == QLatin1String("LvwStkMntNew")) {
            list = listWindow(p, which);
        } else if (which == QLatin1String("LVWStkPos")) {
            auto* screen = p.fromMenu<RptStkPosTree>(QStringLiteral("mnuStkPos2"));
            QVERIFY(screen);
            screen->chSel->setChecked(true);
            screen->cmdOk->click();
            settle();
            list = p.current<ReportListWindow>();
        } else {
            // The two stock movement lists share one selection screen, and the choice between
            // detail and simple decides which of them opens.
            auto* screen = p.fromMenu<rptStkMntTree>(QStringLiteral("mnuStkMnt1"));
            QVERIFY(screen);
            screen->chSel->setChecked(true);
            // These options are switched off because the widths in the data rows belong to the
            // lists without them.
            for (QCheckBox* off : {screen->chRate, screen->ChkSalQty, screen->chkExSh})
                off->setChecked(false);
            (which == QLatin1String("LVWStkMnt") ? screen->OptDetail : screen->OptSimple)
                ->setChecked(true);
            screen->cmdOk->click();
            settle();
            list = p.current<ReportListWindow>();
        }
        // One check serves all branches, since listWindow and the casts give null when the window
        // did not come up.
        QVERIFY(list);
        QCOMPARE(list->objectName(), which);
        QCOMPARE(list->LVW->columnCount(), twips.size());
        for (int c = 0; c < twips.size(); ++c) {
            // A width of 0 in the data stands for a hidden column, so visibility is checked for
            // each column and the width only for the shown ones; Qt reports a hidden column as 0
            // wide.
            QCOMPARE(list->LVW->isColumnHidden(c), twips[c] == 0);
            // The data is in twips and columnWidth is in pixels, so the expected value is
            // converted first.
            if (twips[c] > 0) QCOMPARE(list->LVW->columnWidth(c), kit::twips(twips[c]));
        }
    }
};

}  // namespace

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included below, after the
// complete class, or its meta-object code would be missing when linking.
HALCYRA_SCREEN_TEST(StockSelectionScreensTest)
#include "stock_selection_screens_test.moc"
