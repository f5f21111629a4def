// The daily weighted-average rate: its update by the saves and its rebuild.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/database.h"
#include "stock/movement_qty.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "stock/wtrate_rebuild.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

class WeightedRateTest : public StockTest {
  protected:
    WriteResult update(const QDate& date, int mode, double qty, long long prdId = 7) {
        return UpdateWTRate(*session, date, prdId, mode, qty);
    }
    struct Row {
        long long id;
        int newId;
        QString day;
        long long prdId;
        double balQty, rate;
    };
    QList<Row> rows() {
        QList<Row> out;
        QSqlQuery q = runQuery(cnDat, QStringLiteral("Select WTRId, NewId, WTDate, PrdId, BalQty, "
                                                     "WTRate from WTRate order by WTRId"));
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                        q.value(3).toLongLong(), q.value(4).toDouble(), q.value(5).toDouble()});
        return out;
    }
    Row rowOf(const QDate& date, long long prdId = 7) {
        for (const Row& r : rows())
            if (r.newId == kCompany && r.day == stock::isoDate(date) && r.prdId == prdId) return r;
        ADD_FAILURE() << "no row of " << prdId << " on " << date.toString().toStdString();
        return {};
    }
    // Opening 100 at 10.00, an order at a net rate of 13.00, and on 10-Apr a
    // receipt of 50 and an issue of 30.
    void workedExample() {
        addOpening(7, 100, 10.0);
        addOrderLine(addOrder(day(4, 5)), 1, 7, 500, 13.0);
        addMovement(125, day(4, 10), 7, 50);
        addMovement(165, day(4, 10), 7, 30);
    }
};

TEST_F(WeightedRateTest, ReceiptAveragesTheDayAndAnIssueKeepsIt) {
    workedExample();
    ASSERT_TRUE(update(day(4, 10), kWTReceipt, 50).ok);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10)).rate, 11.0);  // (100 x 10 + 50 x 13) / 150
    ASSERT_TRUE(update(day(4, 10), kWTIssue, 30).ok);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10)).rate, 11.0);
    EXPECT_EQ(rowOf(day(4, 10)).balQty, 20);

    // A new day's issue starts from the latest earlier day's rate.
    addMovement(165, day(4, 12), 7, 10);
    ASSERT_TRUE(update(day(4, 12), kWTIssue, 10).ok);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 12)).rate, 11.0);
    EXPECT_EQ(rowOf(day(4, 12)).balQty, -10);
    // Before any row: the opening-stock rate; without opening stock 0.
    ASSERT_TRUE(update(day(4, 2), kWTIssue, 1).ok);
    EXPECT_EQ(rowOf(day(4, 2)).rate, 10.0);
    ASSERT_TRUE(update(day(4, 2), kWTIssue, 1, 8).ok);
    EXPECT_EQ(rowOf(day(4, 2), 8).rate, 0.0);
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(WeightedRateTest, QuantitiesAccumulateAndReversalsNeedARow) {
    workedExample();
    ASSERT_TRUE(update(day(4, 10), kWTReceipt, 5).ok);
    ASSERT_TRUE(update(day(4, 10), kWTReceipt, 7).ok);
    EXPECT_EQ(rowOf(day(4, 10)).balQty, 12);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10)).rate, 11.0);
    ASSERT_TRUE(update(day(4, 10), kWTReverseReceipt, 2).ok);
    ASSERT_TRUE(update(day(4, 10), kWTReverseIssue, 0.5).ok);
    EXPECT_EQ(rowOf(day(4, 10)).balQty, 10.5);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10)).rate, 11.0);

    EXPECT_TRUE(update(day(4, 11), kWTReverseReceipt, 5).ok);
    EXPECT_TRUE(update(day(4, 11), kWTReverseIssue, 5).ok);
    EXPECT_EQ(rows().size(), 1);

    // A receipt without an order enters at 0; a zero stock gives 0.
    addMovement(125, day(4, 20), 8, 10);
    ASSERT_TRUE(update(day(4, 20), kWTReceipt, 10, 8).ok);
    EXPECT_EQ(rowOf(day(4, 20), 8).rate, 0.0);
    addMovement(165, day(4, 21), 9, 50);
    addMovement(125, day(4, 22), 9, 50);
    addOrderLine(addOrder(day(4, 1)), 1, 9, 1, 20.0);
    ASSERT_TRUE(update(day(4, 22), kWTReceipt, 50, 9).ok);  // -50 before, +50 on the day
    EXPECT_EQ(rowOf(day(4, 22), 9).rate, 0.0);

    // One row per company, product and day.
    EXPECT_FALSE(execSql(cnDat,
                         QStringLiteral("Insert into WTRate (WTRId, NewId, WTDate, PrdId) "
                                        "Values (99, ?, ?, 7)"),
                         {kCompany, stock::isoDate(day(4, 10))}));
}

