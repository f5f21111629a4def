// Lists, window by window: which are ruled (a line at each cell's right and
// foot) and which stay plain, each list in the window that shows it.
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "links/link_pickers_screen.h"
#include "masters/dated_rates.h"
#include "masters/product_search_screen.h"
#include "masters/rate_dates_screen.h"
#include "platform/control_kit.h"
#include "platform/doc_search_screen.h"
#include "program_fixture.h"
#include "reports/job_work_recon_screen.h"
#include "sales/hundi_screen.h"
#include "screen_test_main.h"
#include "tax/tax_list_screen.h"

using namespace hal;

namespace ruled_lists_test {

using test::settle;

struct Listed {
    const char* window;  // the window, as the fault names it
    const char* list;    // the list's object name
    bool ruled;
    // Opens the window: from its menu item or as its caller builds it.
    std::function<QWidget*(test::Program&)> open;
};

template <class Window, class... Args>
std::function<QWidget*(test::Program&)> built(Args... args) {
    return [=](test::Program& p) -> QWidget* { return new Window(*p.session, args...); };
}

std::function<QWidget*(test::Program&)> fromMenu(const char* item) {
    return [=](test::Program& p) -> QWidget* {
        return p.fromMenu<QWidget>(QString::fromLatin1(item));
    };
}

const Listed kListed[] = {
    {"Search Rate", "lvwDoc", true, built<RateDatePicker>(DatedEntries::Rates)},
    {"Search Tax", "lvwDoc", true, built<RateDatePicker>(DatedEntries::Taxes)},
    {"Product search", "lvwPrd", true, built<ProductSearchWindow>(ProductSearchKind::Single)},
    {"Product search, many", "lvwPrd", true, built<ProductSearchWindow>(ProductSearchKind::Multi)},
    {"Select Link", "lvwDoc", true, built<frmSearchLink>()},
    {"Product Selection", "LvwLnkNew2", true, built<frmPrdOrdSel>()},
    {"Hundi invoices", "LvwPrty", true, built<frmSelectInv>(0LL)},
    {"Hundi search", "lvwDoc", true,
     [](test::Program&) -> QWidget* { return new frmSearchDoc(hundiSearchLayout(), {}); }},
    {"Material requirement", "LVWDoc", true, fromMenu("mnuMatReq1")},
    {"Material reconciliation", "LVPrd", true, fromMenu("mnuMRPrOut2")},
    {"Material reconciliation list", "LVW", true,
     [](test::Program& p) -> QWidget* { return new frmReconRpt(*p.session, {}, {}); }},
    {"Material reconciliation detail", "LVW", true,
     [](test::Program& p) -> QWidget* { return new LvwStkMntNewDet(*p.session, {}, QString()); }},
    {"Tax Report", "lvwsales", true,
     [](test::Program& p) -> QWidget* { return new RptLvTax(*p.session, {}); }},
    // Lists whose windows leave their look open stay as the house list is.
    {"Search for Document", "lvwDoc", false,
     [](test::Program&) -> QWidget* { return new frmSearchDoc(documentSearchLayout(), {}); }},
};

class RuledListsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void listsAreRuledWhereTheirWindowsSay() {
        test::Program p;
        QStringList faults;
        for (const Listed& l : kListed) {
            QWidget* window = l.open(p);
            auto* list =
                window ? window->findChild<QTreeWidget*>(QString::fromLatin1(l.list)) : nullptr;
            if (!list) {
                faults << QStringLiteral("%1: no list %2").arg(l.window, l.list);
            } else if (kit::drawsGridLines(list) != l.ruled) {
                faults << QStringLiteral("%1: %2 is %3")
                              .arg(l.window, l.list, l.ruled ? "plain" : "ruled");
            }
            if (!window) continue;
            if (window->parentWidget())
                window->parentWidget()->close();
            else
                delete window;
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

}  // namespace ruled_lists_test

HALCYRA_SCREEN_TEST(ruled_lists_test::RuledListsTest)
#include "ruled_lists_test.moc"
