/*
 * Keeps dates inside the financial year and supplies today's date, the stored date text and month
 * lengths. The routines that take a Session read its year limits, while FitDateInYear gets the
 * limits as arguments and explains a changed date in a note. IsDateInYear is the shared test
 * behind the session routines. CurrentDate and IsoDateText each remember their last answer, the
 * first for all threads under a lock, the second for each thread separately.
 */
#include "core/dates.h"

#include <QDateTime>
#include <mutex>

#include "core/session.h"
#include "platform/prompter.h"

namespace hal {

QDate CurrentDate() {
    struct Day {
        QDate date;
        // The span starts out empty, with its end before any present time, so the first call
        // always works out the day.
        qint64 from = 0, to = -1;  // its span, in milliseconds since the epoch
    };
    static std::mutex guard;
    static Day day;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const std::lock_guard<std::mutex> hold(guard);
    // Outside the day found last (midnight passed, or the clock was set).
    if (now < day.from || now >= day.to) {
        day.date = QDateTime::fromMSecsSinceEpoch(now).date();
        day.from = day.date.startOfDay().toMSecsSinceEpoch();
        // The end is the start of the next day, not 24 hours on, because a day with a clock change
        // can last 23 or 25 hours. It is itself outside the span, so midnight belongs to the new
        // day.
        day.to = day.date.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return day.date;
}

bool IsDateInYear(const Session& session, const QDate& date) {
    // Validity is tested first, since an invalid date must not reach the comparisons.
    return date.isValid() && session.dtFinYrFr <= date && date <= session.dtFinYrTo;
}

WriteResult ValidateDateInYear(const Session& session, const QDate& date) {
    WriteResult st;
    if (!IsDateInYear(session, date))
        st.fail(UserMessage{QStringLiteral("Date is out of financial year"),
                            QStringLiteral("Validation Message"), MsgIcon::Information});
    return st;
}

QDate FitDateToYear(const Session& session, const QDate& date) {
    return IsDateInYear(session, date) ? date : session.dtFinYrTo;
}

QString IsoDateText(const QDate& d) {
    if (!d.isValid()) return {};
    // The lines of a document carry its date again and again: the text of
    // the date met last is handed out shared.
    thread_local QDate lastDate;
    thread_local QString lastText;
    // lastDate begins as an invalid date and invalid dates have already returned, so an empty
    // lastText cannot be handed out for a real date.
    if (d == lastDate) return lastText;
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);  // one reckoning of the calendar for all three
    // The array below has room for exactly four year digits; other years go to Qt and leave the
    // remembered text as it was.
    if (y < 1000 || y > 9999) return d.toString(Qt::ISODate);
    // Each digit is cut out by division. For 2024, 2024 / 1000 is 2, 2024 / 100 % 10 is 0, 2024 /
    // 10 % 10 is 2 and 2024 % 10 is 4.
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'-',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'-',
                               char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    lastText = QString::fromUtf16(text, 10);
    lastDate = d;
    return lastText;
}

QDate GetDefaultDocDate(const Session& session, const QDate& today) {
    if (IsDateInYear(session, session.dtWorkDate)) return session.dtWorkDate;
    if (IsDateInYear(session, today)) return today;
    // For a year from 1 April 2024 to 31 March 2025, a today of 10 March 2024 gives 1 April 2024,
    // and 5 May 2025 gives 31 March 2025. An invalid today also gives the last day.
    return today.isValid() && today < session.dtFinYrFr ? session.dtFinYrFr : session.dtFinYrTo;
}

QDate FitDateInYear(const QDate& first, const QDate& last, const QDate& date,
                    std::optional<UserMessage>& note) {
    const QString assigned = QStringLiteral(" will be assigned.");
    if (!date.isValid() || !first.isValid() || !last.isValid()) {
        // No date to fit: say so in the library's labelled form and give the
        // first day, so that the caller still holds a date of the year.
        note = UserMessage{QStringLiteral("(01/9) Type mismatch 13 ") + kAppTitle,
                           kTitleInformation, MsgIcon::Information};
        // If the first day is itself invalid, the date comes back as given, so the result can
        // still be invalid.
        return first.isValid() ? first : date;
    }
    // Both comparisons are strict, so the first and last days themselves pass without a note.
    if (date < first) {
        note = UserMessage{QStringLiteral("Date is ealier than the selected financial year. ") +
                               first.toString(QStringLiteral("dd-MM-yyyy")) + assigned,
                           kTitleValidation, MsgIcon::Information};
        return first;
    }
    if (date > last) {
        note = UserMessage{QStringLiteral("Date is after the selected financial year. ") +
                               last.toString(QStringLiteral("dd-MM-yyyy")) + assigned,
                           kTitleValidation, MsgIcon::Information};
        return last;
    }
    return date;
}

QDate FitDateInYear2(const QDate& first, const QDate& last, const QDate& date,
                     std::optional<UserMessage>& note) {
    return FitDateInYear(first, last, date, note);
}

int DaysInMonth(int month, int year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            // The calendar's century rule applies: February has 28 days in 1900 and 29 in 2000.
            return QDate::isLeapYear(year) ? 29 : 28;
        default:
            return 0;
    }
}

int DaysOfMonthName(const QString& monthName, int year) {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // Months are counted from 1 and the array from 0, hence month - 1 in the look-up.
    for (int month = 1; month <= 12; ++month)
        if (monthName == QLatin1String(kMonths[month - 1])) return DaysInMonth(month, year);
    return 0;
}

}  // namespace hal
