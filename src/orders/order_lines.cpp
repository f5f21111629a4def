/*
 * Works out the figures of a sales order's lines and of its footer. A line is a row of text cells:
 * the chained steps read their operands from the cells and write results back as two-decimal text,
 * so order matters. The chain runs amount, discount, excise, subtotal, tax, total, and a changed
 * cell joins it just after its own step, because joining earlier would overwrite the typed figure.
 * The footer sums finished lines, brings the cess into step with their excise and adds it to the
 * total.
 */
#include "orders/order_lines.h"

#include "core/positional_text.h"
#include "core/values.h"
#include "platform/money.h"

namespace hal::orders {

using namespace ocol;

namespace {

void putAmount(OrderLine& l, int column, double v) {
    l[column] = FormatAmount(v, 2);
}

// The mode decides how the add rate is read. With quantity 10, rate 50 and add rate 2, mode 1
// gives 0.20, mode 2 gives 10.00 and mode 3 gives 20.00; another mode leaves the value as it
// stands. Quantity and rate must be in their cells first.
void addValueByMode(OrderLine& l, int mode) {
    const double q = l.number(Qty), r = l.number(Rate), ar = l.number(AddRate);
    switch (mode) {
        case 1:
            putAmount(l, AddVal, q * ar / 100);
            break;
        case 2:
            putAmount(l, AddVal, q * r * ar / 100);
            break;
        case 3:
            putAmount(l, AddVal, q * ar);
            break;
        default:
            break;
    }
}

// The add value enters here and not in the subtotal, so no tax is worked on it.
void lineTotal(OrderLine& l) {
    putAmount(l, Total,
              l.number(Amount) - l.number(DiscVal) + l.number(EdVal) + l.number(TaxVal) +
                  l.number(AddVal));
}

void taxOnSubtotal(OrderLine& l) {
    putAmount(l, TaxVal, l.number(SubTotal) * l.number(TaxRate) / 100);
    lineTotal(l);
}

// Amount, discount value and excise rate must already be in their cells. Amount 1000, discount
// 100, excise 10% and tax 5% give excise 90.00, subtotal 990.00, tax 49.50 and, with no add value,
// total 1039.50.
void exciseOnward(OrderLine& l) {
    putAmount(l, EdVal, (l.number(Amount) - l.number(DiscVal)) * l.number(EdRate) / 100);
    putAmount(l, SubTotal, l.number(Amount) - l.number(DiscVal) + l.number(EdVal));
    taxOnSubtotal(l);
}

// Keeps the excise value as it stands, for callers that have just set it themselves.
void subtotalOnward(OrderLine& l) {
    putAmount(l, SubTotal, l.number(Amount) - l.number(DiscVal) + l.number(EdVal));
    taxOnSubtotal(l);
}

void discountOnward(OrderLine& l) {
    putAmount(l, DiscVal, l.number(Amount) * l.number(DiscRate) / 100);
    exciseOnward(l);
}

const QString kAmountZero = QStringLiteral("Amount is zero.");
const QString kAmountZeroTitle = QStringLiteral("validation Message");

Refusal refusedSilently() {
    return Refusal{};
}

Refusal columnRefused(const QString& text, const QString& title) {
    return Refusal{UserMessage{text, title, MsgIcon::Information}};
}

}  // namespace

// Trailing zeros go only while a point is left, so 2.500000 becomes 2.5 and 100.000000 becomes
// 100, not 1. A tiny negative that rounds to -0 is shown as 0.
QString plainNumber(double value) {
    QString t = QString::number(value, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith('.'))) {
        const bool dot = t.endsWith(QLatin1Char('.'));
        t.chop(1);
        if (dot) break;
    }
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

double cellNumber(const QString& text) {
    return postext::valueOf(text);
}

bool OrderLine::isOpen() const {
    return cells[layout->qty].trimmed().compare(kOpenQty, Qt::CaseInsensitive) == 0;
}

bool isValueColumn(int column) {
    return (column >= Qty && column <= EdVal) || column == TaxRate || column == TaxVal;
}

// Puts a typed figure into the line and recalculates what depends on it. Each refusal returns
// before the line is touched, so a refused line is unchanged. Where a guard on quantity, rate or
// amount fails, the figure is still stored at the end but nothing is derived from it.
std::optional<Refusal> commitValue(OrderLine& l, int column, double v, const LineRules& rules) {
    const double q = l.number(Qty);
    switch (column) {
        case Qty:
            if (v <= 0) return refusedSilently();
            // A linked line may take its whole balance, but not more.
            if (rules.linked && v > l.number(Balance))
                return columnRefused(QStringLiteral("Quantity can not more than balance quantity."),
                                     QStringLiteral("Validation Message"));
            l[Qty] = plainNumber(v);
            addValueByMode(l, rules.addMode);
            putAmount(l, Amount, v * l.number(Rate));
            discountOnward(l);
            // Returns here because the shared write at the end would put the quantity in
            // two-decimal form, and 2.125 would lose its third decimal.
            return std::nullopt;
        case Rate:
            if (v <= 0) return refusedSilently();
            if (q > 0) {
                // The amount comes from the rate as typed, not from its two-decimal cell: 0.126
                // for 100 pieces is 12.60.
                putAmount(l, Amount, v * q);
                putAmount(l, Rate, v);
                addValueByMode(l, rules.addMode);
                discountOnward(l);
            }
            break;
        case AddRate:
            if (v <= 0) return refusedSilently();
            if (l.number(Rate) > 0) {
                putAmount(l, AddRate, v);
                addValueByMode(l, rules.addMode);
                lineTotal(l);
            }
            break;
        case AddVal:
            if (v <= 0) return refusedSilently();
            if (l.number(Rate) > 0) {
                putAmount(l, AddVal, v);
                const double base = q * l.number(Rate);
                if (base != 0) putAmount(l, AddRate, v * 100 / base);
                lineTotal(l);
            }
            break;
        case Amount:
            if (v <= 0) return refusedSilently();
            // The amount leads and the rate follows: 500 for 4 pieces makes the rate 125.00.
            // Without a quantity there is nothing to divide by, and the rate stays.
            if (q != 0) putAmount(l, Rate, v / q);
            putAmount(l, Amount, v);
            discountOnward(l);
            break;
        // A typed rate works on its figure as typed; the cell shows it with
        // two decimals only afterwards.
        case DiscRate:
            if (q > 0) {
                putAmount(l, DiscVal, v * l.number(Amount) / 100);
                // The discount rate cell still holds the old rate here, so starting at the
                // discount step would undo the value just written.
                exciseOnward(l);
            }
            break;
        case DiscVal:
            if (v > 0 && l.number(Amount) <= 0) return columnRefused(kAmountZero, kAmountZeroTitle);
            if (l.number(Amount) > 0) {
                // The rate is only a rounded echo of the value: 100 off 300 shows 33.33, which
                // would give back 99.99. The chain therefore goes on from the excise and leaves
                // the typed value alone.
                putAmount(l, DiscRate, v * 100 / l.number(Amount));
                putAmount(l, DiscVal, v);
                exciseOnward(l);
            }
            break;
        case EdRate:
            if (q > 0) {
                putAmount(l, EdVal, (l.number(Amount) - l.number(DiscVal)) * v / 100);
                subtotalOnward(l);
            }
            break;
        case EdVal:
            if (v > 0 && l.number(Amount) <= 0) return columnRefused(kAmountZero, kAmountZeroTitle);
            if (l.number(Amount) > 0) {
                const double base = l.number(Amount) - l.number(DiscVal);
                if (base != 0) putAmount(l, EdRate, v * 100 / base);
                putAmount(l, EdVal, v);
                subtotalOnward(l);
            }
            break;
        case TaxRate:
            if (q > 0) {
                putAmount(l, TaxVal, l.number(SubTotal) * v / 100);
                lineTotal(l);
            }
            break;
        case TaxVal:
            if (v > 0 && l.number(Amount) <= 0) return columnRefused(kAmountZero, kAmountZeroTitle);
            if (l.number(Amount) > 0) {
                const double base = l.number(SubTotal);
                if (base != 0) putAmount(l, TaxRate, v * 100 / base);
                putAmount(l, TaxVal, v);
                lineTotal(l);
            }
            break;
        default:
            return std::nullopt;
    }
    // For the discount, excise and tax rates this is the only write of the typed figure.
    putAmount(l, column, v);
    return std::nullopt;
}

int taxIdOfKind(const QString& kind) {
    // Compared in place, any case: a save asks it of every line.
    const QStringView k = QStringView(kind).trimmed();
    if (k.compare(u"VAT", Qt::CaseInsensitive) == 0) return 2;
    if (k.compare(u"CST", Qt::CaseInsensitive) == 0) return 3;
    return 0;
}

// An unknown or empty kind is stored as given, and the tax rate and value stay as they were.
void setTaxKind(OrderLine& l, const QString& kind,
                const std::function<double(int taxId, double base)>& rateOf) {
    l[TaxType] = kind;
    const int taxId = taxIdOfKind(kind);
    if (taxId == 0) return;
    putAmount(l, TaxRate, rateOf(taxId, l.number(SubTotal)));
    taxOnSubtotal(l);
}

// DiscRate and the add cells are not set here, so the row's own carry over to the new product. An
// open line gets its rates but no calculated values.
void fillProduct(OrderLine& l, const ProductFill& p, bool open,
                 const std::function<double(int taxId, double base)>& rateOf) {
    l[PrdId] = QString::number(p.prdId);
    l[Name] = p.name;
    l[Code] = p.code;
    l[UnitId] = QString::number(p.unitId);
    l[Unit] = p.unitName;
    putAmount(l, Rate, p.rate);
    if (open) {
        l[Qty] = kOpenQty;
        putAmount(l, EdRate, rateOf(1, l.number(Amount) - l.number(DiscVal)));
        l[TaxType] = QStringLiteral("VAT");
        putAmount(l, TaxRate, rateOf(2, l.number(SubTotal)));
        return;
    }
    l[Qty] = QStringLiteral("1");
    putAmount(l, Amount, l.number(Rate) * l.number(Qty));
    putAmount(l, DiscVal, l.number(Amount) * l.number(DiscRate) / 100);
    // Each rate is looked up on its own base, so the cells before it must be ready. Rate 200 with
    // 10% discount asks for excise on 180; at 10% the subtotal is 198.00, on which the tax rate is
    // asked.
    putAmount(l, EdRate, rateOf(1, l.number(Amount) - l.number(DiscVal)));
    putAmount(l, EdVal, (l.number(Amount) - l.number(DiscVal)) * l.number(EdRate) / 100);
    putAmount(l, SubTotal, l.number(Amount) - l.number(DiscVal) + l.number(EdVal));
    l[TaxType] = QStringLiteral("VAT");
    putAmount(l, TaxRate, rateOf(2, l.number(SubTotal)));
    taxOnSubtotal(l);
}

// Opening clears the values but keeps the rates, from which closing builds the values again.
void setOpenQuantity(QList<OrderLine>& lines, bool open) {
    for (OrderLine& l : lines) {
        if (open) {
            l[Qty] = kOpenQty;
            for (int c : {Amount, EdVal, TaxVal, DiscVal, Total, SubTotal})
                l[c] = QStringLiteral("0.00");
            continue;
        }
        // The quantity from before the opening is not kept, so a closed line starts again at one
        // piece and its amount equals its rate.
        l[Qty] = QStringLiteral("1");
        putAmount(l, Amount, l.number(Rate));
        discountOnward(l);
    }
}

namespace {

// Takes `figure` as the box's last one; false when it was already.
bool takeCessFigure(Cess& cess, Cess::Mode box, double figure) {
    double& last = box == Cess::RateTyped ? cess.lastRate : cess.lastValue;
    if (figure == last) return false;
    last = figure;
    return true;
}

}  // namespace

// True when the figure is new and there is excise to work on. With no excise the figure is not
// recorded as the last one, so it still counts as new once excise appears.
bool cessTyped(Cess& cess, Cess::Mode box, const QString& text, double excise) {
    cess.mode = box;
    (box == Cess::RateTyped ? cess.rate : cess.value) = text;
    return excise != 0 && takeCessFigure(cess, box, cellNumber(text));
}

// Only the box that was typed in last can report a change on being left.
bool cessBoxLeft(Cess& cess, Cess::Mode box, double typed) {
    return cess.mode == box && takeCessFigure(cess, box, typed);
}

// The side that leads is kept and the other follows: on excise 500 a rate of 2 gives 10.00, and a
// typed value of 15 gives a rate of 3.00. The derived figure is also recorded as its box's last,
// so the same figure is not taken as new. Without excise a typed value keeps its old rate.
void followCess(Cess& cess, double excise) {
    if (cess.mode == Cess::FollowsRate || cess.mode == Cess::RateTyped) {
        cess.value = FormatAmount(excise * cellNumber(cess.rate) / 100, 2);
        cess.lastValue = cellNumber(cess.value);
    } else if (excise > 0) {
        cess.rate = FormatAmount(cellNumber(cess.value) * 100 / excise, 2);
        cess.lastRate = cellNumber(cess.rate);
    }
}

OrderTotals calNet(const QList<OrderLine>& lines, Cess& cess) {
    double qty = 0;
    Money amount, discount, excise, tax, total;
    for (const OrderLine& l : lines) {
        qty += l.number(Qty);
        amount += Money::fromDouble(l.number(Amount));
        discount += Money::fromDouble(l.number(DiscVal));
        excise += Money::fromDouble(l.number(EdVal));
        tax += Money::fromDouble(l.number(TaxVal));
        total += Money::fromDouble(l.number(Total));
    }
    OrderTotals t;
    t.qty = plainNumber(qty);
    t.amount = amount.toString();
    t.discount = discount.toString();
    t.excise = excise.toString();
    t.tax = tax.toString();
    t.total = total.toString();
    // Must run before the net, which reads the cess value it may rewrite. Total 1100, excise 100
    // and a 2% cess give a net of 1102.00.
    followCess(cess, excise.toDouble());
    t.net = (total + Money::fromDouble(cellNumber(cess.value))).toString();
    return t;
}

// Stored rates and values are shown as saved, without running the chain, so a reopened order keeps
// its figures. Only amount, subtotal and total are worked out: 4 at 250, discount 100, excise 90
// and tax 49.50 give 1000.00, 990.00 and 1039.50.
void fillStoredValues(OrderLine& l, double qty, double rate, double addRate, double addVal,
                      double discRate, double discVal, double edRate, double edVal,
                      const QString& prdExt3, double taxRate, double taxVal) {
    const bool open = qty == kOpenQtyStored;
    l[Qty] = open ? kOpenQty : plainNumber(qty);
    putAmount(l, Rate, rate);
    putAmount(l, AddRate, addRate);
    putAmount(l, AddVal, addVal);
    putAmount(l, DiscRate, discRate);
    putAmount(l, DiscVal, discVal);
    putAmount(l, EdRate, edRate);
    putAmount(l, EdVal, edVal);
    putAmount(l, TaxRate, taxRate);
    putAmount(l, TaxVal, taxVal);
    const QChar kind = prdExt3.isEmpty() ? QChar() : prdExt3.at(0);
    l[TaxType] = kind == QLatin1Char('1')   ? QStringLiteral("VAT")
                 : kind == QLatin1Char('2') ? QStringLiteral("CST")
                                            : QString();
    // An open line's stored quantity is a marker, not a count, and must not be multiplied by the
    // rate.
    const double amount = open ? 0 : qty * rate;
    putAmount(l, Amount, amount);
    putAmount(l, SubTotal, open ? 0 : amount + edVal - discVal);
    putAmount(l, Total, open ? 0 : amount + addVal + taxVal + edVal - discVal);
}

}  // namespace hal::orders
