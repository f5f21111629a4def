#include "sales/sales_screens.h"

#include "core/screen_opener.h"
#include "sales/excise_invoice_screen.h"
#include "sales/hundi_reports_screen.h"
#include "sales/hundi_screen.h"
#include "sales/quotation.h"
#include "sales/quotation_screen.h"
#include "sales/sales_invoice_screen.h"

namespace hal {

void registerSalesScreens(ScreenRegistry& registry) {
    registerSalesReportKinds();
    // The sales invoice of the kind the item gives; the ledger's drill-down
    // names the invoice to show.
    registry.registerScreen(
        QStringLiteral("frmSales165"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen =
                new frmSales165(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
            if (!a.caption.isNull()) screen->setWindowTitle(a.caption);
            const long long spId = a.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong();
            if (spId > 0) screen->showSaved(spId);
            return screen;
        });
    // The excise trading sales invoice: one window, brought forward.
    registerSessionScreen<FrmSales>(registry, "FrmSales");
    registerSessionScreen<frmHundi>(registry, "frmHundi");
    registerSessionScreen<RptHundi>(registry, "RptHundi");
    // A new quotation window on every click, on the kind the item gives.
    registry.registerScreen(
        QStringLiteral("frmQuatation"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new frmQuatation(s);
            screen->intLocalDocId =
                a.members.value(QStringLiteral("intLocalDocId"), sales::kQuotationKind).toInt();
            return screen;
        });
}

}  // namespace hal
