// The payment advice window offscreen: a payment of a party's pending bills
// entered, shown, saved and found again; Show's refusal; a changed party on
// an edited voucher.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "company_fixture.h"
#include "core/query.h"
#include "document_screen_steps.h"
#include "platform/database.h"
#include "platform/doc_search_screen.h"
#include "platform/entry_grid.h"
#include "printing/report_runner.h"
#include "recording_presenter.h"
#include "screen_test_main.h"
#include "voucher_screen_fixture.h"
#include "vouchers/payment_advice_screen.h"

using namespace hal;

namespace {

using test::execRow;

// The party box left the way Tab leaves it.
void leaveParty(QComboBox* party, QWidget* next) {
    // Qt delivers focus events to widgets of the active window, so the window is activated first;
    // without that, leaving the box would raise no focus-out event and the screen would never
    // react to it.
    QApplication::setActiveWindow(party->window());
    party->setFocus(Qt::TabFocusReason);
    test::settle();
    // The list that dropped down on the focus is closed first.
    party->hidePopup();
    test::settle();
    // Moving the focus on is the step the callers need: the screen asks its question about a
    // changed account when the party box loses the focus, not on a click or a key.
    next->setFocus(Qt::TabFocusReason);
    test::settle();
}

// The creditors ACME (with purchase bills pending 600 and 300) and BETA,
// and the bank "BA" with the edit/delete password.
void preparePendingBills(Session& s) {
    test::addBankAndPassword(s);
    // The group type is what sorts the accounts between the two boxes: the accounts of this LIAB
    // group turn up in the party box and are missing from the pay-by box.
    execRow(s.cnMst,
            QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                           "ActGrpType) values (92, ?, 0, 'Sundry Creditors', 'LIAB')"),
            {s.intSelNewId});
    execRow(s.cnMst,
            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                           "ActUsrCode1) values (911, ?, 0, 'ACME', 92, 'AC'), (912, ?, 0, "
                           "'BETA', 92, 'BT')"),
            {s.intSelNewId, s.intSelNewId});
    // Runs on across both parties, so the three open items get the ids 1, 2 and 3 and the older
    // ACME bill comes before the younger one.
    int id = 1;
    // The list needs one common tuple type, which is why the amounts are written as 600.0 and not
    // 600. BETA's single bill of 2000 is larger than the payment of 1000 made below, so it can be
    // settled only in part.
    for (const auto& [party, no, date, amount] :
         {std::tuple{911, 11, "2023-04-01", 600.0}, std::tuple{911, 12, "2023-04-05", 300.0},
          std::tuple{912, 21, "2023-04-02", 2000.0}})
        execRow(s.cnDat,
                QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                               "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, "
                               "DocRmk, AgA1Ext) values (?, ?, ?, 0, 170, 'PB', ?, ?, ?, 0, 92, ?, "
                               "'2', ?, '', '        ')"),
                {id++, s.intSelNewId, s.intSelOldId, no, QString::fromLatin1(date),
                 QString::fromLatin1(date), party, amount});
}

}  // namespace

