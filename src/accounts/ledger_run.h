// The account ledger as a run of rows in the work table ActLedg: an opening
// row, then one row per document (or a group of a header row and detail rows)
// with a running balance and, on request, interest. The list window, the text
// and window prints and the report template read a run by its number and
// never the postings. The cash and bank books write the same rows through
// LedgerRowWriter.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

inline const QString kLedgerTable = QStringLiteral("ActLedg");
// The runs of the ledger and of the books.
inline const WorkTable kLedgerRunTable{kLedgerTable, QStringLiteral("ActLedgId")};
inline const QString kOpeningBalanceText = QStringLiteral("Opening Balance");
inline const QString kGroupHeaderText = QStringLiteral("(As per following detail)");
// MdlId of every ledger row that comes from a document.
constexpr int kLedgerModule = 14;

// How a book's rows differ from the account ledger's: the cash and bank
// books keep the prefix as stored, write no interest and no group numbers,
// and the bank book cuts the narration one character shorter.
struct LedgerBookStyle {
    bool keepPrefix = false;
    bool interestColumn = true;
    bool groupNumbers = true;
    int narrationWidth = 255;
};

// What the ledger window asks for.
struct LedgerRequest {
    QDate from, to;
    long long actId = 0;
    bool interest = false;  // "Calculate interest by rate"
    QString rateText;       // percent per year
    bool filter = false;    // "Filter on account"
    long long filterActId = 0;
    LedgerBookStyle style;
};

// What a ledger window keeps from one run to the next.
struct LedgerRunState {
    long long lngActLedgId = 0;  // the window's run; 0 until the first
    long long groupCounter = 0;  // DocGroup: grows over the window's life
};

// One accounting line (File2) with its header (File1).
struct LedgerPosting {
    long long f1Id = 0;
    int docId = 0;
    QString docPref;
    QString docNo;
    QDate docDate;
    long long act1Id = 0;
    QString effect1;
    Money docAmt;
    QString rmk1, chqNo1;
    long long drawnBank1 = 0;
    long long act2Id = 0;
    QString effect2;
    Money amt;
    QString rmk2, chqNo2;
    long long drawnBank2 = 0;
    long long f2Id = 0;
};

// The account's postings of the period (both dates included), by date and
// document: every line of the documents the account heads, and the
// account's own lines of documents headed by other accounts.
bool ReadLedgerPostings(const QSqlDatabase& cnDat, int newId, int oldId, long long actId,
                        const QDate& from, const QDate& to, std::vector<LedgerPosting>& out,
                        WriteResult& st);

// Lines of one document, as the row writers take them.
using LedgerLines = std::vector<const LedgerPosting*>;

// Interest on a row dated `date` up to `to`: days x (debit - credit) x rate
// / 100 / 365, so a credit earns negative interest; not rounded.
double LedgerInterest(const QDate& date, const QDate& to, Money debit, Money credit, double rate);

// The debit and credit that a document's lines bring to the account.
struct LedgerSides {
    Money debit, credit;
};
// `lines` are the kept lines of one document. When the account heads the
// document and every line is kept, the header's amount on its side and any
// line naming the account itself; when only some lines of a headed document
// are kept (the account filter), each kept line on the side opposite to its
// own; on a document headed by another account, the account's lines on
// their own sides.
LedgerSides LedgerSidesOf(const LedgerLines& lines, long long actId, bool wholeDocument);

// Writes the rows of one run into ActLedg inside the caller's transaction on
// the work database.
class LedgerRowWriter {
  public:
    LedgerRowWriter(RowWriter& work, const QSqlDatabase& cnMst, long long runId,
                    long long& groupCounter);

    void setInterest(double rate, const QDate& to) {
        interest_ = true;
        rate_ = rate;
        to_ = to;
    }
    void setPageNo(int pageNo) { pageNo_ = pageNo; }
    void setStyle(const LedgerBookStyle& style) { style_ = style; }
    Money balance() const { return balance_; }

    // The opening row; the running balance starts at `opening`.
    bool AddOpening(const QDate& from, Money opening, WriteResult& st);
    // One row for a document line of the account: the other account's name,
    // the header's remark and cheque, the given sides.
    bool AddLedgerLine(const LedgerPosting& p, long long actId, const LedgerSides& sides,
                       WriteResult& st);
    // A group: the header row "(As per following detail)" with the given
    // sides, then one detail row per line.
    bool AddLedgerGroup(const LedgerLines& lines, const LedgerSides& sides, WriteResult& st);

    // ActMst.ActName of the account, cut to 100 characters; "" when none.
    QString accountName(long long actId);

  private:
    bool write(const QVariantList& values, WriteResult& st);
    QVariant interestValue(double interest) const;
    QVariantList documentRow(const LedgerPosting& p, const QString& particulars,
                             const LedgerSides& sides);

    RowWriter& work_;
    QSqlDatabase cnMst_;
    QSqlQuery nameQuery_;
    QHash<long long, QString> names_;
    QString insertSql_;
    long long runId_;
    long long& groupCounter_;
    long long srNo_ = 0;
    int pageNo_ = 1;
    bool interest_ = false;
    LedgerBookStyle style_;
    double rate_ = 0.0;
    QDate to_;
    Money balance_;
};

// Progress of a computation: called with the step done and the steps in all.
using LedgerProgress = std::function<void(int value, int maximum)>;

// Computes a new run for the request. The window's previous run is deleted
// and the new run number taken inside the one transaction that writes the
// rows, so that two windows (or two running copies) never share a number;
// on failure nothing changes and the window keeps its previous run.
WriteResult BuildLedgerRun(const YearContext& session, const LedgerRequest& request,
                           LedgerRunState& state, const QSqlDatabase& cnDat,
                           const QSqlDatabase& cnMst, const QSqlDatabase& cnWork,
                           const LedgerProgress& progress = {});

// Deletes the run's rows (a window's unload) in a transaction of its own.
WriteResult DeleteLedgerRun(const QSqlDatabase& cnWork, long long runId);

// How a failed computation is told: "(Processing ledger) " and the error.
UserMessage LedgerFailureMessage(const WriteResult& st);

// --- reading a run

struct LedgerRow {
    long long srNo = 0;
    int pageNo = 1;
    QDate docDate;
    QString docNo, docType, docInd, particulars, narration, chNo, chBank;
    Money innerCol, drAmt, crAmt;
    double balAmt = 0.0;
    QVariant interest;  // Null on detail rows
    long long trnId = 0;
    int docId = 0;
    int mdlId = 0;
    QVariant docGroup;

    bool isOpening() const { return docInd.trimmed() == QLatin1String("0"); }
};

// The rows of a run (of one work-table page when pageNo is above 0), in the
// order they were written.
bool ReadLedgerRun(const QSqlDatabase& cnWork, long long runId, QList<LedgerRow>& out,
                   WriteResult& st, int pageNo = 0);
// The highest work-table page of a run (a ledger run has page 1 only).
int LedgerRunPages(const QSqlDatabase& cnWork, long long runId);

// Texts of the list and the prints: an amount "#########0.00"; a balance or
// an inner amount as its absolute value followed by "Dr" (0 and above) or
// "Cr" (below 0).
QString LedgerAmountText(double amount);
QString LedgerDrCrText(double amount);

// The debit and credit totals of a run's rows: without the opening row and
// with it.
struct LedgerTotals {
    Money debitsWithout, creditsWithout, debitsWith, creditsWith;
    void add(const LedgerRow& row);
};

}  // namespace hal
