/*
 * Checks texts in which each setting has a fixed place, counted from position 1. Readers take a
 * stretch, a character, a number or a flag from such a text, writeText replaces a stretch without
 * moving the others, and the builder fills a text of set length field by field. The same table of
 * stretches drives both writing tests, once inside a long text and once past the end of a short
 * one.
 */
#include "core/positional_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

namespace hal::postext {
namespace {

// Every stretch that a settings text carries, by the text it lives in.
struct Stretch {
    const char* text;
    int pos;
    int width;
};

// A stretch covers pos to pos + width - 1, so {9, 10} ends at 18 and its neighbour starts at 19.
// The furthest one ends at 50, the length used in the first test.
const Stretch kStretches[] = {
    {"NewRes1", 1, 1},   {"NewRes1", 2, 1},   {"NewRes1", 3, 1},   {"NewRes1", 4, 1},
    {"NewRes1", 5, 1},   {"NewRes1", 7, 1},   {"NewRes1", 8, 1},   {"NewRes1", 9, 10},
    {"NewRes1", 19, 1},  {"NewRes1", 20, 5},  {"NewRes1", 25, 1},  {"NewRes1", 26, 8},
    {"NewRes1", 34, 1},  {"NewRes1", 35, 2},  {"NewRes1", 37, 1},  {"NewRes2", 1, 15},
    {"NewRes2", 18, 14}, {"NewRes2", 32, 1},  {"SysSet1", 1, 2},   {"SysSet1", 3, 1},
    {"SysSet1", 4, 1},   {"SysSet1", 6, 1},   {"DocSet1", 1, 1},   {"DocSet1", 7, 1},
    {"DocSet1", 8, 1},   {"DocSet1", 10, 1},  {"DocSet1", 20, 1},  {"DocSet1", 22, 1},
    {"DocSet1", 23, 17}, {"DocSet1", 46, 1},  {"DocSet1", 48, 1},  {"DocSet1", 49, 1},
    {"DocSet1", 50, 1},  {"DocSet2", 1, 5},   {"DocSet2", 6, 1},   {"DocSet2", 9, 5},
    {"DocSet2", 14, 5},  {"DocSet2", 19, 13}, {"DocSet2", 32, 13}, {"DocSet8", 1, 10},
    {"DocSet8", 11, 10},
};

QString distinctText(int length) {
    QString t;
    for (int i = 0; i < length; ++i) t += QChar(u'A' + i % 26);
    return t;
}

TEST(PositionalText, WritingOneStretchKeepsEveryOtherPosition) {
    const QString before = distinctText(50);
    for (const Stretch& s : kStretches) {
        SCOPED_TRACE(QStringLiteral("%1 %2+%3").arg(s.text).arg(s.pos).arg(s.width).toStdString());
        // The text before is made of capital letters only, so a '#' can come from nowhere but this
        // write.
        const QString piece = QString(s.width, QLatin1Char('#'));
        const QString after = writeText(before, s.pos, piece);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(readText(after, s.pos, s.width), piece);
        for (int p = 1; p <= before.size(); ++p)
            if (p < s.pos || p >= s.pos + s.width) {
                EXPECT_EQ(readChar(after, p), readChar(before, p)) << p;
            }
    }
}

TEST(PositionalText, WritingPastTheEndPadsSoNothingShifts) {
    for (const Stretch& s : kStretches) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.text).arg(s.pos).toStdString());
        const QString after =
            writeText(QStringLiteral("12"), s.pos, QString(s.width, QLatin1Char('#')));
        EXPECT_EQ(readText(after, s.pos, s.width), QString(s.width, QLatin1Char('#')));
        // A stretch starting at 1 or 2 overwrites the "12" itself and has no gap to check. One
        // starting at 20 must leave "12" in place and fill positions 3 to 19 with 17 zeros.
        if (s.pos > 2) {
            EXPECT_EQ(readText(after, 1, 2), QStringLiteral("12"));
            EXPECT_EQ(readText(after, 3, s.pos - 3), QString(s.pos - 3, QLatin1Char('0')));
        }
    }
    EXPECT_EQ(writeText(QStringLiteral("pw"), 18, QStringLiteral("0"), QLatin1Char(' ')),
              QStringLiteral("pw               0"));
}

TEST(PositionalText, PositionsPastTheEndReadAsEmptyZeroAndOff) {
    const QString t = QStringLiteral("1 5.00");
    EXPECT_EQ(readText(t, 7, 3), QString());
    EXPECT_TRUE(readChar(t, 9).isNull());
    EXPECT_EQ(readInt(t, 40), 0);
    EXPECT_FALSE(isOn(t, 40));
    EXPECT_TRUE(isOn(t, 1));
    EXPECT_EQ(readText(t, 5, 5), QStringLiteral("00"));  // a stretch cut by the end
}

TEST(PositionalText, NumbersReadAsTheOldValDid) {
    // Blanks are skipped even between digits, so "1 000" is 1000. Reading stops at the first
    // character that cannot continue the number, which makes "1.2.3" 1.2, and a text that starts
    // with no number gives 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{" 5.00", 5.0}, {"00150", 150.0}, {"100.0", 100.0}, {"1 000", 1000.0},
                 {"12ab", 12.0}, {"-3", -3.0},     {"", 0.0},        {"  ", 0.0},
                 {"B", 0.0},     {"1.2.3", 1.2}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Short figures are worked out from their digits, longer ones are read as
// text: both give the double nearest the figure, bit for bit, on either side
// of the 15 digits where one way hands over to the other.
TEST(PositionalText, NumbersReadToTheNearestDouble) {
    // The list has figures of 15 and 16 digits with and without a decimal point. 9007199254740993
    // is 2 to the power 53 plus 1, which no double holds, so it must round to 9007199254740992.
    const char* texts[] = {"0.1",
                           "10.25",
                           "-0.07",
                           "-0",
                           "1.",
                           ".5",
                           "-.5",
                           "123456789012345",
                           "1234567890123456",
                           "12345678901234567890",
                           "0.123456789012345",
                           "0.1234567890123456",
                           "9007199254740993",
                           "1.0000000000000000000000001",
                           "000000000000000000012.5",
                           "99999999999999.99"};
    for (const char* t : texts) {
        const double read = valueOf(QString::fromLatin1(t));
        double nearest = 0;
        std::from_chars(t, t + std::strlen(t), nearest);
        // The bytes are compared because == takes 0.0 and -0.0 as equal, and "-0" has to keep its
        // sign.
        EXPECT_EQ(std::memcmp(&read, &nearest, sizeof read), 0) << t;
    }
}

TEST(PositionalText, BuilderWritesEveryPositionAndFitsEachField) {
    // Positions not written stay '0', here 2, 8 and 13 to 19. "abcdefg" is cut to its field of 5,
    // and "xy" is filled with blanks to 4.
    PositionalTextBuilder b(20);
    b.flag(1, true)
        .put(3, 5, QStringLiteral("abcdefg"))
        .put(9, 4, QStringLiteral("xy"))
        .put(20, 'Z');
    EXPECT_EQ(b.text(), QStringLiteral("10abcde0xy  0000000Z"));
    // A piece that would run past the end is refused rather than lengthening the text.
    b.put(19, 5, QStringLiteral("long"));
    EXPECT_EQ(b.text().size(), 20);
}

}  // namespace
}  // namespace hal::postext
