/*
 * Turns the rows of a stock movement run into the lines of a list window, with headings, subtotals
 * and a grand total. The detail and simple lists each describe their columns and supply two
 * functions, one making a product line's cells and figures, the other a total line's cells.
 * buildList applies the first to each row, and GroupedStockList walks the result once, comparing
 * neighbours to find where groups begin and end. Rows must therefore arrive sorted by main group
 * and group. Figures are matched by position alone, so a list's two functions and its figure count
 * must change together.
 */
#include "reports/stock_movement_list.h"

#include <functional>

#include "core/values.h"
#include "platform/money.h"
#include "printing/text_primitives.h"

namespace hal {

namespace {

QString figure(double value) {
    return FormatAmount(value, 2);
}

// The value a product line shows: with FIFO the run's value, otherwise the
// closing stock at the rate when there is stock, else 0.
double shownValue(const StockMovementRow& r, bool fifo) {
    // With FIFO the rate field already holds the value and must not be multiplied again. Otherwise
    // a closing stock of 4 at 2.5 gives 10, while -3 at 2.5 gives 0.
    const double value = fifo ? r.rate : (r.clStk > 0 ? r.clStk * r.rate : 0.0);
    // Rounding comes before totalling, so the value totals add what the lines show: two lines
    // worth 1.004 show 1.00 each and total 2.00, not 2.01.
    return roundHalfAway(value, 2);
}

// Id and name must both agree, so two main groups of one name stay apart; case and outer spaces
// make no difference.
bool sameMain(const GroupedListRow& a, const GroupedListRow& b) {
    return a.mainGroupId == b.mainGroupId &&
           a.mainGroup.trimmed().compare(b.mainGroup.trimmed(), Qt::CaseInsensitive) == 0;
}

// Includes the main group, so a change of main group also ends the group, even where the group's
// own id and name carry on.
bool sameGroup(const GroupedListRow& a, const GroupedListRow& b) {
    return sameMain(a, b) && a.groupId == b.groupId &&
           a.subGroup.trimmed().compare(b.subGroup.trimmed(), Qt::CaseInsensitive) == 0;
}

// A stock movement list's own columns: what a product line holds, its
// figures to total, and the cells of a total line from the totals.
struct ListShape {
    // The product column is counted here, but product and total return only the cells after it,
    // one fewer than the columns.
    QList<ListColumn> columns;
    std::function<QStringList(const StockMovementRow&, QList<double>* figures)> product;
    std::function<QStringList(const QList<double>& totals)> total;
    // Must equal the number of figures that product writes, since the totals are sized and indexed
    // by it.
    int figures = 0;
};

// Rows and styles grow together here; appending to only one would shift the style of every later
// line.
void addLine(StockMovementList& list, StockListStyle style, const QString& first,
             const QStringList& cells, bool bold) {
    list.model.rows.append({first, bold, cells});
    list.styles.append(style);
}

StockMovementList buildList(const QList<StockMovementRow>& rows, const ListShape& shape,
                            const QString& heading) {
    QList<GroupedListRow> lines;
    for (const StockMovementRow& r : rows) {
        GroupedListRow line{r.mainGroup, r.subGroup, r.prdName, r.mainGroupId, r.groupId, {}, {}};
        line.cells = shape.product(r, &line.figures);
        lines.append(line);
    }
    return GroupedStockList(lines, {shape.columns, shape.figures, shape.total}, heading);
}

}  // namespace

StockMovementList GroupedStockList(const QList<GroupedListRow>& rows, const GroupedListShape& shape,
                                   const QString& heading) {
    StockMovementList list;
    list.model.tag = heading + u'~';
    list.model.columns = shape.columns;
    // The first column's text is passed to addLine separately, so the 14 columns of the detail
    // list need 13 blanks. A shape needs at least its product column.
    const QStringList blanks(int(shape.columns.size()) - 1, QString());
    QList<double> group(shape.figures, 0.0), main(shape.figures, 0.0), grand(shape.figures, 0.0);
    int productLines = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const GroupedListRow& r = rows[i];
        // Only the previous row is looked at: a group that came back later in unsorted rows would
        // get a second heading and a second total.
        const bool newMain = i == 0 || !sameMain(rows[i - 1], r);
        const bool newGroup = newMain || !sameGroup(rows[i - 1], r);
        if (newGroup && productLines > 0)
            addLine(list, StockListStyle::Separator, QString(), blanks, false);
        if (newMain) addLine(list, StockListStyle::MainGroup, r.mainGroup.trimmed(), blanks, true);
        if (newGroup)
            addLine(list, StockListStyle::Group, QStringLiteral("  ") + r.subGroup, blanks, true);
        addLine(list, StockListStyle::Product, QStringLiteral("    ") + r.prdName.trimmed(),
                r.cells, false);
        ++productLines;
        // Each product is added to all three levels at once; the group and main totals are cleared
        // after they are written, the grand total runs on.
        for (int f = 0; f < shape.figures; ++f) {
            group[f] += r.figures[f];
            main[f] += r.figures[f];
            grand[f] += r.figures[f];
        }
        const bool last = i + 1 == rows.size();
        // Testing for the last row first keeps the look at the next row in range. The group total
        // comes before the main group total because a change of main group ends both.
        if (last || !sameGroup(r, rows[i + 1])) {
            addLine(list, StockListStyle::GroupTotal, QStringLiteral("  Sub group Total"),
                    shape.total(group), true);
            group.fill(0.0);
        }
        if (last || !sameMain(r, rows[i + 1])) {
            addLine(list, StockListStyle::MainTotal, QStringLiteral("Main group Total"),
                    shape.total(main), true);
            main.fill(0.0);
        }
    }
    // Written even when there are no rows; the list is then this single line with zero totals.
    addLine(list, StockListStyle::GrandTotal, QStringLiteral("Grand Total"), shape.total(grand),
            true);
    return list;
}

