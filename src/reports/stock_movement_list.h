// What the stock movement list windows show of a run: the detail list
// (LVWStkMnt) and the simple or location-wise list (LVWStkMntSmpl), each by
// main group and group with their totals and a grand total, as a list model
// that the window shows, prints and exports, with the style of each line.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/list_view_model.h"
#include "reports/stock_movement.h"

namespace hal {

// The options of the report window that made the run.
struct StockListOptions {
    QDate from, to;
    bool withValue = false;
    bool fifo = false;  // the run's Rate holds the value of the closing stock
    bool salesQty = false;
    bool excessShortage = false;
    bool packQty = false;
};

enum class StockListStyle {
    Separator,
    MainGroup,  // bold blue
    Group,      // bold magenta
    Product,
    GroupTotal,  // "  Sub group Total", bold magenta
    MainTotal,   // "Main group Total", bold blue
    GrandTotal,  // "Grand Total", bold black
};

struct StockMovementList {
    ListViewModel model;
    QList<StockListStyle> styles;  // one per row of the model
};

// A product line of a list grouped by main group and group: the names and
// ids it is grouped by, its cells after the product column and the figures
// the totals add up.
struct GroupedListRow {
    QString mainGroup, subGroup, prdName;
    long long mainGroupId = 0, groupId = 0;
    QStringList cells;
    QList<double> figures;
};

// A grouped list's columns and its total lines' cells from the totals.
struct GroupedListShape {
    QList<ListColumn> columns;
    int figures = 0;
    std::function<QStringList(const QList<double>& totals)> total;
};

// The lines of a grouped list: a blank line before each new group after the
// first product, the main group (bold blue) and the group (bold magenta)
// names, the product lines ("    " and the name), "  Sub group Total" and
// "Main group Total" after each group and main group, and "Grand Total".
StockMovementList GroupedStockList(const QList<GroupedListRow>& rows, const GroupedListShape& shape,
                                   const QString& heading);

inline const QString kStockMovementCaption = QStringLiteral("Stock Movement");

// " Stock Movement  From : <dd/MM/yyyy> To : <dd/MM/yyyy>  ", and "(Pack Qty)"
// in the detail list of a pack-quantity run.
QString StockMovementHeading(const StockListOptions& options, bool detail);

// The detail list: product, code, unit, opening, production (hidden),
// receipts, issues, closing, value, sales quantity and value, product id
// (hidden), excess and shortage; columns a run did not ask for are 0 wide.
StockMovementList StockMovementDetailList(const QList<StockMovementRow>& rows,
                                          const StockListOptions& options);

// The simple list: product, code, unit, location, closing stock, value and
// product id (hidden).
StockMovementList StockMovementSimpleList(const QList<StockMovementRow>& rows,
                                          const StockListOptions& options);

}  // namespace hal
