#include "platform/typed_date.h"

#include <QRegularExpression>

namespace hal {

namespace {

// The month names of the date boxes' display (dd-MMM-yyyy), in English
// whatever the desktop's language.
int monthFromName(const QString& name) {
    static const QStringList names = {
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    return int(names.indexOf(name.toUpper())) + 1;  // 0 when not a month
}

}  // namespace

QDate ParseTypedDate(const QString& text) {
    const QString t = text.trimmed();
    // Day, month by name, year: "01-Apr-2025", "1 Apr 2025", "01Apr2025".
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})[-/. ]?([A-Za-z]{3})[-/. ]?(\\d{4})$"));
    // Day, month and year in figures with one separator: "01/04/2025", "1-4-2025".
    static const QRegularExpression figures(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4})$"));
    // Eight figures: "01042025".
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));

    int day = 0, month = 0, year = 0;
    if (const auto m = named.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = monthFromName(m.captured(2));
        year = m.captured(3).toInt();
    } else if (const auto f = figures.match(t); f.hasMatch()) {
        day = f.captured(1).toInt();
        month = f.captured(3).toInt();
        year = f.captured(4).toInt();
    } else if (const auto p = packed.match(t); p.hasMatch()) {
        day = p.captured(1).toInt();
        month = p.captured(2).toInt();
        year = p.captured(3).toInt();
    }
    // QDate refuses a day the month lacks; it is never carried into the next month.
    if (month < 1 || year < 1) return {};
    return QDate(year, month, day);
}

bool CouldBecomeTypedDate(const QString& text) {
    static const QRegularExpression allowed(QStringLiteral("^[0-9A-Za-z/. -]{0,11}$"));
    return allowed.match(text).hasMatch();
}

QString typedDateMessage(const QString& text) {
    return QStringLiteral("\"") + text.trimmed() +
           QStringLiteral(
               "\" is not a date. Type the date as dd-MMM-yyyy (01-Apr-2025), "
               "dd/MM/yyyy (01/04/2025) or ddMMyyyy (01042025).");
}

}  // namespace hal
