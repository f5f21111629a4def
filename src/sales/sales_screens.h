// The sales windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmSales165 (the sales invoice), FrmSales (the excise trading invoice),
// frmHundi with its report RptHundi, and frmQuatation.
void registerSalesScreens(ScreenRegistry& registry);

}  // namespace hal
