/*
 * Lays out report lines on pages of a fixed length and passes the finished file on to the printer.
 * A caller gives the first header to begin, sends the body through line, and ends with one of the
 * two finish forms, in that order. count_ holds the lines used on the current page and writing_
 * decides whether text reaches the file; the page logic itself runs the same either way.
 * PrintFinalText wraps such a writer: it makes the file first and copies it only if that worked.
 * The remaining functions turn failures into messages.
 */
#include "accounts/final_text_pages.h"

#include <QDir>

#include "accounts/ledger_outputs.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/printer_port.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"
#include "printing/text_print_job.h"

namespace hal {

int FinalPageLines(FinalPaper paper) {
    switch (paper) {
        case FinalPaper::A4:
            return kFinalA4Lines;
        case FinalPaper::TwelveInch:
            return kFinalTwelveInchLines;
        case FinalPaper::Unpaged:
            break;
    }
    return 0;
}

QString FinalDc2Rule() {
    return kDC2 + RepeatStr(QStringLiteral("-"), 80);
}

FinalTextPages::FinalTextPages(TextPrintFile& file, int pageLength, int startPage,
                               std::function<QStringList()> laterHeader)
    : file_(file),
      pageLength_(pageLength),
      startPage_(startPage),
      laterHeader_(std::move(laterHeader)),
      writing_(startPage <= 1) {}

void FinalTextPages::out(const QString& text) {
    if (writing_) file_.writeLine(text);
}

// Sets the count rather than adding to it, which is what starts a new page's count.
void FinalTextPages::header(const QStringList& lines) {
    for (const QString& l : lines) out(l);
    count_ = int(lines.size());
}

void FinalTextPages::begin(const QStringList& firstHeader) {
    page_ = 1;
    header(firstHeader);
}

void FinalTextPages::footer() {
    out(FinalDc2Rule());
    out(SpaceStr(60) +
        AlignText(18, QStringLiteral("Page No : ") + QString::number(page_), kAlignRight));
    out(QString());
}

void FinalTextPages::line(const QString& text) {
    out(text);
    // The count goes up before the length is tested, so on A4 the line that makes it 65 is still
    // on the page and the footer follows it. A length of 0 returns here each time.
    if (++count_ < pageLength_ || pageLength_ <= 0) return;
    footer();
    ++page_;
    // Switched after the old page's footer and before the new header, so the output begins with
    // the chosen page's header.
    if (page_ == startPage_) writing_ = true;
    header(laterHeader_());
}

// At count 64 of 65 the last line just fills the page and the footer follows. Sent through line()
// it would have opened another page.
void FinalTextPages::finish(const QString& lastLine) {
    out(lastLine);
    ++count_;
    for (; count_ < pageLength_; ++count_) out(QString());
    footer();
}

// On an unpaged print the loop does not run and the footer comes at once.
void FinalTextPages::finish() {
    for (; count_ < pageLength_; ++count_) out(QString());
    footer();
}

QString FinalCompanyLine(const QString& name) {
    // Each character is reckoned as 6/5 of a column: a name of 20 takes 24, leaving (78 - 24) / 2
    // = 27 spaces. A name of 70 would give a negative number, which is held at 0.
    const int spaces = (78 - qRound(name.size() * 6.0 / 5.0)) / 2;
    return kDC2 + SpaceStr(qMax(0, spaces)) + kSO + kSI + name + kDC2;
}

void PrintFinalText(const Session& s, const QString& fileName,
                    const std::function<bool(TextPrintFile&, WriteResult&)>& write,
                    TextPrinterPort& port, WriteResult& st, const QString& label,
                    const QString& folder, const CopyFailureForm& copyFailure) {
    const QString in = folder.isEmpty() ? s.dataFolder() : folder;
    if (!WriteRunTextIn(in, fileName, write, st)) return;
    const WriteResult sent = SendToReportPrinter(s, port, QDir(in).filePath(fileName));
    // Notes of the sending are kept even when the copy succeeds.
    st.notes += sent.notes;
    if (sent) return;
    if (copyFailure)
        st.note(copyFailure(sent.error.number > 0 ? sent.error.number : kDeliveryIoError,
                            sent.message()));
    else
        st.note({label + sent.message(), kTitleInformative, MsgIcon::Exclamation});
}

UserMessage FailureInForm(const WriteResult& st, const CopyFailureForm& form) {
    // The first text present wins: the refusal, then the report's text, then the error's
    // description.
    const QString text = !st.refusal.isEmpty() ? st.refusal
                         : st.report           ? st.report->text
                                               : st.error.description;
    return form(st.error.number > 0 ? st.error.number : kDeliveryIoError, text);
}

UserMessage ScheduleFailureMessage(int number, const QString& text) {
    if (number == kDeliveryPathNotFound || number == kDeliveryBadPrinterName)
        return DeliveryFailureMessage(number, text);
    return {QStringLiteral("(Printing)") + QString::number(number) + u'\n' + text,
            kTitleInformation, MsgIcon::Information};
}

QString FinalPrintFailure(const QString& label, const ReportError& e,
                          const ReportRunSettings& run) {
    if (e.number == report_error::kCannotOpenTemplate)
        return QStringLiteral("Following file not found.\r\r") + run.reportFileName;
    return label + e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

}  // namespace hal
