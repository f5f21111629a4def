/*
 * Checks that amounts become whole paise, that sums and products stay exact in them, and which
 * typed texts count as a figure. The two table tests run each row through the same expectations
 * and print the input on failure, so a new case is only a new row.
 */
#include <gtest/gtest.h>

#include "platform/figures.h"
#include "platform/money.h"

using hal::Money;

// 1.005 has no exact double and is stored slightly below itself, so plainly scaling by 100 and
// rounding could give 100; the row demands 101. -0.004 must lose its sign along with its value.
TEST(Money, RoundsToThePaisaHalfAwayFromZero) {
    struct Case {
        double in;
        long long paise;
        const char* text;
    };
    const Case cases[] = {
        {1.005, 101, "1.01"},
        {-1.005, -101, "-1.01"},
        {2.675, 268, "2.68"},
        {0.004, 0, "0.00"},
        {-0.004, 0, "0.00"},
        {1234.5, 123450, "1234.50"},
        {0.1 + 0.2, 30, "0.30"},
        {-7, -700, "-7.00"},
        {99999999.995, 10000000000, "100000000.00"},
    };
    for (const auto& c : cases) {
        Money m = Money::fromDouble(c.in);
        EXPECT_EQ(m.paise(), c.paise) << c.in;
        EXPECT_EQ(m.toString(), QString::fromLatin1(c.text)) << c.in;
    }
}

TEST(Money, SumsExactlyAndReadsStoredValues) {
    Money sum;
    // Each 0.1 is 10 paise, so the sum is exactly 10000; adding doubles would drift.
    for (int i = 0; i < 1000; ++i) sum += Money::fromDouble(0.1);
    EXPECT_EQ(sum.toString(), QStringLiteral("100.00"));
    EXPECT_TRUE((sum - Money::fromDouble(100.0)).isZero());
    EXPECT_EQ(Money::fromVariant(QVariant()).paise(), 0);
    EXPECT_EQ(Money::fromVariant(QStringLiteral(" 12.345 ")).paise(), 1235);
    EXPECT_EQ(Money::fromVariant(QStringLiteral("abc")).paise(), 0);
    EXPECT_EQ(Money::fromDouble(1000).percent(18).toString(), QStringLiteral("180.00"));
    // Half of 333.33 is 166.665, and the half paisa goes up.
    EXPECT_EQ(Money::fromDouble(333.33).times(0.5).toString(), QStringLiteral("166.67"));
}

TEST(Money, RoundHalfAwayAtOtherPlaces) {
    EXPECT_DOUBLE_EQ(hal::roundHalfAway(0.15 / 0.05, 0), 3.0);
    EXPECT_DOUBLE_EQ(hal::roundHalfAway(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(hal::roundHalfAway(1.23456, 3), 1.235);
}

// Unfinished typing such as "", "-" or "12." must pass, or the next key could never follow.
// Fifteen whole digits pass, sixteen do not.
TEST(Money, FigureTextTakesDigitsOnePointAndAMinusWhereAllowed) {
    struct Case {
        const char* text;
        bool negative;
        bool figure;
    };
    const Case cases[] = {
        {"", false, true},
        {"12", false, true},
        {"12.45", false, true},
        {".5", false, true},
        {"12.", false, true},
        {"-", true, true},
        {"-5", true, true},
        {"-5", false, false},
        {"5-", true, false},
        {"12a3.45", false, false},
        {"1e309", false, false},
        {"1.2.3", false, false},
        {"1,234", false, false},
        {" 12", false, false},
        {"12/3", false, false},
        {"+5", true, false},
        {"123456789012345", false, true},
        {"1234567890123456", false, false},
        {"0.000000000000001", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hal::isFigureText(QString::fromLatin1(c.text), c.negative), c.figure)
            << c.text << (c.negative ? " (may be negative)" : "");
}
