/*
 * Lays out the tax summary as pages, either in a text file that is then sent to the report printer
 * or on a printer canvas. The run method writes the first head, lets DisplaySummary walk the
 * documents with this object as the row writer, and closes with a foot of totals. WriteDocRow adds
 * each document to the totals, prints it and asks CheckPageEnd whether to turn the page. Both
 * outputs share one column table and the choice of columns made in WritePageHead, so a head must
 * come before any row. The first failure sets failed_, which makes the later steps return false.
 */
#include "tax/summary_pages.h"

#include <QDir>
#include <cmath>

#include "core/session.h"
#include "core/values.h"
#include "platform/told_in_order.h"
#include "printing/list_print.h"
#include "printing/printer_canvas.h"
#include "printing/printer_port.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"

namespace hal::tax {

namespace {

constexpr int kFileError = 75;  // a file that cannot be made, written or sent
constexpr double kPageLeft = 360;
constexpr double kPageRight = 11520;
constexpr double kBand = 11520;
constexpr int kTextRule = 80;
const QString kSummaryTitle = QStringLiteral("Tax Summery Report.");

// The first four columns are texts: the date, the two numbers and the party.
constexpr int kTextColumns = 4;
// Columns before this index are left aligned and those after it right aligned; the party column
// has rules of its own in the two alignment functions.
constexpr int kPartyColumn = 3;

QString textRule() {
    return kDC2 + RepeatStr(QStringLiteral("-"), kTextRule);
}

// The party heading is centred over its column while the names below it stay left aligned.
int pageTextAlignment(int index, bool heading) {
    if (index < kPartyColumn) return kAlignLeft;
    if (index == kPartyColumn) return heading ? kAlignCentre : kAlignLeft;
    return kAlignRight;
}

// Unlike on the text page, the party is centred in its values as well as in its heading.
int pagePrinterAlignment(int index) {
    if (index < kPartyColumn) return kAlignLeft;
    return index == kPartyColumn ? kAlignCentre : kAlignRight;
}

// A null printerHead2 repeats the text heading on the printer, while an empty string leaves the
// second printer line out. The step adds a gap of 70 to the width, so a column 1000 wide puts the
// next one 1070 further right.
PageColumn pageAmountColumn(const char* flag, SummaryFigure figure, int printerWidth,
                            const char* head1, const char* head2,
                            const char* printerHead2 = nullptr) {
    PageColumn c;
    c.flag = QString::fromLatin1(flag);
    c.figure = figure;
    c.printerWidth = printerWidth;
    c.printerStep = printerWidth + 70;
    c.textHead1 = c.printerHead1 = QString::fromLatin1(head1);
    c.textHead2 = QString::fromLatin1(head2);
    c.printerHead2 = printerHead2 ? QString::fromLatin1(printerHead2) : c.textHead2;
    return c;
}

// Sets no figure and no second heading: cellText picks the content of these columns by their flag,
// and the text head puts blanks on its second line.
PageColumn pageTextColumn(const char* flag, int width, int printerWidth, const char* textHead,
                          const char* printerHead) {
    PageColumn c;
    c.flag = QString::fromLatin1(flag);
    c.textWidth = width;
    c.printerWidth = printerWidth;
    c.printerStep = printerWidth + 70;
    c.textHead1 = QString::fromLatin1(textHead);
    c.printerHead1 = QString::fromLatin1(printerHead);
    return c;
}

}  // namespace

// The list is built once, and its order is the order on the page. The four text columns must stay
// in front, because alignment, second headings and totals go by index. The flag is the key under
// which the user's choice is looked up, and for text columns it also selects the content in
// cellText.
const QList<PageColumn>& pageColumns() {
    using F = SummaryFigure;
    static const QList<PageColumn> columns = {
        pageTextColumn("DocDate", 12, 1200, "Date", "DocDate"),
        pageTextColumn("BillNo", 8, 600, "Doc No", "Doc No"),
        pageTextColumn("BillNoNew", 8, 600, "Bill No", "Bill No"),
        pageTextColumn("Party", 30, 2300, "Party ", "Party"),
        pageAmountColumn("ExciseDBas", F::ExciseDBas, 1200, "Excise Duty", "Basic"),
        pageAmountColumn("ExciseDPer", F::ExciseDPer, 1200, "Excise Duty", "Percentage"),
        pageAmountColumn("ExciseDVal", F::ExciseDVal, 1200, "Excise Duty", "Value"),
        pageAmountColumn("ServiceBas", F::ServiceBas, 1200, "Service Tax", "Basic"),
        pageAmountColumn("ServicePer", F::ServicePer, 1200, "Service Tax", "Percentage"),
        pageAmountColumn("ServiceVal", F::ServiceVal, 1200, "Service Tax", "Value"),
        pageAmountColumn("EcessVal", F::ECessVal, 1000, "ECess", "Value"),
        pageAmountColumn("HseVal", F::HseVal, 1000, "HSE Cess", "Value"),
        pageAmountColumn("Vat0Bas", F::Vat0Bas, 1000, "VAT 0%", "Basic"),
        pageAmountColumn("Vat4Bas", F::Vat4Bas, 1000, "VAT 4%", "Basic"),
        pageAmountColumn("Vat4Val", F::Vat4Val, 1000, "VAT 4%", "Value"),
        pageAmountColumn("Vat12Bas", F::Vat12Bas, 1000, "VAT 12.5%", "Basic"),
        pageAmountColumn("Vat12Val", F::Vat12Val, 1000, "VAT 12.5%", "Value"),
        pageAmountColumn("VatOthBas", F::VatOthBas, 1000, "VAT Other", "Basic"),
        pageAmountColumn("VatOthVal", F::VatOthVal, 1000, "VAT Other", "Value"),
        pageAmountColumn("CSTBas", F::CSTBas, 1000, "CST", "Basic"),
        pageAmountColumn("CSTVal", F::CSTVal, 1000, "CST", "Value"),
        pageAmountColumn("AddAmt", F::AddAmt, 1000, "Add Other", "Value", ""),
        pageAmountColumn("LessAmt", F::LessAmt, 1000, "Less Other", "Value", ""),
        [] {
            // This column needs a shorter first heading on the printer than in the text file,
            // which the helper cannot express, so it is changed afterwards.
            PageColumn c =
                pageAmountColumn("RoundAmt", F::RoundAmt, 1000, "Round Amt", "Value", "");
            c.printerHead1 = QStringLiteral("Round");
            return c;
        }(),
        pageAmountColumn("NetAmt", F::NetAmt, 1000, "Net Amt", "Value", ""),
    };
    return columns;
}

TaxSummaryPages::TaxSummaryPages(Session& session, const SelectorRequest& request,
                                 PrinterCanvas* canvas)
    : session_(session), request_(request), canvas_(canvas), parties_(session.cnMst2, told_) {}

// Refused once run has locked the mode, because the head, rows and foot of one report must all go
// to the same output.
bool TaxSummaryPages::setPrintMode(SummaryPrintMode mode) {
    if (printModeLocked_) return false;
    request_.printMode = mode;
    return true;
}

// Keeps the first failure and drops later ones, so a file that cannot be written does not give one
// message for each line attempted.
void TaxSummaryPages::fail(const QString& label, int number, const QString& description) {
    if (failed_) return;
    failed_ = true;
    failAgain(told_, UserMessage{label + QString::number(number) + QLatin1Char(' ') + description,
                                 kSelectorTitle, MsgIcon::Information});
}

bool TaxSummaryPages::openText(const QString& path) {
    if (file_.open(path)) return true;
    fail(QStringLiteral("(Displaying) "), kFileError, file_.errorString());
    return false;
}

bool TaxSummaryPages::closeText() {
    if (file_.close()) return true;
    fail(QStringLiteral("(Displaying) "), kFileError, file_.errorString());
    return false;
}

// A closed file counts as a failure of the run, and WriteDocRow then ends the walk through
// failed_.
void TaxSummaryPages::writeText(const QString& line) {
    if (!file_.isOpen()) {
        fail(QStringLiteral("Printing values "), 52, QStringLiteral("Bad file name or number"));
        return;
    }
    file_.writeLine(line);
}

// All columns are switched off first, so without a stored choice none is shown. The separate bill
// number appears only for the purchase option kPurchaseAll, even when it was chosen. The width
// summed here, with the leading kSI, is what WriteDocRow reserves for a row.
void TaxSummaryPages::chooseColumns() {
    const QList<PageColumn>& columns = pageColumns();
    shown_.fill(false, columns.size());
    textLineWidth_ = int(kSI.size());
    if (!flags_) return;
    for (int i = 0; i < columns.size(); ++i) {
        const PageColumn& c = columns[i];
        shown_[i] = flags_->chosen(c.flag) &&
                    (c.flag != QLatin1String("BillNoNew") || request_.optType == kPurchaseAll);
        if (shown_[i]) textLineWidth_ += c.textWidth;
    }
}

// Amount columns are answered by their figure; the text columns are told apart by flag, and the
// party is what remains after the other three. The date has a different form in the text file than
// on the printer.
QString TaxSummaryPages::cellText(const PageColumn& column, const SelectorDocument& doc,
                                  const QString& party) const {
    if (column.figure != SummaryFigure::Text) return doc.figures.text(column.figure);
    const QString& f = column.flag;
    if (f == QLatin1String("DocDate"))
        return text() ? reportDate(doc.docDate)
                      : doc.docDate.toString(QStringLiteral("dd-MM-yyyy"));
    if (f == QLatin1String("BillNo")) return (doc.docPref + doc.docNo).trimmed();
    if (f == QLatin1String("BillNoNew")) return doc.billNo.trimmed();
    return party;
}

// Makes the same choice as cellText but appends to the row being built, whose space WriteDocRow
// has reserved.
void TaxSummaryPages::appendTextCell(QString& line, int index, const SelectorDocument& doc,
                                     const QString& party) const {
    const PageColumn& c = pageColumns()[index];
    const int alignment = pageTextAlignment(index, false);
    if (c.figure != SummaryFigure::Text)
        AppendAlignedText(line, c.textWidth, QStringView(doc.figures.text(c.figure)), alignment);
    else
        AppendAlignedText(line, c.textWidth, QStringView(cellText(c, doc, party)), alignment);
}

bool TaxSummaryPages::WritePageHead() {
    // The column choice is read afresh for every page.
    WriteResult read;
    flags_ = ReadTaxDetails(session_.cnDat2, QStringLiteral("(Displaying) "), read);
    chooseColumns();
    if (!flags_) {
        // A failed read passes on its own message; a read that worked but found no choice gets the
        // fixed one, unless an earlier failure has already been told. In both cases failed_ is set
        // directly, as the message has been given.
        if (!read.ok)
            failAgain(told_, read);
        else if (!failed_)
            failAgain(told_,
                      UserMessage{kNoColumnChoiceMessage, kTaxReportTitle, MsgIcon::Information});
        failed_ = true;
        return false;
    }
    const QString from = request_.from.toString(QStringLiteral("dd-MM-yyyy"));
    const QString to = request_.to.toString(QStringLiteral("dd-MM-yyyy"));
    if (text()) {
        // The head written below is exactly 12 lines long, from the two blank ones to the rule
        // under the headings. CheckPageEnd counts on from here, so a line added to or taken from
        // the head must change this number too.
        lineCount_ = 12;
        pageLength_ = 70;
        writeText(QString());
        writeText(QString());
        const QString& name = session_.strCompName;
        // The name is printed double width: centred on 110 half-width places.
        const int indent = int(std::nearbyint((110.0 - 2.0 * double(name.size())) / 4.0));
        writeText(SpaceStr(qMax(indent, 0)) + kSO + name);
        writeText(AlignText(80, companyAddressLine(session_), kAlignCentre));
        writeText(AlignText(80, companyCityLine(session_), kAlignCentre));
        writeText(QString());
        writeText(kDC2 + kSummaryTitle);
        writeText(QStringLiteral("From:") + from + QStringLiteral("  To:") + to + SpaceStr(30) +
                  QStringLiteral(" Page No:- ") + QString::number(pageNo_));
        writeText(textRule());
        QString head1 = kSI, head2 = kSI;
        const QList<PageColumn>& columns = pageColumns();
        for (int i = 0; i < columns.size(); ++i) {
            const PageColumn& c = columns[i];
            if (!shown(i)) continue;
            head1 += AlignText(c.textWidth, c.textHead1, pageTextAlignment(i, true));
            // Text columns have no second heading, but their width is filled with blanks so that
            // the amount headings stay over their columns.
            head2 += i < kTextColumns ? SpaceStr(c.textWidth)
                                      : AlignText(c.textWidth, c.textHead2, kAlignRight);
        }
        writeText(head1);
        writeText(head2);
        writeText(textRule());
    } else if (window()) {
        printerHead();
    }
    return !failed_;
}

void TaxSummaryPages::printAt(double x, double width, const QString& text, int alignment,
                              double y) {
    canvas_->Print(PositionPrinterText(*canvas_, x, width, text, alignment, y, told_));
}

void TaxSummaryPages::printerHead() {
    PrinterCanvas& c = *canvas_;
    c.FontBold = true;
    c.FontSize = 12;
    printAt(kPageLeft, kBand, session_.strCompName, kAlignCentre, kPageLeft);
    c.FontSize = 10;
    c.FontBold = false;
    printAt(kPageLeft, kBand, companyAddressLine(session_), kAlignCentre, c.CurrentY);
    printAt(kPageLeft, kBand, companyCityLine(session_), kAlignCentre, c.CurrentY);
    c.FontBold = true;
    printAt(kPageLeft, kBand, kSummaryTitle, kAlignLeft, c.CurrentY);
    c.FontBold = false;
    const QString period =
        QStringLiteral("From:") + request_.from.toString(QStringLiteral("dd-MM-yyyy")) +
        QStringLiteral("  To:") + request_.to.toString(QStringLiteral("dd-MM-yyyy"));
    c.Print(PositionPrinterText(c, kPageLeft, kBand, period, kAlignLeft, c.CurrentY, told_), true);
    c.Print(QStringLiteral(" Page No:-") + QString::number(pageNo_));
    c.Line(kPageLeft, c.CurrentY, kPageRight, c.CurrentY);

    // Both heading lines are placed from this saved height, because printing a cell may move
    // CurrentY and the columns would otherwise run down the page like stairs.
    const double top = c.CurrentY;
    const double height = c.TextHeight(QStringLiteral("A"));
    double x = kPageLeft;
    const QList<PageColumn>& columns = pageColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const PageColumn& col = columns[i];
        if (!shown(i)) continue;
        printAt(x, col.printerWidth, col.printerHead1, pagePrinterAlignment(i), top);
        if (!col.printerHead2.isEmpty())
            printAt(x, col.printerWidth, col.printerHead2, pagePrinterAlignment(i), top + height);
        x += col.printerStep;
    }
    // The rule goes under the second heading line.
    c.CurrentX = 0;
    c.CurrentY = top + 2 * height;
    c.Line(kPageLeft, c.CurrentY, kPageRight, c.CurrentY);
}

