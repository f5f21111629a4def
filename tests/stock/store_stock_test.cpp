// Store stock on a day, its kind lists and the movement quantities of a period.
#include <gtest/gtest.h>

#include <QSet>

#include "core/result_notes.h"
#include "core/shown.h"
#include "stock/movement_qty.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

// Duplicates collapse here, so a set smaller than its list shows that the list repeats a kind.
QSet<int> setOf(stock::KindList kinds) {
    return QSet<int>(kinds.begin(), kinds.end());
}

// The set is taken by value, so mainIn and mainOut stay unchanged between calls. Drops come after
// adds, and dropping a kind that is not in the set passes unnoticed.
QSet<int> with(QSet<int> s, std::initializer_list<int> add, std::initializer_list<int> drop) {
    for (int k : add) s.insert(k);
    for (int k : drop) s.remove(k);
    return s;
}

TEST(StockKindsTest, ListsAreTheRoutinesOwn) {
    const stock::KindLists main = stock::mainKinds();
    const stock::KindLists section = stock::sectionKinds();
    const stock::KindLists stockSection = stock::stockSectionKinds();
    // These sizes count entries as written, repeats included; the sets further down compare only
    // which kinds are present.
    EXPECT_EQ(main.receipts.size(), 53u);
    EXPECT_EQ(main.issues.size(), 67u);
    EXPECT_EQ(section.receipts.size(), 56u);
    EXPECT_EQ(section.issues.size(), 68u);
    EXPECT_EQ(stockSection.receipts.size(), 54u);
    EXPECT_EQ(stockSection.issues.size(), 70u);  // as written, three kinds twice
    EXPECT_EQ(setOf(stockSection.issues).size(), 67);

    // Each list against the main one, as the routines differ from it.
    const QSet<int> mainIn = setOf(main.receipts), mainOut = setOf(main.issues);
    EXPECT_EQ(setOf(main.receipts).size(), 53);
    EXPECT_EQ(setOf(main.issues).size(), 67);
    // The sizes above bear these differences out: 53 + 4 - 1 = 56 receipts and 67 + 2 - 1 = 68
    // issues for the section, 53 + 2 - 1 = 54 receipts for the stock section.
    EXPECT_EQ(setOf(section.receipts), with(mainIn, {272, 273, 278, 279}, {202}));
    EXPECT_EQ(setOf(section.issues), with(mainOut, {263, 276}, {222}));
    EXPECT_EQ(setOf(stockSection.receipts), with(mainIn, {204, 272}, {202}));
    EXPECT_EQ(setOf(stockSection.issues), with(mainOut, {183, 281}, {14, 129}));
    for (const stock::KindLists& l : {main, section, stockSection})
        EXPECT_FALSE(setOf(l.receipts).intersects(setOf(l.issues)));

    // The mixed spellings show that movementCategory ignores case. It reports an unknown name by
    // returning false, so its result has to be checked before the list is used.
    stock::KindList rec, iss, srt, sal;
    ASSERT_TRUE(stock::movementCategory(QStringLiteral("rec"), &rec));
    ASSERT_TRUE(stock::movementCategory(QStringLiteral("Iss"), &iss));
    ASSERT_TRUE(stock::movementCategory(QStringLiteral("SRT"), &srt));
    ASSERT_TRUE(stock::movementCategory(QStringLiteral("sal"), &sal));
    EXPECT_EQ(setOf(rec), with(mainIn, {}, {223, 225, 229}));
    EXPECT_EQ(setOf(iss), with(mainOut, {}, {210, 222, 224, 228, 259}));
    // Kind 142 belongs to both lists, so the categories overlap and their quantities must not be
    // added up as if they were separate.
    EXPECT_TRUE(setOf(srt).contains(142) && setOf(sal).contains(142));
    EXPECT_FALSE(setOf(sal).contains(259));
    EXPECT_FALSE(stock::movementCategory(QStringLiteral("XYZ"), &rec));

    // An unknown name gives an empty list here, not a false return as with movementCategory.
    EXPECT_EQ(setOf(stock::issueRecCategory(QStringLiteral("EXC"))), QSet<int>({52, 83, 101, 103}));
    EXPECT_TRUE(stock::issueRecCategory(QStringLiteral("Pdn")).empty());
}

