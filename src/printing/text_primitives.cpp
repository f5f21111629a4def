/*
 * Puts amounts into English words and fits text into columns of fixed width. AmountInWords and
 * NumberInWords share inWords(), which has the amount split into digit strings and reads them with
 * Indian grouping, or in groups of three for the international wording. Both ways end in
 * IndianNumberWords and DigitWords, which know a digit by its position from the right. The column
 * functions cut or pad and keep no state; an unknown alignment is reported through a WriteResult.
 */
#include "printing/text_primitives.h"

#include <cmath>
#include <cstdint>

#include "core/values.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {
namespace {

// Positions count from the right, starting at 1. These are the upper digits of the two-digit
// groups: tens, ten thousands, ten lakhs and so on. Position 3 is missing because the hundreds
// digit stands alone.
bool isTensPosition(int p) {
    return p == 2 || p == 5 || p == 7 || p == 9 || p == 11 || p == 13;
}

// Group word written after the digit at position p (Indian grouping).
QString indianGroupWord(int p) {
    switch (p) {
        case 3:
            return QStringLiteral(" Hundred ");
        case 4:
            return QStringLiteral(" Thousand ");
        case 6:
            return QStringLiteral(" Lakh ");
        case 8:
            return QStringLiteral(" Crore ");
        case 10:
            return QStringLiteral(" Arab ");
        case 12:
            return QStringLiteral(" Kharab ");
        default:
            return QString();
    }
}

QString internationalScaleWord(int group) {
    // Group 1 is the lowest three digits. A 64-bit whole number has at most 19 digits and so 7
    // groups; the default is reached only by longer digit strings passed in directly.
    switch (group) {
        case 1:
            return QString();
        case 2:
            return QStringLiteral(" Thousand ");
        case 3:
            return QStringLiteral(" Million ");
        case 4:
            return QStringLiteral(" Billion ");
        case 5:
            return QStringLiteral(" Trillion ");
        case 6:
            return QStringLiteral(" Quadrillion ");
        case 7:
            return QStringLiteral(" Quintillion ");
        default:
            return QStringLiteral(" Sixtillion ");
    }
}

// A currency amount split into the digits that the words routines read.
struct WordParts {
    bool zero = false;
    bool negative = false;
    QString whole;     // "0" below one
    QString decimals;  // two digits, or empty when the fraction rounds to nothing
};

WordParts splitAmount(double amount) {
    WordParts parts;
    // A currency value keeps four decimals; anything below that is no amount.
    if (!(std::fabs(amount) >= 0.00005)) {
        parts.zero = true;
        return parts;
    }
    parts.negative = amount < 0;
    double magnitude = std::fabs(amount);
    double wholePart = std::floor(magnitude);
    auto whole = static_cast<std::int64_t>(wholePart);
    // Rounding to whole ten-thousandths clears binary noise: 12.05 gives exactly 500. A fraction
    // such as 0.99996 becomes 10000, which the carry below turns into a full rupee.
    auto tenThousandths =
        static_cast<std::int64_t>(std::llround((magnitude - wholePart) * 10000.0));
    // Paise: the four-decimal fraction rounded to two decimals, half to even.
    std::int64_t paise = tenThousandths / 100;
    std::int64_t rest = tenThousandths % 100;
    // 0.125 gives 12 and a rest of 50: 12 is even and stays. 0.135 gives 13 and 50: 13 is odd and
    // becomes 14.
    if (rest > 50 || (rest == 50 && paise % 2 == 1)) ++paise;
    if (paise >= 100) {
        // 10.996 is eleven rupees, not ten: the rounded fraction carries.
        whole += paise / 100;
        paise %= 100;
    }
    // Half a paisa or less is not zero: it reads as no rupees and no paise
    // ("Rupees " in the Indian wording), and an unknown mode is still refused.
    parts.whole = QString::number(whole);
    // Padded to two digits so that 5 paise are "05" and 50 paise "50"; inWords() looks for that
    // leading zero.
    if (paise > 0) parts.decimals = QStringLiteral("%1").arg(paise, 2, 10, QLatin1Char('0'));
    return parts;
}

// Amount names rupees and paise, Number says "Point". In the international mode they differ only
// in the word for zero and in the spoken zero after the point.
enum class Wording { Amount, Number };

QString inWords(double amount, int mode, Wording wording) {
    WordParts parts = splitAmount(amount);
    // Tested before the mode, so zero gets its words even with an unknown mode.
    if (parts.zero)
        return wording == Wording::Amount ? QStringLiteral("Zero Ruppes") : QStringLiteral("Zero");
    if (mode != kWordsIndian && mode != kWordsInternational) return kConversionIncorrect;

    QString decimalWords = IndianNumberWords(parts.decimals);
    // "05" after the point is not "5": say the zero, so 12.05 and 12.50 differ.
    if (wording == Wording::Number && parts.decimals.startsWith(QLatin1Char('0')))
        decimalWords.prepend(QStringLiteral(" Zero"));

    QString result;
    if (mode == kWordsIndian) {
        // A whole part of "0" yields no words, so an amount below one goes to the branch with
        // paise alone: 0.5 reads "Paise Fifty-".
        QString whole = IndianNumberWords(parts.whole).trimmed();
        QString decimals = decimalWords.trimmed();
        const bool amountWording = wording == Wording::Amount;
        if (decimals.isEmpty())
            result = (amountWording ? QStringLiteral("Rupees ") : QString()) + whole;
        else if (whole.isEmpty())
            result =
                (amountWording ? QStringLiteral("Paise ") : QStringLiteral("Point ")) + decimals;
        else
            result = (amountWording ? QStringLiteral("Rupees ") : QString()) + whole +
                     (amountWording ? QStringLiteral(" And Paise ") : QStringLiteral(" Point ")) +
                     decimals;
    } else {
        // Nothing is trimmed here, so the words keep the blank that IndianNumberWords puts in
        // front.
        QString whole = InternationalNumberWords(parts.whole);
        if (decimalWords.isEmpty())
            result = whole;
        else if (whole.isEmpty())
            result = decimalWords;
        else
            result = whole + QStringLiteral(" and ") + decimalWords;
    }
    if (parts.negative) result.prepend(QStringLiteral("Negative "));
    return result;
}

// The text cut to the width and the blanks around it, appended as one piece.
template <typename View>
bool appendAligned(QString& out, int width, View text, int alignment) {
    // Only the view is narrowed; the caller's string stays as it is. A negative width leaves no
    // text.
    if (width < text.size()) text = text.first(qMax(width, 0));
    const int spare = width - int(text.size());
    int before = 0, after = 0;
    switch (alignment) {
        case kAlignLeft:
            after = spare;
            break;
        case kAlignRight:
            before = spare;
            break;
        case kAlignCentre:
            // Halved as a whole number: width 10 with 7 characters leaves 3, so one blank goes on
            // each side and the piece is 9 long.
            before = after = spare / 2;
            break;
        default:
            // Returns before anything is appended, so out is unchanged after an unknown alignment.
            return false;
    }
    const qsizetype at = out.size();
    // A negative width makes the spare negative, hence the lower bound here and the test on after
    // below.
    out.resize(at + qMax(before, 0), QLatin1Char(' '));
    out.append(text);
    if (after > 0) out.resize(out.size() + after, QLatin1Char(' '));
    return true;
}

}  // namespace

