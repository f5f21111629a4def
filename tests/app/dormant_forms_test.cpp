// Windows that no menu opens, opened by their form names as a routine opens
// them: the older recalculation with its stock boxes, and the account list
// report, whose Ok does nothing.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accounts/account_list_report_screen.h"
#include "core/query.h"
#include "core/shown.h"
#include "datamgmt/recalc_screen.h"
#include "platform/window_helpers.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace dormant_forms_test {

using Program = test::Program;
using test::settle;

// Opens a form through the main window's dispatcher and returns its widget as Screen. The result
// is read from whichever MDI subwindow is current after settle(), so the new form has to be the
// active one by then. It is null when no subwindow is current or when the current one holds
// another type, so callers check it before use.
template <class Screen>
Screen* openByFormName(Program& p, const char* formName) {
    p.window->dispatcher()->open(QString::fromLatin1(formName));
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
}

// The controls Tab goes through from the window's focus, in order.
QStringList tabChain(QWidget* screen, int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        // The name is taken before Tab is pressed, so the first entry is the widget that already
        // had focus, and the last Tab moves focus one place past the final entry. Some widget must
        // hold focus at each step, so the caller sets it first.
        names << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    Q_UNUSED(screen);
    return names;
}

// Each private slot runs as a separate test with its own Program. A failed QVERIFY or QCOMPARE
// returns from the slot at once, which keeps the lines after a null check from using a null
// screen.
class DormantFormsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void olderRecalculationOpensWithItsStockBoxesDisabled() {
        Program p;
        auto* screen = openByFormName<FrmRecalVOK>(p, "FrmRecalVOK");
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Recalculate Utility"));
        QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                 QStringLiteral("Recalculate for accounts"));
        QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(),
                 QStringLiteral("Recalculate for stock"));
        QCOMPARE(screen->chkITP->text(), QStringLiteral("&1. Issue to production"));
        QCOMPARE(screen->chkRFP->text(), QStringLiteral("&2. Receive from production"));
        QVERIFY(screen->chkITP->isVisible() && !screen->chkITP->isEnabled());
        QVERIFY(screen->chkRFP->isVisible() && !screen->chkRFP->isEnabled());
        screen->ChkSales->setFocus();
        // Qt passes over disabled widgets when Tab moves the focus, so chkITP and chkRFP must be
        // missing from this chain although both are visible.
        QCOMPARE(tabChain(screen, 6), (QStringList{"ChkSales", "ChkPur", "chkSalEx", "ChkPurExc",
                                                   "CmdReCalc", "cmdClose"}));

        // The older sales run takes the excise trading invoices (kind 2)
        // too, which the current one leaves to its own box.
        const QVariantList ids{p.session->intSelNewId, p.session->intSelOldId};
        QVERIFY(execSql(p.session->cnDat,
                        "INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate) VALUES (1, 2, ?, ?, "
                        "'2023-05-01')",
                        ids));
        // Disc2Val is left out of the insert, so the value read back later has to come from the
        // recalculation: 2 x 100 = 200, and 5 percent of that is 10.
        QVERIFY(execSql(p.session->cnDat,
                        "INSERT INTO SPDet (SPDetId, SPId, SrNo, Qty, Rate, Disc2Rate) VALUES "
                        "(1, 1, 1, 2, 100, 5)"));
        auto& said = p.data.prompter();
        screen->ChkSales->setChecked(true);
        // Cleared just before the click, so the last text read below belongs to this run.
        said.clear();
        screen->CmdReCalc->click();
        QCOMPARE(said.texts().last(), QStringLiteral("Recalculation done successfully."));
        QVERIFY(!screen->ChkSales->isEnabled());
        QCOMPARE(shownRead(said,
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnDat,
                                                   "SELECT Disc2Val FROM SPDet WHERE SPDetId = 1",
                                                   {}, st);
                           }),
                 10.0);

        // Opened in the same Program, with the kind 2 invoice still the only one this test has
        // inserted. The current form finding no record therefore shows that it passes over the
        // very row the older form has just recalculated.
        auto* current = openByFormName<FrmRecalc>(p, "FrmRecalc");
        QVERIFY(current);
        current->ChkSales->setChecked(true);
        said.clear();
        current->CmdReCalc->click();
        QCOMPARE(said.texts().last(), QStringLiteral("There is no record for Recalculation"));
    }

    void accountListReportOkDoesNothingAndCloseCloses() {
        Program p;
        auto* screen = openByFormName<frmActMstRp>(p, "frmActMstRp");
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Account Master Report"));
        QCOMPARE(screen->FrDest->findChild<QGroupBox*>(QStringLiteral("fraDestination"))->title(),
                 QStringLiteral("Out Put"));
        QStringList options;
        for (const char* name : {"optScreen", "optPrinter", "optFile"}) {
            QRadioButton* o = test::destinationOption(screen, name);
            QVERIFY(o->isVisible());
            options << o->text();
        }
        QCOMPARE(options, (QStringList{"&Screen", "&Printer", "&File"}));
        QCOMPARE(screen->cmdOk->text(), QStringLiteral("&Ok"));
        QCOMPARE(screen->cmdClose->text(), QStringLiteral("&Close"));
        QVERIFY(!screen->dtpStartDate->isVisible());

        auto& said = p.data.prompter();
        // Ok is tried once under each destination, so a branch that acted for only one of them
        // would be noticed. The prompter isn't cleared between clicks, so the check after the loop
        // covers all three.
        for (const char* name : {"optScreen", "optPrinter", "optFile"}) {
            test::destinationOption(screen, name)->setChecked(true);
            screen->cmdOk->click();
            settle();
        }
        QVERIFY(said.shown().isEmpty());
        QCOMPARE(screen->runId(), 0LL);
        QVERIFY(screen->cmdOk->isEnabled());

        screen->cmdClose->click();
        settle();
        // Retried for a while because a closed window may be deleted only on a later pass of the
        // event loop. Looking for the object itself proves it is destroyed, where a visibility
        // check would also pass for a hidden form.
        QTRY_VERIFY(p.window->findChild<frmActMstRp*>() == nullptr);
    }
};

}  // namespace dormant_forms_test

using namespace dormant_forms_test;

HALCYRA_SCREEN_TEST(DormantFormsTest)

#include "dormant_forms_test.moc"
