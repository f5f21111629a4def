#include "tax/tax_screens.h"

#include "core/screen_opener.h"
#include "sales/invoice_commands.h"
#include "tax/eway_bill.h"
#include "tax/gst_reports_screen.h"
#include "tax/tax_register_screen.h"
#include "tax/tax_report_kinds_screen.h"
#include "tax/tax_report_screen.h"
#include "tax/vat_computation_screen.h"

namespace hal {

void registerTaxScreens(ScreenRegistry& registry) {
    registerTaxReportKinds();
    registerSessionScreen<RptGST>(registry, "RptGST");
    // The invoice's "JSON EWayBill" writes its file through the GST returns.
    sales::setEwayBillWriter(&gst::WriteEwayBill);
    registerSessionScreen<rptTaxReportNew>(registry, "rptTaxReportNew");
    registerSessionScreen<frmOthRpt>(registry, "frmOthRpt");
    // The register kind and side that the "Other Reports" button sets.
    registry.registerScreen(
        QStringLiteral("RptTaxVOK"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptTaxVOK(s, a.members.value(QStringLiteral("intTaxRegKind"), 3).toInt(),
                                 a.members.value(QStringLiteral("SalOrPurSide"), 1).toInt(),
                                 a.members.value(QStringLiteral("ShowOrHid"), 2).toInt());
        });
    registerSessionScreen<RptVatComputation>(registry, "RptVatComputation");
}

}  // namespace hal