// The day's movements cancel out, 50 - 30 - 20 = 0, so product 7 stands at 100 both before and
// after 10-Apr. A test that must tell opening from closing has to add movements of its own.
class StoreStockTest : public StockTest {
  protected:
    // Opening 60 (kind 85) and 40 (kind 99); on 10-Apr a receipt of 50 (125),
    // an issue of 30 (165) and one of 20 on a commercial invoice (259).
    void SetUp() override {
        StockTest::SetUp();
        addOpening(7, 60, 10.0, 85);
        addOpening(7, 40, 10.0, 99);
        addMovement(125, day(4, 10), 7, 50);
        addMovement(165, day(4, 10), 7, 30);
        addMovement(259, day(4, 10), 7, 20);
    }
    // Goes through shownRead, so a failure noted in the result turns up in prompter, where the
    // tests look for it. The default product 7 is the one SetUp fills.
    double stockOn(const QDate& from, const QDate& to, const char* mode, long long prdId = 7) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetOpenCloseStock(*session, from, to, prdId, cnDat, QString::fromLatin1(mode),
                                     kCompany, kYear, st);
        });
    }
};

TEST_F(StoreStockTest, OpeningAndClosingOnADay) {
    // Every case expects 100, as 10-Apr nets to nothing and no other day has movements yet. The
    // cases cover the spelling of the mode, a range of several days and a day before the year
    // starts.
    struct Case {
        QDate from, to;
        const char* mode;
        double expected;
    } cases[] = {
        {day(4, 1), day(4, 1), "OP", 100},   {day(4, 10), day(4, 10), "OP", 100},
        {day(4, 10), day(4, 10), "CL", 100}, {day(4, 10), day(4, 10), "cl", 100},
        {day(4, 11), day(4, 11), "Op", 100}, {QDate(2017, 3, 31), QDate(2017, 3, 31), "CL", 100},
        {day(4, 1), day(4, 9), "CL", 100},   {day(4, 1), day(4, 1), "CL", 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stockOn(c.from, c.to, c.mode), c.expected)
            << c.mode << " " << c.from.toString().toStdString();
    EXPECT_EQ(stockOn(day(4, 10), day(4, 10), "CL", 8), 0.0);  // nothing of another product
    EXPECT_TRUE(prompter.shown().isEmpty());

    // On the first day "OP" is the opening stock alone, "CL" counts the day.
    addMovement(165, day(4, 1), 7, 150);
    // The new issue is dated on the first day itself: "OP" must leave it out, while "CL" gives 100
    // - 150 = -50.
    EXPECT_EQ(stockOn(day(4, 1), day(4, 1), "OP"), 100);
    EXPECT_EQ(stockOn(day(4, 1), day(4, 1), "CL"), -50);  // no floor at zero

    // Every product at once gives what each call gives.
    addMovement(1, day(5, 2), 8, 12.5);
    const QHash<long long, double> all = shownRead(prompter, [&](WriteResult& st) {
        return storeStockByProduct(*session, day(6, 1), day(6, 1), cnDat, QStringLiteral("CL"),
                                   kCompany, kYear, st);
    });
    // Product 7 is now 100 - 150 + 50 - 30 - 20 = -50. Product 8 has no opening row, so a product
    // known only from its movements must be in the result too.
    EXPECT_EQ(all.value(7), stockOn(day(6, 1), day(6, 1), "CL"));
    EXPECT_EQ(all.value(8), 12.5);
}

// The all-products forms that reports and the year end run must give, for
// every product, exactly what the one-product routines give: a year of
// receipts, issues, kinds that move nothing, several lines under one header,
// rows of another company and lines after the day.
TEST_F(StoreStockTest, EveryProductAtOnceMatchesOneByOne) {
    // Each product takes twelve kinds in a row from these ten, starting at its own place, so it
    // meets all ten and two of them twice.
    const int kinds[] = {125, 165, 1, 2, 259, 180, 179, 283, 228, 170};
    for (long long p = 8; p <= 14; ++p) {
        // Product 12 gets no opening row at all, which tests a product that has movements only.
        if (p % 3 != 0) addOpening(p, 10.25 * double(p), 4.0 + double(p));
        if (p == 9) addOpening(p, 5, 99.0, 99);  // a second row: the first one's rate stands
        for (int i = 0; i < 12; ++i) {
            // Since 5 and 12 share no factor, the twelve values of i fall in twelve different
            // months. For p = 8 and i = 0 the inner remainder is 8, and (3 + 8) % 12 + 1 gives
            // December.
            const int month = (3 + (i * 5 + int(p)) % 12) % 12 + 1;  // April to March
            // Quantities are multiples of 0.125, which a double holds exactly, so the order in
            // which rows are summed cannot change a total.
            const long long h = addMovement(kinds[(p + i) % 10], day(month, 1 + i), p,
                                            0.125 * double(i + 1) + double(p % 4));
            // Headers 0, 4 and 8 also carry a line of the next product, so a header cannot be
            // taken to belong to one product. Product 15 gets its only rows this way, from product
            // 14.
            if (i % 4 == 0) addMovementLine(h, p + 1, 1.5 * double(i + 1));
        }
    }
    // This header differs from a counted one in its company: kind 125 is a receipt and 1-May lies
    // in the year. Were the company ignored, its line would raise product 8 by 777.
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate) "
                                       "Values (9000, ?, ?, 125, ?)"),
                        {kCompany + 1, kYear, stock::isoDate(day(5, 1))}));
    ASSERT_TRUE(execSql(
        cnDat,
        QStringLiteral(
            "Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) Values (9000, 9000, 1, 8, 777)")));

    struct Case {
        QDate day;
        const char* mode;
    };
    // The days take in both ends of the year; day(3, 31) is 31-Mar-2018, because day() puts
    // January to March in the second calendar year.
    for (const Case& c : {Case{day(4, 1), "OP"}, Case{day(4, 1), "CL"}, Case{day(9, 30), "CL"},
                          Case{day(10, 15), "OP"}, Case{day(3, 31), "CL"}}) {
        const QHash<long long, double> all = shownRead(prompter, [&](WriteResult& st) {
            return storeStockByProduct(*session, c.day, c.day, cnDat, QString::fromLatin1(c.mode),
                                       kCompany, kYear, st);
        });
        // value() gives 0 for a product missing from the hash, so a missing entry and a zero stock
        // count as equal.
        for (long long p = 7; p <= 15; ++p)
            EXPECT_DOUBLE_EQ(all.value(p), stockOn(c.day, c.day, c.mode, p))
                << c.mode << " " << c.day.toString().toStdString() << " product " << p;
    }
    // One result serves both rate routines, so the check of st.ok after the loop covers all the
    // calls.
    WriteResult st;
    const QHash<long long, double> rates = openingStockRates(*session, st);
    // Products 12 and 15 have no opening row, so both forms must give them a rate of 0.
    for (long long p = 7; p <= 15; ++p)
        EXPECT_EQ(rates.value(p), GetOpStkRate(*session, p, st)) << p;
    EXPECT_TRUE(st.ok);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StoreStockTest, FailuresAreReportedAndCountNothing) {
    // An unknown mode still returns the opening 100; only the movements are left out.
    EXPECT_EQ(stockOn(day(4, 10), day(4, 10), "XX"), 100);
    // ASSERT, because the lines below index the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("(Get open/close stock) ")));
    EXPECT_EQ(prompter.titles()[0], kTitleInformation);
    EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Information);

    // Messages pile up in the prompter, so without clearing it the next count would be 2.
    prompter.clear();
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SF2")));
    // The opening comes from OpStk and survives the loss of SF2. Since 10-Apr nets to nothing, 100
    // alone would prove little; it is the message naming SF2 that shows the read failed.
    EXPECT_EQ(stockOn(day(4, 10), day(4, 10), "CL"), 100);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("(Get open/close stock) ")));
    EXPECT_TRUE(prompter.texts()[0].contains(QStringLiteral("SF2")));
}