// The cells share the height at which the row began. Nothing resets CurrentY afterwards, so the
// next row and the page check go on from where the last cell left it.
void TaxSummaryPages::printerRow(const SelectorDocument& doc, const QString& party) {
    PrinterCanvas& c = *canvas_;
    const double top = c.CurrentY;
    double x = kPageLeft;
    const QList<PageColumn>& columns = pageColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const PageColumn& col = columns[i];
        if (!shown(i)) continue;
        printAt(x, col.printerWidth, cellText(col, doc, party), pagePrinterAlignment(i), top);
        x += col.printerStep;
    }
}

// The figures go into the totals before they are cleared, and they are cleared even when the page
// turn fails. With neither output selected the document is only summed. A false result ends the
// walk in DisplaySummary.
bool TaxSummaryPages::WriteDocRow(SelectorDocument& doc) {
    totals_ += doc.figures;
    if (text() || window()) {
        // The party is looked up only when a row is printed, so a run that merely sums does not
        // need it.
        const QString party = selectorParty(parties_, doc).name;
        if (text()) {
            QString line;
            line.reserve(textLineWidth_);
            line += kSI;
            for (int i = 0; i < shown_.size(); ++i)
                if (shown_[i]) appendTextCell(line, i, doc, party);
            writeText(line);
        } else {
            printerRow(doc, party);
        }
    }
    const bool ok = CheckPageEnd();
    doc.clearFigures();
    return ok && !failed_;
}

