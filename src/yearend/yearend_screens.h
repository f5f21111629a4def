// The financial-year screens under the menu's company administration.
#pragma once

namespace hal {

class ScreenRegistry;

// Registers "frmGenYear" and "FrmUpBalStk".
void registerYearEndScreens(ScreenRegistry& dispatcher);

}  // namespace hal
