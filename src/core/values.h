// The routines that turn numbers into the texts screens and prints show,
// clean typed texts, and round the net amount of a bill by the company's
// rounding rule.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/money.h"

namespace hal {

class Prompter;
struct WriteResult;

// "#########0." and n zeros (two when n is 0 or below): no separators, a
// leading minus for a negative amount, rounded half away from zero.
QString FormatAmount(double value, int decimals);
// A number as its plain decimal text, without trailing zeros: 12.5, 100, -3.
QString PlainNumber(double value);
// The amount with two decimals and " Dr" (0 and above) or its absolute value
// and " Cr" (below 0).
QString FormatDrCr(double amount);

// The text count times in a row; count blanks. Empty when count is below 1.
QString RepeatStr(const QString& text, int count);
QString SpaceStr(int count);

// The key-press filter of a numeric text field: the key code when the key
// may go into the field (a digit, a control key of code 26 or less, the
// decimal point while the trimmed text has none), else 0.
int FilterNumericKey(const QString& text, int keyCode);

// Trims blanks, removes every apostrophe, trims again.
QString StripQuotes(const QString& text);
// Replaces every occurrence, scanning on after each replacement, so that a
// replacement holding the sought text is not replaced again.
QString ReplaceText(const QString& text, const QString& sought, const QString& replacement);

// A typed date (day first: dd-MM-yyyy, dd/MMM/yyyy, ...). An empty text gives
// the null date; a text that is no date gives it too, with the messages that
// say so as notes of `told` (which stays ok), for the caller to show with the
// rest of what it tells.
QDate TextToDate(const QString& text, WriteResult& told);

// The amount spelled digit by digit between stars: "** One Two Point Five **".
QString DigitsInWords(double amount);

// Rounding of a bill's net amount. method -1 reads the step code and style
// from characters 4 and 5 of the company's NewMst.NewRes1 on cnSys; any other
// method is the step code itself, with style 0. Step codes: 0 none, 1 0.05,
// 2 0.10, 3 0.20, 4 0.25, 5 0.50, 6 1.00. Style 1 (or 0) moves any remainder
// up to the next step, also for negative amounts; style 2 goes to the nearest
// step, an exact half up. The net is taken to the paisa first. A failed
// read of the options and a step code outside the list are notes of `told`
// (which stays ok), and the net stays as it is.
double RoundNetAmount(const QSqlDatabase& cnSys, int companyId, double net, int method,
                      WriteResult& told);
Money RoundNetAmount(const QSqlDatabase& cnSys, int companyId, Money net, int method,
                     WriteResult& told);
// The same rule without the company read: the step code and the style as
// NewRes1 holds them. nullopt when the net stays as it is (an empty code,
// step code 0, or a code outside the list, whose report is a note of `told`).
std::optional<Money> RoundNetByRule(Money net, const QString& stepCode, int style,
                                    WriteResult& told);
// The part of a fraction (below one rupee) to add to the whole rupees.
double RoundToStep(double step, double fraction, int style);

}  // namespace hal
