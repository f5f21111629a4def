/*
 * Checks the routines that put amounts into words and fit texts into fixed-width print columns.
 * Tables of cases run in a loop, each with its input in the failure text so that a row can be
 * found. Expected texts are exact to the blank, trailing ones included. Some alignment routines
 * also change the variable they are given, and a wrong alignment is noted in a WriteResult that
 * reaches the prompter through show(), so those tests look at result, variable and message.
 */
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "printing/text_primitives.h"
#include "test_support.h"

using namespace hal;

namespace {

// The words routines write double spaces after group words; a middle dot
// stands for each space so that the expectations show them.
QString dots(const char* s) {
    // The text is decoded before the replacement, since the middle dot is two bytes in UTF-8 and
    // one character, U+00B7, afterwards.
    return QString::fromUtf8(s).replace(QChar(0xB7), QLatin1Char(' '));
}

TEST(AmountInWords, WorkedExamplesWordForWord) {
    struct Case {
        double amount;
        int mode;
        bool number;
        const char* expected;
    };
    // Mode 0 splits 1234567.89 into 12 lakh, 34 thousand, 567 and 89 paise; mode 1 into 1 million,
    // 234 thousand and 567, and names no currency. In 12345678901234 the 123 above the arabs is
    // read as One Twenty-Three, without a Hundred. Zero is answered before the mode is looked at,
    // so mode 7 gives no error there, while 15.0 with mode 2 does.
    const Case cases[] = {
        {1234567.89, 0, false,
         "Rupees·Twelve·Lakh··Thirty-·Four·Thousand··Five·Hundred··Sixty-·Seven·And·Paise·Eighty-"
         "·Nine"},
        {1234567.89, 1, false,
         "·One·Million··Two·Hundred··Thirty-·Four·Thousand··Five·Hundred··Sixty-·Seven·and··Eighty-"
         "·Nine"},
        {1234567.89, 0, true,
         "Twelve·Lakh··Thirty-·Four·Thousand··Five·Hundred··Sixty-·Seven·Point·Eighty-·Nine"},
        {20, 0, false, "Rupees·Twenty-"},
        {100000, 0, false, "Rupees·One·Lakh"},
        {100000, 1, false, "·One·Hundred··Thousand·"},
        {2000011, 0, false, "Rupees·Twenty-·Lakh··Eleven"},
        {0.5, 0, false, "Paise·Fifty-"},
        {-1234.05, 0, false,
         "Negative·Rupees·One·Thousand··Two·Hundred··Thirty-·Four·And·Paise·Five"},
        {-1234.05, 1, false, "Negative··One·Thousand··Two·Hundred··Thirty-·Four·and··Five"},
        {12345678901234.0, 0, false,
         "Rupees·One·Twenty-·Three·Kharab··Fourty-·Five·Arab··Sixty-·Seven·Crore··Eighty-"
         "·Nine·Lakh··One·Thousand··Two·Hundred··Thirty-·Four"},
        // Edge cases of the same routines.
        {0, 0, false, "Zero Ruppes"},
        {0, 7, false, "Zero Ruppes"},
        {0, 0, true, "Zero"},
        {15.0, 2, false, "Conversion Value is incorrect"},
        {20000, 0, false, "Rupees·Twenty-·Thousand"},
        {0.05, 0, false, "Paise·Five"},
        {12.5, 0, true, "Twelve·Point·Fifty-"},
        {0.25, 0, true, "Point·Twenty-·Five"},
        {1000000, 1, false, "·One·Million·"},
        // A tens word keeps its hyphen before the units word and at the end;
        // a zero in the hundreds leaves the double space of the thousand.
        {38050, 0, false, "Rupees·Thirty-·Eight·Thousand··Fifty-"},
        {38050.5, 0, false, "Rupees·Thirty-·Eight·Thousand··Fifty-·And·Paise·Fifty-"},
        {50, 0, false, "Rupees·Fifty-"},
        {1234567, 0, false,
         "Rupees·Twelve·Lakh··Thirty-·Four·Thousand··Five·Hundred··Sixty-·Seven"},
    };
    for (const Case& c : cases) {
        QString got = c.number ? NumberInWords(c.amount, c.mode) : AmountInWords(c.amount, c.mode);
        EXPECT_EQ(got, dots(c.expected)) << c.amount << " mode " << c.mode;
    }
}

// A fraction that rounds up to a whole rupee belongs to the rupees; a
// non-zero amount of half a paisa or less has neither rupee nor paise words
// but is no zero; after the point a leading zero is spoken, so 12.05 is not
// read as 12.5.
TEST(AmountInWords, RoundedFractionsReadAsTheRoundedAmount) {
    // At two decimals 10.996 is 11.00, so the carry has to reach the rupees before they are put
    // into words.
    EXPECT_EQ(AmountInWords(10.996, 0), QStringLiteral("Rupees Eleven"));
    EXPECT_EQ(AmountInWords(0.00004, 0), QStringLiteral("Zero Ruppes"));  // zero as currency
    // 0.004 is not taken for zero but has 0 paise after rounding, so the currency word and its
    // blank are all that remains.
    EXPECT_EQ(AmountInWords(0.004, 0), QStringLiteral("Rupees "));
    EXPECT_EQ(AmountInWords(0.005, 0), QStringLiteral("Rupees "));  // half to even: 0.00
    EXPECT_EQ(AmountInWords(-0.003, 0), QStringLiteral("Negative Rupees "));
    // Mode 1 has no currency word, so the same kind of amount leaves an empty text; an unknown
    // mode is still reported.
    EXPECT_EQ(AmountInWords(0.005, 1), QString());
    EXPECT_EQ(AmountInWords(0.005, 7), QStringLiteral("Conversion Value is incorrect"));
    EXPECT_EQ(AmountInWords(0.015, 0), QStringLiteral("Paise Two"));  // half to even: 0.02
    EXPECT_EQ(NumberInWords(12.05, 0), QStringLiteral("Twelve Point Zero Five"));
}

TEST(AlignText, FitsCutsAndCentresShort) {
    test::TempData data;
    struct Case {
        int width;
        const char* text;
        int alignment;
        const char* expected;
    };
    // Alignment 0 keeps the text left, 1 right and 2 centred. Centring puts half of the spare
    // width, rounded down, on each side: width 10 leaves 7 blanks, 3 a side, so the field is 9
    // long, while width 11 leaves 8 and is filled. A zero or negative width gives an empty field.
    const Case cases[] = {
        {5, "abcdefg", 0, "abcde"},  {5, "abcdefg", 1, "abcde"},    {5, "abcdefg", 2, "abcde"},
        {0, "abc", 0, ""},           {6, "abc", 0, "abc   "},       {6, "abc", 1, "   abc"},
        {10, "abc", 2, "   abc   "}, {11, "abc", 2, "    abc    "}, {-1, "abc", 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlignText(c.width, QString::fromLatin1(c.text), c.alignment),
                  QString::fromLatin1(c.expected))
            << c.width << " " << c.text << " " << c.alignment;
        // A line built cell by cell gets the same field after what it holds.
        QString line = QStringLiteral("|"), latin = line;
        // The QString and Latin-1 overloads must build the same line; the leading bar shows that
        // they append and keep what is there.
        EXPECT_TRUE(AppendAlignedText(line, c.width, QString::fromLatin1(c.text), c.alignment));
        EXPECT_TRUE(AppendAlignedText(latin, c.width, QLatin1StringView(c.text), c.alignment));
        EXPECT_EQ(line, QLatin1Char('|') + QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(latin, line);
    }
    EXPECT_TRUE(data.prompter().shown().isEmpty());
    QString line = QStringLiteral("|");
    // An unknown alignment returns false and leaves the line as it was.
    EXPECT_FALSE(AppendAlignedText(line, 4, QStringLiteral("abc"), 3));
    EXPECT_EQ(line, QStringLiteral("|"));

    QString callers = QStringLiteral("Narration");
    WriteResult told;
    // Width 4 cuts "Narration" to "Narr" even though alignment 3 yields no text, so a caller that
    // still needs the whole text must pass a copy.
    EXPECT_EQ(AlignText(4, callers, 3, &told), QString());
    told.show(data.prompter());
    EXPECT_EQ(callers, QStringLiteral("Narr"));  // the cut is made on the caller's variable
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_EQ(data.prompter().shown()[0].text, kAlignmentWrongMessage);
    EXPECT_EQ(data.prompter().shown()[0].title, QStringLiteral("Error"));
}

TEST(AlignTextHalf, PairsOfColumnsMakeOddTextsEvenAndNeverCut) {
    test::TempData data;
    struct Case {
        int width;
        const char* text;
        int alignment;
        const char* callersAfter;
        const char* expected;
    };
    // The width counts pairs of columns, so 5 means ten characters. An odd text first gets one
    // blank, behind it when left aligned and before it otherwise: "abc" becomes four characters,
    // and centring adds three blanks on each side. A text over the width stays whole, so seven
    // letters at width 2 come back as eight characters.
    const Case cases[] = {
        {5, "abc", kAlignCentre, " abc", "    abc   "},
        {5, "abc", kAlignLeft, "abc ", "abc       "},
        {5, "abc", kAlignRight, " abc", "       abc"},
        {5, "abcd", kAlignCentre, "abcd", "   abcd   "},
        {2, "abcdef", kAlignLeft, "abcdef", "abcdef"},
        {2, "abcdefg", kAlignCentre, " abcdefg", " abcdefg"},
    };
    for (const Case& c : cases) {
        // The routine writes the evened text back, so it gets a variable that can be checked after
        // the call.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(shownRead(data.prompter(),
                            [&](WriteResult& st) {
                                return AlignTextHalf(c.width, text, c.alignment, st);
                            }),
                  QString::fromLatin1(c.expected))
            << c.width << " " << c.text << " " << c.alignment;
        EXPECT_EQ(text, QString::fromLatin1(c.callersAfter));
    }
    // Centred: three blanks on each side of the four characters, ten in all.
    QString text = QStringLiteral("abc");
    EXPECT_EQ(shownRead(data.prompter(),
                        [&](WriteResult& st) { return AlignTextHalf(5, text, kAlignCentre, st); })
                  .size(),
              10);
    EXPECT_TRUE(data.prompter().shown().isEmpty());

