// The report windows' starting sizes and places: each opens, as its menu
// item opens it, at the size and place its window gives, the size within
// the frame's border; the selection, the destination and the commands fit
// into that size at the program's font instead of making the window larger.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/control_kit.h"
#include "platform/window_helpers.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace report_sizes_test {

using test::settle;

// A report window, the menu item that opens it (or its form name, for one
// that another window opens), and its place and size in twips.
struct Placed {
    const char* window;
    const char* item;  // a menu item; empty: shown by its form name
    int left, top, width, height;
};

const Placed kPlaced[] = {
    {"RptStkVal", "mnuStkVal2", 1500, 2000, 8370, 4320},
    {"RptFstMovItm", "mnuFstMov2", 1500, 2000, 8370, 4320},
    {"RptSlwMovItm", "mnuSlowMov2", 1500, 2000, 8370, 4320},
    {"RptNonMovItm", "mnuNonMov2", 1500, 2000, 8370, 4320},
    {"rptLedger", "mnuActLedg2", 2500, 1000, 6015, 6495},
    {"rptLedgerCash", "mnuCashBk2", 2500, 1000, 6015, 4755},
    {"rptLedgerBank", "mnuBnkBk2", 2500, 1000, 6015, 4545},
    {"rptTotBal", "mnuTB2", 2500, 1000, 6015, 4275},
    {"RptSchedule", "mnuSch2", 2500, 1000, 6105, 4800},
    {"RptSchedule", "mnuOSTDr2", 2500, 1000, 6105, 4800},
    {"RptPNL", "mnuPNL2", 2500, 700, 6900, 5460},
    {"RptBS", "mnuBS2", 2500, 700, 6900, 5460},
    {"frmRcptRegRpt", "mnuRctReg2", 2000, 500, 7590, 6285},
    {"RptVOKPrtyPrdWse", "mnuPrtPrd3", 2500, 1500, 6135, 4305},
    {"RptIsuRecProdBom", "mnuIsuPrdnBOM2", 2500, 2500, 4605, 4095},
    {"RptGST", "mnuGSTRpt1", 1900, 0, 12825, 7230},
    {"rptTaxReportNew", "mnuTaxRpts1", 2000, 1500, 7050, 7170},
    {"rptBWOST", "", 2500, 1000, 6435, 6000},
    {"rptBWOSTGrp", "", 2500, 1000, 6015, 5610},
    {"rptBWAgin", "", 2500, 1000, 6945, 6000},
    {"rptMR", "", 2500, 500, 7170, 6600},
    {"RptTaxVOK", "", 2500, 600, 5505, 6255},
    {"rptBnkStkSt", "mnuBankStk2", 1100, 100, 10125, 6825},
    {"RptStkLdgParty", "mnuPrtyStkLeg2", 3000, 1500, 7530, 4560},
    {"frmActMstRp", "", 2000, 0, 3195, 5400},
    {"rptStkMntTreeSel", "", 700, 100, 10710, 6825},
};

QMdiSubWindow* open(test::Program& p, const Placed& w) {
    if (*w.item)
        p.window->dispatcher()->trigger(QString::fromLatin1(w.item));
    else
        p.window->dispatcher()->showScreen({QString::fromLatin1(w.window), false, {}, QString()});
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub && sub->widget() && sub->widget()->objectName() == QLatin1String(w.window) ? sub
                                                                                          : nullptr;
}

class ReportSizesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void reportWindowsOpenAtTheirGivenSizeAndPlace() {
        test::Program p;
        p.window->resize(1600, 1000);
        settle();
        QStringList faults;
        for (const Placed& w : kPlaced) {
            QMdiSubWindow* sub = open(p, w);
            if (!sub) {
                faults << QStringLiteral("%1: did not open").arg(QLatin1String(w.window));
                continue;
            }
            const QSize size = sub->widget()->size();
            if (size != kit::twipsSize(w.width, w.height))
                faults << QStringLiteral("%1: opens at %2x%3, not %4x%5")
                              .arg(QLatin1String(w.window))
                              .arg(size.width())
                              .arg(size.height())
                              .arg(w.width / 15)
                              .arg(w.height / 15);
            if (sub->pos() != kit::twipsPoint(w.left, w.top))
                faults << QStringLiteral("%1: opens at (%2, %3)")
                              .arg(QLatin1String(w.window))
                              .arg(sub->x())
                              .arg(sub->y());
            sub->close();
            settle();
            p.data.prompter().clear();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every report selector opens at the size its row gives (a row with no
    // size opens at what its controls need).
    void everyReportSelectorFitsItsGivenSize() {
        test::Program p;
        p.window->resize(1600, 1000);
        settle();
        QStringList faults;
        for (const ReportKind& k : reportKinds()) {
            if (k.width == 0) continue;
            QWidget* screen = p.fromForm(k.formName);
            if (!screen || screen->objectName() != k.formName) continue;  // refused here
            if (screen->size() != kit::twipsSize(k.width, k.height))
                faults << QStringLiteral("%1: opens at %2x%3, not %4x%5")
                              .arg(k.formName)
                              .arg(screen->width())
                              .arg(screen->height())
                              .arg(k.width / 15)
                              .arg(k.height / 15);
            for (QMdiSubWindow* s : p.window->mdiArea()->subWindowList()) s->close();
            settle();
            p.data.prompter().clear();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

}  // namespace report_sizes_test

using report_sizes_test::ReportSizesTest;
HALCYRA_SCREEN_TEST(ReportSizesTest)
#include "report_sizes_test.moc"
