#include "core/values.h"

#include <cmath>
#include <optional>

#include "core/positional_text.h"
#include "core/query.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {
namespace {

QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Works in whole paise, so that a remainder that is a whole number of steps
// is never taken for a hair below it.
std::int64_t roundToStepPaise(std::int64_t step, std::int64_t fraction, int style) {
    if (style == 0) style = 1;
    if (step <= 0) return fraction;  // no step, nothing to round to
    const std::int64_t k = floorDiv(fraction, step);
    const std::int64_t remainder = fraction - step * k;
    switch (style) {
        case 1:
            return remainder == 0 ? step * k : step * (k + 1);
        case 2:
            return 2 * remainder < step ? step * k : step * (k + 1);
        default:
            return 0;
    }
}

// Step in paise of a rounding step code; nullopt for a code outside the list.
std::optional<std::int64_t> stepOfCode(const QString& code) {
    static const QStringList codes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6")};
    static const std::int64_t steps[] = {0, 5, 10, 20, 25, 50, 100};
    const qsizetype i = codes.indexOf(code);
    if (i < 0) return std::nullopt;
    return steps[i];
}

// The rounded net, or nullopt when the net stays as it is.
std::optional<Money> roundNet(const QSqlDatabase& cnSys, int companyId, Money net, int method,
                              WriteResult& told) {
    QString code;
    int style = 0;
    if (method == -1) {
        const QString options = GetSqlTextNoted(
            cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {companyId}, told);
        code = postext::readText(options, 4);
        style = postext::readInt(options, 5);
    } else {
        code = QString::number(method);
    }
    return RoundNetByRule(net, code, style, told);
}

}  // namespace

QString FormatAmount(double value, int decimals) {
    if (decimals <= 0) decimals = 2;
    // Two decimals are whole paise: written without a formatting call, as
    // reports show millions of them.
    if (decimals == 2 && std::fabs(value) < 1e15) return Money::fromDouble(value).toString();
    return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

QString PlainNumber(double value) {
    // A whole number below 15 digits reads the same as an integer, and is
    // written far faster: prints write thousands of quantities.
    if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString FormatDrCr(double amount) {
    if (amount >= 0) return FormatAmount(amount, 2) + QStringLiteral(" Dr");
    return FormatAmount(-amount, 2) + QStringLiteral(" Cr");
}

QString RepeatStr(const QString& text, int count) {
    return count < 1 ? QString() : text.repeated(count);
}

QString SpaceStr(int count) {
    return count < 1 ? QString() : QString(count, QLatin1Char(' '));
}

int FilterNumericKey(const QString& text, int keyCode) {
    constexpr int kPoint = 46, kLastControl = 26;
    if (keyCode == kPoint) return text.trimmed().contains(QLatin1Char('.')) ? 0 : keyCode;
    if ((keyCode >= '0' && keyCode <= '9') || keyCode <= kLastControl) return keyCode;
    return 0;
}

QString StripQuotes(const QString& text) {
    QString s = trimBlanks(text);
    s.remove(QLatin1Char('\''));
    return trimBlanks(s);
}

QString ReplaceText(const QString& text, const QString& sought, const QString& replacement) {
    if (sought.isEmpty()) return text;
    QString s = text;
    return s.replace(sought, replacement);
}

QDate TextToDate(const QString& text, WriteResult& told) {
    if (text.isEmpty()) return {};
    // Day first, as the clerks type it; two-digit years fall in 1930-2029.
    static const QStringList formats = {QStringLiteral("d-M-yyyy"),   QStringLiteral("d/M/yyyy"),
                                        QStringLiteral("d.M.yyyy"),   QStringLiteral("d-MMM-yyyy"),
                                        QStringLiteral("d/MMM/yyyy"), QStringLiteral("d MMM yyyy"),
                                        QStringLiteral("d-M-yy"),     QStringLiteral("d/M/yy"),
                                        QStringLiteral("d-MMM-yy"),   QStringLiteral("d/MMM/yy")};
    const QString typed = text.trimmed();
    for (const QString& format : formats) {
        QDate d = QDate::fromString(typed, format);
        if (!d.isValid()) continue;
        if (!format.endsWith(QLatin1String("yyyy"))) {
            const int yy = d.year() % 100;
            d = QDate(yy < 30 ? 2000 + yy : 1900 + yy, d.month(), d.day());
        }
        // The day is the number the text starts with; a day beyond the month
        // runs on into the next, as the date arithmetic of the typed parts does.
        const QString head = typed.left(2);
        int day = 0;
        for (QChar c : head) {
            if (!c.isDigit()) break;
            day = day * 10 + c.digitValue();
        }
        return QDate(d.year(), d.month(), 1).addDays(day - 1);
    }
    // The year, the month and the day each fail to convert, and each says so.
    for (int i = 0; i < 3; ++i)
        told.note(LabelledErrorMessage(QStringLiteral("(Util-01/02) "), kTitleInformative,
                                       MsgIcon::Information, 13, QStringLiteral("Type mismatch"),
                                       kAppTitle));
    return {};
}

QString DigitsInWords(double amount) {
    static const char* const names[] = {" Zero", " One", " Two",   " Three", " Four",
                                        " Five", " Six", " Seven", " Eight", " Nine"};
    const QString digits = QString::number(amount, 'g', 15);
    QString words = QStringLiteral("**");
    for (QChar c : digits) {
        if (c.isDigit())
            words += QLatin1String(names[c.digitValue()]);
        else if (c == QLatin1Char('.'))
            words += QStringLiteral(" Point");
    }
    return words + QStringLiteral(" **");
}

Money RoundNetAmount(const QSqlDatabase& cnSys, int companyId, Money net, int method,
                     WriteResult& told) {
    return roundNet(cnSys, companyId, net, method, told).value_or(net);
}

double RoundNetAmount(const QSqlDatabase& cnSys, int companyId, double net, int method,
                      WriteResult& told) {
    const std::optional<Money> rounded =
        roundNet(cnSys, companyId, Money::fromDouble(net), method, told);
    return rounded ? rounded->toDouble() : net;
}

std::optional<Money> RoundNetByRule(Money net, const QString& stepCode, int style,
                                    WriteResult& told) {
    if (stepCode.isEmpty()) return std::nullopt;
    const std::optional<std::int64_t> step = stepOfCode(stepCode);
    if (!step) {
        told.note(UserMessage{QStringLiteral("Rounding value is not given properly"), kAppTitle,
                              MsgIcon::None});
        return std::nullopt;
    }
    if (*step == 0) return std::nullopt;
    const std::int64_t whole = floorDiv(net.paise(), 100) * 100;
    return Money::fromPaise(whole + roundToStepPaise(*step, net.paise() - whole, style));
}

double RoundToStep(double step, double fraction, int style) {
    return Money::fromPaise(roundToStepPaise(Money::fromDouble(step).paise(),
                                             Money::fromDouble(fraction).paise(), style))
        .toDouble();
}

}  // namespace hal
