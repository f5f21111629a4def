// The production report: the receipts from production of a period, one row
// per receipt line in Prdn1, and beside them in Prdn2 the input materials the
// bills of material of the received products require, set against the
// issues to production of the period. Both tables hold the window's run
// under ReportId.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

inline const WorkTable kPrdn1Table{QStringLiteral("Prdn1"), QStringLiteral("ReportId")};
inline const QString kOutOfYearMessage = QStringLiteral("Out of financial year.");
inline const QString kFromAfterToMessage =
    QStringLiteral("From Date Should not be Greater than To Date");
inline const QString kFromAfterToTitle = QStringLiteral("Vlidation Messgae");

// The period check of the production reports: the start date inside the year,
// the end date not after the year's end nor before its start, then the start
// not after the end. The refusal, the focus on the window's date at fault
// (dtpStartDate or dtpEndDate).
std::optional<Refusal> CheckProductionPeriod(const Session& session, const QDate& from,
                                             const QDate& to);

struct ProductionChoice {
    QDate from, to;
    long long prdId = 0;    // 0: every received product
    long long partyId = 0;  // 0: in house (every party)
};

// Replaces the run `runId` of Prdn1 and Prdn2 (core/work_run.h) by a new one:
// the receipts of kinds 180 and 182 of the period (of the product and the
// party, when chosen) in date order, numbered 1, 2, … in Id1, their quantity
// the accepted one (Qty3) of kind 180 and Qty of kind 182; the issues of kinds
// 179 and 181 of the period (of the party), each with the party's stock of
// the material at the start of the period. Every receipt's requirement comes
// from the bill of its product in force on the start date; it goes to the
// earliest issue row of the material, else to a row added for it (dated the
// start date, number " ", nothing issued), which carries the Id1 of the last
// receipt that reached it. Rows no requirement reached are not written.
WriteResult BuildPrdnRun(const Session& session, const ProductionChoice& choice, long long& runId,
                         const RunProgress& progress = {});
// Deletes a run's rows from both tables (the window closing).
WriteResult DeletePrdnRun(const QSqlDatabase& cnWork, long long runId);

// The template run: "RptPrdn.rpt" (detail) or "RptPrdnSum.rpt", the run in
// the main report and in its subreport "Consume", the company's formulas 0 to
// 5 and the heading in slot 6 (naming the party when one is chosen).
ReportRunSettings PrdnReportRun(const Session& session, const ProductionChoice& choice,
                                const QString& partyName, bool detail, long long runId,
                                const PrintOutput& output);

// How the production report tells a failed report run: the error's
// description, number and source, as its computation tells its own.
QString PrdnFailureText(const ReportError& e, const ReportRunSettings& run);

// The company's formulas 0 to 5 the production reports share: name, both
// address lines, city and pin, and the phone numbers ("CompPhone = 'p1,p2'").
void ProductionCompanyFormulas(const Session& session, QMap<int, QString>& formulas);

}  // namespace hal
