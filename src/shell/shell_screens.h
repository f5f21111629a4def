// The shell's own windows the menus open, and the main window's openers that
// no menu item calls.
#pragma once

namespace hal {

class MenuDispatcher;

// The users and rights windows, backup, restore and about, and the commands
// "ShowUserMaster", "ShowGDNReturnable", "ShowConsumptionRegister",
// "ShowVendorReturnPartyRegister" and "ShowResaleDispatchSummary".
void registerShellScreens(MenuDispatcher& dispatcher);

}  // namespace hal
