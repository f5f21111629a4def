/*
 * Checks the look-ups that find a product's rate for a date: in the master's dated entries, in the
 * year's documents and orders, and in the dated tax entries. Each test fills empty tables through
 * the fixture's helpers, for product 7 throughout, and gives competing rows different figures, so
 * the returned number tells which row won. Look-ups run through told() have their notes shown on
 * the prompter and their failures gathered in read. That keeps apart a rate of 0 because nothing
 * was found, a refused parameter and a failed query.
 */
#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/database.h"
#include "printing/product_rates.h"
#include "test_support.h"

using namespace hal;

namespace {

// A company (1, year 1) with the masters' dated rate entries and the year's
// document and order lines of product 7.
class ProductRatesTest : public ::testing::Test {
  protected:
    // Masters and documents live in two database files, so a look-up must be handed the connection
    // that fits its source. The tables start empty; each test adds its own rows.
    void SetUp() override {
        s.intSelNewId = 1;
        s.intSelOldId = 1;
        s.cnMst = openDatabase(s.connectionName(QStringLiteral("mst")),
                               data.file(QStringLiteral("M1.sdb")), OpenMode::Create);
        s.cnDat = openDatabase(s.connectionName(QStringLiteral("dat")),
                               data.file(QStringLiteral("D1.sdb")), OpenMode::Create);
        execSql(s.cnMst, QStringLiteral("CREATE TABLE PrtyWRate (PrtyWRateId INTEGER, NewId "
                                        "INTEGER, PrdId INTEGER, RateType TEXT, RateDate TEXT, "
                                        "ActId INTEGER, PurRate REAL, SalRate REAL, MRP REAL)"));
        // SP and SPOrd have the same column order, and so have their Det tables, which lets
        // document() fill either pair with one positional INSERT.
        for (const char* sql :
             {"CREATE TABLE SP (SPId INTEGER, DocId INTEGER, NewId INTEGER, OldId INTEGER, "
              "DocDate TEXT)",
              "CREATE TABLE SPDet (SPDetId INTEGER, SPId INTEGER, PrdId INTEGER, Rate REAL)",
              "CREATE TABLE SPOrd (SPOrdId INTEGER, DocId INTEGER, NewId INTEGER, OldId INTEGER, "
              "DocDate TEXT)",
              "CREATE TABLE SPOrdDet (SPOrdDetId INTEGER, SPOrdId INTEGER, PrdId INTEGER, Rate "
              "REAL)"})
            execSql(s.cnDat, QString::fromLatin1(sql));
        execSql(s.cnMst, QStringLiteral("CREATE TABLE PrdTax (PrdTaxId INTEGER, NewId INTEGER, "
                                        "PrdId INTEGER, PrdTaxDate TEXT, TaxId INTEGER, "
                                        "PrdTaxRate REAL, PrdTaxVal REAL)"));
    }
    // Rate and value are QVariants so that a test can store null in them. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void tax(int id, const char* date, int taxId, QVariant rate, QVariant value, int company = 1) {
        ASSERT_TRUE(execSql(s.cnMst,
                            QStringLiteral("INSERT INTO PrdTax VALUES (?, ?, 7, ?, ?, ?, ?)"),
                            {id, company, QString::fromLatin1(date), taxId, rate, value}));
    }

