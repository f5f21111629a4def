/*
 * Checks the older trade figures against a pair of real database files: a masters file with
 * categories, groups and products, and a year file with openings and movements. Each fixture test
 * writes its rows through the helpers or plain SQL, calls the functions with those connections,
 * and compares the answers with sums worked out by hand. Errors and notes collect in a WriteResult
 * that lives as long as the test, so one check near the end can cover many calls. The last test
 * needs no database and covers metal names and functions with fixed answers.
 */
#include "stock/older_trade.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

using namespace hal;

namespace {

// A company (1, year 1 from 1 April 2024) with its masters and year file.
class OlderTradeTest : public ::testing::Test {
  protected:
    // The files must exist with their schema before the connections open, and the master rows come
    // last because they go through cnMst. A failed ASSERT here ends the set-up, and GoogleTest
    // then skips the test body, so no figure is computed on a half-built company.
    void SetUp() override {
        const QString m = data.file(QStringLiteral("M1.sdb")),
                      t = data.file(QStringLiteral("T11.sdb"));
        ASSERT_TRUE(schema::createDatabaseFile(m, schema::Role::Masters).ok);
        ASSERT_TRUE(schema::createDatabaseFile(t, schema::Role::YearData).ok);
        s.cnMst = openDatabase(s.connectionName(QStringLiteral("otm")), m);
        s.cnDat = openDatabase(s.connectionName(QStringLiteral("otd")), t);
        // The helpers below write 1 as a literal for NewId and OldId, so the session has to select
        // the same pair or its reads would find none of their rows.
        s.intSelNewId = 1;
        s.intSelOldId = 1;
        s.dtFinYrFr = QDate(2024, 4, 1);
        s.dtFinYrTo = QDate(2025, 3, 31);
        // Category 1 holds products 1 and 2, group 5 product 3; category 2 none.
        for (const char* sql :
             {"Insert into PrdCat (PrdCatId) Values (1), (2)",
              "Insert into PrdGrp (PrdGrpId) Values (5), (6)",
              "Insert into PrdMst (PrdId, NewId, PrdName, PrdCatId, PrdGrpId) Values "
              "(1, 1, 'Ring', 1, 9), (2, 1, 'Chain', 1, 9), (3, 1, 'Bangle', 0, 5)"})
            ASSERT_TRUE(execSql(s.cnMst, QString::fromLatin1(sql)));
    }
    // Runs after a failed test too, so the connection names are free again for the next one.
    void TearDown() override {
        for (QSqlDatabase* db : {&s.cnMst, &s.cnDat}) {
            // The name is read while the handle still refers to its connection; the empty
            // QSqlDatabase assigned next no longer knows it.
            const QString name = db->connectionName();
            *db = QSqlDatabase();
            // Qt expects no QSqlDatabase copy to be in use when its connection is removed, hence
            // the emptied session handle before this call.
            closeDatabase(name);
        }
    }
    // Writes one opening row for a product and status. Several rows may share a product, and the
    // sums are expected to add them up by status.
    void opening(long long prd, int status, double gross, double net, double pcs) {
        ASSERT_TRUE(execSql(s.cnDat,
                            QStringLiteral("Insert into Trn4 (PrdId, NewId, SttsId, PrdGWt, "
                                           "PrdNWt, PrdPcs) Values (?, 1, ?, ?, ?, ?)"),
                            {prd, status, gross, net, pcs}));
    }
    // Writes a movement as a header in Trn1 and one line in Trn1Det. Stock tests set the weight
    // and leave the money and number arguments at 0, while balance and bill number tests do the
    // reverse. The date is ISO text, which sorts in date order.
    void move(int id, int code, int status, const char* date, long long prd, double gross,
              double amount = 0, long long dr = 0, long long cr = 0, long long billNo = 0,
              long long series = 0) {
        ASSERT_TRUE(
            execSql(s.cnDat,
                    QStringLiteral("Insert into Trn1 (Trn1Id, TrnCode, SttsId, NewId, "
                                   "OldId, DocDate, DocAmt, ActDrId, ActCrId, DocNo, "
                                   "BillNoId) Values (?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?)"),
                    {id, code, status, QString::fromLatin1(date), amount, dr, cr, billNo, series}));
        // The caller's id links this line to its header, so it must differ between the moves of a
        // test. Net weight is nine tenths of gross and pieces are 1, so a gross of 3 gives 2.7 net
        // and the three measures cannot be confused.
        ASSERT_TRUE(execSql(s.cnDat,
                            QStringLiteral("Insert into Trn1Det (Trn1Id, PrdId, PrdWt, PrdNWt, "
                                           "PrdPcs) Values (?, ?, ?, ?, 1)"),
                            {id, prd, gross, gross * 0.9}));
    }

