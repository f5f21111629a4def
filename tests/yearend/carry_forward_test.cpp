// Carrying the selected year's closing balances, stock and pending link
// offers into the next year, in both modes.
#include "yearend/carry_forward.h"
#include "accounts/opening_balances.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "yearend_fixture.h"

using namespace hal;
using namespace hal::yearend;

namespace {

// Fixture of the carry tests. A test fills the selected year, calls generateNext() to get the next
// year, runs a carry and then reads the next year's tables through nextDb(). next is dereferenced
// only after generateNext(), so that call has to come first.
class CarryForward : public test::YearEndTest {
  protected:
    // A date of the financial year April 2023 to March 2024: in(6, 1) is 2023-06-01, while in(3,
    // 31) would be 2024-03-31.
    QDate in(int month, int dayOfMonth) const {
        return QDate(month >= 4 ? 2023 : 2024, month, dayOfMonth);
    }
    QStringList texts() { return prompter().texts(); }
    // A carry's outcome as its screen shows it.
    bool shown(const WriteResult& st) {
        // What is shown piles up in the prompter, so a test that counts or picks out messages
        // clears it before the carry it looks at.
        st.show(prompter());
        return st.ok;
    }
};

// generateNext() is not called here, so the lookup has to come back empty with exactly one
// message, and the year list must still hold its one row.
TEST_F(CarryForward, NothingWithoutANextYear) {
    EXPECT_FALSE(shownRead(prompter(), [&](WriteResult& st) {
                     return FindNextYearFile(*session, CarryMode::Update, st);
                 }).has_value());
    EXPECT_EQ(texts(), QStringList{kNoNextYearMessage});
    EXPECT_EQ(count(session->cnSys, "OldMst"), 1);
}

TEST_F(CarryForward, AccountBalancesBecomeOpeningBalances) {
    const long long liab = addGroup("Loans", "LIAB");
    const long long sale = addGroup("Sales Accounts", "SALE");
    const long long loan = addAccount("Bank Loan", liab);
    const long long sales = addAccount("Local Sales", sale);
    addOpening(loan, liab, -1500);
    addOpening(sales, sale, -9000);
    generateNext();
    // A row already numbered 4 under the prefix ' auto '. The carried loan must get number 5 under
    // 'Auto', so the numbering goes on from the highest number in use and matches the prefix
    // whatever its case and outer spaces.
    exec(nextDb(),
         "INSERT INTO OpBal (OpBalId, NewId, OldId, DocPref, DocNo, ActId, OpAmt) VALUES (1, ?, ?, "
         "' auto ', 4, 999, 10)",
         {companyId, next->oldId});

    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Generate)));
    QSqlQuery q =
        runQuery(nextDb(),
                 "SELECT OpAmt, DocPref, DocNo, DocDate, ActGrpId, SttsId, OldId FROM OpBal "
                 "WHERE ActId = ?",
                 {loan});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), -1500);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Auto"));
    EXPECT_EQ(q.value(2).toInt(), 5);
    // The opening entry is dated the first day of the next year, not the last day of the year it
    // comes from.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("2024-04-01"));
    EXPECT_EQ(q.value(4).toLongLong(), liab);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(6).toInt(), next->oldId);
    // The query still stands on its row. Finishing it ends the read before the later carries write
    // to the same table; an unfinished read can hold a lock in SQLite.
    q.finish();
    // Local Sales has a balance of -9000 but belongs to a SALE group, whose accounts start the
    // next year with nothing.
    EXPECT_EQ(count(nextDb(), "OpBal", "ActId = ?", {sales}), 0);

    // Generate keeps a row whose balance became 0; Update removes it.
    addVoucher(in(6, 1), {loan, liab, "1", 1500}, {{40, liab, "2", 1500}});
    // The voucher puts 1500 on side "1" of the loan, which adds to the balance: -1500 + 1500 = 0.
    // The row written by the first carry is therefore already there when this one runs.
    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Generate)));
    EXPECT_EQ(count(nextDb(), "OpBal", "ActId = ?", {loan}), 1);
    prompter().clear();
    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Update)));
    EXPECT_EQ(count(nextDb(), "OpBal", "ActId = ?", {loan}), 0);
    // The count told is of every account carried, the stock value account
    // among them.
    addAccount("Closing Stock Value", liab, "CLSTK", kClosingStockAccount);
    prompter().clear();
    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Update)));
    // The expected number is worked out from the group types and not from the amounts, so the loan
    // counts although its balance is now 0, and Local Sales does not.
    const long long carried =
        count(session->cnMst, "ActMst",
              "NewId = ? AND ActGrpId IN (SELECT ActGrpId FROM ActGrpMst WHERE "
              "ActGrpType NOT IN ('INCO', 'EXPN', 'SALE', 'PURC'))",
              {companyId});
    EXPECT_EQ(texts().first(), QStringLiteral("The closing balance of %1 account(s) will be "
                                              "carried to next year.")
                                   .arg(carried));
}

