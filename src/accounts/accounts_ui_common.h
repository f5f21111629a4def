// Small behaviours the account windows share.
#pragma once

class QLineEdit;

namespace hal::accounts {

// The box refuses the apostrophe as it is typed.
void refuseApostrophe(QLineEdit* box);
// The box takes only full stops, slashes and digits, and shows "0" when it
// is left empty.
void amountBox(QLineEdit* box);

}  // namespace hal::accounts
