// The stock utilities the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmRecalWTR (the weighted rates recalculated) and FrmRateUpdatVOK.
void registerStockScreens(ScreenRegistry& registry);

}  // namespace hal