// A closing balance that cannot be read stops the carry: the next year's
// opening balances stay as they were, not rewritten as 0.
TEST_F(CarryForward, AFailedBalanceReadStopsTheCarry) {
    const long long liab = addGroup("Loans", "LIAB");
    addOpening(addAccount("Bank Loan", liab), liab, -1500);
    generateNext();
    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Generate)));
    // Taken after a good carry, so there is a real opening balance that a failed run could spoil.
    const QStringList before = dump(nextDb(), "OpBal");
    // With the table renamed, reading the closing balances fails. The next year's database is
    // untouched and could still be written to.
    exec(session->cnDat, "ALTER TABLE File2 RENAME TO File2Away");
    for (CarryMode mode : {CarryMode::Generate, CarryMode::Update}) {
        prompter().clear();
        const WriteResult carried = CarryAccountBalances(*session, *next, mode);
        carried.show(prompter());
        EXPECT_FALSE(carried);
        EXPECT_EQ(dump(nextDb(), "OpBal"), before);
        // One message in all, opening with the accounts label: the failure is told once, and
        // nothing suggests that balances were carried.
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts().last().startsWith(kAccountsLabel)) << texts().last().toStdString();
    }
}

TEST_F(CarryForward, ClosingStockBecomesOpeningStock) {
    const long long bolt = addStockProduct("Bolt");
    const long long service = addStockProduct("Service", "4");
    const long long numbered = addStockProduct("Numbered", "3", "1");
    const long long short_ = addStockProduct("Short");
    const long long nut = addStockProduct("Nut");
    addOpeningStock(bolt, 10, 90);
    // The movement changes the quantity and the document line below gives the rate. Bolt closes at
    // 10 + 5 = 15, not 20, so the document line's own 5 is not added again.
    addMovement(1, in(6, 1), bolt, 5);
    addDocumentLine(addDocument(1, in(6, 1)), bolt, 5, 110);
    addOpeningStock(service, 5, 10);
    addOpeningStock(numbered, 5, 10);
    addOpeningStock(short_, 2, 10);
    // Movements of type 2 take stock out: 2 - 5 = -3. A product below 0 gets no row in the next
    // year.
    addMovement(2, in(7, 1), short_, 5);
    addOpeningStock(nut, 4, 75);  // no purchase: the opening rate
    generateNext();
    // A product's row of another kind is overwritten, not doubled.
    exec(
        nextDb(),
        "INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, SrNo, PrdId, Qty, Rate) VALUES (1, ?, ?, "
        "84, 3, ?, 1, 1)",
        {companyId, next->oldId, nut});

    ASSERT_TRUE(
        shown(CarryProductStock(*session, *next, CarryMode::Generate, RateSource::LastPurchase)));
    QSqlQuery q =
        runQuery(nextDb(),
                 "SELECT DocId, SrNo, UnitId, Qty, Rate, RefId FROM OpStk WHERE PrdId = ?", {bolt});
    ASSERT_TRUE(q.next());
    // A new row gets DocId 85, while the row found for the nut keeps its 84. The serial number 4
    // follows the 3 of that existing row, so the two kinds share one numbering.
    EXPECT_EQ(q.value(0).toInt(), 85);
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 15);
    // The last purchase at 110 wins over the opening rate of 90, which is used only when there is
    // no purchase, as for the nut.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 110);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("1"));
    q.finish();
    EXPECT_EQ(count(nextDb(), "OpStk", "PrdId = ? AND DocId = 84 AND Qty = 4 AND Rate = 75", {nut}),
              1);
    EXPECT_EQ(count(nextDb(), "OpStk", "PrdId IN (?, ?, ?)", {service, numbered, short_}), 0);

    // Update removes the row of a product whose stock fell below 0.
    exec(nextDb(),
         "INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, SrNo, PrdId, Qty) VALUES (99, ?, ?, 85, "
         "9, "
         "?, 2)",
         {companyId, next->oldId, short_});
    ASSERT_TRUE(
        shown(CarryProductStock(*session, *next, CarryMode::Update, RateSource::LastPurchase)));
    EXPECT_EQ(count(nextDb(), "OpStk", "PrdId = ?", {short_}), 0);
    // Bolt and nut remain. Running the carry again updates their rows instead of adding new ones.
    EXPECT_EQ(count(nextDb(), "OpStk"), 2);
}