// One slot walks a single voucher through its whole life. Each step starts from the screen state
// and the rows left by the step before, so steps cannot be reordered or taken out on their own.
class PaymentAdviceScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aPaymentOfPendingBillsIsEnteredSavedAndFound() {
        test::SelectedCompany c;
        Session& s = *c.session;
        preparePendingBills(s);
        // Answers are queued before the click that needs them, because the question is asked and
        // answered inside the click. The texts pile up until clear(), so the list is emptied
        // before a step whose messages are compared.
        ScriptedPrompter& pr = c.data.prompter();
        FrmPayAdvVchr screen(s);
        screen.show();
        test::settle();
        FrmPayAdvVchr* w = &screen;
        QCOMPARE(w->windowTitle(), QStringLiteral("Payment advise and Voucher"));
        QCOMPARE(w->intPubDocId, 68);
        // The three helpers look the widgets up by object name and the callers use the result at
        // once, so renaming a widget on the screen means changing the name here too.
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        auto label = [&](const char* name) {
            return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        auto* party = w->findChild<QComboBox*>(QStringLiteral("cmbAct"));
        auto* payBy = w->findChild<QComboBox*>(QStringLiteral("cmbActName"));
        // Parties and pay-by accounts by their group types.
        QVERIFY(party->findText(QStringLiteral("ACME")) >= 0);
        // findText matches the whole text with its case and gives -1 when there is no such entry;
        // the bank must not be offered as a party, nor the party as a means of payment.
        QCOMPARE(party->findText(QStringLiteral("STATE BANK")), -1);
        QVERIFY(payBy->findText(QStringLiteral("STATE BANK")) >= 0);
        QCOMPARE(payBy->findText(QStringLiteral("ACME")), -1);
        // Before a voucher is started or shown the party is locked, and there is nothing yet to
        // print an advice of.
        QVERIFY(!party->isEnabled());
        QVERIFY(!button("cmdPadAdv")->isEnabled());

        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr0"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Do you want to add new voucher?")});
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));
        QVERIFY(party->isEnabled());
        QVERIFY(w->blnNewVchr);
        // The new voucher's prefix and number stay open to correction.
        QVERIFY(box("txtDocNo0")->isEnabled());
        QVERIFY(box("txtDocNo1")->isEnabled());

        // Show refuses without a party.
        pr.clear();
        // The new voucher is still empty at this point. The party has to be chosen after this
        // click, or the refusal would not come up.
        QTest::mouseClick(button("cmdShow"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the Account first. ")});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Informative message...")});

        box("txtDocNo0")->setText(QStringLiteral("PV"));
        party->setCurrentIndex(party->findText(QStringLiteral("ACME")));
        box("txtAmount")->setText(QStringLiteral("1000"));
        // setText does not emit editingFinished, so the signal is raised by hand; the screen then
        // takes the amount as if the user had typed it and left the box.
        Q_EMIT box("txtAmount")->editingFinished();
        pr.clear();
        QTest::mouseClick(button("cmdShow"), Qt::LeftButton);
        QVERIFY(pr.texts().isEmpty());
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
        EntryGrid* grid = w->grid();
        // Column 6 holds the amount adjusted against the bill. The 1000 goes to the older bill
        // first: 600 leaves 400, the next 300 leaves 100, so 900 is adjusted and 100 stays
        // unadjusted.
        QCOMPARE(grid->rows(), 2);
        QCOMPARE(grid->text(0, 6), QStringLiteral("600.00"));
        QCOMPARE(grid->text(1, 6), QStringLiteral("300.00"));
        QCOMPARE(label("lblAdjust"), QStringLiteral("900.00"));
        QCOMPARE(label("lblUnAdjust"), QStringLiteral("100.00"));

        // Saving without a pay-by account is refused on the voucher's tab.
        pr.clear();
        // The refusal also has to bring the right page forward: Show left the tab at index 0,
        // while the missing pay-by account is entered on the tab at index 1.
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the Account Name")});
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 1);

        // The name is typed in small letters and nothing is selected. Leaving the box has to find
        // STATE BANK regardless of case and fill in its code BA.
        payBy->setEditText(QStringLiteral("state bank"));
        test::tabFromTo(payBy, box("txtRmk"));
        QCOMPARE(box("txtActCode")->text(), QStringLiteral("BA"));
        QVERIFY(box("txtChqNo")->isEnabled());
        box("txtChqNo")->setText(QStringLiteral("000123"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
        // A successful save empties the screen for the next voucher: the mode goes back to Idle,
        // no party is selected and the first grid row has lost its amount.
        QVERIFY(w->blnSaved);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(party->currentIndex(), -1);
        QCOMPARE(grid->text(0, 6), QString());
        // The query has no filter, so it depends on this being the one voucher in File1. The id is
        // kept to check that the search and the later reload bring back the same voucher.
        const long long id =
            GetSqlValue(pr, s.cnDat, QStringLiteral("Select File1Id from File1")).toLongLong();
        // The sum is 600 + 300. The 100 left over is not an adjustment of a bill and so does not
        // count here.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Sum(AdjAmt) from AgA2")), 900.0);

        // Search finds it; it shows read-only with its saved split.
        QTimer::singleShot(0, [] {
            // The search window is modal and the click that opens it does not return until it
            // closes. The callback is therefore queued before the click and runs inside the
            // window's own event loop.
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->objectName(), QStringLiteral("frmSearchVchrVQ"));
            picker->cmdOk->click();
        });
        QTest::mouseClick(button("cmdVchr3"), Qt::LeftButton);
        QCOMPARE(w->lngFile1Id, id);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(party->currentText(), QStringLiteral("ACME"));
        QCOMPARE(box("txtAmount")->text(), QStringLiteral("1000.00"));
        QCOMPARE(payBy->currentText(), QStringLiteral("STATE BANK"));
        QCOMPARE(grid->text(0, 6), QStringLiteral("600.00"));
        // The advice can be printed while a saved voucher is being shown; the button is off before
        // that and goes off again once editing starts.
        QVERIFY(button("cmdPadAdv")->isEnabled());
        QVERIFY(!party->isEnabled());

        // The advice lists the shown voucher's bills, even after leaving the
        // prefix box proposed the next number.
        box("txtDocNo1")->setText(QStringLiteral("2"));
        {
            test::RecordingPresenter presenter;
            // The report goes to this presenter instead of a preview window, which lets the test
            // read its lines and the requested window state.
            setReportPresenter(&presenter);
            pr.clear();
            QTest::mouseClick(button("cmdPadAdv"), Qt::LeftButton);
            // The presenter is a local of this block, so the global pointer must be reset before
            // the block ends or it would point at a destroyed object.
            setReportPresenter(nullptr);
            QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
            QCOMPARE(presenter.shown.size(), 1);
            QCOMPARE(presenter.previewStates, QList<int>{2});  // maximised
            const QString advice = presenter.shown[0].lines().join(u'\n');
            QVERIFY2(
                advice.contains(QStringLiteral("PB11")) && advice.contains(QStringLiteral("PB12")),
                qPrintable(advice));
        }
        // The box held 2 when the button was clicked; printing puts the shown voucher's own number
        // back.
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));

        // Edit, another party: the question, then BETA's bills.
        pr.clear();
        // Editing a saved voucher asks for the password first, so the typed answer has to be
        // queued before the click.
        pr.answerText(QStringLiteral("del"));
        QTest::mouseClick(button("cmdVchr1"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QVERIFY(!button("cmdPadAdv")->isEnabled());
        // Unlike on a new voucher, the prefix and number of a saved one are locked while it is
        // edited.
        QVERIFY(!box("txtDocNo0")->isEnabled());
        QVERIFY(!box("txtDocNo1")->isEnabled());
        // Leaving the party box unchanged asks too, and either answer shows
        // the saved split again.
        grid->setText(0, 6, QStringLiteral("0.00"));
        pr.clear();
        pr.answer(MsgAnswer::No);
        leaveParty(party, box("txtAmount"));
        QCOMPARE(pr.texts().size(), 1);
        // The cell was set to 0.00 by hand just before, so 600.00 proves that the grid was filled
        // again and not merely left alone.
        QCOMPARE(grid->text(0, 6), QStringLiteral("600.00"));
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        const int beta = party->findText(QStringLiteral("BETA"));
        party->setCurrentIndex(beta);
        leaveParty(party, box("txtAmount"));
        // value(0) gives an empty text when no question came, so the comparison fails cleanly
        // instead of reading past the list. The text is compared exactly, carriage returns
        // included.
        QCOMPARE(pr.texts().value(0),
                 QStringLiteral("You have changed the Account,\r this will show bill wise "
                                "addjestment of the New account. \r Do you want to proceed ?"));
        // BETA has one bill. Column 4 shows its 2000 and column 6 the 1000 adjusted, because the
        // payment runs out before the bill does.
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(grid->text(0, 4), QStringLiteral("2000.00"));
        QCOMPARE(grid->text(0, 6), QStringLiteral("1000.00"));
        pr.clear();
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
        // Saving under the new party must take away ACME's rows of 600 and 300; if they stayed,
        // those bills would still count as paid while the same 1000 also settles BETA's bill.
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select Count(*) from AgA2 where ActId = 911")),
                 0.0);
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select Sum(AdjAmt) from AgA2 where ActId = 912")),
                 1000.0);

        // A voucher of two account lines (as the payment voucher makes them)
        // is not edited here: its second line would be lost.
        QVERIFY(
            execSql(s.cnDat, QStringLiteral("Create Temp Table Second as Select * from File2")));
        // The copied line needs a File2Id of its own before it goes back into the table, so the id
        // is moved up by 1000. Everything else stays the same, which gives the voucher two lines.
        QVERIFY(execSql(s.cnDat, QStringLiteral("Update Second Set File2Id = File2Id + 1000")));
        QVERIFY(execSql(s.cnDat, QStringLiteral("Insert into File2 Select * from Second")));
        // The voucher is loaded again because its second line was added behind the screen's back.
        QVERIFY(w->ShowAdviceVoucher(id));
        pr.clear();
        QTest::mouseClick(button("cmdVchr1"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{vouchers::kSeveralLinesMessage});
        // The refusal leaves the voucher on view and never enters Edit, so nothing can be saved
        // over the two lines.
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the moc output has to
// be included here, after the class.
HALCYRA_SCREEN_TEST(PaymentAdviceScreenTest)
#include "payment_advice_screen_test.moc"
