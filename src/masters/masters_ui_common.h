// Small pieces the master windows share: name boxes that refuse an
// apostrophe, and boxes that select their text when they take the focus.
#pragma once

#include <QLineEdit>

namespace hal::masters {

// Name boxes whose text the program never takes with an apostrophe.
void refuseApostrophe(QLineEdit* box);

// The box selects its whole text each time it takes the focus, so that what
// a user types replaces it.
void selectAllOnFocus(QLineEdit* box);

}  // namespace hal::masters