// A read that goes on after a failure hands back every failure in the order
// it came: the window shows them as the read met them, and the caller that
// keeps the result sees it failed.
TEST_F(StoreStockTest, EveryFailureOfOneReadIsToldInTurn) {
    // Two failures are set up for one read: the opening query has no table, and then the mode is
    // unknown. With neither part available the stock is 0.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table OpStk")));
    WriteResult st;
    EXPECT_EQ(GetOpenCloseStock(*session, day(4, 10), day(4, 10), 7, cnDat, QStringLiteral("XX"),
                                kCompany, kYear, st),
              0);
    EXPECT_FALSE(st.ok);
    // The earlier failure has moved to notes while the last one stays in message(), so two
    // failures leave a single note.
    ASSERT_EQ(st.notes.size(), 1);
    EXPECT_TRUE(st.notes[0].text.contains(QStringLiteral("OpStk")));
    EXPECT_TRUE(st.message().contains(QStringLiteral("neither OP nor CL")));

    // The same read through shownRead must show the note first and the final message after it.
    EXPECT_EQ(stockOn(day(4, 10), day(4, 10), "XX"), 0);
    ASSERT_EQ(prompter.shown().size(), 2);
    for (const QString& text : prompter.texts())
        EXPECT_TRUE(text.startsWith(QStringLiteral("(Get open/close stock) ")));
    EXPECT_TRUE(prompter.texts()[0].contains(QStringLiteral("OpStk")));
    EXPECT_TRUE(prompter.texts()[1].contains(QStringLiteral("neither OP nor CL")));
    EXPECT_EQ(prompter.titles(), QStringList(2, kTitleInformation));
}