TEST_F(WeightedRateTest, JoinsTheCallersTransactionAndTakesBackItsOwnFailure) {
    workedExample();
    {
        Transaction t(cnDat);
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(update(day(4, 10), kWTReceipt, 50).ok);
        t.rollback();
    }
    EXPECT_TRUE(rows().isEmpty());

    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SPOrdDet")));
    {
        Transaction t(cnDat);
        ASSERT_TRUE(update(day(4, 2), kWTIssue, 1).ok);  // no order needed
        const WriteResult st = update(day(4, 10), kWTReceipt, 50);
        EXPECT_FALSE(st.ok);
        EXPECT_TRUE(st.message().startsWith(QStringLiteral("(Updating rates) ")));
        EXPECT_TRUE(st.message().contains(QStringLiteral("SPOrdDet")));
        ASSERT_TRUE(t.commit());
    }
    // The caller's work stands; the failed call left nothing.
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].day, stock::isoDate(day(4, 2)));
    EXPECT_FALSE(update(day(4, 11), kWTReceipt, 5).ok);
    EXPECT_EQ(rows().size(), 1);
}

// Without a starting rate and an order rate the day's rate is 0 whatever the
// quantities; either rate alone weighs the stock before the day and the
// day's receipts; a failing order read is told even then.
TEST_F(WeightedRateTest, ZeroRatesGiveZeroAndEitherRateWeighsTheQuantities) {
    const struct {
        long long prdId;
        double issuedBefore, openingQty, openingRate, orderRate, received, rate;
    } cases[] = {
        {11, 30, 0, 0, 0, 10, 0.0},     // -30 before: (-30 x 0 + 10 x 0) / -20 is -0
        {12, 0, 10, 0, 20, 10, 10.0},   // (10 x 0 + 10 x 20) / 20
        {13, 0, 100, 10, 0, 100, 5.0},  // (100 x 10 + 100 x 0) / 200
        {14, 50, 40, 10, 0, 10, 0.0},   // -10 before: (-10 x 10 + 10 x 0) / 0 gives 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prdId);
        if (c.issuedBefore != 0) addMovement(165, day(4, 5), c.prdId, c.issuedBefore);
        if (c.openingQty != 0) addOpening(c.prdId, c.openingQty, c.openingRate);
        if (c.orderRate != 0) addOrderLine(addOrder(day(4, 6)), 1, c.prdId, 1, c.orderRate);
        addMovement(125, day(4, 10), c.prdId, c.received);
        ASSERT_TRUE(update(day(4, 10), kWTReceipt, c.received, c.prdId).ok);
        const Row r = rowOf(day(4, 10), c.prdId);
        EXPECT_EQ(r.rate, c.rate);
        EXPECT_FALSE(std::signbit(r.rate));
        EXPECT_EQ(r.balQty, c.received);
    }

    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SPOrdDet")));
    addMovement(125, day(4, 10), 15, 5);
    const WriteResult st = update(day(4, 10), kWTReceipt, 5, 15);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message().contains(QStringLiteral("SPOrdDet")));
}

// A receipt's rate reads the day's receipts by the day's headers. The
// figures, and so the rates, must be those of the product's own scan to the
// last bit: quantities such as 0.1 and 2.3 sum differently in another order.
class DayReceiptsTest : public WeightedRateTest {
  protected:
    void SetUp() override {
        WeightedRateTest::SetUp();
        addOpening(7, 100, 10.0);
        addOrderLine(addOrder(day(4, 5)), 1, 7, 500, 12.7);
        addMovement(125, day(4, 9), 7, 40.3);
        addMovement(165, day(4, 9), 7, 3.1);
        // Kind 125 on the day: the first header's date carries a time, so the
        // date index meets the second header first; the first header's second
        // line comes after the second header's line.
        first_ = addMovement(125, day(4, 10), 7, 0.1);
        EXPECT_TRUE(execSql(cnDat, QStringLiteral("Update SF1 set DocDate = ? where SF1Id = ?"),
                            {stock::isoDate(day(4, 10)) + QStringLiteral(" 10:30:00"), first_}));
        second_ = addMovement(125, day(4, 10), 7, 0.2);
        addMovementLine(first_, 7, 2.3);
        const long long production = addMovement(180, day(4, 10), 8, 4.0);
        addMovementLine(production, 7, 0.7);
        addMovement(165, day(4, 10), 7, 5.0);  // an issue: not received
        const long long other = addMovement(125, day(4, 10), 7, 1000);
        EXPECT_TRUE(
            execSql(cnDat, QStringLiteral("Update SF1 set NewId = 2 where SF1Id = ?"), {other}));
        addMovement(125, day(4, 11), 7, 0.9);
    }

