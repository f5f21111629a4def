/*
 * Checks the rounding of net amounts, the texts made from amounts, the reading of dates and the
 * filtering of typed keys. The rounding tests share a fixture with a one-row NewMst table: a test
 * writes the option text there, and roundNet calls RoundNetAmount on it and puts whatever was told
 * on the prompter. An empty prompter is thus part of the expected result where nothing should be
 * reported. RoundToStep, the arithmetic on the fraction alone, is checked without a database.
 */
#include <gtest/gtest.h>

#include "core/values.h"
#include "platform/database.h"
#include "platform/write_result.h"
#include "test_support.h"

using namespace hal;

namespace {

class RoundNetAmountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cnSys = openDatabase(QStringLiteral("vt"), data.file(QStringLiteral("KVSYSDB.MDB")),
                             OpenMode::Create);
        execSql(cnSys, QStringLiteral("CREATE TABLE NewMst (NewId INTEGER, NewRes1 TEXT)"));
        execSql(cnSys, QStringLiteral("INSERT INTO NewMst VALUES (1, NULL)"));
    }
    // Runs before the members are destroyed, so the connection is closed while data still exists.
    // The handle is dropped first because Qt warns when a connection in use is removed.
    void TearDown() override {
        cnSys = QSqlDatabase();
        closeDatabase(QStringLiteral("vt"));
    }
    void setOptions(const QVariant& newRes1) {
        execSql(cnSys, QStringLiteral("UPDATE NewMst SET NewRes1 = ? WHERE NewId = 1"), {newRes1});
    }
    // The rounded net, what the rounding told shown as a bill's screen shows it.
    template <typename Amount>
    Amount roundNet(int companyId, Amount net, int method) {
        WriteResult told;
        const Amount rounded = RoundNetAmount(cnSys, companyId, net, method, told);
        told.show(data.prompter());
        return rounded;
    }
    test::TempData data;
    QSqlDatabase cnSys;
};

// Positions count from 1: "00031" holds step code 3, a step of 0.20, and style 1, full rounding.
struct RoundCase {
    const char* newRes1;  // step code at 4, style at 5
    double net;
    double expected;
};

