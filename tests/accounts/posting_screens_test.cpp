// The posting definition screen, its search and the voucher check as a user
// meets them offscreen; the recalculation utility's boxes and question.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "accounts/posting_definition_screen.h"
#include "accounts/posting_definitions.h"
#include "accounts/voucher_check_screen.h"
#include "company/company_select.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "datamgmt/recalc_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "stock/rate_update_screen.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// Runs one statement as part of a test's preparation. QVERIFY2 returns from this helper alone, so
// after a failure the calling test is marked as failed but still goes on.
void runSql(Program& p, const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
    QVERIFY2(execSql(db, sql, v), qPrintable(sql));
    Q_UNUSED(p);
}

// The posting search as the test below meets it: its rows by day, then by the day's text
// once its title is clicked; the last row, 15-Apr, chosen.
void chooseTheEarliest(frmSrchActSet* search) {
    QTreeWidget* list = search->lvS;
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1);
    QCOMPARE(rows, (QStringList{"15-Apr-2023 PURC", "01-Jul-2023 SALE", "01-Jul-2023 PURC"}));
    QHeaderView* titles = list->header();
    // Mouse events of a header go to its viewport. The point lies five pixels inside the first
    // title, so the click falls on the day column whatever its width.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionPosition(0) + 5, titles->height() / 2));
    // As text "01-Jul-2023" comes before "15-Apr-2023". The two July rows have the same day text,
    // so the kind of the first row is left unchecked.
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("01-Jul-2023"));
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("15-Apr-2023"));
    list->setCurrentItem(list->topLevelItem(2));
    search->cmdSelect->click();
}

}  // namespace

// Drives the accounts screens through their own widgets, with a new Program in each test so that
// tables renamed or filled in one do not reach the next. Messages go to a prompter that records
// them, and the tests read text, title and number from it. A modal search blocks the click that
// opens it; the tests therefore queue a zero timer before the click, and the timer's function
// works the dialog from within its event loop.
class PostingScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aSavedDefinitionIsFoundBySearchAndShownAgain() {
        Program p;
        // The account has to exist before the screen opens, because the screen fills its account
        // lists while opening.
        runSql(p, p.session->cnMst,
               "INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, Mstts) VALUES "
               "(40, ?, ?, 'VAT PAYABLE', 8, 1)",
               {p.session->intSelNewId, p.session->intSelOldId});
        auto* screen = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(screen);
        auto& said = p.data.prompter();

        // No document has been chosen yet, so Show must refuse before it looks for a definition.
        // Save is held to the same rule further down, with accounts already picked.
        screen->cmdShow->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Please select any of the document."));

        auto* vat = screen->findChild<QComboBox*>(QStringLiteral("cboVAT"));
        QVERIFY(vat);
        QCOMPARE(vat->itemText(0), QStringLiteral("None"));
        // Entry 0 is "None", a real choice meaning no account, and differs from index -1, where
        // nothing is chosen. Both states matter in the checks below.
        vat->setCurrentIndex(vat->findText(QStringLiteral("VAT PAYABLE")));
        // The GST parts have lists of their own, the same accounts offered.
        auto* cgst = screen->findChild<QComboBox*>(QStringLiteral("cboCGST"));
        QVERIFY(cgst);
        cgst->setCurrentIndex(cgst->findText(QStringLiteral("VAT PAYABLE")));
        for (const char* name : {"cboSGST", "cboIGST", "cboGSTCess"})
            QVERIFY(screen->findChild<QComboBox*>(QString::fromLatin1(name)));
        screen->cmdSave->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Please select any of the document."));

        // The document names in the list end in a blank, and findText matches the whole text.
        // Without the blank it would return -1 and leave no document chosen.
        screen->cboDocId->setCurrentIndex(screen->cboDocId->findText("Sales invoice "));
        screen->DTPDate->setDate(QDate(2023, 7, 1));
        screen->cmdSave->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Definition saved."));

        // Another day has none; the lists are cleared.
        screen->DTPDate->setDate(QDate(2023, 7, 2));
        screen->cmdShow->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Definition Not found for this date."));
        // Cleared lists stand at -1 and not at "None", so accounts left from the definition shown
        // before cannot be taken for those of the new day.
        QCOMPARE(vat->currentIndex(), -1);

