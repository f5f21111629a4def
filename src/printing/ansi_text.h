// Text files for dot-matrix printers and for spreadsheets are written in the
// Windows ANSI code page (1252), the single-byte code page the printers and
// the programs that read the exports expect.
#pragma once

#include <QByteArray>
#include <QString>

namespace hal {

// Encodes text as Windows-1252; a character the code page lacks becomes "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

}  // namespace hal
