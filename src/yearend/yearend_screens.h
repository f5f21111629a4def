// The financial-year screens under the menu's company administration.
#pragma once

namespace hal {

class MenuDispatcher;

// Registers "frmGenYear" and "FrmUpBalStk".
void registerYearEndScreens(MenuDispatcher& dispatcher);

}  // namespace hal
