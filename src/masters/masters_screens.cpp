/*
 * Connects the product tree to the windows it opens and lists, by class name, how the menu creates
 * the master screens. masterScreenMakers first installs the tree's windows, so a tree made through
 * the list finds its callbacks in place. The makers run later, when a screen is asked for, and
 * each call creates a new widget without a parent, which the caller has to take over.
 */
#include "masters/masters_screens.h"

#include "core/session.h"
#include "masters/envelope_screen.h"
#include "masters/master_reports_screen.h"
#include "masters/product_parts_screen.h"
#include "masters/product_rate_screen.h"
#include "masters/product_search_screen.h"
#include "masters/product_tax_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/product_window_screen.h"
#include "masters/quick_stock_screen.h"
#include "masters/small_masters_screen.h"
#include "platform/prompter.h"
#include "settings/settings_company_screen.h"

namespace hal {

void installProductWindows() {
    // The current set is copied, changed and stored back, so callbacks not assigned here keep
    // their values.
    ProductTreeWindows w = productTreeWindows();
    w.productWindow = [](FrmProductMaster& tree) {
        FrmProductAddMaster window(tree.session(), tree, &tree);
        // When an existing product is edited, its values are loaded before exec() blocks; a new
        // product skips this.
        if (!tree.blnAdd) window.TxtDisplay();
        window.exec();
        // The answer is read from the tree once the window has closed, not from the result of
        // exec().
        return tree.blnAddOk;
    };
    w.rateWindow = [](FrmProductMaster& tree) {
        frmPrdRate window(tree.session(), tree.intId, &tree);
        window.exec();
    };
    w.taxWindow = [](FrmProductMaster& tree) {
        frmPrdTax window(tree.session(), tree.intId, &tree);
        window.exec();
    };
    w.productSearch = [](FrmProductMaster& tree) {
        ProductSearchWindow search(tree.session(), ProductSearchKind::All, &tree);
        search.exec();
        // The id is copied out before the search window, a local object, is destroyed on return.
        return search.chosen().productId;
    };
    setProductTreeWindows(w);
}

QList<std::pair<QString, MasterScreenMaker>> masterScreenMakers() {
    installProductWindows();
    auto list = [](SmallMaster m) {
        // The kind is captured by value because the maker outlives this call; the report helper
        // below does the same.
        return [m](Session& s) -> QWidget* { return new MasterListScreen(s, m); };
    };
    auto report = [](MasterReport r) {
        return [r](Session& s) -> QWidget* { return new MasterReportScreen(s, r); };
    };
    return {
        {QStringLiteral("FrmProductMaster"),
         [](Session& s) -> QWidget* { return new FrmProductMaster(s); }},
        {QStringLiteral("frmPrdCap"), [](Session& s) -> QWidget* { return new frmPrdCap(s); }},
        {QStringLiteral("frmPrdMst"), [](Session& s) -> QWidget* { return new frmPrdMst(s); }},
        {QStringLiteral("frmFldMaster"), list(SmallMaster::Field)},
        {QStringLiteral("frmUnitMaster"), list(SmallMaster::Unit)},
        {QStringLiteral("frmPackMaster"), list(SmallMaster::Pack)},
        {QStringLiteral("frmTermMaster"), list(SmallMaster::Term)},
        {QStringLiteral("FrmQkStk"), [](Session& s) -> QWidget* { return new FrmQkStk(s); }},
        {QStringLiteral("RptPrdMst"), report(MasterReport::Product)},
        {QStringLiteral("RptUnitMst"), report(MasterReport::Unit)},
        {QStringLiteral("RptPackMst"), report(MasterReport::Pack)},
        {QStringLiteral("RptTermMst"), report(MasterReport::Term)},
        // The preferences, whose envelope settings are kept with the masters.
        {QStringLiteral("frmPrdSet"),
         [](Session& s) -> QWidget* {
             auto* screen = new settings::frmPrdSet(s);
             // The callback is stored in the screen it points to, so that pointer lasts as long as
             // the callback. The session is held by reference and must outlive the screen.
             screen->openEnvelopeSettings = [&s, screen] {
                 frmEvlopSet settings(s, appPrompter(), screen);
                 settings.exec();
             };
             return screen;
         }},
    };
}

}  // namespace hal