// A product never bought nor sold: the purchase sources fall back to its
// opening-stock rate, the sales sources give 0.
TEST_F(CarryForward, ARateOfNoDocumentFallsBackOnlyOnThePurchaseSide) {
    const long long nut = addStockProduct("Nut");
    addOpeningStock(nut, 4, 75);
    generateNext();
    // All cases run against the same next year, so each one must replace the rate left by the case
    // before: 75, then 0, then 75 again.
    const std::pair<RateSource, double> cases[] = {
        {RateSource::LastPurchase, 75},    {RateSource::LastSales, 0},
        {RateSource::MasterPurchase, 75},  {RateSource::MasterSales, 0},
        {RateSource::RevisedPurchase, 75}, {RateSource::PurchaseOrder, 75}};
    for (const auto& [source, rate] : cases) {
        SCOPED_TRACE(int(source));
        ASSERT_TRUE(shown(CarryProductStock(*session, *next, CarryMode::Update, source)));
        // Quantity 4 is expected for each source: a rate of 0 does not drop the product from the
        // opening stock.
        EXPECT_EQ(count(nextDb(), "OpStk", "PrdId = ? AND Qty = 4 AND Rate = ?", {nut, rate}), 1);
    }
}

// The stock value account opens the next year at the value of the stock
// carried there, not at this year's opening value; the year's profit, which
// no carry books, is told with where to book it.
TEST_F(CarryForward, TheStockValueGoesWithTheStockAndTheProfitIsTold) {
    const long long assets = addGroup("Current Assets", "ASST");
    const long long capitals = addGroup("Capital", "CAPT");
    const long long sales = addGroup("Sales Accounts", "SALE");
    addAccount("Closing Stock Value", assets, "CLSTK", kClosingStockAccount);
    const long long capital = addAccount("Capital", capitals);
    const long long cash = addAccount("Cash", assets);
    const long long sale = addAccount("Local Sales", sales);
    const long long hinge = addStockProduct("Hinge");
    addOpeningStock(hinge, 100, 1600);  // 1,60,000.00 of opening stock
    // Equals the opening stock, 100 at 1,600.00, and is balanced by the capital below, so this
    // year opens without a difference.
    addOpening(kClosingStockAccount, assets, 160000);
    addOpening(capital, capitals, -160000);
    addDocumentLine(addDocument(1, in(6, 1)), hinge, 25, 2000);
    addMovement(1, in(6, 1), hinge, 25);  // 125 at the last purchase rate of 2,000.00
    addVoucher(in(7, 1), {cash, assets, "1", 5000}, {{sale, sales, "2", 5000}});
    generateNext();

    for (CarryMode mode : {CarryMode::Generate, CarryMode::Update}) {
        SCOPED_TRACE(mode == CarryMode::Generate ? "Generate" : "Update");
        // The balances go first and the stock second, so the account's value is checked after the
        // stock carry has had its turn. It must be 125 x 2,000.00 = 2,50,000 in a single row.
        ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, mode)));
        ASSERT_TRUE(shown(CarryProductStock(*session, *next, mode, RateSource::LastPurchase)));
        EXPECT_EQ(count(nextDb(), "OpBal", "ActId = ?", {kClosingStockAccount}), 1);
        EXPECT_DOUBLE_EQ(
            number(nextDb(), "SELECT OpAmt FROM OpBal WHERE ActId = ?", {kClosingStockAccount}),
            250000);
        prompter().clear();
        // The 95,000 is the 90,000 by which the stock value rose plus the 5,000 sale. The sales
        // account is not carried, and the test posts no voucher for the 25 hinges bought, so their
        // 50,000 is part of the rise.
        OpeningDifference(*session, *next).show(prompter());
        // Cash 5,000 + stock 2,50,000 - capital 1,60,000: the year's profit
        // as these books hold it stands as the difference.
        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts()[0], openingDifferenceMessage(QStringLiteral("95000.00 Dr")));
    }

    // Without stock the account opens at nothing.
    exec(nextDb(), "DELETE FROM OpStk");
    // Only the balances are carried here, so this shows that CarryAccountBalances itself takes the
    // stock value from the next year's OpStk. With no rows the value is 0, and Update removes the
    // account's row.
    ASSERT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Update)));
    EXPECT_EQ(count(nextDb(), "OpBal", "ActId = ?", {kClosingStockAccount}), 0);
}