    // The order of these members matters: the session is made from data, and the reference s from
    // the session. Destruction runs the other way, so the session is gone before the files it was
    // made from.
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();
    Session& s = *session;
    WriteResult st;
};

// Status choice four must mean the same set, one and three, in the opening, the inward, the
// outward and the closing figure. Each excluded row has a weight large enough to show up if it
// slipped into a sum.
TEST_F(OlderTradeTest, StatusChoiceFourCountsStatusesOneAndThreeEverywhere) {
    opening(1, 1, 10, 9, 1);
    opening(1, 2, 100, 90, 10);
    opening(1, 3, 5, 4.5, 2);
    opening(2, 1, 7, 6, 1);
    move(1, 7, 1, "2024-05-01", 1, 3);     // in, on the from date
    move(2, 8, 2, "2024-05-10", 1, 50);    // in, status 2
    move(3, 1, 3, "2024-05-31", 1, 2);     // out, on the to date
    move(4, 15, 1, "2024-05-15", 1, 99);   // a code of neither direction
    move(5, 24, 1, "2024-06-01", 1, 4);    // after the period, on the as-on date
    move(6, 25, 1, "2024-06-02", 1, 400);  // after the as-on date
    const QDate from(2024, 5, 1), to(2024, 5, 31), asOn(2024, 6, 1);
    // The blanks around the company number are deliberate: the text form has to give the same
    // figures as a bare 1.
    const QString company = QStringLiteral(" 1 ");
    // 10 of status 1 plus 5 of status 3; the 100 of status 2 stays out.
    EXPECT_DOUBLE_EQ(
        GetPrdOpeningWt(1, s.cnDat, kOldStatusOneAndThree, kOldGrossWeight, company, st), 15);
    EXPECT_DOUBLE_EQ(GetPrdInwardWt(kOldScopeProduct, 1, from, to, s.cnDat, s.cnMst,
                                    kOldStatusOneAndThree, kOldGrossWeight, company, st),
                     3);
    EXPECT_DOUBLE_EQ(GetPrdOutwardWt(kOldScopeProduct, 1, from, to, s.cnDat, s.cnMst,
                                     kOldStatusOneAndThree, kOldGrossWeight, company, st),
                     2);
    // The closing takes movements up to and including the as-on date, so the 4 of 1 June counts
    // and the 400 of 2 June does not: 20 in all.
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeProduct, 1, asOn, s.cnDat, s.cnMst,
                                     kOldStatusOneAndThree, kOldGrossWeight, company, st),
                     15 + 3 + 4 - 2);
    // With every status the opening is 10 + 100 + 5 = 115 and the 50 received under status 2 joins
    // in, which gives 170.
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeProduct, 1, asOn, s.cnDat, s.cnMst, kOldStatusAll,
                                     kOldGrossWeight, company, st),
                     115 + 3 + 50 + 4 - 2);
    // A plain status 2 measured in pieces: 10 from its opening row and 1 from the line of its
    // single receipt.
    EXPECT_DOUBLE_EQ(
        GetPrdClosingWt(kOldScopeProduct, 1, asOn, s.cnDat, s.cnMst, 2, kOldPieces, company, st),
        10 + 1);
    // The category's opening is that of both its products.
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeCategory, 1, asOn, s.cnDat, s.cnMst, 1,
                                     kOldGrossWeight, company, st),
                     17 + 3 + 4);
    // The list is joined by commas without blanks, in the form the SQL of a product set can take.
    EXPECT_EQ(GetPrdIdList(kOldScopeCategory, 1, s.cnMst, st), QStringLiteral("1,2"));
    EXPECT_EQ(GetPrdIdList(kOldScopeGroup, 5, s.cnMst, st), QStringLiteral("3"));
    EXPECT_EQ(st.error.number, 0);
}

