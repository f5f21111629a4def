// The stock valuation report and the fast, slow and non-moving items
// reports: one run design over the work table TempTbl1. Per product of the
// company (or of one group), in name order: a quantity (the closing stock,
// or for non-moving items the opening stock of the period), a rate by one
// of the valuation methods and the movement of the period. Every figure is
// read once for all products.
#pragma once

#include <QDate>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

inline const WorkTable kStockValueTable{QStringLiteral("TempTbl1"), QStringLiteral("TempTbl1Id")};

enum class StockValueReport { Valuation, FastMoving, SlowMoving, NonMoving };

// The valuation report's purchase kinds: the purchase kinds and kind 147.
inline const QString kValuationPurchaseKinds =
    QStringLiteral("1,6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,147,150,151,170");

inline const QString kAsOnAfterTodayText =
    QStringLiteral("As on Date is greater than currrent date");
inline const QString kSelectGroupText = QStringLiteral("Please select the product group name.");

struct StockValueRequest {
    StockValueReport report = StockValueReport::Valuation;
    // The valuation report's as-on date is `to`; `from` is the moving items'.
    QDate from, to;
    long long groupId = 0;  // 0: every product of the company
    // LastPurchase to RevisedPurchase (the moving items: to MasterSales).
    ValueMethod method = ValueMethod::LastPurchase;
};

// Replaces the window's run (core/work_run.h). Valuation: every product with
// its closing stock on the as-on date. Fast and slow: every product with its
// closing stock on the to-date and its receipts plus issues of the period
// (each and the sum in single precision). Non-moving: only products that
// neither received nor issued, with their stock before the from-date. The
// purchase methods fall back on the opening-stock rate, and in the
// valuation report then on the newest line of kind 147. What the revised-rate
// look-ups tell on their way are notes of the result, shown before a failure.
WriteResult BuildStockValueRun(const Session& session, const StockValueRequest& request,
                               long long& runId, const RunProgress& progress = {});

// "RptStkVal.rpt" over the run: "{tempTbl1.TempTbl1Id} = <run>", the company
// as formulas 1 to 5, the heading as 6, the fast and slow reports' sort
// field 0 on TotQty; the masters at 0 and 1, the work database at 2; "File"
// writes the typed name into the data folder.
struct StockValuePrint {
    long long runId = 0;
    StockValueReport report = StockValueReport::Valuation;
    QDate from, to;
    PrintOutput output;
};
ReportRunSettings StockValueReportRun(const Session& session, const StockValuePrint& print);
// The fast report's "-{TempTbl1.TotQty}", the slow report's
// "+{TempTbl1.TotQty}"; empty for the others.
QString StockValueSortField(StockValueReport report);
// Runs the report on `runner` with its sort field.
ReportError ProduceStockValueReport(ReportRunner& runner, const Session& session,
                                    const StockValuePrint& print);

}  // namespace hal
