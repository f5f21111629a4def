// A product's dated rate and tax entries: the box formatting, replacing and
// deleting a date, the party lines a save keeps, failed saves that keep the
// date's rows, the tax lines and their rate-or-value rule.
#include "masters/dated_rates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "product_fixture.h"

namespace hal::test {
namespace {

// Both dates turn up again as text in the row conditions, as 2019-07-01 and 2019-04-01, so a
// change here has to be made there too.
const QDate kApril(2019, 4, 1);
const QDate kJuly(2019, 7, 1);

// Each test starts with one product and two parties in the masters file, 9011 with code P1 and
// 9012 with code P2, and with no dated rows.
class DatedRatesTest : public ProductTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first: the session behind mst() and the groupId the product
        // is put into are inherited.
        ProductTest::SetUp();
        prdId = addProduct(groupId, QStringLiteral("HEX BOLT"), QStringLiteral("0101001"));
        exec(mst(),
             QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1) VALUES "
                            "(9011, ?, 'PARTY ONE', 'P1'), (9012, ?, 'PARTY TWO', 'P2')"),
             {companyId, companyId});
    }

    static PartyRate line(long long actId, double pur, double sal) {
        PartyRate l;
        l.party.actId = actId;
        l.purRate = pur;
        l.salRate = sal;
        // A line counts as having a rate as soon as one of the two is not zero, so line(0, 40, 0)
        // has one and line(0, 0, 0) has none. Only the party's id is filled in; its code and name
        // stay at their defaults.
        l.hasRate = pur != 0 || sal != 0;
        return l;
    }

    // Counts over the whole table unless the condition narrows it, so rows({}) also sees the rows
    // of other dates and products.
    long long rows(const QString& where, const QVariantList& values = {}) {
        return count(mst(), QStringLiteral("PrtyWRate"), where, values);
    }

    long long prdId = 0;
};

TEST(RateTextTest, BoxesAndCellsShowTheLeadingNumberWithTheirDecimals) {
    struct Case {
        const char* typed;
        int decimals;
        const char* shown;
    };
    // The number is read up to the first character that cannot belong to it: "12/5" gives 12 and
    // is not divided, and an empty text counts as 0. Decimals of 0 stand for the usual two, so
    // 12.5 comes out as 12.50 and not as 13.
    for (const Case& c : {Case{"12.5", 3, "12.500"},  // a rate box, rate decimals 3
                          Case{"12.5", 0, "12.50"},   // rate decimals 0: two
                          Case{"12abc", 0, "12.00"},  // the sales box
                          Case{"12.5", 2, "12.50"},   // MRP, always two
                          Case{"12/5", 2, "12.00"},   // a grid rate cell
                          Case{"", 2, "0.00"}})
        EXPECT_EQ(FormatRateText(QString::fromLatin1(c.typed), c.decimals),
                  QString::fromLatin1(c.shown))
            << c.typed << " with " << c.decimals;
}

TEST_F(DatedRatesTest, RateDecimalsComeFromTheFourthCharacterOfPrdExt1) {
    // The blanks around the setting are part of the test. Counted with them the fourth character
    // would be 2, counted after trimming it is 3, the value expected.
    exec(mst(), QStringLiteral("UPDATE PrdMst SET PrdExt1 = ' 0823 ' WHERE PrdId = ?"), {prdId});
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return RateDecimals(*session, prdId, st); }),
              3);
    // A setting shorter than four characters has no decimals to give and reads as 0, which
    // FormatRateText in turn shows as two decimals.
    exec(mst(), QStringLiteral("UPDATE PrdMst SET PrdExt1 = '08' WHERE PrdId = ?"), {prdId});
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return RateDecimals(*session, prdId, st); }),
              0);
}

