// The ledger as a user meets it offscreen: "Accounts Ledger" from the menu,
// the account by its name, Ok to the list window, a line opening its voucher,
// and the checks of Ok.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "accounts/ledger_screen.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "store/docstore.h"
#include "store/postings.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// Stands in for the payment voucher screen: notes the drill-down request it
// was made with when it shows.
class VoucherStandIn : public QWidget {
  public:
    VoucherStandIn(long long drillTrnId, long long* seen) : drillTrnId_(drillTrnId), seen_(seen) {}

  protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        *seen_ = drillTrnId_;
    }

  private:
    long long drillTrnId_;
    long long* seen_;
};

struct LedgerProgram : Program {
    long long bank = 0, party = 0, payment = 0;
    long long drilled = -1;

    LedgerProgram() {
        Session& s = *session;
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) VALUES (901, ?, ?, 'Current Assets', 'ASST')"),
                {s.intSelNewId, s.intSelOldId});
        bank = addAccount(9001, QStringLiteral("State Bank"), QStringLiteral("SB"));
        party = addAccount(9002, QStringLiteral("Patil Traders"), QStringLiteral("PT"));
        payment = pay(500);
        window->dispatcher()->registerScreen(
            QStringLiteral("frmPayVchrVQ"), [this](Session&, const ScreenArgs& a) -> QWidget* {
                auto* w = new VoucherStandIn(a.drillTrnId, &drilled);
                w->setObjectName(QStringLiteral("frmPayVchrVQ"));
                return w;
            });
    }
    long long addAccount(long long id, const QString& name, const QString& code) {
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) VALUES (?, ?, ?, ?, 901, ?)"),
                {id, session->intSelNewId, session->intSelOldId, name, code});
        return id;
    }
    long long pay(double amount) {
        AccountHeader h;
        h.docId = QStringLiteral("68");
        h.docPref = QStringLiteral("BP");
        h.docNo = 1;
        h.newId = session->intSelNewId;
        h.oldId = session->intSelOldId;
        h.docDate = QDate(2023, 6, 15);
        h.grpId = 901;
        h.actId = bank;
        h.actEffect = kCredit;
        h.docAmt = Money::fromDouble(amount);
        h.docRmk = QStringLiteral("Advance for steel");
        AccountLine l;
        l.grpId = 901;
        l.actId = party;
        l.actEffect = kDebit;
        l.amt = h.docAmt;
        Transaction t(session->cnDat);
        WriteResult st;
        const long long id = writeVoucher(docStoreOf(*session), h, {l}, st);
        t.commit();
        return id;
    }
    long long ledgerRows() {
        return qint64(shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnWork, QStringLiteral("SELECT COUNT(*) FROM ActLedg"), {},
                                st);
        }));
    }
    frmLedger* list() {
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList())
            if (auto* l = qobject_cast<frmLedger*>(w->widget())) return l;
        return nullptr;
    }
};

}  // namespace

class LedgerScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theLedgerOfANamedAccountListsItsRunAndOpensTheVoucher() {
        LedgerProgram p;
        auto* screen = p.fromMenu<rptLedger>(QStringLiteral("mnuActLedg1"));
        QVERIFY(screen);
        // The name list has the focus, its list dropped down.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == screen->cmbActName || focus == screen->cmbActName->lineEdit() ||
                focus == screen->cmbActName->view());
        screen->cmbActName->hidePopup();

        screen->cmbActName->lineEdit()->setText(QStringLiteral("state bank"));
        QVERIFY(screen->cmbActName_Validate());
        QCOMPARE(screen->txtActCode->text(), QStringLiteral("SB"));
        QCOMPARE(screen->accountId(), p.bank);
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QVERIFY(p.data.prompter().texts().isEmpty());
        frmLedger* list = p.list();
        QVERIFY(list);
        QTreeWidget* lines = list->lvwLedger;
        // Opening, the payment, its narration, the two totals.
        QCOMPARE(lines->topLevelItemCount(), 5);
        QCOMPARE(lines->topLevelItem(1)->text(3), QStringLiteral("Patil Traders"));
        QCOMPARE(lines->topLevelItem(1)->text(6), QStringLiteral("500.00"));
        QCOMPARE(lines->topLevelItem(1)->text(7), QStringLiteral("500.00Cr"));
        QCOMPARE(lines->topLevelItem(1)->foreground(7).color(), QColor(Qt::red));
        QCOMPARE(lines->topLevelItem(2)->text(3), QStringLiteral("Advance for steel"));
        QCOMPARE(lines->topLevelItem(3)->text(4), QStringLiteral("Period Total"));
        QCOMPARE(lines->topLevelItem(3)->text(6), QStringLiteral("500.00"));
        QCOMPARE(lines->topLevelItem(4)->text(4), QStringLiteral("Grand Total"));
        QVERIFY(list->lblHdng->text().contains(QStringLiteral("Ledger of State Bank")));
        // Dates and figures show whole, totals in bold included.
        for (int line = 0; line < lines->topLevelItemCount(); ++line)
            for (int column : {0, 5, 6, 7})
                QVERIFY(lines->columnWidth(column) >=
                        lines->sizeHintForIndex(lines->model()->index(line, column)).width());

        // The opening, narration and total lines open nothing.
        for (int i : {0, 2, 3, 4}) {
            lines->setCurrentItem(lines->topLevelItem(i));
            QTest::keyClick(lines, Qt::Key_Return);
        }
        QCOMPARE(p.drilled, -1LL);
        lines->setFocus();
        lines->setCurrentItem(lines->topLevelItem(1));
        QTest::keyClick(lines, Qt::Key_Return);
        settle();
        QCOMPARE(p.drilled, p.payment);

        // A second Ok replaces the run; closing the window deletes it.
        p.window->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
        screen->cmdOk_Click();
        QCOMPARE(p.ledgerRows(), 2LL);  // the opening row and the payment
        screen->cmdClose->click();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.ledgerRows(), 0LL);
    }

    // An account code and an account name that both refuse, on every
    // selector that chooses an account by either: leaving the code tells
    // its refusal once and gives the focus back to the code; the name, which
    // the focus only passed through, is not left and asks nothing.
    void twoRefusingAccountBoxesKeepTheFocusInTheFirst() {
        LedgerProgram p;
        for (const char* menu : {"mnuActLedg2", "mnuCashBk2", "mnuBnkBk2"}) {
            p.window->dispatcher()->trigger(QString::fromLatin1(menu));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            auto* code = screen->findChild<QLineEdit*>(QStringLiteral("txtActCode"));
            auto* name = screen->findChild<QComboBox*>(QStringLiteral("cmbActName"));
            QVERIFY2(code && name, menu);
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            // A name typed and not checked yet (the focus went on without
            // the box hearing of it, as when another window took it).
            name->setFocus(Qt::NoFocusReason);
            QTest::keyClicks(name->lineEdit(), QStringLiteral("NOBODY"));
            code->setFocus(Qt::NoFocusReason);
            QTest::keyClicks(code, QStringLiteral("ZZ"));
            p.data.prompter().clear();
            name->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY2(p.data.prompter().texts() ==
                         QStringList{QStringLiteral("There is no Account with this code!")},
                     menu);
            QCOMPARE(QApplication::focusWidget(), code);
            p.window->mdiArea()->closeAllSubWindows();
            settle();
        }
    }

    void okRefusesWhatCannotBeComputedOrWritten() {
        LedgerProgram p;
        auto* screen = p.fromMenu<rptLedger>(QStringLiteral("mnuActLedg2"));
        QVERIFY(screen);
        screen->DTPFrDt->setDate(QDate(2023, 9, 1));
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        struct Case {
            std::function<void()> set;
            QString message;
        };
        const QList<Case> cases = {
            {[&] {
                 screen->chkInt->setChecked(true);
                 screen->txtIntRate->setText(QStringLiteral("0"));
             },
             QStringLiteral("Please enter rate of interest.")},
            {[&] {
                 screen->chkInt->setChecked(false);
                 screen->chkActFilt->setChecked(true);
             },
             QStringLiteral("You had selected account filter. Please select account to filter.")},
            {[&] {
                 screen->chkActFilt->setChecked(false);
                 screen->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
                 screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                     ->setText(QStringLiteral("../x"));
             },
             QStringLiteral("Please enter correct file name.")},
        };
        for (const Case& c : cases) {
            p.data.prompter().clear();
            c.set();
            screen->cmdOk_Click();
            QCOMPARE(p.data.prompter().texts(), QStringList{c.message});
        }
        QCOMPARE(p.data.prompter().titles(), QStringList{kTitleValidation});
        QVERIFY(!QFile::exists(p.session->pathOf(QStringLiteral("x"))));

        // A plain name is written into the data folder.
        p.data.prompter().clear();
        screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("bank.txt"));
        screen->cmdOk_Click();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QVERIFY(QFile::exists(p.session->pathOf(QStringLiteral("bank.txt"))));
    }

    // The page to print from and the file name are looked at once the run
    // is computed: a refusal there leaves the new run in place of the last.
    void aPageOrFileNameRefusedAfterTheRunKeepsTheNewRun() {
        struct Case {
            const char* destination;
            const char* box;
            QString message;
        };
        for (const Case& c :
             {Case{"optPrinter", "txtPgNo", QStringLiteral("Enter Page No.")},
              Case{"optFile", "txtFileName", QStringLiteral("Please enter correct file name.")}}) {
            LedgerProgram p;
            auto* screen = p.fromMenu<rptLedger>(QStringLiteral("mnuActLedg2"));
            QVERIFY(screen);
            screen->txtActCode->setText(QStringLiteral("SB"));
            QVERIFY(screen->txtActCode_Validate());
            screen->DTPToDt->setDate(p.session->dtFinYrTo);
            auto* fileName = screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            screen->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
            fileName->setText(QStringLiteral("first.txt"));
            screen->cmdOk_Click();  // the opening and the payment
            QCOMPARE(p.ledgerRows(), 2LL);
            fileName->clear();
            screen->DTPFrDt->setDate(QDate(2023, 9, 1));  // after the payment
            screen->findChild<QRadioButton*>(QString::fromLatin1(c.destination))->setChecked(true);
            screen->chSelPg->setChecked(true);
            p.data.prompter().clear();
            screen->cmdOk_Click();
            QVERIFY2(p.data.prompter().texts() == QStringList{c.message}, c.destination);
            QCOMPARE(QApplication::focusWidget(),
                     screen->findChild<QWidget*>(QString::fromLatin1(c.box)));
            QCOMPARE(p.ledgerRows(), 1LL);  // the new run's opening alone
        }
    }

    // The filter list opens enabled and holds an entry that counts only
    // while the filter is ticked; unticking clears it. Ticked without an
    // entry, Ok is refused and the list is put in front of the clerk dropped.
    void theAccountFilterListAndItsRefusal() {
        LedgerProgram p;
        auto* screen = p.fromMenu<rptLedger>(QStringLiteral("mnuActLedg2"));
        QVERIFY(screen);
        QVERIFY(screen->cmbActFilt->isEnabled());
        QVERIFY(!screen->chkActFilt->isChecked());
        screen->txtActCode->setText(QStringLiteral("SB"));
        QVERIFY(screen->txtActCode_Validate());
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        screen->cmbActFilt->setCurrentIndex(
            screen->cmbActFilt->findText(QStringLiteral("State Bank")));
        screen->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("bank.txt"));
        p.data.prompter().clear();
        screen->cmdOk_Click();  // unticked: the filter's entry is no filter
        QVERIFY(p.data.prompter().texts().isEmpty());
        QCOMPARE(p.ledgerRows(), 2LL);  // the opening and the payment

        screen->chkActFilt->setChecked(true);
        screen->chkActFilt->setChecked(false);
        QCOMPARE(screen->cmbActFilt->currentIndex(), -1);
        QVERIFY(!screen->cmbActFilt->isEnabled());

        screen->chkActFilt->setChecked(true);
        screen->cmdOk->setFocus();
        settle();
        // The message box holds the window's focus while it is up.
        p.data.prompter().runEventsWhileShown(true);
        QWidget other;
        other.show();
        other.activateWindow();
        screen->cmdOk_Click();
        other.hide();
        screen->window()->activateWindow();
        settle();
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral(
                     "You had selected account filter. Please select account to filter.")});
        QVERIFY(screen->cmbActFilt->view()->isVisible());
        screen->cmbActFilt->hidePopup();
        QCOMPARE(QApplication::focusWidget(), screen->cmbActFilt);
    }

    // Screen greys the print mode and the file name, Printer enables the
    // mode alone, File the name alone; the preview leaves both as they are.
    void eachDestinationEnablesItsOwnAndThePreviewNeither() {
        LedgerProgram p;
        auto* screen = p.fromMenu<rptLedger>(QStringLiteral("mnuActLedg2"));
        QVERIFY(screen);
        auto option = [&](const char* name) {
            return screen->findChild<QRadioButton*>(QString::fromLatin1(name));
        };
        QWidget* mode = screen->findChild<QWidget*>(QStringLiteral("fraPrintMode"));
        QWidget* fileName = screen->findChild<QWidget*>(QStringLiteral("txtFileName"));
        struct Case {
            const char* before;
            bool modeOn, fileNameOn;
        };
        for (const Case& c : {Case{"optScreen", false, false}, Case{"optPrinter", true, false},
                              Case{"optFile", false, true}}) {
            option(c.before)->setChecked(true);
            QCOMPARE(mode->isEnabled(), c.modeOn);
            QCOMPARE(fileName->isEnabled(), c.fileNameOn);
            option("optPreview")->setChecked(true);
            QVERIFY2(mode->isEnabled() == c.modeOn, c.before);
            QVERIFY2(fileName->isEnabled() == c.fileNameOn, c.before);
        }
    }
};

HALCYRA_SCREEN_TEST(LedgerScreenTest)
#include "ledger_screen_test.moc"