    // The day's receipts by the product's scan of all its lines.
    double scannedReceipts(const QDate& d, long long prdId = 7) {
        stock::MovementRequest r;
        EXPECT_TRUE(stock::movementCategory(QStringLiteral("REC"), &r.kinds.receipts));
        r.products = stock::ProductScope::one(prdId);
        r.newId = kCompany;
        r.oldId = kYear;
        r.from = d;
        r.until = d.addDays(1);
        const stock::Sums sums = stock::movementSums(cnDat, r);
        EXPECT_FALSE(sums.error);
        return stock::totalOf(sums.byProduct);
    }

    // The rate a receipt gives the day, every figure read by the product's scan.
    double scannedRate(const QDate& d, long long prdId = 7) {
        QSqlQuery q = runQuery(cnDat,
                               QStringLiteral("Select WTRate from WTRate where NewId = ? and "
                                              "PrdId = ? and WTDate < ? order by WTDate desc, "
                                              "WTRId desc limit 1"),
                               {kCompany, prdId, stock::isoDate(d)});
        WriteResult st;
        const double prevRate =
            q.next() ? q.value(0).toDouble() : GetOpStkRate(*session, prdId, st);
        WriteResult read;
        const double open = storeStockBefore(*session, d, prdId, cnDat, read);
        EXPECT_TRUE(read.ok);
        const double received = scannedReceipts(d, prdId);
        const double qty = open + received;
        return qty != 0.0
                   ? (open * prevRate + received * GetLastOrdNetRate(*session, prdId, d, st)) / qty
                   : 0.0;
    }

    long long first_ = 0, second_ = 0;
};

TEST_F(DayReceiptsTest, TheDaysHeadersGiveTheProductScansFigures) {
    const auto byDay = [&](const QDate& d, long long prdId = 7) {
        WriteResult st;
        const double qty =
            GetMovementQty(d, d, prdId, cnDat, QStringLiteral("REC"), kCompany, kYear, st);
        EXPECT_TRUE(st.error.description.isEmpty()) << st.error.description.toStdString();
        return qty;
    };
    // Kind 125 sums 0.1 + 2.3 + 0.2 (2.6), not 0.2 + 0.1 + 2.3 (2.5999999999999996).
    EXPECT_EQ(byDay(day(4, 10)), scannedReceipts(day(4, 10)));
    EXPECT_EQ(byDay(day(4, 10)), 2.6 + 0.7);
    EXPECT_EQ(byDay(day(4, 10), 8), 4.0);
    EXPECT_EQ(byDay(day(4, 9)), 40.3);
    EXPECT_EQ(byDay(day(4, 12)), 0.0);
    // A period of more days is still read by the product.
    EXPECT_DOUBLE_EQ(
        GetMovementQty(day(4, 9), day(4, 11), 7, cnDat, QStringLiteral("REC"), kCompany, kYear),
        40.3 + 2.6 + 0.7 + 0.9);
}

TEST_F(DayReceiptsTest, RatesAfterSavesEditsAndDeletesAreThoseOfTheProductScan) {
    const auto receive = [&](const QDate& d, double qty) {
        ASSERT_TRUE(update(d, kWTReceipt, qty).ok);
        EXPECT_EQ(rowOf(d).rate, scannedRate(d));
    };
    receive(day(4, 9), 40.3);
    receive(day(4, 10), 3.3);
    // The second header's line rewritten at 0.25: its new line comes last.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF2 where SF1Id = ?"), {second_}));
    addMovementLine(second_, 7, 0.25);
    receive(day(4, 10), 0.05);
    // The first header deleted: its quantity goes back, a later save recomputes.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF2 where SF1Id = ?"), {first_}));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF1 where SF1Id = ?"), {first_}));
    ASSERT_TRUE(update(day(4, 10), kWTReverseReceipt, 2.4).ok);
    addMovement(199, day(4, 10), 7, 1.3);
    receive(day(4, 10), 1.3);
    receive(day(4, 11), 0.9);
}

