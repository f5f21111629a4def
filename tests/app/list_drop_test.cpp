// Lists, window by window, each opened as the program opens it: which lists
// drop down as the clerk comes to them and which stay closed, a list's leave
// rules running when the list is left rather than when its drop-down opens,
// and the voucher registers' account name looked up when its list is left,
// typed or picked.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/session.h"
#include "grid_typing.h"
#include "orders/order_picker_screen.h"
#include "orders/order_schedule_periods_screen.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/qt_prompter.h"
#include "program_fixture.h"
#include "report_stock_rows.h"
#include "reports/stock_ledger_screen.h"
#include "sales/bank_info_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace list_drop_test {

using test::settle;

// Searches all descendants of w, not just its direct children, and matches the object name
// case-sensitively together with the class. A null w, a missing name or a control of another class
// gives null. Asking for QWidget matches a control of whatever kind, which arriveBy relies on
// because it starts from edits, buttons and lists alike.
template <class Control>
Control* child(QWidget* w, const char* name) {
    return w ? w->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
}

// The bank "STATE BANK" (id 900, code "BA"), a product "STEEL ROD" (code
// "SR") and a product location.
void addMasters(const Session& s) {
    // Group 90 comes first because account 900 points to it. NewId is bound from the session
    // rather than written out, so these rows follow whichever one the fixture has selected. The
    // tests depend on the literal values: 900 is what the registers must put into their code box,
    // and "SR" is the code expected for STEEL ROD.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                 "ActGrpType) values (90, ?, 0, 'Banks', 'BANK')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (900, ?, 0, 'STATE BANK', 90, 'BA')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) values "
                                 "(7, ?, 'STEEL ROD', 'SR')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, "
                                          "PrdFldVal) values (1, 7, 1, 'RACK A')"));
    // HARDWARE is the entry picked in the main group list of the opening stock window.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values "
                                 "(1, ?, 'HARDWARE')"),
                  {s.intSelNewId});
    // The department hangs on the session's own location. STORES and D1 belong together: picking
    // the name STORES has to put D1 into the department's code box.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into DeptMst (DeptId, NewId, LocId, DeptCode, DeptName) "
                                 "values (5, ?, ?, 'D1', 'STORES')"),
                  {s.intSelNewId, s.intLocId});
}

// An open sales order of the party 100 with one line of STEEL ROD.
void addOpenOrder(const Session& s) {
    // The party goes into the master database and the order into the data database, tied by ActId
    // 100. The report helpers further down insert an account with the same id, so one program
    // should be given the one or the other, not both.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'PATIL TRADERS', 4, 'P100')"),
                  {s.intSelNewId});
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, "
                                 "DocId, DocDate, SttsId, OrdIsOpen, ActId) values (1, 'O', 1, "
                                 "?, ?, 1, '2023-05-02', '1', '1', 100)"),
                  {s.intSelNewId, s.intSelOldId});
    // The line names product 7, which addMasters inserts and this function does not. A test that
    // needs the line's product must call addMasters first; one that only wants the party PATIL
    // TRADERS can do without.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                                 "Rate) values (10, 1, 1, 7, 10, 100)"));
}

// Triggers the menu item by its name through the window's dispatcher, then takes whichever
// sub-window is current as the one just opened. It is meant for a program in which the item does
// open a window: with no current sub-window the result is null, which the tests check before going
// on.
QWidget* fromMenu(test::Program& p, const char* item) {
    p.window->dispatcher()->trigger(QString::fromLatin1(item));
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

// The list that has the focus, or whose open drop-down has it.
QComboBox* focusedList() {
    // The climb through the parents is needed because the focus is often not on the combo box
    // itself: an editable one has it on its line edit, and an open one on the view in its pop-up.
    // Both descend from the combo box, so the first QComboBox met on the way up is the list in
    // question.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* list = qobject_cast<QComboBox*>(w)) return list;
    return nullptr;
}

// A null list counts as not dropped, so a check that a list is closed says nothing unless the list
// has been found first.
bool dropped(const QComboBox* list) {
    return list && list->view()->isVisible();
}

void closeOpenList() {
    // The key goes to the pop-up because an open pop-up takes the keyboard. Escape closes a
    // drop-down without taking the highlighted entry, so the list keeps the value it had. With no
    // pop-up open nothing is sent.
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        settle();
    }
}

// A sales order schedule begun and given the order's lines.
QWidget* scheduleWithTheOrder(test::Program& p) {
    // The order is stored before the window opens, so that it is there for the picker to offer.
    addOpenOrder(*p.session);
    QWidget* w = fromMenu(p, "mnuSOSch2");
    if (!w) return nullptr;
    QTest::mouseClick(child<QPushButton>(w, "cmdNew"), Qt::LeftButton);
    settle();
    // The timer has to be set before CmdSO is clicked: the picker is modal, so the click does not
    // return until the dialog closes, and the timer fires inside the dialog's own event loop. If
    // something other than the order picker is the active modal widget, it presses nothing.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<orders::OrderPickerDialog*>(QApplication::activeModalWidget()))
            d->cmdOk->click();
    });
    QTest::mouseClick(child<QPushButton>(w, "CmdSO"), Qt::LeftButton);
    settle();
    // The main window is active again once the picker has gone.
    p.window->activateWindow();
    settle();
    return w;
}

// Types the key into the cell, as the clerk opens a cell's list.
void keyIntoCell(QWidget* w, const char* grid, int row, int column, const char* key) {
    // Takes a grid by name and a cell by row and column, and sends the key to the grid itself, so
    // it is the grid that has to open the cell's list. An open drop-down is closed first, as it
    // would keep the keyboard, and the cursor is placed after the grid has the focus.
    auto* g = child<EntryGrid>(w, grid);
    // A failed check in a helper like this one marks the test as failed but returns from the
    // helper only. The calling test carries on and then normally stops at its own check of the
    // focused list.
    QVERIFY2(g, grid);
    closeOpenList();
    g->setFocus();
    g->placeCursor(row, column);
    QTest::keyClicks(g, QString::fromLatin1(key));
    settle();
}

