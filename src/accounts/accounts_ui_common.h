// Small behaviours the account windows share.
#pragma once

#include <functional>

#include "core/row_writer.h"

class QLineEdit;

namespace hal::accounts {

// The box refuses the apostrophe as it is typed.
void refuseApostrophe(QLineEdit* box);
// The box takes only full stops, slashes and digits, and shows "0" when it
// is left empty.
void amountBox(QLineEdit* box);

// Asks "Are you sure you want to delete?" (No by default) and, on Yes, runs
// the delete and shows its failure; false when the answer was No.
bool confirmAndDelete(const std::function<WriteResult()>& remove);

}  // namespace hal::accounts
