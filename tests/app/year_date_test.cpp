// A document or report date outside the financial year, and the command
// that follows it. Where the window fits the date as its box is left, the
// mouse press on a button that leaves the box still acts once the message is
// gone (the message box takes the mouse's release on a real display); where
// the save's checks fit it, one Save press fits the date and goes on to the
// next check. Also the party boxes of the stock notes, which drop the
// apostrophe.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "platform/date_box.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace year_date_test {

using test::settle;

// The fixture's year runs from 1 April 2023 to 31 March 2024.
const QDate kAfterYear(2024, 5, 10);
const QDate kYearEnd(2024, 3, 31);
const QString kAfterMessage =
    QStringLiteral("Date is after the selected financial year. 31-03-2024 will be assigned.");

struct Window {
    const char* name;
    std::function<QWidget*(test::Program&)> open;
    const char* box;
    const char* button;           // the command pressed after the date
    const char* first = nullptr;  // a button clicked before (New)
};

auto menu(const char* item) {
    return [item](test::Program& p) { return p.fromMenu<QWidget>(QString::fromLatin1(item)); };
}
auto form(const char* name) {
    return [name](test::Program& p) { return p.fromForm(QString::fromLatin1(name)); };
}

// Windows that fit the date as it is left.
const Window kLeaving[] = {
    {"sales invoice excise trading", menu("mnuSalExTrd2"), "DTPDate", "CmdSave", "CmdNew"},
    {"purchase excise trading", menu("mnuPurExTrd2"), "DTPDate", "CmdSave", "CmdNew"},
    {"purchase bill", form("frmPur170EX"), "DTPDate", "CmdSave", "CmdNew"},
    {"sales invoice", form("frmSales165"), "DTPDate", "CmdSave", "CmdNew"},
    {"purchase order", menu("mnuPO2"), "DTPOrder", "CmdSave", "CmdNew"},
    {"sales order schedule", menu("mnuSOSch2"), "DTPShedule", "cmdSave", "cmdNew"},
    {"journal voucher", menu("mnuJV2"), "dtpDate", "cmdVchr6", "cmdVchr0"},
    {"payment voucher", menu("mnuPmtVchr2"), "dtpDate", "cmdVchr6", "cmdVchr0"},
    {"receipt note", menu("mnuGRN1NonRet2"), "DTPDate", "CmdSave", "CmdNew"},
    {"day book", menu("mnuDayBkInd2"), "dtpDate", "cmdOk"},
};

// Windows whose save's checks begin by fitting the date.
const Window kChecks[] = {
    {"sales invoice excise trading", menu("mnuSalExTrd2"), "DTPDate", "CmdSave", "CmdNew"},
    {"purchase excise trading", menu("mnuPurExTrd2"), "DTPDate", "CmdSave", "CmdNew"},
};

// Windows that open on today, fitted into the year with its message; today
// lies after the fixture's year.
const char* const kOpeningOnToday[] = {"rptBWOST", "rptBWAgin", "rptBWOSTGrp"};

QWidget* openAt(test::Program& p, const Window& w) {
    QWidget* window = w.open(p);
    if (window && w.first) {
        auto* first = window->findChild<QAbstractButton*>(QString::fromLatin1(w.first));
        if (!first) return nullptr;
        first->click();
        settle();
    }
    return window;
}

// The party code and name of a receipt note, a dispatch note and a
// production window.
struct PartyBox {
    const char* name;
    const char* item;
    const char* box;
};
const PartyBox kPartyBoxes[] = {
    {"receipt note, code", "mnuGRN1NonRet2", "TxtParty"},
    {"receipt note, name", "mnuGRN1NonRet2", "CboParty"},
    {"dispatch note, code", "mnuGDNRej2", "TxtParty"},
    {"dispatch note, name", "mnuGDNRej2", "CboParty"},
    {"issue to production, name", "mnuIsuProd1", "CboParty"},
};

class YearDateTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void thePressThatLeavesTheDateActs_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("released");  // the release reaches the button
        for (int i = 0; i < int(std::size(kLeaving)); ++i) {
            QTest::addRow("%s, release taken by the message", kLeaving[i].name) << i << false;
            QTest::addRow("%s, release on the button", kLeaving[i].name) << i << true;
        }
    }

    void thePressThatLeavesTheDateActs() {
        QFETCH(int, row);
        QFETCH(bool, released);
        const Window& w = kLeaving[row];
        test::Program p;
        QWidget* window = openAt(p, w);
        QVERIFY(window);
        auto* box = window->findChild<DateBox*>(QString::fromLatin1(w.box));
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(w.button));
        QVERIFY(box && box->isEnabled());
        QVERIFY(button && button->isEnabled());
        box->setDate(kAfterYear);
        box->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(box->hasFocus());
        p.data.prompter().clear();
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, this, [&] { ++clicks; });

        QTest::mousePress(button, Qt::LeftButton);
        if (released) QTest::mouseRelease(button, Qt::LeftButton);
        settle();

        QVERIFY(!p.data.prompter().texts().isEmpty());
        QCOMPARE(p.data.prompter().texts().first(), kAfterMessage);
        QCOMPARE(box->date(), kYearEnd);
        QCOMPARE(clicks, 1);
    }

    void theAccessKeyThatLeavesTheDateActs_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("activeAtOnce");  // the window active again as the message goes
        for (int i = 0; i < int(std::size(kLeaving)); ++i) {
            QTest::addRow("%s, active later", kLeaving[i].name) << i << false;
            QTest::addRow("%s, active at once", kLeaving[i].name) << i << true;
        }
    }

    // The same with the button's letter pressed while the focus stays in the
    // box: the message of the fitting, then the button acts, once.
    void theAccessKeyThatLeavesTheDateActs() {
        QFETCH(int, row);
        QFETCH(bool, activeAtOnce);
        const Window& w = kLeaving[row];
        test::Program p;
        QWidget* window = openAt(p, w);
        QVERIFY(window);
        auto* box = window->findChild<DateBox*>(QString::fromLatin1(w.box));
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(w.button));
        QVERIFY(box && box->isEnabled());
        QVERIFY(button && button->isEnabled());
        box->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(box, QStringLiteral("10/05/2024"));
        p.data.prompter().clear();
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        QVERIFY(!mnemonic.isEmpty());
        // On a real display the message box is modal and the program's window
        // is active again only a moment after it has gone: the letter's
        // shortcut finds no active window.
        QWidget* active = QApplication::activeWindow();
        QVERIFY(active);
        p.data.prompter().runEventsWhileShown(!activeAtOnce);
        if (!activeAtOnce) QTimer::singleShot(0, [] { QApplication::setActiveWindow(nullptr); });
        QTest::keyClick(box, mnemonic[0].key(), Qt::AltModifier);
        p.data.prompter().runEventsWhileShown(false);
        QApplication::setActiveWindow(active);
        QTest::qWait(150);
        settle();
        QVERIFY(!p.data.prompter().texts().isEmpty());
        QCOMPARE(p.data.prompter().texts().first(), kAfterMessage);
        QCOMPARE(box->date(), kYearEnd);
        QCOMPARE(clicks, 1);
    }

    void oneSavePressFitsTheDateAndGoesOn_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kChecks)); ++i) QTest::addRow("%s", kChecks[i].name) << i;
    }

    // The date is outside the year while the focus is elsewhere; Save fits
    // it and goes on to the party check.
    void oneSavePressFitsTheDateAndGoesOn() {
        QFETCH(int, row);
        const Window& w = kChecks[row];
        test::Program p;
        QWidget* window = openAt(p, w);
        QVERIFY(window);
        auto* box = window->findChild<DateBox*>(QString::fromLatin1(w.box));
        auto* save = window->findChild<QAbstractButton*>(QString::fromLatin1(w.button));
        QVERIFY(box && save && save->isEnabled());
        box->setDate(kAfterYear);
        p.data.prompter().clear();
        save->click();
        settle();
        const QStringList told = p.data.prompter().texts();
        QVERIFY2(told.size() >= 2, qPrintable(told.join(u'|')));
        QCOMPARE(told.at(0), kAfterMessage);
        QCOMPARE(told.at(1), QStringLiteral("Please select the party."));
        QCOMPARE(box->date(), kYearEnd);
    }

    void todayIsFittedAndToldAsTheWindowOpens_data() {
        QTest::addColumn<QString>("form");
        for (const char* form : kOpeningOnToday)
            QTest::addRow("%s", form) << QString::fromLatin1(form);
    }

    void todayIsFittedAndToldAsTheWindowOpens() {
        QFETCH(QString, form);
        test::Program p;
        p.data.prompter().clear();
        QWidget* window = p.fromForm(form);
        QVERIFY(window);
        QCOMPARE(p.data.prompter().texts(), QStringList{kAfterMessage});
        auto* asOn = window->findChild<QDateEdit*>(QStringLiteral("dtpEndDate"));
        QVERIFY(asOn);
        QCOMPARE(asOn->date(), kYearEnd);
    }

    void thePartyBoxesDropTheApostrophe_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kPartyBoxes)); ++i)
            QTest::addRow("%s", kPartyBoxes[i].name) << i;
    }

    void thePartyBoxesDropTheApostrophe() {
        QFETCH(int, row);
        const PartyBox& r = kPartyBoxes[row];
        test::Program p;
        QWidget* window = openAt(p, {r.name, menu(r.item), nullptr, nullptr, "CmdNew"});
        QVERIFY(window);
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(r.box));
        QVERIFY(control && control->isEnabled());
        QLineEdit* box = qobject_cast<QLineEdit*>(control);
        if (auto* list = qobject_cast<QComboBox*>(control)) box = list->lineEdit();
        QVERIFY(box);
        // A click brings the focus: the name's list stays closed.
        box->setFocus(Qt::MouseFocusReason);
        settle();
        QTest::keyClicks(box, QStringLiteral("supplier o'ne"));
        QCOMPARE(box->text(), QStringLiteral("supplier one"));
    }
};

}  // namespace year_date_test

using year_date_test::YearDateTest;
HALCYRA_SCREEN_TEST(YearDateTest)
#include "year_date_test.moc"
