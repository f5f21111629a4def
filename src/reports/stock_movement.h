// The stock movement report's run: per product of the ticked groups, its
// opening stock, receipts, issues and closing stock over a period of the
// selected year, optionally valued by one of six methods, with sales,
// excess and shortage, for one location or for pack quantities; one row per
// product in the work table StkMnt under the report window's run number.
// Every figure is read once for all products, not product by product.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "core/row_writer.h"
#include "core/work_run.h"

namespace hal {

class Session;

inline const WorkTable kStockMovementTable{QStringLiteral("StkMnt"), QStringLiteral("StkId")};

// The receipt-note kinds whose last rate values a product that was never bought.
inline const QString kReceiptNoteRateKinds =
    QStringLiteral("3,9,78,88,94,125,126,127,132,166,167,168,169,172,177,199");

// The closing-stock filter.
enum class ClosingFilter { ZeroOrBelow, AboveZero, All, Compare };
enum class QtyComparison { EqualTo = 0, LessThan = 1, GreaterThan = 2 };
// The movement filter (receipts plus issues of the period).
enum class MovementFilter { All, NonMoving, Moved };
// "1. Last Purchase Rate" to "6. FIFO Method".
enum class ValueMethod {
    LastPurchase = 1,
    LastSales,
    MasterPurchase,
    MasterSales,
    RevisedPurchase,
    Fifo
};

struct StockMovementRequest {
    QDate from, to;
    QList<long long> groupIds;  // the ticked groups, in tree order
    long long sourceId = 0;     // products this supplier supplies; 0: all
    bool locationWise = false;  // "Show Location Wise"
    QString location;           // one location; empty: all locations
    ClosingFilter closing = ClosingFilter::All;
    QtyComparison comparison = QtyComparison::EqualTo;
    double filterQty = 0;
    MovementFilter movement = MovementFilter::All;
    bool simple = false;  // "&Simple Report"
    bool withValue = false;
    ValueMethod method = ValueMethod::LastPurchase;
    bool salesQty = false;
    bool excessShortage = false;
    bool packQty = false;
    QString inTypes, outTypes;  // the transaction options' lists
    // The selector with physical stock: receipts and issues by the stock
    // routines' own kinds ("Rec", "Iss"), the opening derived from the
    // closing, the physical stock counted on the end date, the purchase
    // kinds of kPhysStockPurchaseKinds, and every value method falling back
    // on the opening stock's rate.
    bool physicalStock = false;
    // Products listed (each once, at its first place) in place of the
    // ticked groups; an id not of the company or the source is passed over.
    bool byList = false;
    QList<long long> prdIds;
};

// The purchase kinds the selector with physical stock values by.
inline const QString kPhysStockPurchaseKinds =
    QStringLiteral("1,6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,147,150,151,170");

// Replaces the window's run `runId` by a new one (core/work_run.h). The
// figures are read before the work table's transaction opens; a failed read
// or write rolls everything back and leaves the previous run. What the FIFO
// and revised-rate look-ups tell on their way are notes of the result.
WriteResult BuildStockMovementRun(const Session& session, const StockMovementRequest& request,
                                  long long& runId, const RunProgress& progress = {});

// "(Inserting) <number> <description>" under "Information Message".
UserMessage StockMovementFailure(const WriteResult& st);
// A stock run's result as a window tells it (WriteResult::show): the notes
// in order, then the failure as StockMovementFailure reads it.
WriteResult StockRunOutcome(const WriteResult& st);

// One row of a run, as the list windows read it.
struct StockMovementRow {
    long long prdId = 0;
    QString prdName, prdCode, subGroup, mainGroup, location, unit;
    double opQty = 0, rctQty = 0, isuQty = 0, clStk = 0, prdnQty = 0, rate = 0;
    double salQty = 0, salRate = 0, excQty = 0, shrtQty = 0, phyStk = 0;
    // The product's group and main group in the masters (0: none), so that
    // groups of one name stay apart.
    long long groupId = 0, mainGroupId = 0;
};

// The rows of a run by main group, group and product name (groups of one
// name kept apart by their ids). False and st on a failed read.
bool ReadStockMovementRun(const Session& session, long long runId, QList<StockMovementRow>& out,
                          WriteResult& st);

}  // namespace hal
