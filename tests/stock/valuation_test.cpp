// FIFO value, net unit rates of bills and orders, and bill amounts.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "stock/fifo_value.h"
#include "stock/net_rate.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

using ValuationTest = StockTest;

TEST_F(ValuationTest, FifoTakesTheNewestPurchasesFirst) {
    addProduct(7, QStringLiteral("NUT"));
    addProduct(8, QStringLiteral("BOLT"));
    for (long long prd : {7, 8}) {
        addDocumentLine(addDocument(170, day(4, 10)), 1, prd, 250, 8);
        addDocumentLine(addDocument(170, day(4, 20)), 1, prd, 100, 10);
        addDocumentLine(addDocument(170, day(5, 1)), 1, prd, 1000, 99);   // after the end date
        addDocumentLine(addDocument(165, day(4, 25)), 1, prd, 1000, 50);  // no purchase
    }
    addOpening(7, 10, 7.333);
    auto fifo = [&](long long prd, double qty) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetFIFOValue(*session, prd, day(4, 30), qty, st);
        });
    };
    EXPECT_EQ(fifo(7, 300), 2600);
    EXPECT_DOUBLE_EQ(fifo(7, 400), 3366.65);
    EXPECT_DOUBLE_EQ(fifo(7, 3.3333), 33.333);  // covered by the newest line: unrounded
    EXPECT_EQ(fifo(7, 0), 0);
    EXPECT_EQ(fifo(7, -5), -50);
    EXPECT_TRUE(prompter.shown().isEmpty());

    EXPECT_EQ(fifo(8, 400), 3000.00);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.texts()[0],
              QStringLiteral("For product (BOLT) sufficient input quantity is not available to "
                             "calculate stock value by FIFO method."));
    EXPECT_EQ(prompter.titles()[0], kTitleInformation);

    prompter.clear();
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SPDet")));
    EXPECT_EQ(fifo(7, 300), 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("(GetFIFOValue) ")));
}

TEST_F(ValuationTest, NetRateOfAnOrderAndABill) {
    const long long order = addOrder(day(4, 10));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SPOrd set ETRate = 2, PackChrgRate = 1, "
                                       "LessOthRate = 5, STaxRate = 4 where SPOrdId = ?"),
                        {order}));
    addOrderLine(order, 1, 7, 10, 100, 10);
    EXPECT_NEAR(GetNetPrdRate(order, 7, cnDat, kCompany, kYear, kNetRateOrder, kRateBased),
                110.55408, 1e-9);
    EXPECT_EQ(GetNetPrdRate(order, 8, cnDat, kCompany, kYear, kNetRateOrder, kRateBased), 0);
    EXPECT_EQ(GetNetPrdRate(order + 1, 7, cnDat, kCompany, kYear, kNetRateOrder, kRateBased), 0);

    // A bill carries no header rates: rate plus excise. Its first line of
    // the product by SrNo counts, even stored after a later one.
    const long long bill = addDocument(170, day(4, 12));
    addDocumentLine(bill, 2, 7, 30, 50);
    addDocumentLine(bill, 1, 7, 10, 20);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SPDet set EDRate = 10 where SrNo = 1")));
    EXPECT_DOUBLE_EQ(GetNetPrdRate(bill, 7, cnDat, kCompany, kYear, kNetRateBill, kRateBased),
                     22.0);

    // Landed: header charges of 80 spread over 40 units, 2 a unit; empty
    // header columns count 0; no quantity gives 0.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SP set AddOthVal = 100, DiscVal = 20, "
                                              "OctrVal = Null, AOVal2 = Null, LOVal2 = Null")));
    EXPECT_DOUBLE_EQ(GetLandedPrdRate(bill, 7, cnDat, kNetRateBill), 20.0 + 2.0);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SPDet set Qty = 0 where SrNo = 1")));
    EXPECT_EQ(GetLandedPrdRate(bill, 7, cnDat, kNetRateBill), 0);

    WriteResult error;
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SPOrdDet")));
    EXPECT_EQ(GetNetPrdRate(order, 7, cnDat, kCompany, kYear, kNetRateOrder, kRateBased, error), 0);
    EXPECT_TRUE(error.error.description.contains(QStringLiteral("SPOrdDet")));
}

