#pragma once

class QPlainTextEdit;

namespace hal {

// A box of several lines that selects its whole text each time it takes the
// focus, as the one-line boxes of selectAllOnFocus(QLineEdit*) do, so that
// what a user types replaces it.
void selectAllOnFocus(QPlainTextEdit* box);

}  // namespace hal
