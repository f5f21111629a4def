#include "platform/sql_functions.h"

#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/money.h"

namespace hal {
namespace {

QString argText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v))
             : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]).toLower());
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** a) {
    int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, sqlite3_value_double(a[0]));
    sqlite3_result_double(ctx, isNull(a[0]) ? 0.0 : accessVal(argText(a[0])));
}

// InStr(text, sought) or InStr(start, text, sought): 1-based position, 0 when absent.
void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    int start = 1;
    sqlite3_value* textArg = a[0];
    sqlite3_value* soughtArg = a[1];
    if (argc == 3) {
        start = sqlite3_value_int(a[0]);
        textArg = a[1];
        soughtArg = a[2];
    }
    if (isNull(textArg) || isNull(soughtArg)) return sqlite3_result_null(ctx);
    if (start < 1) start = 1;
    int pos = argText(textArg).indexOf(argText(soughtArg), start - 1);
    sqlite3_result_int(ctx, pos + 1);
}

// Mid(text, start[, length]), 1-based.
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    QString s = argText(a[0]);
    int start = qMax(1, sqlite3_value_int(a[1]));
    int len = argc == 3 ? qMax(0, sqlite3_value_int(a[2])) : -1;
    resultText(ctx, s.mid(start - 1, len));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(argText(a[0]).size()));
}

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** a) {
    sqlite3_result_value(ctx, sqlite3_value_int(a[0]) ? a[1] : a[2]);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (!isNull(a[0])) return sqlite3_result_value(ctx, a[0]);
    if (argc == 2) return sqlite3_result_value(ctx, a[1]);
    sqlite3_result_int(ctx, 0);
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::floor(sqlite3_value_double(a[0])));
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a) {
    sqlite3_result_double(ctx, isNull(a[0]) ? 0.0 : accessVal(argText(a[0])));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** a) {
    double d = isNull(a[0]) ? 0.0 : accessVal(argText(a[0]));
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::llround(d)));
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]));
}

// Format(value, pattern): dates (stored as ISO text) by a pattern of
// yyyy/YYYY, mm/MM, dd/DD and mmm/MMM (month abbreviation); numbers by a
// pattern such as "0.00".
QString formatDate(const QDate& d, const QString& pattern) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString out;
    const QString p = pattern;
    for (int i = 0; i < p.size();) {
        QString rest = p.mid(i).toLower();
        if (rest.startsWith(QLatin1String("yyyy"))) {
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("yy"))) {
            out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(QLatin1String("mmm"))) {
            out += QLatin1String(months[d.month() - 1]);
            i += 3;
        } else if (rest.startsWith(QLatin1String("mm"))) {
            out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(QLatin1String("dd"))) {
            out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else {
            out += p[i];
            ++i;
        }
    }
    return out;
}

void fnFormat(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    QString pattern = argText(a[1]);
    int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_TEXT) {
        QString text = argText(a[0]);
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid()) return resultText(ctx, formatDate(d, pattern));
    }
    int dot = pattern.indexOf(QLatin1Char('.'));
    int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    double v = t == SQLITE_TEXT ? accessVal(argText(a[0])) : sqlite3_value_double(a[0]);
    resultText(ctx, QString::number(v, 'f', decimals));
}

// Paise: an amount in whole paise as the program rounds money (half away
// from zero); Null and text that is no number read as 0, as a real column
// read does.
void fnPaise(sqlite3_context* ctx, int, sqlite3_value** a) {
    sqlite3_result_int64(ctx, Money::fromDouble(sqlite3_value_double(a[0])).paise());
}

// Whether the first ten bytes of t (n bytes) have the shape of an ISO day:
// yyyy-[01]m-[0-3]d, digits. Every character of the shape is ASCII, so the
// first ten bytes are the first ten characters whenever the shape holds.
bool isoDayShape(const unsigned char* t, int n) {
    if (!t || n < 10) return false;
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    return digit(t[0]) && digit(t[1]) && digit(t[2]) && digit(t[3]) && t[4] == '-' &&
           (t[5] == '0' || t[5] == '1') && digit(t[6]) && t[7] == '-' && t[8] >= '0' &&
           t[8] <= '3' && digit(t[9]);
}

