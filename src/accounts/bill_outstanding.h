// The bill-wise reports of party accounts: the pending bills of one account
// as on a date (with interest, or as a letter to the party), every adjustment
// made against its items, the pending bills of an account group and the
// ageing of one account's bills. Each run reads the open items (AgA1) and
// their adjustments (AgA2) of the selected company and year, writes one run
// of the work table TmpBW under the window's run number and is handed to its
// template.
//
// "As on" means as on: an item counts when it is dated on or before the
// date, and its pending amount is its amount less the adjustments made by
// documents dated on or before the date.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/work_run.h"
#include "core/year_context.h"
#include "printing/print_run.h"

namespace hal {

class Session;

inline const WorkTable kTmpBWTable{QStringLiteral("TmpBW"), QStringLiteral("TmpBWId")};

inline const QString kPendingBillsTemplate = QStringLiteral("rptBillWisRpt.rpt");
inline const QString kAdjustedBillsTemplate = QStringLiteral("rptBillWRAdj.rpt");
inline const QString kBillLetterTemplate = QStringLiteral("rptBillWRLet.rpt");
inline const QString kGroupBillsTemplate = QStringLiteral("rptBillWisGrp.rpt");
inline const QString kAgeingBillsTemplate = QStringLiteral("rptBillWisAge.rpt");

inline const QString kNoPendingText = QStringLiteral("There is no any document pending.");
inline const QString kNoAdjustedText = QStringLiteral("There is no any document.");
inline const QString kNoRateText =
    QStringLiteral("You have asked to calculate interest but you have not given rate interest.");
inline const QString kHelpTitle = QStringLiteral("Help message");

// The kinds of sales bills and of purchase bills, which the bills options
// choose and by which interest takes its sign.
inline const QString kSalesBillKinds = QStringLiteral(
    "2,5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,146,148,161,162,"
    "163,165,186,263");
inline const QString kPurchaseBillKinds =
    QStringLiteral("1,6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,150,151,170");

// The catalogue's type codes of the document kinds (DocIdDef on cnDatSet),
// read once for a run; a kind the catalogue does not list has "".
class BillKindCodes {
  public:
    bool read(const YearContext& session, WriteResult& st);
    QString code(int docId) const { return codes_.value(docId); }
    QList<int> kinds() const { return codes_.keys(); }
    // The code as a report line shows it: "Rcpt", "J.V.", "Dr.Nt", "Cr.Nt",
    // and "Paynt" where payments are shortened too; any other code as it is.
    QString word(int docId, bool shortPayment) const;

  private:
    QHash<int, QString> codes_;
};

enum class BillsOption { Sales, Purchase, All };
enum class BillOutput { Pending, Letter, Adjusted };

// What the account's run reads.
struct BillRunRequest {
    long long actId = 0;
    QDate asOn;
    BillOutput output = BillOutput::Pending;
    BillsOption bills = BillsOption::All;
    bool withInterest = false;  // "Calculate interest by rate"
    double rate = 0;            // percent a year
    QDate runDate;              // DocDateA of pending rows: the day of the run
};

// Progress of a fill: items done of those read.
using BillRunProgress = std::function<void(int done, int total)>;

// "Calculate interest by rate" ticked with a rate (the box's number) of 0 or
// less: refused with the message under "Help message" for the window to show.
WriteResult ValidateInterestRate(bool ticked, const QString& rateText);

// The pending bills (and the letter's rows): a row for each item of the
// account whose pending amount is not 0, amounts negated for a credit item,
// with its interest when asked: the pending amount (signed as the row shows
// it) at the rate for the days from the due date to the as-on date, positive
// for a sales bill, the sign turned for a purchase bill, 0 for every other
// kind and for an item not yet due. The adjusted bills: a row for each adjustment of the
// account's items. Either replaces the run `runId`; when nothing is listed
// the previous run is deleted, runId becomes 0 and *found is false.
WriteResult FillPendingBills(const YearContext& session, const BillRunRequest& request,
                             long long& runId, bool* found, const BillRunProgress& progress = {});
WriteResult FillAdjustedBills(const YearContext& session, const BillRunRequest& request,
                              long long& runId, bool* found, const BillRunProgress& progress = {});

// The group's run: the pending items recorded on the group, by due date, with
// the party's name; receivable ('1' items), payable ('2') or both, and with
// billsOnly the sales (receivable) or purchase (payable) kinds alone.
enum class GroupSide { Receivable, Payable, All };
struct GroupRunRequest {
    long long grpId = 0;
    QDate asOn;
    GroupSide side = GroupSide::All;
    bool billsOnly = false;
};
WriteResult FillGroupBills(const YearContext& session, const GroupRunRequest& request,
                           long long& runId, bool* found, const BillRunProgress& progress = {});

// The ageing run: the account's pending items of one side, amounts as stored.
WriteResult FillAgeingBills(const YearContext& session, long long actId, const QDate& asOn,
                            bool receivable, long long& runId, bool* found,
                            const BillRunProgress& progress = {});

// The three ageing limits as typed: all empty is refused ("Please enter the
// ageing days."), then a negative limit, then each limit not above the one
// before it (checked only when that one is above 0): the refusal carries its
// message, title and icon for the window to show.
WriteResult ValidateAgeingDays(const QString& age1, const QString& age2, const QString& age3);

// The selected company's groups the group window lists by name (types ASST,
// LIAB, EMPY and PERS), by name, with their ids.
QList<QPair<QString, long long>> BillGroupNames(const YearContext& session, WriteResult& st);
// Every account of the company that has a group, by name.
QStringList BillAccountNames(const YearContext& session, WriteResult& st);

// --- the template runs

// Where a run goes: the preview window, the printer, or a file of the data
// folder.
struct BillRunOutput {
    OutputDestination destination = OutputDestination::Screen;
    QString fileName;
};

// The account's run through its template: slots 1 to 6 the company, 7 the
// account's name, 8 the date, then the rate (pending and adjusted) or the
// party's address (the letter, read from ActDet by the account).
ReportRunSettings BillTemplateRun(const Session& session, const BillRunRequest& request,
                                  const QString& accountName, long long runId,
                                  const BillRunOutput& output, const QString& rateText);
ReportRunSettings GroupTemplateRun(const Session& session, const GroupRunRequest& request,
                                   const QString& groupName, long long runId,
                                   const BillRunOutput& output);
// The ageing run: slots 9 to 11 the limits' numbers, 13 to 16 the periods'
// captions from the boxes' texts; no slot 12.
ReportRunSettings AgeingTemplateRun(const Session& session, const QString& accountName,
                                    const QDate& asOn, const QStringList& limits, long long runId,
                                    const BillRunOutput& output);

// "(Reporting) <description> <number> <source>", or the missing template's text.
QString BillReportFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