// Puts the focus on the control and presses the key (Tab or Shift+Tab)
// that takes it on to the list.
void arriveBy(QWidget* w, const char* from, Qt::Key key) {
    // A disabled control cannot take the focus, so the check also catches a window whose option
    // was not clicked beforehand. An example is the register's "txtdraccount", which belongs to
    // the pair opened by "optdrselected".
    auto* box = child<QWidget>(w, from);
    QVERIFY2(box && box->isEnabled(), from);
    closeOpenList();
    // The focus is given with the Tab reason so that the starting control is entered as by the
    // keyboard. That control may itself be a list that drops on arrival, such as CboParty on the
    // way to cboMnGrp, which is why open lists are closed once before this step and once after it.
    box->setFocus(Qt::TabFocusReason);
    settle();
    closeOpenList();  // a list left closes its own drop-down first
    // The key is sent to the starting control and the window's own tab order does the rest.
    // Nothing here names the list to be reached, so the callers check afterwards which list got
    // the focus.
    QTest::keyClick(box, key);
    settle();
}

// A challan begun, its menu item opening it.
std::function<QWidget*(test::Program&)> newChallan(const char* item) {
    // Returns an opener for the test tables. The item's name is kept as a pointer, which is fine
    // for the string literals passed in. A window without a button named exactly "CmdNew" is
    // returned as it opened, and a failed open comes back as null for the test to report.
    return [item](test::Program& p) {
        QWidget* w = fromMenu(p, item);
        if (auto* cmdNew = child<QPushButton>(w, "CmdNew")) cmdNew->click();
        settle();
        return w;
    };
}

// Steps to the entry in the open list and takes it with Enter.
// The invoice's bank information dialog, a bank with a country chosen.
QWidget* bankInformation(test::Program& p) {
    // Brings its own bank, group 92 and account 920, because the test that uses it does not call
    // addMasters. The BOCI row ties Germany to account 920, which makes it the country to be
    // picked in CmbCntry once STATE BANK is chosen.
    const Session& s = *p.session;
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                 "ActGrpType) values (92, ?, 0, 'Banks', 'BANK')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                                 "values (920, ?, 0, 'STATE BANK', 92)"),
                  {s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into BOCI (BOCIId, ActId, CountryName) values "
                                          "(1, 920, 'Germany')"));
    // The dialog is a child of the program's main window, so it goes with that window if no one
    // closes it, and deletes itself if it is closed. It is shown without being modal, which lets
    // this function return it to the test.
    auto* d = new frmBankInfo(*p.session, 0, appPrompter(), p.window.get());
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    settle();
    auto* banks = child<QComboBox>(d, "cmbOurBank");
    // Setting the index from code still raises the list's change signals, so the window can react
    // to the bank as it would to a choice. It is done after the dialog is shown and before the
    // country or print list is visited.
    banks->setCurrentIndex(banks->findText(QStringLiteral("STATE BANK")));
    settle();
    return d;
}

// Needs the list to be open. The entry must match the text exactly, and a missing one fails here
// with its name rather than becoming an invalid index. Setting the view's current index only moves
// the highlight; it is Return, sent to the view, that makes the entry the list's value and closes
// the drop-down. The index is built in the model column because that is the column the list shows.
void pickInOpenList(QComboBox* list, const QString& entry) {
    const int row = list->findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    list->view()->setCurrentIndex(list->model()->index(row, list->modelColumn()));
    QTest::keyClick(list->view(), Qt::Key_Return);
    settle();
}

