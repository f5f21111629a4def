// The report windows the menus, the openers and other reports open, by
// screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// The stock, production and register reports, the final accounts' windows,
// the bill-wise reports and their selections and list windows.
void registerReportScreens(ScreenRegistry& registry);

}  // namespace hal
