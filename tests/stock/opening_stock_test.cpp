// Opening stock of the store and with parties.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "platform/database.h"
#include "stock/opening_stock.h"

namespace hal::test {
namespace {

using DocStoreOpeningStockTest = DocStoreTest;

// Builds a line as if typed in the grid. The id keeps its default, which marks the line as not
// stored yet; a save fills it in.
OpeningStockLine line(long long prdId, double qty, double rate = 12.0) {
    OpeningStockLine l;
    l.prdId = prdId;
    l.qty = qty;
    l.unitId = 1;
    l.rate = rate;
    return l;
}

// Saves the same list twice, so the second call has to tell stored lines, typed lines and removed
// lines apart.
TEST_F(DocStoreOpeningStockTest, SaveUpdatesInsertsAndRemovesLines) {
    // The last value is the user, and the one that ends up in UserId below.
    OpeningStockScope scope{kCompany, kYear, 0, 0, 7};
    QList<OpeningStockLine> lines = {line(100, 5), line(100, 2.5), line(200, 1)};
    WriteResult st = saveOpeningStock(*session, OpeningStockTable::Store, scope, lines, {});
    ASSERT_TRUE(st.ok) << st.message().toStdString();
    // The save writes the new ids back into the caller's list; without them the second save would
    // insert the lines again.
    EXPECT_EQ(lines[0].id, 1);
    EXPECT_EQ(lines[2].id, 3);
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Store, kCompany, kYear, 100), 7.5);
    EXPECT_EQ(count("OpStk", "DocId = 85 And RefId = '1' And UserId = 7 And GdnId = 0"), 3);
    // The remark and the five extra texts are stored empty, new or rewritten.
    const char* kEmptyTexts =
        "Rmk = '' And PrdExt1 = '' And PrdExt2 = '' And PrdExt3 = '' And PrdExt4 = '' And "
        "PrdExt5 = ''";
    // Comparing with '' also catches NULL, because NULL = '' is not true in SQL and such a row
    // would not be counted.
    EXPECT_EQ(count("OpStk", kEmptyTexts), 3);

    // Second line removed from the grid, first changed, one typed.
    const long long removed = lines[1].id;
    // The id was copied first, since the save is told of the deletion by id and the list no longer
    // holds the line.
    lines.removeAt(1);
    lines[0].qty = 6;
    lines << line(300, 4);
    st = saveOpeningStock(*session, OpeningStockTable::Store, scope, lines, {removed});
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(lines[2].id, 4);
    // The line of 2.5 is gone and the first went from 5 to 6, so product 100 stands at 6.
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Store, kCompany, kYear, 100), 6.0);
    EXPECT_EQ(count("OpStk"), 3);
    EXPECT_EQ(count("OpStk", kEmptyTexts), 3);
    // Removing the middle line must leave no gap: the lines are numbered 1 to 3 again.
    QSqlQuery q = runQuery(cnDat, "Select SrNo from OpStk Order By SrNo");
    for (int sr = 1; sr <= 3; ++sr) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), sr);
    }
}

// Two parties hold the same product. Each sum takes its own party's lines, 3 + 1 and 10, and the
// store's table stays untouched.
TEST_F(DocStoreOpeningStockTest, PartyStockIsCountedPerParty) {
    QList<OpeningStockLine> a = {line(100, 3), line(100, 1)};
    QList<OpeningStockLine> b = {line(100, 10)};
    ASSERT_TRUE(
        saveOpeningStock(*session, OpeningStockTable::Party, {kCompany, kYear, 0, 501, 1}, a, {})
            .ok);
    ASSERT_TRUE(
        saveOpeningStock(*session, OpeningStockTable::Party, {kCompany, kYear, 0, 502, 1}, b, {})
            .ok);
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Party, kCompany, kYear, 100, 501), 4.0);
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Party, kCompany, kYear, 100, 502), 10.0);
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Store, kCompany, kYear, 100), 0.0);
}

TEST_F(DocStoreOpeningStockTest, ALineDeletedMeanwhileStopsTheWholeSave) {
    QList<OpeningStockLine> lines = {line(100, 5), line(200, 1)};
    OpeningStockScope scope{kCompany, kYear, 0, 0, 1};
    ASSERT_TRUE(saveOpeningStock(*session, OpeningStockTable::Store, scope, lines, {}).ok);
    // Stands for another user deleting a line between this window's load and its save.
    ASSERT_TRUE(execSql(cnDat, "Delete from OpStk where OpStkId = 2"));

    lines[0].qty = 50;
    lines << line(300, 9);
    WriteResult st = saveOpeningStock(*session, OpeningStockTable::Store, scope, lines, {});
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(), kDeletedMeanwhileMessage);
    // The first line's change to 50 would have succeeded alone, but the save is undone as a whole,
    // so the stored 5 remains.
    EXPECT_EQ(openingStockQty(cnDat, OpeningStockTable::Store, kCompany, kYear, 100), 5.0);
    EXPECT_EQ(count("OpStk"), 1);
    EXPECT_EQ(lines[2].id, 0);  // not saved, so no id
}

}  // namespace
}  // namespace hal::test