TEST_F(RoundNetAmountTest, EveryStepAndStyleRoundsToThePaisa) {
    // The fraction is counted in steps: 5.21 at 0.20 is 1.05 steps, which full rounding takes to
    // 2, giving 5.40, while 5.29 is 1.45 steps and half rounding gives 5.20. An exact half goes
    // up. Negative nets follow if the whole rupees are taken downwards: -12.70 is -13 plus 0.30,
    // so half rounding gives -13.00, and -12.50 is -13 plus 0.50, so it gives -12.00.
    const RoundCase cases[] = {
        // 0.05: full rounding goes up, half rounding to the nearest step
        {"00011", 1234.56, 1234.60},
        {"00012", 1234.56, 1234.55},
        {"00011", 1234.00, 1234.00},
        {"00012", 1234.00, 1234.00},
        {"00012", 1234.57, 1234.55},
        {"00012", 1234.58, 1234.60},
        {"00011", -1234.56, -1234.55},
        {"00011", 100.15, 100.15},
        {"00012", 0.15, 0.15},
        // 0.10, 0.20, 0.25, 0.50: whole steps that floating point puts a hair below
        {"00021", 10.01, 10.10},
        {"00022", 10.04, 10.00},
        {"00022", 10.05, 10.10},
        {"00021", 0.30, 0.30},
        {"00021", 7.70, 7.70},
        {"00031", 5.21, 5.40},
        {"00032", 5.29, 5.20},
        {"00032", 5.30, 5.40},
        {"00031", 0.60, 0.60},
        {"00041", 7.26, 7.50},
        {"00042", 7.37, 7.25},
        {"00042", 7.38, 7.50},
        {"00041", 7.75, 7.75},
        {"00051", 3.01, 3.50},
        {"00052", 3.74, 3.50},
        {"00052", 3.75, 4.00},
        // 1.00, negatives included: full rounding goes towards plus infinity
        {"00061", 1234.01, 1235.00},
        {"00061", 1234.00, 1234.00},
        {"00062", 1234.50, 1235.00},
        {"00062", 1234.49, 1234.00},
        {"00061", -12.30, -12.00},
        {"00062", -12.70, -13.00},
        {"00062", -12.30, -12.00},
        {"00061", -12.70, -12.00},
        {"00062", -12.50, -12.00},
        // a style of 0, missing or no number counts as full rounding
        {"00010", 1234.56, 1234.60},
        {"0001", 1234.56, 1234.60},
        {"0001x", 1234.56, 1234.60},
        // a style outside 1 and 2 adds nothing to the whole rupees
        {"00013", 1234.56, 1234.00},
        // no rounding
        {"00000", 1234.56, 1234.56},
        {"00002", 1234.56, 1234.56},
        // the net is taken to the paisa before it is rounded: what shows as
        // 1234.00 is not moved to the next step
        {"00061", 1234.001, 1234.00},
        {"00011", 1234.004, 1234.00},
        {"00011", 1234.006, 1234.05},
    };
    for (const RoundCase& c : cases) {
        setOptions(QString::fromLatin1(c.newRes1));
        // -1 takes step and style from NewRes1. The comparison allows 4 units in the last place,
        // so a result even a small part of a paisa off fails.
        EXPECT_DOUBLE_EQ(roundNet(1, c.net, -1), c.expected) << c.newRes1 << " " << c.net;
    }
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(RoundNetAmountTest, MissingOptionsLeaveTheNetAlone) {
    for (const QVariant& options :
         {QVariant(), QVariant(QString()), QVariant(QStringLiteral("000"))}) {
        setOptions(options);
        // NULL, empty and too short to reach position 4 all mean no rounding, and the third
        // decimal survives: the net is not even taken to the paisa.
        EXPECT_DOUBLE_EQ(roundNet(1, 1234.567, -1), 1234.567);
    }
    EXPECT_DOUBLE_EQ(roundNet(9, 1234.56, -1), 1234.56);
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(RoundNetAmountTest, AStepCodeOutsideTheListIsRefusedWithTheMessage) {
    setOptions(QStringLiteral("00071"));
    EXPECT_DOUBLE_EQ(roundNet(1, 1234.56, -1), 1234.56);
    // A step code passed as the method is checked like a stored one: 7 lies just past the codes 1
    // to 6 used above, so it is refused and the net comes back unchanged.
    EXPECT_DOUBLE_EQ(roundNet(1, 1234.56, 7), 1234.56);
    ASSERT_EQ(data.prompter().shown().size(), 2);
    const auto& shown = data.prompter().shown().first();
    EXPECT_EQ(shown.text, QStringLiteral("Rounding value is not given properly"));
    EXPECT_EQ(shown.title, kAppTitle);
    EXPECT_EQ(shown.icon, MsgIcon::None);
}

TEST_F(RoundNetAmountTest, AMethodOtherThanMinusOneIsTheStepCodeWithFullRounding) {
    setOptions(QStringLiteral("00062"));  // not read
    // The stored options would give 1235.00 here, so 1234.60 shows that method 1, a step of 0.05,
    // was used.
    EXPECT_DOUBLE_EQ(roundNet(1, 1234.56, 1), 1234.60);
    EXPECT_DOUBLE_EQ(roundNet(1, 1234.01, 6), 1235.00);
    EXPECT_DOUBLE_EQ(roundNet(1, 1234.56, 0), 1234.56);
    EXPECT_EQ(roundNet(1, Money::fromPaise(123456), 5), Money::fromPaise(123500));
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST(RoundToStep, GivesThePartOfTheFractionToAdd) {
    struct Case {
        double step, fraction;
        int style;
        double expected;
    };
    // The result replaces the fraction: 0.56 at 0.05 is 11.2 steps, taken up to 12, so 0.60. In
    // doubles 0.30 / 0.10 comes out just under 3, yet it has to count as three whole steps.
    const Case cases[] =
        {
            {0.05, 0.15, 1, 0.15}, {0.05, 0.15, 2, 0.15},
            {0.10, 0.30, 1, 0.30}, {0.20, 0.60, 2, 0.60},
            {0.05, 0.00, 1, 0.00}, {0.05, 0.01, 1, 0.05},
            {0.05, 0.02, 2, 0.00}, {0.05, 0.03, 2, 0.05},
            {0.25, 0.12, 2, 0.00}, {0.25, 0.13, 2, 0.25},
            {1.00, 0.50, 2, 1.00}, {1.00, 0.49, 2, 0.00},
            {0.05, 0.56, 0, 0.60}, {0.05, 0.56, 3, 0.00},
            {0.00, 0.37, 1, 0.37},  // no step: nothing to round to, not a division by zero
        };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.step, c.fraction, c.style), c.expected)
            << c.step << " " << c.fraction << " " << c.style;
}

TEST(FormatAmount, TwoDecimalsUnlessMoreAreAsked) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Zero or negative decimals fall back to two. The double nearest 2.675 lies slightly below it,
    // yet the half is rounded away from zero to 2.68, and a value that rounds to zero loses its
    // minus sign.
    const Case cases[] = {
        {1234.5, 0, "1234.50"},    {1234.5, 3, "1234.500"},    {0.004, 2, "0.00"},
        {-7, 0, "-7.00"},          {-7, -1, "-7.00"},          {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},      {-0.004, 2, "0.00"},        {1234567890.125, 2, "1234567890.13"},
        {0.1 + 0.2, 5, "0.30000"}, {12.345678, 5, "12.34568"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " " << c.decimals;
}

TEST(FormatDrCr, SignBecomesDrOrCr) {
    EXPECT_EQ(FormatDrCr(1500), QStringLiteral("1500.00 Dr"));
    EXPECT_EQ(FormatDrCr(-1500), QStringLiteral("1500.00 Cr"));
    EXPECT_EQ(FormatDrCr(0), QStringLiteral("0.00 Dr"));
    // The sign is read before rounding: -0.004 prints as zero but keeps Cr, while a true zero is
    // Dr.
    EXPECT_EQ(FormatDrCr(-0.004), QStringLiteral("0.00 Cr"));
    EXPECT_EQ(FormatDrCr(-1234.565), QStringLiteral("1234.57 Cr"));
}

TEST(DigitsInWords, SpellsEachDigitBetweenStars) {
    EXPECT_EQ(DigitsInWords(0), QStringLiteral("** Zero **"));
    EXPECT_EQ(DigitsInWords(12.5), QStringLiteral("** One Two Point Five **"));
    EXPECT_EQ(DigitsInWords(12.50), QStringLiteral("** One Two Point Five **"));
    EXPECT_EQ(DigitsInWords(-7), QStringLiteral("** Seven **"));
    EXPECT_EQ(DigitsInWords(10250.05),
              QStringLiteral("** One Zero Two Five Zero Point Zero Five **"));
    // The sum is not exactly 0.3 in a double; its stray last digits must not be spelled out.
    EXPECT_EQ(DigitsInWords(0.1 + 0.2), QStringLiteral("** Zero Point Three **"));
}

TEST(TextRoutines, PaddingQuotesAndReplacement) {
    EXPECT_EQ(RepeatStr(QStringLiteral("-"), 0), QString());
    EXPECT_EQ(RepeatStr(QStringLiteral("-"), -3), QString());
    EXPECT_EQ(RepeatStr(QStringLiteral("=-"), 3), QStringLiteral("=-=-=-"));
    EXPECT_EQ(SpaceStr(3), QStringLiteral("   "));
    EXPECT_EQ(SpaceStr(0), QString());

    EXPECT_EQ(StripQuotes(QStringLiteral("  O'Brien's Tools  ")), QStringLiteral("OBriens Tools"));
    // Trimming has to follow the removal of the quotes, since the inner spaces become outer ones
    // only then.
    EXPECT_EQ(StripQuotes(QStringLiteral(" ' Ravi ' ")), QStringLiteral("Ravi"));

    EXPECT_EQ(ReplaceText(QStringLiteral("O'Brien's"), QStringLiteral("'"), QString()),
              QStringLiteral("OBriens"));
    EXPECT_EQ(ReplaceText(QStringLiteral("a-b"), QStringLiteral("-"), QStringLiteral("--")),
              QStringLiteral("a--b"));
    EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")),
              QStringLiteral("abc"));
    // An empty search text changes nothing, whereas QString::replace would insert the y around
    // every character.
    EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("y")),
              QStringLiteral("abc"));
}

