// The print setting windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmPrnFrmt (the print margins) and frmPrntFrmt (the print formats).
void registerPrintingScreens(ScreenRegistry& registry);

}  // namespace hal
