// The trading and profit and loss account of a period and the balance sheet
// on a date: each a run of two-sided lines in the work table PLStd (a left
// and a right half per line) with one PLStdDiff row per section, the stock
// values of the year kept in StkSet, the capital accounts' closing capital
// after their profit shares in StkSet1, and the run put out as the
// dot-matrix texts "PNL.txt" and "BS.txt", as a text file of the user's
// naming, or through the templates "RptPNL.rpt" and "RptBS.rpt".
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "accounts/final_text_pages.h"
#include "core/work_run.h"
#include "core/year_context.h"
#include "platform/money.h"
#include "printing/print_run.h"

namespace hal {

class Session;
class TextPrinterPort;
class TextPrintFile;

inline const WorkTable kPLStdTable{QStringLiteral("PLStd"), QStringLiteral("PLStdId")};
inline const QString kPNLTextFile = QStringLiteral("PNL.txt");
inline const QString kBSTextFile = QStringLiteral("BS.txt");
inline const QString kPNLTemplate = QStringLiteral("RptPNL.rpt");
inline const QString kBSTemplate = QStringLiteral("RptBS.rpt");
inline const QString kPNLPrintLabel = QStringLiteral("(Profit and loss print) ");
inline const QString kBSPrintLabel = QStringLiteral("(Balance sheet print) ");
inline const QString kNoCapitalText = QStringLiteral(
    "There is no any capital account. The balance sheet may not tally.\r\n"
    "Please create capital account.");

// The group that holds the capital accounts; the account that holds the
// stock at the year start; the account that holds the opening differences.
constexpr long long kCapitalGroupId = 1;
constexpr long long kStockAccountId = 14;
constexpr long long kOpeningDifferenceAccountId = 13;

// --- stock values of the company year (StkSet)

struct StockValues {
    Money opening;
    Money closing;
};
// The stored values; 0 for a missing row or an empty value.
StockValues ReadStockValues(const YearContext& session, WriteResult& st);
// Stores both values (the row is added when missing); `profit`, when given,
// goes to Prof.
WriteResult SaveStockValues(const YearContext& session, const StockValues& values,
                            const Money* profit = nullptr);
// The opening stock the balance sheet starts from: the opening balance of
// the stock account, as typed there; when the opening balances carry no
// stock value, the value of the year's opening stock entries (empty when
// there are none). A failed read is a note.
QString OpeningStockText(const YearContext& session, WriteResult& notes);

// --- a run's lines

struct PLLine {
    int srNo = 0;
    int sec = 1;
    QString part1 = QStringLiteral(" ");
    QVariant val1 = 0.0;  // Null: a caption without an amount
    long long grpId1 = 0, actId1 = 0;
    QString part2 = QStringLiteral(" ");
    QVariant val2 = 0.0;
    long long grpId2 = 0, actId2 = 0;
};

// Each section's difference carried from the section before it (right total
// less left total over the entries that are no account detail); 0 for the
// first.
struct PLSectionDiff {
    int sec = 0;
    Money preDiff;
    bool operator==(const PLSectionDiff&) const = default;
};
QList<PLSectionDiff> SectionDiffs(const QList<PLLine>& lines);

// The lines of a run in SrNo and section order.
QList<PLLine> ReadPLRun(const YearContext& session, long long runId, WriteResult& st);

// Deletes a run with its section differences (a window's close).
WriteResult DeletePLRun(const YearContext& session, long long runId);

using PLProgress = std::function<void(const QString& step, int done, int total)>;

// --- trading and profit and loss account

struct PNLRequest {
    QDate from, to;
    bool withDetail = false;
    StockValues stock;
};
// The lines of the account: section 1 the trading account (opening stock,
// purchase and direct expense groups on the left, sales groups and the
// closing stock on the right), section 2 the profit and loss account
// (indirect expenses left, incomes right).
bool ComputePNLLines(const YearContext& session, const PNLRequest& request, QList<PLLine>& lines,
                     WriteResult& st, const PLProgress& progress = {});
// Replaces the run `runId` (rows and section differences, in one
// transaction) by the account of the request.
WriteResult BuildPNLRun(const YearContext& session, const PNLRequest& request, long long& runId,
                        const PLProgress& progress = {});

// --- balance sheet

struct BSRequest {
    QDate asOn;
    bool withDetail = false;
    StockValues stock;
};
// The profit of the year to the as-on date with the request's stock values.
bool ComputeBSProfit(const YearContext& session, const BSRequest& request, Money& profit,
                     WriteResult& st);
// One capital account's closing capital after its share of the profit.
struct CapitalShare {
    long long actId = 0;
    Money capital;
};
// The closing lines: "Closing stock value." and, when not 0, the "Opening
// Balance Difference " of account 13; while the opening balances carry no
// stock value, the request's opening stock, which then stands on no side of
// the books, is taken off that difference as the stock value would have
// taken it there.
bool ComputeBSLines(const YearContext& session, const BSRequest& request, Money profit,
                    QList<PLLine>& lines, QList<CapitalShare>& capitals, bool& noCapital,
                    WriteResult& st);
// Stores the stock values, computes the profit, replaces the run `runId`
// by the balance sheet and stores the profit and the capital shares. With no
// capital account kNoCapitalText is a note under "Informative message" and
// the run is still built. *profit (when given) receives the run's profit.
WriteResult BuildBSRun(const YearContext& session, const BSRequest& request, long long& runId,
                       Money* profit = nullptr);

// The caption of a capital account's profit line: "Add profit 50% = 500",
// "Deduct loss 50% =-500".
QString ProfitShareCaption(Money profit, double share);

// --- outputs

struct PLPrintRequest {
    long long runId = 0;
    QDate from, to;  // the balance sheet's as-on date is `to`
    FinalPaper paper = FinalPaper::A4;
    int startPage = 1;
    Money profit;  // the balance sheet's profit (its template's CurDiff)
};

bool WritePNLText(const Session& session, const PLPrintRequest& request, TextPrintFile& file,
                  WriteResult& st);
bool WriteBSText(const Session& session, const PLPrintRequest& request, TextPrintFile& file,
                 WriteResult& st);
// Writes the named text into the data folder anew and copies it to the
// company's text printer (or "LPT1"); a file that cannot be written is the
// failure, a printer setting read without and a failed copy are notes.
WriteResult PrintPNLText(const Session& session, const PLPrintRequest& request,
                         TextPrinterPort& port);
WriteResult PrintBSText(const Session& session, const PLPrintRequest& request,
                        TextPrinterPort& port);
// The text layout into a plain file name of the data folder.
bool WritePNLFile(const Session& session, const PLPrintRequest& request, const QString& fileName,
                  WriteResult& st);
bool WriteBSFile(const Session& session, const PLPrintRequest& request, const QString& fileName,
                 WriteResult& st);

ReportRunSettings PNLTemplateRun(const Session& session, const PLPrintRequest& request);
ReportRunSettings BSTemplateRun(const Session& session, const PLPrintRequest& request);
QString PNLPrintFailure(const ReportError& e, const ReportRunSettings& run);
QString BSPrintFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