    QString wrong = QStringLiteral("abc");
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return AlignTextHalf(5, wrong, 3, st); }),
        QString());
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_EQ(data.prompter().shown()[0].text,
              QStringLiteral("Alignment value is wrong 0=Left , 1=Right , 2=Center"));
    EXPECT_EQ(data.prompter().shown()[0].title, QStringLiteral("Error"));
}

TEST(PadAndLineBreaks, PadWithAnyFillAndFlattenNarration) {
    EXPECT_EQ(PadLeft(5, QStringLiteral("42"), QStringLiteral("0")), QStringLiteral("00042"));
    EXPECT_EQ(PadRight(5, QStringLiteral("ab"), QStringLiteral("-")), QStringLiteral("ab---"));
    // The whole fill is repeated once for each missing character: four missing places with "ab"
    // give eight characters and a result of nine, over the width of 5.
    EXPECT_EQ(PadLeft(5, QStringLiteral("x"), QStringLiteral("ab")), QStringLiteral("ababababx"));
    EXPECT_EQ(PadRight(2, QStringLiteral("xyz"), QStringLiteral("-")), QStringLiteral("xy"));
    // An empty fill adds nothing, so the text comes back shorter than the width.
    EXPECT_EQ(PadLeft(5, QStringLiteral("x"), QString()), QStringLiteral("x"));

    QString narration = QStringLiteral("Goods sent\r\nby road\r");
    // CR LF becomes one blank, and so does a lone CR, in the caller's variable as well. A lone LF
    // is kept, as the last check shows.
    EXPECT_EQ(RemoveLineBreaks(narration), QStringLiteral("Goods sent by road "));
    EXPECT_EQ(narration, QStringLiteral("Goods sent by road "));
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

TEST(PadText, CutsLongTextsAndPadsByTheSide) {
    struct Case {
        const char* text;
        int width;
        const char* side;
        const char* out;
    };
    // The side names where the text stands, so "L" adds blanks behind it and "R" before it, in
    // capital or small letters. It matters only when there is room to fill: "abcdef" is cut to
    // four even with side "x", but "ab" with "C" gives an empty text.
    const Case cases[] = {
        {"abcdef", 4, "R", "abcd"}, {"abcdef", 4, "x", "abcd"}, {"ab", 4, "L", "ab  "},
        {"ab", 4, "l", "ab  "},     {"ab", 4, "r", "  ab"},     {"ab", 4, "C", ""},
        {"abcd", 4, "L", "abcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadText(QString::fromLatin1(c.text), c.width, QString::fromLatin1(c.side)),
                  QString::fromLatin1(c.out))
            << c.text << " " << c.side;
}

}  // namespace
