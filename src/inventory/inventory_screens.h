// The inventory windows the menus and the dispatcher open, by screen class
// name.
#pragma once

namespace hal {

class ScreenRegistry;

// The receipt notes, delivery challans with their series settings, dispatch
// notes, the issue to and receipt from production windows (plain and by bill
// of material), the shortage and excess of stock, and the opening stock.
void registerInventoryScreens(ScreenRegistry& registry);

}  // namespace hal
