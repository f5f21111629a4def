// Reading and writing the positional settings texts (company options, system
// and document settings). Each option is one or a few characters at a fixed,
// 1-based position. Every routine that reads or writes an option by position
// goes through these, so that a short text never shifts a later option:
// - a position past the end reads as empty (numbers as 0, flags as off);
// - a write past the end first pads the text with a filler character;
// - a text built whole by PositionalTextBuilder has every position written.
#pragma once

#include <QChar>
#include <QString>

namespace hal::postext {

// The characters at pos..pos+length-1; what the text does not reach is left
// out, so a position past the end gives "".
QString readText(const QString& text, int pos, int length = 1);
// The one character at pos, or a null QChar past the end.
QChar readChar(const QString& text, int pos);
// True when the character at pos is "1".
bool isOn(const QString& text, int pos);
// The number at the start of the stretch, read as the old Val did: blanks
// are skipped, reading stops at the first character that is no part of a
// number, and a stretch without a number reads 0.
double readNumber(const QString& text, int pos, int length = 1);
int readInt(const QString& text, int pos, int length = 1);

// Val of a whole text (shared by the readers above and the settings screens).
double valueOf(const QString& text);

// Pads text with filler up to length; a longer text is returned as it is.
QString padTo(const QString& text, int length, QChar filler = QLatin1Char('0'));
// Replaces exactly piece.size() characters from pos and keeps the rest. A
// text too short to reach pos is first padded with filler.
QString writeText(const QString& text, int pos, const QString& piece,
                  QChar filler = QLatin1Char('0'));

// Fits a value into a field: cut to width, or padded (on the right for
// names, on the left for numbers).
QString fitLeft(const QString& value, int width, QChar filler = QLatin1Char(' '));
QString fitRight(const QString& value, int width, QChar filler = QLatin1Char(' '));

// Builds a whole text of a fixed width. Each put() names its position and
// width; the piece is cut or padded to that width. Positions nobody put are
// filled with the filler, so the result always has exactly width characters
// and every option sits at its own place.
class PositionalTextBuilder {
  public:
    explicit PositionalTextBuilder(int width, QChar filler = QLatin1Char('0'));
    // A text field: cut to width, padded with blanks on the right.
    PositionalTextBuilder& put(int pos, int width, const QString& piece);
    // A one-character option.
    PositionalTextBuilder& put(int pos, QChar c);
    PositionalTextBuilder& flag(int pos, bool on) { return put(pos, on ? QChar('1') : QChar('0')); }
    QString text() const { return text_; }

  private:
    QString text_;
};

}  // namespace hal::postext
