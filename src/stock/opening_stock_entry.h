// What the opening-stock window shows and computes: the products of a chosen
// product group, the stored opening-stock lines of those products (of the
// store or of one party), how a line's two quantities, rate and amount follow
// each other, and the lines a save writes.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "core/year_context.h"
#include "platform/write_result.h"
#include "stock/opening_stock.h"

namespace hal {

struct OpeningProduct {
    long long id = 0;
    QString code, name;
    long long unit1Id = 0;
    long long unit2Id = 0;  // 0: the product has no second unit
    double unitConv = 0.0;  // second units per first unit; 0 when none
};

// The products a Show lists, by name, and the filter its lines and the print
// take: "NOT" for every product of the company, the ids joined by "," for a
// group's products, empty when the group has none.
struct OpeningProductList {
    QList<OpeningProduct> products;
    QString strPrdList;
    QHash<long long, int> indexById;  // position in products
    const OpeningProduct* byId(long long id) const;
};

inline const QString kEveryProduct = QStringLiteral("NOT");

// The company's products of the sub group (when above 0), else of the main
// group (when above 0), else every product. A group id below 0 (a group
// name typed that names no group) lists nothing.
OpeningProductList loadOpeningProducts(const YearContext& session, long long mainGroupId,
                                       long long subGroupId, WriteResult& st);

// The company's product of the id, also one outside the shown group (a line
// typed by code or name); nothing when there is none or the read failed.
std::optional<OpeningProduct> openingProductOf(const YearContext& session, long long prdId);

// A stored line with the names it shows.
struct OpeningShownLine {
    OpeningStockLine stored;
    QString code, name, unitName, unit1Name;
};

// The stored lines of the shown products (kind 85, RefId 1, the session's
// company and year), in the table's order; of the party for the party
// table. Nothing for an empty product list.
QList<OpeningShownLine> loadOpeningLines(const YearContext& session, OpeningStockTable table,
                                         const OpeningProductList& products, long long partyId,
                                         WriteResult& st);

// --- one grid line's figures, as the cells show them
struct OpeningCells {
    QString qty, qty2, rate, amount;
};

// A product chosen for a line: quantity 1, the second quantity 1 x the
// factor, the rate and amount as plain numbers.
OpeningCells proposedOpeningCells(double unitConv, double rate);
// The first quantity typed: the second follows by the factor, the amount by
// the rate. Nothing for a quantity of 0 (or no number): refused.
std::optional<OpeningCells> firstQtyTyped(const OpeningCells& now, const QString& typed,
                                          double unitConv);
// The second quantity typed; with `reverse` the first follows it through the
// factor (a factor of 0 gives no first quantity: only the second changes).
// Nothing for a quantity of 0: refused.
std::optional<OpeningCells> secondQtyTyped(const OpeningCells& now, const QString& typed,
                                           double unitConv, bool reverse);
// The rate typed: the amount follows. The amount typed: the rate follows;
// nothing when the quantity is 0 and no rate can follow. An empty text
// changes nothing (nothing returned) in both.
std::optional<OpeningCells> rateTyped(const OpeningCells& now, const QString& typed);
std::optional<OpeningCells> amountTyped(const OpeningCells& now, const QString& typed);

// The totals of the lines: quantity and amount, two decimals.
struct OpeningTotals {
    QString qty, amount;
};
OpeningTotals openingTotals(const QList<OpeningCells>& lines);

// The line a save writes for a grid line. A stored line (storedId above 0)
// that was not edited since Show keeps its stored figures as stored; any
// other takes the cells' numbers.
struct OpeningGridLine {
    long long storedId = 0;
    long long prdId = 0;
    long long unitId = 0, unitId1 = 0;
    OpeningCells cells;
    bool edited = false;
};
OpeningStockLine openingLineToSave(const OpeningGridLine& line, const OpeningStockLine* stored);

inline const QString kOpeningPartyChanged =
    QStringLiteral("The party has been changed. Please Show again.");
inline const QString kOpeningSelectParty = QStringLiteral("Please select the party.");
inline const QString kOpeningDuplicate = QStringLiteral("This product is already selected!");
inline const QString kReverseQtyQuestion =
    QStringLiteral("Do you want to reverse calculate the First Qty ?");

}  // namespace hal

// Plain values and implicitly shared strings: a growing list moves them as bytes.
Q_DECLARE_TYPEINFO(hal::OpeningProduct, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(hal::OpeningShownLine, Q_RELOCATABLE_TYPE);
