// The bill-wise windows as a clerk meets them offscreen: the adjustment
// dialog a new invoice shows before its save, and the account-wise matching
// window with its reset.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "accounts/bill_account_screen.h"
#include "accounts/bill_adjust_screen.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// The one account the tests in this file use. Items and documents carry it as their ActId, which
// is how an open item comes to be offered against a document.
constexpr long long kParty = 9101;

// Puts the account into the master tables with the user code AC, which the matching window's tests
// type to find it. QVERIFY in a helper returns from the helper alone: after a failed insert the
// test is marked failed but still runs on.
void addParty(Session& s) {
    QVERIFY(execSql(s.cnMst,
                    QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                   "ActUsrCode1) VALUES (?, ?, ?, 'ACME', 4, 'AC')"),
                    {kParty, s.intSelNewId, s.intSelOldId}));
}

// Writes an open item straight into AgA1, with no voucher behind it, so a later reset finds
// nothing to rebuild it from. Effect "1" lands in the debit list and "2" in the credit list. A
// docId of -1 makes an opening item, which gets File1Id 0 where the others get 1.
void addItem(Session& s, long long id, int docId, const QString& pref, long long no,
             const QString& date, const QString& effect, double amount) {
    QVERIFY(execSql(s.cnDat,
                    QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                                   "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, "
                                   "DocAmt, DocRmk, AgA1Ext) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, "
                                   "?, 4, ?, ?, ?, '', '        ')"),
                    {id, s.intSelNewId, s.intSelOldId, docId, pref, no, date, date,
                     docId == -1 ? 0 : 1, kParty, effect, amount}));
}

// A new sales invoice of 1,180.00 on the party.
BillWiseDoc newInvoice(const Session& s) {
    BillWiseDoc invoice;
    invoice.newId = s.intSelNewId;
    invoice.oldId = s.intSelOldId;
    invoice.actId = kParty;
    // The invoice debits the party, so the dialog offers the party's items of the opposite effect
    // "2", its credits.
    invoice.ownEffect = QStringLiteral("1");
    invoice.oppositeEffect = QStringLiteral("2");
    invoice.docId = 161;
    invoice.docPref = QStringLiteral("S");
    invoice.docNo = 1;
    invoice.docDate = invoice.dueDate = QDate(2023, 5, 1);
    invoice.file1Id = 5;
    invoice.amount = Money::fromDouble(1180);
    return invoice;
}

// Shows the dialog for the document, runs `act` on it once it is up and
// answers whether its amounts were taken; it does not stay open after.
bool takenFromDialog(Program& p, const BillWiseDoc& doc,
                     const std::function<void(FrmBilAdjDoc*)>& act) {
    // The timer has to be queued before AskBillWiseAdjustments is called: that call blocks in the
    // dialog's own event loop, and the lambda runs inside it. Capturing by reference holds because
    // the call returns while the locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmBilAdjDoc*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The destructor also runs when a check returns early, and a QVERIFY that fails inside act
        // leaves act alone. Without this the modal loop would wait for a clerk and the test would
        // hang.
        struct Closer {
            QDialog* d;
            ~Closer() {
                if (d->isVisible()) d->done(QDialog::Rejected);
            }
        } closer{w};
        settle();  // the dialog is filled and up, as the clerk finds it
        act(w);
    });
    // Two things must hold for true: the dialog was accepted and it handed over answers. A
    // rejected dialog ends at the first return, whatever had been typed in it.
    BillWiseAnswers answers;
    if (!AskBillWiseAdjustments(p.window.get(), *p.session, {{doc, PopGridMode::NewDocument}},
                                answers))
        return false;
    return !answers.isEmpty();
}

// Types an amount into the adjusted cell of the first row, Enter included.
void typeAdjusted(FrmBilAdjDoc* w, const QString& amount) {
    // The first digit goes to the grid, which opens the cell's editor with it, and the rest goes
    // to that editor. For "200" the grid gets "2" and the editor gets "00". The cursor is placed
    // first because the key acts on the current cell.
    w->Fg->setFocus();
    w->Fg->placeCursor(0, AdjustmentGrid::kAdjusted);
    QTest::keyClicks(w->Fg, amount.left(1));
    QVERIFY(w->Fg->editor());
    QTest::keyClicks(w->Fg->editor(), amount.mid(1));
    QTest::keyClick(w->Fg->editor(), Qt::Key_Return);
}

