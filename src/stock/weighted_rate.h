// The daily weighted-average rate of a product (WTRate of the year file: one
// row per company, product and day), kept up to date by the saves of stock
// documents and read by valuation.
//
// A receipt (mode 1) sets the day's rate to the moving weighted average of
// the stock before the day at the rate of the latest earlier day (or the
// opening-stock rate), and the day's receipts at the net rate of the latest
// purchase order or requisition; an issue (mode 2) on a day without a row
// gives the day the earlier rate and leaves a day's computed rate as it is.
// Modes 3 and 4 only correct the day's quantity (BalQty) of an existing row.
#pragma once

#include <QDate>
#include <QHash>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal {

constexpr int kWTReceipt = 1;
constexpr int kWTIssue = 2;
constexpr int kWTReverseReceipt = 3;  // BalQty less the quantity, rate untouched
constexpr int kWTReverseIssue = 4;    // BalQty plus the quantity, rate untouched

// The title the failures of UpdateWTRate are shown under.
inline const QString kUpdatingRatesTitle = kTitleInformative;

// Updates the product's row of the day (only the date of wtDate counts) on
// the session's year connection, for its company and year. Inside a
// transaction the caller holds on that connection it joins it, and its work
// stands or falls with the caller's; otherwise it is a transaction of its
// own. A failure takes back everything the call wrote and comes back as a
// refusal worded "(Updating rates) ..." for the caller to show.
WriteResult UpdateWTRate(const YearContext& session, const QDate& wtDate, long long prdId, int mode,
                         double qty);

// The rate of the product's first opening-stock row of the session's
// company and year; 0 when it has none or when the read fails (st failed).
double GetOpStkRate(const YearContext& session, long long prdId, WriteResult& st);

// GetOpStkRate of every product at once, for routines that value them all:
// one read instead of one per product. A product absent from the result has
// no opening-stock row (its rate is 0). A failed read gives nothing and fails st.
QHash<long long, double> openingStockRates(const YearContext& session, WriteResult& st);

// The opening rate the stock reports fall back on, of every product at once:
// the rate of its first row of the opening-stock kinds (84, 85, 98, 99) of
// the session's company and year, in OpStk or in the opening stock by
// product number (OpStkPrdNo). Absent: no such row. A failed read gives
// nothing and fails st.
enum class OpeningRateTable { Stock, ProductNumbers };
QHash<long long, double> openingKindRates(const YearContext& session, OpeningRateTable table,
                                          WriteResult& st);

// The rate-based net rate of the product on its latest purchase order or
// buying requisition dated on or before `date`; 0 when there is none or a
// read fails (st failed).
double GetLastOrdNetRate(const YearContext& session, long long prdId, const QDate& date,
                         WriteResult& st);

// The weighted-average rate of the product on a day: its latest row dated on
// or before the day; 0 when none or when the read fails.
double weightedRateOn(const YearContext& session, long long prdId, const QDate& date);

}  // namespace hal
