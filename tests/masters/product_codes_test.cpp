/*
 * Checks how the next free code is proposed for main groups, subgroups and products. ProposeCode
 * is first tested on plain number lists; the fixture tests then go through the session, where
 * stored codes under a parent supply the numbers. A proposal is the parent code followed by a
 * zero-padded number, two digits wide for both group levels and three for products. When every
 * number is taken, the proposal is marked full and its code stays empty.
 */
#include "masters/product_codes.h"

#include <gtest/gtest.h>

#include "masters/product_groups.h"
#include "masters_fixture.h"

namespace hal {
namespace {

// Both ends are included, so range(2, 99) holds 98 numbers; a start above the end gives an empty
// list.
QList<long long> range(long long from, long long to) {
    QList<long long> out;
    for (long long n = from; n <= to; ++n) out << n;
    return out;
}

// The expected text is only the padded number; the loop puts the parent code 0102 in front of it
// before comparing.
struct RuleCase {
    const char* what;
    QList<long long> numbers;
    int width;
    const char* expected;  // empty: the range is full
};

// The walk starts at the lowest number present and stops at the first gap: 1, 2, 5 gives 3, and 3,
// 4 gives 5 although 1 and 2 are free. Only when the run uses up the width does the search return
// to the lowest free number, so 2 to 99 at width 2 gives 01.
TEST(ProposeCodeTest, NextAfterTheRunFromTheLowestAndNoWrap) {
    const QList<RuleCase> cases = {
        {"nothing yet", {}, 2, "01"},
        {"gap after the run", {1, 2, 5}, 3, "003"},
        {"run not starting at one", {2, 3}, 3, "004"},
        {"lower numbers stay free", {3, 4}, 2, "05"},
        {"repeats do not stop the walk", {1, 1, 2}, 2, "03"},
        {"order of rows does not matter", {5, 1, 2}, 3, "003"},
        {"a stored 00 counts from 01", {0}, 2, "01"},
        {"run reaching 99 takes the first free", range(2, 99), 2, "01"},
        {"run reaching 999 takes the first free", range(1, 40) + range(42, 999), 3, "041"},
        {"every two-digit number used", range(1, 99), 2, ""},
        {"every three-digit number used", range(1, 999), 3, ""},
    };
    for (const RuleCase& c : cases) {
        const CodeProposal p = ProposeCode(c.numbers, c.width, QStringLiteral("0102"));
        const QString expected = QString::fromLatin1(c.expected);
        if (expected.isEmpty()) {
            EXPECT_TRUE(p.full) << c.what;
            EXPECT_TRUE(p.code.isEmpty()) << c.what;
        } else {
            EXPECT_FALSE(p.full) << c.what;
            EXPECT_EQ(p.code, QStringLiteral("0102") + expected) << c.what;
        }
    }
}

// Leading blanks are skipped and whatever follows the digits is ignored. Text that does not start
// with a digit, or is empty, counts as 0 and is not an error.
TEST(ProposeCodeTest, NumberIsTheLeadingDigits) {
    EXPECT_EQ(LeadingNumber(QStringLiteral("07")), 7);
    EXPECT_EQ(LeadingNumber(QStringLiteral(" 12x")), 12);
    EXPECT_EQ(LeadingNumber(QStringLiteral("x12")), 0);
    EXPECT_EQ(LeadingNumber(QString()), 0);
}

using ProductCodesTest = test::MastersTest;

TEST_F(ProductCodesTest, FirstCodeOfEachLevel) {
    EXPECT_EQ(GetNextMainGroupCode(*session).code, QStringLiteral("01"));
    MainGroupData main{0, QStringLiteral("Fasteners"), QStringLiteral("01"), {}};
    WriteResult st;
    const long long mainId = SaveMainGroup(*session, main, st);
    // The subgroup below is saved under this id, so the test stops here if the save fails.
    ASSERT_GT(mainId, 0);
    EXPECT_EQ(GetNextMainGroupCode(*session).code, QStringLiteral("02"));

    EXPECT_EQ(GetNextGroupCode(*session, QStringLiteral("01")).code, QStringLiteral("0101"));
    SubGroupData sub;
    sub.mainId = mainId;
    sub.name = QStringLiteral("Bolts");
    sub.code = QStringLiteral("0101");
    ASSERT_GT(SaveProductGroup(*session, sub, st), 0);
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(GetNextGroupCode(*session, QStringLiteral("01")).code, QStringLiteral("0102"));

    // No product exists under 0101 yet, so numbering starts at 001.
    EXPECT_EQ(GetNextCode(*session, QStringLiteral("0101")).code, QStringLiteral("0101001"));
}

TEST_F(ProductCodesTest, ProductCodesOfTheSubGroupAndCompanyOnly) {
    const long long main = addMainGroup(QStringLiteral("Fasteners"), QStringLiteral("01"));
    const long long bolts = addSubGroup(main, QStringLiteral("Bolts"), QStringLiteral("0101"));
    const long long nuts = addSubGroup(main, QStringLiteral("Nuts"), QStringLiteral("0102"));
    addProduct(bolts, QStringLiteral("Bolt M6"), QStringLiteral("0101001"));
    addProduct(bolts, QStringLiteral("Bolt M8"), QStringLiteral("0101002"));
    // The jump from 002 to 005 shows that the proposal fills the gap at 003 instead of following
    // the highest code.
    addProduct(bolts, QStringLiteral("Bolt M12"), QStringLiteral("0101005"));
    addProduct(nuts, QStringLiteral("Nut M8"), QStringLiteral("0102002"));
    addProduct(nuts, QStringLiteral("Nut M10"), QStringLiteral("0102003"));
    // Another company's rows in the same file never count.
    addProduct(bolts, QStringLiteral("Other Bolt"), QStringLiteral("0101003"), companyId + 1);

    EXPECT_EQ(GetNextCode(*session, QStringLiteral("0101")).code, QStringLiteral("0101003"));
    EXPECT_EQ(GetNextCode(*session, QStringLiteral("0102")).code, QStringLiteral("0102004"));
}

// A parent code of another length than the usual (an older file's, or one
// typed elsewhere) still finds its children, so no existing code is offered.
TEST_F(ProductCodesTest, IrregularParentCodesNeverProposeAnExistingCode) {
    // The parent has three characters instead of two, so child numbers must be cut after the
    // parent's real length: 01001 and 01002 leave 01 and 02, and the next is 01003.
    const long long main = addMainGroup(QStringLiteral("Fasteners"), QStringLiteral("010"));
    const long long odd = addSubGroup(main, QStringLiteral("Odd"), QStringLiteral("01001"));
    addSubGroup(main, QStringLiteral("Short"), QStringLiteral("01002"));
    addProduct(odd, QStringLiteral("Odd 1"), QStringLiteral("01001001"));
    addProduct(odd, QStringLiteral("Odd 2"), QStringLiteral("01001002"));
    // A longer code under another parent that merely starts the same way.
    addProduct(odd, QStringLiteral("Other"), QStringLiteral("010010031"));

    EXPECT_EQ(GetNextGroupCode(*session, QStringLiteral("010")).code, QStringLiteral("01003"));
    EXPECT_EQ(GetNextCode(*session, QStringLiteral("01001")).code, QStringLiteral("01001003"));
}

TEST_F(ProductCodesTest, FullMainGroupRangeIsRefusedNotWrapped) {
    // Codes 01 to 99, padded to two digits, take every number a main group can have.
    for (int n = 1; n <= 99; ++n)
        addMainGroup(QStringLiteral("Group %1").arg(n),
                     QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    const CodeProposal p = GetNextMainGroupCode(*session);
    EXPECT_TRUE(p.full);
    EXPECT_TRUE(p.code.isEmpty());
    EXPECT_FALSE(MainGroupCodesFullMessage().isEmpty());
}

}  // namespace
}  // namespace hal
