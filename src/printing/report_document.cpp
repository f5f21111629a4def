/*
 * Saves a rendered report as plain text, RTF or OpenDocument text. The text form takes the
 * report's flat lines, while the other two walk its pages to keep page breaks and bold lines; RTF
 * is put together by hand and OpenDocument goes through a QTextDocument. All three write through
 * QSaveFile, which replaces the target only on commit, so a failed save leaves an earlier file as
 * it was. Failures come back as a refused result.
 */
#include "printing/report_document.h"

#include <QBuffer>
#include <QFont>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace hal {

WriteResult writeReportText(const RenderedReport& report, const QString& path) {
    WriteResult st;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        st.refuse(file.errorString());
        return st;
    }
    for (const QString& line : report.lines()) file.write(line.toUtf8() + "\r\n");
    // The writes above are not checked one by one: QSaveFile remembers a failed write and commit
    // then returns false.
    if (!file.commit()) st.refuse(file.errorString());
    return st;
}

namespace {

// A line as RTF text: the control characters of RTF escaped, characters
// beyond ASCII as Unicode escapes with "?" for readers without Unicode.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            // The space ends the control word and is not itself printed.
            out += "\\tab ";
        } else if (u < 0x20) {
            // Other control characters become one space each, so the columns after them keep their
            // place.
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF takes the code as a signed 16-bit number: U+20B9 gives 8377, while 0xFFFD gives
            // -3. A character outside the basic plane is two QChars and so gives two escapes.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

}  // namespace

QByteArray reportRtf(const RenderedReport& report) {
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New;}}\r\n";
    if (!report.title.isEmpty()) out += "{\\info{\\title " + rtfText(report.title) + "}}\r\n";
    // Sizes are in twentieths of a point: an A4 sheet with margins of half an inch. The font size
    // below is in half points, so 18 is the 9 points that reportDocument uses.
    out += "\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720\r\n";
    out += "\\pard\\plain\\f0\\fs18\r\n";
    for (int p = 0; p < report.pages.size(); ++p) {
        // The break goes before each page but the first, so no blank page follows the last.
        if (p > 0) out += "\\page\r\n";
        for (const ReportPrintLine& line : report.pages[p]) {
            // The braces confine bold to this line.
            if (line.bold)
                out += "{\\b " + rtfText(line.text) + "}\\par\r\n";
            else
                out += rtfText(line.text) + "\\par\r\n";
        }
    }
    out += "}\r\n";
    return out;
}

WriteResult writeReportRtf(const RenderedReport& report, const QString& path) {
    WriteResult st;
    QSaveFile file(path);
    const QByteArray bytes = reportRtf(report);
    // The steps run in order and stop at the first failure; without a commit the save file
    // discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        st.refuse(file.errorString());
    return st;
}

std::unique_ptr<QTextDocument> reportDocument(const RenderedReport& report) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setMetaInformation(QTextDocument::DocumentTitle, report.title);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    doc->setDefaultFont(font);
    QTextOption option = doc->defaultTextOption();
    // Report lines are already laid out in columns, and wrapping would break them.
    option.setWrapMode(QTextOption::NoWrap);
    doc->setDefaultTextOption(option);

    QTextCursor cursor(doc.get());
    bool first = true;
    for (int p = 0; p < report.pages.size(); ++p) {
        for (int i = 0; i < report.pages[p].size(); ++i) {
            const ReportPrintLine& line = report.pages[p][i];
            QTextBlockFormat block;
            block.setNonBreakableLines(true);
            // The break hangs on the first line of a later page, so a page without lines adds
            // none.
            if (p > 0 && i == 0) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCharFormat chars;
            chars.setFont(font);
            chars.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
            // A new document already holds one empty block. The first line fills it; inserting a
            // block there would leave a blank line at the top.
            if (first) {
                cursor.setBlockFormat(block);
                cursor.setBlockCharFormat(chars);
                first = false;
            } else {
                cursor.insertBlock(block, chars);
            }
            cursor.insertText(line.text, chars);
        }
    }
    return doc;
}

WriteResult writeReportOdt(const RenderedReport& report, const QString& path) {
    WriteResult st;
    std::unique_ptr<QTextDocument> doc = reportDocument(report);
    // The writer closes its device when done, which a save file does not
    // allow; the document is made in memory and saved in one piece.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(doc.get())) {
        st.refuse(QStringLiteral("The document could not be made."));
        return st;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size() ||
        !file.commit())
        st.refuse(file.errorString());
    return st;
}

}  // namespace hal
