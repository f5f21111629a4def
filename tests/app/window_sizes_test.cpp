// Each document and settings window opens from its menu item at the size its
// own description gives, within the frame's border: what its lists hold and
// what its fields need never widen or heighten it past that size.
#include <span>

#include "platform/control_kit.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace window_sizes_test {

using test::settle;

struct Sized {
    const char* item;    // the menu item that opens the window; none: its form name
    const char* screen;  // the window's form name
    int widthTwips, heightTwips;
};

const Sized kSized[] = {
    {"mnuActPost2", "frmActSetHalc", 7200, 7395},
    {"mnuMrgnSet2", "frmPrnFrmt", 4800, 3060},
    {"mnuActMst2", "frmActMst", 8490, 9450},
    {"mnuPref2", "frmPrdSet", 11535, 6555},
    {"mnuDocSet2", "frmVOKDocSet", 10230, 7290},
    {"mnuGDNRej2", "frmGDNRej", 11910, 6870},
    {"mnuGRN1NonRet2", "frmGRNNonRet", 11910, 7035},
    {"mnuGRNProc2", "FrmGRNProcess", 11910, 7170},
    // The dispatch notes that no menu item opens.
    {nullptr, "frmGDNCharge", 11910, 6870},
    {nullptr, "frmGDNOnLoan", 11910, 6870},
    {nullptr, "frmGDNReturn", 11910, 6870},
    {nullptr, "frmGDNLineRej", 11910, 6870},
    {"mnuSO2", "frmSO", 12165, 8310},
    {"mnuPO2", "frmPO", 11900, 7275},
    {"mnuPurExTrd2", "FrmPurchase", 11385, 7140},
};

// Windows whose given place is held as well: the frame's top left corner in
// the main window's area.
struct Placed {
    const char* item;    // the menu item that opens the window; none: its form name
    const char* screen;  // the window's form name
    int leftTwips, topTwips, widthTwips, heightTwips;
};

const Placed kPlaced[] = {
    {nullptr, "frmExDbEn", 1000, 1000, 7275, 4170},
    {"mnuPrdMst2", "FrmProductMaster", 400, 10, 11205, 7470},
    {"mnuHundi2", "frmHundi", 2500, 0, 10380, 6045},
    {"mnuGDNProc2", "frmDCProcess", 300, 360, 11910, 6855},
    {"mnuGDNPrRet2", "frmGDNPrRet", 10, 0, 11910, 6870},
    {"mnuGRN1NonRet2", "frmGRNNonRet", 10, 0, 11910, 7035},
    {"mnuGRNRej2", "frmGRNNonRet", 10, 0, 11910, 7035},
    {"mnuGRNProc2", "FrmGRNProcess", 10, 0, 11910, 7170},
    {"mnuGRNRet2", "frmGRNReturn", 10, 0, 11910, 7035},
    {nullptr, "frmGRNReSale", 10, 0, 11910, 7035},
    {"mnuBOM2", "frmBOM", 10, 0, 12015, 7815},
    {"mnuPurBill2", "frmPur170EX", 0, 0, 14835, 8970},
    {"mnuSalExTrd2", "FrmSales", 100, 0, 11385, 7230},
    {"mnuShrtStk1", "FrmShortStk", 400, 550, 11160, 5775},
    {"mnuExStk1", "FrmExcsStk", 400, 550, 11160, 5775},
    {nullptr, "FrmRecalc", 2500, 2000, 5505, 3885},
    {"mnuQStk2", "FrmQkStk", 1500, 1500, 7515, 6645},
    {"mnuOpStkStore1", "FrmOpStkVOK", 0, 0, 11875, 7275},
    {"mnuOpStkPrty1", "FrmOpStkVOK", 0, 0, 11875, 7275},
    {nullptr, "frmPrtyWEx", 2500, 0, 10400, 4900},
    {"mnuSOSch2", "frmSOSch", 30, 10, 11850, 6960},
    {"mnuPOSch2", "frmPOSch", 30, 10, 11850, 6960},
    {"mnuIsuProdBOM1", "frmIsuPdnBOM", 10, 0, 11910, 7100},
    {"mnuRFPBOM1", "frmIsuPdnBOM", 10, 0, 11910, 7100},
    {"mnuIsuProd1", "frmIsuRecPdn", 0, 0, 14610, 9180},
};

