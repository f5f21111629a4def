// The text print file of a dot-matrix print: single-byte text in the Windows
// ANSI code page, CR LF after every line, and of the printer's control codes
// only SO, SI, DC2 and DC4. No form feed and no escape sequence is ever written:
// pages are made by counting lines.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace hal {

// Printer control characters of the text layouts.
inline const QString kSO = QString(QChar(14));   // double width to the end of the line
inline const QString kSI = QString(QChar(15));   // condensed print
inline const QString kDC2 = QString(QChar(18));  // condensed print off
inline const QString kDC4 = QString(QChar(20));  // double width off

// The bytes of one line as the file holds them (without the line end). Any
// control character other than SO, SI, DC2 and DC4 (a tab, a line break or an
// escape inside a value) is written as a space, so that a value can neither
// break a line nor send a command to the printer.
QByteArray printLineBytes(const QString& line);

class TextPrintFile {
  public:
    TextPrintFile() = default;
    ~TextPrintFile();
    TextPrintFile(const TextPrintFile&) = delete;
    TextPrintFile& operator=(const TextPrintFile&) = delete;

    // Deletes a file of that name and creates it anew.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    void writeLine(const QString& line = QString());
    void writeBlankLines(int count);
    // Fills the page under way with blank lines to the page length (pages
    // counted from the first line of the file); nothing at a page's start.
    void fillPage(int pageLines);
    // Writes out the lines gathered so far; false once any write failed.
    bool flush();
    // Lines written since open.
    int lineCount() const { return lines_; }
    // Closes the file; false when any write or the close failed.
    bool close();
    const QString& path() const { return path_; }
    QString errorString() const { return error_; }

  private:
    // Writes the lines gathered so far.
    void writePending();

    QFile file_;
    QByteArray pending_;  // lines not yet written to the file
    QString path_;
    QString error_;
    int lines_ = 0;
    bool failed_ = false;
};

}  // namespace hal
