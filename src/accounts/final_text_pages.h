// The page writer of the final accounts' dot-matrix prints: lines counted on
// fixed stationery ("A4 Size" 65 lines, "12 inch" 69, or one unbroken page
// when neither is ticked), a first-page header
// and a later-page header given by the caller, and after each page an
// uncounted footer of three lines (DC2 rule, page number, blank). Pages
// before the chosen first page are counted exactly as in a full print but
// not written.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;
class TextPrintFile;
struct WriteResult;

constexpr int kFinalA4Lines = 65;
constexpr int kFinalTwelveInchLines = 69;

// The stationery of a print: "A4 Size", "12 inch", or neither ticked, which
// prints one page without breaks, its footer after the last line.
enum class FinalPaper { A4, TwelveInch, Unpaged };
// The counted lines of a page; 0 for an unpaged print.
int FinalPageLines(FinalPaper paper);

// DC2 followed by 80 dashes.
QString FinalDc2Rule();

class FinalTextPages {
  public:
    // `startPage`: 1 prints every page; a higher page writes from that
    // page's header on. A page length of 0 never breaks.
    FinalTextPages(TextPrintFile& file, int pageLength, int startPage,
                   std::function<QStringList()> laterHeader);

    // The first page's header; its lines are the page's first lines.
    void begin(const QStringList& firstHeader);
    // One counted line; the page breaks when the count reaches the page length.
    void line(const QString& text);
    // The last line of a print: counted without a break, then blank lines to
    // the page length and the page footer.
    void finish(const QString& lastLine);
    // The end of a print whose lines all went through line(): blank lines to
    // the page length and the page footer.
    void finish();

    int page() const { return page_; }

  private:
    void out(const QString& text);
    void header(const QStringList& lines);
    void footer();

    TextPrintFile& file_;
    int pageLength_;
    int startPage_;
    std::function<QStringList()> laterHeader_;
    int page_ = 1;
    int count_ = 0;
    bool writing_ = true;
};

// The company line of a final account's first header: DC2, the spaces that
// centre the name in double width, SO, SI, the name, DC2.
QString FinalCompanyLine(const QString& companyName);

// How a window tells a failed copy to the printer, from the port's error
// number and text.
using CopyFailureForm = std::function<UserMessage(int number, const QString& text)>;

// Writes `fileName` in `folder` (empty: the data folder) anew through
// `write` and copies it to the company's text printer (or "LPT1"). A file
// that cannot be written fails st; a printer setting read without is a note
// of st, and so is a failed copy, for the window to show: in the window's
// own form when it gives one, else under "Informative message" with `label`
// before its description.
void PrintFinalText(const Session& session, const QString& fileName,
                    const std::function<bool(TextPrintFile&, WriteResult&)>& write,
                    TextPrinterPort& port, WriteResult& st, const QString& label,
                    const QString& folder = QString(), const CopyFailureForm& copyFailure = {});

// The schedule's form of a failed step: a missing path or printer by their
// own texts under "Message", any other error as "(Printing)", its number, a
// line feed and its text under "Information message".
UserMessage ScheduleFailureMessage(int number, const QString& text);

// A failed step told in `form`, by the failure's own number (kDeliveryIoError
// when it has none) and text; a refusal of the program by its text.
UserMessage FailureInForm(const WriteResult& st, const CopyFailureForm& form);

// "<label><description> <number> <source>" of a failed template run, or the
// missing template's own text.
QString FinalPrintFailure(const QString& label, const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
