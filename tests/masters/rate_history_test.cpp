/*
 * Checks how dated rows of PrtyWRate are added, overwritten and left alone, and how a tax is
 * looked up in them. The writing calls compare the given figures with a stored row and add nothing
 * when those that count are unchanged, so within a test each save depends on the rows left by the
 * saves before it. The rows are read back as short texts by rows(), and the outcome of a write
 * passes through told(), which shows it to the prompter. An empty prompter at the end of a test
 * therefore means that no write had anything to report.
 */
#include <QSqlQuery>

#include "masters/rate_history.h"
#include "masters_fixture.h"

using namespace hal;

namespace {

constexpr long long kPrd = 5;
// This number is the second field of the texts from rows(): 2/40 is a row of this party, 1/0 a
// general row without one.
constexpr long long kParty = 40;

class RateHistoryTest : public test::MastersTest {
  protected:
    // The product's rows as "type/party/date/column value", oldest first.
    QStringList rows(const char* column = "SalRate") {
        QStringList out;
        // The id settles the order of rows with the same date, which matters where a party row and
        // a general row are written together.
        QSqlQuery q = runQuery(mst(),
                               QStringLiteral("Select RateType, ActId, RateDate, %1 from PrtyWRate "
                                              "where PrdId = ? order by RateDate, PrtyWRateId")
                                   .arg(QString::fromLatin1(column)),
                               {kPrd});
        // The date is cut to ten characters, so a time stored after it does not disturb the
        // comparison.
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            q.value(2).toString().left(10), q.value(3).toString());
        return out;
    }
    // With the default flags a call writes the party's row alone; the general flag asks for a row
    // of type 1 with party 0.
    bool sales(const QDate& date, double rate, int general = 0, int party = 1) {
        return told(
            UpRatePrd(mst(), kPrd, date, kParty, kHistorySalRate, rate, companyId, general, party));
    }
    // A write's outcome, shown as its window shows it.
    bool told(const WriteResult& st) {
        st.show(prompter());
        return st.ok;
    }
};

TEST_F(RateHistoryTest, AValueAddsARowOnlyWhenItChanges) {
    EXPECT_TRUE(sales(QDate(2023, 5, 1), 100));
    EXPECT_TRUE(sales(QDate(2023, 6, 1), 100));  // the same rate later: nothing
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2/40/2023-05-01/100")});
    EXPECT_TRUE(sales(QDate(2023, 7, 1), 110));
    EXPECT_TRUE(sales(QDate(2023, 7, 1), 115));  // the same date: overwritten
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2/40/2023-05-01/100"),
                                   QStringLiteral("2/40/2023-07-01/115")}));
    // Before the newest row: compared with the row in force then (100).
    EXPECT_TRUE(sales(QDate(2023, 6, 15), 100));
    EXPECT_EQ(rows().size(), 2);
    // 105 differs from the 100 in force on 15 June, so a row goes in between the two; the later
    // 115 is left as it is.
    EXPECT_TRUE(sales(QDate(2023, 6, 15), 105));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2/40/2023-05-01/100"),
                                   QStringLiteral("2/40/2023-06-15/105"),
                                   QStringLiteral("2/40/2023-07-01/115")}));
    QSqlQuery def =
        runQuery(mst(), QStringLiteral("Select distinct DefType, NewId from PrtyWRate"));
    ASSERT_TRUE(def.next());
    EXPECT_EQ(def.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(def.value(1).toInt(), companyId);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(RateHistoryTest, BothFlagsWriteAPartyAndAGeneralRow) {
    EXPECT_TRUE(sales(QDate(2023, 5, 1), 100, 1, 1));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2/40/2023-05-01/100"),
                                   QStringLiteral("1/0/2023-05-01/100")}));
    // The general flag alone, whatever the party; a kind kept elsewhere does nothing.
    EXPECT_TRUE(sales(QDate(2023, 6, 1), 120, 1, 0));
    EXPECT_TRUE(
        told(UpRatePrd(mst(), kPrd, QDate(2023, 8, 1), kParty, kHistoryMRP, 9, companyId, 1, 1)));
    // Two rows from May and the general one from June. The call for the MRP reported success
    // without writing.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(
        told(UpRatePrd(mst(), kPrd, QDate(2023, 8, 1), 0, kHistoryPurRate, 70, companyId, 1, 1)));
    EXPECT_EQ(rows("PurRate").last(), QStringLiteral("1/0/2023-08-01/70"));
}

TEST_F(RateHistoryTest, AFailedWriteIsRolledBackAndReported) {
    // A temporary trigger belongs to this connection and aborts the statement after the row is
    // inserted, so the write fails midway and the empty table below shows that nothing of it
    // stayed.
    exec(mst(), QStringLiteral("Create Temp Trigger RefuseRate After Insert On PrtyWRate Begin "
                               "Select Raise(Abort, 'disk full'); End"));
    EXPECT_FALSE(sales(QDate(2023, 5, 1), 100));
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(kSaveRateLabel));
    EXPECT_EQ(prompter().shown()[0].title, kTitleInformative);
}

