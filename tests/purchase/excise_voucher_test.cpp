// The excise purchase voucher's lines without a display: the chain of a
// line by the party's kind, each pair of rate and value kept consistent,
// the texts a cell keeps, the grid's gates and row check, a line removed,
// and a line entered by its code against the masters.
#include <gtest/gtest.h>

#include "masters/product_lookup.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "platform/write_result.h"
#include "purchase/excise_voucher.h"

using namespace hal;
using namespace hal::purchase;

namespace {

// The model's answers to a key, an editor's text and a row left, with what
// they tell shown on the prompter as the voucher's window shows it.
bool keyAllowed(ExciseVoucherModel& m, Prompter& p, int row, int column) {
    // Whatever the model has to tell is collected in told and shown only after the call returns,
    // so a test can check both the answer and the message on the prompter.
    WriteResult told;
    const bool allowed = m.keyAllowed(row, column, told);
    told.show(p);
    return allowed;
}
bool commit(ExciseVoucherModel& m, Prompter& p, int row, int column, const QString& text) {
    WriteResult told;
    const bool accepted = m.commit(row, column, text, told);
    told.show(p);
    return accepted;
}
// The row check works on a const model: it judges the row and changes no cell, and its result
// carries the answer and the message together.
bool rowValid(const ExciseVoucherModel& m, Prompter& p, int row) {
    const WriteResult st = m.rowValid(row);
    st.show(p);
    return st.ok;
}

// The model has no session here, so these tests reach the line through setText, commit and
// chooseProduct and leave the code lookup to the masters fixture further down. Each test starts
// with a fresh model and an empty prompter.
class Voucher : public ::testing::Test {
  protected:
    // Line 1 with a product, a quantity and a rate typed.
    void line(const QString& qty, const QString& rate) {
        // setText writes the cell directly, without the checks and the recalculation that commit
        // brings. The product has to be there first, since the grid's gates refuse a quantity on a
        // line without one.
        m.setText(1, xcol::PrdId, QStringLiteral("1"));
        m.appendRowAfterFilled(xcol::PrdId);
        // An ASSERT inside a helper leaves only the helper, not the test that called it; a refused
        // quantity therefore shows up as a failure here and again in the cells checked later.
        ASSERT_TRUE(commit(m, prompter, 1, xcol::Qty, qty));
        ASSERT_TRUE(commit(m, prompter, 1, xcol::Rate, rate));
    }
    void type(int column, const QString& text) {
        ASSERT_TRUE(commit(m, prompter, 1, column, text));
    }
    QString cell(int column) const { return m.text(1, column); }

