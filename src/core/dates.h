// Every document and report date lies in the selected financial year
// (Session::dtFinYrFr to dtFinYrTo, both included). These routines test a
// date against the year and fit a date into it.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

// True when the date lies in the selected year; no message.
bool IsDateInYear(const Session& session, const QDate& date);
// As IsDateInYear; a date outside the year fails with "Date is out of
// financial year" (under "Validation Message") for the caller to show.
WriteResult ValidateDateInYear(const Session& session, const QDate& date);
// The date when it lies in the year; otherwise the last day of the year, for a
// date before the year as well (a report period ends there).
QDate FitDateToYear(const Session& session, const QDate& date);
// The date a new document proposes: the working date when it lies in the
// year, else today when it does, else the year's first day (today before
// the year) or last day (today after it).
// Today on the computer's clock, as QDate::currentDate() tells it. The time
// zone's rules are read once a day, not at every call (a save asks several
// times); a change of the zone itself is seen from the next midnight.
QDate CurrentDate();

// The date as yyyy-MM-dd, as the files store dates (Qt::ISODate); empty for
// an invalid date. Quicker than Qt's formatter: a save writes many dates.
QString IsoDateText(const QDate& date);

QDate GetDefaultDocDate(const Session& session, const QDate& today = QDate::currentDate());
// The same with the message that says which date is used in `note` instead
// of shown (left as it is when the date lies in the year).
QDate FitDateInYear(const QDate& first, const QDate& last, const QDate& date,
                    std::optional<UserMessage>& note);
QDate FitDateInYear2(const QDate& first, const QDate& last, const QDate& date,
                     std::optional<UserMessage>& note);
// 28 to 31; 0 for a month number outside 1 to 12.
int DaysInMonth(int month, int year);
// DaysInMonth of a month given by its English name, letter case counting
// ("February", not "february"); 0 for any other text.
int DaysOfMonthName(const QString& monthName, int year);

}  // namespace hal
