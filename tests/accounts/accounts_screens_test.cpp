// The account windows as a user meets them offscreen: the account master
// from its menu item with the profit-share window and the search list, the
// group master, and a party added from a document screen.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "accounts/account_group_screen.h"
#include "accounts/account_screen.h"
#include "accounts/accounts_screens.h"
#include "accounts/bill_adjust_screen.h"
#include "accounts/opening_balance_screen.h"
#include "accounts/opening_breakup_screen.h"
#include "accounts/profit_share_screen.h"
#include "app/program_screens.h"
#include "company/company.h"
#include "company/company_select.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/group_dialogs_screen.h"
#include "masters/product_parts_screen.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "printing/print_format_screen.h"
#include "program_fixture.h"
#include "sales/bank_info_screen.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "test_support.h"

using namespace hal;

namespace {

using test::settle;

// Runs `act` on the modal window of type W once it is shown.
template <class W>
void whenShown(std::function<void(W*)> act) {
    // The zero timer fires when an event loop next runs, and that is the modal window's own loop.
    // So this must be called before the click that opens the window, because that click does not
    // return until the window closes. Locals captured by reference in act must still be alive
    // then.
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        // A failed check leaves this lambda and not the test, so a caller that must know whether
        // the window came up sets a flag of its own in act.
        QVERIFY2(w, "the modal window did not open");
        act(w);
    });
}

using test::Program;

// Types into the current cell of a grid: the first key opens the editor,
// the rest go into it, Enter commits.
void typeCell(EntryGrid* grid, int row, int column, const QString& text) {
    // The editor stays open when the grid refuses the text, so after a refused entry the caller
    // has to call closeEditor() before it types into another cell. A failed check returns from
    // this helper only, and the test goes on.
    grid->setFocus();
    grid->placeCursor(row, column);
    QTest::keyClick(grid, text.at(0).toLatin1());
    QVERIFY(grid->editor());
    if (text.size() > 1) QTest::keyClicks(grid->editor(), text.mid(1));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
}

}  // namespace

// Every test slot builds its own Program, so no rows, windows or prompter messages pass from one
// test to the next. Windows are driven through their real controls, and results are read back from
// the database.
class AccountsScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aCapitalAccountFromTheMenuAsksItsShareAndIsFoundBySearch() {
        Program p;
        auto* screen = p.fromMenu<frmActMst>(QStringLiteral("mnuActMst2"));
        QVERIFY(screen);
        QVERIFY(!screen->txtActName->isEnabled());
        QCOMPARE(screen->focusWidget(), screen->cmdNew);  // not an option button
        screen->cmdNew->click();
        QCOMPARE(screen->lblId->text(), QStringLiteral("31"));
        // Focus can be tested only when the window is active, which an offscreen run does not
        // promise, so an inactive window is accepted too.
        QVERIFY(screen->txtActName->hasFocus() || !screen->isActiveWindow());
        // Typed key by key, because the box drops the apostrophe while the text is being entered.
        QTest::keyClicks(screen->txtActName, QStringLiteral("Ravi's Capital"));
        QCOMPARE(screen->txtActName->text(), QStringLiteral("Ravis Capital"));  // no apostrophe
        screen->cmbGrp->setCurrentIndex(
            screen->cmbGrp->findText(QStringLiteral("Capital Account")));
        QVERIFY(screen->FrameActMst->isEnabled());  // a LIAB group
        screen->txtCrAmt->setText(QStringLiteral("5000"));

        bool asked = false;
        // Must be queued before cmdSave is clicked below, as the share window opens inside that
        // click.
        whenShown<FrmProfitShrDist>([&](FrmProfitShrDist* w) {
            asked = true;
            QCOMPARE(w->Fg->rows(), 2);  // this account and the blank row
            QCOMPARE(w->Fg->text(0, 1), QStringLiteral("Ravis Capital"));
            QCOMPARE(w->Fg->text(0, 2), QStringLiteral("0.00"));
            // The first click meets a total of 0 and the last one in this lambda a total of 100.
            // One visit thus covers both the refusal and the acceptance.
            w->CmdSave->click();  // a total of 0 is refused, the window stays
            QVERIFY(w->isVisible());
            // The share is typed over its cell: a key opens the editor, Enter
            // writes it with two decimals and goes to the next row.
            w->Fg->setFocus();
            w->Fg->placeCursor(0, 2);
            // The "1" opens the editor and stays in it; "0x0" then adds two zeros and loses the x.
            // That leaves 100, written as 100.00.
            QTest::keyClick(w->Fg, Qt::Key_1);
            QVERIFY(w->Fg->editor());
            QTest::keyClicks(w->Fg->editor(), QStringLiteral("0x0"));  // the letter is not taken
            QTest::keyClick(w->Fg->editor(), Qt::Key_Return);
            QCOMPARE(w->Fg->text(0, 2), QStringLiteral("100.00"));
            QCOMPARE(w->LblNet->text(), QStringLiteral("100.00"));
            QCOMPARE(w->Fg->currentIndex().row(), 1);
            QTest::keyClick(w->Fg, Qt::Key_5);  // the blank row takes no share
            QVERIFY(!w->Fg->editor());
            w->CmdSave->click();
        });
        screen->cmdSave->click();
        settle();
        // Without the flag the test could pass this point with the share window never having
        // opened.
        QVERIFY(asked);
        QVERIFY(p.data.prompter().showed(
            QStringLiteral("Please make total of all profit share as 100")));
        // One save must leave the account, its limit and its share behind, the share under the id
        // that was only proposed when the share window was shown.
        QCOMPARE(p.count("ActMst", "ActId = 31 AND ActGrpId = 1 AND ActName = 'Ravis Capital'"), 1);
        QCOMPARE(p.count("ActLimit", "ActId = 31 AND ActLimitDr = 5000"), 1);
        QCOMPARE(p.count("ActExt", "ActId = 31 AND CapShare = 100"), 1);
        QVERIFY(screen->lblId->text().isEmpty());  // idle again
        QCOMPARE(screen->focusWidget(), screen->cmdNew);

