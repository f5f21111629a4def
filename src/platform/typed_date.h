// A date typed into a date box, read as the clerk typed it: day, month and
// year, never adjusted into another date.
#pragma once

#include <QDate>
#include <QString>

namespace hal {

// Reads "01-Apr-2025", "1-apr-2025", "01Apr2025", "01/04/2025", "1/4/2025",
// "01-04-2025", "01.04.2025" and "01042025" as 1 April 2025. The year has four
// digits; blanks around the text are ignored. Anything else, and a day that
// the month does not have (31-Feb-2025), gives an invalid date.
QDate ParseTypedDate(const QString& text);

// True while the text could still become a date by typing more characters.
bool CouldBecomeTypedDate(const QString& text);

// The message shown when a typed text is not a date.
QString typedDateMessage(const QString& text);

}  // namespace hal
