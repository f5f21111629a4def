// The quick stock figures: the closing store stock with its unit, the levels
// and location, and each rate and the tax from the newest dated entry up to
// the day that holds one.
#include "masters/quick_stock.h"
#include "core/query.h"
#include "platform/database.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

constexpr long long kBolt = 7;

class QuickStockTest : public StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        // Both master connections are made to point to the same database, so a read through either
        // one finds the rows that exec writes through cnMst.
        session->cnMst2 = session->cnMst;
        addProduct(kBolt, QStringLiteral("Hex Bolt"));
        exec(
            "UPDATE PrdMst SET PrdCode = 'hb01', PrdUnit1Id = 3, PrdMaxLevel = 500, "
            "PrdMinLevel = 50 WHERE PrdId = ?",
            {kBolt});
        // The table is emptied first so that unit 3 cannot clash with a row already there. Its
        // long and short names differ, so a stock ending in KG shows which of the two was used.
        exec("DELETE FROM UnitMst");
        exec("INSERT INTO UnitMst (UnitId, UnitName, UnitsName) VALUES (3, 'KILOGRAM', 'KG')");
    }

    // A failed statement is reported with the driver's text, but ASSERT_TRUE returns from this
    // helper alone: the calling test runs on.
    void exec(const char* sql, const QVariantList& values = {}) {
        QSqlError e;
        ASSERT_TRUE(execSql(session->cnMst, QString::fromLatin1(sql), values, &e))
            << e.text().toStdString();
    }

    // A rate entry of the product; the columns given are set, the others stay empty.
    void addRate(long long id, const QDate& date, const QString& column, double value) {
        exec(
            "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, ActId) "
            "VALUES (?, 1, ?, '1', ?, 0)",
            {id, kBolt, date.toString(Qt::ISODate)});
        // A column name cannot be bound as a parameter, so it is pasted into the statement and
        // must be a real column of PrtyWRate; the value and the id are bound.
        ASSERT_TRUE(
            execSql(session->cnMst,
                    QStringLiteral("UPDATE PrtyWRate SET %1 = ? WHERE PrtyWRateId = ?").arg(column),
                    {value, id}));
    }

    // The outcome of the read goes to the prompter, so a test can tell a clean read by an empty
    // list of messages.
    QuickStock show(const QDate& date) {
        WriteResult st;
        const QuickStock q = ReadQuickStock(*session, kBolt, date, st);
        st.show(prompter);
        return q;
    }
};

TEST_F(QuickStockTest, StockIsTheClosingStoreStockWithTheUnitsShortName) {
    // Opening 20 less the issue of 35 gives -15. Counting the receipt of 1 June as well would give
    // 85.
    addOpening(kBolt, 20);
    addMovement(165, day(5, 10), kBolt, 35);  // an issue
    addMovement(125, day(6, 1), kBolt, 100);  // a receipt after the day
    const QuickStock q = show(day(5, 31));
    EXPECT_EQ(q.stock, QStringLiteral("-15.00 KG"));
    EXPECT_EQ(q.maxLevel, QStringLiteral("500"));
    EXPECT_EQ(q.minLevel, QStringLiteral("50"));
    EXPECT_EQ(q.location, QStringLiteral("Not defined"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(QuickStockTest, WithoutRateEntriesEveryRateIsZeroAndTheTaxBlank) {
    const QuickStock q = show(day(5, 31));
    for (const QString& rate : q.rates) EXPECT_EQ(rate, QStringLiteral("0.00"));
    EXPECT_EQ(q.taxType, QString());
    EXPECT_EQ(q.taxPercent, QString());
}

TEST_F(QuickStockTest, EachRateComesFromTheNewestEntryUpToTheDayWhereItIsSet) {
    addRate(1, day(4, 1), QStringLiteral("PurRate"), 90);
    addRate(2, day(5, 1), QStringLiteral("SalRate"), 120);  // PurRate 0 here: April's stands
    addRate(3, day(6, 1), QStringLiteral("PurRate"), 70);   // after the day: ignored
    addRate(4, day(4, 15), QStringLiteral("DiscRateD"), 2.5);
    // An explicit zero is stored in the newer entry, so the test covers a rate of 0 and not just a
    // column never filled in.
    exec("UPDATE PrtyWRate SET PurRate = 0 WHERE PrtyWRateId = 2");
    const QuickStock q = show(day(5, 31));
    EXPECT_EQ(q.rates[0], QStringLiteral("90.00"));
    EXPECT_EQ(q.rates[1], QStringLiteral("120.00"));
    EXPECT_EQ(q.rates[2], QStringLiteral("0.00"));
    // This entry of 15 April is older than the one of 1 May that supplies the sales rate: each
    // rate is looked up by itself, not taken from one common row.
    EXPECT_EQ(q.rates[11], QStringLiteral("2.50"));
}

TEST_F(QuickStockTest, TaxIsTheNewestEntryWithATaxRate) {
    struct Case {
        int type;
        const char* shown;
    };
    for (const Case& c : {Case{2, "CST"}, Case{1, "VAT"}, Case{10, "S.T."}, Case{11, "URD"}}) {
        // The ids 1 to 3 are used again in each round, so the rows of the round before must go
        // first.
        exec("DELETE FROM PrtyWRate");
        addRate(1, day(4, 1), QStringLiteral("TaxRate"), 4);
        addRate(2, day(5, 1), QStringLiteral("TaxRate"), 12.5);
        addRate(3, day(5, 20), QStringLiteral("SalRate"), 50);  // no tax rate: passed over
        exec("UPDATE PrtyWRate SET TaxType = ? WHERE PrtyWRateId = 2", {c.type});
        const QuickStock q = show(day(5, 31));
        EXPECT_EQ(q.taxType, QString::fromLatin1(c.shown));
        EXPECT_EQ(q.taxPercent, QStringLiteral("12.50"));
    }
    // The rows of the last round are still in place; just the code changes. isNull is stricter
    // than a comparison with QString(), which an empty text would also pass.
    exec("UPDATE PrtyWRate SET TaxType = 7 WHERE PrtyWRateId = 2");
    EXPECT_TRUE(show(day(5, 31)).taxType.isNull());  // an unknown code: the label is left alone
}

TEST_F(QuickStockTest, ProductsAreFoundByTrimmedNameOrCodeInAnyCase) {
    addProduct(8, QStringLiteral("Anchor"));
    const QList<StockProduct> list = StockProducts(*session);
    // SetUp has added the bolt, so the anchor makes two. The list gives names and codes in
    // capitals, while the Find calls below return them as stored.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("ANCHOR"));
    EXPECT_EQ(list[1].code, QStringLiteral("HB01"));
    EXPECT_EQ(FindStockProductByCode(*session, QStringLiteral(" HB01 "))->name,
              QStringLiteral("Hex Bolt"));
    EXPECT_EQ(FindStockProductByName(*session, QStringLiteral("hex bolt"))->code,
              QStringLiteral("hb01"));
    EXPECT_FALSE(FindStockProductByName(*session, QStringLiteral("NUT")));
}

}  // namespace
}  // namespace hal::test