// IsoDay: a stored date as its first ten characters when they have the
// shape of an ISO day (yyyy-[01]m-[0-3]d, digits), else ''; Null reads ''.
// The bill-wise runs show their stored dates through it.
void fnIsoDay(sqlite3_context* ctx, int, sqlite3_value** a) {
    const unsigned char* t = isNull(a[0]) ? nullptr : sqlite3_value_text(a[0]);
    const int n = t ? sqlite3_value_bytes(a[0]) : 0;
    if (!isoDayShape(t, n)) return sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(t), 10, SQLITE_TRANSIENT);
}

// DaysToJulian(stored, jd): what CASE WHEN IsoDay(stored) <> '' THEN jd -
// julianday(IsoDay(stored)) ELSE 0 END gives, to the bit: 0 when the stored
// date has no ISO day's shape, Null when its month or day is out of the
// range julianday() reads (01-12, 01-31) or jd is Null. The day is reckoned
// as julianday() reckons a midnight, without its parse, which the bill-wise
// pending run would otherwise make for every item's due date.
void fnDaysToJulian(sqlite3_context* ctx, int, sqlite3_value** a) {
    const unsigned char* t = isNull(a[0]) ? nullptr : sqlite3_value_text(a[0]);
    const int n = t ? sqlite3_value_bytes(a[0]) : 0;
    if (!isoDayShape(t, n)) return sqlite3_result_int(ctx, 0);
    const auto number = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    int y = number(0, 4), m = number(5, 2);
    const int d = number(8, 2);
    if (m < 1 || m > 12 || d < 1 || d > 31 || isNull(a[1])) return sqlite3_result_null(ctx);
    if (m <= 2) {
        --y;
        m += 12;
    }
    const int hundreds = y / 100;
    const int b = 2 - hundreds + hundreds / 4;
    const int x1 = 36525 * (y + 4716) / 100;
    const int x2 = 306001 * (m + 1) / 10000;
    const auto ms = static_cast<sqlite3_int64>((x1 + x2 + d + b - 1524.5) * 86400000);
    sqlite3_result_double(ctx, sqlite3_value_double(a[1]) - ms / 86400000.0);
}

// A number as SQLite's arithmetic holds it: whole while every step stays
// within 64 bits, real from the step that would leave them.
struct SqlNumber {
    bool whole = true;
    sqlite3_int64 i = 0;
    double r = 0;
    double real() const { return whole ? double(i) : r; }
};

SqlNumber sqlNumber(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return {true, sqlite3_value_int64(v), 0};
    return {false, 0, sqlite3_value_double(v)};
}

SqlNumber sqlMinus(const SqlNumber& a, const SqlNumber& b) {
    SqlNumber out;
    if (a.whole && b.whole && !__builtin_sub_overflow(a.i, b.i, &out.i)) return out;
    return {false, 0, a.real() - b.real()};
}

SqlNumber sqlTimes(const SqlNumber& a, const SqlNumber& b) {
    SqlNumber out;
    if (a.whole && b.whole && !__builtin_mul_overflow(a.i, b.i, &out.i)) return out;
    return {false, 0, a.real() * b.real()};
}