// Runs after each row and keeps three lines free, which is what the closing foot with its totals
// needs. In text, counting starts at 12 and the page turns at 67, the first count for which adding
// 3 reaches 70; that makes 55 rows a page. The turn does not wait for another document, so the
// last page may hold just a head and the totals.
bool TaxSummaryPages::CheckPageEnd() {
    if (text()) {
        ++lineCount_;
        if (lineCount_ + 3 < pageLength_) return !failed_;
        WritePageFoot(1);
        ++pageNo_;
        if (!WritePageHead()) return false;
        lineCount_ = 12;
        pageLength_ = 70;
    } else if (window()) {
        PrinterCanvas& c = *canvas_;
        // The same reserve of three lines, measured by height: with a text height of 200 and a
        // page height of 15000, the page turns once CurrentY reaches 14400.
        if (c.CurrentY + 3 * c.TextHeight(QStringLiteral("A")) < c.ScaleHeight()) return !failed_;
        WritePageFoot(1);
        c.NewPage();
        // The new page carries its own number.
        ++pageNo_;
        if (!WritePageHead()) return false;
    }
    return !failed_;
}

// Mode 1 ends a page that is continued and mode 2 ends the report with the totals; another mode
// writes nothing. The totals cover the whole run, not the page, and are not reset between pages.
void TaxSummaryPages::WritePageFoot(int mode) {
    const QList<PageColumn>& columns = pageColumns();
    if (text()) {
        if (mode == 1) {
            // 60 dashes, the 8 characters of the mark and 12 dashes fill the same 80 places as the
            // full rule.
            writeText(kDC2 + RepeatStr(QStringLiteral("-"), 60) + QStringLiteral(" P.T.O. ") +
                      RepeatStr(QStringLiteral("-"), 12));
            return;
        }
        if (mode != 2) return;
        writeText(textRule());
        QString line = kSI;
        for (int i = 0; i < columns.size(); ++i) {
            const PageColumn& c = columns[i];
            if (!shown(i)) continue;
            line += i < kTextColumns ? SpaceStr(c.textWidth)
                                     : AlignText(c.textWidth, totals_.text(c.figure), kAlignRight);
        }
        writeText(line);
        writeText(textRule());
        return;
    }
    if (!window()) return;
    PrinterCanvas& c = *canvas_;
    if (mode == 1) {
        // The line stops 30 short of the mark, which takes the remaining 970 up to the right edge.
        c.Line(kPageLeft, c.CurrentY, 10520, c.CurrentY);
        printAt(10550, kPageRight - 10550, QStringLiteral(" P.T.O. "), kAlignLeft, c.CurrentY);
        return;
    }
    if (mode != 2) return;
    c.FontBold = true;
    const double top = c.CurrentY;
    c.Line(kPageLeft, top, kPageRight, top);
    double x = kPageLeft;
    for (int i = 0; i < columns.size(); ++i) {
        const PageColumn& col = columns[i];
        if (!shown(i)) continue;
        // Text columns have no total, but x still moves past them so that each sum stands under
        // its own column.
        if (i >= kTextColumns)
            printAt(x, col.printerWidth, totals_.text(col.figure), kAlignRight, top);
        x += col.printerStep;
    }
    c.FontBold = false;
    // The lower rule is placed one text height below the saved top, wherever printing the totals
    // has left the position.
    c.CurrentX = 0;
    c.CurrentY = top + c.TextHeight(QStringLiteral("A"));
    c.Line(kPageLeft, c.CurrentY, kPageRight, c.CurrentY);
}