// Each slot is a test of its own, and most run a table of windows. The class keeps no state: every
// table row gets a new test::Program, so windows, rows and messages of one case cannot reach the
// next. A failed check ends its slot at that row, and the row's window text says which one it was.
class ListDropTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A list drops down as the clerk comes to it where its window says so
    // (a box by Tab, a cell's list by the key typed into the cell), and
    // stays closed where its window gives no drop.
    void eachListDropsWhereItsWindowSaysAndNowhereElse() {
        // One case of the table: open inserts the data and returns the window, arrive moves the
        // focus towards the list, list is the object name that must then have the focus, and drops
        // says whether it must be open.
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            std::function<void(QWidget*)> arrive;
            const char* list;
            bool drops;
        };
        // Wraps a choice made in the stock movement window into an opener. The choice is made
        // before the arrival because the list under test is reached from the option it clicks, and
        // arriveBy insists that this option is enabled.
        auto stockMovement = [](std::function<void(QWidget*)> choose) {
            return [choose](test::Program& p) {
                QWidget* w = fromMenu(p, "mnuStkMnt2");
                if (w) choose(w);
                settle();
                return w;
            };
        };
        auto filterQuantity = [](QWidget* w) { child<QRadioButton>(w, "optStk3")->click(); };
        auto oneLocation = [](QWidget* w) {
            child<QCheckBox>(w, "chkChap")->setChecked(true);
            child<QRadioButton>(w, "OptLocSel")->click();
        };
        // The link "Processing", from base kind 130 to kind 172.
        static const auto processingLink = [](const Session& s) {
            // Being static and without captures, this lambda can be named inside the openers below
            // without being captured by them, although they are stored and run later.
            test::execRow(s.cnMst,
                          QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                                         "DocId1, DocType2, DocId2) Values (1, ?, 'Processing', "
                                         "'1', 130, '1', 172)"),
                          {s.intSelNewId});
        };
        // The adjustment report over a link and a party, the link chosen and
        // the option clicked.
        auto adjustmentReport = [](const char* option) {
            // The link and the party are inserted before the form opens, so that its lists can
            // load them. Index 0 is chosen straight after the opening, so the link must already be
            // in the list by then.
            return [option](test::Program& p) {
                const Session& s = *p.session;
                processingLink(s);
                test::execRow(s.cnMst,
                              QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, "
                                             "ActGrpId, ActUsrCode1) values (100, ?, 0, 'PATIL "
                                             "TRADERS', 4, 'P100')"),
                              {s.intSelNewId});
                QWidget* w = p.fromForm(QStringLiteral("RptDocAdj23"));
                if (!w) return w;
                // The link chosen, so that leaving its list asks nothing.
                child<QComboBox>(w, "CboLink")->setCurrentIndex(0);
                // Without an option the form stays at its starting choice, which is enough for the
                // link list. The party and product lists are reached from boxes that go with
                // "OptSelect" and "OptSelPrd".
                if (option) child<QRadioButton>(w, option)->click();
                settle();
                return w;
            };
        };
        // A run or single-document link report over the link "Processing"
        // (base kind 130, invoice "S1" of the year), the link typed, and the
        // single document's number when given, so that leaving either asks
        // nothing.
        auto linkReport = [](const char* form, const char* docNo) {
            return [form, docNo](test::Program& p) {
                const Session& s = *p.session;
                processingLink(s);
                // Prefix S and number 1 make the document number "S1". It has base kind 130 like
                // the link's first side, and its date is the first day of the session's year.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, "
                                             "DocNo, DocDate) values (1, 130, ?, ?, 'S', 1, ?)"),
                              {s.intSelNewId, s.intSelOldId, s.dtFinYrFr});
                QWidget* w = p.fromForm(QString::fromLatin1(form));
                if (!w) return w;
                // The link is typed as text instead of being chosen by index, so this helper suits
                // forms whose link list is editable. It comes after the opening and before the
                // arrival, which passes through or leaves these fields.
                child<QComboBox>(w, "CboLink")->setEditText(QStringLiteral("Processing"));
                // Of the rows below, the executed document link report alone gives a number. Its
                // arrival goes backwards out of TxtDocNo, so that box is left on the way to the
                // link list.
                if (docNo) child<QLineEdit>(w, "TxtDocNo")->setText(QString::fromLatin1(docNo));
                settle();
                return w;
            };
        };
        // A voucher register with its line account pair opened by "Selected".
        auto lineAccountOf = [](const char* item, const char* selected) {
            // The option is clicked first because the account's code box, from which the list is
            // reached, has to be enabled. A window that did not open is passed on as null.
            return [item, selected](test::Program& p) {
                QWidget* w = fromMenu(p, item);
                if (w) child<QRadioButton>(w, selected)->click();
                settle();
                return w;
            };
        };
        // Similar windows differ on purpose and should not be evened out. The receipt register's
        // debit account drops while the payment register's credit account does not, and the sales
        // tax type drops in the purchase window but stays closed in the sales invoice, where the
        // party list does drop.
        const Row rows[] = {
            {"user rights, user name",
             [](test::Program& p) {
                 // Users are kept in the security database, apart from the masters. Without this
                 // row the test could not count on an entry in the user list, and an empty list
                 // proves nothing about dropping.
                 test::execRow(p.session->cnSec,
                               QStringLiteral("Insert into UserMst (UserId, NewID, UserName) "
                                              "values (5, ?, 'CLERK')"),
                               {p.session->intSelNewId});
                 return p.fromForm(QStringLiteral("UserMngHalc"));
             },
             [](QWidget* w) { arriveBy(w, "Combo2", Qt::Key_Backtab); }, "Combo1", false},
            {"stock movement, comparison", stockMovement(filterQuantity),
             [](QWidget* w) { arriveBy(w, "optStk3", Qt::Key_Tab); }, "CboComp", false},
            {"stock movement, location", stockMovement(oneLocation),
             [](QWidget* w) { arriveBy(w, "OptLocSel", Qt::Key_Tab); }, "cmbLoc", false},
            {"order schedule, schedule type", scheduleWithTheOrder,
             [](QWidget* w) { keyIntoCell(w, "fg", 0, orders::schedulecol::PType, "M"); }, "CboSch",
             true},
            {"order schedule, month", scheduleWithTheOrder,
             [](QWidget* w) { keyIntoCell(w, "fgSch", 0, orders::schedulecol::SMonth, "A"); },
             "CboMonth", true},
            {"order schedule, party name", scheduleWithTheOrder,
             [](QWidget* w) { arriveBy(w, "txtCustomer", Qt::Key_Tab); }, "cboCustomer", true},
            {"pending link report, link", linkReport("RptPendLink", nullptr),
             [](QWidget* w) { arriveBy(w, "chkSingle", Qt::Key_Backtab); }, "CboLink", true},
            {"executed link report, link", linkReport("RptNonPendLink", nullptr),
             [](QWidget* w) { arriveBy(w, "DTPFrDt", Qt::Key_Backtab); }, "CboLink", true},
            {"pending document link report, link", linkReport("RptPendLinkDoc", nullptr),
             [](QWidget* w) { arriveBy(w, "TxtDocNo", Qt::Key_Backtab); }, "CboLink", true},
            {"executed document link report, link", linkReport("RptNonPendLinkDoc", "S1"),
             [](QWidget* w) { arriveBy(w, "TxtDocNo", Qt::Key_Backtab); }, "CboLink", true},
            {"document adjustment report, link", adjustmentReport(nullptr),
             [](QWidget* w) { arriveBy(w, "chkSingle", Qt::Key_Backtab); }, "CboLink", true},
            {"document adjustment report, party name", adjustmentReport("OptSelect"),
             [](QWidget* w) { arriveBy(w, "TxtParty", Qt::Key_Tab); }, "CboParty", true},
            {"document adjustment report, product name", adjustmentReport("OptSelPrd"),
             [](QWidget* w) { arriveBy(w, "TxtPrdCode", Qt::Key_Tab); }, "CboProduct", true},
            {"stock ledger, product name",
             [](test::Program& p) { return fromMenu(p, "mnuStkLdg1"); },
             [](QWidget* w) { arriveBy(w, "txtPrdId", Qt::Key_Backtab); }, "cboProduct", true},
            {"party stock ledger, product name",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnuPrtyStkLeg2");
                 if (w) child<QRadioButton>(w, "OptPrd1")->click();
                 settle();
                 return w;
             },
             [](QWidget* w) { arriveBy(w, "txtPrdId", Qt::Key_Backtab); }, "cboProduct", true},
            {"receipt register, debit account", lineAccountOf("mnuRctReg2", "optdrselected"),
             [](QWidget* w) { arriveBy(w, "txtdraccount", Qt::Key_Tab); }, "cbodraccount", true},
            {"payment register, credit account", lineAccountOf("mnuPmtReg2", "optcrselected"),
             [](QWidget* w) { arriveBy(w, "txtcraccount", Qt::Key_Tab); }, "cbocraccount", false},
            {"excise trading sales invoice, party name", newChallan("mnuSalExTrd2"),
             [](QWidget* w) { arriveBy(w, "TxtParty", Qt::Key_Tab); }, "CmbParty", true},
            {"excise trading sales invoice, sales tax type", newChallan("mnuSalExTrd2"),
             [](QWidget* w) { arriveBy(w, "DTPDCDate", Qt::Key_Tab); }, "CmbSalesTaxType", false},
            {"purchase excise trading, sales tax type", newChallan("mnuPurExTrd2"),
             [](QWidget* w) { arriveBy(w, "DTPBillDate", Qt::Key_Tab); }, "CmbSalesTaxType", true},
            {"opening stock with parties, main group",
             [](test::Program& p) { return fromMenu(p, "mnuOpStkPrty1"); },
             [](QWidget* w) { arriveBy(w, "CboParty", Qt::Key_Tab); }, "cboMnGrp", true},
        };
        // The masters go in before the window opens, since lists are filled from them. Openers
        // that need more, such as an order or a link, add it themselves to the same program.
        for (const Row& r : rows) {
            test::Program p;
            addMasters(*p.session);
            QWidget* w = r.open(p);
            QVERIFY2(w, r.window);
            r.arrive(w);
            // Which list has the focus is settled before whether it is open. If Tab led elsewhere,
            // the row fails here and not with a misleading result about the drop-down.
            QComboBox* list = focusedList();
            QVERIFY2(list && list->objectName() == QLatin1String(r.list), r.window);
            // Qt opens no drop-down for a list without entries. An empty list would therefore pass
            // as one that stays closed, whatever its window says, so the rows expecting false need
            // this check most.
            QVERIFY2(list->count() > 0, r.window);

            // The comparison works both ways: a list that fails to drop and a list that drops
            // where it should not are both errors.
            QVERIFY2(dropped(list) == r.drops, r.window);
        }
    }

    // A list that drops down on no entry (cleared with its window) holds
    // none until the clerk steps: Down takes its first entry, and Tab
    // straight through leaves it on none.
    void aListOpenedOnNoEntryStepsToItsFirst() {
        struct Row {
            const char* window;
            const char* item;
            const char* from;  // the box Tab leaves for the list
            const char* list;
            const char* first;
        };
        const Row rows[] = {
            {"purchase excise trading, sales tax type", "mnuPurExTrd2", "DTPBillDate",
             "CmbSalesTaxType", "Taxable"},
        };
        for (const Row& r : rows) {
            // The two keys are tried in separate programs, because the first one changes or leaves
            // the list and the second needs it again as it is on a first arrival.
            for (const bool down : {true, false}) {
                test::Program p;
                QWidget* w = fromMenu(p, r.item);
                QVERIFY2(w, r.window);
                child<QPushButton>(w, "CmdNew")->click();
                settle();
                arriveBy(w, r.from, Qt::Key_Tab);
                QComboBox* list = focusedList();
                QVERIFY2(list && list->objectName() == QLatin1String(r.list) && dropped(list),
                         r.window);
                // An index below zero means no entry is chosen. Without this check, a list that
                // had opened on "Taxable" already could not be told from one that stepped there.
                QVERIFY2(list->currentIndex() < 0, r.window);
                // The keys go to the view, which has the keyboard while the list is open. Down
                // only moves the highlight, so Return has to follow to take the entry: Down and
                // Return give "Taxable", and Tab alone gives an empty text.
                QTest::keyClick(list->view(), down ? Qt::Key_Down : Qt::Key_Tab);
                if (down) QTest::keyClick(list->view(), Qt::Key_Return);
                settle();
                QCOMPARE(list->currentText(), down ? QString::fromLatin1(r.first) : QString());
            }
        }
    }

    // Opening the list of a box that takes typing (F4 over a text typed)
    // runs none of the box's leave rules: no message comes before anything
    // is picked. The entry picked in the list is checked once the list is
    // left.
    void aListsLeaveRulesWaitUntilTheListIsLeft() {
        // The entry and its code form the expected result: after entry is picked in list and the
        // list is left, the box named by code must hold codeOfEntry.
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* code;  // the code box before the list
            const char* list;
            const char* entry;  // picked in the list
            const char* codeOfEntry;
        };
        // The product boxes are tried with "chPrd" ticked, which has to happen before arriveBy
        // asks for an enabled txtPrdCode1.
        auto products = [](test::Program& p) {
            QWidget* w = p.fromForm(QStringLiteral("frmDataMng"));
            if (w) child<QCheckBox>(w, "chPrd")->setChecked(true);
            return w;
        };
        const Row rows[] = {
            {"data management, product replaced", products, "txtPrdCode1", "cmbPrd1", "STEEL ROD",
             "SR"},
            {"issue to departments, department", newChallan("mnuIsuDept1"), "txtDept", "cboDept",
             "STORES", "D1"},
        };
        for (const Row& r : rows) {
            test::Program p;
            addMasters(*p.session);
            QWidget* w = r.open(p);
            QVERIFY2(w, r.window);
            arriveBy(w, r.code, Qt::Key_Tab);
            auto* list = child<QComboBox>(w, r.list);
            QVERIFY2(focusedList() == list, r.window);
            // A text that names nothing yet, then the list opened to look.
            QTest::keyClicks(dropped(list) ? static_cast<QWidget*>(list->view()) : list,
                             QStringLiteral("XY"));
            settle();
            // Typing has to leave the list closed with exactly "XY" in it, wherever the keys were
            // sent. Only then does F4 open it over a text that matches neither STEEL ROD nor
            // STORES, the situation in which a leave rule running too early would give a message.
            QVERIFY2(!dropped(list) && list->currentText() == QLatin1String("XY"), r.window);
            // Messages from opening the window and reaching the list are dropped here, so that the
            // checks below see just those that come from F4 onwards.
            p.data.prompter().clear();
            QTest::keyClick(list, Qt::Key_F4);
            settle();
            QVERIFY2(dropped(list), r.window);
            // On failure the messages themselves are printed, joined by a bar, which shows which
            // rule spoke up too early.
            QVERIFY2(p.data.prompter().texts().isEmpty(),
                     qPrintable(p.data.prompter().texts().join(u'|')));
            // The entry picked replaces "XY", so the rules that run on Tab find a name that
            // exists. The prompter is not cleared in between, and the check after Tab therefore
            // covers the picking as well as the leaving.
            pickInOpenList(list, QString::fromLatin1(r.entry));
            QTest::keyClick(list, Qt::Key_Tab);
            settle();
            QVERIFY2(p.data.prompter().texts().isEmpty(),
                     qPrintable(p.data.prompter().texts().join(u'|')));
            QVERIFY2(focusedList() != list, r.window);
            // This is the proof that the leave rules did run. Silence alone would also be kept by
            // a list that never checks anything; here STEEL ROD must have become "SR", or STORES
            // "D1".
            QCOMPARE(child<QLineEdit>(w, r.code)->text(), QString::fromLatin1(r.codeOfEntry));
        }
    }

    // The cash deposit register (also opened as the cash withdrawal
    // register) and the receipt register look the account name up each time
    // its list is left: a bank picked in the dropped list puts its id into
    // the code box; a name that is no account is told and empties the code
    // box, and the focus moves on.
    void theRegistersLookTheAccountUpAsItsListIsLeft() {
        struct Row {
            const char* window;
            const char* menu;
            const char* selected;  // the option that opens the account pair, if any
        };
        const Row rows[] = {
            {"cash deposit register", "mnuCsDep2", nullptr},
            {"cash withdrawal register", "mnuCsWith2", nullptr},
            {"receipt register", "mnuRctReg2", "optselected"},
        };
        // Each register goes through both outcomes in one program: first a known name, then an
        // unknown one. The order matters, because the second half needs a filled code box to show
        // that it gets emptied.
        for (const Row& r : rows) {
            test::Program p;
            addMasters(*p.session);
            QWidget* w = fromMenu(p, r.menu);
            QVERIFY2(w, r.window);
            // The receipt register needs its option clicked before the code box can be entered;
            // the two cash registers open with the pair ready and carry a null here.
            if (r.selected) child<QRadioButton>(w, r.selected)->click();
            auto* code = child<QLineEdit>(w, "txtaccount");
            auto* list = child<QComboBox>(w, "cboAccount");
            arriveBy(w, "txtaccount", Qt::Key_Tab);
            QVERIFY2(dropped(list), r.window);
            p.data.prompter().clear();
            pickInOpenList(list, QStringLiteral("STATE BANK"));
            QTest::keyClick(list, Qt::Key_Tab);
            settle();
            QVERIFY2(p.data.prompter().texts().isEmpty(),
                     qPrintable(p.data.prompter().texts().join(u'|')));
            QVERIFY2(focusedList() != list, r.window);
            // The box receives the account's id, 900, and not the user code "BA" that addMasters
            // gives the same bank.
            QCOMPARE(code->text(), QStringLiteral("900"));

            // Goes back into the same list for the unknown name. The list may drop on this arrival
            // too, and it is closed so that the typing goes into its line edit and not to the open
            // view.
            list->setFocus(Qt::BacktabFocusReason);
            settle();
            closeOpenList();
            // With the old text selected, "ZZ" replaces STATE BANK. Otherwise the letters would be
            // added to it and the message would name something else.
            list->lineEdit()->selectAll();
            QTest::keyClicks(list->lineEdit(), QStringLiteral("ZZ"));
            QTest::keyClick(list, Qt::Key_Tab);
            settle();
            // Comparing the whole list of messages demands exactly one: a lookup that ran twice,
            // or on each letter typed, would fail here.
            QCOMPARE(p.data.prompter().texts(),
                     QStringList{QStringLiteral("Could not find name ZZ")});
            // The box held "900" from the first half, so an empty text shows that the failed
            // lookup cleared it and did not merely leave it alone.
            QCOMPARE(code->text(), QString());
            QVERIFY2(focusedList() != list, r.window);
        }
    }

    // A button's letter pressed in an open list closes the list as the
    // focus leaves it: the list neither stays open over the window nor takes
    // the keys typed next.
    void aButtonLetterInAnOpenListClosesTheList() {
        test::Program p;
        addMasters(*p.session);
        QWidget* w = fromMenu(p, "mnuOpStkPrty1");
        QVERIFY(w);
        arriveBy(w, "CboParty", Qt::Key_Tab);
        QComboBox* list = focusedList();
        QVERIFY(list && list->objectName() == QLatin1String("cboMnGrp") && dropped(list));
        // Gives the list a known text to compare at the end. Enter in this list also moves the
        // focus on to cboSubGrp, as the table of the next test expects, so the drop-down is then
        // opened again by a direct call.
        pickInOpenList(list, QStringLiteral("HARDWARE"));
        list->showPopup();
        settle();
        QVERIFY(dropped(list));

        // The shortcut is sent to the open view, where the clerk's keys would arrive, and not to
        // the window. It has to get from there to the button.
        QTest::keyClick(list->view(), Qt::Key_H, Qt::AltModifier);  // "S&how"
        settle();
        QVERIFY(!dropped(list));
        // Show ran, and told that the party screen has no party yet.
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Please select the party.")});
        QWidget* focus = QApplication::focusWidget();
        // isAncestorOf does not count a widget as its own ancestor, so the list itself has to be
        // ruled out separately from its line edit and its view.
        QVERIFY(focus && !list->isAncestorOf(focus) && focus != list);
        // The letter goes to whatever has the focus now. If the list still took keys, its text
        // would no longer be HARDWARE.
        QTest::keyClicks(focus, QStringLiteral("x"));
        settle();
        QCOMPARE(list->currentText(), QStringLiteral("HARDWARE"));
    }

    // Enter in the open list takes the entry; where the window says so it
    // also moves on, as Enter on the closed list does.
    void enterInAnOpenListMovesOnWhereItsWindowSays() {
        // A window of the link or bill-wise reports over the link
        // "Processing" (base kind 130) and the party "PATIL TRADERS", opened
        // with the link typed (leaving it asks nothing) and the option
        // clicked.
        auto linkReportOver = [](const char* form, const char* option) {
            // Serves forms with and without a link list, adding the link and the party to both
            // kinds. The option is clicked last, after the link is set, and may be null.
            return [form, option](test::Program& p) {
                const Session& s = *p.session;
                test::execRow(s.cnMst,
                              QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, "
                                             "DocType1, DocId1, DocType2, DocId2) Values (1, ?, "
                                             "'Processing', '1', 130, '1', 172)"),
                              {s.intSelNewId});
                test::execRow(s.cnMst,
                              QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, "
                                             "ActGrpId, ActUsrCode1) values (100, ?, 0, 'PATIL "
                                             "TRADERS', 4, 'P100')"),
                              {s.intSelNewId});
                QWidget* w = p.fromForm(QString::fromLatin1(form));
                if (!w) return w;
                // The bill-wise forms may have no such list and are then left alone. Where there
                // is one, setEditText works on an editable list only, so a fixed list is set by
                // index. The adjustment report also shows its link under a longer text, "DC
                // Processing - ( Processing )", which the typed name would not equal.
                if (auto* link = child<QComboBox>(w, "CboLink")) {
                    if (link->isEditable())
                        link->setEditText(QStringLiteral("Processing"));
                    else
                        link->setCurrentIndex(0);
                }
                if (option) child<QRadioButton>(w, option)->click();
                settle();
                return w;
            };
        };
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* from;  // the control Tab leaves for the list
            const char* list;
            const char* entry;
            const char* next;  // where Enter leads
        };
        // This test does not call addMasters, so each opener inserts what its own entry needs. The
        // rows picking "Rod" or "STEEL" call addReportStockRows before the window opens; those
        // picking "Cash" use an account the test program already has.
        const Row rows[] = {
            {"document settings", [](test::Program& p) { return fromMenu(p, "mnuDocSet2"); },
             "cmdClose", "cmbDocs", "Sales Invoice", "cmdShow"},
            {"stock ledger, product name",
             [](test::Program& p) {
                 test::addReportStockRows(*p.session);
                 return fromMenu(p, "mnuStkLdg1");
             },
             "dtpEndDate", "cboProduct", "Rod", "txtPrdId"},
            {"daily stock account, product list",
             [](test::Program& p) -> QWidget* {
                 test::addReportStockRows(*p.session);
                 QWidget* options = fromMenu(p, "mnuExRpts1");
                 if (!options) return nullptr;
                 // The options window opens the report as another sub-window, so the current
                 // sub-window is read again afterwards. Returning options would make the test look
                 // for the lists in the wrong window.
                 child<QPushButton>(options, "cmdRG2")->click();
                 settle();
                 QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
                 return sub ? sub->widget() : nullptr;
             },
             "txtPrdCode", "cboProduct", "Rod", "optScreen"},
            {"party stock ledger, party list",
             [](test::Program& p) { return fromMenu(p, "mnuPrtyStkLeg2"); }, "TxtParty", "CmbParty",
             "Cash", "OptPrd0"},
            {"party-wise register, party list",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnu1Prty3");
                 if (w) child<QRadioButton>(w, "OptSelected")->click();
                 settle();
                 return w;
             },
             "OptSelected", "CmbSelected", "Cash", "optScreen"},
            {"date-wise register of production receipts, party list",
             [](test::Program& p) { return fromMenu(p, "mnuRPGen3"); }, "optCustomised", "cboParty",
             "Cash", "optScreen"},
            {"summary register, customer list",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnu1Sum3");
                 if (w) child<QCheckBox>(w, "chkSelParty")->click();
                 settle();
                 return w;
             },
             "chkSelParty", "cmbAct", "Cash", "optScreen"},
            {"stock valuation, product group",
             [](test::Program& p) {
                 test::addReportStockRows(*p.session);
                 QWidget* w = fromMenu(p, "mnuStkVal2");
                 if (w) child<QRadioButton>(w, "OptPrd1")->click();
                 settle();
                 return w;
             },
             "OptPrd1", "cmbPrdGrp", "STEEL", "OptVal0"},
            {"print margins", [](test::Program& p) { return fromMenu(p, "mnuMrgnSet2"); },
             "cmdClose", "cmbDocName", "JV", "txtFrmtName"},
            {"account group master",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnuActGrpMst2");
                 if (w) child<QPushButton>(w, "cmdNew")->click();
                 settle();
                 return w;
             },
             "txtGrpName", "cmbGrpType", "Expence", "chkPNL"},
            {"process-out consumption, party",
             [](test::Program& p) { return fromMenu(p, "mnuMatConPOut2"); }, "txtPartyCode",
             "cmbParty", "Cash", "optRpt1"},
            {"production report with variance, product name",
             [](test::Program& p) {
                 test::addReportStockRows(*p.session);
                 QWidget* w = fromMenu(p, "mnuPrdRptVrn1");
                 if (w) child<QRadioButton>(w, "OptSelPrd")->click();
                 settle();
                 return w;
             },
             "txtPrdCode", "cboProduct", "Rod", "optScreen"},
            {"consumption report, product",
             [](test::Program& p) {
                 test::addReportStockRows(*p.session);
                 QWidget* w = fromMenu(p, "mnuConsRptN3");
                 if (w) child<QRadioButton>(w, "OptSelected")->click();
                 settle();
                 return w;
             },
             "OptSelected", "CmbSelected", "Rod", "optDet"},
            {"opening stock with parties, party name",
             [](test::Program& p) {
                 // Used here for its party alone. The order it adds names a product that this row
                 // does not insert, which does not matter to the party list.
                 addOpenOrder(*p.session);
                 return fromMenu(p, "mnuOpStkPrty1");
             },
             "TxtParty", "CboParty", "PATIL TRADERS", "cboMnGrp"},
            {"opening stock with parties, main group",
             [](test::Program& p) {
                 addMasters(*p.session);
                 return fromMenu(p, "mnuOpStkPrty1");
             },
             "CboParty", "cboMnGrp", "HARDWARE", "cboSubGrp"},
            {"production report, product name",
             [](test::Program& p) {
                 test::addReportStockRows(*p.session);
                 QWidget* w = fromMenu(p, "mnuPrdnRpt1");
                 if (w) child<QRadioButton>(w, "OptSelPrd")->click();
                 settle();
                 return w;
             },
             "txtPrdCode", "cboProduct", "Rod", "optInHouse"},
            {"production report, party",
             [](test::Program& p) {
                 // The party gets a group of its own, 91, with the type PRTY, instead of group 4
                 // as in the other helpers, and it has no user code. The list is reached from an
                 // empty txtParty, so no code is needed.
                 const Session& s = *p.session;
                 test::execRow(s.cnMst,
                               QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, "
                                              "ActGrpName, ActGrpType) values (91, ?, 0, "
                                              "'Debtors', 'PRTY')"),
                               {s.intSelNewId});
                 test::execRow(s.cnMst,
                               QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, "
                                              "ActGrpId) values (901, ?, 0, 'PATIL TRADERS', 91)"),
                               {s.intSelNewId});
                 return fromMenu(p, "mnuPrdnRpt1");
             },
             "txtParty", "cmbParty", "PATIL TRADERS", "optScreen"},
            {"job-work reconciliation, party",
             [](test::Program& p) { return fromMenu(p, "mnuMRPrOut2"); }, "dtpEndDate", "CmbParty",
             "Cash", "cmdShow"},
            {"pending link report, link", linkReportOver("RptPendLink", nullptr), "chkSingle",
             "CboLink", "Processing", "chkSingle"},
            {"executed link report, party name", linkReportOver("RptNonPendLink", "OptSelect"),
             "TxtParty", "CboParty", "PATIL TRADERS", "OptAllPrd"},
            {"document adjustment report, link", linkReportOver("RptDocAdj23", nullptr),
             "chkSingle", "CboLink", "DC Processing - ( Processing )", "chkSingle"},
            {"bill-wise outstanding of an account, name", linkReportOver("rptBWOST", nullptr),
             "txtActCode", "cmbActName", "PATIL TRADERS", "optPend"},
            {"bill-wise outstanding of a group, name", linkReportOver("rptBWOSTGrp", nullptr),
             "txtActCode", "cmbActName", "Sundry Debtors", "optAllTrn"},
            // Lists that set nothing of their own: Enter in the open list
            // does what it does on the closed one.
            {"cash book, account name", [](test::Program& p) { return fromMenu(p, "mnuCashBk2"); },
             "txtActCode", "cmbActName", "Cash", "DTPFrDt"},
            {"account ledger, account name",
             [](test::Program& p) { return fromMenu(p, "mnuActLedg2"); }, "txtActCode",
             "cmbActName", "Cash", "chkInt"},
            {"bank information, country", bankInformation, "cmbOurBank", "CmbCntry", "Germany",
             "cmbPrnt"},
            {"bank information, print", bankInformation, "CmbCntry", "cmbPrnt", "Both",
             "TxtOurAccNo"},
        };
        // Each row arrives at the list, takes an entry with Enter and looks where the focus went.
        // No further key is pressed after Enter, so a move to the next control is the list's own
        // doing.
        for (const Row& r : rows) {
            // Shift+Tab reaches a list from the control after it.
            const bool back = QLatin1String(r.from) == QLatin1String("chkSingle");
            // In the chkSingle rows the same control is both start and goal: Shift+Tab goes back
            // from it to the link list, and Enter must lead forward to it again.
            test::Program p;
            QWidget* w = r.open(p);
            QVERIFY2(w, r.window);
            arriveBy(w, r.from, back ? Qt::Key_Backtab : Qt::Key_Tab);
            QComboBox* list = focusedList();
            QVERIFY2(list && list->objectName() == QLatin1String(r.list) && dropped(list),
                     r.window);
            // Arrival must already have opened the list, as checked just above, since Enter on a
            // closed list would test something else.
            pickInOpenList(list, QString::fromLatin1(r.entry));
            QCOMPARE(list->currentText(), QString::fromLatin1(r.entry));
            QVERIFY2(!dropped(list), r.window);
            // The control led to may be a list that drops in its turn.
            QWidget* focus = QApplication::focusWidget();
            // Starts at the focused widget and climbs until a name fits, because the focus may lie
            // on the line edit or the open view inside the next control. From CboParty, for
            // example, Enter leads to cboMnGrp, whose open view may hold the focus. If no ancestor
            // has the expected name the climb ends at null and the row fails.
            while (focus && focus->objectName() != QLatin1String(r.next))
                focus = focus->parentWidget();
            QVERIFY2(focus, r.window);
            QVERIFY2(focus && focus->objectName() == QLatin1String(r.next),
                     qPrintable(QString::fromLatin1(r.window) + QStringLiteral(": ") +
                                (focus ? focus->objectName() + QStringLiteral(" ") +
                                             QString::fromLatin1(focus->metaObject()->className())
                                       : QString())));
        }
    }

    // Ok refused for want of a choice puts the focus back in the list to
    // choose from, which drops as on any arrival, though a real message box
    // had the activation meanwhile.
    void okRefusedForAChoiceDropsItsList() {
        // One case: the window is prepared so that Ok must be refused, message is the exact text
        // of the refusal, and list is where the focus has to return with the drop-down open.
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* message;
            const char* list;
        };
        const Row rows[] = {
            {"party stock ledger, no party",
             [](test::Program& p) { return fromMenu(p, "mnuPrtyStkLeg2"); }, "Select the party.",
             "CmbParty"},
            {"party stock ledger, Selected without a product",
             [](test::Program& p) -> QWidget* {
                 test::addReportStockRows(*p.session);
                 // Gives the existing Cash account a code, so that the party can be entered as
                 // "C1". It must be done before the window opens and looks accounts up.
                 execSql(p.session->cnMst,
                         "UPDATE ActMst SET ActUsrCode1 = 'C1' WHERE ActName = 'Cash'");
                 // The cast to the screen's own class gives access to its controls and to its
                 // validation. Setting the text from code leaves no field, so the validation is
                 // called by hand to accept the party. Product selection is then switched on with
                 // no product given, so that Ok is refused for the product and not for the party.
                 auto* w = qobject_cast<RptStkLdgParty*>(fromMenu(p, "mnuPrtyStkLeg2"));
                 if (!w) return w;
                 w->TxtParty->setText(QStringLiteral("C1"));
                 w->TxtParty_Validate();
                 w->OptPrd[1]->setChecked(true);
                 return w;
             },
             "Please select a product for Ledger", "cboProduct"},
            {"party-wise register, Selected without a party",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnu1Prty3");
                 if (w) child<QRadioButton>(w, "OptSelected")->click();
                 return w;
             },
             "Please Select the Party.", "CmbSelected"},
            {"summary register, Selected party without a customer",
             [](test::Program& p) {
                 QWidget* w = fromMenu(p, "mnu1Sum3");
                 if (w) child<QCheckBox>(w, "chkSelParty")->click();
                 return w;
             },
             "Please Select the Party.", "cmbAct"},
        };
        for (const Row& r : rows) {
            test::Program p;
            QWidget* w = r.open(p);
            QVERIFY2(w, r.window);
            // A list that dropped when the window or option was opened must not still be open, or
            // the final check would pass without Ok having done anything.
            closeOpenList();
            // The recording prompter shows nothing, so a real one is put in its place for this
            // step: the point is that a message box takes the activation away from the window. It
            // lives only for this pass of the loop, and the application must not keep pointing to
            // it afterwards.
            QtPrompter boxes(p.window.get());
            setAppPrompter(&boxes);
            QStringList told;
            // Set before the click because the message box holds up the click until it is closed.
            // The timer runs inside the box's event loop, notes the text and accepts it. If no box
            // is up, told stays empty and the comparison below fails.
            QTimer::singleShot(0, [&told] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    told << box->text();
                    box->accept();
                }
            });
            child<QPushButton>(w, "cmdOk")->click();
            // The recording prompter goes back before the next check and not after it: a failed
            // QCOMPARE returns at once, and the application would be left with a pointer to the
            // destroyed local one.
            setAppPrompter(&p.data.prompter());
            QCOMPARE(told, QStringList{QString::fromLatin1(r.message)});
            // With the box gone the main window is made active again explicitly, because the
            // focus, and the drop that follows it, depends on an active window.
            QApplication::setActiveWindow(p.window.get());
            settle();
            QComboBox* list = child<QComboBox>(w, r.list);
            // The list may open only after further events have run, so the condition is polled for
            // a while instead of being tested once.
            QTRY_VERIFY2(dropped(list), r.window);
            closeOpenList();
        }
    }
};

}  // namespace list_drop_test

using list_drop_test::ListDropTest;
// Stands outside the namespace and takes the plain class name, which is why the using declaration
// precedes it. The moc file is included after the class because a Q_OBJECT class defined in a
// source file needs its generated code compiled in the same place.
HALCYRA_SCREEN_TEST(ListDropTest)
#include "list_drop_test.moc"
