// The values of an order line and the footer: every figure a text with two
// decimals, the one line total on every path, the refusals of a typed value,
// the "Open Quantity" switch and the education cess.
#include <gtest/gtest.h>

#include "core/values.h"
#include "orders/order_lines.h"

using namespace hal::orders;
using namespace hal::orders::ocol;

namespace {

// Just the amount is worked out here; subtotal and total stay empty until the first commit. An
// empty rate counts as 0 and gives an amount of 0.00, which the test of refusals uses.
OrderLine lineOf(const QString& qty, const QString& rate) {
    OrderLine l;
    l[PrdId] = QStringLiteral("7");
    l[Qty] = qty;
    l[Rate] = rate;
    l[Amount] = hal::FormatAmount(cellNumber(qty) * cellNumber(rate), 2);
    return l;
}

// commitValue returns a refusal or nothing, so a false result means that the value was accepted.
// The second option, off here, turns on the check against the balance quantity.
void commit(OrderLine& l, int column, double v, int addMode = 0) {
    ASSERT_FALSE(commitValue(l, column, v, {addMode, false})) << column;
}

// The expected lists in the tests follow this order of columns.
QStringList valuesOf(const OrderLine& l) {
    return {l[Amount], l[DiscVal], l[EdVal], l[SubTotal], l[TaxVal], l[Total]};
}

// Q 10, R 100, DR 5, ER 8, VAT at 12.5, typed in that order.
OrderLine taxedLine() {
    OrderLine l;
    l[PrdId] = QStringLiteral("7");
    // The rate is put straight into its cell so that committing the quantity can give the amount,
    // 10 x 100 = 1000. The discount takes 50, the excise is 8 % of the remaining 950, or 76, and
    // the subtotal is 1026.
    l[Rate] = QStringLiteral("100.00");
    commit(l, Qty, 10);
    commit(l, DiscRate, 5);
    commit(l, EdRate, 8);
    // The tax rate is asked of the callback, which receives the id of the tax kind and the
    // subtotal as its base: 12.5 % of 1026 is 128.25.
    setTaxKind(l, QStringLiteral("VAT"), [](int taxId, double base) {
        EXPECT_EQ(taxId, 2);
        EXPECT_DOUBLE_EQ(base, 1026.00);
        return 12.5;
    });
    return l;
}

}  // namespace

TEST(OrderLines, TaxedLineAndFooterWithCess) {
    OrderLine l = taxedLine();
    EXPECT_EQ(valuesOf(l),
              (QStringList{"1000.00", "50.00", "76.00", "1026.00", "128.25", "1154.25"}));
    EXPECT_EQ(l[TaxRate], "12.50");
    Cess cess;
    cess.rate = QStringLiteral("2");
    // calNet also writes into the cess it is given: 2 % of the excise of 76 is 1.52, and 1154.25 +
    // 1.52 gives the net.
    const OrderTotals t = calNet({l}, cess);
    EXPECT_EQ(t.qty, "10");
    EXPECT_EQ(t.excise, "76.00");
    EXPECT_EQ(t.total, "1154.25");
    EXPECT_EQ(cess.value, "1.52");
    EXPECT_EQ(t.net, "1155.77");
}

TEST(OrderLines, CessValueTypedGivesRate) {
    OrderLine l = lineOf("1", "1000.00");
    commit(l, EdVal, 80);
    Cess cess;
    // The value leads here and the rate follows from it: 3.20 on an excise of 80 is 4 %. The net
    // is 1000 + 80 + 3.20.
    cess.mode = Cess::ValueTyped;
    cess.value = QStringLiteral("3.20");
    const OrderTotals t = calNet({l}, cess);
    EXPECT_EQ(cess.rate, "4.00");
    EXPECT_EQ(t.net, "1083.20");
}