// Separates three outcomes that all return 0: a set without products and an unknown measure leave
// no error, while an unknown status or scope reports one.
TEST_F(OlderTradeTest, AnEmptySetABadChoiceAndAnotherMeasure) {
    opening(3, 1, 10, 9, 1);
    move(1, 7, 1, "2024-05-01", 3, 3);
    const QDate asOn(2024, 6, 1);
    for (int measure : {kOldGrossWeight, kOldNetWeight, kOldPieces})
        EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeCategory, 2, asOn, s.cnDat, s.cnMst,
                                         kOldStatusAll, measure, QStringLiteral("1"), st),
                         0);
    // Group 5 holds product 3 alone. Its net opening is 9 and the receipt of 3 gross carries 2.7
    // net, so the closing is 11.7.
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeGroup, 5, asOn, s.cnDat, s.cnMst, kOldStatusAll,
                                     kOldNetWeight, QStringLiteral("1"), st),
                     9 + 2.7);
    // Measure 4 is none of the three; the answer is 0 although the product has stock.
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeGroup, 5, asOn, s.cnDat, s.cnMst, kOldStatusAll, 4,
                                     QStringLiteral("1"), st),
                     0);
    EXPECT_EQ(st.error.number, 0);
    EXPECT_DOUBLE_EQ(GetPrdClosingWt(kOldScopeGroup, 5, asOn, s.cnDat, s.cnMst, 6, kOldGrossWeight,
                                     QStringLiteral("1"), st),
                     0);
    EXPECT_NE(st.error.number, 0);
    // Cleared so that the next error check proves the bad scope was reported, not the bad status
    // before it.
    st = {};
    EXPECT_DOUBLE_EQ(GetPrdInwardWt(4, 5, asOn, asOn, s.cnDat, s.cnMst, kOldStatusAll,
                                    kOldGrossWeight, QStringLiteral("1"), st),
                     0);
    EXPECT_NE(st.error.number, 0);
    // The text is no plain list of product ids, and the answer is 0 although product 3 has an
    // opening of 10.
    EXPECT_DOUBLE_EQ(GetPrdListOpeningWt(QStringLiteral("3) or (1=1"), s.cnDat, kOldStatusAll,
                                         kOldGrossWeight, 1, st),
                     0);
}

// The balance at a date is the opening plus debits less credits of the days before it; the day's
// own entries are left out.
TEST_F(OlderTradeTest, BalanceAtTheStartOfADate) {
    ASSERT_TRUE(execSql(s.cnDat, QStringLiteral("Insert into ActOpBal (OpBalId, NewId, OldId, "
                                                "SttsId, OpAmt) Values (1, 1, 1, 1, 1000), "
                                                "(2, 1, 1, 2, 77)")));
    // Both opening amounts belong to account 40 but differ in status, so the 77 of status 2 must
    // not reach the balance asked for here.
    ASSERT_TRUE(execSql(s.cnDat, QStringLiteral("Insert into ActOBDet (ActOBDetId, OpBalId, "
                                                "ActId) Values (1, 1, 40), (2, 2, 40)")));
    move(1, 1, 1, "2024-04-01", 1, 0, 100, 40, 0);  // the year's first day
    move(2, 1, 1, "2024-04-05", 1, 0, 30, 0, 40);
    move(3, 1, 2, "2024-04-05", 1, 0, 500, 40, 0);  // another status
    auto balance = [&](const QDate& date, long long act = 40) {
        return GetActOpBalOnDate(s, act, date, s.cnDat, 1, 1, 1, st);
    };
    // A date before the year gives the bare opening, as does the year's first day, whose own debit
    // of 100 counts from 2 April on.
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 3, 1)), 1000);
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 4, 1)), 1000);
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 4, 2)), 1100);  // the first day's count
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 4, 5)), 1100);
    // 1000 + 100 debited - 30 credited. The 500 of the same day has status 2 and stays out.
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 4, 6)), 1070);
    EXPECT_DOUBLE_EQ(balance(QDate(2024, 4, 6), 41), 0);
    EXPECT_EQ(st.error.number, 0);
    st.show(data.prompter());
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