    // Type 1 goes with party 0 for a general entry, and type 2 with the id of a party. The
    // purchase rate is a QVariant because one test stores it as null.
    void rate(int id, const char* type, const char* date, int party, QVariant pur, double sal,
              double mrp, int company = 1) {
        ASSERT_TRUE(execSql(
            s.cnMst, QStringLiteral("INSERT INTO PrtyWRate VALUES (?, ?, 7, ?, ?, ?, ?, ?, ?)"),
            {id, company, QString::fromLatin1(type), QString::fromLatin1(date), party, pur, sal,
             mrp}));
    }
    // Writes one header and one line for it. The table name is joined into the SQL, as a name
    // cannot be bound, and Det is added for the line table. The year goes into OldId, and the
    // company is fixed at 1.
    void document(const char* table, int id, int kind, const char* date, double lineRate,
                  int year = 1) {
        const QString header = QString::fromLatin1(table);
        ASSERT_TRUE(execSql(
            s.cnDat,
            QStringLiteral("INSERT INTO ") + header + QStringLiteral(" VALUES (?, ?, 1, ?, ?)"),
            {id, kind, year, QString::fromLatin1(date)}));
        ASSERT_TRUE(execSql(
            s.cnDat,
            QStringLiteral("INSERT INTO ") + header + QStringLiteral("Det VALUES (?, ?, 7, ?)"),
            {id * 10, id, lineRate}));
    }
    double lastRate(const char* kinds, const char* source, const char* side = "", int day = 15) {
        // Picks the connection with the source trimmed and in capitals, so that " tns " or "Mst"
        // reach the right file whatever their case. The days are all in June 2024.
        const QSqlDatabase& cn =
            QString::fromLatin1(source).trimmed().toUpper() == "MST" ? s.cnMst : s.cnDat;
        return told([&](WriteResult& st) {
            return GetLastRate(s, cn, QDate(2024, 6, day), 7, QString::fromLatin1(kinds),
                               QString::fromLatin1(source), QString::fromLatin1(side), st);
        });
    }
    // A look-up's notes shown as a window shows them; its failure kept in read.
    template <class Lookup>
    double told(Lookup&& lookup) {
        WriteResult st;
        const double value = lookup(st);
        for (const UserMessage& m : st.notes) m.showOn(data.prompter());
        // The notes have been shown by now; clearing them first leaves only the failure for read
        // to take over.
        st.notes.clear();
        read.take(st);
        return value;
    }

    // The order of these members matters: the session is made from data, and s refers to the
    // session. Destruction runs the other way, so data goes last.
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();
    Session& s = *session;
    WriteResult read;
};

