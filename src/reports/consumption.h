// The consumption report: every line of the issues to production (kind 179)
// and of the dispatches for process (kind 130) of a period, of one product or
// of all, each at the product's weighted-average rate on its document's date.
// One row per line in the work table Cons under the window's run number; the
// detail and summary templates read quantity and rate from there.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

inline const WorkTable kConsumptionTable{QStringLiteral("Cons"), QStringLiteral("ConsId")};
inline const QString kConsumptionTemplate = QStringLiteral("RptCons.rpt");
inline const QString kConsumptionSummaryTemplate = QStringLiteral("RptConsSum.rpt");

// Replaces the window's run `runId` (core/work_run.h) by the lines of kinds
// 179 and 130 of the selected company and year dated from `from` to `to`
// (both included), of the product `prdId` (0: every product), in date order.
// Each row carries the rate of the product's newest weighted-rate row dated
// on or before its document's date, 0 when there is none; lines and rates are
// read in one query before the work table's transaction opens. A failed read
// or write keeps the previous run.
WriteResult BuildConsumptionRun(const Session& session, const QDate& from, const QDate& to,
                                long long prdId, long long& runId,
                                const RunProgress& progress = {});

struct ConsumptionRow {
    QDate date;
    QString number;  // prefix and number joined without a blank
    long long prdId = 0;
    double qty = 0, rate = 0;
    bool operator==(const ConsumptionRow&) const = default;
};
// The rows of a run in the order they were written.
bool ReadConsumptionRun(const Session& session, long long runId, QList<ConsumptionRow>& out,
                        WriteResult& st);

// The template run over a run: the detail or the summary template, the
// company's name, address lines and city in slots 1 to 4, the title with
// both dates as dd-MMM-yyyy in slot 7, the work database in data file 0 and
// the company masters in 1 to 3.
ReportRunSettings ConsumptionReportRun(const Session& session, long long runId, const QDate& from,
                                       const QDate& to, bool summary, const PrintOutput& output);

}  // namespace hal