// BillInterest(days, sign, amount, adjusted, kindSign, rate): the interest a
// bill-wise run shows on an item, as
//   CASE WHEN days <= 0 THEN 0.0 WHEN kindSign = 1 THEN x
//        WHEN kindSign = -1 THEN -(x) ELSE 0.0 END
// gives it, to the bit, where x is
//   days * (sign * (amount - adjusted) / 100.0) * rate / 100.0 / 365.0
// (the amounts in whole paise). One call stands in for the expression's
// twenty steps on each of a run's items. Its arguments are numbers or Null.
void fnBillInterest(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int daysType = sqlite3_value_type(a[0]);
    const bool noDays = daysType == SQLITE_NULL;
    if (!noDays && (daysType == SQLITE_INTEGER ? sqlite3_value_int64(a[0]) <= 0
                                               : sqlite3_value_double(a[0]) <= 0))
        return sqlite3_result_double(ctx, 0.0);
    const int kindType = sqlite3_value_type(a[4]);
    const double kindSign =
        kindType == SQLITE_INTEGER || kindType == SQLITE_FLOAT ? sqlite3_value_double(a[4]) : 0;
    if (kindSign != 1 && kindSign != -1) return sqlite3_result_double(ctx, 0.0);
    if (noDays || isNull(a[1]) || isNull(a[2]) || isNull(a[3]) || isNull(a[5]))
        return sqlite3_result_null(ctx);
    const SqlNumber balance = sqlTimes(sqlNumber(a[1]), sqlMinus(sqlNumber(a[2]), sqlNumber(a[3])));
    const double x =
        sqlNumber(a[0]).real() * (balance.real() / 100.0) * sqlNumber(a[5]).real() / 100.0 / 365.0;
    // SQLite negates a value that is no literal by taking it from 0.
    const double interest = kindSign == 1 ? x : 0.0 - x;
    if (std::isnan(interest)) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, interest);
}

struct FnDef {
    const char* name;
    int argc;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

}  // namespace

double accessVal(const QString& text) {
    // The figure is gathered in plain characters and read by from_chars:
    // no QString is built and the locale plays no part, which matters to
    // the grids that read every cell of every line on each commit.
    // A figure of a cell fits the buffer; a longer one is read from a string.
    char buffer[64];
    std::size_t length = 0;
    std::string longer;
    const auto add = [&](char c) {
        if (length < sizeof buffer) {
            buffer[length] = c;
        } else {
            if (length == sizeof buffer) longer.assign(buffer, sizeof buffer);
            longer += c;
        }
        ++length;
    };
    bool seenSign = false;
    bool seenDigit = false;
    bool seenPoint = false;
    bool negative = false;
    // The digits as a whole number and the count of those after the point,
    // for the figures of a few digits that need no from_chars.
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n') continue;
        if ((u == u'-' || u == u'+') && !seenSign && length == 0) {
            seenSign = true;
            if (u == u'-') {
                add('-');
                negative = true;
            }
        } else if (u >= u'0' && u <= u'9') {
            add(char(u));
            seenDigit = true;
            if (digits < 16) whole = whole * 10 + (u - u'0');
            ++digits;
            if (seenPoint) ++decimals;
        } else if (u == u'.' && !seenPoint) {
            add('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0.0;
    // Up to 15 digits the whole number and the power of ten are exact
    // doubles, and their quotient is rounded once: the value from_chars
    // reads, without its work.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits <= 15 && decimals <= 22) {
        const double v = double(whole) / kTens[decimals];
        return negative ? -v : v;
    }
    double v = 0.0;
    const char* begin = length <= sizeof buffer ? buffer : longer.data();
    const char* end = begin + length;
    const auto read = std::from_chars(begin, end, v);
    return read.ec == std::errc() && read.ptr == end ? v : 0.0;
}

bool registerSqlFunctions(sqlite3* db) {
    static const FnDef defs[] = {
        {"UCase", 1, fnUCase},
        {"LCase", 1, fnLCase},
        {"Val", 1, fnVal},
        {"InStr", 2, fnInStr},
        {"InStr", 3, fnInStr},
        {"Mid", 2, fnMid},
        {"Mid", 3, fnMid},
        {"Len", 1, fnLen},
        {"IIf", 3, fnIIf},
        {"Nz", 1, fnNz},
        {"Nz", 2, fnNz},
        {"Int", 1, fnInt},
        {"CDbl", 1, fnCDbl},
        {"CLng", 1, fnCLng},
        {"CStr", 1, fnCStr},
        {"Format", 2, fnFormat},
        {"Paise", 1, fnPaise},
        {"IsoDay", 1, fnIsoDay},
        {"DaysToJulian", 2, fnDaysToJulian},
        {"BillInterest", 6, fnBillInterest},
    };
    for (const auto& d : defs) {
        if (sqlite3_create_function_v2(db, d.name, d.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, d.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace hal