        // The search list is reached as a plain QDialog, so its tree and its button are looked up
        // by object name. Renaming lvS or cmdSelect would break this.
        whenShown<QDialog>([](QDialog* list) {
            auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("lvS"));
            QVERIFY(rows);
            QList<QTreeWidgetItem*> found =
                rows->findItems(QStringLiteral("Ravis Capital"), Qt::MatchExactly, 0);
            QCOMPARE(found.size(), 1);
            rows->setCurrentItem(found.first());
            list->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        screen->cmdSearch->click();
        settle();
        QCOMPARE(screen->lblId->text(), QStringLiteral("31"));
        QCOMPARE(screen->txtActName->text(), QStringLiteral("Ravis Capital"));
        QCOMPARE(screen->cmbGrp->currentText(), QStringLiteral("Capital Account"));
        // A record found by searching is shown for reading: Edit has to be pressed before Save
        // becomes available.
        QVERIFY(screen->cmdEdit->isEnabled() && !screen->cmdSave->isEnabled());
    }

    void aFailedSaveKeepsTheTyping() {
        Program p;
        auto* screen = p.fromMenu<frmActMst>(QStringLiteral("mnuActMst2"));
        screen->cmdNew->click();
        screen->txtActName->setText(QStringLiteral("Patil Traders"));
        screen->cmbGrp->setCurrentIndex(screen->cmbGrp->findText(QStringLiteral("Sundry Debtors")));
        // The trigger makes the limit insert fail, a step that belongs to the same save as the
        // account row. The account must not be left behind without its limit.
        QVERIFY(execSql(p.session->cnMst2, QStringLiteral("CREATE TRIGGER NoLimits BEFORE INSERT "
                                                          "ON ActLimit BEGIN SELECT RAISE(ABORT, "
                                                          "'limits are locked'); END")));
        ScriptedPrompter& said = p.data.prompter();
        // Emptied so that the count of 1 below covers this save alone: the failure is told once
        // and not once for each statement.
        said.clear();
        screen->cmdSave->click();
        settle();
        QCOMPARE(p.count("ActMst", "ActName = 'Patil Traders'"), 0);
        QCOMPARE(screen->txtActName->text(), QStringLiteral("Patil Traders"));
        QVERIFY(screen->cmdSave->isEnabled());
        QCOMPARE(said.shown().size(), 1);
        // Only the start and the end of the message are compared, as the database's own wording
        // stands in between.
        QVERIFY2(said.shown().last().text.startsWith(QStringLiteral("(Saving): ")),
                 qPrintable(said.shown().last().text));
        QVERIFY(said.shown().last().text.endsWith(
            QStringLiteral("\n\nPlease save this bill after some time.")));
        QCOMPARE(said.shown().last().title, QStringLiteral("Informative message"));
    }

    // The credit boxes show 0 each time they are left empty, typed into or
    // not.
    void theCreditBoxesShowZeroWhenLeftEmpty() {
        Program p;
        auto* screen = p.fromMenu<frmActMst>(QStringLiteral("mnuActMst2"));
        QVERIFY(screen);
        // Leaving a box is noticed through focus events, which need the window to be the active
        // one.
        QApplication::setActiveWindow(screen->window());
        screen->cmdNew->click();
        settle();
        // Each box is entered and left with nothing typed, so the 0 must come from leaving it and
        // not from a change of its text.
        for (QLineEdit* box : {screen->txtCrAmt, screen->txtCrDays}) {
            box->setFocus(Qt::TabFocusReason);
            settle();
            screen->txtActName->setFocus(Qt::TabFocusReason);
            settle();
            QCOMPARE(box->text(), QStringLiteral("0"));
        }
        // They take the full stop, the slash and the digits, as typed.
        for (QLineEdit* box : {screen->txtCrAmt, screen->txtCrDays}) {
            box->setFocus(Qt::TabFocusReason);
            box->clear();
            // The letter goes, while the second full stop stays: the filter looks at single
            // characters and does not judge whether the whole is a number.
            QTest::keyClicks(box, QStringLiteral("1a/2.5.5"));
            QCOMPARE(box->text(), QStringLiteral("1/2.5.5"));
        }
    }

