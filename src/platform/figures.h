// What an amount, rate or quantity box takes as a figure.
#pragma once

#include <QString>

namespace hal {

// A figure as an amount, rate or quantity box takes it: digits with at most
// one decimal point, a leading minus only where the figure may be negative,
// no exponent, no separators, and no more digits on either side of the point
// than a figure keeps exactly. Empty text and a lone "-" or "." are the start
// of a figure and pass too. Where the box's keys take "," (`grouped`), the
// digits before the point may be grouped by commas as a clerk groups them
// ("1,00,000.00", "5,000"): a comma only after a digit.
bool isFigureText(const QString& text, bool mayBeNegative, bool grouped = false);

// A figure text without the commas that group its digits: "1,00,000.00"
// is "100000.00".
QString ungroupedFigure(const QString& text);

}  // namespace hal
