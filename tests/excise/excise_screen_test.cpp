// The excise windows offscreen: the options window from "&Excise Reports",
// the TR-6 challan entered with its four opening lines and saved, the debit
// entry saved and found again, the opening balance, and the windows not
// built yet.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <tuple>

#include "core/query.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "excise/debit_entry_screen.h"
#include "excise/excise_ledger_screen.h"
#include "excise/excise_pickers_screen.h"
#include "excise/excise_register_screens.h"
#include "excise/party_excise_screen.h"
#include "excise/reel_ct3_screens.h"
#include "grid_typing.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/window_helpers.h"
#include "program_fixture.h"
#include "tax/tax_report_screen.h"
#include "voucher_screen_fixture.h"
#include "vouchers/voucher_screen.h"

using namespace hal;

namespace {

// Gives the widget inside the active MDI subwindow, or null when no subwindow is active. Callers
// let pending events run first, so that a window just opened has become the active one.
QWidget* current(test::Program& p) {
    QMdiSubWindow* w = p.window->mdiArea()->currentSubWindow();
    return w ? w->widget() : nullptr;
}

// The options window from its menu item, and one of its buttons pressed.
QWidget* openFromOptions(test::Program& p, const char* button) {
    p.window->dispatcher()->trigger(QStringLiteral("mnuExRpts1"));
    test::settle();
    QWidget* options = current(p);
    // A missing options window and a missing button both end in null. Callers can hand the result
    // straight to qobject_cast, which passes null through, and stop at the QVERIFY that follows.
    if (!options || options->objectName() != QLatin1String("frmExOptions")) return nullptr;
    auto* b = options->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b) return nullptr;
    b->click();
    test::settle();
    // This is whatever window is active after the click. A button that opens nothing gives back
    // the options window itself, so a caller has to check the type or the object name and not just
    // for null.
    return current(p);
}

// A prompter that notes what a box shows each time a message is told.
class NotingWhatShows : public ScriptedPrompter {
  public:
    // Null turns the noting off. The box belongs to the window under test, so the pointer is set
    // just before the step of interest and put back to null after it.
    QLineEdit* box = nullptr;
    QStringList seen;
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        // The box is read before the base class answers, so seen holds its text as the message was
        // told, with one entry per message while box is set.
        if (box) seen << box->text();
        return ScriptedPrompter::message(text, title, icon, buttons);
    }
};

}  // namespace