    // A box saved to a text column takes, typed or pasted, no more than the
    // column holds: what the box shows is what the save keeps.
    void textBoxesTakeTheirColumnsWidth() {
        Program p;
        auto* account = p.fromMenu<frmActMst>(QStringLiteral("mnuActMst2"));
        account->cmdNew->click();
        account->cmbGrp->setCurrentIndex(
            account->cmbGrp->findText(QStringLiteral("Sundry Debtors")));
        // These windows are built directly, without a menu item. They are declared after p and so
        // are destroyed before the session they refer to.
        frmBankInfo bank(*p.session, 0, p.data.prompter());
        frmAddPrdGrp group(*p.session, 0, 0);
        frmPrdMst parts(*p.session);
        FrmPrntFrmt formats(*p.session);
        struct Case {
            QWidget* window;
            const char* box;
            int width;
        };
        const Case cases[] = {{account, "TxtAdd1", 50},   {account, "TxtMobile", 15},
                              {account, "TxtEccNo", 20},  {account, "txtActName", 50},
                              {&bank, "TxtOurAccNo", 15}, {&bank, "txtChipsAba", 30},
                              {&bank, "TxtBnkName", 200}, {&group, "TxtRemark", 50},
                              {&parts, "TxtName", 40},    {&formats, "txtNewName", 30}};
        // Longer than the widest box, which takes 200, so each paste has something to lose.
        const QString longText = QString(260, QLatin1Char('k'));
        for (const Case& c : cases) {
            auto* box = c.window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            QVERIFY2(box, c.box);
            // Some boxes are disabled until a record is being edited; enabling them here lets the
            // width alone decide what goes in.
            box->setEnabled(true);
            box->clear();
            // Five keys past the width are enough to show that typing stops. Pasting is tried
            // apart from typing because it brings the whole text at once, all 260 letters.
            QTest::keyClicks(box, longText.left(c.width + 5));
            QVERIFY2(box->text().size() == c.width, c.box);
            QGuiApplication::clipboard()->setText(longText);
            box->selectAll();
            box->paste();
            QVERIFY2(box->text() == longText.left(c.width), c.box);
        }
        // The loop has left 50 letters in the name box as well, so a proper name is put back. The
        // group was chosen before the loop, so the save has what its checks ask for.
        account->txtActName->setText(QStringLiteral("Patil Traders"));
        account->cmdSave->click();
        settle();
        // The stored values equal what the boxes showed after the paste, 50 and 15 letters, so
        // nothing was cut unseen during the save.
        QCOMPARE(p.count("ActDet", "MAdd1 = '" + longText.left(50) + "' AND MMobile = '" +
                                       longText.left(15) + "'"),
                 1);
    }

    // The document windows' boxes saved to narrow columns of the year file.
    void documentBoxesTakeTheirColumnsWidth() {
        Program p;
        Session& s = *p.session;
        // Each text holds a menu name and a form name, split at the comma. The rows are stored for
        // the selected company and year before any of the windows below is opened.
        for (const char* form : {"mnuSal1,frmSales165", "mnuPur1,frmPur170EX"}) {
            const QStringList names = QString::fromLatin1(form).split(QLatin1Char(','));
            QVERIFY(execSql(s.cnSet,
                            QStringLiteral("Insert into FormDef (NewId, OldId, MenuName, FormName) "
                                           "values (?, ?, ?, ?)"),
                            {s.intSelNewId, s.intSelOldId, names[0], names[1]}));
        }
        struct Case {
            const char* item;
            const char* box;
            int width;
        };
        const Case cases[] = {{"mnuSI2", "TxtJW", 50},          {"mnuSI2", "txtCustOrdNo", 20},
                              {"mnuSI2", "txtAddRmk", 50},      {"mnuPurBill2", "TxtJW", 50},
                              {"mnuPmtVchr2", "txtPayTo", 100}, {"mnuHundi2", "TxtDocPrefix", 20}};
        const QString longText = QString(260, QLatin1Char('k'));
        for (const Case& c : cases) {
            // Set before each window opens, so that a question asked on the way finds its answer
            // waiting.
            p.data.prompter().answer(MsgAnswer::Yes);
            QWidget* window = p.fromMenu<QWidget>(QString::fromLatin1(c.item));
            QVERIFY2(window, c.item);
            auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            QVERIFY2(box, c.box);
            QGuiApplication::clipboard()->setText(longText);
            // Made enabled and writable whatever state the window opened in, so that only the
            // column's width can limit the paste.
            box->setEnabled(true);
            box->setReadOnly(false);
            box->selectAll();
            box->paste();
            QVERIFY2(box->text() == longText.left(c.width), c.box);
        }
    }