bool AppendAlignedText(QString& out, int width, QStringView text, int alignment) {
    return appendAligned(out, width, text, alignment);
}

// Takes Latin-1 text as it is, without a QString made first.
bool AppendAlignedText(QString& out, int width, QLatin1StringView text, int alignment) {
    return appendAligned(out, width, text, alignment);
}

QString AlignText(int width, QString& text, int alignment, WriteResult* told) {
    // Cuts the caller's own string as well; the blanks go only into the returned text.
    if (width < text.size()) text.truncate(qMax(width, 0));
    QString out;
    if (AppendAlignedText(out, width, QStringView(text), alignment)) return out;
    if (told) told->note({kAlignmentWrongMessage, QStringLiteral("Error"), MsgIcon::Critical});
    return QString();
}

QString AlignText(int width, const QString& text, int alignment, WriteResult* told) {
    // The copy takes the cut, so a const text stays whole.
    QString copy = text;
    return AlignText(width, copy, alignment, told);
}

QString AlignTextHalf(int width, QString& text, int alignment, WriteResult& st) {
    // Two characters share one column here, so the length must be even. The blank added for it
    // stays in the caller's text.
    if (text.size() % 2 != 0) {
        if (alignment == kAlignLeft)
            text += QLatin1Char(' ');
        else
            text.prepend(QLatin1Char(' '));
    }
    // Spare is in columns: width 10 with 8 characters leaves 6, so 12 blanks make 20 characters.
    // Centring puts 6 on each side. Text that is too long is not cut.
    const int spare = width - int(text.size() / 2);
    switch (alignment) {
        case kAlignLeft:
            return text + SpaceStr(2 * spare);
        case kAlignRight:
            return SpaceStr(2 * spare) + text;
        case kAlignCentre:
            return SpaceStr(spare) + text + SpaceStr(spare);
        default:
            st.fail(
                UserMessage{kAlignmentWrongMessage, QStringLiteral("Error"), MsgIcon::Critical});
            return QString();
    }
}