// Failure, messages, page number and totals are set back at the start, so a second run on the same
// object does not carry over the first one's sums. The mode stays locked, though. A null port
// stands for the standard text printer port.
WriteResult TaxSummaryPages::run(TextPrinterPort* port, const FillProgress& progress) {
    LockPrintMode();
    failed_ = false;
    told_ = WriteResult();
    pageNo_ = 1;
    totals_ = SummaryFigures();
    const QString path = QDir(session_.dataFolder()).filePath(kTaxSummaryTextFile);
    if (text() && !openText(path)) return told_;
    if (request_.printMode == SummaryPrintMode::Window && !canvas_) {
        fail(QStringLiteral("(Displaying) "), 482, QStringLiteral("Printer error"));
        return told_;
    }
    // The head must succeed first, because it reads the column choice that the rows use. The
    // totals are written only after a complete walk, so a report cut short never ends with partial
    // sums that look final.
    bool ok = WritePageHead() && DisplaySummary(session_, request_, *this, told_, progress);
    if (ok) WritePageFoot(2);
    // The printer document is ended after a failed walk too, with the pages drawn up to then.
    if (window()) canvas_->EndDoc();
    if (!text()) return told_;
    // closeText stands first so that the file is closed even when the walk failed; with ok in
    // front, the short circuit would skip it and the file would still be open when it is removed.
    ok = closeText() && ok && !failed_;
    if (!ok) {
        // A summary cut short is not printed.
        QFile::remove(path);
        return told_;
    }
    // Notes from sending are passed on whether or not it worked. If sending fails, the finished
    // text file is left in the data folder, unlike one cut short.
    const WriteResult sent = SendToReportPrinter(session_, port ? *port : textPrinterPort(), path);
    for (const UserMessage& m : sent.notes) tellOnTheWay(told_, m);
    if (!sent) fail(QStringLiteral("(Displaying) "), kFileError, sent.message());
    return told_;
}

}  // namespace hal::tax