// A product made in the firm, never bought, goes at its production rate.
TEST_F(CarryForward, AProductMadeInTheFirmIsCarriedAtItsProductionRate) {
    const long long bracket = addStockProduct("Bracket");
    // Movements of type 182 add stock, so 200 made less 170 gone leaves 30. The document of the
    // same type supplies the rate of 45.
    addMovement(182, in(5, 2), bracket, 200);
    addDocumentLine(addDocument(182, in(5, 2)), bracket, 200, 45);
    addMovement(2, in(6, 1), bracket, 170);
    generateNext();
    for (RateSource source : {RateSource::LastPurchase, RateSource::RevisedPurchase}) {
        ASSERT_TRUE(shown(CarryProductStock(*session, *next, CarryMode::Update, source)));
        EXPECT_EQ(count(nextDb(), "OpStk", "PrdId = ? AND Qty = 30 AND Rate = 45", {bracket}), 1);
    }
    // The 170 left by a movement without any document, and the production rate does not stand in
    // for a sales rate, so this source gives 0.
    ASSERT_TRUE(
        shown(CarryProductStock(*session, *next, CarryMode::Update, RateSource::LastSales)));
    EXPECT_EQ(count(nextDb(), "OpStk", "PrdId = ? AND Rate = 0", {bracket}), 1);
}

// Disc1Val 50 spread over 10 pieces takes 5 off the rate of 100, leaving 95. The header
// percentages are then summed and applied to that 95. TOTVal 999 and SurVal 777 are set to odd
// amounts to show that the header's values are not used, only its rates.
TEST_F(CarryForward, RevisedPurchaseRateUsesTheHeaderRates) {
    const long long prd = addStockProduct("Pipe");
    const long long sp = addDocument(1, in(5, 1));
    exec(session->cnDat,
         "UPDATE SP SET DiscRate = 10, STaxRate = 5, TOTRate = 2, TOTVal = 999, SurRate = 1, "
         "SurVal = 777 WHERE SPId = ?",
         {sp});
    addDocumentLine(sp, prd, 10, 100);
    exec(session->cnDat, "UPDATE SPDet SET Disc1Val = 50 WHERE SPId = ?", {sp});
    const QString kinds = QStringLiteral("1,6,8");
    WriteResult st;
    // Generate leaves the surcharge out: -10 + 5 + 2 = -3 percent, and 95 x 0.97 = 92.15.
    EXPECT_NEAR(
        GetRevisedPurchaseRate(*session, session->dtFinYrTo, prd, kinds, CarryMode::Generate, st),
        92.15, 1e-9);
    // Update counts the surcharge of 1 as well: -2 percent, and 95 x 0.98 = 93.10.
    EXPECT_NEAR(
        GetRevisedPurchaseRate(*session, session->dtFinYrTo, prd, kinds, CarryMode::Update, st),
        93.10, 1e-9);
    // The only document is dated 1 May, so up to 30 April there is no rate. That gives 0 and is
    // not an error: st stays ok.
    EXPECT_EQ(GetRevisedPurchaseRate(*session, in(4, 30), prd, kinds, CarryMode::Update, st), 0.0);
    EXPECT_TRUE(st.ok);
}