QString PadLeft(int width, const QString& text, const QString& fill) {
    // Too long a text keeps its left end, as in PadRight: width 2 turns "123" into "12", while
    // width 5 with fill "0" gives "00123".
    if (width < text.size()) return text.left(qMax(width, 0));
    return RepeatStr(fill, width - int(text.size())) + text;
}

QString PadRight(int width, const QString& text, const QString& fill) {
    if (width < text.size()) return text.left(qMax(width, 0));
    return text + RepeatStr(fill, width - int(text.size()));
}

QString PadText(const QString& text, int width, const QString& side) {
    const QString blank = QStringLiteral(" ");
    const QString s = side.toUpper();
    // The side names where the text stands, so "L" pads on the right and "R" on the left.
    if (s == QLatin1String("L")) return PadRight(width, text, blank);
    if (s == QLatin1String("R")) return PadLeft(width, text, blank);
    return text.size() >= width ? text.left(qMax(width, 0)) : QString();
}

QString RemoveLineBreaks(QString& text) {
    // Two characters from the carriage return on become one blank: a CR LF pair between A and B
    // leaves "A B". Every pass removes one carriage return, so the loop ends. The caller's text is
    // changed too.
    for (qsizetype cr = text.indexOf(QChar(13)); cr >= 0; cr = text.indexOf(QChar(13)))
        text.replace(cr, 2, QLatin1Char(' '));
    return text;
}

QString RemoveLineBreaks(const QString& text) {
    QString copy = text;
    return RemoveLineBreaks(copy);
}

QString DigitWords(int value, int position) {
    static const char* const kUnits[] = {"",     "One", "Two",   "Three", "Four",
                                         "Five", "Six", "Seven", "Eight", "Nine"};
    static const char* const kTens[] = {"",       "",       "Twenty-",  "Thirty-", "Fourty-",
                                        "Fifty-", "Sixty-", "Seventy-", "Eighty-", "Ninety-"};
    static const char* const kTeens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                         "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    // A tens position takes 2 to 9, or 10 to 19 when the caller has joined a 1 with the digit
    // after it. A 1 alone has no word here.
    if (isTensPosition(position)) {
        if (value >= 2 && value <= 9) return QString::fromLatin1(kTens[value]);
        if (value >= 10 && value <= 19) return QString::fromLatin1(kTeens[value - 10]);
        return QString();
    }
    if (value >= 1 && value <= 9) return QString::fromLatin1(kUnits[value]);
    return QString();
}

QString IndianNumberWords(const QString& digits) {
    const int n = int(digits.size());
    auto digitAt = [&](int p) { return digits.at(n - p).digitValue(); };
    QString result;
    // Works from the highest digit down: "125000" gives One Lakh, Twenty- Five Thousand, and its
    // three zeros add nothing. An empty string gives an empty result. The text may hold decimal
    // digits only.
    for (int p = n; p >= 1; --p) {
        const int d = digitAt(p);
        if (d == 0) {
            // A zero closes its group only when the digit before it was not zero
            // too: 20000 still reads "Twenty- Thousand".
            if ((p == 4 || p == 6 || p == 8 || p == 10 || p == 12) && p < n && digitAt(p + 1) != 0)
                result += indianGroupWord(p);
            continue;
        }
        QString word;
        // The 1 and the next digit make one word, and p moves on to that digit so the group word
        // still follows: 12000 takes "Twelve" at position 5, steps to 4 and adds "Thousand".
        if (d == 1 && isTensPosition(p) && p > 1) {
            word = DigitWords(10 + digitAt(p - 1), p);
            --p;
        } else {
            word = DigitWords(d, p);
        }
        result += QLatin1Char(' ') + word;
        if (p == 3 || p == 4 || p == 6 || p == 8 || p == 10 || p == 12)
            result += indianGroupWord(p);
    }
    return result;
}

QString InternationalNumberWords(const QString& digits) {
    QString result;
    int group = 1;
    for (qsizetype end = digits.size(); end > 0; end -= 3, ++group) {
        const qsizetype start = qMax<qsizetype>(0, end - 3);
        QString words = IndianNumberWords(digits.mid(start, end - start));
        // Groups are read from the right and put in front. An empty group is left out with its
        // scale word, so 1000000 reads "One Million" without "Thousand".
        if (!words.isEmpty()) result = words + internationalScaleWord(group) + result;
    }
    return result;
}

QString AmountInWords(double amount, int mode) {
    // 24.5 in the Indian mode gives "Rupees Twenty- Four And Paise Fifty-".
    return inWords(amount, mode, Wording::Amount);
}

QString NumberInWords(double value, int mode) {
    // 12.05 in the Indian mode gives "Twelve Point Zero Five".
    return inWords(value, mode, Wording::Number);
}

}  // namespace hal