TEST_F(RateHistoryTest, ARateCardIsComparedWithTheNewestRow) {
    RateCard card;
    card.salRate = 200;
    card.markOrDisc = 5;
    card.purRate = 150;
    card.wsMethod = 2;
    // The card is captured by reference, so each call saves its fields as they stand at that
    // moment. Without a party the row is a general one.
    auto up = [&](const QDate& date, long long party = 0) {
        return told(UpPrtyWRate(mst(), kPrd, date, party, companyId, card));
    };
    EXPECT_TRUE(up(QDate(2023, 7, 1)));
    card.purRate = 160;  // only the purchase rate changes: nothing
    EXPECT_TRUE(up(QDate(2023, 8, 1)));
    // An earlier date is still compared with the newest row.
    EXPECT_TRUE(up(QDate(2023, 5, 1)));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1/0/2023-07-01/200")});
    card.markOrDisc = 6;  // a changed mark-up counts
    EXPECT_TRUE(up(QDate(2023, 8, 1)));
    card.salRate = 210;
    EXPECT_TRUE(up(QDate(2023, 8, 1)));  // its date: overwritten
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1/0/2023-07-01/200"),
                                   QStringLiteral("1/0/2023-08-01/210")}));
    // The method comes back as text padded to two characters, hence the blank after the 2.
    EXPECT_EQ(rows("WSMethod").last(), QStringLiteral("1/0/2023-08-01/2 "));
    // The card has one figure for mark-up or discount: here the 6 lands in MarkRate, and DiscRate
    // gets 0.
    EXPECT_EQ(rows("MarkRate").last(), QStringLiteral("1/0/2023-08-01/6"));
    EXPECT_EQ(rows("DiscRate").last(), QStringLiteral("1/0/2023-08-01/0"));
    // The purchase rate does not cause a row by itself, but it is stored with the rest once
    // another change does.
    EXPECT_EQ(rows("PurRate").last(), QStringLiteral("1/0/2023-08-01/160"));

    // A party card: the second form counts a changed tax as a change too.
    EXPECT_TRUE(up(QDate(2023, 7, 1), kParty));
    card.taxType = 11;
    card.taxRate = 6;
    EXPECT_TRUE(up(QDate(2023, 9, 1), kParty));
    // Two general rows and one of the party: the first form took no notice of the changed tax.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(told(UpPrtyWRate2(mst(), kPrd, QDate(2023, 9, 1), kParty, companyId, card)));
    EXPECT_EQ(rows("TaxRate").last(), QStringLiteral("2/40/2023-09-01/6"));
    // The tax now equals that of the newest row, so a later date adds nothing and the count stays
    // at four.
    EXPECT_TRUE(told(UpPrtyWRate2(mst(), kPrd, QDate(2023, 10, 1), kParty, companyId, card)));
    EXPECT_EQ(rows().size(), 4);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(RateHistoryTest, TaxDefinitionOfTheProductItsGroupOrItsMainGroup) {
    const long long mainId = addMainGroup(QStringLiteral("Furniture"), QStringLiteral("FUR"));
    const long long groupId = addSubGroup(mainId, QStringLiteral("Chairs"), QStringLiteral("CH"));
    const long long prdId = addProduct(groupId, QStringLiteral("Teak Chair"), QStringLiteral("TC"));
    // PrdId holds the id of a product, a sub group or a main group, and the level in DefType says
    // which: 1, 2 or 3.
    auto define = [&](int id, long long target, const char* level, const char* date, int type,
                      double rate) {
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, DefType, RateDate, "
                            "TaxType, TaxRate) Values (?, ?, ?, ?, ?, ?, ?)"),
             {id, companyId, target, QString::fromLatin1(level), QString::fromLatin1(date), type,
              rate});
    };
    const QDate day(2023, 6, 1);
    auto tax = [&](int selector) {
        WriteResult st;
        const double v = GetPrdTaxDef(mst(), prdId, day, companyId, selector, st);
        st.show(prompter());
        return v;
    };
    EXPECT_EQ(tax(kTaxDefRate), 0);
    define(1, mainId, "3", "2023-04-01", 3, 12);
    EXPECT_EQ(tax(kTaxDefRate), 12);
    // The level is stored with a trailing blank and must still be recognised as that of the sub
    // group.
    define(2, groupId, "2 ", "2023-05-01", 2, 5);
    EXPECT_EQ(tax(kTaxDefType), 2);
    EXPECT_EQ(tax(kTaxDefRate), 5);
    define(3, prdId, "1", "2023-05-15", 0, 28);  // TaxType 0: no definition
    define(4, prdId, "1", "2023-07-01", 1, 18);  // after the date
    EXPECT_EQ(tax(kTaxDefRate), 5);
    define(5, prdId, "1", "2023-05-20", 1, 18);
    EXPECT_EQ(tax(kTaxDefRate), 18);
    // The definition in force has type 1 and rate 18, so the 0 shows that selector 3 asks for
    // neither; it is answered without a message.
    EXPECT_EQ(tax(3), 0);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(RateHistoryTest, GeneralTaxIsThatOfAGeneralEntryWithARate) {
    WriteResult st;
    // Finding no entry is not a failure: the result is empty while st stays ok.
    EXPECT_FALSE(GeneralTaxOf(mst(), companyId, kPrd, QDate(2023, 6, 1), st));
    EXPECT_TRUE(st.ok);
    // Both later rows must be passed over: the one of 2 May is of type 2, not general, and the one
    // of 3 May has a rate of 0. That leaves 12.5 from 1 May, the oldest of the three.
    exec(mst(),
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                        "TaxType, TaxRate) Values (1, ?, ?, '1', '2023-05-01', 4, 12.5), "
                        "(2, ?, ?, '2', '2023-05-02', 5, 18), (3, ?, ?, '1', '2023-05-03', 6, 0)"),
         {companyId, kPrd, companyId, kPrd, companyId, kPrd});
    const auto tax = GeneralTaxOf(mst(), companyId, kPrd, QDate(2023, 6, 1), st);
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->taxType, 4);
    EXPECT_EQ(tax->taxRate, 12.5);
}

}  // namespace
