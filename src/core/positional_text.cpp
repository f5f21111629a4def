#include "core/positional_text.h"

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
    // Blanks are skipped wherever they stand, as the old Val did ("1 000" is 1000).
    QString number;
    bool seenDigit = false;
    bool seenPoint = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            number += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            number += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0.0;
    bool ok = false;
    double v = number.toDouble(&ok);
    return ok ? v : 0.0;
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
    if (pos < 1 || width < 1 || pos - 1 + width > text_.size()) return *this;
    text_.replace(pos - 1, width, fitLeft(piece, width));
    return *this;
}

PositionalTextBuilder& PositionalTextBuilder::put(int pos, QChar c) {
    if (pos < 1 || pos > text_.size()) return *this;
    text_[pos - 1] = c.isNull() ? text_.at(pos - 1) : c;
    return *this;
}

}  // namespace hal::postext
