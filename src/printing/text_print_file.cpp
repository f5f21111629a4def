#include "printing/text_print_file.h"

#include "printing/ansi_text.h"

namespace hal {

QByteArray printLineBytes(const QString& line) {
    QByteArray bytes = toWindows1252(line);
    for (char& b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if ((u < 0x20 && u != 14 && u != 15 && u != 18 && u != 20) || u == 0x7F) b = ' ';
    }
    return bytes;
}

TextPrintFile::~TextPrintFile() {
    if (file_.isOpen()) file_.close();
}

bool TextPrintFile::open(const QString& path) {
    path_ = path;
    lines_ = 0;
    failed_ = false;
    error_.clear();
    file_.setFileName(path);
    if (QFile::exists(path) && !QFile::remove(path)) {
        error_ = path + QStringLiteral(": ") + file_.errorString();
        failed_ = true;
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = path + QStringLiteral(": ") + file_.errorString();
        failed_ = true;
        return false;
    }
    return true;
}

void TextPrintFile::writeLine(const QString& line) {
    ++lines_;
    if (!file_.isOpen()) return;
    QByteArray bytes = printLineBytes(line);
    bytes.append("\r\n", 2);
    if (file_.write(bytes) != bytes.size() && !failed_) {
        failed_ = true;
        error_ = path_ + QStringLiteral(": ") + file_.errorString();
    }
}

void TextPrintFile::writeBlankLines(int count) {
    for (int i = 0; i < count; ++i) writeLine();
}

void TextPrintFile::fillPage(int pageLines) {
    if (pageLines <= 0) return;
    const int used = lines_ % pageLines;
    if (used > 0) writeBlankLines(pageLines - used);
}

bool TextPrintFile::close() {
    if (file_.isOpen()) {
        if (!file_.flush() && !failed_) {
            failed_ = true;
            error_ = path_ + QStringLiteral(": ") + file_.errorString();
        }
        file_.close();
    }
    return !failed_;
}

}  // namespace hal