// An entry of the party itself comes first, then the general ones; within either group the latest
// date up to the day wins, and on equal dates the larger id. Party 40 gets 140 from 1 May although
// a general 161 dates from 10 June.
TEST_F(ProductRatesTest, ProductRatePrefersThePartysNewestEntryUpToTheDate) {
    rate(1, "1", "2024-04-01", 0, 100.0, 150, 200);
    rate(2, "1", "2024-06-10", 0, 110.0, 160, 210);
    rate(3, "1", "2024-06-10", 0, 111.0, 161, 211);     // same date, larger id: this one
    rate(4, "1", "2024-07-01", 0, 120.0, 170, 220);     // after the date
    rate(5, "2", "2024-05-01", 40, 90.0, 140, 190);     // party 40, before the newer general ones
    rate(6, "2", "2024-06-20", 41, 95.0, 145, 195);     // party 41, only after the date
    rate(7, "1", "2024-06-12", 0, 999.0, 999, 999, 2);  // another company
    rate(8, "2", "2024-05-01", 42, QVariant(), 130, 180);  // party 42 without a purchase rate

    const QDate day(2024, 6, 15);
    struct Case {
        long long party;
        int kind;
        double expected;
    };
    // Each rate carries figures of its own, so a wrong row shows up in the result. Kind 4 is none
    // of the three rates and gives 0.
    const Case cases[] = {
        {0, kRatePurchase, 111},
        {0, kRateSales, 161},
        {0, kRateMRP, 211},
        {40, kRateSales, 140},  // the party's entry beats the newer general entries
        {41, kRateSales, 161},  // the party has entries only after the date
        {99, kRatePurchase, 111},
        {42, kRatePurchase, 0},  // the party's entry counts even with the column empty
        {0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetProductRate(s, day, 7, c.party, c.kind, read), c.expected)
            << "party " << c.party << " kind " << c.kind;
    // The day before the first entry: nothing applies yet, and that is a 0 without a failure.
    EXPECT_DOUBLE_EQ(GetProductRate(s, QDate(2024, 3, 31), 7, 0, kRateSales), 0);
    EXPECT_EQ(read.error.number, 0);
}

// Party 40 keeps its April rate of 90 although a general 100 followed in May; party 0 gets the
// general one.
TEST_F(ProductRatesTest, PurchaseRateOfAPartyKeepsItsOwnOlderEntry) {
    rate(1, "2", "2024-04-01", 40, 90.0, 140, 190);
    rate(2, "1", "2024-05-01", 0, 100.0, 150, 200);
    EXPECT_DOUBLE_EQ(GetPrtyWRate(s, QDate(2024, 5, 10), 7, 40, kRatePurchase), 90);
    EXPECT_DOUBLE_EQ(GetPrtyWRate(s, QDate(2024, 5, 10), 7, 0, kRatePurchase), 100);
}

// Tax 1: a fixed 5 a unit from 1 April; tax 2: 12.5 percent, then an entry
// of 1 July with neither figure stored; tax 3 of another company.
TEST_F(ProductRatesTest, TaxRateAsAPercentageOrAnAmountPerUnit) {
    tax(1, "2024-04-01", 1, 0.0, 5.0);
    tax(2, "2024-04-01", 2, 12.5, 0.0);
    tax(3, "2024-07-01", 2, QVariant(), QVariant());
    tax(4, "2024-04-01", 3, 18.0, 0.0, 2);
    struct Case {
        int taxId;
        const char* date;
        double base;
        int option;
        double expected;
    };
    // An amount is turned into a percentage of the base: 5 on 200 is 2.5, and on a base of 0 the
    // answer is 0 instead of a division by zero. The other way round, 12.5 percent of 80 is 10.
    const Case cases[] = {
        {1, "2024-06-15", 200, kTaxAsPercent, 2.5},
        {1, "2024-06-15", 0, kTaxAsPercent, 0},
        {1, "2024-06-15", 200, kTaxAsAmount, 5},
        {2, "2024-06-15", 80, kTaxAsPercent, 12.5},
        {2, "2024-06-15", 80, kTaxAsAmount, 10},
        {2, "2024-07-01", 80, kTaxAsPercent, 0},  // the newest entry, though empty
        {2, "2024-03-31", 80, kTaxAsPercent, 0},  // before every entry
        {3, "2024-06-15", 80, kTaxAsPercent, 0},  // another company's
        {2, "2024-03-31", 80, 3, 0},              // no entry: no word either
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(told([&](WriteResult& st) {
                             return GetPrdTaxRate(
                                 s.cnMst, 7, 1,
                                 QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate),
                                 c.base, c.taxId, c.option, st);
                         }),
                         c.expected)
            << "tax " << c.taxId << " on " << c.date << " option " << c.option;
    EXPECT_TRUE(data.prompter().shown().isEmpty());
    EXPECT_EQ(read.error.number, 0);

    // The same unknown option 3 as in the last case, but now an entry applies on the date, and
    // only then is the message given.
    EXPECT_DOUBLE_EQ(told([&](WriteResult& st) {
                         return GetPrdTaxRate(s.cnMst, 7, 1, QDate(2024, 6, 15), 80, 2, 3, st);
                     }),
                     0);
    EXPECT_EQ(data.prompter().texts(), QStringList{kTaxOptionMessage});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Validation Message")});

    // A failed read is no rate of 0 given in silence: the caller gets the
    // failure and shows it.
    data.prompter().clear();
    ASSERT_TRUE(execSql(s.cnMst, QStringLiteral("DROP TABLE PrdTax")));
    WriteResult failed;
    // Called directly and not through told(), because the test needs to look at the result itself
    // and show it whole.
    EXPECT_DOUBLE_EQ(GetPrdTaxRate(s.cnMst, 7, 1, QDate(2024, 6, 15), 80, 2, kTaxAsPercent, failed),
                     0);
    EXPECT_FALSE(failed.ok);
    failed.show(data.prompter());
    // ASSERT stops the test here when the list is empty, since the next line reads its first
    // element.
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_TRUE(data.prompter().shown()[0].text.contains(QStringLiteral("PrdTax")))
        << data.prompter().shown()[0].text.toStdString();
}

TEST_F(ProductRatesTest, LastRateOfDocumentsOrdersAndMaster) {
    // Document 3 is inserted before 2 with the same date, so taking the row inserted last would
    // give 51; the larger id gives 52. The figures 99 and 98 mark rows that must never win: one is
    // too late and the other of another year.
    document("SP", 1, 170, "2024-06-01", 50);
    document("SP", 3, 170, "2024-06-15", 52);     // on the date itself
    document("SP", 2, 170, "2024-06-15", 51);     // same date, smaller id
    document("SP", 4, 170, "2024-06-16", 99);     // after the date
    document("SP", 5, 165, "2024-06-14", 60);     // another kind
    document("SP", 6, 170, "2024-06-15", 98, 2);  // another year
    document("SPOrd", 1, 2, "2024-05-01", 40);
    document("SPOrd", 2, 2, "2024-06-02", 42);
    document("SPOrd", 3, 1, "2024-06-10", 70);
    rate(1, "1", "2024-06-01", 0, 100.0, 150, 200);
    rate(2, "2", "2024-06-10", 40, 90.0, 140, 190);  // party entries are never read here

    EXPECT_DOUBLE_EQ(lastRate("170", "Tns"), 52);
    // The kinds compete by date: document 3 of the 15th beats the 60 of the 14th. With the 14th as
    // the day, the next check, document 3 drops out and the 60 wins.
    EXPECT_DOUBLE_EQ(lastRate("170, 165", " tns "), 52);
    EXPECT_DOUBLE_EQ(lastRate("165,170", "TNS", "", 14), 60);
    EXPECT_DOUBLE_EQ(lastRate("170", "TNS", "", 1), 50);
    // PO reads the orders, where the newer order 3 is of kind 1 and does not count, leaving 42.
    EXPECT_DOUBLE_EQ(lastRate("2", "PO"), 42);
    EXPECT_DOUBLE_EQ(lastRate("2", "po", "", 1), 40);  // 1 June: the order of 1 May
    EXPECT_DOUBLE_EQ(lastRate("", "Mst", "Pur"), 100);
    EXPECT_DOUBLE_EQ(lastRate("", "Mst", "Sal"), 150);
    // The source is accepted in any case, but the side must match exactly: "sal" gives 0 without a
    // message.
    EXPECT_DOUBLE_EQ(lastRate("", "Mst", "sal"), 0);
    EXPECT_TRUE(data.prompter().texts().isEmpty());
    EXPECT_EQ(read.error.number, 0);

    // Unlike an unknown side, an unknown source is told to the user.
    EXPECT_DOUBLE_EQ(lastRate("170", "Last"), 0);
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Enter parameters properly.")});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Validation Message")});
}

