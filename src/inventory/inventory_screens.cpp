#include "inventory/inventory_screens.h"

#include "core/screen_opener.h"
#include "inventory/bom_production_screen.h"
#include "inventory/challan_screen.h"
#include "inventory/dispatch_note_screen.h"
#include "inventory/goods_note_screen.h"
#include "inventory/opening_stock_screen.h"
#include "inventory/production_screen.h"
#include "inventory/stock_adjustment_screen.h"
#include "stock/stock_adjustment.h"

namespace hal {

namespace {

// A window of the document kind of its item that shows the saved document a
// drill-down names as it loads.
template <class Screen>
void registerShowingScreen(ScreenRegistry& registry, const char* className) {
    registry.registerScreen(QString::fromLatin1(className),
                            [](Session& s, const ScreenArgs& a) -> QWidget* {
                                auto* screen = new Screen(s, a.docId);
                                if (a.drillTrnId > 0) screen->showDocument(a.drillTrnId);
                                return screen;
                            });
}

}  // namespace

void registerInventoryScreens(ScreenRegistry& registry) {
    // Issue to and receive from production: a new window per click, of the
    // kind the item or button handed over.
    registerShowingScreen<production::frmIsuRecPdn>(registry, "frmIsuRecPdn");
    registerShowingScreen<production::frmIsuPdnBOM>(registry, "frmIsuPdnBOM");
    for (int kind : {kShortageKind, kExcessKind})
        registry.registerScreen(stockAdjustmentKind(kind).formName,
                                [kind](Session& s, const ScreenArgs&) -> QWidget* {
                                    return new FrmStockAdjustment(s, kind);
                                });
    registry.registerScreen(
        QStringLiteral("FrmOpStkVOK"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new FrmOpStkVOK(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
        });
    registerGoodsNoteScreens(registry);
    registerChallanScreens(registry);
    registerDispatchNoteScreens(registry);
}

}  // namespace hal