    ScriptedPrompter prompter;
    ExciseVoucherModel m;
};

// The whole chain on one line: 4 x 250 = 1000, duty 10 % = 100, cesses 2 % and 1 % of the duty = 2
// and 1, tax 4 % of 1103 = 44.12, total 1147.12.
TEST_F(Voucher, ManufacturerDutyIsARateOfTheAmountAndTaxIsChargedOnDutyAndCesses) {
    m.intPartyMType = 1;
    line(QStringLiteral("4"), QStringLiteral("250"));
    type(xcol::ExRate, QStringLiteral("10"));
    type(xcol::ECessRate, QStringLiteral("2"));
    type(xcol::HECessRate, QStringLiteral("1"));
    type(xcol::TaxPct, QStringLiteral("4"));
    EXPECT_EQ(cell(xcol::Amount), "1000.00");
    EXPECT_EQ(cell(xcol::ExTotal), "100.00");
    // For this party the per-unit duty is a result, 100 / 4, not an input.
    EXPECT_EQ(cell(xcol::ExPerUnit), "25.00");
    EXPECT_EQ(cell(xcol::ECessVal), "2.00");
    EXPECT_EQ(cell(xcol::HECessVal), "1.00");
    EXPECT_EQ(cell(xcol::TaxVal), "44.12");
    EXPECT_EQ(cell(xcol::TotAmount), "1147.12");
    // A new quantity replaces the per-unit duty by total / quantity.
    type(xcol::Qty, QStringLiteral("5"));
    // 5 x 250 = 1250, and 10 % of it is 125. Per unit this is 125 / 5, again 25.00, because duty
    // as a percent of the amount does not depend on the quantity.
    EXPECT_EQ(cell(xcol::ExTotal), "125.00");
    EXPECT_EQ(cell(xcol::ExPerUnit), "25.00");
}

// With party kind 3 the per-unit value is the master and the total follows from it, the reverse of
// the manufacturer's case.
TEST_F(Voucher, OtherPartyDutyIsPerUnitTimesQuantity) {
    m.intPartyMType = 3;
    line(QStringLiteral("4"), QStringLiteral("100"));
    // A rate of 50 would make 200 of the 400, but the total comes out as 2.5 x 4 = 10, so the
    // typed rate does not decide the duty for this party.
    type(xcol::ExRate, QStringLiteral("50"));
    type(xcol::ExPerUnit, QStringLiteral("2.5"));
    EXPECT_EQ(cell(xcol::ExTotal), "10.00");
    EXPECT_EQ(cell(xcol::ExPerUnit), "2.50");
    // A typed total derives the rate and leaves the per-unit value; the next
    // run of the duty step takes the total back to per unit x quantity.
    type(xcol::ExTotal, QStringLiteral("12"));
    // 12 of 400 is 3 %. The total amount takes the typed 12 in, giving 412; unlike the other
    // values, its text carries no trailing zeros.
    EXPECT_EQ(cell(xcol::ExRate), "3.00");
    EXPECT_EQ(cell(xcol::ExPerUnit), "2.50");
    EXPECT_EQ(cell(xcol::TotAmount), "412");
    // A tax percent of 0 adds no tax, but committing it runs the chain again, duty step included,
    // and that is what drops the typed 12.
    type(xcol::TaxPct, QStringLiteral("0"));
    EXPECT_EQ(cell(xcol::ExTotal), "10.00");
}

TEST_F(Voucher, RatesAndValuesFollowEachOther) {
    line(QStringLiteral("1"), QStringLiteral("100"));
    type(xcol::Disc1Rate, QStringLiteral("10"));
    // The discount was worked out on 100 at first. With the amount now 1000 its value must follow
    // the kept rate to 100.00, not stay at 10.00.
    type(xcol::Qty, QStringLiteral("10"));
    EXPECT_EQ(cell(xcol::Amount), "1000.00");
    EXPECT_EQ(cell(xcol::Disc1Val), "100.00");

    type(xcol::Disc1Val, QStringLiteral("50"));
    EXPECT_EQ(cell(xcol::Disc1Rate), "5.00");
    // The second discount's rate is taken on the amount after the first.
    type(xcol::Disc2Val, QStringLiteral("95"));
    // 95 of 1000 - 50 = 950 is 10 %; taken on the full amount it would be 9.50.
    EXPECT_EQ(cell(xcol::Disc2Rate), "10.00");

    // Quantity, rate and amount must be positive; a refusal changes nothing.
    for (const char* refused : {"0", "-2"}) {
        EXPECT_FALSE(commit(m, prompter, 1, xcol::Qty, QString::fromLatin1(refused))) << refused;
        EXPECT_FALSE(commit(m, prompter, 1, xcol::Amount, QString::fromLatin1(refused))) << refused;
    }
    // An empty quantity counts as accepted, so the editor can be left, yet the old quantity and
    // amount stay. An emptied discount rate behaves differently, as the end of this test shows.
    EXPECT_TRUE(commit(m, prompter, 1, xcol::Qty, QString()));  // empty: nothing
    EXPECT_EQ(cell(xcol::Qty), "10");
    EXPECT_EQ(cell(xcol::Amount), "1000.00");
    EXPECT_FALSE(commit(m, prompter, 1, xcol::ExRate, QStringLiteral("-1")));

    // The second discount is set to nothing first, so that the total below shows the first one
    // alone. A rate of -5 is allowed and works as a surcharge: 1000 + 50 = 1050.
    type(xcol::Disc2Val, QStringLiteral("0"));
    type(xcol::Disc1Rate, QStringLiteral("-5"));
    EXPECT_EQ(cell(xcol::Disc1Val), "-50.00");
    EXPECT_EQ(cell(xcol::TotAmount), "1050");
    type(xcol::Disc1Rate, QString());
    // The cleared rate stays an empty text, while its value is recomputed as 0.00 and the total
    // returns to the plain amount.
    EXPECT_EQ(cell(xcol::Disc1Rate), "");
    EXPECT_EQ(cell(xcol::Disc1Val), "0.00");
    EXPECT_EQ(cell(xcol::TotAmount), "1000");
}

// A rate is computed back as value over base. Where the base is 0 there is nothing to divide by,
// so the rate typed earlier must survive and no message may appear.
TEST_F(Voucher, DerivationsOverNothingKeepTheRate) {
    m.intPartyMType = 1;
    line(QStringLiteral("1"), QStringLiteral("100"));
    type(xcol::Disc2Rate, QStringLiteral("7"));
    type(xcol::ECessRate, QStringLiteral("2"));
    type(xcol::HECessRate, QStringLiteral("1"));
    type(xcol::Disc1Rate, QStringLiteral("100"));  // the discount takes the whole amount
    type(xcol::Disc2Val, QStringLiteral("5"));
    EXPECT_EQ(cell(xcol::Disc2Rate), "7.00");  // no rate of an amount of nothing
    // Taking the 5 back brings the base of the duty to exactly 0; left in, it would be 100 - 100 -
    // 5 = -5 and the duty rate could be derived from it.
    type(xcol::Disc2Val, QStringLiteral("0"));
    type(xcol::ExRate, QStringLiteral("12"));
    type(xcol::ExTotal, QStringLiteral("4"));
    EXPECT_EQ(cell(xcol::ExRate), "12.00");
    // With the duty total back at 0 the two cesses have no base either, so the typed 3s leave
    // their rates at 2.00 and 1.00.
    type(xcol::ExTotal, QStringLiteral("0"));
    type(xcol::ECessVal, QStringLiteral("3"));
    type(xcol::HECessVal, QStringLiteral("3"));
    EXPECT_EQ(cell(xcol::ECessRate), "2.00");
    EXPECT_EQ(cell(xcol::HECessRate), "1.00");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// The base is the amount plus the duty, 1000 + 100. Value to percent and percent to value must use
// the same base, or retyping the shown percent would change the tax.
TEST_F(Voucher, TypedTaxGivesThePercentS6ChargesOnItsBase) {
    m.intPartyMType = 1;
    line(QStringLiteral("4"), QStringLiteral("250"));
    type(xcol::ExRate, QStringLiteral("10"));
    type(xcol::TaxVal, QStringLiteral("55"));
    EXPECT_EQ(cell(xcol::TaxPct), "5.00");  // 55 of 1100
    EXPECT_EQ(cell(xcol::TaxVal), "55.00");
    EXPECT_EQ(cell(xcol::TotAmount), "1155");
    type(xcol::TaxPct, QStringLiteral("5"));  // S6 on it gives the tax back
    EXPECT_EQ(cell(xcol::TaxVal), "55.00");
}

TEST_F(Voucher, CommitFormats) {
    // Set before the line is typed, because the rate is formatted when it is committed. The
    // setting reaches the rate and the duty total, while percents and the amount keep two
    // decimals.
    m.intAmtDecimals = 3;
    line(QStringLiteral("12"), QStringLiteral("2.5"));
    EXPECT_EQ(cell(xcol::Qty), "12");
    EXPECT_EQ(cell(xcol::Rate), "2.500");
    type(xcol::Disc1Rate, QStringLiteral("5"));
    EXPECT_EQ(cell(xcol::Disc1Rate), "5.00");
    type(xcol::EntryNo, QStringLiteral("0042"));
    // The entry number is kept as a number, so leading zeros are lost.
    EXPECT_EQ(cell(xcol::EntryNo), "42");
    type(xcol::Qty, QStringLiteral("1/2"));
    // Only the number before the slash is read: 1/2 gives 1, not a half, and the amount becomes 1
    // x 2.5.
    EXPECT_EQ(cell(xcol::Qty), "1");
    EXPECT_EQ(cell(xcol::Amount), "2.50");
    type(xcol::ExTotal, QStringLiteral("4"));
    EXPECT_EQ(cell(xcol::ExTotal), "4.000");
    type(xcol::ExRate, QStringLiteral("4"));
    EXPECT_EQ(cell(xcol::ExRate), "4.00");
}

// The gates follow the order in which a line is filled: product, quantity, amount, total. Each
// step below supplies just one more cell by setText, which does not run the chain, so the next
// gate is the one that refuses.
TEST_F(Voucher, GatesOfTheGridAndTheRowCheck) {
    struct Gate {
        int column;
        const char* message;
    };
    EXPECT_FALSE(keyAllowed(m, prompter, 1, xcol::Qty));
    EXPECT_TRUE(prompter.showed(kSelectProductFirst));
    // The code column is open on a line without a product, since a product is entered through it.
    EXPECT_TRUE(keyAllowed(m, prompter, 1, xcol::Code));
    EXPECT_FALSE(keyAllowed(m, prompter, 1, xcol::TotAmount));

    m.setText(1, xcol::PrdId, QStringLiteral("1"));
    for (const Gate& g : {Gate{xcol::Rate, "Quantity can not be zero."}}) {
        // Cleared before each attempt, so that a message left from an earlier refusal cannot
        // satisfy the check.
        prompter.clear();
        EXPECT_FALSE(keyAllowed(m, prompter, 1, g.column));
        EXPECT_TRUE(prompter.showed(QString::fromLatin1(g.message)));
    }
    m.setText(1, xcol::Qty, QStringLiteral("1"));
    prompter.clear();
    EXPECT_FALSE(keyAllowed(m, prompter, 1, xcol::Disc1Rate));
    EXPECT_TRUE(prompter.showed(kVoucherAmountNotPositive));
    // The amount is now there but the total cell is still empty, so the duty rate is refused while
    // the discount rate, which needs only the amount, opens.
    m.setText(1, xcol::Amount, QStringLiteral("10.00"));
    prompter.clear();
    EXPECT_FALSE(keyAllowed(m, prompter, 1, xcol::ExRate));
    EXPECT_TRUE(prompter.showed(kTotalNotPositive));
    // A refusal handed back keeps its gate's title and icon.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].title, "Validation Message");
    EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(keyAllowed(m, prompter, 1, xcol::Disc1Rate));

    // Tot Amount 0: refused once the duty per unit holds text.
    EXPECT_TRUE(rowValid(m, prompter, 1));
    // The presence of the text counts, not its value: 0.00 is enough to turn the same row from
    // valid to refused.
    m.setText(1, xcol::ExPerUnit, QStringLiteral("0.00"));
    prompter.clear();
    EXPECT_FALSE(rowValid(m, prompter, 1));
    EXPECT_TRUE(prompter.showed(kRowTotalNotPositive));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].title, kTitleValidation);
    EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Information);
}

