// The tax report windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// RptGST, rptTaxReportNew, frmOthRpt with its register window RptTaxVOK,
// and RptVatComputation; it also gives the sales invoice's "JSON EWayBill"
// its file writer.
void registerTaxScreens(ScreenRegistry& registry);

}  // namespace hal
