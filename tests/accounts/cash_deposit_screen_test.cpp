// The cash deposit and withdrawal windows and the renumbering utility
// offscreen: a deposit entered from its menu item with a note count, saved,
// shown, edited with its count completed and deleted; a withdrawal refused
// without its cheque; the drill-down; the utility from the Utilities menu.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/query.h"
#include "document_screen_steps.h"
#include "platform/doc_search_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "voucher_screen_fixture.h"
#include "vouchers/cash_deposit_screen.h"
#include "vouchers/renumber_screen.h"

using namespace hal;

namespace {

using test::execRow;
using test::typeInCell;

// A bank "BA", the cash account's code "CS" and the edit/delete password.
void prepareDepositBank(Session& s) {
    // The bank has to exist before a window opens, because the tests type its code "BA" and expect
    // the name "STATE BANK". The password that goes with it is "del", which the tests answer
    // before an edit or a delete.
    test::addBankAndPassword(s);
    // Account 1 is the cash account. The test types its code as "cs" although it is stored as
    // "CS", so the lookup by code has to ignore case.
    execRow(s.cnMst, QStringLiteral("Update ActMst set ActUsrCode1 = 'CS' where ActId = 1"));
}

// Finds a grid row by the text in column 1, which holds the note ("500", "Coins"). It gives -1
// when no row carries that note. Callers look the row up again for each use instead of keeping a
// number, since the rows differ between a new count, a stored one and a completed one.
int rowOf(EntryGrid* grid, const QString& note) {
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->text(r, 1) == note) return r;
    return -1;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own test::Program, so
// no voucher, answer or window passes from one test to the next, and they can be run singly or in
// another order.
class CashDepositScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // One voucher goes through its whole life here, and the steps depend on one another: the row
    // numbers and totals checked after the edit come from the counts typed during the entry.
    // Changing the 10 notes or the 150 in coins means changing the later figures too.
    void depositIsCountedSavedShownEditedAndDeleted() {
        test::Program p;
        Session& s = *p.session;
        prepareDepositBank(s);
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(QStringLiteral("mnuCsDepEnt2"));
        test::settle();
        // The menu opens the window inside the MDI area, so the screen is the widget within the
        // current subwindow. The cast gives null for another kind of window, and the check below
        // then ends the test before the pointer is used.
        auto* w =
            qobject_cast<CashVoucherScreen*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("frmCashDep"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Cash Deposit"));
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        EntryGrid* grid = w->grid();
        QCOMPARE(grid->objectName(), QStringLiteral("Fg"));
        // A new count lists the denominations with the coins in the last row.
        QCOMPARE(grid->text(grid->rows() - 1, 1), QStringLiteral("Coins"));

        // The answer is queued before the click because the question is asked, and must be
        // answered, while the click is still being handled. The same order holds for the passwords
        // further down.
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr0"), Qt::LeftButton);
        QCOMPARE(pr.texts().value(0), QStringLiteral("Do you want to add new voucher?"));
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));
        w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
        // The code takes a cash account too; the name only a bank.
        box("txtBnkCode")->setText(QStringLiteral("cs"));
        // Setting the text does not by itself make a line edit report that editing is finished.
        // Moving the focus on with Tab does, and that is what starts the lookup of the code.
        test::tabFromTo(box("txtBnkCode"), box("txtAmt"));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cmbBnkName"))->currentText(),
                 QStringLiteral("Cash"));
        // The prompter keeps what it has shown. It is cleared before a step whose messages are
        // compared as a complete list, so that an unexpected extra message fails the comparison
        // too.
        pr.clear();
        auto* name = w->findChild<QComboBox*>(QStringLiteral("cmbBnkName"));
        name->setEditText(QStringLiteral("Cash"));
        test::tabFromTo(name, box("txtAmt"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no Account with this name!")});
        // The name emptied and left empties the code; the code typed then
        // finds the bank.
        name->setEditText(QString());
        // The focus goes from the name back to the code, so the emptied name is handled before a
        // new code is typed. In the opposite order the empty name could wipe out the code just
        // entered.
        test::tabFromTo(name, box("txtBnkCode"));
        box("txtBnkCode")->setText(QStringLiteral("BA"));
        test::tabFromTo(box("txtBnkCode"), box("txtAmt"));
        QCOMPARE(name->currentText(), QStringLiteral("STATE BANK"));
        // The amount has to equal the note count: 10 notes of 500 make 5000, and 150 in coins
        // brings it to 5150.
        box("txtAmt")->setText(QStringLiteral("5150"));

        // Column 1 is the note, column 2 the count that is typed and column 3 the resulting
        // amount, so 10 in the row of the 500 note gives 5000.00.
        typeInCell(grid, rowOf(grid, QStringLiteral("500")), 2, QStringLiteral("10"));
        typeInCell(grid, rowOf(grid, QStringLiteral("Coins")), 2, QStringLiteral("150"));
        QCOMPARE(grid->text(rowOf(grid, QStringLiteral("500")), 3), QStringLiteral("5000.00"));
        // For coins the count is itself a sum of rupees, so the typed 150 is shown with two
        // decimals in the count column.
        QCOMPARE(grid->text(rowOf(grid, QStringLiteral("Coins")), 2), QStringLiteral("150.00"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("5150.00"));

        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // After a successful save the window leaves the entry and waits idle, ready for the search
        // and the display by number that follow.
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The query has no condition and relies on this voucher being the one row in File1.
        const long long id =
            GetSqlValue(pr, s.cnDat, QStringLiteral("Select File1Id from File1")).toLongLong();
        // Two rows, for the 500 note and the coins. The denominations left at zero are not stored.
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select Count(*) from File4 where File1Id = ?"), {id}),
                 2.0);

        // Search: the older list, without the account column, answers it.
        QTimer::singleShot(0, [] {
            // The search window is modal, so the click that opens it does not return until it
            // closes. This function is queued beforehand and runs inside the modal window's own
            // event loop, where it checks the picker and accepts it.
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->objectName(), QStringLiteral("frmSearchVchr"));
            // At 96 dots per inch a pixel is 15 twips: 4755 / 15 = 317 and 6060 / 15 = 404.
            QCOMPARE(picker->size(), QSize(317, 404));  // 4755 x 6060 twips
            picker->cmdOk->click();
        });
        QTest::mouseClick(button("cmdVchr3"), Qt::LeftButton);
        QCOMPARE(w->lngFile1Id, id);
        // Cancel empties the window, so the next step shows that typing the number loads the
        // voucher, and not that it was still there from the search.
        QTest::mouseClick(button("cmdVchr7"), Qt::LeftButton);

        // Shown by its number: the stored rows only; Edit completes the count.
        pr.clear();
        box("txtDocNo1")->setText(QStringLiteral("1"));
        // The signal is emitted by hand because setText does not raise it. It stands for the user
        // leaving the number field.
        Q_EMIT box("txtDocNo1")->editingFinished();
        QCOMPARE(w->lngFile1Id, id);
        // Rows count from 0: the 500 note is in row 0 and the coins are in row 1, the order in
        // which they were saved.
        QCOMPARE(grid->rows(), 2);
        QCOMPARE(grid->text(1, 1), QStringLiteral("Coins"));
        // A count read back appears as the plain number 150, unlike the 150.00 shown after typing
        // it. The amount column has two decimals either way.
        QCOMPARE(grid->text(1, 2), QStringLiteral("150"));
        QCOMPARE(grid->text(1, 3), QStringLiteral("150.00"));
        pr.answerText(QStringLiteral("del"));
        QTest::mouseClick(button("cmdVchr1"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QVERIFY(grid->rows() > 2);
        // The denominations added for the edit follow the two stored rows, so row 2 is the first
        // of them and has no count yet.
        QCOMPARE(grid->text(2, 3), QStringLiteral("0.00"));
        // The count still adds up to 5150, so an amount of 1000 must be refused. The edit stays
        // open after the refusal, and the test goes on to correct the count.
        box("txtAmt")->setText(QStringLiteral("1000"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Total Amount is not matching.")});
        // Two notes of 500 and no coins make the 1000 typed as the amount.
        typeInCell(grid, 0, 2, QStringLiteral("2"));
        typeInCell(grid, 1, 2, QStringLiteral("0"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        // The coins at zero are left out of the save, so the 500 row is what remains. The count
        // reads "2.0" because SQLite writes a real number with its decimal point when it is joined
        // to text.
        QCOMPARE(
            GetSqlText(pr, s.cnDat,
                       QStringLiteral("Select Note || ':' || Nos from File4 where File1Id = ?"),
                       {id}),
            QStringLiteral("500:2.0"));

        // Delete: password, confirmation, gone.
        box("txtDocNo1")->setText(QStringLiteral("1"));
        // The voucher is loaded by its number again after the save, which gives Delete a voucher
        // to work on.
        Q_EMIT box("txtDocNo1")->editingFinished();
        pr.clear();
        pr.answerText(QStringLiteral("del"));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr2"), Qt::LeftButton);
        // The confirmation question is recorded as well, so just the last text is compared.
        QCOMPARE(pr.texts().last(), QStringLiteral("Voucher Deleted."));
        // The counts in File4 must go together with the voucher's row in File1, leaving no count
        // behind without its voucher.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from File4")), 0.0);
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from File1")), 0.0);
    }

    // The same screen class serves both directions, and the kind passed to it decides the title
    // and the need for a cheque. These windows are built directly, without the main window's menu.
    void withdrawalNeedsItsChequeAndIsDrilledTo() {
        test::Program p;
        Session& s = *p.session;
        prepareDepositBank(s);
        ScriptedPrompter& pr = p.data.prompter();
        CashVoucherScreen w(s, vouchers::cashWithdrawKind());
        w.show();
        test::settle();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cash Withdraw"));
        // findChild gives null when no such child exists, so this proves that the button is not
        // created at all rather than just hidden.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdUp")));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("txtBnkCode"));
        code->setText(QStringLiteral("BA"));
        test::tabFromTo(code, w.findChild<QLineEdit*>(QStringLiteral("txtAmt")));
        w.findChild<QLineEdit*>(QStringLiteral("txtAmt"))->setText(QStringLiteral("250"));
        pr.clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr6")), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Enter Cheque No.")});
        // A refusal also moves the focus to the field it is about, here the cheque number.
        QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget*>(QStringLiteral("txtChq")));
        // The refused voucher is still being entered, so the missing number can be filled in and
        // saved again without retyping the bank and the amount.
        w.findChild<QLineEdit*>(QStringLiteral("txtChq"))->setText(QStringLiteral("777"));
        pr.clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdVchr6")), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        const long long id =
            GetSqlValue(pr, s.cnDat, QStringLiteral("Select File1Id from File1")).toLongLong();

        // The ledger's drill-down opens the withdrawal at that voucher.
        CashVoucherScreen drilled(s, vouchers::cashWithdrawKind(), id);
        // Passing the id to the constructor is enough to load the voucher. The window is neither
        // shown nor clicked before its fields are read.
        QCOMPARE(drilled.lngFile1Id, id);
        QCOMPARE(drilled.findChild<QLineEdit*>(QStringLiteral("txtChq"))->text(),
                 QStringLiteral("777"));
        // The amount was typed as 250 and comes back with two decimals, which shows that it was
        // read from the saved voucher.
        QCOMPARE(drilled.findChild<QLineEdit*>(QStringLiteral("txtAmt"))->text(),
                 QStringLiteral("250.00"));
    }

    // Escape never drops a half-typed voucher unasked: the window asks its
    // own question and keeps the work on No. Cancel drops it at once.
    void escapeAsksAndCancelDropsATypedVoucher() {
        test::Program p;
        prepareDepositBank(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(QStringLiteral("mnuCsDepEnt2"));
        test::settle();
        // A QPointer becomes null when its object is destroyed. The last check needs that to see
        // that the window is really gone, where a plain pointer would be left dangling.
        QPointer<QMdiSubWindow> frame(p.window->mdiArea()->currentSubWindow());
        auto* w = qobject_cast<CashVoucherScreen*>(frame->widget());
        QVERIFY(w);
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr0")), Qt::LeftButton);
        test::settle();
        auto* amount = w->findChild<QLineEdit*>(QStringLiteral("txtAmt"));
        amount->setFocus();
        // The amount is typed with key events into the focused field, as a user would do it, so
        // the voucher counts as half typed when Escape arrives.
        QTest::keyClicks(amount, QStringLiteral("500"));
        pr.clear();
        pr.answer(MsgAnswer::No);
        QTest::keyClick(amount, Qt::Key_Escape);
        test::settle();
        // After the answer No both the window and the typed 500 must still be there.
        QVERIFY(frame);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Are you sure to quit?")});
        QCOMPARE(amount->text(), QStringLiteral("500"));
        // Cancel returns to the empty state without a question.
        pr.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr7")), Qt::LeftButton);
        test::settle();
        QVERIFY(pr.texts().isEmpty());
        QVERIFY(amount->text().isEmpty());
        // Nothing has been typed since Cancel, so this Escape closes the window without a
        // question. From here on the window and its fields no longer exist, and neither w nor
        // amount may be used.
        QTest::keyClick(w, Qt::Key_Escape);
        test::settle();
        QVERIFY(pr.texts().isEmpty());
        QVERIFY(!frame);
    }

    // A window destroyed with the focus in a field looks nothing up and asks
    // nothing as it goes: an unknown number on a shown window, an unknown
    // bank code during an entry.
    void windowGoingWithTheFocusInAFieldAsksNothing() {
        test::Program p;
        Session& s = *p.session;
        prepareDepositBank(s);
        ScriptedPrompter& pr = p.data.prompter();
        for (const char* field : {"txtDocNo1", "txtBnkCode"}) {
            // The window is created on the heap because the test deletes it itself, at a moment
            // when the field still has the focus.
            auto* w = new CashVoucherScreen(s, vouchers::cashDepositKind());
            w->show();
            // Qt reports a focus widget just for the active window, so without this the focus
            // check below could fail.
            w->activateWindow();
            test::settle();
            auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(field));
            if (box->objectName() == QLatin1String("txtBnkCode")) {
                // The bank code is tried with an entry under way, so Add is pressed and confirmed
                // first. The number field is tried on a window that has just been shown.
                pr.answer(MsgAnswer::Yes);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdVchr0")),
                                  Qt::LeftButton);
            }
            box->setFocus();
            test::settle();
            QCOMPARE(QApplication::focusWidget(), box);
            // The text is set while the field keeps the focus, so the unknown 99 has not been
            // looked up when the window is deleted. Losing the focus during destruction is what
            // could start that lookup.
            box->setText(QStringLiteral("99"));
            pr.clear();
            delete w;
            QVERIFY2(pr.texts().isEmpty(), field);
        }
    }

    void renumberingIsOfferedUnderUtilities() {
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        // Voucher 1 gets number 9 and 2 May, voucher 2 gets number 8 and 1 May. The order by
        // number or date is therefore the reverse of the order by id, and the final check can tell
        // them apart.
        for (int i = 0; i < 2; ++i)
            execRow(
                s.cnDat,
                QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, "
                               "SttsId, DocDate) Values (?, '62', 'CD', ?, ?, ?, '1', ?)"),
                {i + 1, 9 - i, s.intSelNewId, s.intSelOldId,
                 QDate(2023, 5, 2 - i).toString(Qt::ISODate)});
        p.window->dispatcher()->trigger(QStringLiteral("mnuReNum1"));
        test::settle();
        auto* w = qobject_cast<FrmReNumVchr*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("ReNumber Vouchers"));
        auto* vouchers = w->findChild<QComboBox*>(QStringLiteral("CboDocFile1"));
        vouchers->setCurrentIndex(vouchers->findText(QStringLiteral("Cash Deposit")));
        w->findChild<QPushButton*>(QStringLiteral("CmdShowFile1"))->click();
        auto* prefixes = w->findChild<QListWidget*>(QStringLiteral("LstPref"));
        // Both vouchers carry the prefix CD, which is listed once and is already selected.
        QCOMPARE(prefixes->count(), 1);
        QCOMPARE(prefixes->currentItem()->text(), QStringLiteral("CD"));
        auto* renumber = w->findChild<QPushButton*>(QStringLiteral("CmdReNum"));
        pr.clear();
        renumber->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Enter Number To Start From.")});
        // The stray x does not affect the result: the numbering still starts at 1.
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TxtDocNo")),
                         QStringLiteral("1x"));
        w->findChild<QLineEdit*>(QStringLiteral("TxtNewPref"))->setText(QStringLiteral("DP"));
        pr.clear();
        renumber->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Vouchers Renumbered.")});
        // Read in order of id, voucher 1 has become DP2 and voucher 2 DP1. The lower old number
        // and earlier date came first, and the new prefix replaced CD.
        QCOMPARE(GetSqlText(pr, s.cnDat,
                            QStringLiteral("Select group_concat(DocPref || DocNo) from (Select "
                                           "DocPref, DocNo from File1 Order By File1Id)")),
                 QStringLiteral("DP2,DP1"));
    }
};

// The class is declared in a .cpp file and has Q_OBJECT, so the generated moc code must be
// included here, after the class.
HALCYRA_SCREEN_TEST(CashDepositScreenTest)
#include "cash_deposit_screen_test.moc"
