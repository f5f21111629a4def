#include "purchase/purchase_screens.h"

#include "core/screen_opener.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_screen.h"
#include "purchase/purchase_bill_picker_screen.h"
#include "purchase/purchase_screen.h"

namespace hal {

void registerPurchaseScreens(ScreenRegistry& registry) {
    // The purchase bill; the ledger's drill-down names the bill to show.
    registry.registerScreen(
        QStringLiteral("frmPur170EX"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new frmPur170EX(s);
            const long long spId = a.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong();
            if (spId > 0) screen->showSaved(spId);
            return screen;
        });
    // The excise trading purchase voucher: a new window per click, of the
    // kind and caption the menu item gives.
    registry.registerScreen(
        QStringLiteral("FrmPurchase"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new FrmPurchase(s);
            screen->LocalDocId =
                a.members.value(QStringLiteral("LocalDocId"), purchase::kVoucherDocId).toInt();
            if (!a.caption.isNull()) screen->setWindowTitle(a.caption);
            return screen;
        });
    registerPurchaseBillPicker();
}

}  // namespace hal
