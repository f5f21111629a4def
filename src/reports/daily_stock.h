// The daily stock account of finished goods kept for central excise: for one
// product or for all together, the year's receipts from production and its
// sales invoices in date order with a running balance, and for each sale its
// assessable value, duty and cesses. One row per document line in the work
// table TmpDStock under the window's run number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"

namespace hal {

class Session;

inline const WorkTable kDailyStockTable{QStringLiteral("TmpDStock"), QStringLiteral("TmpId")};
inline const QString kDailyStockTemplate = QStringLiteral("RptDStoct1.rpt");

// Replaces the window's run `runId` by a new one (core/work_run.h): every
// line of kinds 180 and 182 (receipts from production) and 161 and 165
// (sales invoices) of the year file, whatever its date, of the product
// (0: of all products, as one sequence with one balance). The balance starts
// at nought: opening stock is not part of it. The lines are read before the
// work table's transaction opens; a failed read or write keeps the previous
// run.
WriteResult BuildDailyStockRun(const Session& session, long long prdId, long long& runId,
                               const RunProgress& progress = {});

struct DailyStockRow {
    long long prdId = 0;
    QDate docDate;
    double balance = 0, qty1 = 0, tQty1 = 0, qty2 = 0, tQty2 = 0;
    double amt1 = 0, exRate = 0, exAmt = 0, amt2 = 0;
    double etRate = 0, etAmt = 0, heRate = 0, heAmt = 0;
    QString remark;
};
// The rows of a run in the order they were written.
bool ReadDailyStockRun(const Session& session, long long runId, QList<DailyStockRow>& out,
                       WriteResult& st);

// The template run over the rows of the run within the period whose stored
// duty is positive; the company's formulas 0 to 5; the work database as data
// file 0 and the company masters as data file 1.
ReportRunSettings DailyStockReportRun(const Session& session, long long runId, const QDate& from,
                                      const QDate& to);

}  // namespace hal
