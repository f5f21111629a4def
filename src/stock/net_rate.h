// The price of one unit of a product on a stored bill (SP/SPDet) or order
// (SPOrd/SPOrdDet), with its duties and charges, and the bill amounts of
// stored documents. The line of a product is its first line by SrNo; an
// empty column counts 0. A failed read gives 0 and, in the forms that take
// one, fails the WriteResult.
#pragma once

#include <QSqlDatabase>

#include "platform/database.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

// GetNetPrdRate's source: a bill (docId an SPId) or an order (an SPOrdId).
constexpr int kNetRateBill = 1;
constexpr int kNetRateOrder = 2;
// Its way of computing: the line's rate with excise and the order's
// percentage charges; any other flag gives the landed rate (the line's net
// amount per unit plus the header's charges spread over every unit).
constexpr int kRateBased = 1;

// The percentage rates of an order's header (a bill's are all 0).
struct OrderRates {
    double etRate = 0.0, packChrgRate = 0.0, lessOthRate = 0.0, sTaxRate = 0.0;
};
// The rate-based unit rate of a line of `rate` with excise at edRate: the
// excise with entry tax on it, packing, less others on the rate, then sales tax.
double rateBasedUnitRate(double rate, double edRate, const OrderRates& header);

// The unit rate of the product's line; 0 when the document, its lines or a
// line of the product is missing, and for a landed rate of a line or a
// document without quantity. The company and year are not read: the id
// alone names the document.
double GetNetPrdRate(long long docId, long long prdId, const QSqlDatabase& cnYear, int newId,
                     int oldId, int mode, int flag, WriteResult& st);
double GetNetPrdRate(long long docId, long long prdId, const QSqlDatabase& cnYear, int newId,
                     int oldId, int mode, int flag);

// The landed unit rate (GetNetPrdRate with a flag other than 1).
double GetLandedPrdRate(long long docId, long long prdId, const QSqlDatabase& cnYear, int mode);

// The latest purchase order or buying requisition (kinds 2 and 5) of the
// company and year with a line of the product, dated on or before upTo when
// it is valid: the latest date, then the highest SPOrdId. 0 when none.
long long latestOrderId(const QSqlDatabase& cnYear, int newId, int oldId, long long prdId,
                        const QDate& upTo, WriteResult& st);
long long latestOrderId(const QSqlDatabase& cnYear, int newId, int oldId, long long prdId,
                        const QDate& upTo);

// The rate-based order rate of the product on its latest order (no date bound).
double GetLastOrdRate(int newId, int oldId, long long prdId, const QSqlDatabase& cnYear);

// The bill amount of a stored document: its lines' quantity times rate less
// both discounts, and the header's taxes and charges less its discounts,
// plus the round-off.
Money GetDocBillAmt(const QSqlDatabase& cnYear, long long spId);

// The bill amounts of the company's documents of a kind in the year whose
// delivery terms begin with "1" (flag 1) or do not (any other flag).
Money GetKindBillTotal(const QSqlDatabase& cnYear, int newId, int oldId, int docId, int flag);

}  // namespace hal
