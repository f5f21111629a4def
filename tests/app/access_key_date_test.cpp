// A date typed into a window's date box, then a button of the window pressed
// by its letter (Alt and the letter) while the focus stays in the box: the
// button acts on the typed date, after the box's own check, as when the box
// is left with Tab; a typed text that is no date is refused, the button
// waits and the box keeps the text. One row per kind of window whose save or
// command reads a date box. A letter that two buttons of a window carry
// presses neither: each press takes the focus on to the next of them.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#include "masters/dated_rates.h"
#include "masters/product_rate_screen.h"
#include "masters/product_tax_screen.h"
#include "platform/date_box.h"
#include "platform/typed_date.h"
#include "printing/report_frame_screen.h"
#include "program_fixture.h"
#include "report_stock_rows.h"
#include "screen_test_main.h"

using namespace hal;

namespace access_key_date_test {

using test::settle;

constexpr long long kProduct = 7;  // of addReportStockRows

struct Row {
    const char* name;
    std::function<QWidget*(test::Program&)> open;  // the window, shown and active
    const char* box;
    const char* button;           // pressed by Alt and its underlined letter
    const char* first = nullptr;  // a button clicked before the date is typed (New)
};

const QDate kTyped(2023, 6, 15);

// A product's dated window, a dialog of its own as the product tree opens
// it. Its rates and taxes are on file for the date typed and a later one:
// the window shows the typed date's at once, and Edit opens them.
template <class Window>
QWidget* datedWindow(test::Program& p) {
    for (const QDate& d : {kTyped, kTyped.addMonths(1)})
        if (!SaveRates(*p.session, kProduct, d, {10, 0, 0, 0}, {}).ok ||
            !SaveTaxes(*p.session, kProduct, d, CatalogueTaxLines(*p.session)).ok)
            return nullptr;
    auto* w = new Window(*p.session, kProduct, p.window.get());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::setActiveWindow(w);
    settle();
    return w;
}

const Row kRows[] = {
    {"product tax", datedWindow<frmPrdTax>, "DTPDate", "cmdEdit"},
    {"product rate", datedWindow<frmPrdRate>, "DTPDate", "cmdEdit"},
    {"purchase order",
     [](test::Program& p) { return p.fromMenu<QWidget>(QString::fromLatin1("mnuPO2")); },
     "DTPOrder", "CmdSave", "CmdNew"},
    {"sales invoice",
     [](test::Program& p) { return p.fromForm(QString::fromLatin1("frmSales165")); }, "DTPDate",
     "CmdSave", "CmdNew"},
    {"journal voucher",
     [](test::Program& p) { return p.fromMenu<QWidget>(QString::fromLatin1("mnuJV2")); }, "dtpDate",
     "cmdVchr6", "cmdVchr0"},
    {"report period",
     [](test::Program& p) { return p.fromForm(QString::fromLatin1("rptStkMntDtPrd")); },
     "dtpEndDate", "cmdOk"},
};

Qt::Key letterOf(const QAbstractButton* button) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    return mnemonic.isEmpty() ? Qt::Key(0) : mnemonic[0].key();
}

class AccessKeyDateTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aSharedLetterTakesTheFocusOnAndPressesNone() {
        struct Shared {
            const char* window;
            const char* item;  // the menu item that opens it, or the form shown
            const char* from;  // a control that carries neither letter
            Qt::Key letter;
            const char* first;
            const char* second;
        };
        const Shared rows[] = {
            {"excise options, the ledger and Close", "frmExOptions", "cmdTR6Ch", Qt::Key_L,
             "cmdExcise", "cmdClose"},
            {"excise options, the two RG-1 reports", "frmExOptions", "cmdTR6Ch", Qt::Key_R,
             "cmdRG1", "cmdRG2"},
            {"tax report, the sales return and Customize", "mnuTaxRpts1", "otpSales", Qt::Key_T,
             "optSalesR", "cmdColOpt"},
        };
        for (const Shared& r : rows) {
            test::Program p;
            const QString item = QString::fromLatin1(r.item);
            QWidget* w = item.startsWith(QLatin1String("mnu")) ? p.fromMenu<QWidget>(item)
                                                               : p.fromForm(item);
            QVERIFY2(w, r.window);
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            auto* first = w->findChild<QAbstractButton*>(QString::fromLatin1(r.first));
            auto* second = w->findChild<QAbstractButton*>(QString::fromLatin1(r.second));
            auto* from = w->findChild<QWidget*>(QString::fromLatin1(r.from));
            QVERIFY2(first && second && from, r.window);
            from->setFocus(Qt::TabFocusReason);
            int pressed = 0;
            for (QAbstractButton* b : {first, second})
                connect(b, &QAbstractButton::clicked, this, [&pressed] { ++pressed; });
            for (QAbstractButton* expected : {first, second, first}) {
                QTest::keyClick(QApplication::focusWidget(), r.letter, Qt::AltModifier);
                settle();
                QVERIFY2(expected->hasFocus(), r.window);
            }
            QVERIFY2(pressed == 0, r.window);
            QVERIFY2(p.window->mdiArea()->currentSubWindow() == sub, r.window);
        }
    }

    void theButtonActsOnTheTypedDate_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");  // invalid: refused
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            QTest::addRow("%s, a date", kRows[i].name) << i << "15/06/2023" << kTyped;
            QTest::addRow("%s, no date", kRows[i].name) << i << "31/02/2024" << QDate();
        }
    }

    void theButtonActsOnTheTypedDate() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        const Row& r = kRows[row];
        test::Program p;
        test::addReportStockRows(*p.session);
        QWidget* w = r.open(p);
        QVERIFY(w);
        if (r.first) {
            auto* first = w->findChild<QAbstractButton*>(QString::fromLatin1(r.first));
            QVERIFY(first);
            first->click();
            settle();
        }
        auto* box = w->findChild<DateBox*>(QString::fromLatin1(r.box));
        auto* button = w->findChild<QAbstractButton*>(QString::fromLatin1(r.button));
        QVERIFY(box && box->isEnabled());
        QVERIFY(button && button->isEnabled());
        const Qt::Key letter = letterOf(button);
        QVERIFY(letter);

        bool pressed = false;
        QDate read;
        connect(button, &QAbstractButton::pressed, this, [&] {
            pressed = true;
            read = box->date();
        });
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, typed);
        p.data.prompter().clear();
        QTest::keyClick(box, letter, Qt::AltModifier);
        QTest::qWait(150);  // a pressed button clicks a moment later
        settle();

        if (taken.isValid()) {
            QVERIFY2(pressed, qPrintable(p.data.prompter().texts().join(u'|')));
            QCOMPARE(read, taken);
        } else {
            QVERIFY(!pressed);
            QCOMPARE(p.data.prompter().texts(), QStringList{typedDateMessage(typed)});
            QVERIFY(box->hasFocus());
            QCOMPARE(box->text(), typed);
        }
    }

    // The product tax window with a date typed and Alt+E, then Save: the
    // taxes are stored under the typed date.
    void taxesAreStoredUnderTheTypedDate() {
        test::Program p;
        test::addReportStockRows(*p.session);
        QWidget* w = datedWindow<frmPrdTax>(p);
        QVERIFY(w);
        auto* box = w->findChild<DateBox*>(QStringLiteral("DTPDate"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("01/04/2026"));
        QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);
        QTest::qWait(150);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTest::qWait(150);
        settle();
        const long long taxes = CatalogueTaxLines(*p.session).size();
        QVERIFY(taxes > 0);
        QCOMPARE(p.count(QStringLiteral("PrdTax"), QStringLiteral("PrdTaxDate = '2026-04-01'")),
                 taxes);
    }
};

}  // namespace access_key_date_test

using access_key_date_test::AccessKeyDateTest;
HALCYRA_SCREEN_TEST(AccessKeyDateTest)
#include "access_key_date_test.moc"