QString StockMovementHeading(const StockListOptions& o, bool detail) {
    QString heading = QStringLiteral(" Stock Movement  From : ") +
                      o.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" To : ") +
                      o.to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
    if (detail && o.packQty) heading += QStringLiteral("(Pack Qty)");
    return heading;
}

StockMovementList StockMovementDetailList(const QList<StockMovementRow>& rows,
                                          const StockListOptions& o) {
    // A width of 0 hides a column but keeps its place, so the cells line up whichever options are
    // set.
    const double value = o.withValue ? 1200 : 0;
    const double sales = o.salesQty ? 1300 : 0;
    const double excess = o.excessShortage ? 1300 : 0;
    ListShape shape;
    shape.columns = {{QStringLiteral("Products"), 5500, kAlignLeft},
                     {QStringLiteral("Prod Code"), 1200, kAlignLeft},
                     {QStringLiteral("Unit"), 700, kAlignLeft},
                     {QStringLiteral("Openig Stock"), 1300, kAlignRight},
                     {QStringLiteral("Prodn Qty"), 0, kAlignRight},
                     {QStringLiteral("Total Receipt"), 1300, kAlignRight},
                     {QStringLiteral("Total Issued"), 1300, kAlignRight},
                     {QStringLiteral("Closing Stock"), 1500, kAlignRight},
                     {QStringLiteral("Value"), value, kAlignRight},
                     {QStringLiteral("Sales Qty"), sales, kAlignRight},
                     {QStringLiteral("Sales Value"), sales, kAlignRight},
                     {QStringLiteral("PrdId"), 0, kAlignLeft},
                     {QStringLiteral("Excess Qty"), excess, kAlignLeft},
                     {QStringLiteral("Short Qty"), excess, kAlignLeft}};
    shape.figures = 8;
    // The options are captured by reference, which holds because the shape is used up before this
    // function returns. The eight figures take positions 0 to 7, read back in the same order by
    // the total function.
    shape.product = [&o](const StockMovementRow& r, QList<double>* f) {
        const double shown = shownValue(r, o.fifo);
        const double salesValue = r.salQty * r.salRate;
        *f = {r.opQty, r.prdnQty, r.rctQty, r.isuQty, r.clStk, shown, r.salQty, salesValue};
        // A receipt or issue of zero shows as a space, whereas the total lines print theirs as a
        // figure.
        return QStringList{r.prdCode.trimmed(),
                           r.unit,
                           figure(r.opQty),
                           figure(r.prdnQty),
                           r.rctQty > 0 ? figure(r.rctQty) : QStringLiteral(" "),
                           r.isuQty > 0 ? figure(r.isuQty) : QStringLiteral(" "),
                           figure(r.clStk),
                           figure(shown),
                           figure(r.salQty),
                           figure(salesValue),
                           QString::number(r.prdId),
                           PlainNumber(r.excQty),
                           PlainNumber(r.shrtQty)};
    };
    // The blanks keep the totals under their columns: two before them for code and unit, three
    // after for product id, excess and shortage, which are not totalled.
    shape.total = [](const QList<double>& t) {
        return QStringList{QString(),    QString(),    figure(t[0]), figure(t[1]), figure(t[2]),
                           figure(t[3]), figure(t[4]), figure(t[5]), figure(t[6]), figure(t[7]),
                           QString(),    QString(),    QString()};
    };
    return buildList(rows, shape, StockMovementHeading(o, true));
}

StockMovementList StockMovementSimpleList(const QList<StockMovementRow>& rows,
                                          const StockListOptions& o) {
    ListShape shape;
    shape.columns = {{QStringLiteral("Products"), 5000, kAlignLeft},
                     {QStringLiteral("Prod Code"), 1200, kAlignLeft},
                     {QStringLiteral("Unit"), 700, kAlignLeft},
                     {QStringLiteral("Location"), 1500, kAlignRight},
                     {QStringLiteral("Closng Stk"), 1100, kAlignRight},
                     {QStringLiteral("Value"), o.withValue ? 1200.0 : 0.0, kAlignRight},
                     {QStringLiteral("PrdId"), 0, kAlignLeft}};
    shape.figures = 2;
    // The value is worked out and totalled even when its column is 0 wide.
    shape.product = [&o](const StockMovementRow& r, QList<double>* f) {
        const double shown = shownValue(r, o.fifo);
        *f = {r.clStk, shown};
        return QStringList{r.prdCode.trimmed() + u' ',
                           r.unit + u' ',
                           r.location.trimmed() + u' ',
                           figure(r.clStk),
                           figure(shown),
                           QString::number(r.prdId)};
    };
    // Three blanks stand for code, unit and location, so closing stock and value fall under their
    // own columns.
    shape.total = [](const QList<double>& t) {
        return QStringList{QString(), QString(), QString(), figure(t[0]), figure(t[1]), QString()};
    };
    return buildList(rows, shape, StockMovementHeading(o, false));
}

}  // namespace hal