TEST_F(ProductRatesTest, AKindListIsBoundAndNeverPartOfTheQuery) {
    document("SP", 1, 170, "2024-06-01", 50);
    // Pasted into the SQL, this text would close the list of kinds and add a condition that is
    // true for every row, giving 50. It must give 0 and leave a failure in read.
    EXPECT_DOUBLE_EQ(lastRate("170) or (1=1", "TNS"), 0);
    EXPECT_NE(read.error.number, 0);
}

// Here company and year come as arguments and not from the session, and the source must be spelled
// exactly Tns or Mst.
TEST_F(ProductRatesTest, YearLastRateTakesCompanyAndYearAndTheExactSource) {
    document("SP", 1, 170, "2024-06-01", 50);
    document("SP", 3, 170, "2024-06-15", 52);
    document("SP", 2, 170, "2024-06-15", 51);
    document("SP", 6, 170, "2024-06-10", 98, 2);  // year 2, not the selected one
    rate(1, "1", "2024-06-01", 0, 100.0, 150, 200);
    rate(2, "1", "2024-06-01", 0, 300.0, 350, 400, 2);  // company 2
    const QDate day(2024, 6, 15);
    // Unlike lastRate(), compares the source exactly as written when picking the connection, in
    // keeping with the look-up.
    auto yearRate = [&](int company, int year, const char* source, const char* side) {
        const QSqlDatabase& cn = QString::fromLatin1(source) == "Mst" ? s.cnMst : s.cnDat;
        return told([&](WriteResult& st) {
            return GetYearLastRate(cn, company, year, day, 7, QStringLiteral("170"),
                                   QString::fromLatin1(source), QString::fromLatin1(side), st);
        });
    };
    EXPECT_DOUBLE_EQ(yearRate(1, 1, "Tns", ""), 52);
    // Document 6 is older than document 3 but the only one of year 2, so asking for that year
    // gives its 98.
    EXPECT_DOUBLE_EQ(yearRate(1, 2, "Tns", ""), 98);
    EXPECT_DOUBLE_EQ(yearRate(1, 1, "Mst", "Sal"), 150);
    EXPECT_DOUBLE_EQ(yearRate(2, 1, "Mst", "Pur"), 300);
    EXPECT_DOUBLE_EQ(yearRate(1, 1, "Mst", "pur"), 0);
    // The look-up beneath can be called directly as well. A kind without documents, as in the next
    // check, gives 0.
    EXPECT_DOUBLE_EQ(GetLastDocRate(s.cnDat, 1, 2, QStringLiteral("170"), 7, day), 98);
    EXPECT_DOUBLE_EQ(GetLastDocRate(s.cnDat, 1, 1, QStringLiteral("165"), 7, day), 0);
    EXPECT_TRUE(data.prompter().texts().isEmpty());

    for (const char* refused : {"TNS", "PO", " Tns"}) {
        // Cleared on every pass, so each refused source must bring its own single message.
        data.prompter().clear();
        EXPECT_DOUBLE_EQ(yearRate(1, 1, refused, "Sal"), 0) << refused;
        EXPECT_EQ(data.prompter().texts(),
                  QStringList{QStringLiteral("Enter parameters properly.")});
        EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Validation Message")});
    }
    EXPECT_DOUBLE_EQ(lastRate("170", "TNS"), 52);  // the selected year's look-up accepts it
}

