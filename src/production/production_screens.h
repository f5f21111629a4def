// The production windows the menus open, by screen class name. The issue
// to and receipt from production windows are the inventory folder's.
#pragma once

namespace hal {

class ScreenRegistry;

// frmBOM (the bill of material) and frmAutoEntRep (the automatic entries
// processed again).
void registerProductionScreens(ScreenRegistry& registry);

}  // namespace hal