// The slots don't build on each other. Those that open windows through the menu make their own
// Program with its data and drive it by clicks and keys, then read the tables back through the
// session's connections. What is set for the whole application, such as the prompter or an event
// filter, has to be undone within the slot, because QCOMPARE and QVERIFY leave the function as
// soon as they fail.
class ExciseScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void optionsOpenTheExciseWindows() {
        test::Program p;
        ScriptedPrompter& pr = p.data.prompter();
        QWidget* rg1 = openFromOptions(p, "cmdRG1");
        auto* tax = qobject_cast<rptTaxReportNew*>(rg1);
        QVERIFY(tax);
        QCOMPARE(tax->lngRg1Rpt, 1);
        // Drops what the first window may have told, so that the check for no messages below
        // covers just the daily stock window.
        pr.clear();
        QWidget* daily = openFromOptions(p, "cmdRG2");
        QVERIFY(daily);
        QCOMPARE(daily->objectName(), QStringLiteral("RptDailyStock"));
        QVERIFY(pr.texts().isEmpty());
        QWidget* options = nullptr;
        // The daily stock window is now the active one, so current() would not give the options
        // window. It is looked for by object name among all the subwindows.
        for (QMdiSubWindow* w : p.window->mdiArea()->subWindowList())
            if (w->widget()->objectName() == QLatin1String("frmExOptions")) options = w->widget();
        QVERIFY(options);
        QCOMPARE(options->windowTitle(), QStringLiteral("Excise Options"));
        // findChildren also looks inside nested containers, so this counts the buttons at any
        // depth. Adding a button to the options window or taking one away means changing this
        // number.
        QCOMPARE(options->findChildren<QPushButton*>().size(), 10);
        auto* er1 = options->findChild<QPushButton*>(QStringLiteral("cmdER1"));
        QVERIFY(er1);
        // text() keeps the ampersand that marks the shortcut letter, so it belongs in the expected
        // caption.
        QCOMPARE(er1->text(), QStringLiteral("FORM E.R.-&1"));
    }

    // Runs one challan through its life: account rows prepared, New, amounts typed, a number taken
    // by another window, Save, Search and Quit. The order matters, because the search at the end
    // needs both the inserted TR 1 and the saved TR 2.
    void challanStartsWithTheDutyAccountsAndSaves() {
        test::Program p;
        Session& s = *p.session;
        NotingWhatShows pr;
        setAppPrompter(&pr);
        // The fixture's prompter back, however the test ends.
        const std::unique_ptr<void, std::function<void(void*)>> back(
            &pr, [&p](void*) { setAppPrompter(&p.data.prompter()); });
        // Gives account 1 the code CS that is typed into the account box further down.
        test::execRow(s.cnMst,
                      QStringLiteral("Update ActMst set ActUsrCode1 = 'CS' where ActId = 1"));
        // The third opening line is expected to carry this account's name, so the account must be
        // on file before New is pressed.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1, ActReserve) values (31, ?, 0, 'S and H Cess', "
                                     "24, 'SH', 31)"),
                      {s.intSelNewId});
        auto* w = qobject_cast<VoucherScreen*>(openFromOptions(p, "cmdTR6Ch"));
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("FrmTR6Chl"));
        QCOMPARE(w->windowTitle(), QStringLiteral("TR-6 Challan"));
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        box("txtDocNo0")->setText(QStringLiteral("TR"));
        // The question is asked while the click is being handled, so its answer has to be queued
        // before the click.
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr0"), Qt::LeftButton);
        QCOMPARE(pr.texts().value(0), QStringLiteral("Do you want to add new challan?"));
        EntryGrid* g = w->grid();
        // Four duty lines and one empty line after them. Columns 2 and 8 of that fifth line are
        // checked to be blank below.
        QCOMPARE(g->rows(), 5);
        QStringList names;
        for (int r = 0; r < 4; ++r) names << g->text(r, 2);
        QCOMPARE(names, (QStringList{
                            QStringLiteral("Excise Duty"), QStringLiteral("Education Cess"),
                            QStringLiteral("S and H Cess"), QStringLiteral("Other Excise Duty")}));
        QCOMPARE(g->text(4, 2), QString());
        QCOMPARE(g->text(4, 8), QString());

        w->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2023, 5, 10));
        box("txtActCode")->setText(QStringLiteral("CS"));
        // setText moves no focus. Tabbing from the code to the remarks leaves the box the way a
        // user would, before the amounts are typed.
        test::tabFromTo(box("txtActCode"), box("txtRmk"));
        test::typeInCell(g, 0, 4, QStringLiteral("100"));
        test::typeInCell(g, 1, 4, QStringLiteral("20"));
        test::typeInCell(g, 2, 4, QStringLiteral("10"));
        // 100 + 20 + 10 = 130.00. The fourth line, Other Excise Duty, is left without an amount
        // and adds nothing.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("130.00"));
        // Another window saved TR 1 meanwhile: this one takes TR 2 and shows
        // it while the save is told, and after the window has cleared.
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, "
                                     "OldId, SttsId, DocDate) values (90, '176', 'TR', 1, ?, ?, "
                                     "'1', '2023-05-01')"),
                      {s.intSelNewId, s.intSelOldId});
        // The row put in from outside changes nothing on screen. The number given at New stays
        // until Save, which makes the 2 seen below a result of the save itself.
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));
        pr.clear();
        // Set just before Save, so seen gets one entry, for the saved message, and none for the
        // question asked at New.
        pr.box = box("txtDocNo1");
        QTest::mouseClick(button("cmdVchr6"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Voucher Saved.")});
        QCOMPARE(pr.seen, QStringList{QStringLiteral("2")});
        pr.box = nullptr;
        // The note is looked for under the main window, not under the challan window.
        QCOMPARE(p.window->findChild<QLabel*>(QStringLiteral("sbNote"))->text(),
                 QStringLiteral("TR-6 Challan saved as TR 2."));
        // The amounts of the first three grid lines end up side by side in one PLA row: 100 in
        // CrAmtEX, 20 in CrAmtET and 10 in CrAmtHe. Joining them into one text checks all three
        // with a single query.
        QCOMPARE(GetSqlText(pr, s.cnDat,
                            QStringLiteral("Select CrAmtEX || '/' || CrAmtET || '/' || CrAmtHe "
                                           "from PLA")),
                 QStringLiteral("100.0/20.0/10.0"));
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from File2")), 4.0);

        // The challans' picker opens at 3700, 1500 twips, 4755 x 6060.
        QSize size;
        QPoint place;
        QString first;
        // Registered before the click that opens the picker. The callback runs during that click,
        // which is why the checks right after it can already read size, place and first. It holds
        // references to these locals, so it must not run after the test has ended.
        test::whenShown<frmSearchDoc>([&](frmSearchDoc* d) {
            size = d->size();
            place = d->pos();
            first = d->lvwDoc->topLevelItem(0)->text(0);
            // A highlight moved without a click or a walking key (a typed
            // letter) is no choice: Ok answers the first challan.
            d->lvwDoc->setCurrentItem(d->lvwDoc->topLevelItem(1));
            d->cmdOk->click();
        });
        QTest::mouseClick(button("cmdVchr3"), Qt::LeftButton);
        // At 15 twips to the pixel, 4755 / 15 = 317 and 6060 / 15 = 404.
        QCOMPARE(size, QSize(317, 404));
        // 3700 / 15 is 246.67 and the fraction is dropped, not rounded, which gives 246; 1500 / 15
        // is 100.
        QCOMPARE(place, QPoint(246, 100));
        // The challan picker puts two blanks between prefix and number, while the debit entry
        // picker further down lists DE1 with none.
        QCOMPARE(first, QStringLiteral("TR  1"));
        // The highlight stood on the second row when Ok was pressed, so the 1 here shows that Ok
        // answered with the first row.
        QCOMPARE(box("txtDocNo1")->text(), QStringLiteral("1"));

        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("cmdVchr8"), Qt::LeftButton);
        test::settle();
        // The prompter was not cleared after the save, so its list still starts with the saved
        // message and just the last text is compared.
        QCOMPARE(pr.texts().last(), QStringLiteral("Are you sure to quit?"));
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            QVERIFY(sub->widget()->objectName() != QLatin1String("FrmTR6Chl"));
    }

    // Follows one debit entry from New through a refused save and a good one to being found again,
    // first by its number and then through the picker. Whether txtExcise is enabled serves as the
    // sign that the window is taking an entry.
    void debitEntryIsSavedAndFoundAgain() {
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = qobject_cast<frmExDbEn*>(openFromOptions(p, "cmdExDbEnt"));
        QVERIFY(w);
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        auto button = [&](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        QVERIFY(!box("txtExcise")->isEnabled());
        box("TxtDocPrefix")->setText(QStringLiteral("DE"));
        button("CmdNew")->click();
        QCOMPARE(box("TxtDocNo")->text(), QStringLiteral("1"));
        QVERIFY(w->blnNew);
        QVERIFY(box("txtExcise")->isEnabled());
        // txtHecess is left out on purpose, so that the first Save is refused with the message
        // naming that amount. It is filled in afterwards and the same entry is then saved.
        const QList<std::pair<const char*, const char*>> typed = {
            {"txtFrDocPref", "INV"}, {"txtFrDocNo", "1"},  {"txtToDocPref", "INV"},
            {"txtToDocNo", "20"},    {"txtExcise", "500"}, {"txtEcess", "10"},
            {"txtPLAExd", "200"},    {"txtPLAEcess", "4"}, {"txtPLAHecess", "2"}};
        for (const auto& [name, text] : typed) box(name)->setText(QString::fromLatin1(text));
        pr.clear();
        button("CmdSave")->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral(
                                 "Please enter the Secondary & Higher Secondary Education Cess.")});
        box("txtHecess")->setText(QStringLiteral("5"));
        pr.clear();
        button("CmdSave")->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Excise Debit Entry is Saved")});
        QVERIFY(!box("txtExcise")->isEnabled());
        QCOMPARE(box("TxtDocPrefix")->text(), QStringLiteral("DE"));
        // This is the 200 typed into txtPLAExd, not the 500 from txtExcise, so it tells the two
        // sets of amounts apart.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select DrAmtEX from PLA")), 200.0);

        box("TxtDocNo")->setText(QStringLiteral("1"));
        // setText does not emit editingFinished, which a line edit sends on Enter or on losing the
        // focus. The signal is sent by hand here to start the lookup of number 1.
        Q_EMIT box("TxtDocNo")->editingFinished();
        QCOMPARE(box("txtExcise")->text(), QStringLiteral("500.00"));
        QCOMPARE(box("txtPLAHecess")->text(), QStringLiteral("2.00"));
        QVERIFY(button("CmdEdit")->isEnabled());

        // The picker at its own size and place; Enter in its list moves on
        // to Ok instead of answering.
        QSize size;
        QPoint place;
        QString number;
        QString afterEnter;  // the control Enter left the list for
        test::whenShown<frmSearchDoc>([&](frmSearchDoc* d) {
            size = d->size();
            place = d->pos();
            number = d->lvwDoc->topLevelItem(0)->text(0);
            d->lvwDoc->setFocus();
            QTest::keyClick(d->lvwDoc, Qt::Key_Return);
            // Had Enter answered the picker, it would be hidden by now and afterEnter would stay
            // empty, which makes the comparison with cmdOk below fail. The focus is asked from the
            // picker itself and not from the application.
            if (d->isVisible() && d->focusWidget()) afterEnter = d->focusWidget()->objectName();
            d->cmdOk->click();
        });
        button("CmdSearch")->click();
        QCOMPARE(size, QSize(329, 404));  // 4935 x 6060 twips at 2500, 1500
        // 2500 / 15 is 166.67 twips to pixels, cut to 166, the same way as for the challan picker.
        QCOMPARE(place, QPoint(166, 100));
        QCOMPARE(number, QStringLiteral("DE1"));
        QCOMPARE(afterEnter, QStringLiteral("cmdOk"));
        QCOMPARE(box("txtExcise")->text(), QStringLiteral("500.00"));
    }

    // From the keyboard alone: Enter on a number not on file begins the new
    // entry with the date next, and Enter on a saved entry's number shows it.
    // In the idle window the next control after the number is New, and
    // going there still looks the number up.
    void debitEntryNumberTakenByEnter() {
        test::Program p;
        ScriptedPrompter& pr = p.data.prompter();
        EnterAsTabFilter enterAsTab;
        // The filter sits on the application and so sees the keys sent to whichever control has
        // the focus. It is taken off at the end of the test, so that the tests after it run with
        // plain Enter.
        qApp->installEventFilter(&enterAsTab);
        // QApplication::focusWidget() answers for the active window and is null when there is
        // none, so the main window is made active before any check of the focus.
        QApplication::setActiveWindow(p.window.get());
        auto* w = qobject_cast<frmExDbEn*>(openFromOptions(p, "cmdExDbEnt"));
        QVERIFY(w);
        auto box = [&](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        auto typeAndEnter = [&](const char* name, const char* text) {
            box(name)->setFocus();
            QTest::keyClicks(box(name), QString::fromLatin1(text));
            // Enter goes to the control that has the focus after the typing, not to the named box,
            // as it would from a real keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            test::settle();
        };
        typeAndEnter("TxtDocPrefix", "DE");
        QCOMPARE(QApplication::focusWidget(), box("TxtDocNo"));
        // Going on from the prefix has already filled in the first number for DE. The next Enter
        // accepts it, and as DE 1 is not on file yet, that begins a new entry.
        QCOMPARE(box("TxtDocNo")->text(), QStringLiteral("1"));
        QTest::keyClick(box("TxtDocNo"), Qt::Key_Return);
        test::settle();
        QVERIFY(w->blnNew);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DTPDate"));
        QVERIFY(box("txtExcise")->isEnabled());

        // The PLA amounts and the document prefixes stay untouched here and the save still goes
        // through, unlike the Hecess amount, whose absence is refused in the test before.
        for (const auto& [name, text] :
             QList<std::pair<const char*, const char*>>{{"txtFrDocNo", "1"},
                                                        {"txtToDocNo", "9"},
                                                        {"txtExcise", "300"},
                                                        {"txtEcess", "6"},
                                                        {"txtHecess", "3"}})
            box(name)->setText(QString::fromLatin1(text));
        w->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
        test::settle();
        QCOMPARE(pr.texts().value(0), QStringLiteral("Excise Debit Entry is Saved"));

        typeAndEnter("TxtDocNo", "1");
        QCOMPARE(box("txtExcise")->text(), QStringLiteral("300.00"));
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("CmdEdit"))->isEnabled());
        qApp->removeEventFilter(&enterAsTab);
    }

    // The debit entries stay in the order they were entered (DE10 after
    // DE2) until a column title is clicked.
    void debitEntriesListInTheirOrderOfEntry() {
        const QList<SearchPickRow> rows = {{1, {"DE1", "01-Apr-2023", "1"}},
                                           {2, {"DE2", "02-Apr-2023", "2"}},
                                           {3, {"DE10", "03-Apr-2023", "3"}}};
        // The picker is built straight from a layout and rows, so this test needs no Program and
        // no database.
        frmSearchDoc picker(excise::debitEntryPickLayout(), rows);
        QStringList shown;
        for (int i = 0; i < picker.lvwDoc->topLevelItemCount(); ++i)
            shown << picker.lvwDoc->topLevelItem(i)->text(0);
        QCOMPARE(shown, (QStringList{"DE1", "DE2", "DE10"}));
        picker.lvwDoc->sortByColumn(0, Qt::AscendingOrder);
        // The sort compares texts character by character: DE1, then DE10, then DE2. DE10 therefore
        // moves from the last place to index 1.
        QCOMPARE(picker.lvwDoc->topLevelItem(1)->text(0), QStringLiteral("DE10"));
    }

    void openingBalanceTakesFiguresOnly() {
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        QWidget* w = openFromOptions(p, "Command1");
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("FrmExOpBal"));
        auto* ex = w->findChild<QLineEdit*>(QStringLiteral("TxtExAmt"));
        QCOMPARE(ex->text(), QStringLiteral("0.00"));
        QCOMPARE(w->findChild<QDateEdit*>(QStringLiteral("DTPOpDate"))->date(), s.dtFinYrFr);
        ex->clear();
        // The text is sent as key presses, because setText would go past any check on the keys.
        // The letter is dropped while the minus and the digits stay, so -15a00 becomes -1500.
        QTest::keyClicks(ex, QStringLiteral("-15a00"));
        QCOMPARE(ex->text(), QStringLiteral("-1500"));
        pr.clear();
        w->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
        test::settle();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Record Saved")});
        // The sign is stored as typed. The query names no row, so it counts on EXOpBal holding the
        // balance just saved as its one record.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select ExAmt from EXOpBal")), -1500.0);

        // The keys take ",": an amount grouped by commas is saved whole.
        for (const auto& [typed, saved] :
             {std::pair{"5,000", 5000.0}, std::pair{"1,00,000.00", 100000.0}}) {
            // The window is opened afresh for each amount, and both w and ex are looked up again,
            // since the old pointers belong to the window used before. The second amount is
            // grouped the Indian way: 1,00,000.00 is 100000.
            w = openFromOptions(p, "Command1");
            QVERIFY(w);
            ex = w->findChild<QLineEdit*>(QStringLiteral("TxtExAmt"));
            ex->clear();
            QTest::keyClicks(ex, QString::fromLatin1(typed));
            pr.clear();
            w->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
            test::settle();
            QCOMPARE(pr.texts(), QStringList{QStringLiteral("Record Saved")});
            QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select ExAmt from EXOpBal")), saved);
        }
    }

    // The ledger from the menu: Show lists the opening and the period's rows,
    // Y on a sale lowers the balances, Save writes IsPay and closes.
    void ledgerShowsConsidersAndSaves() {
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        // A negative opening of -300, so that the ledger's handling of the sign can be followed
        // through the balances below.
        test::execRow(
            s.cnDat,
            QStringLiteral("Insert into EXOpBal (ExOpBalId, NewId, OldId, OpDate, ExAmt, "
                           "ETAmt, HECessAmt) values (1, ?, ?, '2023-04-01', -300, 0, 0)"),
            {s.intSelNewId, s.intSelOldId});
        for (const auto& [id, kind, amt] :
             QList<std::tuple<int, int, double>>{{1, 170, 2000}, {2, 165, 1500}}) {
            // The date is built from the id, giving 2023-04-11 for the first row and 2023-04-12
            // for the second, both inside the period shown. Kind 170 comes in with 2000, kind 165
            // is the sale of 1500, and IsPay '2' is what the grid shows as NO.
            test::execRow(
                s.cnDat,
                QStringLiteral("Insert into EX1 (Ex1Id, NewId, OldId, ExDocId, ExDocPref, "
                               "ExDocNo, ExDocDate, ExActId, ExAmt, ETAmt, HEAmt, IsPay) "
                               "values (?, ?, ?, ?, 'D', ?, ?, 0, ?, 0, 0, '2')"),
                {id, s.intSelNewId, s.intSelOldId, kind, id, QStringLiteral("2023-04-1%1").arg(id),
                 amt});
        }
        auto* w = qobject_cast<FrmExLedger*>(openFromOptions(p, "cmdExcise"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Excise Ledger"));
        QVERIFY(w->optPrnView->isChecked());
        // Before Show: no opening row and no figures, not a balance of 0.00.
        QCOMPARE(w->FG->rowCount(), 0);
        QVERIFY(w->LblClBal->text().isEmpty());
        w->DTPDate->setDate(QDate(2023, 4, 1));
        w->dtpToDate->setDate(QDate(2023, 4, 30));
        w->CmdShow->click();
        QCOMPARE(w->FG->rowCount(), 3);
        QCOMPARE(w->FG->item(0, 4)->text(), QStringLiteral("Opening Balance"));
        // The opening appears without its sign in column 5 and with it in the balance of column
        // 12.
        QCOMPARE(w->FG->item(0, 5)->text(), QStringLiteral("300.00"));
        QCOMPARE(w->FG->item(0, 12)->text(), QStringLiteral("-300.00"));
        QCOMPARE(w->FG->item(2, 6)->text(), QStringLiteral("1500.00"));
        QCOMPARE(w->FG->item(2, 11)->text(), QStringLiteral("NO"));
        // -300 + 2000 = 1700. The sale of 1500 is listed but marked NO, so it does not lower the
        // balance yet.
        QCOMPARE(w->FG->item(2, 12)->text(), QStringLiteral("1700.00"));
        w->FG->setFocus();
        w->FG->setCurrentCell(2, 11);
        // The key acts on the current cell, which is why the sale's YES/NO cell in column 11 is
        // made current first. The balance then becomes 1700 - 1500 = 200, and the closing label
        // and the debit total follow at once, before any save.
        QTest::keyClick(w->FG, Qt::Key_Y);
        QCOMPARE(w->FG->item(2, 11)->text(), QStringLiteral("YES"));
        QCOMPARE(w->FG->item(2, 12)->text(), QStringLiteral("200.00"));
        QCOMPARE(w->LblClBal->text(), QStringLiteral("200.00"));
        QCOMPARE(w->lblDrAmtTot->text(), QStringLiteral("1500.00"));
        // Enter walks right; from the excise balance it goes back to the row's
        // start, and on the last balance it stays.
        for (const auto& [from, to] : {std::pair{11, 12}, {12, 0}, {13, 14}, {14, 14}}) {
            w->FG->setCurrentCell(2, from);
            QTest::keyClick(w->FG, Qt::Key_Return);
            QCOMPARE(w->FG->currentColumn(), to);
        }
        pr.clear();
        w->CmdSave->click();
        test::settle();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Changes Saved.")});
        QCOMPARE(pr.titles(), QStringList{kAppTitle});
        // The inner select puts the rows in Ex1Id order before they are joined. "21" therefore
        // means that the first row still has IsPay 2 and the sale marked YES now has 1.
        QCOMPARE(GetSqlText(pr, s.cnDat,
                            QStringLiteral("Select group_concat(IsPay, '') from "
                                           "(Select IsPay from EX1 order by Ex1Id)")),
                 QStringLiteral("21"));
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            QVERIFY(sub->widget()->objectName() != QLatin1String("FrmExLedger"));
    }

    // The registers refuse a file name with a folder before they write a row.
    void registersCheckTheFileNameBeforeARow() {
        // Runs the CENVAT register and the ER-1 return against good and bad file names, then
        // breaks the EX1 table step by step to see how each one reports it. The damage cannot be
        // undone, so the column goes first and the whole table last, after everything that needs
        // them.
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = qobject_cast<RptCENVAT*>(openFromOptions(p, "cmdCENVAT"));
        QVERIFY(w);
        // The screen's parent is its MDI subwindow, and it is that frame which has the position
        // within the main window.
        QCOMPARE(w->parentWidget()->pos(), kit::twipsPoint(3000, 2000));
        QVERIFY(w->optCust->isChecked());
        // isHidden() tells whether the widget itself is hidden, whatever the state of the windows
        // around it.
        QVERIFY(w->PrgBar->isHidden());
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optScreen"))->isChecked());
        w->DTPFrDt->setDate(QDate(2023, 5, 1));
        w->DTPToDt->setDate(QDate(2023, 5, 31));
        w->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        w->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("../x.txt"));
        pr.clear();
        w->cmdOk->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please enter correct file name.")});
        // The file name is checked before any work is done, so the refused run has left tempEx
        // empty.
        QCOMPARE(GetSqlNumber(pr, s.cnWork, QStringLiteral("Select count(*) from tempEx")), 0.0);
        w->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("cenvat.txt"));
        pr.clear();
        w->cmdOk->click();
        QVERIFY(QFile::exists(QDir(p.data.path()).filePath(QStringLiteral("cenvat.txt"))));
        // The bar stays shown after the run: empty, no sale was paid from the credit.
        QVERIFY(!w->PrgBar->isHidden());
        QCOMPARE(w->PrgBar->value(), 0);
        // Two sales paid from it: the bar counts both and stays full.
        for (int no : {7, 8})
            test::execRow(s.cnDat,
                          QStringLiteral("Insert into EX1 (NewId, OldId, ExDocId, ExDocPref, "
                                         "ExDocNo, ExDocDate, IsPay) values (?, ?, 165, 'S', ?, "
                                         "'2023-05-10', '1')"),
                          {s.intSelNewId, s.intSelOldId, no});
        // Both new sales are dated 10 May, inside the period of 1 to 31 May, and have IsPay '1',
        // so the same window run again counts 2 of 2.
        w->cmdOk->click();
        QCOMPARE(w->PrgBar->maximum(), 2);
        QCOMPARE(w->PrgBar->value(), 2);

        auto* er1 = qobject_cast<RptER1*>(openFromOptions(p, "cmdER1"));
        QVERIFY(er1);
        QCOMPARE(er1->DTPFrDt->date(), QDate(2023, 4, 1));
        er1->DTPFrDt->setDate(QDate(2023, 4, 1));
        er1->DTPToDt->setDate(QDate(2023, 4, 30));
        er1->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        er1->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("er1.txt"));
        test::execRow(s.cnMst, QStringLiteral("Update PrdMst set PrdChaptHead = '7318'"));
        er1->cmdOk->click();
        const long long run = er1->runNumber();
        QVERIFY(run > 0);
        // A return that cannot be written says so in its own words, under a warning.
        QVERIFY(QDir(p.data.path()).mkdir(QStringLiteral("er1held.txt")));
        er1->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("er1held.txt"));
        pr.clear();
        er1->cmdOk->click();
        QCOMPARE(pr.shown().size(), 1);
        // The start and the end of the message are compared and the part between is left open. On
        // failure the whole text is printed.
        QVERIFY2(pr.texts().first().startsWith(QStringLiteral("Cannot write the file ")) &&
                     pr.texts().first().endsWith(QStringLiteral(" 20533 Report runner")),
                 qPrintable(pr.texts().first()));
        QCOMPARE(pr.shown().first().title, QStringLiteral("Informative message"));
        QCOMPARE(pr.shown().first().icon, MsgIcon::Exclamation);
        // So is a list of its sales that cannot be read.
        test::execRow(s.cnDat, QStringLiteral("Alter table EX1 drop column IsPay"));
        QSqlQuery noIsPay(s.cnDat);
        // This select is meant to fail. Its error gives the description, number and source that
        // the window's message is expected to contain, so the database's wording need not be
        // written into the test.
        noIsPay.exec(QStringLiteral("Select IsPay from EX1"));
        const DbError e = DbError::from(noIsPay.lastError(), s.cnDat);
        pr.clear();
        er1->cmdOk->click();
        QCOMPARE(pr.texts(),
                 QStringList{e.description + u' ' + QString::number(e.number) + u' ' + e.source});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Informative message")});
        closeScreen(er1);
        test::settle();
        // Counted after the window has closed and pending events have run: none of the runs above
        // may leave rows in ER1.
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select count(*) from ER1")), 0.0);

        // The register's list of sales that cannot be read is told under its
        // own label, and no run is written or printed without it.
        test::execRow(s.cnDat, QStringLiteral("DROP TABLE EX1"));
        QSqlQuery gone(s.cnDat);
        gone.exec(QStringLiteral("Select ExDocPref from EX1"));
        // The good runs above wrote this file. It has to go first, or the last check could not
        // tell an old file from a new one.
        QFile::remove(QDir(p.data.path()).filePath(QStringLiteral("cenvat.txt")));
        pr.clear();
        // w is still the register window opened at the start of the test, with its period and file
        // name as they were set.
        w->cmdOk->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("(Sales No) ") +
                                         DbError::from(gone.lastError(), s.cnDat).description});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Information message")});
        QVERIFY(!QFile::exists(QDir(p.data.path()).filePath(QStringLiteral("cenvat.txt"))));
    }

    // The party-wise definition from the document settings: a group shown,
    // a percentage typed and saved, the grid emptied.
    void partyWiseDefinitionOpensFromDocumentSettings() {
        test::Program p;
        Session& s = *p.session;
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(QStringLiteral("mnuDocSet2"));
        test::settle();
        QWidget* settings = current(p);
        QVERIFY(settings);
        auto* button = settings->findChild<QPushButton*>(QStringLiteral("cmdExMRPDef"));
        QVERIFY(button);
        button->click();
        test::settle();
        auto* w = qobject_cast<frmPrtyWEx*>(current(p));
        QVERIFY(w);
        pr.clear();
        w->CmdShow->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the Account Group")});
        // The group is taken from account 1, because the percentage is read back for ActId 1 at
        // the end. Row 0 of the grid therefore has to be that account.
        const long long group = GetSqlNumber(
            pr, s.cnMst, QStringLiteral("Select ActGrpId from ActMst where ActId = 1"));
        // findData gives -1 for a group that is not in the list. That would leave nothing
        // selected, and Show would refuse as it did above.
        w->cmbActGrp->setCurrentIndex(w->cmbActGrp->findData(group));
        w->DTPEffDate->setDate(QDate(2023, 4, 1));
        w->CmdShow->click();
        QVERIFY(w->Fg->rows() >= 2);
        test::typeInCell(w->Fg, 0, 2, QStringLiteral("12.5"));
        QCOMPARE(w->Fg->text(0, 2), QStringLiteral("12.50"));
        pr.clear();
        w->CmdSave->click();
        // This save tells nothing when it succeeds. Its success is seen from the grid going back
        // to a single row and from the percentage in PrtyWEx.
        QCOMPARE(pr.texts(), QStringList{});
        QCOMPARE(w->Fg->rows(), 1);
        QCOMPARE(
            GetSqlNumber(pr, s.cnMst, QStringLiteral("Select MRPPer from PrtyWEx where ActId = 1")),
            12.5);

        // The date search and the printed list open at their own places.
        QPoint searchAt, listAt;
        // The callback notes the position and then closes the dialog with its own button, so that
        // the click on CmdSearch can return and the test go on.
        test::whenShown<frmSearchPrtyWEx>([&searchAt](frmSearchPrtyWEx* d) {
            searchAt = d->pos();
            d->CmdCancel->click();
        });
        w->CmdSearch->click();
        QCOMPARE(searchAt, kit::twipsPoint(2500, 1500));
        // The save emptied the grid, so the group is chosen and shown again before the list is
        // printed.
        w->cmbActGrp->setCurrentIndex(w->cmbActGrp->findData(group));
        w->CmdShow->click();
        test::whenShown<RptPrtyWEx>([&listAt](RptPrtyWEx* d) {
            listAt = d->pos();
            d->cmdClose->click();
        });
        w->cndPrint->click();
        QCOMPARE(listAt, kit::twipsPoint(2500, 1500));
    }

    // "Reel No and CT-3 Reports" opens the chooser, whose options open the
    // stock report and the list reports; Show answers an empty year.
    void reelAndCt3ReportsOpenFromTheChooser() {
        test::Program p;
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(QStringLiteral("mnuReelCT32"));
        test::settle();
        auto* chooser = qobject_cast<frmRptReelCT3*>(current(p));
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Reel and CT-3 Reports"));
        // The handler is called directly because it returns the window it opened, which a click
        // could not hand back. With no option chosen it returns null.
        QVERIFY(!chooser->cmdOk_Click());  // nothing chosen
        chooser->opt5->setChecked(true);
        auto* stock = qobject_cast<FrmReelCT3Rpt*>(chooser->cmdOk_Click());
        QVERIFY(stock);
        test::settle();
        QCOMPARE(stock->windowTitle(), QStringLiteral(" Reel and CT-3 Report"));
        QVERIFY(stock->optReelNo->isChecked() && stock->optAllPrd->isChecked());
        QVERIFY(stock->optShortRpt->isChecked() && stock->commands->optGMode->isChecked());
        pr.clear();
        stock->cmdShow->click();
        QCOMPARE(stock->lv->columnCount(), 10);
        // In reel number mode an empty year gives the ten columns and no message, while the same
        // Show in CT-3 mode below tells that there is no record.
        QCOMPARE(stock->lv->topLevelItemCount(), 0);
        QVERIFY(pr.texts().isEmpty());
        stock->optCT3->setChecked(true);
        stock->cmdShow->click();
        QCOMPARE(stock->lv->headerItem()->text(2), QStringLiteral("CT-3"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("No Record..")});
        // "Show Only for This No." without a number.
        pr.clear();
        stock->ChkShow->setChecked(true);
        // A check box and a radio button do not exclude each other by themselves, so the window
        // clears optAllPrd when ChkShow is ticked. Choosing optSelPrd clears ChkShow in turn,
        // which is checked below.
        QVERIFY(!stock->optAllPrd->isChecked());
        stock->cmdShow->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please Enter CT3 No ")});
        // "Selectd Product" without a product.
        pr.clear();
        stock->optSelPrd->setChecked(true);
        QVERIFY(!stock->ChkShow->isChecked());
        stock->cmdShow->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the product.")});
        // Print without a print mode.
        pr.clear();
        // Qt ignores setChecked(false) on the checked button of an exclusive group. Exclusiveness
        // has to be switched off first to reach the state with no print mode chosen.
        stock->commands->optGMode->setAutoExclusive(false);
        stock->commands->optGMode->setChecked(false);
        stock->commands->cmdPrint->click();
        QCOMPARE(pr.texts(),
                 QStringList{QStringLiteral("Please Click on option Button in Text Mode ")});

        chooser->opt2->setChecked(true);
        // One class serves both list reports. The object name, the title and the number of columns
        // tell which of them was opened.
        auto* month = qobject_cast<Ct3ListWindow*>(chooser->cmdOk_Click());
        QVERIFY(month);
        QCOMPARE(month->objectName(), QStringLiteral("frmRptCT3MonthWise"));
        QCOMPARE(month->windowTitle(), QStringLiteral("RG-1 Report Month Wise"));
        QCOMPARE(month->lv->columnCount(), 6);
        pr.clear();
        month->cmdShow->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("No Record...")});
        chooser->opt3->setChecked(true);
        auto* wise = qobject_cast<Ct3ListWindow*>(chooser->cmdOk_Click());
        // The filter controls are pointers, so both are checked for null before use. The combo box
        // stays hidden until its check box is ticked.
        QVERIFY(wise && wise->chkFilter && wise->cmbFilter);
        QVERIFY(wise->cmbFilter->isHidden());
        wise->chkFilter->setChecked(true);
        QVERIFY(!wise->cmbFilter->isHidden());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ExciseScreenTest)
#include "excise_screen_test.moc"
