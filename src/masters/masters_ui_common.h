// Small pieces the master windows share: boxes that select their text when
// they take the focus.
#pragma once

#include <QLineEdit>

namespace hal::masters {

// The box selects its whole text each time it takes the focus, so that what
// a user types replaces it.
void selectAllOnFocus(QLineEdit* box);

}  // namespace hal::masters