// Windows whose header lists (accounts, excisable goods) hold names far
// longer than the lists' boxes: the window still opens at its given size.
const Sized kLongNames[] = {
    {"mnuPurBill2", "frmPur170EX", 14835, 8970},
    {"mnuSalExTrd2", "FrmSales", 11385, 7230},
};

// Each window opened from its menu item (or by its form name) and compared
// with its given size, then closed.
QStringList sizeFaults(test::Program& p, std::span<const Sized> windows) {
    QStringList faults;
    for (const Sized& w : windows) {
        QWidget* screen = w.item ? p.fromMenu<QWidget>(QString::fromLatin1(w.item))
                                 : p.fromForm(QString::fromLatin1(w.screen));
        if (!screen || screen->objectName() != QLatin1String(w.screen)) {
            faults << QStringLiteral("%1 did not open").arg(w.screen);
            continue;
        }
        const QSize given = kit::twipsSize(w.widthTwips, w.heightTwips);
        if (screen->size() != given)
            faults << QStringLiteral("%1 opens at %2x%3, not %4x%5")
                          .arg(w.screen)
                          .arg(screen->width())
                          .arg(screen->height())
                          .arg(given.width())
                          .arg(given.height());
        screen->parentWidget()->close();
        settle();
    }
    return faults;
}

class WindowSizesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void longNamesInTheListsWidenNoWindow() {
        test::Program p;
        const QString name = QStringLiteral(
            "Long Name Trading and Manufacturing Company Private "
            "Limited, Unit Two");
        for (const auto& [group, type] :
             {std::pair{900, "PRTY"}, {901, "PURC"}, {902, "CASH"}, {903, "SALE"}}) {
            execSql(p.session->cnMst,
                    QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, "
                                   "ActGrpType) VALUES (?, ?, ?, ?)"),
                    {group, p.session->intSelNewId, QString::fromLatin1(type),
                     QString::fromLatin1(type)});
            execSql(p.session->cnMst,
                    QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) "
                                   "VALUES (?, ?, ?, ?)"),
                    {group, p.session->intSelNewId, name, group});
        }
        execSql(p.session->cnMst,
                QStringLiteral("INSERT INTO ExGood (ExGoodId, ExGoodName) VALUES (1, ?)"), {name});
        p.window->resize(1600, 1000);
        settle();
        const QStringList faults = sizeFaults(p, kLongNames);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void windowsOpenAtTheirGivenSizes() {
        test::Program p;
        p.window->resize(1600, 1000);
        settle();
        const QStringList faults = sizeFaults(p, kSized);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void windowsOpenAtTheirGivenPlacesAndSizes() {
        test::Program p;
        // The quick stock closes at once in a company without products.
        execSql(p.session->cnMst,
                QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName) "
                               "VALUES (1, ?, 'B1', 'BOLT')"),
                {p.session->intSelNewId});
        p.window->resize(1600, 1000);
        settle();
        // A window already open at the top left corner: the area would put
        // each new window elsewhere, so only a given place puts it there.
        QWidget* open = p.fromMenu<QWidget>(QStringLiteral("mnuGDNRej2"));
        QVERIFY(open);
        QStringList faults;
        for (const Placed& w : kPlaced) {
            QWidget* screen = w.item ? p.fromMenu<QWidget>(QString::fromLatin1(w.item))
                                     : p.fromForm(QString::fromLatin1(w.screen));
            if (!screen || screen->objectName() != QLatin1String(w.screen)) {
                faults << QStringLiteral("%1 did not open").arg(w.screen);
                continue;
            }
            const QSize given = kit::twipsSize(w.widthTwips, w.heightTwips);
            const QPoint at = kit::twipsPoint(w.leftTwips, w.topTwips);
            const QPoint opened = screen->parentWidget()->pos();
            if (screen->size() != given || opened != at)
                faults << QStringLiteral("%1 opens at %2x%3 at (%4, %5), not %6x%7 at (%8, %9)")
                              .arg(w.screen)
                              .arg(screen->width())
                              .arg(screen->height())
                              .arg(opened.x())
                              .arg(opened.y())
                              .arg(given.width())
                              .arg(given.height())
                              .arg(at.x())
                              .arg(at.y());
            screen->parentWidget()->close();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

}  // namespace window_sizes_test

HALCYRA_SCREEN_TEST(window_sizes_test::WindowSizesTest)
#include "window_sizes_test.moc"
