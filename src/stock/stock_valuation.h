// Two valuation routines: the moving weighted-average rate of one product
// over the documents and orders the company chose for it, and the value of
// the stock of every product (or of one group) on a date by a chosen rate.
#pragma once

#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/year_context.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

class Session;

// The sales kinds whose last rate values stock at the sales rate.
inline const QString kSalesRateKinds =
    QStringLiteral("2,5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,146,148,161,165");
// The kinds whose last rate is the valuation's last resort: kind 147, and the
// receipts from production (by document and by bill of material), so that a
// product made in the firm, never bought and without opening stock, is
// valued at the rate its latest production receipt gives it.
inline const QString kLastResortRateKinds = QStringLiteral("147,180,182");

// What a weighted-average computation leaves out: the document (family 1, an
// SPId) or order (family 2, an SPOrdId) being rated itself.
constexpr int kLeaveOutNone = 0;
constexpr int kLeaveOutDocument = 1;
constexpr int kLeaveOutOrder = 2;

// The moving weighted-average rate of the product up to `date` (inclusive),
// from its first opening-stock row and the movements of the kinds chosen in
// the company's weighted-average settings (session.cnSet): document lines
// whose kind the catalogue marks IN or OUT, and order and schedule lines by
// the families chosen. Receipts count at their net rate, issues lower the
// quantity and keep the rate. The movements are put in order in the work
// database (cnWork) under a run number taken inside the computation's own
// transaction there, so that two running copies never share a run; the run's
// rows are removed when it ends. The answer is positive, to two decimals.
// A failure gives 0 and fails st.
double GetWeightedAvgRate(const YearContext& session, int newId, int oldId, long long prdId,
                          const QDate& date, const QSqlDatabase& cnDat, const QSqlDatabase& cnWork,
                          long long leaveOutId, int leaveOutFamily, WriteResult& st);

// The products with a document line of one of the kinds (a list such as
// "1,6,8") in the selected company and year, whatever its date: the only
// products whose last rate of those kinds can be other than 0, so that a
// routine valuing every product asks for the rates of these alone. A failed
// read gives nothing and fails st.
QSet<long long> productsWithLinesOf(const YearContext& session, const QSqlDatabase& cnDat,
                                    const QString& kinds, WriteResult& st);

// Valuation methods of GetClosingStockValue.
constexpr int kValueLastPurchase = 1;
constexpr int kValueLastSales = 2;
constexpr int kValueMasterPurchase = 3;
constexpr int kValueMasterSales = 4;
constexpr int kValueRevisedPurchase = 5;

// Progress over the products: (done, total).
using ValuationProgress = std::function<void(int done, int total)>;

// The value of the stock of the selected company's products (of one group
// when groupId is above 0) on `date`: each product's stock ("OP" before the
// date, "CL" at its end) above 0 times its rate by the method; purchase-rate
// methods fall back to the opening-stock rate and then to the last rate of
// kind 147. "OP" on the year's first day for every group is the sum of the
// opening quantities times their rates. A failed read of the products or of
// that sum fails st and gives 0; any other failed read counts 0 and is a
// note of st, in the order it came.
Money GetClosingStockValue(const Session& session, const QSqlDatabase& cnMst,
                           const QSqlDatabase& cnDat, const QDate& date, int method,
                           long long groupId, const QString& opOrCl, WriteResult& st,
                           const ValuationProgress& progress = {});

}  // namespace hal
