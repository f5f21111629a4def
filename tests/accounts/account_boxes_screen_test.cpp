// The account and party boxes of the entry windows, opened from their menu
// items: a box that refuses what it holds keeps the focus each time it is
// left and drops the account it held, so that no save takes it; its check
// runs on leaving it, not on the key that brought the focus in; and each
// party box takes the accounts its window allows, by name and by code.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/query.h"
#include "document_screen_steps.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "voucher_screen_fixture.h"
#include "vouchers/cash_deposit_screen.h"

using namespace hal;

namespace {

using test::namedChild;
using test::tabFromTo;

// The bank "BA", the cash account's code "CS" and the sales account's "SL".
void prepareAccounts(Session& s) {
    test::addBankAndPassword(s);
    test::execRow(s.cnMst, QStringLiteral("Update ActMst set ActUsrCode1 = 'CS' where ActId = 1"));
    test::execRow(s.cnMst, QStringLiteral("Update ActMst set ActUsrCode1 = 'SL' where ActId = 2"));
}

QWidget* current(test::Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

// The window of the menu item; a voucher window with a new voucher begun.
QWidget* newVoucher(test::Program& p, const QString& menuItem, bool entry = true) {
    p.window->dispatcher()->trigger(menuItem);
    test::settle();
    QWidget* w = current(p);
    if (!w || !entry) return w;
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(namedChild<QPushButton>(w, "cmdVchr0"), Qt::LeftButton);
    test::settle();
    return w;
}

void typeInto(QWidget* box, const QString& text) {
    if (auto* list = qobject_cast<QComboBox*>(box))
        list->setEditText(text);
    else
        qobject_cast<QLineEdit*>(box)->setText(text);
}

// The focus in the box, or in the list it dropped down on getting it back.
bool keepsFocus(QWidget* box) {
    if (auto* list = qobject_cast<QComboBox*>(box)) list->hidePopup();
    test::settle();
    return box->hasFocus();
}

}  // namespace

class AccountBoxesScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void refusedAccountKeepsTheFocusEachTimeAndIsDropped_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<bool>("entry");       // the window enters a new voucher first
        QTest::addColumn<QString>("code");     // the pair's code box
        QTest::addColumn<QString>("box");      // the box that refuses
        QTest::addColumn<QString>("next");     // where Tab goes from it
        QTest::addColumn<QString>("taken");    // a code the box takes first ("" none)
        QTest::addColumn<QString>("refused");  // then typed into the box
        QTest::addColumn<QString>("message");
        const QString byCode = QStringLiteral("There is no Account with this code!");
        const QString byName = QStringLiteral("There is no Account with this name!");
        struct Row {
            const char* tag;
            const char* menuItem;
            bool entry;
            const char* code;
            const char* box;
            const char* next;
            const char* taken;
            const char* refused;
            bool byName;
        };
        const Row rows[] = {
            // The deposit's code takes a cash or bank account, its name a bank.
            {"cash deposit, bank code", "mnuCsDepEnt2", true, "txtBnkCode", "txtBnkCode", "txtAmt",
             "BA", "ZZ", false},
            {"cash deposit, cash account's name", "mnuCsDepEnt2", true, "txtBnkCode", "cmbBnkName",
             "txtAmt", "BA", "Cash", true},
            {"cash withdrawal, bank code", "mnuCsWithEnt2", true, "txtBnkCode", "txtBnkCode",
             "txtAmt", "BA", "ZZ", false},
            {"payment, own account's code", "mnuPmtVchr2", true, "txtActCode", "txtActCode",
             "txtRmk", "BA", "ZZ", false},
            // The journal's own account is any but a cash account.
            {"journal, cash account as own account", "mnuJV2", true, "txtActCode", "txtActCode",
             "txtRmk", "", "CS", false},
            // The ledger and the books choose their account alike, with no entry.
            {"accounts ledger, code", "mnuActLedg2", false, "txtActCode", "txtActCode",
             "cmbActName", "BA", "ZZ", false},
            {"accounts ledger, name", "mnuActLedg2", false, "txtActCode", "cmbActName",
             "txtActCode", "BA", "ZZ", true},
            {"cash book, a bank's code", "mnuCashBk2", false, "txtActCode", "txtActCode",
             "cmbActName", "CS", "BA", false},
            {"bank book, code", "mnuBnkBk2", false, "txtActCode", "txtActCode", "cmbActName", "BA",
             "ZZ", false},
        };
        for (const Row& r : rows)
            QTest::newRow(r.tag) << QString::fromLatin1(r.menuItem) << r.entry
                                 << QString::fromLatin1(r.code) << QString::fromLatin1(r.box)
                                 << QString::fromLatin1(r.next) << QString::fromLatin1(r.taken)
                                 << QString::fromLatin1(r.refused) << (r.byName ? byName : byCode);
        // The bill-wise adjustment looks up a party, with no entry begun.
        QTest::newRow("bill-wise adjustment, party code")
            << QStringLiteral("mnuBWAdj2") << false << QStringLiteral("TxtParty")
            << QStringLiteral("TxtParty") << QStringLiteral("cmdShow") << QString()
            << QStringLiteral("ZZ") << QStringLiteral("There is no party with this code.");
        QTest::newRow("bill-wise adjustment, party name")
            << QStringLiteral("mnuBWAdj2") << false << QStringLiteral("TxtParty")
            << QStringLiteral("CboParty") << QStringLiteral("TxtParty") << QString()
            << QStringLiteral("ZZ") << QStringLiteral("There is no party with this name.");
    }
    void refusedAccountKeepsTheFocusEachTimeAndIsDropped() {
        QFETCH(QString, menuItem);
        QFETCH(bool, entry);
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(QString, next);
        QFETCH(QString, taken);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        test::Program p;
        prepareAccounts(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        QWidget* w = newVoucher(p, menuItem, entry);
        QVERIFY(w);
        auto* codeBox = w->findChild<QLineEdit*>(code);
        auto* refusing = w->findChild<QWidget*>(box);
        auto* after = w->findChild<QWidget*>(next);
        QVERIFY(codeBox && refusing && after);
        if (!taken.isEmpty()) {
            codeBox->setText(taken);
            tabFromTo(codeBox, refusing == codeBox ? after : refusing);
            QVERIFY(!codeBox->property("tag").toString().isEmpty());
        }
        pr.clear();
        typeInto(refusing, refused);
        for (int leaving = 1; leaving <= 2; ++leaving) {
            tabFromTo(refusing, after);
            QCOMPARE(pr.texts().size(), leaving);
            QCOMPARE(pr.texts().constLast(), message);
            QVERIFY(keepsFocus(refusing));
            QCOMPARE(codeBox->property("tag").toString(), QString());
        }
    }

    // The deposit by keyboard: a refused code holds the focus through Alt+S,
    // which saves nothing; the name list that Enter brings the focus into
    // checks nothing until it is left.
    void depositSavesNoRefusedBankAndChecksTheNameOnLeaving() {
        test::Program p;
        Session& s = *p.session;
        prepareAccounts(s);
        ScriptedPrompter& pr = p.data.prompter();
        QWidget* w = newVoucher(p, QStringLiteral("mnuCsDepEnt2"));
        QVERIFY(w);
        auto* code = namedChild<QLineEdit>(w, "txtBnkCode");
        auto* name = namedChild<QComboBox>(w, "cmbBnkName");
        auto* amount = namedChild<QLineEdit>(w, "txtAmt");
        QApplication::setActiveWindow(w->window());
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);

        // A cash account's code is taken; Enter then brings the focus into
        // the name list, which holds its name and says nothing yet.
        code->setFocus(Qt::TabFocusReason);
        test::settle();
        QTest::keyClicks(code, QStringLiteral("cs"));
        pr.clear();
        QTest::keyClick(code, Qt::Key_Return);
        test::settle();
        QCOMPARE(name->currentText(), QStringLiteral("Cash"));
        QVERIFY(keepsFocus(name));
        QCOMPARE(pr.texts(), QStringList());
        tabFromTo(name, amount);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no Account with this name!")});
        QVERIFY(keepsFocus(name));

        // A refused code, then Alt+S: the focus stays and nothing is saved.
        code->setFocus(Qt::TabFocusReason);
        name->setEditText(QString());
        code->setText(QStringLiteral("BA"));
        amount->setText(QStringLiteral("100"));
        tabFromTo(code, amount);
        code->setFocus(Qt::TabFocusReason);
        test::settle();
        code->setText(QStringLiteral("ZZ"));
        pr.clear();
        QTest::keyClick(code, Qt::Key_S, Qt::AltModifier);
        test::settle();
        QVERIFY(code->hasFocus());
        QVERIFY(!pr.texts().contains(QStringLiteral("Voucher Saved.")));
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from File1")), 0.0);

        // Cancel abandons the entry without checking the box (Yes to a
        // question of unsaved work).
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(namedChild<QPushButton>(w, "cmdVchr7"), Qt::LeftButton);
        test::settle();
        QVERIFY(!pr.texts().contains(QStringLiteral("There is no Account with this code!")));
        QCOMPARE(qobject_cast<CashVoucherScreen*>(w)->frame()->mode(), DocMode::Idle);
    }

    // The production documents and the parties' opening stock take any
    // account of the company as their party, by name or by code, and ask
    // nothing.
    void partyTakesAnyAccountWhereItsWindowDoes_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("newButton");  // "" when the window starts open
        QTest::newRow("issue to production") << "mnuIsuProd1"
                                             << "CmdNew";
        QTest::newRow("receive from production") << "mnuRecProd1"
                                                 << "CmdNew";
        QTest::newRow("opening stock of a party") << "mnuOpStkPrty1"
                                                  << "";
    }
    void partyTakesAnyAccountWhereItsWindowDoes() {
        QFETCH(QString, menuItem);
        QFETCH(QString, newButton);
        test::Program p;
        prepareAccounts(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(menuItem);
        test::settle();
        QWidget* w = current(p);
        QVERIFY(w);
        if (!newButton.isEmpty()) {
            pr.answer(MsgAnswer::Yes);
            QTest::mouseClick(w->findChild<QPushButton*>(newButton), Qt::LeftButton);
            test::settle();
        }
        // A date in the year: leaving it says nothing.
        if (auto* date = w->findChild<QDateEdit*>(QStringLiteral("DTPDate")))
            date->setDate(QDate(2023, 5, 10));
        auto* code = namedChild<QLineEdit>(w, "TxtParty");
        auto* name = namedChild<QComboBox>(w, "CboParty");
        QVERIFY(code && name && code->isEnabled() && name->isEnabled());

        pr.clear();
        name->setEditText(QStringLiteral("sales"));
        tabFromTo(name, code);
        QCOMPARE(pr.texts(), QStringList());
        QCOMPARE(code->text(), QStringLiteral("SL"));
        QCOMPARE(code->property("tag").toString(), QStringLiteral("2"));

        code->setText(QStringLiteral("cs"));
        tabFromTo(code, name);
        QCOMPARE(pr.texts(), QStringList());
        QCOMPARE(code->property("tag").toString(), QStringLiteral("1"));
        QCOMPARE(name->currentText(), QStringLiteral("Cash"));
    }

    // A party code taken, the party's name list drops down as the focus
    // comes to it: that checks nothing, and the code stays as typed until
    // the list is left, which then shows the party's stored code.
    void thePartyListDroppingDownChecksNothing_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("nameBox");
        QTest::newRow("issue to production") << "mnuIsuProd1"
                                             << "CboParty";
        QTest::newRow("sales order") << "mnuSO2"
                                     << "CboParty";
        QTest::newRow("purchase order") << "mnuPO2"
                                        << "CboParty";
        QTest::newRow("quotation") << "mnuQuot2"
                                   << "CmbParty";
    }
    void thePartyListDroppingDownChecksNothing() {
        QFETCH(QString, menuItem);
        QFETCH(QString, nameBox);
        test::Program p;
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                                     "ActGrpId) values (501, ?, 'ACME WORKS', 'AW', 4)"),
                      {p.session->intSelNewId});
        ScriptedPrompter& pr = p.data.prompter();
        p.window->dispatcher()->trigger(menuItem);
        test::settle();
        QWidget* w = current(p);
        QVERIFY(w);
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(namedChild<QPushButton>(w, "CmdNew"), Qt::LeftButton);
        test::settle();
        auto* code = namedChild<QLineEdit>(w, "TxtParty");
        auto* name = w->findChild<QComboBox*>(nameBox);
        QVERIFY(code && name);
        if (auto* date = w->findChild<QDateEdit*>(QStringLiteral("DTPDate")))
            date->setDate(QDate(2023, 5, 10));
        pr.clear();
        code->setFocus(Qt::TabFocusReason);
        code->setText(QStringLiteral("aw"));
        tabFromTo(code, name);
        QVERIFY(name->view()->isVisible());
        QCOMPARE(name->currentText(), QStringLiteral("ACME WORKS"));
        QCOMPARE(code->text(), QStringLiteral("aw"));
        tabFromTo(name, code);
        QCOMPARE(pr.texts(), QStringList());
        QCOMPARE(code->text(), QStringLiteral("AW"));
        QCOMPARE(code->property("tag").toString(), QStringLiteral("501"));
    }
};

HALCYRA_SCREEN_TEST(AccountBoxesScreenTest)
#include "account_boxes_screen_test.moc"
