// Report windows on the selector frame, opened as the program opens them:
// the excise windows that take their dates as picked fit none into the year
// as the clerk leaves it, and their Show acts on the date as it stands.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/date_box.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace report_abandon_test {

using test::settle;

// The fixture's year runs from 1 April 2023 to 31 March 2024.
const QDate kAfterYear(2024, 5, 10);

QWidget* current(test::Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

// The window that a button of another window opens, that one opened by its
// menu item (and, when given, one of its options chosen first).
QWidget* throughButton(test::Program& p, const char* item, const char* button,
                       const char* option = nullptr) {
    QWidget* first = p.fromMenu<QWidget>(QString::fromLatin1(item));
    if (!first) return nullptr;
    if (option) {
        auto* o = first->findChild<QRadioButton*>(QString::fromLatin1(option));
        if (!o) return nullptr;
        o->setChecked(true);
    }
    auto* b = first->findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!b) return nullptr;
    b->click();
    settle();
    return current(p);
}

// The excise ledger from its button on the excise options.
QWidget* exciseLedger(test::Program& p) {
    return throughButton(p, "mnuExRpts1", "cmdExcise");
}

// The reel and CT-3 stock report from its option on the reel and CT-3 menu.
QWidget* reelCt3Report(test::Program& p) {
    return throughButton(p, "mnuReelCT32", "cmdOk", "opt5");
}

class ReportAbandonTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A date after the year, left for Show with a mouse press: no message,
    // the date as picked, and Show pressed once.
    void excisePeriodsAreTakenAsPicked_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("box");
        QTest::addRow("excise ledger, from") << 0 << QStringLiteral("DTPDate");
        QTest::addRow("excise ledger, to") << 0 << QStringLiteral("dtpToDate");
        QTest::addRow("reel and CT-3 report, from") << 1 << QStringLiteral("DTPFDate");
        QTest::addRow("reel and CT-3 report, to") << 1 << QStringLiteral("DTPTDate");
    }

    void excisePeriodsAreTakenAsPicked() {
        QFETCH(int, window);
        QFETCH(QString, box);
        test::Program p;
        QApplication::setActiveWindow(p.window.get());
        auto* screen =
            qobject_cast<ReportSelectorFrame*>(window == 0 ? exciseLedger(p) : reelCt3Report(p));
        QVERIFY(screen);
        auto* date = screen->findChild<DateBox*>(box);
        QVERIFY(date && date->isEnabled());
        date->setDate(kAfterYear);
        date->setFocus(Qt::TabFocusReason);
        settle();
        p.data.prompter().clear();
        int shows = 0;
        connect(screen->cmdOk, &QAbstractButton::clicked, this, [&] { ++shows; });
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(date->date(), kAfterYear);
        QCOMPARE(shows, 1);
        QCOMPARE(p.data.prompter().texts(), QStringList());
    }
};

}  // namespace report_abandon_test

using report_abandon_test::ReportAbandonTest;
HALCYRA_SCREEN_TEST(ReportAbandonTest)
#include "report_abandon_test.moc"
