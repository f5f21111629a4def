// The payment and receipt voucher windows offscreen: opened from the
// toolbar, a payment entered from the keyboard, saved, found, edited and
// deleted; lines removed from the middle of the grid; the drill-down.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "accounts/bill_adjust_screen.h"
#include "accounts/opening_balance_screen.h"
#include "accounts/opening_breakup_screen.h"
#include "core/query.h"
#include "document_screen_steps.h"
#include "excise/tr6_challan.h"
#include "platform/doc_search_screen.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "voucher_screen_fixture.h"
#include "vouchers/cash_deposit_screen.h"
#include "vouchers/payment_advice_screen.h"
#include "vouchers/voucher_screen.h"
#include "vouchers/voucher_search_screen.h"

using namespace hal;

namespace {

using test::execRow;
using test::typeInCell;

// A bank "BA", an expense "E1" and suppliers "S1" to "S4" of the company.
void prepareVoucherAccounts(Session& s) {
    // Brings the bank account 900 in group 90 and the password "del" that the edit and delete
    // steps answer with.
    test::addBankAndPassword(s);
    // Each of the two rows has a placeholder of its own for the company key, which is why the key
    // is bound twice.
    execRow(s.cnMst,
            QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                           "ActGrpType) values (91, ?, 0, 'Exp', 'EXPN'), (92, ?, 0, "
                           "'Suppliers', 'SCRD')"),
            {s.intSelNewId, s.intSelNewId});
    // The account ids are fixed so that the tests can name them in their SQL and in the cells they
    // expect, such as 901 for RENT and 911 for SUPPLIER 1.
    auto account = [&](int id, const QString& name, int grp, const QString& code) {
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (?, ?, 0, ?, ?, ?)"),
                {id, s.intSelNewId, name, grp, code});
    };
    account(901, QStringLiteral("RENT"), 91, QStringLiteral("E1"));
    // i = 1 gives account 911 "SUPPLIER 1" under the code S1, i = 4 gives 914 under S4, all four
    // in group 92.
    for (int i = 1; i <= 4; ++i)
        account(910 + i, QStringLiteral("SUPPLIER %1").arg(i), 92, QStringLiteral("S%1").arg(i));
}

// Every window with a voucher line grid: the five vouchers and the TR-6
// challan.
QList<const vouchers::VoucherKind*> everyLineGridKind() {
    // The tests compare these pointers by address, for instance with &vouchers::receiptKind(), so
    // each kind has to be one lasting object and not a copy made on each call.
    return {&vouchers::paymentKind(),   &vouchers::receiptKind(),    &vouchers::journalKind(),
            &vouchers::debitNoteKind(), &vouchers::creditNoteKind(), &excise::challanKind()};
}

