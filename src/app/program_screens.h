// The screens of every subsystem that the menus open, registered with the
// main window's dispatcher by their class names.
#pragma once

namespace hal {

class MDIHalc;
class MenuDispatcher;

void registerProgramScreens(MDIHalc& window, MenuDispatcher& dispatcher);

}  // namespace hal