TEST_F(CarryForward, PendingOffersAreCarriedAndConsumedOnesRemoved) {
    const long long def = addLinkDefinition("Purchase to Issue");
    // Offer 501 has 10 - 4 = 6 left, worth 6 x 12.5 = 75. Deducting the consumption dated before
    // it as well would leave only 3.
    addOffer(def, 501, in(6, 1), 70, 10, 12.5);
    addConsumption(def, 501, in(7, 1), 70, 4);
    addConsumption(def, 501, in(5, 1), 70, 3);  // dated before the offer: not deducted
    addOffer(def, 502, in(6, 1), 71, 5, 20);
    // Uses up all 5 of offer 502, so nothing of it is pending.
    addConsumption(def, 502, in(8, 1), 71, 5);
    generateNext();
    // What an earlier run carried of the offer that is now used up.
    exec(nextDb(),
         "INSERT INTO LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, DocId) VALUES "
         "(40, ?, ?, ?, '1', 502, 1)",
         {companyId, yearId, def});
    // The detail line of that earlier row. It has to go together with its header, which is why
    // LnkNew2 is counted below too.
    exec(nextDb(),
         "INSERT INTO LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty) VALUES (40, 40, 1, 71, 2)");

    ASSERT_TRUE(CarryOpenLinks(*session, *next, CarryMode::Generate));
    QSqlQuery q =
        runQuery(nextDb(), "SELECT LnkNew1Id, NewId, OldId, TrnId, Carried, DocPref FROM LnkNew1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), companyId);
    // Carried links are stored under the id of the year they come from, whereas the rows of OpBal
    // and OpStk carry next->oldId.
    EXPECT_EQ(q.value(2).toInt(), yearId);
    EXPECT_EQ(q.value(3).toInt(), 501);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("PB"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count(nextDb(), "LnkNew2"), 1);
    EXPECT_EQ(count(nextDb(), "LnkNew2", "PrdId = 70 AND Qty = 6 AND Amt = 75 AND Rate = 12.5"), 1);
}

TEST_F(CarryForward, UpdatingTwiceChangesNothingTheSecondTime) {
    const long long liab = addGroup("Loans", "LIAB");
    addOpening(addAccount("Bank Loan", liab), liab, -1234.56);
    const long long bolt = addStockProduct("Bolt");
    addOpeningStock(bolt, 10.004, 90.333);
    const long long def = addLinkDefinition("Purchase to Issue");
    addOffer(def, 501, in(6, 1), bolt, 10, 12.5);
    addConsumption(def, 501, in(7, 1), bolt, 4);
    generateNext();
    auto update = [&] {
        // EXPECT and not ASSERT inside the lambda: a fatal googletest assertion needs a function
        // returning void, and this one returns the dumps.
        EXPECT_TRUE(shown(CarryAccountBalances(*session, *next, CarryMode::Update)));
        EXPECT_TRUE(
            shown(CarryProductStock(*session, *next, CarryMode::Update, RateSource::LastPurchase)));
        EXPECT_TRUE(CarryOpenLinks(*session, *next, CarryMode::Update));
        return dump(nextDb(), "OpBal") + dump(nextDb(), "OpStk") + dump(nextDb(), "LnkNew1") +
               dump(nextDb(), "LnkNew2");
    };
    const QStringList first = update();
    // Both runs start from the same selected year, so a row added twice or an offer reduced a
    // second time would show as a difference.
    EXPECT_EQ(update(), first);
    EXPECT_EQ(count(nextDb(), "OpStk", "Qty = 10 AND Rate = 90.33"), 1);  // to two decimals
}

TEST_F(CarryForward, AFailedWriteTakesBackTheWholeStockCarry) {
    const long long bolt = addStockProduct("Bolt");
    addOpeningStock(bolt, 10, 90);
    generateNext();
    ASSERT_TRUE(
        shown(CarryProductStock(*session, *next, CarryMode::Generate, RateSource::LastPurchase)));
    const QStringList before = dump(nextDb(), "OpStk");
    addMovement(1, in(6, 1), bolt, 5);              // an update of the carried row
    addOpeningStock(addStockProduct("Nut"), 3, 5);  // and a new row, which fails
    // The trigger refuses inserts only. Changing bolt's row from 10 to 15 is still possible, so
    // that change has to be rolled back when the nut's insert fails.
    exec(
        nextDb(),
        "CREATE TRIGGER refuse BEFORE INSERT ON OpStk BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    for (CarryMode mode : {CarryMode::Generate, CarryMode::Update}) {
        prompter().clear();
        const WriteResult carried =
            CarryProductStock(*session, *next, mode, RateSource::LastPurchase);
        carried.show(prompter());
        EXPECT_FALSE(carried);
        // Bolt must still stand at 10. Since nothing is kept, the second mode starts from the same
        // rows as the first.
        EXPECT_EQ(dump(nextDb(), "OpStk"), before);
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_TRUE(texts().last().startsWith(kStockLabel)) << texts().last().toStdString();
        // The database's own error text reaches the user behind the stock label.
        EXPECT_TRUE(texts().last().contains("disk full"));
    }
}

}  // namespace