TEST_F(Voucher, ClearingTheCodeOfALineMovesTheLinesBelowUp) {
    // Each chosen product appends a new entry row, so five products leave six rows. The rate of 10
    // x r makes every line recognisable after the move.
    for (int r = 1; r <= 5; ++r) {
        m.chooseProduct(r, r, QStringLiteral("P%1").arg(r), QStringLiteral("C%1").arg(r), 10 * r);
    }
    ASSERT_EQ(m.rowCount(), 6);
    int footers = 0;
    // Hooked in only after the lines are filled, so the count holds the removal alone: the footer
    // must be recalculated once for it.
    m.calcFooter = [&footers] { ++footers; };
    ASSERT_TRUE(commit(m, prompter, 3, xcol::Code, QString()));
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_EQ(footers, 1);
    // The serial numbers belong to the position, not to the line, and must run from 1 without a
    // gap after the move.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(m.text(r, xcol::Sr), QString::number(r));
    EXPECT_EQ(m.text(3, xcol::Code), "C4");
    EXPECT_EQ(m.text(4, xcol::Name), "P5");
    EXPECT_EQ(m.text(4, xcol::Rate), "50.00");
    EXPECT_FALSE(m.hasProduct(5));
    // The entry row only loses its code.
    m.setText(5, xcol::Code, QStringLiteral("X"));
    // Row 5 has no product, so clearing its code removes nothing and the grid keeps its entry row.
    ASSERT_TRUE(commit(m, prompter, 5, xcol::Code, QString()));
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.text(5, xcol::Code), "");
}