// Shows the window and starts a new voucher in it (New, Yes to its
// question); false when the window did not come up.
bool startNewVoucher(VoucherScreen& w, ScriptedPrompter& pr) {
    // The window has to be active before New is clicked, because the callers go on to read
    // QApplication::focusWidget(), which is null while no window of the program is active.
    w.show();
    if (!QTest::qWaitForWindowActive(&w)) return false;
    // The answer is queued before the click, since New asks its question inside the click and the
    // prompter needs the reply by then.
    pr.answer(MsgAnswer::Yes);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
    return true;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The tests that touch accounts or vouchers
// build their own test::Program and insert rows under fixed ids, so they rely on starting from
// fresh data. The two tests of the search list alone work from rows held in memory.
class VoucherScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Enter through the last cell of a line goes on to the first cell of the
    // next line, on each grid where lines are typed one after another: what
    // is typed next starts a new line and never lands on the finished one.
    void enterAfterTheLastCellOfALineGoesToTheNextLine() {
        // Gives back a function and not a grid, because the window can only be opened once the
        // program of that turn of the loop exists. Button 1 is the payment and button 2 the
        // receipt.
        auto voucher = [](int button) {
            return [button](test::Program& p) -> EntryGrid* {
                p.window->dispatcher()->triggerToolbar(button);
                test::settle();
                // The window is reached as the widget of the current MDI subwindow, so the opening
                // has to be settled before it is looked up.
                auto* w =
                    qobject_cast<VoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
                p.data.prompter().answer(MsgAnswer::Yes);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr0")),
                                  Qt::LeftButton);
                // A fixed date keeps the result independent of the day on which the test is run.
                w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
                return w->grid();
            };
        };
        struct Grid {
            const char* name;
            // Opens the window in the given program and returns its grid ready for the first line;
            // a null result fails the test under the entry's name.
            std::function<EntryGrid*(test::Program&)> open;
            // From the code cell on: typed and Enter, or Enter alone ("").
            QStringList cells;
            QString lineName;  // the name the code brings
            // The column is part of the entry because the grids do not agree on it: the opening
            // balance names its own constant, the two vouchers have the amount in column 4.
            int amountColumn;
            QString amount;
            const char* totalLabel;
            QString total;
        };
        // In the vouchers the two empty strings step over the name and the balance between the
        // code and the amount. The opening balance shows its amount as typed, 400000, while its
        // total label shows 400000.00; the vouchers show 1500.00 in both places.
        const QList<Grid> grids = {
            {"opening balance",
             [](test::Program& p) {
                 return p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"))->Fg;
             },
             {"BA", "", "400000", "Dr", "Main account"},
             "STATE BANK",
             FrmOpenBal::ColAmount,
             "400000",
             "lblDrTotal",
             "400000.00"},
            {"payment",
             voucher(1),
             {"E1", "", "", "1500"},
             "RENT",
             4,
             "1500.00",
             "lblTotal",
             "1500.00"},
            {"receipt",
             voucher(2),
             {"E1", "", "", "1500"},
             "RENT",
             4,
             "1500.00",
             "lblTotal",
             "1500.00"},
        };
        // Each grid gets a program of its own, so that no window, balance or line of one entry is
        // there when the next is tried.
        for (const Grid& g : grids) {
            test::Program p;
            prepareVoucherAccounts(*p.session);
            // The opening balance's break-up window, opened by the side, is
            // left without bills.
            QTimer breakUp;
            // The break-up window is modal and comes up while a key is still being handled, so no
            // later step of the test can be counted on to close it. The timer finds it and presses
            // Cancel; at all other times the cast gives null and nothing happens.
            connect(&breakUp, &QTimer::timeout, [] {
                if (auto* w = qobject_cast<frmOpBalDEt*>(QApplication::activeModalWidget()))
                    w->cmdCancel->click();
            });
            // Started before the grid is opened and repeated every 10 ms, because the test does
            // not know at which key the break-up window will appear.
            breakUp.start(10);
            EntryGrid* grid = g.open(p);
            QVERIFY2(grid, g.name);
            QWidget* window = grid->window();
            // Reads the label afresh on each call, as the total is compared once after the first
            // line and again after the second code.
            auto total = [&] {
                return window->findChild<QLabel*>(QString::fromLatin1(g.totalLabel))->text();
            };
            // Typed from the keyboard: a key opens a cell, Enter commits it
            // and moves on.
            auto type = [grid](const QString& text) {
                // An empty text sends Enter to the grid itself and so steps over a cell without
                // opening it. Any other text is split: "1500" goes as "1" to the grid, which opens
                // the editor, then as "500" and Enter to that editor.
                if (text.isEmpty()) {
                    QTest::keyClick(grid, Qt::Key_Return);
                } else {
                    QTest::keyClicks(grid, text.left(1));
                    QVERIFY(grid->editor());
                    QTest::keyClicks(grid->editor(), text.mid(1));
                    QTest::keyClick(grid->editor(), Qt::Key_Return);
                }
                test::settle();
            };
            grid->setFocus();
            // Column 1 is the code cell in all three grids; typing starts there, in the first
            // line.
            grid->placeCursor(0, 1);
            for (const QString& cell : g.cells) type(cell);
            // (A modal window closing leaves no active window offscreen.)
            QVERIFY2(grid->window()->focusWidget() == grid, g.name);
            // The last Enter must have brought the cursor to the code cell of row 1. Had it stayed
            // in row 0, the next code typed would overwrite the finished line.
            QCOMPARE(grid->currentIndex().row(), 1);
            QCOMPARE(grid->currentIndex().column(), 1);
            QCOMPARE(grid->text(0, 2), g.lineName);
            QCOMPARE(grid->text(0, g.amountColumn), g.amount);
            QCOMPARE(total(), g.total);

            // The next code typed starts the second line.
            type(QStringLiteral("S1"));
            QCOMPARE(grid->text(0, 1), g.cells.first());
            QCOMPARE(grid->text(0, 2), g.lineName);
            QCOMPARE(grid->text(0, g.amountColumn), g.amount);
            QCOMPARE(grid->text(1, 2), QStringLiteral("SUPPLIER 1"));
            // The second line has its account but no amount yet, so the total is still that of the
            // first line.
            QCOMPARE(total(), g.total);
            // The two lines and the empty row that follows them.
            QCOMPARE(grid->rows(), 3);
        }
    }

    // Enter on the name of the empty line ends the lines and goes on to the
    // narration, on the payment, the journal and the notes; the receipt's
    // and the TR-6 challan's grids keep Enter inside (it steps on to the
    // balance).
    void enterOnTheEmptyLinesNameLeavesTheGrid() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const vouchers::VoucherKind* kind : everyLineGridKind()) {
            // The window lives on the stack, so it is destroyed at the end of each turn and cannot
            // hold the focus when the next kind is opened.
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            EntryGrid* grid = w.grid();
            grid->setFocus();
            // The empty row is always the last one. It is not taken as row 0 because the TR-6
            // challan starts with its duty lines above it.
            grid->placeCursor(grid->rows() - 1, 2);
            QTest::keyClick(grid, Qt::Key_Return);
            test::settle();
            // A kind added to everyLineGridKind() is expected to leave the grid unless it is named
            // here as well.
            const bool leaves = kind != &vouchers::receiptKind() && kind != &excise::challanKind();
            // Written as an equality so that it checks both directions: the focus must be gone
            // where the grid is to be left and must still be there where it is not.
            QCOMPARE(QApplication::focusWidget() == grid, !leaves);
            if (leaves)
                QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtRmk"));
            else
                QCOMPARE(grid->currentIndex().column(), 3);
        }
    }

    // The amount editor writes from the right, as its column shows the
    // amount; the code editor from the left.
    void theAmountIsTypedFromTheRightAndTheCodeFromTheLeft() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const vouchers::VoucherKind* kind : everyLineGridKind()) {
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            EntryGrid* grid = w.grid();
            // Gives row 0 an account before its amount cell is opened.
            typeInCell(grid, 0, 1, QStringLiteral("E1"));
            QCOMPARE(grid->text(0, 2), QStringLiteral("RENT"));
            // The code is in column 1 of each of these grids, while the place of the amount is
            // read from the kind, which may have further columns before it.
            for (const auto& [column, side] :
                 {std::pair{1, Qt::AlignLeft}, std::pair{kind->columns.amount, Qt::AlignRight}}) {
                grid->setFocus();
                grid->placeCursor(0, column);
                // Space opens the editor in the code column and in the amount column alike, so one
                // key serves both.
                QTest::keyClick(grid, Qt::Key_Space);
                auto* box = qobject_cast<QLineEdit*>(grid->editor());
                QVERIFY2(box, qPrintable(kind->screenName));
                // alignment() also carries the vertical flags; the mask keeps the horizontal part,
                // which alone is compared.
                QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, side);
                // Closed before the next turn, so that the editor read there is the one opened for
                // its own column.
                grid->closeEditor();
            }
        }
    }

    void toolbarPaymentIsEnteredSavedFoundEditedAndDeleted() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        // Button 1 of the toolbar opens the payment, which the object name frmPayVchrVQ confirms
        // below.
        p.window->dispatcher()->triggerToolbar(1);
        test::settle();
        auto* w = qobject_cast<VoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("frmPayVchrVQ"));
        // Buttons are found by object name and carry their place in the row: cmdVchr0 is New, 1
        // Edit, 2 Delete, 3 Search, 5 Save and Print, 6 Save and 7 Cancel. A name that does not
        // exist gives a null pointer here.
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };

        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr0"), Qt::LeftButton);
        QCOMPARE(pr.texts().value(0), QStringLiteral("Do you want to add new voucher?"));
        // No voucher is stored yet, so the number proposed is 1.
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));
        // While a new voucher is open, New is disabled and the number box is locked, which keeps
        // the proposed number from being changed during the entry.
        QVERIFY(!button("cmdVchr0")->isEnabled());
        QVERIFY(!box("txtDocNo1")->isEnabled());
        w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
        // Typed in small letters on purpose: the account is stored under "BA" and must be found
        // all the same.
        box("txtActCode")->setText(QStringLiteral("ba"));
        // The code is looked up as its box is left, so the focus has to move on before the name
        // can be compared.
        test::tabFromTo(box("txtActCode"), box("txtPayTo"));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cmbActName"))->currentText(),
                 QStringLiteral("STATE BANK"));
        // The cheque box is open because account 900 belongs to a group of the type BANK.
        QVERIFY(box("txtChqNo")->isEnabled());
        box("txtChqNo")->setText(QStringLiteral("123456"));
        box("txtPayTo")->setText(QStringLiteral("Landlord"));

        EntryGrid* grid = w->grid();
        typeInCell(grid, 0, 1, QStringLiteral("E1"));
        QCOMPARE(grid->text(0, 2), QStringLiteral("RENT"));
        // The balance of RENT before this payment: nothing is posted to it yet, which the grid
        // shows as 0.00 Dr.
        QCOMPARE(grid->text(0, 3), QStringLiteral("0.00 Dr"));
        typeInCell(grid, 0, 4, QStringLiteral("1500"));
        QCOMPARE(grid->text(0, 4), QStringLiteral("1500.00"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("1500.00"));
        // The line just entered and the empty row for the next one.
        QCOMPARE(grid->rows(), 2);

        // Drops the texts gathered so far, among them the question asked by New, so that the
        // comparison after the save sees only what the save said.
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // After a save the window holds no voucher any more, so what was stored is read from the
        // database and not from the boxes.
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(box("txtDocNo0")->text(), QString());
        // The data held no voucher before, so File1 has this one row and the statement needs no
        // condition. The id is kept to recognise the same voucher after the search and the edit.
        const long long id =
            GetSqlValue(pr, s.cnDat, QStringLiteral("Select File1Id from File1")).toLongLong();
        QVERIFY(id > 0);
        QCOMPARE(GetSqlText(pr, s.cnDat, QStringLiteral("Select PaidTo from File1")),
                 QStringLiteral("Landlord"));

        // Search: Ok answers the only voucher.
        QTimer::singleShot(0, [] {
            // The picker is modal and runs inside the click on Search below. The zero timer is set
            // before that click and fires in the picker's event loop, when the window is already
            // active.
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->objectName(), QStringLiteral("frmSearchVchrVQ"));
            QCOMPARE(picker->size(), QSize(571, 430));  // 8565 x 6450 twips
            // Column 4 of the list shows the account of the voucher's line, RENT, and not the bank
            // it was paid from.
            QCOMPARE(picker->lvwDoc->topLevelItem(0)->text(4), QStringLiteral("RENT"));
            picker->cmdOk->click();
        });
        QTest::mouseClick(button("cmdVchr3"), Qt::LeftButton);
        QCOMPARE(w->lngFile1Id, id);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QVERIFY(button("cmdCheq")->isEnabled());
        // A shown voucher takes no key in its grid, Enter included.
        grid->setFocus();
        grid->placeCursor(0, 4);
        QTest::keyClicks(grid, QStringLiteral("9"));
        QVERIFY(!grid->editor());
        // The code, the name and the amount, the cells a clerk can type in while a voucher is
        // edited. Enter must leave the cursor exactly where it stood.
        for (int column : {1, 2, 4}) {
            grid->placeCursor(0, column);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->currentIndex(), grid->model()->index(0, column));
        }

        // Edit after the password: the amount changes, the number stays.
        pr.answerText(QStringLiteral("del"));
        // The password is asked inside the click, and the reply queued just before is the one set
        // by addBankAndPassword.
        QTest::mouseClick(button("cmdVchr1"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        typeInCell(grid, 0, 4, QStringLiteral("1200"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // Read by the id kept from the first save: the edit must have changed that row and not
        // have stored the voucher again under another id.
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {id}),
                 1200.0);

        // Delete: password, confirmation, gone.
        box("txtDocNo0")->setText(QString());
        // The voucher was saved without a prefix, so an empty prefix and the number 1 find it.
        box("txtDocNo1")->setText(QStringLiteral("1"));
        // setText() does not emit editingFinished, and the voucher is loaded on that signal, so it
        // is sent by hand as if the box had been left.
        Q_EMIT box("txtDocNo1")->editingFinished();
        QCOMPARE(w->lngFile1Id, id);
        pr.clear();
        // Both replies are queued before the click, in the order in which they are asked: first
        // the password, then the confirmation.
        pr.answerText(QStringLiteral("del"));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr2"), Qt::LeftButton);
        // The confirmation question is among the recorded texts as well, so the last one is taken.
        QCOMPARE(pr.texts().last(), QStringLiteral("Voucher Deleted."));
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from File1")), 0.0);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // Save and Print prints only a voucher that was saved: after a failed
    // save the window keeps what was typed and no print dialog opens; saved
    // again, the voucher goes to the print dialog under the number stored.
    void saveAndPrintPrintsOnlyASavedVoucher() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->triggerToolbar(1);
        test::settle();
        auto* w = qobject_cast<VoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr0"), Qt::LeftButton);
        // From here to the amount an ordinary payment is entered, with no fault in it, so that the
        // first save below can fail for one reason only, the trigger.
        w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
        box("txtActCode")->setText(QStringLiteral("ba"));
        test::tabFromTo(box("txtActCode"), box("txtPayTo"));
        box("txtChqNo")->setText(QStringLiteral("777"));
        typeInCell(w->grid(), 0, 1, QStringLiteral("E1"));
        typeInCell(w->grid(), 0, 4, QStringLiteral("250"));

        // Every modal window the save opens is noted and closed.
        QStringList opened;
        QTimer watch;
        // A print dialog left open would hold up the click that opened it, so the timer closes it
        // and keeps its class name. The list then tells whether a dialog came up at all, and which
        // one.
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        watch.start(20);

        // The trigger makes the database refuse each insert into File2, the table of the voucher's
        // lines. The voucher itself passes the window's checks, so the failure comes in the middle
        // of the save.
        execRow(s.cnDat, QStringLiteral("Create Trigger NoLines Before Insert On File2 Begin "
                                        "Select Raise(Abort, 'lines refused'); End"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr5"), Qt::LeftButton);
        test::settle();
        // Exactly one message: the reason for the failure, and no "Voucher Saved." after it.
        QCOMPARE(pr.shown().size(), 1);
        // Only the fixed start is compared; the rest of the message is left open.
        QVERIFY(pr.texts().value(0).startsWith(QStringLiteral("(Saving): ")));
        QCOMPARE(pr.shown().value(0).title, QStringLiteral("Informative message"));
        QVERIFY(opened.isEmpty());
        // The mode is still New and the cheque number, the line and the total are as typed, so the
        // clerk can press the button again without entering anything twice. The second click below
        // does just that.
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(box("txtChqNo")->text(), QStringLiteral("777"));
        QCOMPARE(w->grid()->text(0, 4), QStringLiteral("250.00"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("250.00"));

        // With the trigger gone, the same click on the unchanged window must succeed.
        execRow(s.cnDat, QStringLiteral("Drop Trigger NoLines"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr5"), Qt::LeftButton);
        test::settle();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // One dialog and no other. className() gives the name with its namespace, hence the
        // "hal::".
        QCOMPARE(opened, QStringList{QStringLiteral("hal::RptVoucherVQ")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // With the program asking, a new payment to a supplier shows the
    // adjustment dialog for that line before the save and keeps its answer.
    void aPaymentToASupplierIsAdjustedBeforeTheSave() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        // The open bill P7 of SUPPLIER 1 (account 911 in group 92) for 700, on the side '2' and
        // dated before the payment of 10 May, so that the dialog has something to settle.
        execRow(s.cnDat,
                QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                               "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, "
                               "DocAmt, DocRmk, AgA1Ext) VALUES (1, ?, ?, 0, 170, 'P', 7, "
                               "'2023-04-20', '2023-04-20', 0, 92, 911, '2', 700, '', "
                               "'        ')"),
                {s.intSelNewId, s.intSelOldId});
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->triggerToolbar(1);
        test::settle();
        auto* w = qobject_cast<VoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
        // The bank comes first: the cheque number can be entered only once an account of a bank
        // stands as the voucher's own.
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtActCode"));
        code->setText(QStringLiteral("ba"));
        test::tabFromTo(code, w->findChild<QLineEdit*>(QStringLiteral("txtRmk")));
        w->findChild<QLineEdit*>(QStringLiteral("txtChqNo"))->setText(QStringLiteral("123457"));
        typeInCell(w->grid(), 0, 1, QStringLiteral("S1"));
        typeInCell(w->grid(), 0, 4, QStringLiteral("500"));
        // The switch belongs to the whole program and not to this window. It is turned on just
        // before the save and off again right after, or saves made later in the same run would ask
        // as well.
        setBillAdjustmentsAsked(true);
        QString shownFor;
        // Registered before the click, since the dialog comes up inside the save. Nothing is typed
        // in its grid, only F12 is pressed, so the 500 found afterwards is what the dialog itself
        // set against the bill.
        test::whenShown<FrmBilAdjDoc>([&](FrmBilAdjDoc* d) {
            shownFor = d->lblAccount->text();
            QTest::keyClick(d->Fg, Qt::Key_F12);
        });
        pr.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr6")), Qt::LeftButton);
        setBillAdjustmentsAsked(false);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        QCOMPARE(shownFor, QStringLiteral("SUPPLIER 1"));
        // The payment of 500 is smaller than the bill of 700, so all of it goes to the bill and
        // 200 of the bill stays open.
        QCOMPARE(
            GetSqlText(pr, s.cnDat, QStringLiteral("Select Sum(AdjAmt) from AgA2 where AgA1Id = 1"))
                .toDouble(),
            500.0);

        // Edited: the dialog shows the saved adjustment first; cleared there,
        // the bill is open again and the payment's 500 is on account.
        auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtDocNo1"));
        number->setText(QStringLiteral("1"));
        // Loads the saved payment by its number, as leaving the box does; the prefix is empty as
        // it was at the save.
        Q_EMIT number->editingFinished();
        QVERIFY(w->lngFile1Id > 0);
        pr.answerText(QStringLiteral("del"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr1")), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        // Asked for again only now, so that loading the voucher and entering the edit mode run
        // without the dialog.
        setBillAdjustmentsAsked(true);
        QStringList savedRow;
        test::whenShown<FrmBilAdjDoc>([&](FrmBilAdjDoc* d) {
            // Read before anything is changed, to show what the dialog brings back from the first
            // save. Columns 2, 4, 6 and 9 give the bill, its amount 700.00, and 500.00 twice.
            for (int c : {2, 4, 6, 9}) savedRow << d->Fg->text(0, c);
            d->Fg->setFocus();
            d->Fg->placeCursor(0, 6);
            // The 0 opens the editor of column 6 and replaces the 500 there. Once Enter has taken
            // it, lblUnAdjust must show the whole payment, 500.00, as not adjusted.
            QTest::keyClick(d->Fg, Qt::Key_0);
            QTest::keyClick(d->Fg->editor(), Qt::Key_Return);
            savedRow << d->lblUnAdjust->text();
            QTest::keyClick(d->Fg, Qt::Key_F12);
        });
        pr.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr6")), Qt::LeftButton);
        setBillAdjustmentsAsked(false);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // The first four values were read before the 0 was typed, the fifth after it.
        QCOMPARE(savedRow, (QStringList{"P7", "700.00", "500.00", "500.00", "500.00"}));
        // A cleared adjustment is removed; no row with the amount zero is left in its place.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from AgA2")), 0.0);
        // The 500 now stands in AgA1 as an open item of the payment itself (DocId 68), on the side
        // '1', opposite to the bill's '2'.
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select DocAmt from AgA1 where DocId = 68 And "
                                             "ActEffect = '1'")),
                 500.0);
    }

    // Enter in either voucher list answers as Ok does, under the program's
    // Enter-as-Tab rule: the first voucher until another is walked to, and
    // never one a typed letter only highlighted.
    void enterInAVoucherListAnswersAsOk() {
        // Installed on the whole application, so that Enter reaches the list through the filter
        // and not directly.
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        // A row is the id of the voucher and its five texts. The fourth text repeats the date with
        // the year first, a form in which the order of the texts is also the order of the dates.
        const QList<SearchPickRow> rows = {
            {7, {"CR  1", "01/Jun/2023", "7", "2023/06/01", "PURCHASE"}},
            {8, {"RV  1", "02/Jun/2023", "8", "2023/06/02", "SALES"}},
            {9, {"RV  2", "03/Jun/2023", "9", "2023/06/03", "SALES"}}};
        // The keys pressed before Enter and the id that must come back. No key gives the first
        // row, 7; Down moves to the second, 8. A typed search highlights "RV  2", which is 9, but
        // Enter must still answer 7.
        struct Case {
            vouchers::VoucherPicker picker;
            std::function<void(QTreeWidget*)> keys;
            long long answer;
        } cases[] = {
            {vouchers::VoucherPicker::WithAccount, [](QTreeWidget*) {}, 7},
            {vouchers::VoucherPicker::Older, [](QTreeWidget*) {}, 7},
            {vouchers::VoucherPicker::WithAccount,
             [](QTreeWidget* l) { QTest::keyClick(l, Qt::Key_Down); }, 8},
            {vouchers::VoucherPicker::WithAccount,
             [](QTreeWidget* l) { l->keyboardSearch(QStringLiteral("RV  2")); }, 7},
        };
        for (const Case& c : cases) {
            // The picker gets its rows directly, so this test needs no program and no data; the
            // layout decides which of the two lists is shown.
            frmSearchDoc picker(vouchers::voucherSearchLayout(67, c.picker), rows);
            picker.show();
            picker.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            // The keys of the case and the Enter go to the list, so it must hold the focus as it
            // does for a clerk.
            picker.lvwDoc->setFocus();
            c.keys(picker.lvwDoc);
            QTest::keyClick(picker.lvwDoc, Qt::Key_Return);
            // The picker was opened with show() and not with exec(), so its result and whether it
            // has closed can be read right after Enter.
            QCOMPARE(picker.result(), int(QDialog::Accepted));
            QVERIFY(!picker.isVisible());
            QCOMPARE(picker.lngSrchId, c.answer);
        }
        // Taken off again so that the tests that follow run without the rule.
        qApp->removeEventFilter(&enterAsTab);
    }

    // A click on "Voucher Date" orders the vouchers by their date, and a
    // second click keeps that order.
    void aVoucherListSortsAscendingOnEveryClick() {
        // The rows are given in the wrong order by date. Compared as shown, "02/Feb/2018" would
        // come before "05/Jan/2018", so finding January first proves that the date decides and not
        // the text.
        const QList<SearchPickRow> rows = {
            {7, {"PV  1", "02/Feb/2018", "7", "2018/02/02", "RENT"}},
            {8, {"PV  2", "05/Jan/2018", "8", "2018/01/05", "RENT"}}};
        for (const auto picker :
             {vouchers::VoucherPicker::WithAccount, vouchers::VoucherPicker::Older}) {
            frmSearchDoc list(vouchers::voucherSearchLayout(68, picker), rows);
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            QHeaderView* titles = list.lvwDoc->header();
            // A point in the title of column 1, five pixels from its left edge and halfway down.
            // The click is sent to the header's viewport, since that is where a scroll area
            // receives its mouse events.
            const QPoint dateTitle(titles->sectionViewportPosition(1) + 5, titles->height() / 2);
            // Qt's own sorting by a header click turns the order round on the second click; here
            // January must stay on top both times.
            for (int click = 1; click <= 2; ++click) {
                QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, dateTitle);
                QCOMPARE(list.lvwDoc->topLevelItem(0)->text(1), QStringLiteral("05/Jan/2018"));
            }
        }
    }

    // Every voucher window opens with the focus in its prefix box, where a
    // clerk types or proposes the number.
    void aVoucherWindowOpensInItsPrefix() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        // The five vouchers are listed by hand, because everyLineGridKind() would bring the TR-6
        // challan as well.
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind(), &vouchers::journalKind(),
              &vouchers::debitNoteKind(), &vouchers::creditNoteKind()}) {
            VoucherScreen w(s, *kind);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // QCOMPARE wants both sides in the same type, hence the cast of the box to QWidget*.
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(w.findChild<QLineEdit*>(QStringLiteral("txtDocNo0"))));
        }
    }

    // The prefix, the number and the own account's code select their text
    // however the focus reaches them: the proposed prefix as the window
    // opens, the others by a click. What is typed then replaces the text.
    void theNumberAndCodeBoxesSelectTheirTextOnEntry() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        // Raised before each insert, so the five stored vouchers get the ids 41 to 45.
        long long id = 40;
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind(), &vouchers::journalKind(),
              &vouchers::debitNoteKind(), &vouchers::creditNoteKind()}) {
            // A stored voucher of the same kind with the prefix "AB" gives the window something to
            // propose. It has to be there before the window is built; with an empty prefix there
            // would be no text to select.
            execRow(s.cnDat,
                    QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, "
                                   "OldId, SttsId, DocDate) values (?, ?, 'AB', 1, ?, ?, '1', ?)"),
                    {++id, QString::number(kind->docId), s.intSelNewId, s.intSelOldId,
                     s.dtFinYrFr.toString(Qt::ISODate)});
            VoucherScreen w(s, *kind);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            test::settle();
            auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("txtDocNo0"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(prefix));
            QVERIFY2(prefix->selectedText() == QStringLiteral("AB"), qPrintable(kind->caption));
            auto* number = w.findChild<QLineEdit*>(QStringLiteral("txtDocNo1"));
            auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtActCode"));
            // Queued here for New, which is clicked only on the second turn of the loop below.
            pr.answer(MsgAnswer::Yes);
            // The order matters: the number is tried before New, because a new voucher locks that
            // box, and the code after New, when the header is open for entry.
            for (QLineEdit* box : {number, code}) {
                if (box == code) {
                    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr0")),
                                      Qt::LeftButton);
                    test::settle();
                    // Any text will do, as only its selection is tested; it is left standing until
                    // the Cancel below.
                    box->setText(QStringLiteral("ZZ"));
                }
                // A plain click puts the cursor where it lands and selects nothing, so the box
                // must select its text after the mouse has done its part.
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                test::settle();
                QVERIFY2(QApplication::focusWidget() == box, qPrintable(box->objectName()));
                // The text must not be empty, as an empty selection would equal an empty text and
                // the check would pass without proving anything.
                QVERIFY2(!box->text().isEmpty() && box->selectedText() == box->text(),
                         qPrintable(kind->caption + QLatin1Char(' ') + box->objectName()));
            }
            // Cancel runs no check of the code left behind.
            pr.clear();
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr7")),
                              Qt::LeftButton);
            test::settle();
        }
    }

    // With no voucher on screen the receipt is dated today, its cheque too;
    // the payment keeps the working date the last saved note left.
    void aReceiptWithNoVoucherIsDatedToday() {
        const QDate today = QDate::currentDate();
        // The program's year must contain today. It starts on 1 April: on 10 February 2024 it runs
        // from 1 April 2023 to 31 March 2024, on 10 May 2024 from 1 April 2024 to 31 March 2025.
        const QDate from(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
        test::Program p(from, from.addYears(1).addDays(-1));
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        // Three days before today, so that a window showing the working date cannot be taken for
        // one showing today.
        s.dtWorkDate = today.addDays(-3);
        for (const auto& [kind, shown] : {std::pair{&vouchers::receiptKind(), today},
                                          std::pair{&vouchers::paymentKind(), today.addDays(-3)}}) {
            // New is not pressed: the dates are read as the window comes up, without a voucher.
            VoucherScreen w(s, *kind);
            for (const char* date : {"dtpDate", "dtpCheque"})
                QVERIFY2(w.findChild<QDateEdit*>(QString::fromLatin1(date))->date() == shown,
                         qPrintable(kind->caption + QLatin1Char(' ') + QLatin1String(date)));
        }
    }

    // The payment's number boxes follow "No. :"; the receipt's, the journal's
    // and the notes' stand under "Prefix" and "No".
    void theNumberBoxesCarryTheirWindowsCaptions() {
        test::Program p;
        // No accounts are added, since only labels and their places are looked at.
        Session& s = *p.session;
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind(), &vouchers::journalKind(),
              &vouchers::debitNoteKind(), &vouchers::creditNoteKind()}) {
            VoucherScreen w(s, *kind);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Gives the label with exactly this text, or null. Hidden labels are passed over, so
            // that a caption counts only where the clerk can see it.
            auto labelled = [&w](const QString& text) -> QLabel* {
                for (QLabel* l : w.findChildren<QLabel*>())
                    if (l->text() == text && l->isVisible()) return l;
                return nullptr;
            };
            auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("txtDocNo0"));
            auto* number = w.findChild<QLineEdit*>(QStringLiteral("txtDocNo1"));
            const bool above = kind != &vouchers::paymentKind();
            // Checks both directions: the payment must show "No. :" and each of the others must
            // not.
            QVERIFY2(bool(labelled(QStringLiteral("No. :"))) == !above, qPrintable(kind->caption));
            // The payment has no captions above its boxes, so the rest of the turn does not apply
            // to it.
            if (!above) continue;
            QLabel* over = labelled(QStringLiteral("Prefix"));
            QLabel* overNumber = labelled(QStringLiteral("No"));
            QVERIFY2(over && overNumber, qPrintable(kind->caption));
            // The label stands above its box when its bottom edge is not below the box's top, and
            // over it when both begin at the same left edge. geometry() counts from the parent, so
            // this holds for labels and boxes that share one.
            QVERIFY(over->geometry().bottom() <= prefix->geometry().top());
            QVERIFY(overNumber->geometry().bottom() <= number->geometry().top());
            QCOMPARE(over->geometry().left(), prefix->geometry().left());
            QCOMPARE(overNumber->geometry().left(), number->geometry().left());
        }
    }

    // The number box takes digits only, but Tab always leaves it: of every
    // voucher window on the shared screen, the TR-6 challan's included.
    void tabLeavesTheNumberBoxOfEveryVoucherWindow() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind(), &vouchers::journalKind(),
              &vouchers::debitNoteKind(), &excise::challanKind()}) {
            VoucherScreen w(s, *kind);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* number = w.findChild<QLineEdit*>(QStringLiteral("txtDocNo1"));
            QVERIFY(number);
            number->setFocus();
            number->clear();
            // The letter must be dropped while the digits on both sides of it are kept: "1a2"
            // gives "12".
            QTest::keyClicks(number, QStringLiteral("1a2"));
            QCOMPARE(number->text(), QStringLiteral("12"));
            // Tab is tried on the empty box, the case in which a check for digits could most
            // easily hold the focus back.
            number->clear();
            QTest::keyClick(number, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != number, qPrintable(kind->caption));
        }
    }

    // A code of no account keeps the focus with the code selected, so that the
    // next code typed replaces it; each leaving asks again.
    void aRefusedAccountCodeStaysSelected() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind(), &vouchers::journalKind(),
              &vouchers::debitNoteKind(), &excise::challanKind()}) {
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtActCode"));
            // Two rounds, because a window that remembered the refused code could let the second
            // leaving pass without a word.
            for (int leaving = 0; leaving < 2; ++leaving) {
                code->setFocus();
                code->setText(QStringLiteral("ZZ"));
                // The selection is taken away first, so that the one found after Tab must have
                // been made by the refusal.
                code->deselect();
                pr.clear();
                QTest::keyClick(code, Qt::Key_Tab);
                test::settle();
                // value(0) gives an empty string when nothing was said, so a missing message fails
                // the comparison and does not read past the end of the list.
                QCOMPARE(pr.texts().value(0),
                         QStringLiteral("There is no Account with this code!"));
                QVERIFY2(QApplication::focusWidget() == code, qPrintable(kind->caption));
                QVERIFY2(code->selectedText() == QStringLiteral("ZZ"), qPrintable(kind->caption));
            }
        }
    }

    // The cheque number stands selected however it is entered: by a click,
    // or sent back to by a refusal, as well as by Tab.
    void theChequeNumberIsSelectedAsItIsEntered() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const vouchers::VoucherKind* kind :
             {&vouchers::paymentKind(), &vouchers::receiptKind()}) {
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtActCode"));
            auto* cheque = w.findChild<QLineEdit*>(QStringLiteral("txtChqNo"));
            auto* chequeDate = w.findChild<QDateEdit*>(QStringLiteral("dtpCheque"));
            // The bank has to be entered first; until then the cheque number is closed and could
            // not take the focus.
            code->setFocus();
            code->setText(QStringLiteral("ba"));
            test::tabFromTo(code, w.findChild<QComboBox*>(QStringLiteral("cmbActName")));
            QVERIFY2(cheque->isEnabled(), qPrintable(kind->caption));
            cheque->setText(QStringLiteral("123456"));
            // The receipt's drawn-on bank code is selected the same way.
            QList<QLineEdit*> boxes{cheque};
            // On a window that has no such box findChild() gives null, and the cheque number alone
            // is tried.
            if (auto* bank = w.findChild<QLineEdit*>(QStringLiteral("txtBnkCode"))) {
                QVERIFY(bank->isEnabled());
                bank->setText(QStringLiteral("654321"));
                boxes << bank;
            }
            for (QLineEdit* box : boxes) {
                // First by a click, then by setFocus(), which stands for a refusal that sends the
                // clerk back to the box.
                for (const bool clicked : {true, false}) {
                    // The focus waits in the cheque date between the rounds. Without this the box
                    // would already have it on the second round and would not be entered again.
                    chequeDate->setFocus();
                    test::settle();
                    if (clicked)
                        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                    else
                        box->setFocus();
                    test::settle();
                    QVERIFY2(QApplication::focusWidget() == box, qPrintable(box->objectName()));
                    QVERIFY2(box->selectedText() == box->text(), qPrintable(box->objectName()));
                }
            }
        }
    }

    // Emptying the receipt's own account takes the cheque and the drawn-on
    // bank with it, as an account that is no bank does: nothing typed for
    // the old bank stands for the account chosen next.
    void emptyingTheReceiptsAccountEmptiesItsChequeAndBank() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        p.data.prompter().answer(MsgAnswer::Yes);
        VoucherScreen w(s, vouchers::receiptKind());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtActCode"));
        auto* name = w.findChild<QComboBox*>(QStringLiteral("cmbActName"));
        auto* cheque = w.findChild<QLineEdit*>(QStringLiteral("txtChqNo"));
        auto* chequeDate = w.findChild<QDateEdit*>(QStringLiteral("dtpCheque"));
        auto* bankCode = w.findChild<QLineEdit*>(QStringLiteral("txtBnkCode"));
        auto* bankName = w.findChild<QComboBox*>(QStringLiteral("cmbBnkName"));
        code->setFocus();
        code->setText(QStringLiteral("ba"));
        // Leaving the code chooses the bank, which opens the cheque and drawn-on bank boxes filled
        // in next.
        test::tabFromTo(code, name);
        cheque->setText(QStringLiteral("123456"));
        // A date other than today, so that the return to today checked below can be seen.
        chequeDate->setDate(QDate(2023, 5, 1));
        bankCode->setFocus();
        bankCode->setText(QStringLiteral("ba"));
        // The drawn-on bank is looked up on leaving its code too; the one bank of the test data
        // serves for both accounts.
        test::tabFromTo(bankCode, bankName);
        QCOMPARE(bankName->currentText(), QStringLiteral("STATE BANK"));

        name->setFocus();
        // The account is emptied through its name and not its code, so the code must be emptied by
        // the window.
        name->setEditText(QString());
        test::tabFromTo(name, w.findChild<QLineEdit*>(QStringLiteral("txtRecFrm")));
        QCOMPARE(code->text(), QString());
        QCOMPARE(cheque->text(), QString());
        // A date box has no empty state, so today stands for "no cheque date".
        QCOMPARE(chequeDate->date(), QDate::currentDate());
        QCOMPARE(bankCode->text(), QString());
        QCOMPARE(bankName->currentText(), QString());
        // The code box carries a "tag" property besides its text. It must be emptied along with
        // the text, or something of the old bank would stay behind an empty box.
        QCOMPARE(bankCode->property("tag").toString(), QString());
        // The boxes are closed as well as emptied. The list type is written out because they
        // belong to different classes and have only QWidget in common.
        for (QWidget* box : std::initializer_list<QWidget*>{cheque, chequeDate, bankCode, bankName})
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    }

    // The header every voucher window declares: the order Tab and Enter take
    // through its shown fields, and the characters each box takes.
    void everyVoucherWindowKeepsItsHeaderOrderAndLimits() {
        test::Program p;
        Session& s = *p.session;
        // The limit of the payee boxes is taken from the width the schema gives File1.PaidTo, so
        // the test follows the column if its width is changed.
        const int payee = schema::textWidth(schema::Role::YearData, QStringLiteral("File1"),
                                            QStringLiteral("PaidTo"));
        // The three fields that open the header of the six voucher windows; the payment advice has
        // an order of its own.
        const QStringList number = {"txtDocNo0", "txtDocNo1", "dtpDate"};
        // order names the fields in the sequence the focus must take, limits the line edits with
        // the number of characters each may hold.
        struct Case {
            // Makes the window only when its turn comes. The caller owns it.
            std::function<QWidget*()> open;
            QStringList order;
            QList<std::pair<const char*, int>> limits;
        };
        // Keeps a reference to the kind and not a copy, so the kind has to outlive the list of
        // cases; the same goes for the cash windows below.
        auto voucher = [&s](const vouchers::VoucherKind& k) {
            return [&s, &k]() -> QWidget* { return new VoucherScreen(s, k); };
        };
        auto cash = [&s](const vouchers::VoucherKind& k) {
            return [&s, &k]() -> QWidget* { return new CashVoucherScreen(s, k); };
        };
        const QList<Case> cases = {
            {voucher(vouchers::paymentKind()),
             number + QStringList{"txtActCode", "cmbActName", "txtChqNo", "dtpCheque", "txtPayTo"},
             {{"txtDocNo0", 20}, {"txtDocNo1", 20}, {"txtChqNo", 15}, {"txtPayTo", payee}}},
            {voucher(vouchers::receiptKind()),
             number + QStringList{"txtActCode", "cmbActName", "txtChqNo", "dtpCheque", "txtRecFrm",
                                  "txtBnkCode", "cmbBnkName"},
             {{"txtDocNo0", 20}, {"txtChqNo", 15}, {"txtRecFrm", payee}}},
            {voucher(vouchers::journalKind()),
             number + QStringList{"txtActCode", "cmbActName", "cmbCrDr", "txtAmt"},
             {{"txtDocNo1", 20}}},
            {voucher(vouchers::debitNoteKind()),
             number + QStringList{"txtActCode", "cmbActName", "txtAmt"},
             {{"txtDocNo0", 20}}},
            {cash(vouchers::cashDepositKind()),
             number + QStringList{"txtBnkCode", "cmbBnkName", "txtAmt", "txtRmk"},
             {{"txtDocNo0", 20}, {"txtDocNo1", 20}}},
            {cash(vouchers::cashWithdrawKind()),
             number + QStringList{"txtBnkCode", "cmbBnkName", "txtAmt", "txtChq", "txtRmk"},
             {{"txtDocNo1", 20}, {"txtChq", 15}}},
            {[&s]() -> QWidget* { return new FrmPayAdvVchr(s); },
             {"cmbAct", "txtAmount", "dtpDate", "cmdShow", "txtDocNo0", "txtDocNo1", "cmbActName",
              "txtChqNo", "dtpCheque", "txtRmk"},
             {{"txtDocNo0", 20}, {"txtDocNo1", 20}, {"txtChqNo", 15}}},
        };
        for (const Case& c : cases) {
            // The window is never shown, which is why the walk asks isVisibleTo(): it tells
            // whether a field would be visible if the window were.
            std::unique_ptr<QWidget> w(c.open());
            QStringList walked;
            // The focus chain is a ring that comes back to the window, which ends the walk. A
            // field is noted the first time it is met, if it is listed, would be shown and takes
            // Tab. Other widgets are passed over, so the test fixes the order of the listed fields
            // and does not object to further ones.
            for (QWidget* f = w->nextInFocusChain(); f != w.get(); f = f->nextInFocusChain())
                if (c.order.contains(f->objectName()) && !walked.contains(f->objectName()) &&
                    f->isVisibleTo(w.get()) && (f->focusPolicy() & Qt::TabFocus))
                    walked << f->objectName();
            // A field that is hidden, takes no Tab or is missing is absent from the walk, so the
            // comparison fails for it as well as for a wrong order.
            QCOMPARE(walked, c.order);
            for (const auto& [name, limit] : c.limits) {
                auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(box, name);
                QCOMPARE(box->maxLength(), limit);
            }
        }
    }

    // The four lines carry 10, 20, 30 and 40, together 100.00, so that the total tells which of
    // them went. Without the second it is 80.00, and without the first as well it is 70.00.
    void emptyingAMiddleLineRemovesItAndItsAmount() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        VoucherScreen w(s, vouchers::paymentKind());
        w.show();
        test::settle();
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtActCode"));
        auto* narration = w.findChild<QLineEdit*>(QStringLiteral("txtRmk"));
        code->setText(QStringLiteral("BA"));
        test::tabFromTo(code, narration);
        EntryGrid* grid = w.grid();
        for (int i = 0; i < 4; ++i) {
            typeInCell(grid, i, 1, QStringLiteral("S%1").arg(i + 1));
            typeInCell(grid, i, 4, QString::number(10 * (i + 1)));
        }
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("100.00"));

        // The own account and a repeated line are refused.
        pr.clear();
        typeInCell(grid, 4, 1, QStringLiteral("s1"));
        QCOMPARE(pr.texts().value(0), QStringLiteral("This account is already selected."));
        // Drops the refused code together with its editor, so the last row is still empty for the
        // steps below.
        grid->closeEditor();
        // S2 exists, yet it is refused as the own account of this payment, under the same message
        // as a code that is unknown.
        code->setText(QStringLiteral("S2"));
        pr.clear();
        test::tabFromTo(code, narration);
        QCOMPARE(pr.texts().value(0), QStringLiteral("There is no Account with this code!"));
        // A refused code keeps the focus in its box, so the bank is put back before the test can
        // go on to the grid.
        code->setText(QStringLiteral("BA"));
        test::tabFromTo(code, narration);

        // Line 2 emptied: lines 3 and 4 move up, numbered 2 and 3.
        grid->setFocus();
        grid->placeCursor(1, 1);
        // The first Backspace opens the editor on the cell, the second goes to the editor and
        // empties it, and Enter hands over the empty code.
        QTest::keyClick(grid, Qt::Key_Backspace);
        QWidget* e = grid->editor();
        QVERIFY(e);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Return);
        test::settle();
        // The three lines left and the empty row.
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->text(1, 1), QStringLiteral("S3"));
        QCOMPARE(grid->text(1, 0), QStringLiteral("2"));
        QCOMPARE(grid->text(2, 0), QStringLiteral("3"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("80.00"));
        // The emptied code moved on to the name, as a code taken does.
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));

        // The empty last row's code emptied removes nothing.
        grid->placeCursor(3, 1);
        // The letter opens the editor and Backspace takes it out again, so that an empty code is
        // entered in a row that never had an account.
        QTest::keyClick(grid, Qt::Key_S);
        QVERIFY(grid->editor());
        QTest::keyClick(grid->editor(), Qt::Key_Backspace);
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        test::settle();
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->text(2, 1), QStringLiteral("S4"));
        QCOMPARE(grid->currentIndex(), grid->model()->index(3, 2));

        // A line's name emptied removes it too; the cursor stays on the name.
        grid->placeCursor(0, 2);
        QTest::keyClick(grid, Qt::Key_Backspace);
        // The name is edited in a combo box, whose text is emptied through its line edit.
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        list->lineEdit()->clear();
        QTest::keyClick(list, Qt::Key_Return);
        test::settle();
        QCOMPARE(grid->rows(), 3);
        // S1 has gone and S3 has moved to the top as number 1. With S4 it makes 30 + 40 = 70.00.
        QCOMPARE(grid->text(0, 1), QStringLiteral("S3"));
        QCOMPARE(grid->text(0, 0), QStringLiteral("1"));
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("70.00"));
    }

    // Enter on an amount editor emptied by the clerk only closes it: the
    // cell keeps its amount and the total stands, on every voucher grid. A
    // 0 typed there still keeps the editor open.
    void enterOnAnEmptiedAmountOnlyClosesItsEditor() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const vouchers::VoucherKind* kind : everyLineGridKind()) {
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            EntryGrid* grid = w.grid();
            // The amount does not have the same column in each of these grids, so it is taken from
            // the kind, as the account id and the code are.
            const int amount = kind->columns.amount;
            // The challan starts with its duty lines; the others take one.
            if (grid->text(0, kind->columns.actId).toLongLong() <= 0)
                typeInCell(grid, 0, kind->columns.code, QStringLiteral("S1"));
            typeInCell(grid, 0, amount, QStringLiteral("10"));
            QCOMPARE(grid->text(0, amount), QStringLiteral("10.00"));
            auto* total = w.findChild<QLabel*>(QStringLiteral("lblTotal"));
            // Noted and not written out, since the total depends on the lines a kind starts with.
            const QString totalBefore = total->text();

            grid->setFocus();
            grid->placeCursor(0, amount);
            // Space opens the editor on the amount, selected: 0 takes its place.
            QTest::keyClick(grid, Qt::Key_Space);
            QWidget* e = grid->editor();
            QVERIFY(e);
            // The 0 is tried first: Enter refuses it and the editor stays, which gives the next
            // step an open editor to empty.
            QTest::keyClick(e, Qt::Key_0);
            QTest::keyClick(e, Qt::Key_Return);
            test::settle();
            QVERIFY2(grid->editor(), "a 0 keeps the editor open");
            // Selecting all before Backspace empties the editor whatever it holds after the
            // refusal. The editor is asked for anew at each key and not kept in a pointer across
            // the Enter.
            QTest::keyClick(grid->editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(grid->editor(), Qt::Key_Backspace);
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            test::settle();
            QVERIFY2(!grid->editor(), "an emptied amount closes its editor");
            // Neither the 0 nor the emptied text reached the cell, and the cursor has not moved on
            // as it does after an amount is taken.
            QCOMPARE(grid->text(0, amount), QStringLiteral("10.00"));
            QCOMPARE(total->text(), totalBefore);
            QCOMPARE(grid->currentIndex().row(), 0);
            QCOMPARE(grid->currentIndex().column(), amount);
        }
    }

    // Tab out of the lines checks the line the cursor is on, as moving to
    // another line does: a line with its account but no amount keeps the
    // focus in the grid under its side's message; with its amount it may be
    // left.
    void leavingTheLinesChecksTheLine() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        // The message names the side of the lines: those of a payment are debits, those of a
        // receipt credits.
        const std::pair<const vouchers::VoucherKind*, const char*> kinds[] = {
            {&vouchers::paymentKind(), "Debit Amount should not be zero."},
            {&vouchers::receiptKind(), "Credit Amount should not be zero."},
        };
        for (const auto& [kind, message] : kinds) {
            VoucherScreen w(s, *kind);
            QVERIFY(startNewVoucher(w, pr));
            EntryGrid* grid = w.grid();
            // Leaves a line with its account and no amount, the state the check is for.
            typeInCell(grid, 0, kind->columns.code, QStringLiteral("S1"));
            pr.clear();
            grid->setFocus();
            grid->placeCursor(0, kind->columns.code);
            QTest::keyClick(grid, Qt::Key_Tab);
            test::settle();
            // One message and no more, although the refused Tab also moves the focus back into the
            // grid.
            QCOMPARE(pr.texts(), QStringList{QString::fromLatin1(message)});
            QCOMPARE(pr.titles(), QStringList{QStringLiteral("Validation message")});
            QCOMPARE(QApplication::focusWidget(), grid);
            QCOMPARE(grid->currentIndex().row(), 0);

            // With the amount filled in, the same Tab must pass without a message and leave the
            // grid.
            typeInCell(grid, 0, kind->columns.amount, QStringLiteral("10"));
            pr.clear();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Tab);
            test::settle();
            QCOMPARE(pr.texts(), QStringList{});
            QVERIFY(QApplication::focusWidget() != grid);
        }
    }

    // The own account of a journal has a side and an amount of its own, and the lines stand on the
    // opposite side. Here SUPPLIER 1 is debited with 300 against two credits of 100 and 200 to
    // RENT.
    void aJournalFromTheMenuIsEnteredAsADebitAndSaved() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        // The cash account is added for this test alone, to be refused as the journal's own
        // account.
        execRow(s.cnMst,
                QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (93, ?, 0, 'Cash', 'CASH')"),
                {s.intSelNewId});
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (930, ?, 0, 'CASH', 93, 'CS')"),
                {s.intSelNewId});
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(QStringLiteral("mnuJV2"));
        test::settle();
        auto* w = qobject_cast<VoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("frmJVVQ"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Journal Voucher (VQ)"));
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        // The title of the amount column names the side of the lines. It is trimmed so that spaces
        // around it do not count.
        auto title = [&] {
            return w->grid()->model()->headerData(4, Qt::Horizontal).toString().trimmed();
        };
        // The journal uses the same window class as the payment but does not show the cheque
        // number.
        QVERIFY(!box("txtChqNo")->isVisible());

        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        auto* crDr = w->findChild<QComboBox*>(QStringLiteral("cmbCrDr"));
        // A new journal starts with its own account on the credit side, and so with debits in the
        // lines.
        QCOMPARE(crDr->currentText(), QStringLiteral("Credit"));
        QCOMPARE(title(), QStringLiteral("Debit Amount"));

        // A cash account is no own account of a journal.
        pr.clear();
        box("txtActCode")->setText(QStringLiteral("CS"));
        test::tabFromTo(box("txtActCode"), box("txtRmk"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no Account with this code!")});
        box("txtActCode")->setText(QStringLiteral("s1"));
        test::tabFromTo(box("txtActCode"), box("txtRmk"));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cmbActName"))->currentText(),
                 QStringLiteral("SUPPLIER 1"));

        crDr->setFocus();
        // Down goes on to the next entry of the list. The title of the lines must turn to the
        // other side at the same moment.
        QTest::keyClick(crDr, Qt::Key_Down);
        QCOMPARE(crDr->currentText(), QStringLiteral("Debit"));
        QCOMPARE(title(), QStringLiteral("Credit Amount"));
        QLineEdit* amount = box("txtAmt");
        amount->setFocus();
        // The letter is not taken, so "3x00" leaves 300, shown as 300.00 when the box is finished.
        QTest::keyClicks(amount, QStringLiteral("3x00"));
        // The focus stays in the box, so the signal that formats the amount is sent by hand.
        Q_EMIT amount->editingFinished();
        QCOMPARE(amount->text(), QStringLiteral("300.00"));

        // The same counter account on two lines.
        EntryGrid* grid = w->grid();
        typeInCell(grid, 0, 1, QStringLiteral("E1"));
        typeInCell(grid, 0, 4, QStringLiteral("100"));
        // The payment window refuses an account that already has a line; the journal must take it
        // a second time.
        typeInCell(grid, 1, 1, QStringLiteral("E1"));
        typeInCell(grid, 1, 4, QStringLiteral("200"));
        QCOMPARE(grid->text(1, 2), QStringLiteral("RENT"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("300.00"));

        pr.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr6")), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The text joins three columns: DocId 69, side '1' for the debit of the own account, and
        // after the colon the amount 300.0.
        QCOMPARE(
            GetSqlText(pr, s.cnDat,
                       QStringLiteral("Select DocId || ActEffect || ':' || DocAmt from File1")),
            QStringLiteral("691:300.0"));
        // Both lines are stored on the side '2', opposite to the header, and as two rows although
        // they name the same account.
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select Count(*) from File2 where ActEffect = '2' And "
                                             "ActId = 901")),
                 2.0);
        // The side goes back to Credit for the next voucher and does not keep the Debit chosen for
        // this one.
        QCOMPARE(crDr->currentText(), QStringLiteral("Credit"));
    }

    // A saved journal shows the side of its own account, a memo line with
    // its personal account in front and the ledger account under it, and
    // its tie to a sales bill; the next voucher shown holds no tie of it,
    // and one without lines shows only the empty row.
    void aJournalShowsItsSideItsMemoLineAndOnlyItsOwnTie() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        // The two keys of the year, bound once per row; year + year + year fills the six
        // placeholders of the three vouchers below.
        const QVariantList year{s.intSelNewId, s.intSelOldId};
        // Voucher 7 credits account 912 with 250 and carries the link 3, voucher 8 debits it with
        // 100 and has no link, and voucher 9 has the amount 0 and gets no lines.
        execRow(s.cnDat,
                QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, "
                               "SttsId, DocDate, GrpId, ActId, ActEffect, DocAmt, LinkId) values "
                               "(7, '69', 'JV', 1, ?, ?, '1', '2023-06-01', 92, 912, '2', 250, "
                               "3), (8, '69', 'JV', 2, ?, ?, '1', '2023-06-02', 92, 912, '1', 100, "
                               "0), (9, '69', 'JV', 3, ?, ?, '1', '2023-06-03', 92, 912, '2', 0, "
                               "0)"),
                year + year + year);
        // Each line stands on the side opposite to its voucher: 901 is debited in voucher 7 and
        // credited in voucher 8.
        execRow(s.cnDat,
                QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, "
                               "Amt) values (3, 7, 91, 901, '1', 250), (4, 8, 91, 901, '2', 100)"));
        // This row puts the personal account 911 behind the line of voucher 7 and so makes it a
        // memo line. The line of voucher 8 has none.
        execRow(s.cnDat,
                QStringLiteral("Insert into File3 (File3Id, File2Id, File1Id, PersId, ActEffect, "
                               "Amt) values (1, 3, 7, 911, '1', 250)"));
        // The sales bill that the message on editing must name as 'SB12', from its prefix and
        // number.
        execRow(s.cnDat,
                QStringLiteral("Insert into SP (SPId, DocId, DocPref, DocNo, NewId, OldId) values "
                               "(40, 165, 'SB', 12, ?, ?)"),
                year);
        // Ties the bill 40 to the voucher 7; the 3 in MdlId is the same as the LinkId of that
        // voucher.
        execRow(s.cnDat,
                QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, "
                               "EngnFrTrnId) values (6, 3, 1, 40, 7)"));

        // The last argument is the id of the voucher, which is loaded as the window is built.
        VoucherScreen w(s, vouchers::journalKind(), 7);
        EntryGrid* grid = w.grid();
        auto label = [&](const char* name) {
            return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cmbCrDr"))->currentText(),
                 QStringLiteral("Credit"));
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString().trimmed(),
                 QStringLiteral("Debit Amount"));
        // The balance of account 912 is 250.00 Cr and not 150.00: the debit of 100 by voucher 8,
        // dated a day later, is not in it.
        QCOMPARE(label("lblBalance"), QStringLiteral("250.00 Cr"));
        QCOMPARE(grid->rows(), 2);
        QStringList row;
        // Columns 1 to 4 are the personal account with its balance and the amount, 5 to 7 the
        // ledger account with its balance, and 8 to 10 the two account ids and the mark "PERS".
        // The balance of S1 is 0.00 Dr, so the memo entry does not count in it.
        for (int c = 1; c <= 10; ++c) row << grid->text(0, c);
        QCOMPARE(row, (QStringList{"S1", "SUPPLIER 1", "0.00 Dr", "250.00", "E1", "RENT",
                                   "250.00 Dr", "911", "901", "PERS"}));
        QCOMPARE(label("lblTotal"), QStringLiteral("250.00"));

        // Goes into the edit mode and out again and returns what was said about a sales bill. The
        // password is queued after clear(), and Cancel leaves the window ready for the next
        // voucher to be shown.
        auto editTexts = [&] {
            pr.clear();
            pr.answerText(QStringLiteral("del"));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr1")),
                              Qt::LeftButton);
            const QStringList texts = pr.texts().filter(QStringLiteral("Sales Bill"));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr7")),
                              Qt::LeftButton);
            return texts;
        };
        // Voucher 8 is shown right after 7, so that a side, a second account or a tie left over
        // from 7 would be seen.
        QVERIFY(w.ShowVoucher(8));
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cmbCrDr"))->currentText(),
                 QStringLiteral("Debit"));
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString().trimmed(),
                 QStringLiteral("Credit Amount"));
        // Voucher 8 has no memo entry, so its second account stays empty: the id is "0", and the
        // mark and the code are blank.
        QCOMPARE(grid->text(0, 9), QStringLiteral("0"));
        QCOMPARE(grid->text(0, 10), QString());
        QCOMPARE(grid->text(0, 5), QString());
        QCOMPARE(editTexts(), QStringList{});
        // Shown again after 8, to prove that the message does come for a tied voucher and that its
        // absence before was due to voucher 8.
        QVERIFY(w.ShowVoucher(7));
        QCOMPARE(editTexts(),
                 QStringList{QStringLiteral("This voucher is entered from Sales Bill 'SB12' ; "
                                            "Editing this amount, will also change amount in "
                                            "Bill.")});

        // Follows a voucher with a line, so that a line left behind would show in the grid or in
        // the total.
        QVERIFY(w.ShowVoucher(9));
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(grid->text(0, 1), QString());
        QCOMPARE(label("lblTotal"), QStringLiteral("0.00"));
    }

    // A receipt written straight into the tables is opened by its id alone, as a drill-down does,
    // without New or Search.
    void aDrilledReceiptIsShown() {
        test::Program p;
        Session& s = *p.session;
        prepareVoucherAccounts(s);
        // DrawnBank holds the account id 900, which the window has to turn into the code "BA".
        // PaidTo goes to the box txtRecFrm on a receipt.
        execRow(s.cnDat,
                QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, "
                               "OldId, SttsId, DocDate, GrpId, ActId, ActEffect, DocAmt, "
                               "DrawnBank, PaidTo) values (5, '67', 'RV', 3, ?, ?, '1', "
                               "'2023-06-01', 90, 900, '1', 75, 900, 'Ram')"),
                {s.intSelNewId, s.intSelOldId});
        // The bank is debited with 75 in the voucher, and this line credits SUPPLIER 1 with the
        // same amount.
        execRow(s.cnDat,
                QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, "
                               "Amt) values (1, 5, 92, 911, '2', 75)"));
        VoucherScreen w(s, vouchers::receiptKind(), 5);
        QCOMPARE(w.lngFile1Id, 5LL);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtRecFrm"))->text(),
                 QStringLiteral("Ram"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtBnkCode"))->text(),
                 QStringLiteral("BA"));
        QCOMPARE(w.grid()->text(0, 2), QStringLiteral("SUPPLIER 1"));
        // In the receipt's grid column 5 holds the account id, while in the journal's it is the
        // code of the ledger account.
        QCOMPARE(w.grid()->text(0, 5), QStringLiteral("911"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("75.00"));
        QCOMPARE(w.grid()->model()->headerData(4, Qt::Horizontal).toString().trimmed(),
                 QStringLiteral("Credit Amount"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// included below has to be compiled together with it.
HALCYRA_SCREEN_TEST(VoucherScreenTest)
#include "voucher_screen_test.moc"
