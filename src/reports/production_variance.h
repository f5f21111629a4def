// The production report with variance and the material consumption of
// process-out. Variance: for the production documents made from a bill of
// material, one row per receipt line (produced, rejected, net, rejection
// percentage) and one per issue line (consumed, what the bill requires for
// the quantity produced, the variance), in TmpPrdVar. Process-out: for the
// goods one party sent back on process-return receipt notes (kind 126), one
// header per line with the accepted quantity in TmpPOut1 and under it, in
// TmpPOut2, what the product's bill implies of each input.
#pragma once

#include <QDate>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

inline const WorkTable kPrdVarTable{QStringLiteral("TmpPrdVar"), QStringLiteral("TmpId")};
inline const WorkTable kProcOutTable{QStringLiteral("TmpPOut1"), QStringLiteral("TmpId")};
inline const QString kEnterBatchText = QStringLiteral("Enter Batch No.");
inline const QString kSelectPartyNameText = QStringLiteral("Please select party name.");

struct VarianceChoice {
    QDate from, to;  // whole calendar months: the start's month to the end's
    bool byBatch = false;
    QString batchNo = {};   // compared trimmed and in capitals
    long long prdId = 0;    // 0: all products
    long long partyId = 0;  // process-out: the party
};

// The first and the last day of the months a date range covers.
QDate VarianceFirstDay(const QDate& from);
QDate VarianceLastDay(const QDate& to);

// Replaces the variance run `runId` (core/work_run.h). Documents of kinds
// 179 to 182 not made from a bill (File1Id naming no bill with lines) give no
// row; a receipt line gives one when its product is the bill's output, an
// issue line when the bill lists the material (its first line of it). Both
// kinds of row carry the bill's output product in OPPrdId, so a report of one
// product keeps its consumption. A failure rolls the run back.
WriteResult BuildVarianceRun(const Session& session, const VarianceChoice& choice, long long& runId,
                             const RunProgress& progress = {});

// Replaces the process-out run `runId` (TmpPOut1 and its TmpPOut2 rows). Each
// received product takes one bill: its newest (largest BOM1Id), the one the
// job-work reconciliation takes; a product without a bill is left out.
WriteResult BuildProcessOutRun(const Session& session, const VarianceChoice& choice,
                               long long& runId, const RunProgress& progress = {});
WriteResult DeleteProcessOutRun(const QSqlDatabase& cnWork, long long runId);

// The template runs: "RptPrdVar.rpt"; "RptProcOut.rpt" (detail, Report-1) or
// "RptProcOut2.rpt" (summary, Report-2) with the title in slot 6.
ReportRunSettings VarianceReportRun(const Session& session, const VarianceChoice& choice,
                                    long long runId, const PrintOutput& output);
ReportRunSettings ProcessOutReportRun(const Session& session, const VarianceChoice& choice,
                                      const QString& partyName, bool detail, long long runId,
                                      const PrintOutput& output);

}  // namespace hal
