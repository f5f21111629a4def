#include "printing/text_print_file.h"

#include <algorithm>

#include "printing/ansi_text.h"

namespace hal {

namespace {

// A byte the file may hold: a control other than SO, SI, DC2 and DC4, and
// DEL, become a space. Without a branch, so that a line's loop is vectorised.
char printable(unsigned char u) {
    constexpr unsigned kPrinterCodes = (1u << 14) | (1u << 15) | (1u << 18) | (1u << 20);
    const bool control = (u < 0x20 && ((kPrinterCodes >> (u & 0x1F)) & 1u) == 0) || u == 0x7F;
    return control ? ' ' : char(u);
}

void makePrintable(char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = printable(static_cast<unsigned char>(bytes[i]));
}

// The line's bytes followed by `end`, in one buffer. Most lines are plain
// ASCII and are copied across; any other goes through the code page.
QByteArray lineBytes(const QString& line, QByteArrayView end) {
    const qsizetype n = line.size();
    QByteArray bytes(n + end.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const char16_t*>(line.constData());
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    if (seen >= 0x80) {
        bytes = toWindows1252(line);
        makePrintable(bytes.data(), bytes.size());
        bytes.append(end);
        return bytes;
    }
    makePrintable(out, n);
    std::copy(end.begin(), end.end(), out + n);
    return bytes;
}

}  // namespace

QByteArray printLineBytes(const QString& line) {
    return lineBytes(line, {});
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
    const QByteArray bytes = lineBytes(line, "\r\n");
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
