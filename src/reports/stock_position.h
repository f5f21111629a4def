// The stock position report's run: per product of the ticked groups (or of
// one supplier), its closing stock on one date beside its minimum and
// maximum levels, with the shortfall below the minimum (Dificit) and the
// excess above the maximum (OverStk); one row per shown product in the work
// table StkPos under the report window's run number. The stock of every
// product is read at once, not product by product.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"
#include "reports/stock_movement_list.h"

namespace hal {

class Session;

inline const WorkTable kStockPositionTable{QStringLiteral("StkPos"), QStringLiteral("StkPosId")};

// The six options that choose the shown products, in the window's order.
enum class PositionFilter { ZeroOrBelow, AboveZero, All, Compare, MinimumOnly, ExcessOnly };

struct StockPositionRequest {
    QDate asOn;
    QList<long long> groupIds;  // the ticked groups, in tree order
    long long sourceId = 0;     // products this supplier supplies; 0: all
    PositionFilter filter = PositionFilter::All;
    QtyComparison comparison = QtyComparison::EqualTo;
    double filterQty = 0;
};

// A product's shortfall and excess: below the minimum the shortfall alone;
// otherwise above the maximum the excess. An empty (null) level takes part
// in neither comparison; a level of 0 is a level.
struct StockShortfall {
    double dificit = 0, overStk = 0;
};
StockShortfall StockPositionShortfall(double balance, const QVariant& minLevel,
                                      const QVariant& maxLevel);

// Whether the option shows a product of this balance and these levels (an
// empty level counting as 0 here).
bool StockPositionShown(const StockPositionRequest& request, double balance,
                        const QVariant& minLevel, const QVariant& maxLevel);

// Replaces the window's run `runId` by a new one (core/work_run.h): the
// stock is read before the work table's transaction opens; a failed read or
// write rolls everything back and leaves the previous run.
WriteResult BuildStockPositionRun(const Session& session, const StockPositionRequest& request,
                                  long long& runId, const RunProgress& progress = {});

struct StockPositionRow {
    long long prdId = 0;
    QString prdName, subGroup, mainGroup, unit;
    double balStk = 0, minLevel = 0, maxLevel = 0, dificit = 0, overStk = 0;
};

// The rows of a run by main group, group and product name.
bool ReadStockPositionRun(const Session& session, long long runId, QList<StockPositionRow>& out,
                          WriteResult& st);

// The list window's lines (LVWStkPos): heading " Stock position  As On
// Date : <dd/MM/yyyy>", products by main group and group with their totals
// of balance, shortfall and excess, and a grand total.
StockMovementList StockPositionList(const QList<StockPositionRow>& rows, const QDate& asOn);

inline const QString kStockPositionCaption = QStringLiteral("Stock Position");

// "\RptStkPos.rpt" for the run: its selection ("{StkPos.StkPosId} = <run>",
// and " And {PrdSource.ActId} = <supplier>"), the company as formulas 1 to
// 5, "RptHdng", "PrdSource" and "Note" as 6 to 8 and the supplier's id for
// the template's join as 9; the masters at 0, 1, 3 and 4, the work database
// at 2. "&File" writes the typed name into the data folder.
struct StockPositionPrint {
    long long runId = 0;
    QDate asOn;
    long long sourceId = 0;
    QString sourceText;
    PrintOutput output;
};
ReportRunSettings StockPositionReportRun(const Session& session, const StockPositionPrint& print);

}  // namespace hal