TEST_F(DatedRatesTest, SavingADateReplacesItsGeneralAndPartyLinesOnly) {
    // April gets two rows, the general one and one party line; the count near the end relies on
    // that.
    ASSERT_TRUE(SaveRates(*session, prdId, kApril, {90, 110, 140, 0}, {line(9011, 80, 100)}).ok);
    const GeneralRate general{100, 120, 150, 5};
    ASSERT_TRUE(
        SaveRates(*session, prdId, kJuly, general, {line(9011, 95, 115), line(9012, 96, 116)}).ok);

    const QString july = QStringLiteral("RateDate = '2019-07-01'");
    EXPECT_EQ(rows(july + QStringLiteral(" AND RateType = '1' AND ActId = 0 AND PurRate = 100 AND "
                                         "SalRate = 120 AND MRP = 150 AND AbatmentRate = 5")),
              1);
    // A party line takes the MRP of the general rate, here 150, while its abatement column stays
    // NULL instead of repeating the 5.
    EXPECT_EQ(rows(july + QStringLiteral(" AND RateType = '2' AND MRP = 150 AND "
                                         "AbatmentRate IS NULL")),
              2);
    EXPECT_EQ(rows(july + QStringLiteral(" AND RateType = '2' AND ActId = 9012 AND PurRate = 96 "
                                         "AND SalRate = 116")),
              1);

    // Saving July again with one party instead of two must remove the row of 9012 and not only
    // update 9011: one general row and one party row remain.
    ASSERT_TRUE(SaveRates(*session, prdId, kJuly, general, {line(9011, 95, 115)}).ok);
    EXPECT_EQ(rows(july), 2);
    EXPECT_EQ(rows(QStringLiteral("RateDate = '2019-04-01'")), 2);  // the other date untouched

    // The lines were saved with an id alone, so the code and name read back here have been looked
    // up in ActMst.
    const RateEntries read = ReadRateEntries(*session, prdId, kJuly);
    ASSERT_TRUE(read.general);
    EXPECT_EQ(read.general->abatementRate, 5);
    ASSERT_EQ(read.parties.size(), 1);
    EXPECT_EQ(read.parties[0].party.code, QStringLiteral("P1"));
    EXPECT_EQ(read.parties[0].party.name, QStringLiteral("PARTY ONE"));
    // July has been saved twice and holds several rows, yet each date is listed once.
    EXPECT_EQ(EntryDates(*session, DatedEntries::Rates, prdId), (QList<QDate>{kApril, kJuly}));
}

TEST_F(DatedRatesTest, DeletingADateRemovesItsRowsAndNoOther) {
    ASSERT_TRUE(SaveRates(*session, prdId, kApril, {90, 110, 140, 0}, {line(9011, 80, 100)}).ok);
    ASSERT_TRUE(SaveRates(*session, prdId, kJuly, {100, 120, 150, 5}, {line(9012, 95, 115)}).ok);
    ASSERT_TRUE(DeleteEntriesOn(*session, DatedEntries::Rates, prdId, kJuly).ok);
    // HasEntriesOn reports a failed read through this result, so read.ok is checked beside the
    // answer: false then means that the date has no rows.
    WriteResult read;
    EXPECT_FALSE(HasEntriesOn(*session, DatedEntries::Rates, prdId, kJuly, read));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(rows(QStringLiteral("RateDate = '2019-04-01'")), 2);
}

TEST_F(DatedRatesTest, PartyLinesWithoutAPartyAreDroppedOrRefused) {
    // Starts at 0, a valid line index, so that the -1 for "nothing refused" must have been written
    // by the call.
    int refused = 0;
    const QList<PartyRate> kept =
        PartyLinesToSave({line(9011, 95, 0), line(0, 0, 0), line(9012, 0, 116)}, &refused);
    EXPECT_EQ(refused, -1);
    // The blank line in the middle is dropped without a complaint, which moves 9012 from index 2
    // to index 1.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].party.actId, 9012);

    // One line with a rate but no party refuses the whole list, the good line of 9011 included,
    // and refused holds the index of the faulty line, 1.
    EXPECT_TRUE(PartyLinesToSave({line(9011, 95, 0), line(0, 40, 0)}, &refused).isEmpty());
    EXPECT_EQ(refused, 1);

    // The store refuses it too: no row with ActId 0 among the party lines.
    const WriteResult r = SaveRates(*session, prdId, kJuly, {}, {line(0, 40, 0)});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message(), kPartyFirstMessage);
    // Not even the general row is there, so the refusal covers the whole save and not just the
    // party line.
    EXPECT_EQ(rows({}), 0);
}

