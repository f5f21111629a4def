// The one engine under every stock routine: the opening quantity of the year
// and the net movement of a period, by product, summed in the database.
// Which kinds count, which quantity and which products are the routine's
// choice; the engine only adds receipts and takes away issues.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

#include "platform/database.h"
#include "platform/told_in_order.h"
#include "platform/write_result.h"
#include "stock/stock_kinds.h"

namespace hal {
class RowWriter;
}

namespace hal::stock {

// Which quantity is summed: the stock quantity of the movement lines
// (SF2.Qty under SF1, OpStk.Qty), the pack quantity of the document lines
// (SPDet.Qty4 under SP, OpStk.Qty4), the work-in-process quantity of the
// production floor (PSF2.Qty under PSF1, OpStkPdn.Qty), the quantity of the
// document lines (SPDet.Qty under SP; no opening of its own) or the accepted
// quantity of the document lines (SPDet.Qty3 under SP; no opening).
enum class Quantity { Stock, Pack, Floor, Document, Accepted };

// The products a sum covers: one product, a set of products (a group), or
// every product (then the sums come per product).
struct ProductScope {
    enum class Kind { One, Set, All } kind = Kind::One;
    long long prdId = 0;
    QList<long long> prdIds;

    static ProductScope one(long long id) { return {Kind::One, id, {}}; }
    static ProductScope set(const QList<long long>& ids) { return {Kind::Set, 0, ids}; }
    static ProductScope all() { return {Kind::All, 0, {}}; }
};

// A period's movements: lines of the company and year dated from `from`
// (inclusive) to `until` (exclusive), compared by calendar day.
struct MovementRequest {
    Quantity quantity = Quantity::Stock;
    ProductScope products;
    int newId = 0;
    int oldId = 0;
    QDate from;
    QDate until;
    KindLists kinds;
    int section = 0;                  // above 0: only lines of that storage section
    bool sectionAdjustments = false;  // also kind 283, by the sign of each line
    std::optional<long long> party;   // only headers that name this party (PartyId, SP.Act1Id)
};

// Sums by product id; a product without rows is absent (its sum is 0).
// An error leaves the sums empty.
struct Sums {
    QHash<long long, double> byProduct;
    std::optional<DbError> error;
};

// The sum over every product.
double totalOf(const QHash<long long, double>& byProduct);

// A reader that asks the same sums again and again (a window open on a
// product) passes its kept statements on cn as `kept`: each statement is
// then prepared once instead of at every sum.

// Receipts less issues of the period.
Sums movementSums(const QSqlDatabase& cn, const MovementRequest& request,
                  RowWriter* kept = nullptr);
// The same sums, to the last bit, for one product over one day (`until` the
// day after `from`) of the stock or the floor: read by the day's headers, so
// a product with many lines over the year costs what the day holds, not what
// the year does. Any other request is movementSums itself.
Sums dayMovementSums(const QSqlDatabase& cn, const MovementRequest& request,
                     RowWriter* kept = nullptr);

// The opening stock of the year (every OpStk row of the products, whatever
// its kind), limited to one storage section when section is above 0.
Sums openingSums(const QSqlDatabase& cn, Quantity quantity, const ProductScope& products, int newId,
                 int oldId, int section = 0, RowWriter* kept = nullptr);

// The opening stock of the products lying with one party (OpStkPrty.Qty of
// that ActId).
Sums partyOpeningSums(const QSqlDatabase& cn, const ProductScope& products, int newId, int oldId,
                      long long partyId);

enum class GroupLevel { Group, MainGroup };  // PrdGrpId, PrdGrpMnId

// The products that the masters file (cnMst) places in a group or a main
// group; on a failed read, no products and st fails.
ProductScope groupProducts(const QSqlDatabase& cnMst, GroupLevel level, long long groupId,
                           WriteResult& st);

// A failure as the library words it: the routine's label and the
// description, then (full) a blank, the number, a blank and the source.
QString labelledText(const QString& label, const DbError& e, bool full = true);

// The same as an "Information message" to show.
UserMessage labelledReport(const QString& label, const DbError& e, bool full = true);

// Dates as the year file stores them.
QString isoDate(const QDate& date);

// The condition on `column` that keeps the scope's products, its values
// appended: a set is one bound JSON array, however large.
QString productCondition(const QString& column, const ProductScope& scope, QVariantList* values);

// "?, ?, …" for the kinds, their values appended to `values`.
QString kindPlaceholders(KindList kinds, QVariantList* values);

// The first row of a read, positioned on it; nothing when there is none or
// the read failed (then st fails with the reason).
std::optional<QSqlQuery> firstRow(const QSqlDatabase& cn, const QString& sql,
                                  const QVariantList& values, WriteResult& st);

}  // namespace hal::stock