// Without an entry of its own up to the date, a party gets the newest one of any party, where
// GetProductRate would take only a general one.
TEST_F(ProductRatesTest, PartyMarkUpOrDiscountFallsBackToTheNewestEntryOfAnyParty) {
    rate(1, "1", "2024-05-01", 0, 0.0, 0, 0);
    rate(2, "2", "2024-06-01", 41, 0.0, 0, 0);  // another party, newest up to the date
    rate(3, "2", "2024-06-20", 40, 0.0, 0, 0);  // the party's own, after the date
    rate(4, "2", "2024-05-10", 42, 0.0, 0, 0);
    // The columns are added after the rows on purpose: rate() inserts nine values by position,
    // which SQLite refuses once the table has eleven columns.
    ASSERT_TRUE(execSql(s.cnMst, QStringLiteral("ALTER TABLE PrtyWRate ADD MarkRate REAL")));
    ASSERT_TRUE(execSql(s.cnMst, QStringLiteral("ALTER TABLE PrtyWRate ADD DiscRate REAL")));
    // Every entry gets its own pair of figures, and the discount equals the entry's id, so a
    // result names the entry it came from.
    for (const auto& [id, mark, disc] : {std::tuple{1, 5.0, 1.0}, std::tuple{2, 6.0, 2.0},
                                         std::tuple{3, 7.0, 3.0}, std::tuple{4, 8.0, 4.0}})
        ASSERT_TRUE(execSql(
            s.cnMst,
            QStringLiteral("UPDATE PrtyWRate SET MarkRate = ?, DiscRate = ? WHERE PrtyWRateId = ?"),
            {mark, disc, id}));
    const QDate day(2024, 6, 15);
    // Party 40's only entry dates from 20 June, after the 15th, so entry 2 of party 41, dated 1
    // June, supplies the 6.
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 40, day, kMarkUpColumn), 6);
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 40, day, kDiscountColumn), 2);
    // Party 42 has an entry of its own from 10 May, and it wins over the newer entry 2.
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 42, day, kMarkUpColumn), 8);
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 0, day, kDiscountColumn), 2);
    // By 25 June the party's own entry has begun to apply, so the answer changes from 6 to 7.
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 40, QDate(2024, 6, 25), kMarkUpColumn), 7);
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 40, QDate(2024, 4, 1), kMarkUpColumn), 0);
    // 3 is neither of the two columns, and the answer is 0 although entries apply on that day.
    EXPECT_DOUBLE_EQ(GetPrtyMarkDiscRate(s.cnMst, 1, 7, 40, day, 3), 0);
}

}  // namespace