TEST_F(DatedRatesTest, AFailedSaveKeepsTheDatesEarlierRows) {
    // These two rows, the general one and the line of 9011, are what must still be there after the
    // failure.
    ASSERT_TRUE(SaveRates(*session, prdId, kJuly, {100, 120, 150, 5}, {line(9011, 95, 115)}).ok);
    // The second row of the next save cannot be written.
    exec(mst(), QStringLiteral("CREATE TEMP TRIGGER failSecond BEFORE INSERT ON PrtyWRate "
                               "WHEN NEW.RateType = '2' BEGIN SELECT RAISE(ABORT, 'disk full'); "
                               "END"));
    const WriteResult r =
        SaveRates(*session, prdId, kJuly, {1, 2, 3, 4}, {line(9012, 96, 116), line(9011, 9, 9)});
    // Dropped before the first ASSERT, which would leave the test at once and skip the clean-up.
    exec(mst(), QStringLiteral("DROP TRIGGER failSecond"));
    ASSERT_FALSE(r.ok);
    const UserMessage m = DatedSaveFailure(r);
    // The text between this opening and the closing sentence comes from the database, so only the
    // two ends are compared.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("(Saving): "))) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("\n\nPlease save this bill after some time.")));
    EXPECT_EQ(m.title, kTitleInformative);
    // The failing save had already written its general row with a purchase rate of 1. Two rows
    // with the old 100 among them show that this row was undone and the replaced ones came back.
    EXPECT_EQ(rows(QStringLiteral("RateDate = '2019-07-01'")), 2);
    EXPECT_EQ(rows(QStringLiteral("PurRate = 100 AND RateType = '1'")), 1);
}

TEST_F(DatedRatesTest, ASaveWhileAnotherCopyWritesGetsTheNetworkMessage) {
    ASSERT_TRUE(SaveRates(*session, prdId, kJuly, {100, 120, 150, 5}, {}).ok);
    // Shortens the wait for a locked file to 50 milliseconds, so that the save gives up quickly.
    exec(mst(), QStringLiteral("PRAGMA busy_timeout = 50"));
    QSqlDatabase other = openDatabase(QStringLiteral("otherCopy"), session->strMstDbPath);
    {
        // The transaction on the second connection keeps other writers out of the same file until
        // the block ends, so the save inside it must fail.
        Transaction held(other);
        ASSERT_TRUE(held.active());
        const WriteResult r = SaveRates(*session, prdId, kJuly, {1, 1, 1, 1}, {});
        ASSERT_FALSE(r.ok);
        const UserMessage m = DatedSaveFailure(r);
        EXPECT_EQ(m.text, QStringLiteral("Someone else on network is working on same bill OR same "
                                         "data. Please save this bill after some time. "));
        EXPECT_EQ(m.title, QStringLiteral("Help message - Save bill after some time"));
    }
    // Qt wants no handle left on a connection when it is removed. That is why the transaction ends
    // with its block first, then the handle is emptied, then the name is removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("otherCopy"));
    EXPECT_EQ(rows(QStringLiteral("PurRate = 100")), 1);
}

