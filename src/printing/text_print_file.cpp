#include "printing/text_print_file.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Copies the first units of a line to bytes, 16 at a time, each made
// printable on the way; stops before the block of the first unit that is not
// ASCII. The units copied.
qsizetype copyAsciiBlocks(const char16_t* in, char* bytes, qsizetype n) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i wide = _mm_set1_epi16(qint16(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i controls = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i space = _mm_set1_epi8(' ');
    for (; i + 16 <= n; i += 16) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        const __m128i high = _mm_and_si128(_mm_or_si128(lo, hi), wide);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) break;
        const __m128i b = _mm_packus_epi16(lo, hi);
        const __m128i codes = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(14)),
                                                        _mm_cmpeq_epi8(b, _mm_set1_epi8(15))),
                                           _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(18)),
                                                        _mm_cmpeq_epi8(b, _mm_set1_epi8(20))));
        const __m128i blank = _mm_or_si128(_mm_andnot_si128(codes, _mm_cmplt_epi8(b, controls)),
                                           _mm_cmpeq_epi8(b, del));
        const __m128i shown = _mm_or_si128(_mm_and_si128(blank, space), _mm_andnot_si128(blank, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), shown);
    }
#else
    Q_UNUSED(in);
    Q_UNUSED(bytes);
    Q_UNUSED(n);
#endif
    return i;
}

// Appends the line's bytes and then `end` to `out`. Most lines are plain
// ASCII and are copied across; any other goes through the code page.
void appendLineBytes(QByteArray& out, const QString& line, QByteArrayView end) {
    const qsizetype at = out.size();
    const qsizetype n = line.size();
    out.resize(at + n + end.size());
    char* bytes = out.data() + at;
    const auto* in = reinterpret_cast<const char16_t*>(line.constData());
    const qsizetype copied = copyAsciiBlocks(in, bytes, n);
    char16_t seen = 0;
    for (qsizetype i = copied; i < n; ++i) {
        seen |= in[i];
        bytes[i] = char(in[i]);
    }
    if (seen >= 0x80) {
        out.resize(at);
        QByteArray coded = toWindows1252(line);
        makePrintable(coded.data(), coded.size());
        out.append(coded);
        out.append(end);
        return;
    }
    makePrintable(bytes + copied, n - copied);
    std::copy(end.begin(), end.end(), bytes + n);
}

// The file is written in pieces of about this size, not line by line.
constexpr qsizetype kWriteAt = 64 * 1024;

}  // namespace

QByteArray printLineBytes(const QString& line) {
    QByteArray bytes;
    appendLineBytes(bytes, line, {});
    return bytes;
}

TextPrintFile::~TextPrintFile() {
    if (file_.isOpen()) {
        writePending();
        file_.close();
    }
}

bool TextPrintFile::open(const QString& path) {
    path_ = path;
    lines_ = 0;
    failed_ = false;
    error_.clear();
    pending_.clear();
    pending_.reserve(kWriteAt + 1024);
    file_.setFileName(path);
    if (QFile::exists(path) && !QFile::remove(path)) {
        error_ = path + QStringLiteral(": ") + file_.errorString();
        failed_ = true;
        return false;
    }
    // Unbuffered: the lines gather in pending_ and go to the file in large
    // pieces, with no copy through the file's own buffer.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = path + QStringLiteral(": ") + file_.errorString();
        failed_ = true;
        return false;
    }
    return true;
}

void TextPrintFile::writeLine(const QString& line) {
    ++lines_;
    if (!file_.isOpen()) return;
    appendLineBytes(pending_, line, "\r\n");
    if (pending_.size() >= kWriteAt) writePending();
}

void TextPrintFile::writeBlankLines(int count) {
    if (count <= 0) return;
    lines_ += count;
    if (!file_.isOpen()) return;
    // A blank line is its line end alone: nothing to convert.
    const qsizetype at = pending_.size();
    pending_.resize(at + 2 * qsizetype(count));
    char* bytes = pending_.data() + at;
    for (int i = 0; i < count; ++i) {
        bytes[2 * i] = '\r';
        bytes[2 * i + 1] = '\n';
    }
    if (pending_.size() >= kWriteAt) writePending();
}

void TextPrintFile::writePending() {
    if (!pending_.isEmpty() && file_.write(pending_) != pending_.size() && !failed_) {
        failed_ = true;
        error_ = path_ + QStringLiteral(": ") + file_.errorString();
    }
    pending_.resize(0);
}

bool TextPrintFile::flush() {
    if (file_.isOpen()) writePending();
    return !failed_;
}

void TextPrintFile::fillPage(int pageLines) {
    if (pageLines <= 0) return;
    const int used = lines_ % pageLines;
    if (used > 0) writeBlankLines(pageLines - used);
}

bool TextPrintFile::close() {
    if (file_.isOpen()) {
        writePending();
        if (!file_.flush() && !failed_) {
            failed_ = true;
            error_ = path_ + QStringLiteral(": ") + file_.errorString();
        }
        file_.close();
    }
    return !failed_;
}

}  // namespace hal