TEST(TextToDate, ReadsDayFirstTexts) {
    test::TempData data;
    // The date, what the reading told shown as the typing screen shows it.
    const auto toDate = [&](const QString& text) {
        WriteResult told;
        const QDate d = TextToDate(text, told);
        told.show(data.prompter());
        return d;
    };
    EXPECT_EQ(toDate(QString()), QDate());
    EXPECT_EQ(toDate(QStringLiteral("05-04-2018")), QDate(2018, 4, 5));
    EXPECT_EQ(toDate(QStringLiteral("5/4/2018")), QDate(2018, 4, 5));
    EXPECT_EQ(toDate(QStringLiteral("05-Apr-2018")), QDate(2018, 4, 5));
    EXPECT_EQ(toDate(QStringLiteral("31/Mar/2018")), QDate(2018, 3, 31));
    EXPECT_EQ(toDate(QStringLiteral("31-12-99")), QDate(1999, 12, 31));
    EXPECT_EQ(toDate(QStringLiteral("01-01-25")), QDate(2025, 1, 1));
    EXPECT_TRUE(data.prompter().shown().isEmpty());

    EXPECT_EQ(toDate(QStringLiteral("31-04-2018")), QDate());
    EXPECT_EQ(toDate(QStringLiteral("tomorrow")), QDate());
    // The prompter was empty before the two refused texts, so they account for all six messages:
    // one bad date can tell several.
    ASSERT_EQ(data.prompter().shown().size(), 6);
    const auto& shown = data.prompter().shown().first();
    EXPECT_EQ(shown.text, QStringLiteral("(Util-01/02) Type mismatch 13 ") + kAppTitle);
    EXPECT_EQ(shown.title, kTitleInformative);
    EXPECT_EQ(shown.icon, MsgIcon::Information);
}

// The filter returns the key when it may be typed and 0 when it is to be dropped. The text so far
// decides about the point: a second one is refused. 8 and 13 are the ASCII codes of backspace and
// carriage return.
TEST(FilterNumericKey, DigitsControlKeysAndOnePoint) {
    EXPECT_EQ(FilterNumericKey(QStringLiteral("12"), '.'), '.');
    EXPECT_EQ(FilterNumericKey(QStringLiteral(" 1.2 "), '.'), 0);
    EXPECT_EQ(FilterNumericKey(QStringLiteral("1.2"), '5'), '5');
    EXPECT_EQ(FilterNumericKey(QString(), 8), 8);
    EXPECT_EQ(FilterNumericKey(QString(), 13), 13);
    EXPECT_EQ(FilterNumericKey(QString(), '-'), 0);
    EXPECT_EQ(FilterNumericKey(QString(), 'a'), 0);
}

}  // namespace