TEST_F(DatedRatesTest, PartiesAreFoundByTrimmedCodeOrNameInAnyCase) {
    ASSERT_TRUE(FindPartyByCode(*session, QStringLiteral(" p2 ")));
    EXPECT_EQ(FindPartyByCode(*session, QStringLiteral(" p2 "))->name, QStringLiteral("PARTY TWO"));
    EXPECT_EQ(FindPartyByName(*session, QStringLiteral("party one"))->actId, 9011);
    EXPECT_FALSE(FindPartyByCode(*session, QStringLiteral("P9")));
    // The quotes are matched as part of a code and not read as SQL, so no party is found.
    EXPECT_FALSE(FindPartyByCode(*session, QStringLiteral("x' OR '1'='1")));
}

class TaxEntriesTest : public DatedRatesTest {
  protected:
    void SetUp() override {
        DatedRatesTest::SetUp();
        // A catalogue of five taxes.
        exec(session->cnDatSet, QStringLiteral("DELETE FROM TaxMst WHERE TaxId > 7"));
        // The counts and indexes in the tests below rest on exactly five taxes, so the set-up
        // stops here if the shipped catalogue changes.
        ASSERT_EQ(CatalogueTaxLines(*session).size(), 5);
    }
};

TEST_F(TaxEntriesTest, ASaveWritesARowForEveryCatalogueTaxAndReadsBack) {
    QList<TaxLine> lines = CatalogueTaxLines(*session);
    EnterTaxCell(lines[1], 2, QStringLiteral("12.5"));
    EnterTaxCell(lines[0], 3, QStringLiteral("30"));
    ASSERT_TRUE(SaveTaxes(*session, prdId, kJuly, lines).ok);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdTax"), QStringLiteral("PrdTaxDate = '2019-07-01'")),
              5);
    // Two of the five lines were filled in; the other three are still written, with zeros.
    EXPECT_EQ(count(mst(), QStringLiteral("PrdTax"),
                    QStringLiteral("PrdTaxRate = 0 AND PrdTaxVal = 0 AND LocId = 0")),
              3);

    // A tax added to the catalogue later shows "0" on that date.
    exec(session->cnDatSet, QStringLiteral("INSERT INTO TaxMst VALUES (20, 'NEW TAX')"));
    // The lines follow the catalogue and not the saved rows, hence six for five rows. A saved zero
    // reads "0.00", while a tax with no row on the date reads "0", as every line of April would.
    const QList<TaxLine> read = ReadTaxLines(*session, prdId, kJuly);
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read[0].value, QStringLiteral("30.00"));
    EXPECT_EQ(read[1].rate, QStringLiteral("12.50"));
    EXPECT_EQ(read[2].rate, QStringLiteral("0.00"));
    EXPECT_EQ(read[5].rate, QStringLiteral("0"));
    EXPECT_EQ(ReadTaxLines(*session, prdId, kApril)[1].rate, QStringLiteral("0"));

    ASSERT_TRUE(DeleteEntriesOn(*session, DatedEntries::Taxes, prdId, kJuly).ok);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdTax")), 0);
}

TEST(TaxCellTest, APositiveRateClearsTheValueAndTheOtherWayRound) {
    struct Case {
        int column;
        const char* typed;
        const char* rate;
        const char* value;
    };
    // Each case starts from a rate of 5.00 and a value of 30.00. Only a figure above zero clears
    // the other cell, and it clears it to "0", not "0.00"; a typed 0 is formatted and leaves the
    // other cell alone.
    for (const Case& c : {Case{2, "12.5", "12.50", "0"},  // rate on a line valued 30.00
                          Case{2, "0", "0.00", "30.00"},  // 0 keeps the value
                          Case{2, "", "5.00", "30.00"},   // an empty editor writes nothing
                          Case{3, "7", "0", "7.00"}}) {
        TaxLine line;
        line.rate = QStringLiteral("5.00");
        line.value = QStringLiteral("30.00");
        EnterTaxCell(line, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(line.rate, QString::fromLatin1(c.rate)) << c.typed;
        EXPECT_EQ(line.value, QString::fromLatin1(c.value)) << c.typed;
    }
}

}  // namespace
}  // namespace hal::test
