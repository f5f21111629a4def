// The weighted-average rate of a product and the value of the stock.
#include "stock/stock_valuation.h"
#include "core/query.h"
#include "shown_after.h"
#include "yearend_fixture.h"

using namespace hal;

namespace {

class StockValuation : public test::YearEndTest {
  protected:
    void SetUp() override {
        YearEndTest::SetUp();
        // Purchases (kind 1) and sales (kind 2) count in the average.
        exec(session->cnSet,
             "INSERT INTO WTRateDocSet (WTRateDocSetID, DocId, ERPDocType) VALUES "
             "(1, 1, '1'), (2, 2, '1')");
    }
    QDate in(int month, int dayOfMonth) const {
        return QDate(month >= 4 ? 2023 : 2024, month, dayOfMonth);
    }
    double rate(long long prd, const QDate& on) {
        WriteResult st;
        const double r = GetWeightedAvgRate(*session, companyId, yearId, prd, on, session->cnDat,
                                            session->cnWork, 0, kLeaveOutNone, st);
        EXPECT_TRUE(st.error.description.isEmpty()) << st.error.description.toStdString();
        return r;
    }
};

TEST_F(StockValuation, WeightedAverageRate) {
    const long long bolt = addStockProduct("Bolt");
    addOpeningStock(bolt, 10, 100);
    addDocumentLine(addDocument(1, in(5, 1)), bolt, 10, 120);
    addDocumentLine(addDocument(2, in(6, 1)), bolt, 5, 200);
    const long long nut = addStockProduct("Nut");
    addOpeningStock(nut, 0, 100);  // a rate over no quantity counts nothing
    addDocumentLine(addDocument(1, in(7, 1)), nut, 5, 80);

    struct Case {
        long long prd;
        QDate on;
        double expected;
    } cases[] = {{bolt, in(4, 30), 100},
                 {bolt, in(5, 1), 110},
                 {bolt, in(6, 1), 110},
                 {nut, in(6, 30), 0},
                 {nut, in(7, 1), 80}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(rate(c.prd, c.on), c.expected) << c.on.toString().toStdString();
    // Each run takes its own number and leaves nothing behind.
    EXPECT_EQ(count(session->cnWork, "WTRateTmp"), 0);
}

// Order and schedule lines count by the families chosen: a buying
// requisition or a purchase order as a receipt, a sales order as an issue.
TEST_F(StockValuation, OrderLinesCountByTheirChosenFamily) {
    struct Case {
        const char* settings;  // the WTRateDocSet rows besides the documents'
        int kind;              // of the order dated 1 May
        double expected;       // on 2 May, after a purchase of 5 at 130
    } cases[] = {
        {"(3, 5, '2')", 5, 114},  // 10 at 100, 10 at 120 in, 5 at 130 in
        {"(3, 2, '3')", 2, 114},  // a purchase order schedule only: still a receipt
        {"(3, 1, '2')", 1, 115},  // 10 at 100, 5 out, 5 at 130 in
        {"(3, 1, '3')", 1, 115},  // a sales order schedule: an issue too
        {"(3, 1, '4')", 1, 110},  // no rule holds: the order counts nothing
    };
    int n = 0;
    for (const Case& c : cases) {
        exec(session->cnSet, "DELETE FROM WTRateDocSet WHERE WTRateDocSetID = 3");
        exec(
            session->cnSet,
            QStringLiteral("INSERT INTO WTRateDocSet (WTRateDocSetID, DocId, ERPDocType) VALUES ") +
                QString::fromLatin1(c.settings));
        const long long prd = addStockProduct(QStringLiteral("Part %1").arg(++n));
        addOpeningStock(prd, 10, 100);
        const long long order =
            number(session->cnDat, "SELECT COALESCE(MAX(SPOrdId), 0) + 1 FROM SPOrd");
        exec(session->cnDat,
             "INSERT INTO SPOrd (SPOrdId, NewId, OldId, DocId, DocDate) VALUES (?, ?, ?, ?, ?)",
             {order, companyId, yearId, c.kind, in(5, 1).toString(Qt::ISODate)});
        exec(session->cnDat,
             "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate) "
             "VALUES (?, ?, 1, ?, ?, 120)",
             {order, order, prd, c.kind == 1 ? 5 : 10});
        addDocumentLine(addDocument(1, in(5, 2)), prd, 5, 130);
        EXPECT_DOUBLE_EQ(rate(prd, in(5, 2)), c.expected) << c.settings;
    }
}

TEST_F(StockValuation, ClosingStockValue) {
    const long long bolt = addStockProduct("Bolt");
    addOpeningStock(bolt, 10, 90);
    addMovement(1, in(6, 1), bolt, 5);
    addDocumentLine(addDocument(1, in(6, 1)), bolt, 5, 110);
    const long long nut = addStockProduct("Nut");
    addOpeningStock(nut, 2, 40);
    addMovement(2, in(7, 1), nut, 5);  // below 0 at the end: adds nothing

    EXPECT_EQ(
        GetClosingStockValue(*session, mst(), session->cnDat, session->dtFinYrFr,
                             kValueLastPurchase, 0, "OP", test::ShownAfter(prompter()).told()),
        Money::fromDouble(10 * 90 + 2 * 40));
    QList<int> seen;
    const Money closing = GetClosingStockValue(
        *session, mst(), session->cnDat, session->dtFinYrTo, kValueLastPurchase, 0, "CL",
        test::ShownAfter(prompter()).told(), [&](int done, int) { seen << done; });
    EXPECT_EQ(closing, Money::fromDouble(15 * 110));
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    // Without a purchase the opening rate counts.
    EXPECT_EQ(GetClosingStockValue(*session, mst(), session->cnDat, in(5, 31), kValueLastPurchase,
                                   0, "CL", test::ShownAfter(prompter()).told()),
              Money::fromDouble(10 * 90 + 2 * 40));
}

// The opening rate a purchase-rate value falls back on comes from a row of
// the opening-stock kinds, not from an older row of another kind before it.
TEST_F(StockValuation, TheFallBackOpeningRateIsOfAnOpeningStockKind) {
    const long long bolt = addStockProduct("Bolt");
    exec(session->cnDat,
         "INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, SrNo, PrdId, Qty, Rate, GdnId) "
         "VALUES (1, ?, ?, 0, 1, ?, 4, 50, 0)",
         {companyId, yearId, bolt});
    addOpeningStock(bolt, 6, 80);
    EXPECT_EQ(GetClosingStockValue(*session, mst(), session->cnDat, in(5, 31), kValueLastPurchase,
                                   0, "CL", test::ShownAfter(prompter()).told()),
              Money::fromDouble(10 * 80));
}

// The profit and loss account's closing stock (the revised purchase rate)
// values a product made in the firm at its production rate, and a bought one
// from its purchase bill.
TEST_F(StockValuation, AProductMadeInTheFirmIsValuedAtItsProductionRate) {
    const long long rod = addStockProduct("Rod");
    addMovement(1, in(5, 1), rod, 200);
    addDocumentLine(addDocument(170, in(5, 1)), rod, 200, 60);
    addMovement(179, in(5, 2), rod, 100);
    const long long bracket = addStockProduct("Bracket");
    addMovement(182, in(5, 2), bracket, 200);
    addDocumentLine(addDocument(182, in(5, 2)), bracket, 200, 45);
    addMovement(2, in(6, 1), bracket, 170);
    EXPECT_EQ(
        GetClosingStockValue(*session, mst(), session->cnDat, session->dtFinYrTo,
                             kValueRevisedPurchase, 0, "CL", test::ShownAfter(prompter()).told()),
        Money::fromDouble(100 * 60 + 30 * 45));
}

TEST_F(StockValuation, AClosingValueHandsItsFailedReadsBackWithoutShowingThem) {
    const long long bolt = addStockProduct("Bolt");
    addOpeningStock(bolt, 10, 90);
    exec(session->cnDat, "ALTER TABLE OpStk RENAME TO OpStkGone");

    // The opening sum that cannot be read is the value's failure.
    WriteResult opening;
    EXPECT_TRUE(GetClosingStockValue(*session, mst(), session->cnDat, session->dtFinYrFr,
                                     kValueLastPurchase, 0, "OP", opening)
                    .isZero());
    EXPECT_FALSE(opening.ok);
    // A stock that cannot be read is told on the way and counts 0.
    WriteResult closing;
    EXPECT_TRUE(GetClosingStockValue(*session, mst(), session->cnDat, session->dtFinYrTo,
                                     kValueLastPurchase, 0, "CL", closing)
                    .isZero());
    EXPECT_TRUE(closing.ok);
    EXPECT_FALSE(closing.notes.isEmpty());
    EXPECT_TRUE(prompter().shown().isEmpty());
}

}  // namespace