// Typing a cess box makes it the one that wins; the totals are worked out
// again only while there is excise and for a figure not taken last, and
// leaving a box works them out only for the box typed last.
TEST(OrderLines, CessBoxesTypedAndLeft) {
    // The text and the excise go with the typed box into the first call, and the number goes with
    // the box left into the second. The two flags are what those calls must return.
    struct Case {
        const char* what;
        Cess::Mode typedBox;
        const char* text;
        double excise;
        bool typedRefreshes;
        Cess::Mode leftBox;
        double left;
        bool leftRefreshes;
    };
    // In the third and fifth cases typing has worked nothing out for want of excise, so leaving
    // the box does it even though the figure is unchanged. In the fourth the value was typed last,
    // so leaving the rate box has no effect, whatever it holds.
    const Case cases[] = {
        {"a rate with excise, left as typed", Cess::RateTyped, "2", 76, true, Cess::RateTyped, 2,
         false},
        {"a rate with excise, left changed", Cess::RateTyped, "2", 76, true, Cess::RateTyped, 3,
         true},
        {"a rate without excise, left", Cess::RateTyped, "2", 0, false, Cess::RateTyped, 2, true},
        {"a value with excise, the rate box left", Cess::ValueTyped, "1.52", 76, true,
         Cess::RateTyped, 5, false},
        {"a value without excise, left", Cess::ValueTyped, "1.52", 0, false, Cess::ValueTyped, 1.52,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cess cess;
        EXPECT_EQ(cessTyped(cess, c.typedBox, QString::fromLatin1(c.text), c.excise),
                  c.typedRefreshes);
        EXPECT_EQ(cess.mode, c.typedBox);
        EXPECT_EQ(c.typedBox == Cess::RateTyped ? cess.rate : cess.value,
                  QString::fromLatin1(c.text));
        // The same figure typed again is not worked out twice.
        EXPECT_FALSE(cessTyped(cess, c.typedBox, QString::fromLatin1(c.text), c.excise));
        EXPECT_EQ(cessBoxLeft(cess, c.leftBox, c.left), c.leftRefreshes);
    }
}

TEST(OrderLines, AddValueByModeStaysOutOfSubtotalButInTotal) {
    // The add rate is 5 on a quantity of 10 and an amount of 1000. Mode 0 leaves the add value
    // empty.
    const struct {
        int mode;
        QString addVal;
    } cases[] = {{1, "0.50"}, {2, "50.00"}, {3, "50.00"}, {0, ""}};
    for (const auto& c : cases) {
        OrderLine l = lineOf("10", "100.00");
        commit(l, AddRate, 5, c.mode);
        EXPECT_EQ(l[AddVal], c.addVal) << c.mode;
        // Committing the same amount again works the line out with the add value already in its
        // cell, where a subtotal that included it would show.
        commit(l, Amount, 1000, c.mode);
        EXPECT_EQ(l[SubTotal], "1000.00") << c.mode;
        if (c.mode == 2) {
            EXPECT_EQ(l[Total], "1050.00");
        }
    }
    OrderLine taxed = taxedLine();
    commit(taxed, AddRate, 5, 2);
    EXPECT_EQ(taxed[SubTotal], "1026.00");
    // The add value of 50 comes on top of the taxed figure: 1026 + 128.25 + 50. If it were taxed
    // too, the total would be 1210.50.
    EXPECT_EQ(taxed[Total], "1204.25");
}

// The line total comes out the same whichever column was typed last.
TEST(OrderLines, OneLineTotalWhateverTheOrderOfEdits) {
    OrderLine a = lineOf("10", "100.00");
    commit(a, AddVal, 40);
    commit(a, DiscRate, 5);
    commit(a, TaxRate, 10);
    OrderLine b = lineOf("10", "100.00");
    commit(b, DiscRate, 5);
    commit(b, TaxRate, 10);
    commit(b, AddVal, 40);
    // 1000 less 5 % is 950, the tax of 10 % adds 95 and the add value 40. In the first line the
    // add value was there before the tax was worked out and did not raise it.
    EXPECT_EQ(a[Total], "1085.00");
    EXPECT_EQ(b[Total], a[Total]);
    EXPECT_EQ(a[AddRate], "4.00");
}

TEST(OrderLines, DerivedValuesAndRefusals) {
    OrderLine l = lineOf("10", "100.00");
    // The quantity stands and the rate gives way: 1500 / 10 = 150.
    commit(l, Amount, 1500);
    EXPECT_EQ(l[Rate], "150.00");
    EXPECT_EQ(l[Amount], "1500.00");

    OrderLine d = lineOf("10", "100.00");
    commit(d, Amount, 1000);
    commit(d, DiscVal, 50);
    EXPECT_EQ(d[DiscRate], "5.00");
    EXPECT_EQ(d[DiscVal], "50.00");
    EXPECT_EQ(d[Total], "950.00");

    OrderLine zero = lineOf("10", "");
    // Each of these values yields a rate as a share of an amount, which does not exist while the
    // amount is 0.
    for (int column : {DiscVal, EdVal, TaxVal}) {
        const auto a = commitValue(zero, column, 50, {});
        ASSERT_TRUE(a);
        EXPECT_EQ(a->message.text, "Amount is zero.");
        EXPECT_EQ(a->message.title, "validation Message");
    }
    // A zero in these columns is refused silently: a refusal comes back, but with an empty text,
    // and no cell may have changed.
    for (int column : {Qty, Rate, AddRate, AddVal, Amount}) {
        OrderLine r = lineOf("10", "100.00");
        const QStringList before = r.cells;
        const auto a = commitValue(r, column, 0, {});
        ASSERT_TRUE(a) << column;
        EXPECT_TRUE(a->message.text.isEmpty()) << column;
        EXPECT_EQ(r.cells, before) << column;
    }
    OrderLine linked = lineOf("1", "100.00");
    // The balance is the highest quantity allowed: 6 is refused and 5, exactly the balance, is
    // accepted.
    linked[Balance] = QStringLiteral("5");
    const auto over = commitValue(linked, Qty, 6, {0, true});
    ASSERT_TRUE(over);
    EXPECT_EQ(over->message.text, "Quantity can not more than balance quantity.");
    EXPECT_FALSE(commitValue(linked, Qty, 5, {0, true}));
}

// A typed rate with more decimals than its cell shows gives its value from
// the figure as typed: 5.555 % of 1000 is 55.55, not 5.56 % of it.
TEST(OrderLines, TypedRatesWorkOnTheFigureAsTyped) {
    OrderLine l = lineOf("10", "100.00");
    commit(l, DiscRate, 5.555);
    EXPECT_EQ(l[DiscVal], "55.55");
    // The base is 1000 - 55.55 = 944.45, and 2.345 % of it is 22.147, shown as 22.15. With the
    // rate rounded to 2.35 first it would be 22.19.
    commit(l, EdRate, 2.345);
    EXPECT_EQ(l[EdVal], "22.15");
    EXPECT_EQ(l[SubTotal], "966.60");
    commit(l, TaxRate, 4.125);
    EXPECT_EQ(l[TaxVal], "39.87");
    EXPECT_EQ(l[Total], "1006.47");
    // 4.125 lies exactly halfway between two cell values, so the expected text is left to
    // FormatAmount.
    EXPECT_EQ(l[TaxRate], hal::FormatAmount(4.125, 2));
}

// A rate whose divisor is 0 keeps its value; the other values are written.
TEST(OrderLines, ZeroDivisorKeepsTheRate) {
    OrderLine l = lineOf("10", "100.00");
    commit(l, Amount, 1000);
    // A discount of 100 % leaves nothing for the excise to be a share of, so the divisor for its
    // rate is 0. The 3.00 is put straight into the cell to show whether it survives.
    commit(l, DiscRate, 100);
    l[EdRate] = QStringLiteral("3.00");
    ASSERT_FALSE(commitValue(l, EdVal, 0, {}));
    EXPECT_EQ(l[EdRate], "3.00");
    EXPECT_EQ(l[EdVal], "0.00");
    EXPECT_EQ(l[Total], "0.00");
}

TEST(OrderLines, OpenQuantitySwitch) {
    QList<OrderLine> lines = {taxedLine(), lineOf("2", "50.00")};
    // lineOf leaves most derived cells empty; this commit fills them, so the switch has figures to
    // clear.
    commit(lines[1], Qty, 2);
    setOpenQuantity(lines, true);
    for (const OrderLine& l : lines) {
        EXPECT_EQ(l[Qty], "Open");
        EXPECT_EQ(valuesOf(l), QStringList(6, QStringLiteral("0.00")));
    }
    // The rate outlasts the switch, and the amounts are worked out from it when the switch goes
    // back.
    EXPECT_EQ(lines[0][Rate], "100.00");
    Cess cess;
    const OrderTotals open = calNet(lines, cess);
    // The word Open counts as 0 in the footer.
    EXPECT_EQ(open.qty, "0");
    EXPECT_EQ(open.net, "0.00");

    setOpenQuantity(lines, false);
    // The former quantity of 10 does not return: the line starts again at 1. The percentages are
    // applied anew to 100, giving a tax of 12.5 % of 102.60, which is 12.825 and shown as 12.83.
    EXPECT_EQ(lines[0][Qty], "1");
    EXPECT_EQ(valuesOf(lines[0]),
              (QStringList{"100.00", "5.00", "7.60", "102.60", "12.83", "115.43"}));
    EXPECT_EQ(lines[1][Amount], "50.00");
}

TEST(OrderLines, StoredValuesShown) {
    OrderLine open;
    // A stored quantity of -1 stands for an open one, so the amount is 0.00 and not -100.00.
    fillStoredValues(open, -1, 100, 0, 0, 0, 0, 0, 0, QStringLiteral("1"), 0, 0);
    EXPECT_EQ(open[Qty], "Open");
    EXPECT_EQ(open[Amount], "0.00");
    EXPECT_EQ(open[SubTotal], "0.00");
    EXPECT_EQ(open[Total], "0.00");
    EXPECT_EQ(open[TaxType], "VAT");
    OrderLine other;
    fillStoredValues(other, 10, 100, 5, 50, 5, 50, 8, 76, QStringLiteral("5"), 12.5, 128.25);
    // Code 5 has no text here, yet the stored tax still counts: 1000 - 50 + 76 + 50 + 128.25 =
    // 1204.25.
    EXPECT_EQ(other[TaxType], "");
    EXPECT_EQ(other[Total], "1204.25");
}
