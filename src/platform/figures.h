// What an amount, rate or quantity box takes as a figure.
#pragma once

#include <QString>

namespace hal {

// A figure as an amount, rate or quantity box takes it: digits with at most
// one decimal point, a leading minus only where the figure may be negative,
// no exponent, no separators, and no more digits on either side of the point
// than a figure keeps exactly. Empty text and a lone "-" or "." are the start
// of a figure and pass too.
bool isFigureText(const QString& text, bool mayBeNegative);

}  // namespace hal
