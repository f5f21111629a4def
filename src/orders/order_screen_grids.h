// The columns of the order window's terms and extra-field grids, and the
// caption mark of an order made from links, shared by the window's sources.
#pragma once

#include <QString>

namespace hal::orders {

namespace termcol {
constexpr int Name = 1, Value = 2, Id = 3;
}
namespace fieldcol {
constexpr int Name = 1, Value = 2, Id = 3, Rule = 4;
}

inline const QString kOrderLinkedSuffix = QStringLiteral("  (Linked)");

}  // namespace hal::orders
