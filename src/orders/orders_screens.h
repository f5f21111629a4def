// The order windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmSO and frmPO, their schedules frmSOSch and frmPOSch, FrmUpdateRateGRN
// and the order pickers by their form names.
void registerOrderScreens(ScreenRegistry& registry);

}  // namespace hal