TEST_F(Voucher, TaxTypeKeepsItsWholeCode) {
    // The list position and the stored code are different numbers: position 3 stores 11, with both
    // digits. Position -1, nothing chosen, clears the text and stores 0.
    m.chooseTaxType(1, 3);
    EXPECT_EQ(cell(xcol::TaxType), "URD");
    EXPECT_EQ(cell(xcol::TaxCode), "11");
    m.chooseTaxType(1, -1);
    EXPECT_EQ(cell(xcol::TaxType), "");
    EXPECT_EQ(cell(xcol::TaxCode), "0");
}

TEST(VoucherHeader, RegisterEntryAndLayout) {
    EXPECT_EQ(registerEntryText(QStringLiteral("PV"), QStringLiteral("12")), "PV 12");
    // The space between prefix and number is written even when the prefix is empty.
    EXPECT_EQ(registerEntryText(QString(), QStringLiteral("7")), " 7");
    // The layout is one text split at the bars, so a field added or dropped shifts the position of
    // those after it. The heading at 15 is compared letter by letter, blanks included.
    EXPECT_EQ(voucherLayoutString().split(QLatin1Char('|')).size(), 26);
    EXPECT_EQ(voucherLayoutString().split(QLatin1Char('|'))[15], ">Exice Rate  ");
}