    // Escape never drops a half-typed group unasked, Cancel drops it at
    // once; an idle master closes with Escape wherever the focus is.
    void theGroupMasterKeepsUnsavedWorkAndClosesWithEscape() {
        Program p;
        auto* screen = p.fromMenu<frmActGrpMst>(QStringLiteral("mnuActGrpMst2"));
        QVERIFY(screen);
        // The pointer turns null once the frame is deleted. That tells a window that stayed open
        // from one that closed, without touching freed memory.
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
        screen->cmdNew->click();
        settle();
        QTest::keyClicks(screen->txtGrpName, QStringLiteral("Travel"));
        p.data.prompter().clear();
        // No to the question about quitting must leave the window and its half-typed group in
        // place.
        p.data.prompter().answer(MsgAnswer::No);
        QTest::keyClick(screen->txtGrpName, Qt::Key_Escape);
        settle();
        QVERIFY(frame);
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("The changes are not saved. Are you sure to Quit?")});
        // Cancel drops the name unasked.
        p.data.prompter().clear();
        screen->cmdCancel->click();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QVERIFY(screen->txtGrpName->text().isEmpty());

        // Idle, with the main window's frame of the screen holding the focus.
        p.data.prompter().clear();
        // The frame and not one of the screen's boxes gets the key, so Escape must work there too.
        // settle() then lets the closing finish before the pointer is looked at.
        frame->setFocus();
        QTest::keyClick(frame, Qt::Key_Escape);
        settle();
        QVERIFY(!frame);
        QVERIFY(p.data.prompter().texts().isEmpty());
    }

    void theGroupMasterProposesChecksAndRefuses() {
        Program p;
        auto* screen = p.fromMenu<frmActGrpMst>(QStringLiteral("mnuActGrpMst2"));
        QVERIFY(screen);
        screen->cmdNew->click();
        QCOMPARE(screen->lblId->text(), QStringLiteral("31"));
        // Lower case on purpose: it still collides with the reserved "Sundry Debtors", so the
        // lookup ignores case.
        screen->txtGrpName->setText(QStringLiteral("sundry debtors"));
        screen->txtGrpCode->setText(QStringLiteral("SD"));
        // Position 3 of the type list, stored as EXPN.
        screen->cmbGrpType->setCurrentIndex(3);
        screen->cmdSave->click();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("This group name already exists."));
        screen->txtGrpName->setText(QStringLiteral("Travel Expenses"));
        // Without a code (the reserved groups have none) the code is asked for.
        screen->txtGrpCode->clear();
        screen->cmdSave->click();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Please enter Account group code"));
        QCOMPARE(screen->focusWidget(), screen->txtGrpCode);
        screen->txtGrpCode->setText(QStringLiteral("TE"));
        // The box becomes the flag in ActGrpExt: ticked gives '1'.
        screen->chkPNL->setChecked(true);
        screen->cmdSave->click();
        QCOMPARE(p.count("ActGrpMst", "ActGrpId = 31 AND ActGrpType = 'EXPN' AND ActGrpExt = '1'"),
                 1);
        // After a good save the screen is idle, and its fields are locked until New or Edit.
        QVERIFY(!screen->chkPNL->isEnabled());

        // The reserved capital group: found, then refused for deletion.
        whenShown<QDialog>([](QDialog* list) {
            auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("lvS"));
            rows->setCurrentItem(
                rows->findItems(QStringLiteral("Capital Account"), Qt::MatchExactly, 0).first());
            list->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        screen->cmdSearch->click();
        settle();
        QCOMPARE(screen->lblId->text(), QStringLiteral("1"));
        // The list shows the word, while the table holds the code LIAB.
        QCOMPARE(screen->cmbGrpType->currentText(), QStringLiteral("Liability"));
        screen->cmdDel->click();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Upto 30 are reserved groups names, these can be edited but can "
                                "not be delete."));
    }

    // A group whose stored type the list does not offer shows no type, and
    // its save waits for one to be chosen.
    void aGroupOfAnUnknownTypeIsSavedOnlyWithATypeChosen() {
        Program p;
        // Inserted directly, because the screen offers no way to choose the type PERS.
        execSql(p.session->cnMst,
                QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpCode, "
                               "ActGrpName, ActGrpType, ActGrpExt) "
                               "VALUES (40, ?, 0, 'PR', 'Partners', 'PERS', '0')"),
                {p.session->intSelNewId});
        auto* screen = p.fromMenu<frmActGrpMst>(QStringLiteral("mnuActGrpMst2"));
        QVERIFY(screen);
        whenShown<QDialog>([](QDialog* list) {
            auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("lvS"));
            rows->setCurrentItem(
                rows->findItems(QStringLiteral("Partners"), Qt::MatchExactly, 0).first());
            list->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        screen->cmdSearch->click();
        settle();
        QCOMPARE(screen->lblId->text(), QStringLiteral("40"));
        // -1 means nothing is selected. Falling back to the first entry would let a save change
        // the group's type without the user noticing.
        QCOMPARE(screen->cmbGrpType->currentIndex(), -1);
        screen->cmdEdit->click();
        settle();
        p.data.prompter().clear();
        screen->cmdSave->click();
        settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{"Please select the Group Type."});
        QCOMPARE(p.data.prompter().shown().first().title, QStringLiteral("validation message"));
        QCOMPARE(screen->focusWidget(), screen->cmbGrpType);
        // The refused save must leave the stored type as it was, even though the list could not
        // show it.
        QCOMPARE(p.count("ActGrpMst", "ActGrpId = 40 AND ActGrpType = 'PERS'"), 1);

        // The refusal moves the focus to the type list, which may have dropped down. An open popup
        // takes the input, so it is closed before going on.
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
        screen->cmbGrpType->setCurrentIndex(screen->cmbGrpType->findText("Liability"));
        screen->cmdSave->click();
        settle();
        QCOMPARE(p.count("ActGrpMst", "ActGrpId = 40 AND ActGrpType = 'LIAB'"), 1);
    }

    void aPartyAddedFromADocumentArrivesNamedAndGrouped() {
        Program p;
        // The kind of document decides the group: a receipt note gives Sundry Creditors, the other
        // document below Sundry Debtors. The name typed there arrives in capitals.
        auto* screen = AddPartyAccount(p.window.get(), *p.session, QStringLiteral("patil traders"),
                                       PartyFrom::ReceiptNote);
        settle();
        QCOMPARE(screen->txtActName->text(), QStringLiteral("PATIL TRADERS"));
        QVERIFY(!screen->txtActName->isReadOnly() && screen->txtActName->isEnabled());
        QCOMPARE(screen->cmbGrp->currentText(), QStringLiteral("Sundry Creditors"));
        QCOMPARE(screen->lblId->text(), QStringLiteral("31"));
        // A second party from a sales document reuses the open window.
        auto* again = AddPartyAccount(p.window.get(), *p.session, QStringLiteral("joshi"),
                                      PartyFrom::OtherDocument);
        // The same window comes back although PATIL TRADERS was not saved yet, and the second
        // party takes its place. The one save further down therefore stores JOSHI under group 4.
        QCOMPARE(again, screen);
        QCOMPARE(screen->cmbGrp->currentText(), QStringLiteral("Sundry Debtors"));
        screen->cmdSave->click();
        settle();
        QCOMPARE(p.count("ActMst", "ActName = 'JOSHI' AND ActGrpId = 4"), 1);
    }

    void anAccountAddedFromAnEntryScreenKeepsItsNameLocked() {
        Program p;
        // Here the caller names the group itself, 4. The name arrives read-only, whereas a party
        // added from a document can still be renamed.
        auto* screen = AddAccountFromEntry(p.window.get(), *p.session, QStringLiteral("acme"), 4);
        settle();
        QCOMPARE(screen->txtActName->text(), QStringLiteral("ACME"));
        QVERIFY(screen->txtActName->isReadOnly());
        QCOMPARE(screen->cmbGrp->currentText(), QStringLiteral("Sundry Debtors"));
        QCOMPARE(screen->lblId->text(), QStringLiteral("31"));
    }

    void anOpeningEnteredFromTheMenuIsSaved() {
        Program p;
        // Account 31 has the code KS and belongs to group 5. The steps below find it once by code
        // and once by name.
        QVERIFY(execSql(p.session->cnMst,
                        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActType, "
                                       "ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) VALUES (31, ?, "
                                       "?, 'Kulkarni Steel', '', 5, 'KS', 0, 1)"),
                        {p.session->intSelNewId, p.session->intSelOldId}));
        auto* screen = p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"));
        QVERIFY(screen);
        auto& said = p.data.prompter();
        QCOMPARE(screen->Fg->rows(), 1);
        QCOMPARE(screen->lblDrTotal->text(), QStringLiteral("0.00"));
        QCOMPARE(screen->lblOpDiff->text(), QStringLiteral("0.00 Dr"));
        QCOMPARE(screen->lblOpDiffAct->text(), QStringLiteral("Opening Balance Difference"));

        // An amount needs an account first: the key is answered with a message and no editor
        // opens, so nothing has to be cleaned up afterwards.
        screen->Fg->placeCursor(0, FrmOpenBal::ColAmount);
        QTest::keyClick(screen->Fg, Qt::Key_5);
        QCOMPARE(said.texts().last(), QStringLiteral("Please select the Account first."));
        QVERIFY(!screen->Fg->editor());

        typeCell(screen->Fg, 0, FrmOpenBal::ColCode, QStringLiteral("ZZ"));
        QCOMPARE(said.texts().last(), QStringLiteral("There is no Account with this code!"));
        // The unknown code leaves the editor open, so it is closed before the next cell is typed.
        screen->Fg->closeEditor();
        // In lower case, though the code is stored as KS.
        typeCell(screen->Fg, 0, FrmOpenBal::ColCode, QStringLiteral("ks"));
        QCOMPARE(screen->Fg->text(0, FrmOpenBal::ColName), QStringLiteral("Kulkarni Steel"));
        QCOMPARE(screen->Fg->rows(), 2);  // a blank row follows

        // The same account by name in the new row is refused; an unknown name
        // asks whether to add it.
        typeCell(screen->Fg, 1, FrmOpenBal::ColName, QStringLiteral("Kulkarni Steel"));
        // The message counts rows from 1, so the grid's row 0 is called row 1.
        QCOMPARE(said.texts().last(),
                 QStringLiteral("This is account is already selected in row 1"));
        screen->Fg->closeEditor();
        // Answered before the name is typed, since the question comes up while the entry is being
        // committed.
        said.answer(MsgAnswer::No);
        typeCell(screen->Fg, 1, FrmOpenBal::ColName, QStringLiteral("Nobody"));
        QCOMPARE(said.texts().last(), QStringLiteral("The following Account not found in "
                                                     "master.\r\nNobody\r\nDo you want to add?"));
        screen->Fg->closeEditor();

        // The amount counts as a debit at once, as that is the side the line got with its account.
        typeCell(screen->Fg, 0, FrmOpenBal::ColAmount, QStringLiteral("5000"));
        QCOMPARE(screen->lblDrTotal->text(), QStringLiteral("5000.00"));
        bool brokenUp = false;
        bool opensOnLines = false;
        // Changing the side opens the break-up window from inside the cell's commit, so the
        // handler has to be waiting before the side is typed.
        whenShown<frmOpBalDEt>([&](frmOpBalDEt* w) {
            brokenUp = true;
            // The window opens on the kind of its first line.
            opensOnLines = w->focusWidget() == w->Fg &&
                           w->Fg->currentIndex() == w->Fg->model()->index(0, frmOpBalDEt::ColType);
            QCOMPARE(w->lblOpAmt->text(), QStringLiteral("5000.00"));
            QCOMPARE(w->lblDrCr1->text(), QStringLiteral("Cr"));
            // Cancel leaves the opening without bills; the whole 5000 then counts as one amount on
            // account.
            w->cmdCancel->click();
        });
        typeCell(screen->Fg, 0, FrmOpenBal::ColSide, QStringLiteral("Cr"));
        QVERIFY(brokenUp);
        QVERIFY(opensOnLines);
        QCOMPARE(screen->lblCrTotal->text(), QStringLiteral("5000.00"));
        // The difference names the side that would balance the books: 5000 in credit leaves 5000
        // wanting in debit.
        QCOMPARE(screen->lblOpDiff->text(), QStringLiteral("5000.00 Dr"));

        screen->CmdSave->click();
        settle();
        QCOMPARE(said.texts().last(), QStringLiteral("Records Saved."));
        // Two rows are counted by the one query: -5000 for the account and +5000 for account 13,
        // which takes the difference. Together they come to zero.
        QCOMPARE(
            shownRead(appPrompter(),
                      [&](WriteResult& st) {
                          return GetSqlNumber(
                              p.session->cnDat,
                              QStringLiteral("SELECT COUNT(*) FROM OpBal WHERE (ActId = 31 AND "
                                             "OpAmt = -5000) OR (ActId = 13 AND OpAmt = 5000)"),
                              {}, st);
                      }),
            2.0);
        // An opening not broken up into bills is kept as a single row with DocId -1, here with
        // effect '2' for credit and the full 5000.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   p.session->cnDat,
                                   QStringLiteral("SELECT DocAmt FROM AgA1 WHERE DocId = -1 AND "
                                                  "ActId = 31 AND ActEffect = '2'"),
                                   {}, st);
                           }),
                 5000.0);
        // A successful save closes the window by itself.
        QVERIFY(p.window->mdiArea()->subWindowList().isEmpty());
    }

    // A line shows the side it counts at as soon as it has an account, by
    // code or by name; a side already shown stays when the account is typed
    // again, and the blank last row shows none.
    void aLineShowsItsSideOnceItHasAnAccount() {
        Program p;
        Session& s = *p.session;
        for (const auto& [id, name, group, code] :
             {std::tuple{31, "Kulkarni Steel", 5, "KS"}, std::tuple{32, "Patil Traders", 4, "PT"},
              std::tuple{33, "Joshi Stores", 4, "JS"}})
            QVERIFY(execSql(s.cnMst,
                            QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, "
                                           "ActType, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) "
                                           "VALUES (?, ?, ?, ?, '', ?, ?, 0, 1)"),
                            {id, s.intSelNewId, s.intSelOldId, QString::fromLatin1(name), group,
                             QString::fromLatin1(code)}));
        // Stored as a negative amount, which the grid must show as Cr.
        QVERIFY(execSql(s.cnDat,
                        QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, SttsId, DocDate, "
                                       "ActId, OpAmt, ActGrpId) VALUES (1, ?, ?, '1', ?, 31, "
                                       "-5000, 5)"),
                        {s.intSelNewId, s.intSelOldId, s.dtFinYrFr}));
        auto* screen = p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"));
        QVERIFY(screen);
        EntryGrid* g = screen->Fg;
        QCOMPARE(g->text(0, FrmOpenBal::ColSide), QStringLiteral("Cr"));
        // Typing the account again must not put the line back to Dr, the side a new line starts
        // with.
        typeCell(g, 0, FrmOpenBal::ColCode, QStringLiteral("ks"));
        QCOMPARE(g->text(0, FrmOpenBal::ColSide), QStringLiteral("Cr"));

        // One line is entered by name and the other by code, as both ways must set the side. Row 1
        // becomes account 32 and row 2 account 33, which is why the id is compared with 31 + row.
        const struct {
            int row, column;
            const char* typed;
        } lines[] = {{1, FrmOpenBal::ColName, "Patil Traders"}, {2, FrmOpenBal::ColCode, "js"}};
        for (const auto& l : lines) {
            // Looked at before typing: the blank last row has no side until it gets an account,
            // and the same holds for the new blank row that follows.
            QCOMPARE(g->text(l.row, FrmOpenBal::ColSide), QString());
            typeCell(g, l.row, l.column, QString::fromLatin1(l.typed));
            QVERIFY(!g->editor());
            QCOMPARE(g->text(l.row, FrmOpenBal::ColActId), QString::number(31 + l.row));
            QCOMPARE(g->text(l.row, FrmOpenBal::ColSide), QStringLiteral("Dr"));
            QCOMPARE(g->text(l.row + 1, FrmOpenBal::ColSide), QString());
        }
        // The two new lines have a side but no amount, so the difference still comes from the
        // stored 5000 Cr alone.
        QCOMPARE(screen->lblOpDiff->text(), QStringLiteral("5000.00 Dr"));
    }

    // With the program asking, a changed party opening shows the adjustment
    // dialog before the save; what it settles is saved with the opening.
    void aPartyOpeningIsAdjustedBeforeTheSave() {
        Program p;
        Session& s = *p.session;
        QVERIFY(execSql(s.cnMst,
                        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActType, "
                                       "ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) VALUES (31, ?, "
                                       "?, 'Kulkarni Steel', '', 5, 'KS', 0, 1)"),
                        {s.intSelNewId, s.intSelOldId}));
        // An open bill of 2000 on the debit side for the same account, something the credit
        // opening of 5000 can be set against.
        QVERIFY(execSql(s.cnDat,
                        QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, "
                                       "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                                       "ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (1, ?, ?, 0, "
                                       "161, 'S', 4, ?, ?, 0, 5, 31, '1', 2000, '', '        ')"),
                        {s.intSelNewId, s.intSelOldId, s.dtFinYrFr, s.dtFinYrFr}));
        auto* screen = p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"));
        QVERIFY(screen);
        typeCell(screen->Fg, 0, FrmOpenBal::ColCode, QStringLiteral("ks"));
        typeCell(screen->Fg, 0, FrmOpenBal::ColAmount, QStringLiteral("5000"));
        // The break-up is cancelled, so all of the 5000 is on account and free to be adjusted.
        whenShown<frmOpBalDEt>([](frmOpBalDEt* w) { w->cmdCancel->click(); });
        typeCell(screen->Fg, 0, FrmOpenBal::ColSide, QStringLiteral("Cr"));
        // A switch for the whole program, on only around the save. It is turned off before the
        // first comparison, because a failed comparison returns at once and would leave it on for
        // the tests that follow.
        setBillAdjustmentsAsked(true);
        Money offered;
        whenShown<FrmBilAdjDoc>([&](FrmBilAdjDoc* d) {
            // The handler only notes the amount; it is compared after the save, where a failure
            // ends the test itself and not just the handler.
            offered = Money::fromVariant(d->lblTotal->text());
            QTest::keyClick(d->Fg, Qt::Key_F12);
        });
        screen->CmdSave->click();
        setBillAdjustmentsAsked(false);
        settle();
        QCOMPARE(offered, Money::fromDouble(5000));
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Records Saved."));
        // Of the 5000 offered, 2000 goes against the bill and is written to AgA2. The remaining
        // 3000 is what the opening's own row in AgA1 keeps.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   s.cnDat,
                                   QStringLiteral("SELECT SUM(AdjAmt) FROM AgA2 WHERE AgA1Id = 1"),
                                   {}, st);
                           }),
                 2000.0);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(
                                   s.cnDat,
                                   QStringLiteral("SELECT DocAmt FROM AgA1 WHERE DocId = -1 AND "
                                                  "ActId = 31 AND ActEffect = '2'"),
                                   {}, st);
                           }),
                 3000.0);
    }

    // The break-up's kind list left by Tab runs the kind's check as Enter
    // does: an unknown kind is told ("document" on leaving, "Document" on
    // Enter) and keeps the list each time. A line with a kind and no amount
    // is refused when the lines are left, and the focus stays on them.
    void breakUpChecksItsKindListAndLineWhenLeft() {
        Program p;
        QWidget* opening = p.fromMenu<QWidget>(QStringLiteral("mnuOPBal2"));
        QVERIFY(opening);
        // Owned by the opening window, which deletes it. It is shown with show() and not run as a
        // modal window, so the test can send keys to it directly.
        auto* w = new frmOpBalDEt(*p.session, opening);
        // Given before DispInfo fills the window. The opening's side, Dr, is also the side a new
        // line gets below.
        w->setOpening(1, QStringLiteral("CASH"), Money::fromDouble(500), QStringLiteral("Dr"));
        w->DispInfo();
        w->show();
        QApplication::setActiveWindow(w);
        test::settle();
        auto& said = p.data.prompter();
        EntryGrid* g = w->Fg;
        g->setFocus();
        g->placeCursor(0, frmOpBalDEt::ColType);
        QTest::keyClicks(g, QStringLiteral("X"));
        test::settle();
        // The grid creates its editor when it is needed and may delete it on leaving, so a guarded
        // pointer is used and checked for null in listHasFocus.
        QPointer<QComboBox> list = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(list);
        list->lineEdit()->setText(QStringLiteral("Xyz"));
        // The focus may sit in the list's own line edit and not on the list itself, so children
        // count as well.
        auto listHasFocus = [&] {
            QWidget* f = QApplication::focusWidget();
            return list && (f == list || list->isAncestorOf(f));
        };
        // Done twice: the second Tab finds the same text as before and must still run the check
        // and tell again.
        for (int i = 0; i < 2; ++i) {
            said.clear();
            // While the list is dropped down its view gets the keys, otherwise the list does, so
            // Tab is sent to whichever of them a user would be typing into.
            QWidget* tabbed =
                list->view()->isVisible() ? static_cast<QWidget*>(list->view()) : list.data();
            QTest::keyClick(tabbed, Qt::Key_Tab);
            test::settle();
            QCOMPARE(
                said.texts(),
                QStringList{QStringLiteral("The following document not found in master.\r\nXyz")});
            QCOMPARE(said.shown().last().title, QStringLiteral("Informative message"));
            QVERIFY2(listHasFocus(), "the list keeps the focus");
        }
        said.clear();
        // Enter goes through a check of its own, told apart by the capital D in the message.
        QTest::keyClick(list, Qt::Key_Return);
        test::settle();
        QCOMPARE(said.texts(),
                 QStringList{QStringLiteral("The following Document not found in master.\r\nXyz")});
        QVERIFY(listHasFocus());

        // A known kind is taken; the line, left without its amount, is
        // refused and keeps the focus.
        list->lineEdit()->setText(QStringLiteral("Sales Invoice"));
        said.clear();
        // One Tab sets off two steps. The kind is accepted and the line gets its side, then the
        // line is left and refused because its amount is still zero.
        QTest::keyClick(list, Qt::Key_Tab);
        test::settle();
        QCOMPARE(g->text(0, frmOpBalDEt::ColType), QStringLiteral("Sales Invoice"));
        QCOMPARE(g->text(0, frmOpBalDEt::ColSide), QStringLiteral("Dr"));
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Amount should not be zero.")});
        QCOMPARE(QApplication::focusWidget(), g);

        g->setFocus();
        // The same refusal when the line is left from a plain cell with no editor open, so it does
        // not hang on the kind list.
        g->placeCursor(0, frmOpBalDEt::ColPref);
        said.clear();
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Amount should not be zero.")});
        QCOMPARE(said.shown().last().title, QStringLiteral("Validation message"));
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentIndex().row(), 0);

        // Cancel, clicked from an unknown kind typed, checks only the totals
        // (no bills: it closes).
        g->placeCursor(1, frmOpBalDEt::ColType);
        QTest::keyClicks(g, QStringLiteral("Q"));
        test::settle();
        QPointer<QComboBox> second = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(second);
        // An open popup would hold the input, so it is closed before the focus moves to the
        // button.
        second->hidePopup();
        test::settle();
        said.clear();
        // click() does not move the focus, so it is moved by hand first. The mouse reason matters:
        // the Tab key would have set off the check of the kind.
        w->cmdCancel->setFocus(Qt::MouseFocusReason);  // as the click's press gives it
        test::settle();
        w->cmdCancel->click();
        test::settle();
        // Neither the unknown kind nor the line without an amount may raise a message on the way
        // out.
        QCOMPARE(said.texts(), QStringList());
        QVERIFY(!w->isVisible());
    }

    // The bills' dates read "dd-MMM-yyyy", shown and picked alike.
    void breakUpDatesReadDayMonthNameYear() {
        Program p;
        QWidget* opening = p.fromMenu<QWidget>(QStringLiteral("mnuOPBal2"));
        QVERIFY(opening);
        auto* w = new frmOpBalDEt(*p.session, opening);
        w->setOpening(1, QStringLiteral("CASH"), Money::fromDouble(500), QStringLiteral("Dr"));
        // One bill of 500, equal to the opening, so the break-up leaves nothing on account.
        BreakUpItem bill;
        bill.docId = 161;
        bill.docName = QStringLiteral("Sales Invoice");
        bill.docDate = QDate(2023, 2, 10);
        bill.amount = QStringLiteral("500");
        bill.sign = 1;
        const BreakUp staged{{bill}, {}};
        // Handing in a staged break-up fills the grid from it, so the test needs no stored bills.
        w->DispInfo(&staged);
        w->show();
        QApplication::setActiveWindow(w);
        test::settle();
        EntryGrid* g = w->Fg;
        QCOMPARE(g->text(0, frmOpBalDEt::ColDate), QStringLiteral("10-Feb-2023"));
        g->setFocus();
        g->placeCursor(0, frmOpBalDEt::ColDate);
        // Space opens the editor without changing the date, and Enter commits what it shows. If
        // the editor read or wrote another format, the cell would come back changed.
        QTest::keyClick(g, Qt::Key_Space);  // opens on the cell's date
        QVERIFY(g->editor());
        QTest::keyClick(g->editor(), Qt::Key_Return);
        test::settle();
        QCOMPARE(g->text(0, frmOpBalDEt::ColDate), QStringLiteral("10-Feb-2023"));
        // The text in the cell must also turn back into the same date when the bills are collected
        // from the grid.
        QCOMPARE(w->breakUp().items.value(0).docDate, QDate(2023, 2, 10));
        w->reject();
    }

    // "C&lose" asks over keys typed into the grid only: a stock value typed
    // alone is dropped without a question.
    void closeDropsAStockValueTypedAloneWithoutAsking() {
        Program p;
        auto* screen = p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"));
        QVERIFY(screen);
        screen->txtOpStkVal->setFocus();
        QTest::keyClicks(screen->txtOpStkVal, QStringLiteral("5000"));
        // The stock value counts as a debit, so the side that balances it is the credit.
        QCOMPARE(screen->lblOpDiff->text(), QStringLiteral("5000.00 Cr"));
        p.data.prompter().clear();
        screen->cmdClose->click();
        settle();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QVERIFY(p.window->mdiArea()->subWindowList().isEmpty());
        // No opening row may have been written by a close that asked nothing.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   QStringLiteral("SELECT COUNT(*) FROM OpBal"), {},
                                                   st);
                           }),
                 0.0);
    }

    void closingWithoutSavingWritesNothingAndBlocksNobody() {
        Program p;
        QVERIFY(execSql(p.session->cnMst,
                        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActType, "
                                       "ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) VALUES (31, ?, "
                                       "?, 'Patil Traders', '', 4, 'PT', 0, 1)"),
                        {p.session->intSelNewId, p.session->intSelOldId}));
        QVERIFY(execSql(p.session->cnDat,
                        QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, SttsId, DocDate, "
                                       "ActId, OpAmt, ActGrpId) VALUES (1, ?, ?, '1', "
                                       "'2023-04-01', 31, 5000, 4)"),
                        {p.session->intSelNewId, p.session->intSelOldId}));
        auto* screen = p.fromMenu<FrmOpenBal>(QStringLiteral("mnuOPBal2"));
        QVERIFY(screen);
        QCOMPARE(screen->Fg->text(0, FrmOpenBal::ColAmount), QStringLiteral("5000.00"));
        // Changes the stored 5000 to 6000 in the window only; the last checks show that the file
        // still holds 5000.
        typeCell(screen->Fg, 0, FrmOpenBal::ColAmount, QStringLiteral("6000"));

        // A single bill takes the full 6000, so the part on account drops to 0.00. OK keeps the
        // bill with the screen and does not yet write it to the year file.
        whenShown<frmOpBalDEt>([](frmOpBalDEt* w) {
            typeCell(w->Fg, 0, frmOpBalDEt::ColType, QStringLiteral("Sales Invoice"));
            QCOMPARE(w->Fg->text(0, frmOpBalDEt::ColSide), QStringLiteral("Dr"));
            typeCell(w->Fg, 0, frmOpBalDEt::ColAmount, QStringLiteral("6000"));
            QCOMPARE(w->lblOpAmtTot->text(), QStringLiteral("6000.00"));
            QCOMPARE(w->lblValOnAct->text(), QStringLiteral("0.00"));
            w->cmdOk->click();
        });
        typeCell(screen->Fg, 0, FrmOpenBal::ColSide, QStringLiteral("Dr"));
        QCOMPARE(screen->Fg->text(0, FrmOpenBal::ColMark), QStringLiteral("1"));

        // Another copy saves to the same year file meanwhile, without waiting.
        {
            // A short wait for locks, so if the open screen held one on the year file the insert
            // would fail quickly and not hang.
            test::ShortBusyTimeout brief;
            // A second session with connections of its own, opened on the same company and year,
            // as another running copy would have. It ends with the block, before the screen is
            // closed.
            std::unique_ptr<Session> other = p.data.newSession();
            QVERIFY(other->OpenSystemConnections());
            QCOMPARE(
                SelectCompanyYear(*other, p.session->intSelNewId, p.session->intSelOldId).outcome,
                SelectOutcome::Selected);
            Transaction tx(other->cnDat);
            QVERIFY(tx.active());
            QVERIFY(execSql(other->cnDat, QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, "
                                                         "ActId, DocId, DocAmt) VALUES (90, 1, 1, "
                                                         "31, 67, 10)")));
            QVERIFY(tx.commit());
        }

        // The question comes up because the grid was typed into. No must drop both the new amount
        // and the bill from the break-up.
        p.data.prompter().answer(MsgAnswer::No);
        screen->cmdClose->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Do you want to save the changes?"));
        QVERIFY(p.window->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   QStringLiteral("SELECT SUM(OpAmt) FROM OpBal"),
                                                   {}, st);
                           }),
                 5000.0);
        // The one row is number 90, written by the other session. The Sales Invoice of 6000
        // entered in the break-up never reached the table.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   QStringLiteral("SELECT COUNT(*) FROM AgA1"), {},
                                                   st);
                           }),
                 1.0);
    }
};

// The class is declared with Q_OBJECT in a source file and not in a header, so its generated moc
// code has to be included below, after the class.
HALCYRA_SCREEN_TEST(AccountsScreensTest)
#include "accounts_screens_test.moc"