// Reads one figure from the year's tables, so a test can compare what was stored with what the
// window shows.
double number(Session& s, const QString& sql) {
    return shownRead(appPrompter(),
                     [&](WriteResult& st) { return GetSqlNumber(s.cnDat, sql, {}, st); });
}

}  // namespace

// QTest runs the private slots as the tests. Programs are built inside the slots, one for each
// case in the table-driven test, so rows and recorded prompts do not carry over. Q_OBJECT in a
// .cpp needs the .moc include at the end of the file.
class BillAdjustScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Follows one set of figures from the dialog to the tables: an invoice of 1180 against an
    // opening credit of 500 leaves 680. The dialog must show that split, and the save must store
    // 500 as an adjustment and 680 as the invoice's open item.
    void aNewInvoiceSettlesTheOpeningCreditFromTheDialog() {
        Program p;
        Session& s = *p.session;
        addParty(s);
        addItem(s, 1, -1, QString(), 0, QStringLiteral("2023-04-01"), QStringLiteral("2"), 500);
        const BillWiseDoc invoice = newInvoice(s);

        // Set inside the lambda and checked after the call. A failed QVERIFY in the lambda only
        // leaves the lambda, so this flag shows that the dialog was really found.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmBilAdjDoc*>(QApplication::activeModalWidget());
            QVERIFY(w);
            // Whatever fails below, the dialog does not stay open.
            struct Closer {
                QDialog* d;
                ~Closer() {
                    if (d->isVisible()) d->reject();
                }
            } closer{w};
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Bill Wise Adjustment"));
            QCOMPARE(w->lblAccount->text(), QStringLiteral("ACME"));
            QCOMPARE(w->Fg->rows(), 1);
            QCOMPARE(w->Fg->text(0, 2), QString());  // an opening item has no number
            // Column 4 is the item's amount and column 6 the adjusted part. A new document is
            // spread as the dialog opens, so the whole 500 is already taken and 1180 - 500 = 680
            // stays unadjusted.
            QCOMPARE(w->Fg->text(0, 4), QStringLiteral("500.00"));
            QCOMPARE(w->Fg->text(0, 6), QStringLiteral("500.00"));
            QCOMPARE(w->lblUnAdjust->text(), QStringLiteral("680.00"));
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Fg));
            // 700 is more than the item: refused, the editor stays open.
            w->Fg->setFocus();
            w->Fg->placeCursor(0, 6);
            // A minus must not get into the amount. Either outcome passes, no editor at all or an
            // empty one, and an editor that did open is closed so that the next key starts afresh.
            QTest::keyClick(w->Fg, Qt::Key_Minus);
            QVERIFY(!w->Fg->editor() || w->Fg->editor()->property("text").toString().isEmpty());
            if (w->Fg->editor()) w->Fg->closeEditor();
            // The 7 opens the editor and "00" completes 700, which is above the item's 500.
            QTest::keyClick(w->Fg, Qt::Key_7);
            QVERIFY(w->Fg->editor());
            QTest::keyClicks(w->Fg->editor(), QStringLiteral("00"));
            QTest::keyClick(w->Fg->editor(), Qt::Key_Return);
            QVERIFY(p.data.prompter().showed(
                QStringLiteral("Adjusted amount can not be more than Doc Amount.")));
            // The refused text is still in the editor here, so it is closed before the buttons are
            // used; the cell goes back to its amount.
            QVERIFY(w->Fg->editor());
            w->Fg->closeEditor();
            // On account and back: Auto Adjust spreads again.
            w->ChZero->click();
            // Ticking ChZero puts the whole invoice on account: the row drops to zero and Auto
            // Adjust is disabled. After it is unticked, the button spreads the 500 again.
            QCOMPARE(w->Fg->text(0, 6), QStringLiteral("0.00"));
            QVERIFY(!w->CmdAdjust->isEnabled());
            w->ChZero->click();
            w->CmdAdjust->click();
            QCOMPARE(w->Fg->text(0, 6), QStringLiteral("500.00"));
            // F12 accepts the dialog, which makes the blocked AskBillWiseAdjustments below return
            // true.
            QTest::keyClick(w->Fg, Qt::Key_F12);
        });
        BillWiseAnswers answers;
        QVERIFY(AskBillWiseAdjustments(p.window.get(), s, {{invoice, PopGridMode::NewDocument}},
                                       answers));
        QVERIFY(shown);
        QVERIFY(!answers.isEmpty());
        {
            // PopGrid takes no answers as an argument; they reach it through this scope, which
            // therefore has to be alive while it runs. The inner block ends the scope and the
            // transaction before the tables are read.
            BillWiseAnswerScope scope(answers);
            Transaction tx(s.cnDat);
            RowWriter year(s.cnDat);
            WriteResult st;
            QVERIFY(PopGrid(year, s.cnMst, invoice, PopGridMode::NewDocument, st));
            QVERIFY(tx.commit());
        }
        // AgA1Id 1 is the opening credit. The invoice's 500 is stored against that item, and its
        // own AgA1 row keeps the remaining 680.
        QCOMPARE(number(s, QStringLiteral("SELECT SUM(AdjAmt) FROM AgA2 WHERE DocNo = 1 AND "
                                          "DocId = 161 AND AgA1Id = 1")),
                 500.0);
        QCOMPARE(number(s, QStringLiteral("SELECT DocAmt FROM AgA1 WHERE DocId = 161")), 680.0);
    }

    // Escape and the close box drop the dialog's amounts only after asking
    // once they were changed; F12 takes them unasked, and an untouched
    // dialog closes unasked. An amount left by Tab is dropped and the
    // cursor stays on it.
    void changedAmountsAreAskedForBeforeTheyAreDropped() {
        const QString question = QStringLiteral("The changes are not saved. Are you sure to Quit?");
        // One way of leaving the dialog. With two answers queued, leave runs twice: the No must
        // keep the dialog open and the Yes must close it, so the question is counted twice. The
        // other cases leave once and are not asked.
        struct Case {
            const char* name;
            bool typed;
            std::function<void(FrmBilAdjDoc*)> leave;
            QList<MsgAnswer> answers;  // to the question, one per leaving
            int asked;
            bool taken;
        };
        auto escape = [](FrmBilAdjDoc* w) { QTest::keyClick(w->Fg, Qt::Key_Escape); };
        auto closeBox = [](FrmBilAdjDoc* w) { w->close(); };
        auto f12 = [](FrmBilAdjDoc* w) { QTest::keyClick(w->Fg, Qt::Key_F12); };
        const Case cases[] = {
            {"untouched, Escape", false, escape, {}, 0, false},
            {"typed, Escape", true, escape, {MsgAnswer::No, MsgAnswer::Yes}, 2, false},
            {"typed, close box", true, closeBox, {MsgAnswer::No, MsgAnswer::Yes}, 2, false},
            {"typed, F12", true, f12, {}, 0, true},
        };
        // A fresh Program per case starts the prompter's list of texts empty, which the count of
        // the question relies on. The answers are queued before the dialog opens because the
        // question comes up while the dialog is blocking.
        for (const Case& c : cases) {
            Program p;
            Session& s = *p.session;
            addParty(s);
            addItem(s, 1, -1, QString(), 0, QStringLiteral("2023-04-01"), QStringLiteral("2"), 500);
            for (MsgAnswer a : c.answers) p.data.prompter().answer(a);
            bool stayedAfterNo = false;
            const bool taken = takenFromDialog(p, newInvoice(s), [&](FrmBilAdjDoc* w) {
                // The opening spread put 500 in the cell, so 200 is a real change. The 3 then
                // opens the editor a second time and Tab leaves it: the cell must still read
                // 200.00, with the focus on the grid.
                if (c.typed) {
                    typeAdjusted(w, QStringLiteral("200"));
                    QCOMPARE(w->Fg->text(0, AdjustmentGrid::kAdjusted), QStringLiteral("200.00"));
                    QTest::keyClick(w->Fg, Qt::Key_3);
                    QVERIFY(w->Fg->editor());
                    QTest::keyClick(w->Fg->editor(), Qt::Key_Tab);
                    settle();
                    QVERIFY2(!w->Fg->editor(), c.name);
                    QVERIFY2(w->focusWidget() == w->Fg, c.name);
                    QCOMPARE(w->Fg->text(0, AdjustmentGrid::kAdjusted), QStringLiteral("200.00"));
                }
                c.leave(w);
                // With fewer than two answers the first leave has already closed the dialog.
                // Otherwise the No was just given, so the dialog's state is noted before it is
                // left again with the Yes.
                if (c.answers.size() < 2) return;
                stayedAfterNo = w->isVisible();
                c.leave(w);
            });
            // The case name is passed as the failure text, since the loop alone would not tell
            // which case failed.
            QVERIFY2(p.data.prompter().texts().count(question) == c.asked, c.name);
            QVERIFY2(taken == c.taken, c.name);
            if (c.answers.size() == 2) QVERIFY2(stayedAfterNo, c.name);
        }
    }

    // Settles a bill of 1000 with receipts of 400 and 700. Of the second receipt 600 is used, so
    // 100 stays open, and the reset then clears both adjustments.
    void theAccountWindowMatchesByHandAndResets() {
        Program p;
        Session& s = *p.session;
        addParty(s);
        addItem(s, 1, 161, QStringLiteral("S"), 1, QStringLiteral("2023-04-01"),
                QStringLiteral("1"), 1000);
        addItem(s, 2, 67, QStringLiteral("RV"), 1, QStringLiteral("2023-04-05"),
                QStringLiteral("2"), 400);
        addItem(s, 3, 67, QStringLiteral("RV"), 2, QStringLiteral("2023-04-06"),
                QStringLiteral("2"), 700);
        auto* w = p.fromMenu<FrmBilAdjAct>(QStringLiteral("mnuBWAdj2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Bill Wise Account Adjustment"));
        // The list is disabled until a party is chosen. The code is typed in lower case and still
        // finds ACME, whose items then fill both lists.
        QVERIFY(!w->LUnAdDr->isEnabled());
        w->TxtParty->setText(QStringLiteral("ac"));
        QVERIFY(w->TxtParty_Validate());
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("ACME"));
        QCOMPARE(w->LUnAdDr->topLevelItemCount(), 1);
        QCOMPARE(w->LUnAdCr->topLevelItemCount(), 2);
        // The credit total adds up both receipts, 400 + 700.
        QCOMPARE(w->lblTotCr->text(), QStringLiteral("1100.00"));

        w->LUnAdDr->topLevelItem(0)->setCheckState(0, Qt::Checked);  // the target
        // A ticked debit becomes the target and its list is disabled, so no second target can be
        // ticked. Adjust is enabled already, but with no credit ticked it only brings the message
        // checked next.
        QVERIFY(!w->LUnAdDr->isEnabled() && w->CmdAdjust->isEnabled());
        w->CmdAdjust->click();
        QVERIFY(p.data.prompter().showed(
            QStringLiteral("You have not selected any record for adjustment.")));
        // Both receipts together make 1100, 100 above the target, so the second has to be reduced
        // before Adjust can go through.
        for (int i = 0; i < 2; ++i) w->LUnAdCr->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // 700 typed down to 600 on the second receipt.
        w->LUnAdCr->setFocus();
        w->LUnAdCr->setCurrentItem(w->LUnAdCr->topLevelItem(1));
        // As in the dialog's grid, the first digit opens the editor, here txtGrid, and the rest is
        // typed into it. Enter writes the amount back to column 4 of the current row.
        QTest::keyClick(w->LUnAdCr, Qt::Key_6);
        QVERIFY(w->txtGrid->isVisible());
        QTest::keyClicks(w->txtGrid, QStringLiteral("00"));
        QTest::keyClick(w->txtGrid, Qt::Key_Return);
        QCOMPARE(w->LUnAdCr->topLevelItem(1)->text(4), QStringLiteral("600.00"));
        w->CmdAdjust->click();
        QCOMPARE(number(s, QStringLiteral("SELECT SUM(AdjAmt) FROM AgA2 WHERE AgA1Id = 1")),
                 1000.0);
        // The fully settled bill moves to LToAd. The 400 receipt is used up and leaves the credit
        // list; the other stays with 700 - 600 = 100.
        QCOMPARE(w->LToAd->topLevelItemCount(), 1);
        QCOMPARE(w->LUnAdCr->topLevelItemCount(), 1);
        QCOMPARE(w->LUnAdCr->topLevelItem(0)->text(4), QStringLiteral("100.00"));

        // Reset: No changes nothing; Yes rebuilds from the postings (none here).
        p.data.prompter().answer(MsgAnswer::No);
        w->cmdReset->click();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("This will remove all bill adjustment of ACME.\rDo you want to "
                                "continue?"));
        // After the No, both adjustment rows are still there, one per receipt.
        QCOMPARE(number(s, QStringLiteral("SELECT COUNT(*) FROM AgA2")), 2.0);
        p.data.prompter().answer(MsgAnswer::Yes);
        w->cmdReset->click();
        // The last text is now the closing message, so the question was answered and the reset ran
        // through.
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Reset completed."));
        QCOMPARE(number(s, QStringLiteral("SELECT COUNT(*) FROM AgA2")), 0.0);
        // The bill was inserted without a voucher, so the reset removes it and has nothing to
        // write in its place.
        QCOMPARE(w->LUnAdDr->topLevelItemCount(), 0);
        w->CmdClose->click();
        settle();
    }

    // The amount editor filters what is typed, not the keys that move or
    // delete in it; Tab leaves it as any control is left: the typing dropped
    // and the focus back on its list.
    void theAmountEditorFiltersTypingAndIsLeftByTab() {
        // One bill of 1000 and one receipt of 700, whose amount is edited and then left by Tab.
        Program p;
        Session& s = *p.session;
        addParty(s);
        addItem(s, 1, 161, QStringLiteral("S"), 1, QStringLiteral("2023-04-01"),
                QStringLiteral("1"), 1000);
        addItem(s, 2, 67, QStringLiteral("RV"), 1, QStringLiteral("2023-04-05"),
                QStringLiteral("2"), 700);
        auto* w = p.fromMenu<FrmBilAdjAct>(QStringLiteral("mnuBWAdj2"));
        QVERIFY(w);
        w->TxtParty->setText(QStringLiteral("AC"));
        QVERIFY(w->TxtParty_Validate());
        w->LUnAdDr->topLevelItem(0)->setCheckState(0, Qt::Checked);
        w->LUnAdCr->topLevelItem(0)->setCheckState(0, Qt::Checked);
        w->LUnAdCr->setFocus();
        w->LUnAdCr->setCurrentItem(w->LUnAdCr->topLevelItem(0));
        QTest::keyClick(w->LUnAdCr, Qt::Key_6);
        QVERIFY(w->txtGrid->isVisible());
        // The letter, the quote and the minus are filtered out, and the 5 joins the 6 that opened
        // the editor: 65.
        QTest::keyClicks(w->txtGrid, QStringLiteral("a'-5"));
        QCOMPARE(w->txtGrid->text(), QStringLiteral("65"));
        // Home puts the cursor in front, the 1 makes 165, and Delete removes the 6 behind it: 15.
        // The result would differ if the filter swallowed either key.
        QTest::keyClick(w->txtGrid, Qt::Key_Home);
        QTest::keyClick(w->txtGrid, Qt::Key_1);
        QTest::keyClick(w->txtGrid, Qt::Key_Delete);
        QCOMPARE(w->txtGrid->text(), QStringLiteral("15"));
        QTest::keyClick(w->txtGrid, Qt::Key_Tab);
        settle();
        QVERIFY(!w->txtGrid->isVisible());
        // The 15 is gone: the row still shows the receipt's full 700, and the keyboard is back on
        // the list, not on the next control.
        QCOMPARE(QApplication::focusWidget(), w->LUnAdCr);
        QCOMPARE(w->LUnAdCr->topLevelItem(0)->text(4), QStringLiteral("700.00"));
        w->CmdClose->click();
        settle();
    }
};

HALCYRA_SCREEN_TEST(BillAdjustScreensTest)
#include "bill_adjust_screen_test.moc"