TEST_F(StoreStockTest, PackQuantityAndGroups) {
    // Pack quantities come from the document lines of the listed kinds.
    addOpening(7, 0, 0, 85, 0, 6);
    const long long bill = addDocument(170, day(4, 5));
    addDocumentLine(bill, 1, 7, 10, 1, 4);
    const long long invoice = addDocument(165, day(4, 6));
    addDocumentLine(invoice, 1, 7, 10, 1, 3);
    // Before 6-Apr there are the opening 6 and the bill's 4, so 10; the invoice of the day itself
    // is not yet counted. The lines' Qty of 10 differs from their Qty4, so reading the wrong
    // column would show.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetOpenCloseStockAlt(*session, day(4, 6), day(4, 6), 7, cnDat,
                                                        QStringLiteral("OP"), kCompany, kYear, st);
                        }),
              10);
    // The close of the day takes off the invoice's 3: 10 - 3 = 7.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetOpenCloseStockAlt(*session, day(4, 6), day(4, 6), 7, cnDat,
                                                        QStringLiteral("CL"), kCompany, kYear, st);
                        }),
              7);

    // Products 7 (100 at the close of 10-Apr) and 8 (5) in group 3 of main
    // group 1, product 9 elsewhere.
    addGroup(3, 1);
    addGroup(4, 2);
    addProduct(7, QStringLiteral("NUT"), 3);
    addProduct(8, QStringLiteral("BOLT"), 3);
    addProduct(9, QStringLiteral("SCREW"), 4);
    addOpening(8, 5);
    // A large receipt outside group 3, so that a sum which ignored the group would be far from
    // 105.
    addMovement(1, day(4, 10), 9, 1000);
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetPrdSubGrpOpStk(*session, day(4, 10), day(4, 10), 3, cnDat,
                                                     QStringLiteral("CL"), kCompany, kYear, st);
                        }),
              105);
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetPrdMainGrpOpStk(*session, day(4, 10), day(4, 10), 1, cnDat,
                                                      QStringLiteral("CL"), kCompany, kYear, st);
                        }),
              105);
    // Product 9 is reached through two steps, from main group 2 to group 4 and from there to the
    // product.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetPrdMainGrpQty(*session, day(4, 1), day(4, 30), 2, cnDat,
                                                    QStringLiteral("Rec"), kCompany, kYear, st);
                        }),
              1000);
    // Only the 30 of kind 165 counts. Kind 259 is not in the "Iss" category, though it does lower
    // the stock on a day.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetPrdSubGrpQty(*session, day(4, 1), day(4, 30), 3, cnDat,
                                                   QStringLiteral("ISS"), kCompany, kYear, st);
                        }),
              30);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StoreStockTest, SectionsCountAdjustmentsBySign) {
    addOpening(7, 10, 0, 85, 2);
    addMovement(1, day(4, 5), 7, 8, 2);
    addMovement(273, day(4, 5), 7, 4, 2);   // a receipt of the section lists only
    // Kind 283 takes its direction from the sign of the quantity, so one kind serves as an issue
    // here and as a receipt in the next line.
    addMovement(283, day(4, 6), 7, -5, 2);  // an issue of 5
    addMovement(283, day(4, 6), 7, 3, 3);   // a receipt of 3, in another section
    addMovement(204, day(4, 6), 7, 7, 3);   // a receipt of GetStockSection only
    auto posb = [&](int gdnId) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetPOSBSec(*session, day(4, 30), day(4, 30), 7, cnDat, QStringLiteral("CL"),
                              kCompany, kYear, gdnId, st);
        });
    };
    auto section = [&](int gdnId) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetStockSection(*session, day(4, 30), day(4, 30), 7, cnDat, QStringLiteral("CL"),
                                   kCompany, kYear, gdnId, st);
        });
    };
    // Every section: 110 opening + 50 - 30 - 20 (259 issues here) + 8 + 4 - 5 + 3.
    EXPECT_EQ(posb(0), 120);
    // A section of -1 means every section, the same as 0.
    EXPECT_EQ(posb(-1), 120);
    EXPECT_EQ(posb(2), 10 + 8 + 4 - 5);
    // Section 3 has no opening stock, so its 10 comes from the adjustment of 3 and from kind 204,
    // which this routine does count.
    EXPECT_EQ(section(3), 3 + 7);
    // In this mode GetStockSection must agree with GetPOSBSec, although kind 204 sets their lists
    // apart. The setting stays on the session, so it is changed after the other checks.
    session->intABMode = 1;
    EXPECT_EQ(section(3), posb(3));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StoreStockTest, MovementQuantitiesOfAPeriod) {
    addMovement(142, day(4, 12), 7, 4);  // a sales return: in "SRT" and in "SAL"
    addMovement(83, day(4, 15), 7, 2);   // excess stock
    auto moved = [&](const char* category, const QDate& from, const QDate& to) {
        return GetMovementQty(from, to, 7, cnDat, QString::fromLatin1(category), kCompany, kYear);
    };
    // 50 of kind 125, 4 of kind 142 and 2 of kind 83.
    EXPECT_EQ(moved("REC", day(4, 10), day(4, 15)), 56);
    EXPECT_EQ(moved("rec", day(4, 10), day(4, 10)), 50);  // both days count
    // The receipts of the 10th and the 15th lie just outside the period, which leaves the sales
    // return of the 12th.
    EXPECT_EQ(moved("REC", day(4, 11), day(4, 14)), 4);
    EXPECT_EQ(moved("Iss", day(4, 1), day(4, 30)), 30);
    EXPECT_EQ(moved("SRT", day(4, 1), day(4, 30)), 4);
    // The sales return is added to the issue, not taken off: 30 + 4 = 34. The 20 of kind 259 is in
    // neither "SAL" nor "Iss".
    EXPECT_EQ(moved("SAL", day(4, 1), day(4, 30)), 34);
    EXPECT_EQ(moved("GRN", day(4, 1), day(4, 30)), 50);
    WriteResult error;
    // A bad category also returns 0, so only the error description tells it from a period without
    // movements.
    EXPECT_EQ(GetMovementQty(day(4, 1), day(4, 30), 7, cnDat, QStringLiteral("BAD"), kCompany,
                             kYear, error),
              0);
    EXPECT_FALSE(error.error.description.isEmpty());

    // Type codes are read from the catalogue; none matching falls back to the category.
    auto byCodes = [&](const char* category, const char* codes) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetIssueRecQty(*session, day(4, 1), day(4, 30), 7, cnDat,
                                  QString::fromLatin1(category), kCompany, kYear,
                                  QString::fromLatin1(codes), st);
        });
    };
    EXPECT_EQ(byCodes("Rec", "'MRNS','PURC'"), 50);
    // The code matches despite its spaces and lower case. Codes widen the choice here: 30 + 20 =
    // 50, where the "Iss" category alone gave 30.
    EXPECT_EQ(byCodes("Iss", " 'sale' "), 50);  // 165 and 259 are both SALE kinds
    EXPECT_EQ(byCodes("EXC", ""), 2);
    EXPECT_EQ(byCodes("Exc", ""), 0);  // the fixed categories are compared as written
    // The fallback uses the fixed categories of issueRecCategory and not the list behind
    // GetMovementQty, so "Iss" gives 0 here and not 30.
    EXPECT_EQ(byCodes("Iss", "'NONE'"), 0);
    EXPECT_EQ(byCodes("EXC", "'x') OR 1=1 --"), 2);  // a code, never SQL
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Quotes, spaces and the empty pieces between commas are all dropped.
    EXPECT_EQ(parseTypeCodes(QStringLiteral("'MRNS', 'PURC',,")),
              QStringList({QStringLiteral("MRNS"), QStringLiteral("PURC")}));

    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into PhysStk (PrdId, Qty, DocId, DocDate, NewId, "
                                       "OldId) Values (7, 9, 198, ?, ?, ?)"),
                        {stock::isoDate(day(4, 20)), kCompany, kYear}));
    // The count is found when the period ends on its own date. The next call covers 20-Apr as well
    // but ends a day later and gives 0, so counts are not summed over the period.
    EXPECT_EQ(GetPhysStkQty(*session, day(4, 1), day(4, 20), 7, cnDat, QStringLiteral("PH"),
                            kCompany, kYear),
              9);
    EXPECT_EQ(GetPhysStkQty(*session, day(4, 20), day(4, 21), 7, cnDat, QStringLiteral("PH"),
                            kCompany, kYear),
              0);
}

}  // namespace
}  // namespace hal::test