// A series runs from its start date until the next one starts. The next number is one above the
// highest already used in that series under the same status.
TEST_F(OlderTradeTest, BillNumbersRestartWithEachSeries) {
    ASSERT_TRUE(execSql(s.cnMst, QStringLiteral("Insert into TblNo (TrnCode, StDate, BillNoId) "
                                                "Values (7, '2024-05-01', 1), (7, '2024-08-01', "
                                                "2)")));
    // A separate result takes the expected message, so st still has nothing to show at the end.
    WriteResult none;
    // 20 April lies before the first series of this code, so there is no number to give and the
    // user gets a message.
    EXPECT_EQ(GetNextBillNo(s, 7, 1, QDate(2024, 4, 20), none), 0);
    none.show(data.prompter());
    EXPECT_EQ(data.prompter().texts(), QStringList{kNoBillSeriesMessage});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Validation message")});
    // Emptied so that the final check sees what st shows and not the message just tested.
    data.prompter().clear();

    // The start date itself belongs to the series, and with no bill yet the numbering begins at 1.
    EXPECT_EQ(GetNextBillNo(s, 7, 1, QDate(2024, 5, 1), st), 1);
    move(1, 7, 1, "2024-05-02", 1, 0, 0, 0, 0, 1, 1);
    move(2, 7, 1, "2024-05-03", 1, 0, 0, 0, 0, 2, 1);
    move(3, 7, 2, "2024-05-03", 1, 0, 0, 0, 0, 9, 1);  // status 2 keeps its own numbers
    EXPECT_EQ(GetNextBillNo(s, 7, 1, QDate(2024, 7, 31), st), 3);
    EXPECT_EQ(GetNextBillNo(s, 7, 2, QDate(2024, 7, 31), st), 10);
    // 31 July still continued series 1; one day later series 2 applies, and numbering starts over
    // although bills 1, 2 and 9 exist.
    EXPECT_EQ(GetNextBillNo(s, 7, 1, QDate(2024, 8, 1), st), 1);
    EXPECT_EQ(GetBillNoSeriesId(s, 7, QDate(2024, 9, 1), st), 2);
    // Comparing with a filled optional also fails the test if the function returns no value.
    EXPECT_EQ(BillNoExists(7, 1, 2, s.cnDat), std::optional(true));
    EXPECT_EQ(BillNoExists(7, 2, 2, s.cnDat), std::optional(false));
    st.show(data.prompter());
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST(OlderTrade, MetalNamesAndPlaceholders) {
    EXPECT_EQ(GetMetalName(1), QStringLiteral("Pure Gold"));
    EXPECT_EQ(GetMetalName(12), QStringLiteral("Sil Kolahpuri"));
    EXPECT_EQ(GetMetalName(14), QStringLiteral("Fancy Payal"));
    // 0 and 15 lie just outside the named codes 1 to 14 and share one fallback text.
    EXPECT_EQ(GetMetalName(0), QStringLiteral("Not"));
    EXPECT_EQ(GetMetalName(15), QStringLiteral("Not"));
    // The arguments are all different from the expected results, so a function that handed one of
    // them back would fail here.
    EXPECT_EQ(OldTradeFiveArgs(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(OldTradeSevenArgs(1, 2, 3, 4, 5, 6, 7), 0);
    EXPECT_EQ(OldTradeOneArg(1), 100);
}

}  // namespace