// Here the model works against a real master database holding one product and one party rate, so a
// typed code can be looked up.
class VoucherMasters : public test::MastersTest {
  protected:
    // The base sets up first, because the session and the company id used below come from it.
    void SetUp() override {
        MastersTest::SetUp();
        const long long group =
            addSubGroup(addMainGroup(QStringLiteral("STEEL"), QStringLiteral("S")),
                        QStringLiteral("PLATES"), QStringLiteral("P"));
        plate = addProduct(group, QStringLiteral("MS PLATE"), QStringLiteral("MP1"));
        // The rate row must match the voucher set below to be found: party 42, this product, and a
        // rate date of 1 April, before the voucher's 10 May.
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                            "ActId, PurRate) values (1, ?, ?, '2', '2023-04-01', 42, 250)"),
             {companyId, plate});
        // The model only borrows the session; the fixture owns it. As a member of the derived
        // class, the model is destroyed before the base's session.
        m.session = session.get();
        m.partyId = 42;
        m.date = QDate(2023, 5, 10);
        m.prefix = QStringLiteral("PV");
        m.number = QStringLiteral("12");
    }
    long long plate = 0;
    ExciseVoucherModel m;
};

TEST_F(VoucherMasters, ACodeFillsTheLineWithThePartysRateAndTheVouchersNumber) {
    ASSERT_TRUE(commit(m, prompter(), 1, xcol::Code, QStringLiteral(" mp1 ")));
    // The search ignores case and the blanks around the code, but the cell keeps the text exactly
    // as typed.
    EXPECT_EQ(m.text(1, xcol::Code), " mp1 ");
    EXPECT_EQ(m.text(1, xcol::Name), "MS PLATE");
    EXPECT_EQ(m.text(1, xcol::PrdId), QString::number(plate));
    // The lookup puts in a quantity of 1, so the party's rate of 250 gives an amount and a total
    // at once.
    EXPECT_EQ(m.text(1, xcol::Qty), "1");
    EXPECT_EQ(m.text(1, xcol::Rate), "250.00");
    EXPECT_EQ(m.text(1, xcol::Amount), "250.00");
    EXPECT_EQ(m.text(1, xcol::TotAmount), "250");
    EXPECT_EQ(m.text(1, xcol::EntryNo), "PV 12");
    EXPECT_EQ(m.text(1, xcol::PageNo), "PV 12");
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.text(2, xcol::Sr), "2");

    // A code no product has, an apostrophe among it too, finds nothing.
    for (const char* code : {"ZZ9", "MP1' or '1'='1"}) {
        prompter().clear();
        EXPECT_FALSE(commit(m, prompter(), 2, xcol::Code, QString::fromLatin1(code)));
        EXPECT_TRUE(prompter().showed(kNoProductWithCode));
    }
    // A refused code must not append a further entry row.
    EXPECT_EQ(m.rowCount(), 2);
}

}  // namespace
