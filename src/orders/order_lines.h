// The lines of an order as its grid holds them: every value a text with two
// decimals, written the moment it is computed, and each later figure
// computed from the written text. The column routines, the tax kind, the
// "Open Quantity" switch and the footer totals with the education cess are
// operations on these texts, so that the window's editors only hand them
// the typed value.
//
// Every path writes one line total: L = A - DV + EV + TV + AV (the add value
// enters neither the subtotal nor the excise and tax bases).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "orders/order_kind.h"
#include "platform/write_result.h"

namespace hal::orders {

// The 28 columns of the order line grid.
namespace ocol {
constexpr int SrNo = 0, Code = 1, Name = 2, Unit = 3, Ct3 = 4, Qty = 5, Rate = 6, AddRate = 7,
              AddVal = 8, Amount = 9, DiscRate = 10, DiscVal = 11, EdRate = 12, EdVal = 13,
              SubTotal = 14, TaxType = 15, TaxRate = 16, TaxVal = 17, Total = 18, UnitId = 19,
              PrdId = 20, LinkDef = 21, BaseOffer = 22, Balance = 25, EntryId = 26, MoveId = 27;
constexpr int Count = 28;
}  // namespace ocol

// The quantity of an open-quantity line, as shown and as stored.
inline const QString kOpenQty = QStringLiteral("Open");
constexpr double kOpenQtyStored = -1;

// A number as the quantity column and the quantity total show it: no
// trailing zeros, no exponent ("10", "2.5").
QString plainNumber(double value);
// A cell's text as a number: 0 for an empty text or one that is no number
// ("Open").
double cellNumber(const QString& text);

// A row of a line grid, its columns those of the kind's layout (the sales
// order's unless told).
struct OrderLine {
    explicit OrderLine(const LineLayout& layout = kSalesLines)
        : cells(layout.count), layout(&layout) {}
    QStringList cells;
    const LineLayout* layout;
    QString& operator[](int column) { return cells[column]; }
    const QString& operator[](int column) const { return cells[column]; }
    double number(int column) const { return cellNumber(cells[column]); }
    // The quantity reads "Open" (any case, blanks trimmed).
    bool isOpen() const;
    // A row counts as a line when its product is set.
    bool hasProduct() const { return number(layout->prdId) > 0; }
};

// What the window knows that a column routine reads besides the line.
struct LineRules {
    int addMode = 0;      // the add-column mode: 1, 2, 3 or none
    bool linked = false;  // an order made from links: the quantity keeps to the balance
};

// The columns a typed number is committed to (5 to 13, 16, 17).
bool isValueColumn(int column);
// Commits the typed value v to the column: the checks, then the dependent
// cells in the order they are computed, then v itself into the column (the
// quantity in plain form, the others with two decimals). A refusal changes
// nothing; one without text refuses without a message.
std::optional<Refusal> commitValue(OrderLine& line, int column, double v, const LineRules& rules);

// The tax id of a tax kind's text (blanks trimmed, any case): 2 "VAT",
// 3 "CST", 0 any other.
int taxIdOfKind(const QString& kind);

// The tax kind ("VAT" or "CST") of a line: the rate of that tax for the line's
// product on its subtotal (`rateOf` gets the tax id, 2 VAT or 3 CST), then
// its value and the total. Any other text only becomes the kind.
void setTaxKind(OrderLine& line, const QString& kind,
                const std::function<double(int taxId, double base)>& rateOf);

// What the masters give a line for its product: the route writes the code
// and the name it takes (typed or the master's).
struct ProductFill {
    long long prdId = 0;
    QString code, name;
    long long unitId = 0;
    QString unitName;
    double rate = 0;  // the sale rate for the order's date and party
};

// A product entered on a line: its code, name, unit and rate; quantity 1
// (or "Open" while the quantities are open); the excise rate (tax 1) and the
// VAT rate (tax 2) from `rateOf` on their bases; the values worked out as a
// typed quantity would (nothing but the rates on an open line). A quantity,
// rate or tax kind typed before is lost; the discount rate and the add
// columns stay.
void fillProduct(OrderLine& line, const ProductFill& product, bool open,
                 const std::function<double(int taxId, double base)>& rateOf);

// "Open Quantity" ticked: every line "Open" with its values 0.00, its rates
// kept. Unticked: every line quantity 1 and its values from its rate.
void setOpenQuantity(QList<OrderLine>& lines, bool open);

// The education cess boxes and which was typed last.
struct Cess {
    enum Mode { FollowsRate = -1, RateTyped = 0, ValueTyped = 1 };
    int mode = FollowsRate;
    QString rate = QStringLiteral("0.00");
    QString value;
    double lastRate = -1;  // taken into the totals last
    double lastValue = -1;
};

// The education cess on the lines' excise: the box typed last wins (a
// rate gives the value, a value the rate, while there is excise).
void followCess(Cess& cess, double excise);

// The cess rate (RateTyped) or value (ValueTyped) box typed: it becomes the
// box that wins, holding `text`. True when the totals are to be worked out
// again: there is excise and the figure is not the one taken last.
bool cessTyped(Cess& cess, Cess::Mode box, const QString& text, double excise);
// The cess box left with `typed` in it. True when the totals are to be
// worked out again: it is the box typed last and the figure is not the one
// taken last.
bool cessBoxLeft(Cess& cess, Cess::Mode box, double typed);

// The footer as CalNet writes it.
struct OrderTotals {
    QString qty = QStringLiteral("0"), amount = QStringLiteral("0"), discount = QStringLiteral("0"),
            excise = QStringLiteral("0"), tax = QStringLiteral("0"), total = QStringLiteral("0"),
            net;
};

// The footer of the lines and the education cess on their excise: the box
// typed last wins (a rate gives the value, a value the rate).
OrderTotals calNet(const QList<OrderLine>& lines, Cess& cess);

// A stored line's values in the grid's cells (Qty -1 is "Open").
void fillStoredValues(OrderLine& line, double qty, double rate, double addRate, double addVal,
                      double discRate, double discVal, double edRate, double edVal,
                      const QString& prdExt3, double taxRate, double taxVal);

}  // namespace hal::orders