        // The timer must be set before the click on Search: click() does not return until the
        // dialog closes, and the dialog's own event loop is what fires the timer.
        QTimer::singleShot(0, [] {
            auto* search = qobject_cast<frmSrchActSet*>(QApplication::activeModalWidget());
            QVERIFY(search);
            QCOMPARE(search->lvS->topLevelItemCount(), 1);
            QCOMPARE(search->lvS->topLevelItem(0)->text(0), QStringLiteral("01-Jul-2023"));
            QCOMPARE(search->lvS->topLevelItem(0)->text(1), QStringLiteral("SALE"));
            // Select is pressed without choosing a row first, so the search must open with its
            // single row already current.
            search->cmdSelect->click();
        });
        screen->cmdSearch->click();
        // Choosing in the search also loads the definition: the day goes back from 2 July to 1
        // July and the VAT list is filled without a press on Show.
        QCOMPARE(vat->currentText(), QStringLiteral("VAT PAYABLE"));
        QCOMPARE(screen->DTPDate->date(), QDate(2023, 7, 1));

        // Empties both lists by hand, so that the names seen after Show can come from the stored
        // definition alone and not from what the search left there.
        vat->setCurrentIndex(-1);
        cgst->setCurrentIndex(-1);
        screen->cmdShow->click();
        QCOMPARE(vat->currentText(), QStringLiteral("VAT PAYABLE"));
        QCOMPARE(cgst->currentText(), QStringLiteral("VAT PAYABLE"));
    }

    // A year without definitions offers only Close, which chooses nothing;
    // with some, one row a definition (two kinds on one day two rows) by
    // day, and a click on the day's title sorts them as text: 01-Jul before
    // 15-Apr.
    void theSearchListsTheYearsDefinitions() {
        Program p;
        auto* screen = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(screen);
        // A leftover id from an earlier choice. Closing the search must empty the label, or the
        // caller would take 99 for the definition just chosen.
        screen->lblId->setText(QStringLiteral("99"));
        QTimer::singleShot(0, [] {
            auto* search = qobject_cast<frmSrchActSet*>(QApplication::activeModalWidget());
            QVERIFY(search);
            QCOMPARE(search->lvS->topLevelItemCount(), 0);
            QVERIFY(!search->lvS->isEnabled());
            QVERIFY(!search->cmdSelect->isEnabled());
            search->cmdClose->click();
        });
        screen->cmdSearch->click();
        QCOMPARE(screen->lblId->text(), QString());

        const Session& s = *p.session;
        // The definitions are saved with no accounts at all, so the search has to list headers and
        // not depend on TaxSet2 rows. Kind 170 appears on two days and 1 July holds two kinds,
        // which gives three rows.
        for (const auto& [kind, day] :
             {std::pair{170, QDate(2023, 4, 15)}, std::pair{165, QDate(2023, 7, 1)},
              std::pair{170, QDate(2023, 7, 1)}})
            QVERIFY(saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kind, day, {}).ok);
        QTimer::singleShot(0, [] {
            auto* search = qobject_cast<frmSrchActSet*>(QApplication::activeModalWidget());
            QVERIFY(search);
            chooseTheEarliest(search);
            // A failed check leaves the search open: close it so the run goes on.
            if (search->isVisible()) search->reject();
        });
        screen->cmdSearch->click();
        // The row taken after sorting was the third, 15 April of kind 170. Its kind and day on the
        // screen show that the choice follows the row itself and not its place in the first order.
        QCOMPARE(screen->lblDocId->text(), QStringLiteral("170"));
        QCOMPARE(screen->DTPDate->date(), QDate(2023, 4, 15));
    }

    // Saved with every list at "None", a definition keeps its header alone:
    // chosen in the search, its kind and day come on the screen and it is
    // told as missing.
    void aDefinitionWithoutRowsChosenInTheSearchIsToldMissing() {
        Program p;
        auto* screen = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(screen);
        auto& said = p.data.prompter();
        auto* vat = screen->findChild<QComboBox*>(QStringLiteral("cboVAT"));
        QVERIFY(vat);
        screen->cboDocId->setCurrentIndex(screen->cboDocId->findText("Purchase "));
        screen->DTPDate->setDate(QDate(2023, 8, 1));
        // Picks "None" for VAT and touches no other list. The save succeeds all the same and
        // leaves a header without rows.
        vat->setCurrentIndex(0);
        screen->cmdSave->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Definition saved."));

        // Puts another document and day on the screen, so that "Purchase " and 1 August afterwards
        // can only have come from the search.
        screen->cboDocId->setCurrentIndex(screen->cboDocId->findText("Sales invoice "));
        screen->DTPDate->setDate(QDate(2023, 5, 2));
        // Drops the messages so far, so the count of one below proves that the missing definition
        // is told once and not by both the search and the show.
        said.clear();
        QTimer::singleShot(0, [] {
            auto* search = qobject_cast<frmSrchActSet*>(QApplication::activeModalWidget());
            QVERIFY(search);
            QCOMPARE(search->lvS->topLevelItemCount(), 1);
            search->cmdSelect->click();
        });
        screen->cmdSearch->click();
        QCOMPARE(screen->cboDocId->currentText(), QStringLiteral("Purchase "));
        QCOMPARE(screen->DTPDate->date(), QDate(2023, 8, 1));
        QCOMPARE(said.shown().size(), 1);
        QCOMPARE(said.shown().last().text, QStringLiteral("Definition Not found for this date."));
        QCOMPARE(said.shown().last().title, QStringLiteral("Informative message"));
        QCOMPARE(vat->currentIndex(), -1);
    }

    // A failed fill of the account lists and a failed show are each told
    // under their own title, and the window goes on.
    void aFailedFillAndAFailedShowAreToldUnderTheirOwnTitles() {
        Program p;
        // The account table is renamed before the screen opens, as the lists are filled during
        // opening. The screen must still come up with a single message.
        runSql(p, p.session->cnMst, "ALTER TABLE ActMst RENAME TO ActMstGone");
        auto& said = p.data.prompter();
        said.clear();
        auto* screen = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(screen);
        QCOMPARE(said.shown().size(), 1);
        QVERIFY2(said.shown().last().text.startsWith(QStringLiteral("PopCombo ")),
                 qPrintable(said.shown().last().text));
        QCOMPARE(said.shown().last().title, QStringLiteral("Information Message"));
        auto* vat = screen->findChild<QComboBox*>(QStringLiteral("cboVAT"));
        QVERIFY(vat);
        // The failed fill leaves "None" alone in the account list. The document list does not come
        // from the account table and keeps its four entries.
        QCOMPARE(vat->count(), 1);
        QCOMPARE(screen->cboDocId->count(), 4);

        runSql(p, p.session->cnSet, "ALTER TABLE TaxSet1 RENAME TO TaxSet1Gone");
        // Some document has to be chosen, or Show would stop at its first check and never reach
        // the renamed table.
        screen->cboDocId->setCurrentIndex(0);
        said.clear();
        screen->cmdShow->click();
        // Two messages in this order: the read error under its own title, then the plain notice
        // that nothing was found. After the error the show goes on as for a day without a
        // definition.
        QCOMPARE(said.shown().size(), 2);
        QVERIFY2(said.shown().first().text.startsWith(QStringLiteral("(Showing) ")),
                 qPrintable(said.shown().first().text));
        QCOMPARE(said.shown().first().title, QStringLiteral("Information message"));
        QCOMPARE(said.shown().last().text, QStringLiteral("Definition Not found for this date."));
    }

    // The excise-trading voucher and invoice read definitions of their own
    // kinds: the screen makes them, and each kind's bill finds its own.
    void theExciseTradingKindsGetDefinitionsOfTheirOwn() {
        Program p;
        Session& s = *p.session;
        runSql(p, s.cnMst,
               "INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, Mstts) VALUES "
               "(40, ?, ?, 'VAT PAYABLE', 8, 1), (41, ?, ?, 'VAT RECEIVABLE', 8, 1)",
               {s.intSelNewId, s.intSelOldId, s.intSelNewId, s.intSelOldId});
        auto* screen = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(screen);
        auto* vat = screen->findChild<QComboBox*>(QStringLiteral("cboVAT"));
        QVERIFY(vat);
        // Each kind gets a different account, so a definition stored or read under the wrong kind
        // gives 41 where 40 is expected, or the other way round.
        const struct {
            const char* document;
            int kind;
            const char* account;
            long long actId;
        } kinds[] = {{"Purchase voucher excise ", 1, "VAT RECEIVABLE", 41},
                     {"Sales Invoice Excise Trading ", 2, "VAT PAYABLE", 40}};
        for (const auto& k : kinds) {
            const int at = screen->cboDocId->findText(QString::fromLatin1(k.document));
            // A name missing from the list would give -1 and clear the choice; the save would then
            // fail with a message about the document that hides the real cause.
            QVERIFY2(at >= 0, k.document);
            screen->cboDocId->setCurrentIndex(at);
            screen->DTPDate->setDate(QDate(2023, 4, 1));
            vat->setCurrentIndex(vat->findText(QString::fromLatin1(k.account)));
            screen->cmdSave->click();
            QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Definition saved."));
        }
        // Reading starts after both definitions are saved, so a second save that overwrote the
        // first would show. The bill's day, 10 May, is later than 1 April, so the lookup is the
        // one for the definition in force and not for an exact day.
        for (const auto& k : kinds) {
            WriteResult st;
            const PostingAccounts a = accountsInForce(s.cnSet, s.intSelNewId, s.intSelOldId, k.kind,
                                                      QDate(2023, 5, 10), st);
            QVERIFY(st.ok);
            QCOMPARE(a[PostingKind::VAT], k.actId);
        }
    }

    // The year is listed one row a document with a total row last. Columns 4 and 5 hold the header
    // amount and the sum of the lines, 6 and 7 the remarks, and 8 the difference.
    void voucherCheckMarksTheDocumentThatDoesNotAddUp() {
        Program p;
        const QVariantList ids{p.session->intSelNewId, p.session->intSelOldId};
        // The window is opened by its name through the dispatcher; settle() lets pending events
        // run before the window is looked up among the children.
        p.window->dispatcher()->open(QStringLiteral("FrmTallyActAmt"));
        settle();
        auto* screen = p.window->findChild<FrmTallyActAmt*>();
        QVERIFY(screen);
        // A year without documents: the total row alone, the bar as it was.
        screen->cmdShow->click();
        QCOMPARE(screen->LVWActT->topLevelItemCount(), 1);
        QCOMPARE(screen->LVWActT->topLevelItem(0)->text(4), QStringLiteral("0.00"));
        QCOMPARE(screen->LVWActT->topLevelItem(0)->text(5), QStringLiteral("0.00"));
        QCOMPARE(screen->pg->value(), 0);
        runSql(p, p.session->cnDat,
               "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, ActId, "
               "ActEffect, DocAmt) VALUES (1, '30', 'R', 7, ?, ?, '2023-05-01', 1, '1', 1000)",
               ids);
        // 600 + 300 = 900 against the header's 1000, so this document is the one to be marked,
        // with a difference of 100.
        runSql(p, p.session->cnDat,
               "INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES "
               "(1, 1, 2, '2', 600), (2, 1, 3, '2', 300)");
        // A line on the header's own side (its effect padded) takes away:
        // 700 - 200 adds up to the header's 500.
        runSql(p, p.session->cnDat,
               "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, ActId, "
               "ActEffect, DocAmt) VALUES (2, '30', 'R', 8, ?, ?, '2023-05-02', 1, '1', 500)",
               ids);
        runSql(p, p.session->cnDat,
               "INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES "
               "(3, 2, 2, '2', 700), (4, 2, 3, ' 1 ', 200)");
        screen->cmdShow->click();
        // The second press must start from an empty list. Appending to the rows of the first would
        // give six instead of the two documents and their total.
        screen->cmdShow->click();  // twice lists the year once
        QCOMPARE(screen->LVWActT->topLevelItemCount(), 3);
        const QTreeWidgetItem* row = screen->LVWActT->topLevelItem(0);
        QCOMPARE(row->text(1), QStringLiteral("R7"));
        QCOMPARE(row->text(6), QStringLiteral("Amount not matching"));
        // A row that does not match has its remark in column 6, and column 7 stays empty. The
        // difference is written without decimals, "100", while the amount columns have two.
        QCOMPARE(row->text(7), QString());
        QCOMPARE(row->text(8), QStringLiteral("100"));
        const QTreeWidgetItem* balanced = screen->LVWActT->topLevelItem(1);
        QCOMPARE(balanced->text(5), QStringLiteral("500.00"));
        QCOMPARE(balanced->text(6), QString());
        const QTreeWidgetItem* total = screen->LVWActT->topLevelItem(2);
        QCOMPARE(total->text(3), QStringLiteral("Total "));
        // The totals take in the matching document too: 1000 + 500 for the headers and 900 + 500
        // for the lines, so the total differs by the same 100 as the first row.
        QCOMPARE(total->text(4), QStringLiteral("1500.00"));
        QCOMPARE(total->text(5), QStringLiteral("1400.00"));
        QCOMPARE(total->text(6), QStringLiteral("Total Amount not matching"));
        QCOMPARE(total->text(8), QStringLiteral("100"));
    }

    // Sales are recalculated first; the question comes before purchases. Answering No must keep
    // the sales result, leave the purchase bill as stored and end without the message of success.
    void recalculateAsksBeforeThePurchaseRunAndNoLeavesPurchasesAlone() {
        Program p;
        p.window->dispatcher()->open(QStringLiteral("FrmRecalc"));
        settle();
        auto* screen = p.window->findChild<FrmRecalc*>();
        QVERIFY(screen);
        auto& said = p.data.prompter();
        screen->CmdReCalc->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Please Select at least one Transaction."));

        const QVariantList ids{p.session->intSelNewId, p.session->intSelOldId};
        // Both bills start with a discount of 9 that nothing in their lines supports. A
        // recalculated bill drops to 0 and an untouched one keeps 9, which tells the two apart
        // after the run. The ids are passed twice, once for each row.
        runSql(p, p.session->cnDat,
               "INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate, DiscVal) VALUES "
               "(1, 165, ?, ?, '2023-05-01', 9), (2, 170, ?, ?, '2023-05-01', 9)",
               ids + ids);
        runSql(p, p.session->cnDat,
               "INSERT INTO SPDet (SPDetId, SPId, SrNo, Qty, Rate) VALUES (1, 1, 1, 1, 100), "
               "(2, 2, 1, 1, 100)");
        // Every entry option set: the run says nothing before its question.
        runSql(p, p.session->cnSet, "DELETE FROM FormDef WHERE FormName = 'frmSalBilNew'");
        runSql(p, p.session->cnSet,
               "INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES "
               "(9999, ?, ?, 'frmSalBilNew', '1111111111')",
               ids);
        screen->ChkSales->setChecked(true);
        screen->ChkPur->setChecked(true);
        said.clear();
        // The answer is queued before the click, because the question is asked and answered while
        // click() is still running.
        said.answer(MsgAnswer::No);
        screen->CmdReCalc->click();
        // The question is the sole message of the run: no note on options before it and no word of
        // success after it.
        QCOMPARE(said.shown().size(), 1);
        QCOMPARE(said.shown().last().buttons, MsgButtons::YesNo);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   "SELECT DiscVal FROM SP WHERE SPId = 1", {}, st);
                           }),
                 0.0);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   "SELECT DiscVal FROM SP WHERE SPId = 2", {}, st);
                           }),
                 9.0);
        QVERIFY(!said.showed(QStringLiteral("Recalculation done successfully.")));
        // The finished sales box is disabled, so a further press cannot run sales again by
        // mistake. The purchase box stays ticked and enabled, ready for a later Yes.
        QVERIFY(!screen->ChkSales->isEnabled());
        QVERIFY(screen->ChkPur->isChecked() && screen->ChkPur->isEnabled());
    }

    // The split utility, one window however often "&Repost Accounts" is
    // pressed, says nothing after a run; a failed pass is told under its
    // own titles: another copy holding the year file with the network
    // message alone, any other error with the advice after two carriage
    // returns.
    void splitUtilityTellsOnlyAFailedPass() {
        Program p;
        auto* setting = p.fromMenu<frmActSetHalc>(QStringLiteral("mnuActPost2"));
        QVERIFY(setting);
        setting->findChild<QPushButton*>(QStringLiteral("cmdRepost"))->click();
        settle();
        auto* utility = p.window->findChild<FrmSplitAmtUtil*>();
        QVERIFY(utility);
        // A second press brings the one utility forward.
        setting->findChild<QPushButton*>(QStringLiteral("cmdRepost"))->click();
        settle();
        QCOMPARE(p.window->findChildren<FrmSplitAmtUtil*>().size(), 1);
        auto& said = p.data.prompter();
        said.clear();
        // No bills exist yet, so the pass has nothing to split and succeeds; success is silent,
        // and the empty record proves it.
        utility->CmdUpdate->click();
        QVERIFY(said.shown().isEmpty());
        {
            // Shortens the wait on a busy database, so that the locked pass fails quickly and the
            // test does not sit through the full timeout. It lasts until the end of this block.
            test::ShortBusyTimeout brief;
            // A second session opens the same company and year, as another copy on the network
            // would, and keeps a transaction open during the press. At the end of the block the
            // transaction goes first and then the session, so the year file is free again for the
            // next step.
            std::unique_ptr<Session> other = p.data.newSession();
            QVERIFY(other->OpenSystemConnections());
            QCOMPARE(
                SelectCompanyYear(*other, p.session->intSelNewId, p.session->intSelOldId).outcome,
                SelectOutcome::Selected);
            Transaction held(other->cnDat);
            QVERIFY(held.active());
            utility->CmdUpdate->click();
        }
        QCOMPARE(said.shown().size(), 1);
        QCOMPARE(said.shown().last().text,
                 QStringLiteral("Someone else on network is working on same bill OR same data. "
                                "Please save this bill after some time. "));
        QCOMPARE(said.shown().last().title,
                 QStringLiteral("Help message - Save bill after some time"));

        // Renaming the lines table gives an error that is not a lock. It must come after the block
        // above, since the held file would refuse the change.
        runSql(p, p.session->cnDat, "ALTER TABLE SPDet RENAME TO SPDetGone");
        said.clear();
        utility->CmdUpdate->click();
        QCOMPARE(said.shown().size(), 1);
        const QString text = said.shown().last().text;
        // The text of the error itself stands between the fixed opening and the advice and may
        // vary, so just the two ends are checked.
        QVERIFY2(text.startsWith(QStringLiteral("(Saving): ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\r\rPlease save this bill after some time.")),
                 qPrintable(text));
        QCOMPARE(said.shown().last().title, QStringLiteral("Informative message"));
        QCOMPARE(said.shown().last().icon, MsgIcon::Exclamation);
        // The utility stays open after a failure, so the user can press Update again.
        QVERIFY(p.window->findChild<FrmSplitAmtUtil*>());
    }

    void rateUpdateWithNothingToRateSaysSoAndStaysOpen() {
        Program p;
        p.window->dispatcher()->open(QStringLiteral("FrmRateUpdatVOK"));
        settle();
        auto* screen = p.window->findChild<FrmRateUpdatVOK*>();
        QVERIFY(screen);
        // Overwriting is the choice the window opens with. The test switches to skipping before
        // the run, and an empty year must give the same plain message and not an error.
        QVERIFY(screen->OptOverWrite->isChecked());
        screen->OptSkip->setChecked(true);
        screen->CmdUpdate->click();
        const auto& last = p.data.prompter().shown().last();
        QCOMPARE(last.text, QStringLiteral("There is no Records for Rate Update"));
        QCOMPARE(last.title, QStringLiteral("Rate Update Utility"));
        QVERIFY(p.window->findChild<FrmRateUpdatVOK*>());
    }
};

HALCYRA_SCREEN_TEST(PostingScreensTest)
#include "posting_screens_test.moc"
