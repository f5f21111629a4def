// The selector's tax summary as pages: one line per document with the chosen
// columns under the company heading, the period and the page number, a
// continuation footer at every page end and a totals line. In text mode the
// pages go to "TaxSumm.txt" in the data folder, for the dot-matrix printer
// (pages of 70 lines made by counting, no form feed); in window mode they are
// drawn on the printer at fixed positions.
#pragma once

#include <optional>

#include "printing/text_print_file.h"
#include "tax/selector_summary.h"
#include "tax/tax_columns.h"
#include "tax/tax_parties.h"

namespace hal {

class PrinterCanvas;
class TextPrinterPort;

namespace tax {

inline const QString kTaxSummaryTextFile = QStringLiteral("TaxSumm.txt");

// One column of the summary pages, in their fixed order.
struct PageColumn {
    QString flag;  // the TaxDetails column that shows it
    SummaryFigure figure = SummaryFigure::Text;
    int textWidth = 15;
    int printerWidth = 1000, printerStep = 1070;  // twips
    QString textHead1, textHead2;                 // the text heading's two lines
    QString printerHead1, printerHead2;           // the printer's
};
const QList<PageColumn>& pageColumns();

class TaxSummaryPages : public SummaryRowWriter {
  public:
    // canvas: the printer of window mode (nothing is printed without one).
    TaxSummaryPages(Session& session, const SelectorRequest& request,
                    PrinterCanvas* canvas = nullptr);

    // The whole summary: opens the output, writes the first heading (page 1),
    // walks the documents, writes the totals line and closes the output; in
    // text mode the file then goes to the company's text printer through the
    // port (the program's when null). What it told on its way, in order, and
    // the step that failed, for the caller to show once.
    WriteResult run(TextPrinterPort* port = nullptr, const FillProgress& progress = {});
    // What the steps told so far, for a caller that drives them itself.
    const WriteResult& told() const { return told_; }

    // The steps of a summary, for a caller that drives them itself.
    bool WritePageHead();
    bool WriteDocRow(SelectorDocument& doc);
    bool CheckPageEnd();
    void WritePageFoot(int mode);
    bool PrintSummaryRow(SelectorDocument& doc) override { return WriteDocRow(doc); }

    // Fixes the print mode for the rest of the run; setPrintMode then
    // changes nothing.
    void LockPrintMode() { printModeLocked_ = true; }
    bool setPrintMode(SummaryPrintMode mode);
    SummaryPrintMode printMode() const { return request_.printMode; }

    // Opens and closes the text file of text mode; the run does both.
    bool openText(const QString& path);
    bool closeText();

    const SummaryFigures& totals() const { return totals_; }
    int pageNo() const { return pageNo_; }

  private:
    bool text() const { return request_.printMode == SummaryPrintMode::Text; }
    bool window() const { return request_.printMode == SummaryPrintMode::Window && canvas_; }
    // Whether pageColumns()[index] is on the pages, by the choice read for
    // the page under way.
    bool shown(int index) const { return shown_.value(index); }
    void chooseColumns();
    QString cellText(const PageColumn& column, const SelectorDocument& doc,
                     const QString& party) const;
    void appendTextCell(QString& line, int index, const SelectorDocument& doc,
                        const QString& party) const;
    void writeText(const QString& line);
    void printAt(double x, double width, const QString& text, int alignment, double y);
    void printerHead();
    void printerRow(const SelectorDocument& doc, const QString& party);
    void fail(const QString& label, int number, const QString& description);

    Session& session_;
    SelectorRequest request_;
    WriteResult told_;
    PrinterCanvas* canvas_;
    PartyBook parties_;
    std::optional<TaxColumnChoice> flags_;
    QList<bool> shown_;      // by pageColumns()' index
    int textLineWidth_ = 0;  // the characters of a text row of the shown columns
    SummaryFigures totals_;
    TextPrintFile file_;
    int pageNo_ = 1;
    long long lineCount_ = 0;
    int pageLength_ = 70;
    bool printModeLocked_ = false;
    bool failed_ = false;
};

}  // namespace tax
}  // namespace hal
