// The ledger's printed forms, both read from a run of ActLedg: the text for a
// dot-matrix printer on 80-column stationery (control characters, pages made
// by counting lines) and the window mode drawn on a page printer.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hal {

class PrinterCanvas;
struct LedgerRow;
class Session;
class TextPrintFile;
struct WriteResult;

inline const QString kClosingCF = QStringLiteral("Closing Balance C/F");
inline const QString kOpeningBF = QStringLiteral("Opening Balance B/F");

// The balance period of the cash book's outputs. None splits before every
// dated row from the third on (nothing ever sets the period).
enum class BookPeriod { None, Monthly, Daily };

// The C/F and B/F split of a cash book, row by row: the list and the prints
// share it.
class BookPeriodSplit {
  public:
    explicit BookPeriodSplit(BookPeriod period) : period_(period) {}

    // Before the row that is the `number`-th read (from 1): true when the
    // C/F, empty and B/F lines come first.
    bool breaksBefore(const LedgerRow& row, int number) const;
    // After the row: a dated row carries its balance forward and, from the
    // second row on, sets the period.
    void after(const LedgerRow& row, int number);

    // The balance after the last dated row, debit positive.
    double balance() const { return balance_; }
    double debitBalance() const { return balance_ < 0 ? 0.0 : balance_; }
    double creditBalance() const { return balance_ < 0 ? -balance_ : 0.0; }

  private:
    QString keyOf(const LedgerRow& row) const;

    BookPeriod period_;
    QString key_;
    double balance_ = 0.0;
};

// Where the window print puts its columns: the account ledger's places, or
// the cash book's and the bank book's, which differ in places, widths and in
// printing stored numbers without fixed decimals.
enum class WindowLayout { Ledger, CashBook, BankBook };

// What a print of a run needs besides the company's details.
struct LedgerPrintRequest {
    long long runId = 0;
    QString accountName;
    QDate from, to;
    bool twelveInch = false;  // "12 inch" (66 lines) or "A4 Size" (63)
    // The first page to print: 1, or the page number when "Selected Pages"
    // is ticked. Earlier pages are counted but not written.
    int startPage = 1;
    // The title line before the account's name.
    QString title = QStringLiteral("  Ledger of ");
    // Pages made by counting lines (the ledger), or one page per work-table
    // page (the books).
    bool countLines = true;
    // The cash book's window print: C/F and B/F lines by this period.
    std::optional<BookPeriod> split;
    WindowLayout layout = WindowLayout::Ledger;
};

// The heading of a text print: on the first page the company with its
// address, the title and the period with the page number; on later pages
// the company, the title and the period.
QStringList LedgerTextHeading(const Session& session, const LedgerPrintRequest& request, bool full,
                              int page, int lastPage);

// Counted lines of a text page.
constexpr int kLedgerA4Lines = 63;
constexpr int kLedgerTwelveInchLines = 66;

// Writes the run into the open text file: heading, rows with narration and
// cheque lines, totals and the page number at every page break, and the
// footer with the period and grand totals.
bool WriteLedgerText(const Session& session, const QSqlDatabase& cnWork,
                     const LedgerPrintRequest& request, TextPrintFile& file, WriteResult& st);

// Draws the run on the canvas: the company heading once, each column at its
// twip position, the column heading again on every new printer page, the
// totals after the rows. Printer pages before the start page are laid out
// but not drawn (a new page there draws nothing).
bool PrintLedgerWindow(const Session& session, const QSqlDatabase& cnWork,
                       const LedgerPrintRequest& request, PrinterCanvas& canvas, WriteResult& st);

}  // namespace hal
