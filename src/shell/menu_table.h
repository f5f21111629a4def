// The table of menu entries behind menuTree(); read it through menu_tree.h.
#pragma once

#include <QList>

#include "shell/menu_tree.h"

namespace hal::menu {

// Every entry in menu order, positions numbered within each parent.
QList<MenuEntry> buildMenuTable();

}  // namespace hal::menu
