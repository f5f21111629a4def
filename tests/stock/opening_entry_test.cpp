// The opening-stock window's figures: the products and stored lines a Show
// lists, how a line's quantities, rate and amount follow each other, and
// what a save writes for lines not edited since Show.
#include <gtest/gtest.h>

#include "platform/database.h"
#include "stock/opening_stock_entry.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

class OpeningEntryTest : public StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        addGroup(11, 1);
        addGroup(12, 1);
        addGroup(21, 2);
        addProduct(100, "BOLT", 11);
        addProduct(200, "ANCHOR", 12);
        addProduct(300, "CLAMP", 21);
        ASSERT_TRUE(execSql(session->cnMst,
                            "Update PrdMst set PrdCode = 'B1', PrdUnit1Id = 1, Unit2Id = 2, "
                            "UnitConv = 12 where PrdId = 100"));
        ASSERT_TRUE(execSql(session->cnMst,
                            "Insert into UnitMst (UnitId, UnitName, UnitsName) Values "
                            "(1, 'BOX', 'BX'), (2, 'PIECES', 'PCS')"));
    }
    QList<long long> ids(const OpeningProductList& l) {
        QList<long long> out;
        for (const OpeningProduct& p : l.products) out << p.id;
        return out;
    }
};

TEST_F(OpeningEntryTest, ShowListsTheGroupsProductsAndTheirLines) {
    // No group: every product by name, "NOT"; a sub group wins over its main group.
    WriteResult st;
    OpeningProductList all = loadOpeningProducts(*session, 0, 0, st);
    EXPECT_EQ(all.strPrdList, "NOT");
    EXPECT_EQ(ids(all), (QList<long long>{200, 100, 300}));
    OpeningProductList main1 = loadOpeningProducts(*session, 1, 0, st);
    EXPECT_EQ(main1.strPrdList, "200,100");
    EXPECT_EQ(loadOpeningProducts(*session, 1, 12, st).strPrdList, "200");
    // A group without products, or a typed group that names none: nothing.
    EXPECT_EQ(loadOpeningProducts(*session, 3, 0, st).strPrdList, "");
    EXPECT_TRUE(loadOpeningProducts(*session, -1, 0, st).products.isEmpty());
    // A line typed by code or name takes any product of the company, also
    // one outside the shown group.
    const std::optional<OpeningProduct> bolt = openingProductOf(*session, 100);
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->code, "B1");
    EXPECT_EQ(bolt->unit2Id, 2);
    EXPECT_EQ(bolt->unitConv, 12.0);
    EXPECT_EQ(openingProductOf(*session, 300)->name, "CLAMP");
    EXPECT_FALSE(openingProductOf(*session, 999));

    addOpening(100, 2.125, 10.0, 85, 0, 25.5);
    addOpening(300, 4, 5.0);
    addOpening(100, 9, 1.0, 99);  // another kind: not the opening stock's
    ASSERT_TRUE(execSql(cnDat, "Update OpStk set RefId = '1', UnitId = 1, UnitId1 = 2"));
    QList<OpeningShownLine> lines =
        loadOpeningLines(*session, OpeningStockTable::Store, main1, 0, st);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].stored.qty, 2.125);
    EXPECT_EQ(lines[0].stored.qty4, 25.5);
    EXPECT_EQ(lines[0].code, "B1");
    EXPECT_EQ(lines[0].unitName, "BX");
    EXPECT_EQ(lines[0].unit1Name, "PCS");
    EXPECT_EQ(loadOpeningLines(*session, OpeningStockTable::Store, all, 0, st).size(), 2);
    EXPECT_TRUE(loadOpeningLines(*session, OpeningStockTable::Store,
                                 loadOpeningProducts(*session, 3, 0, st), 0, st)
                    .isEmpty());
    EXPECT_TRUE(st.ok);
}

TEST_F(OpeningEntryTest, QuantitiesRateAndAmountFollowEachOther) {
    const OpeningCells chosen = proposedOpeningCells(12, 12.5);
    EXPECT_EQ(chosen.qty, "1");
    EXPECT_EQ(chosen.qty2, "12");
    EXPECT_EQ(chosen.rate, "12.5");
    EXPECT_EQ(chosen.amount, "12.5");

    auto first = firstQtyTyped(chosen, "2.5", 12);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->qty2, "30");
    EXPECT_EQ(first->amount, "31.25");
    EXPECT_FALSE(firstQtyTyped(chosen, "0", 12));
    EXPECT_FALSE(firstQtyTyped(chosen, "", 12));

    auto reversed = secondQtyTyped(chosen, "30", 12, true);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->qty, "2.50");
    EXPECT_EQ(reversed->amount, "31.25");
    auto kept = secondQtyTyped(chosen, "30", 12, false);
    EXPECT_EQ(kept->qty, "1");
    EXPECT_EQ(kept->qty2, "30");
    // No factor: only the second quantity changes, even when asked to reverse.
    auto noFactor = secondQtyTyped(chosen, "7", 0, true);
    EXPECT_EQ(noFactor->qty, "1");
    EXPECT_EQ(noFactor->qty2, "7");
    EXPECT_EQ(noFactor->amount, "12.5");

    OpeningCells three{"3", "36", "10.00", "30.00"};
    auto byAmount = amountTyped(three, "100");
    ASSERT_TRUE(byAmount);
    EXPECT_EQ(byAmount->rate, "33.33");
    EXPECT_EQ(byAmount->amount, "100.00");
    EXPECT_EQ(rateTyped(three, "2")->amount, "6.00");
    // An empty Enter changes nothing; no quantity gives no rate.
    EXPECT_FALSE(rateTyped(three, ""));
    EXPECT_FALSE(amountTyped(three, " "));
    EXPECT_FALSE(amountTyped(OpeningCells{"0", "", "1", "0"}, "100"));

    const OpeningTotals t = openingTotals({three, *first});
    EXPECT_EQ(t.qty, "5.50");
    EXPECT_EQ(t.amount, "61.25");
}

TEST_F(OpeningEntryTest, ALineNotEditedKeepsItsStoredFigures) {
    OpeningStockLine stored;
    stored.id = 4;
    stored.prdId = 100;
    stored.qty = 2.125;
    stored.rate = 10.555;
    stored.unitId = 1;
    stored.qty4 = 25.5;
    OpeningGridLine shown{4, 100, 1, 2, OpeningCells{"2.13", "25.5", "10.56", "22.48"}, false};
    const OpeningStockLine unedited = openingLineToSave(shown, &stored);
    EXPECT_EQ(unedited.id, 4);
    EXPECT_EQ(unedited.qty, 2.125);
    EXPECT_EQ(unedited.rate, 10.555);
    shown.edited = true;
    const OpeningStockLine edited = openingLineToSave(shown, &stored);
    EXPECT_EQ(edited.id, 4);
    EXPECT_EQ(edited.qty, 2.13);
    EXPECT_EQ(edited.rate, 10.56);
    EXPECT_EQ(edited.unitId1, 2);
}

}  // namespace
}  // namespace hal::test
