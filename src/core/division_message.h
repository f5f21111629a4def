// How a routine's own error handler tells of a rate worked back over a base
// of nothing.
#pragma once

#include <QString>

#include "platform/prompter.h"

namespace hal {

// The labelled form of a division by 0 of `numerator`: "Division by zero" 11,
// or "Overflow" 6 when the numerator is 0 too; the program as its source.
UserMessage DivisionErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 double numerator);

}  // namespace hal
