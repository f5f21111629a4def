// The small text routines that every printed line of the program is built
// from: fitting a value into a fixed-width column, and writing an amount in
// words for the amount-in-words line of bills, vouchers and orders.
#pragma once

#include <QString>

namespace hal {

struct WriteResult;

// Alignment codes of a print column.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 2;

inline const QString kAlignmentWrongMessage =
    QStringLiteral("Alignment value is wrong 0=Left , 1=Right , 2=Center");

// Cuts the text to its first width characters when it is longer (the caller's
// own variable is cut too: layouts rely on it), then pads it with spaces to
// the width. Centring puts half the spare width, rounded down, on each side,
// so an odd spare width leaves the result one character short; the layouts'
// column positions are built on that. Another alignment gives an empty text,
// after the alignment message is noted on `told` when the caller gives one
// (an alignment read from a list's columns; the layouts pass fixed ones).
QString AlignText(int width, QString& text, int alignment, WriteResult* told = nullptr);
QString AlignText(int width, const QString& text, int alignment, WriteResult* told = nullptr);
// AlignText's field appended to `out` in place, for a line built cell by cell
// without a text per cell; false (and nothing appended) for another alignment.
bool AppendAlignedText(QString& out, int width, QStringView text, int alignment);
bool AppendAlignedText(QString& out, int width, QLatin1StringView text, int alignment);

// Places the text in a field of `width` pairs of characters, for double-width
// print where a character takes two columns. A text of odd length first gets
// one blank, after it when left-aligned, in front of it otherwise (the
// caller's variable gets it too), so the result always has an even length:
// 2 x width when the text fits, the text alone when it does not (it is never
// cut). A wrong alignment fails st with its message and gives an empty text.
QString AlignTextHalf(int width, QString& text, int alignment, WriteResult& st);

// The text cut to the width, or the fill repeated (width - length) times in
// front of it (PadLeft) or after it (PadRight).
QString PadLeft(int width, const QString& text, const QString& fill);
QString PadRight(int width, const QString& text, const QString& fill);
// The text in a field of `width` blanks: cut to the width when longer,
// otherwise followed by blanks for side "L" or preceded by them for side
// "R" (either letter case); an empty text for any other side.
QString PadText(const QString& text, int width, const QString& side);

// Each carriage return, together with the character after it (the line feed
// of a CR LF pair), becomes one space. The caller's variable is changed too.
QString RemoveLineBreaks(QString& text);
QString RemoveLineBreaks(const QString& text);

// One word of the number-word table: a tens word (with its hyphen) or a teen
// at the tens positions 2, 5, 7, 9, 11 and 13, a units word elsewhere.
QString DigitWords(int value, int position);
// Words of a digit string with the Indian groups (hundred, thousand, lakh,
// crore, arab, kharab); begins with a space.
QString IndianNumberWords(const QString& digits);
// Words of a digit string in groups of three (thousand, million, ...).
QString InternationalNumberWords(const QString& digits);

// Conversion modes of the words routines.
constexpr int kWordsIndian = 0;         // rupees and paise, Indian groups
constexpr int kWordsInternational = 1;  // groups of three, no currency names

inline const QString kConversionIncorrect = QStringLiteral("Conversion Value is incorrect");

// The amount in words for the amount-in-words line ("Rupees ... And Paise ...").
// The amount is a currency value: four decimals are kept, the paise are the
// fraction rounded to two decimals, half to even.
QString AmountInWords(double amount, int mode);
// The same wording for a plain number, with "Point" before the decimals.
QString NumberInWords(double value, int mode);

}  // namespace hal