// Lines of several products and days, some of a kind the catalogue classes
// neither way, and another company's rows that the rebuild leaves alone.
class RebuildTest : public WeightedRateTest {
  protected:
    void SetUp() override {
        WeightedRateTest::SetUp();
        workedExample();
        addOpening(8, 40, 4.5);
        const long long o1 = addOrder(day(4, 8));
        addOrderLine(o1, 1, 8, 10, 6.0, 10);
        addOrderLine(o1, 2, 8, 10, 99.0);  // a second line of the product: not the one
        const long long o2 = addOrder(day(5, 1), 5);
        addOrderLine(o2, 1, 7, 10, 16.0);
        addMovement(165, day(4, 3), 8, 15);  // an issue before any receipt
        const long long mixed = addMovement(180, day(4, 10), 8, 20);
        addMovementLine(mixed, 7, 5);
        addMovement(179, day(4, 10), 8, 3);
        addMovement(259, day(4, 11), 7, 9);  // classed neither IN nor OUT
        addMovement(125, day(5, 2), 7, 30);
        addMovement(165, day(5, 2), 7, 12.5);
        addMovement(125, day(5, 3), 8, 0.1);
        addMovement(125, day(5, 3), 8, 0.2);
        ASSERT_TRUE(execSql(
            cnDat, QStringLiteral("Insert into WTRate (WTRId, NewId, WTDate, PrdId, "
                                  "BalQty, WTRate) Values (40, 2, '2017-04-10', 7, 1, 1)")));
    }
    // Every line of the year through UpdateWTRate, oldest day first.
    void replay() {
        ASSERT_TRUE(
            execSql(cnDat, QStringLiteral("Delete from WTRate where NewId = ?"), {kCompany}));
        WriteResult st;
        const QHash<int, int> modes = replayModes(session->cnDatSet, st);
        QSqlQuery q = runQuery(cnDat, QStringLiteral("Select H.DocDate, H.DocId, L.PrdId, L.Qty "
                                                     "from SF1 H join SF2 L on L.SF1Id = H.SF1Id "
                                                     "order by H.DocDate, H.SF1Id, L.SF2Id"));
        while (q.next()) {
            const int mode = modes.value(q.value(1).toInt());
            if (mode == 0) continue;
            ASSERT_TRUE(UpdateWTRate(*session,
                                     QDate::fromString(q.value(0).toString(), Qt::ISODate),
                                     q.value(2).toLongLong(), mode, q.value(3).toDouble())
                            .ok);
        }
    }
    static void expectSame(const QList<Row>& a, const QList<Row>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(std::tie(a[i].id, a[i].newId, a[i].day, a[i].prdId),
                      std::tie(b[i].id, b[i].newId, b[i].day, b[i].prdId));
            EXPECT_DOUBLE_EQ(a[i].balQty, b[i].balQty) << i;
            EXPECT_NEAR(a[i].rate, b[i].rate, 1e-9) << i;
        }
    }
};

TEST_F(RebuildTest, EqualsTheReplayOfEveryLine) {
    // Rates kept while saving, then a document deleted: they no longer fit.
    replay();
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF2 where SF1Id = 1")));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF1 where SF1Id = 1")));

    QList<long long> progress;
    const WTRateRebuild r = RecalculateWTRates(
        *session, [&](long long done, long long total) { progress << done << total; });
    ASSERT_EQ(r.outcome, WTRateRebuild::Outcome::Rebuilt) << r.status.message().toStdString();
    EXPECT_EQ(r.lines, 10);
    EXPECT_EQ(progress.mid(progress.size() - 2), QList<long long>({11, 10}));
    const QList<Row> rebuilt = rows();
    replay();
    expectSame(rebuilt, rows());
    EXPECT_EQ(rebuilt.size(), 6);  // 5 days of the company, the other company's row

    // The classed kinds' days: 259 adds none, the receipt day keeps its
    // rate after the day's issue, 7 on 2-May averages at the May order.
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10), 7).rate, (100 * 10.0 + 5 * 13.0) / 105);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 3), 8).rate, 4.5);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10), 8).rate, (25 * 4.5 + 20 * 6.6) / 45);
    EXPECT_DOUBLE_EQ(rowOf(day(4, 10), 8).balQty, 17);

    // Twice in a row: the same rows.
    ASSERT_EQ(RecalculateWTRates(*session).outcome, WTRateRebuild::Outcome::Rebuilt);
    expectSame(rebuilt, rows());
}

TEST_F(RebuildTest, AFailureKeepsTheOldRows) {
    replay();
    const QList<Row> before = rows();
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Create trigger wtrate_full before insert on WTRate "
                                              "when new.PrdId = 8 begin "
                                              "select raise(abort, 'disk full'); end")));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SF2 set Qty = Qty + 1")));
    const WTRateRebuild r = RecalculateWTRates(*session);
    EXPECT_EQ(r.outcome, WTRateRebuild::Outcome::Failed);
    EXPECT_TRUE(r.status.message().contains(QStringLiteral("disk full")));
    expectSame(before, rows());

    // A line without a date ends the run before anything is written.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop trigger wtrate_full")));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SF1 set DocDate = Null where SF1Id = 2")));
    EXPECT_EQ(RecalculateWTRates(*session).outcome, WTRateRebuild::Outcome::Failed);
    expectSame(before, rows());

    // A year without stock lines changes nothing.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SF2")));
    EXPECT_EQ(RecalculateWTRates(*session).outcome, WTRateRebuild::Outcome::NoLines);
    expectSame(before, rows());
}

}  // namespace
}  // namespace hal::test
