// The company administration windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmCompEditADM (a company's details), frmDelCmpHalc (companies and years
// removed) and frmUpDatabase (the structure and value update).
void registerAdminScreens(ScreenRegistry& registry);

}  // namespace hal
