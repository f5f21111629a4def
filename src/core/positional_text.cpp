/*
 * Maps 1-based positions in a settings text to 0-based QString indexes. The readers go through
 * readText or readChar, which check the position, and numbers are then parsed by valueOf.
 * writeText may lengthen a text, while PositionalTextBuilder keeps the width it was created with.
 */
#include "core/positional_text.h"

#include "platform/sql_functions.h"

namespace hal::postext {

QString readText(const QString& text, int pos, int length) {
    if (pos < 1 || length < 1 || pos > text.size()) return QString();
    return text.mid(pos - 1, length);
}

QChar readChar(const QString& text, int pos) {
    if (pos < 1 || pos > text.size()) return QChar();
    return text.at(pos - 1);
}

bool isOn(const QString& text, int pos) {
    return readChar(text, pos) == QLatin1Char('1');
}

double valueOf(const QString& text) {
    return accessVal(text);
}

double readNumber(const QString& text, int pos, int length) {
    return valueOf(readText(text, pos, length));
}

int readInt(const QString& text, int pos, int length) {
    return static_cast<int>(readNumber(text, pos, length));
}

QString padTo(const QString& text, int length, QChar filler) {
    if (text.size() >= length) return text;
    return text + QString(length - text.size(), filler);
}

QString writeText(const QString& text, int pos, const QString& piece, QChar filler) {
    if (pos < 1) return text;
    // Writing "1" at position 5 of "01" first pads to "0100"; the replacement at index 4 then
    // appends, giving "01001".
    QString out = padTo(text, pos - 1, filler);
    out.replace(pos - 1, piece.size(), piece);
    return out;
}

QString fitLeft(const QString& value, int width, QChar filler) {
    return value.left(width).leftJustified(width, filler);
}

QString fitRight(const QString& value, int width, QChar filler) {
    return value.left(width).rightJustified(width, filler);
}

PositionalTextBuilder::PositionalTextBuilder(int width, QChar filler) : text_(width, filler) {}

PositionalTextBuilder& PositionalTextBuilder::put(int pos, int width, const QString& piece) {
    // A field that does not fit is skipped whole, since replacing past the end would lengthen the
    // text. With width 10, put(9, 2, ...) fits and put(10, 2, ...) is ignored.
    if (pos < 1 || width < 1 || pos - 1 + width > text_.size()) return *this;
    text_.replace(pos - 1, width, fitLeft(piece, width));
    return *this;
}

PositionalTextBuilder& PositionalTextBuilder::put(int pos, QChar c) {
    if (pos < 1 || pos > text_.size()) return *this;
    // A null character leaves the position as it was.
    text_[pos - 1] = c.isNull() ? text_.at(pos - 1) : c;
    return *this;
}

}  // namespace hal::postext