TEST_F(ValuationTest, LatestOrderIsTheLatestDateThenTheHighestId) {
    const long long early = addOrder(day(4, 5));
    addOrderLine(early, 1, 7, 1, 30);
    const long long requisition = addOrder(day(4, 9), 5);
    addOrderLine(requisition, 1, 7, 1, 40);
    const long long sameDay = addOrder(day(4, 9));
    addOrderLine(sameDay, 1, 7, 1, 45);
    const long long salesOrder = addOrder(day(4, 20), 1);  // not a purchase
    addOrderLine(salesOrder, 1, 7, 1, 99);
    const long long otherProduct = addOrder(day(4, 25));
    addOrderLine(otherProduct, 1, 8, 1, 99);
    EXPECT_EQ(latestOrderId(cnDat, kCompany, kYear, 7, day(4, 8)), early);
    EXPECT_EQ(latestOrderId(cnDat, kCompany, kYear, 7, day(4, 9)), sameDay);
    EXPECT_EQ(latestOrderId(cnDat, kCompany, kYear, 7, day(4, 4)), 0);
    EXPECT_EQ(GetLastOrdRate(kCompany, kYear, 7, cnDat), 45);
}

TEST_F(ValuationTest, BillAmountsAndNetAmountCountTheHeaderOnce) {
    const long long bill = addDocument(165, day(4, 5));
    addDocumentLine(bill, 1, 7, 3, 10.5);
    addDocumentLine(bill, 2, 8, 2, 4.25);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SPDet set Disc1Val = 1.5, STax1Val = 2, "
                                       "Disc2Val = 0.5 where SPId = ?"),
                        {bill}));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SP set AddOthVal = 10, TOTVal = 1, SurVal = 2, "
                                       "LessOthVal = 3, RoundUp = 0.25, STaxVal = 4, DiscVal = 1, "
                                       "TermsDelevary = '1 week' where SPId = ?"),
                        {bill}));
    // Lines 31.50 + 8.50, less discounts of 3.00, plus tax of 4.00; the header once.
    EXPECT_EQ(shownRead(prompter, [&](WriteResult& st) { return CalcNetAmount(bill, cnDat, st); }),
              Money::fromPaise(4100 + 1025));
    EXPECT_EQ(GetDocBillAmt(cnDat, bill),
              Money::fromPaise(4000 - 400 + 1000 + 100 + 200 + 25 + 400 - 100 - 300));
    const long long other = addDocument(165, day(4, 6));
    addDocumentLine(other, 1, 7, 1, 7);
    EXPECT_EQ(GetKindBillTotal(cnDat, kCompany, kYear, 165, 1), GetDocBillAmt(cnDat, bill));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SP set TermsDelevary = '2' where SPId = ?"),
                        {other}));
    EXPECT_EQ(GetKindBillTotal(cnDat, kCompany, kYear, 165, 2), Money::fromPaise(700));
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Half paise of the lines add up before the whole is rounded.
    const long long halves = addDocument(165, day(4, 7));
    addDocumentLine(halves, 1, 7, 1, 0.005);
    addDocumentLine(halves, 2, 8, 1, 0.005);
    EXPECT_EQ(
        shownRead(prompter, [&](WriteResult& st) { return CalcNetAmount(halves, cnDat, st); }),
        Money::fromPaise(1));
}

TEST_F(ValuationTest, AccountInUse) {
    EXPECT_EQ(IsActInUse(501, kCompany, kYear, cnDat), std::optional(false));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into File1 (File1Id, NewId, OldId, ActId) "
                                       "Values (1, ?, ?, 9)"),
                        {kCompany, kYear}));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Insert into File2 (File2Id, File1Id, ActId) "
                                              "Values (1, 1, 501)")));
    EXPECT_EQ(IsActInUse(501, kCompany, kYear, cnDat), std::optional(true));
    EXPECT_EQ(IsActInUse(9, kCompany, kYear, cnDat), std::optional(true));
    EXPECT_EQ(IsActInUse(501, kCompany, kYear + 1, cnDat), std::optional(false));
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpBal (OpBalId, NewId, OldId, ActId) "
                                       "Values (1, ?, ?, 77)"),
                        {kCompany, kYear}));
    EXPECT_EQ(IsActInUse(77, kCompany, kYear, cnDat), std::optional(true));
}

}  // namespace
}  // namespace hal::test
