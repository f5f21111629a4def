// The cash and bank books: an account ledger run of a CASH or BANK account
// with the books' own columns, its text prints ("CashLedger.txt",
// "BnkLedger.txt") and the cash book's list lines. The cash book is split
// into months or days by "Closing Balance C/F" and "Opening Balance B/F"
// lines that every output works out while it reads the run.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "accounts/ledger_list.h"
#include "accounts/ledger_print.h"
#include "accounts/ledger_run.h"
#include "core/year_context.h"

namespace hal {

class Prompter;
class Session;
class TextPrintFile;
class TextPrinterPort;

inline const QString kCashBookTextFile = QStringLiteral("CashLedger.txt");
inline const QString kBankBookTextFile = QStringLiteral("BnkLedger.txt");

// The group type of the accounts a book offers and accepts.
enum class BookKind { Cash, Bank };
QString BookGroupType(BookKind kind);

// Builds the book's run of the account into ActLedg, as the ledger does
// (its grouping of a document's lines, its running balance), with the
// books' columns: the prefix as stored, no interest, no group numbers, and
// for the bank book the narration cut to 254 characters. The run number is
// taken inside the run's transaction.
WriteResult BuildBook(const YearContext& session, BookKind kind, const QDate& from, const QDate& to,
                      long long actId, LedgerRunState& state, const QSqlDatabase& cnDat,
                      const QSqlDatabase& cnMst, const QSqlDatabase& cnWork,
                      const LedgerProgress& progress = {});

// What the text prints of a book read besides the company's details.
struct BookPrintRequest {
    long long runId = 0;
    QString accountName;
    QDate from, to;
    BookPeriod period = BookPeriod::Monthly;
    int startPage = 1;
};

// The cash book's text: heading, column titles, the rows split into periods,
// narration and cheque lines, page footer with the totals.
bool WriteCashBookText(const Session& session, const QSqlDatabase& cnWork,
                       const BookPrintRequest& request, TextPrintFile& file, WriteResult& st);
// The bank book's text: the ledger's text with the bank title, one printed
// page per work-table page.
bool WriteBankBookText(const Session& session, const QSqlDatabase& cnWork,
                       const BookPrintRequest& request, TextPrintFile& file, WriteResult& st);

// "CashLedger.txt" or "BnkLedger.txt" in the data folder, handed to the
// report printer; or the text into a file of the user's naming.
WriteResult PrintBookText(const Session& session, BookKind kind, const QSqlDatabase& cnWork,
                          const BookPrintRequest& request, TextPrinterPort& port);
// The window print of a book: the ledger's page printer with the book's
// places, title and (the cash book) C/F and B/F lines.
LedgerPrintRequest BookWindowRequest(BookKind kind, const BookPrintRequest& request);
bool WriteBookFile(const Session& session, BookKind kind, const QSqlDatabase& cnWork,
                   const BookPrintRequest& request, const QString& fileName, WriteResult& st);

// --- the cash ledger list window

QList<ListColumn> CashBookListColumns();
constexpr int kCashBookTrnIdColumn = 7;
constexpr int kCashBookDocIdColumn = 8;
constexpr int kCashBookCreditColumn = 6;

// A line of the list: ten cells; bold cells by number; the Credit Amt cell
// red on the C/F and B/F lines.
struct CashBookListLine {
    QStringList cells;
    QList<int> boldCells;
    bool redCredit = false;
};

// "  Ledger of NAME  From : dd/MM/yyyy  To : dd/MM/yyyy  "
QString CashBookListHeading(const QString& accountName, const QDate& from, const QDate& to);
QList<CashBookListLine> CashBookListLines(const QList<LedgerRow>& rows, BookPeriod period);

}  // namespace hal
