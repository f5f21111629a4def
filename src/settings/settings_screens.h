// The settings windows the menus open, by screen class name. The
// preferences window (frmPrdSet) opens the envelope settings of the masters
// and is registered with them.
#pragma once

namespace hal {

class ScreenRegistry;

// frmVOKDocSet, frmWTDocSet and frmFormDef.
void registerSettingsScreens(ScreenRegistry& registry);

}  // namespace hal
