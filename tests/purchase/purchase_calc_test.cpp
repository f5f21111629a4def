// The purchase bill's arithmetic without a display: the line chain and its
// percents computed back, the column checks, the footer cascade, the
// whole-rupee net and the TDS box.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/prompter.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_model.h"

using namespace hal;
using namespace hal::purchase;

namespace {

// Each test gets a new model and a quantity context with its default settings; a test that needs a
// limit from a link or the header sets it in the context itself.
class PurchaseCalc : public ::testing::Test {
  protected:
    ScriptedPrompter prompter;
    PurchaseModel model;
    QtyContext qtyCtx;

    // A line with a product, quantity and rate, computed.
    void addLine(int row, double qty, double rate) {
        // The fields are written directly, past the column checks, so a test can build a line with
        // a zero quantity or rate that typing would refuse. CalPrdVal then runs the chain from the
        // quantity down.
        PurchaseLine& l = model.line(row);
        l.prdId = row;
        l.name = QStringLiteral("P%1").arg(row);
        l.qty = qty;
        l.rate = rate;
        model.CalPrdVal(row, pcol::Qty);
    }
    // Typing goes through the column check, which also recomputes the line when it takes the text.
    // The return value tells whether it was taken, and a message, if there is one, lands on the
    // prompter.
    bool type(int row, int column, const QString& text) {
        WriteResult st;
        const bool taken = KVGridColValid(model, row, column, text, qtyCtx, st);
        st.show(prompter);
        return taken;
    }
    QString cell(int row, int column) const { return purchaseCellText(model.line(row), column); }
};

// Discount 5 % of 1000 = 50, packing 2 % of 950 = 19, assessable 950 + 19 + 50 = 1019, duty
// 101.90, cesses 2.04 and 1.02. CGST and SGST are each 9 % of 1073.96, which leaves the addition
// of 50 out, and the amount is 1123.96 + 2 x 96.66 = 1317.28.
TEST_F(PurchaseCalc, FullLineFollowsTheChainOfSteps) {
    addLine(1, 10, 100);
    for (auto [column, text] :
         std::initializer_list<std::pair<int, const char*>>{{pcol::DiscPct, "5"},
                                                            {pcol::PackPct, "2"},
                                                            {pcol::Add1, "50"},
                                                            {pcol::ExRate, "10"},
                                                            {pcol::Cess1Rate, "2"},
                                                            {pcol::Cess2Rate, "1"},
                                                            {pcol::CgstRate, "9"},
                                                            {pcol::SgstRate, "9"}})
        ASSERT_TRUE(type(1, column, QString::fromLatin1(text))) << column;
    const std::pair<int, const char*> expected[] = {
        {pcol::DiscVal, "50.00"}, {pcol::PackVal, "19.00"}, {pcol::Assessable, "1019.00"},
        {pcol::Duty, "101.90"},   {pcol::Cess1Val, "2.04"}, {pcol::Cess2Val, "1.02"},
        {pcol::CgstVal, "96.66"}, {pcol::SgstVal, "96.66"}, {pcol::Amount, "1317.28"}};
    for (auto [column, text] : expected) EXPECT_EQ(cell(1, column), text) << column;

    // A supplier's duty is what is typed: its percent stays, the cesses follow.
    model.intPartyMType = 3;
    // 80 of 1019 would be about 7.85 %, but for this party no percent is derived. The cesses are
    // taken on the typed duty: 2 % and 1 % of 80.
    ASSERT_TRUE(type(1, pcol::Duty, QStringLiteral("80")));
    EXPECT_EQ(cell(1, pcol::Duty), "80.00");
    EXPECT_EQ(cell(1, pcol::ExRate), "10.00");
    EXPECT_EQ(cell(1, pcol::Cess1Val), "1.60");
    EXPECT_EQ(cell(1, pcol::Cess2Val), "0.80");
    // Another edit up the chain keeps the supplier's duty too.
    ASSERT_TRUE(type(1, pcol::Qty, QStringLiteral("10")));
    EXPECT_EQ(cell(1, pcol::Duty), "80.00");
}

// A typed value is turned into its percent, and later edits work from that percent. The cases
// below go through the bases the percent is taken on, down to a base of nothing.
TEST_F(PurchaseCalc, TypedValuesTurnIntoTheirPercents) {
    addLine(1, 3, 100);
    // 33 of 3 x 100 is 11 %. With the quantity raised to 4 the same percent gives 44, so the typed
    // 33 is not held.
    ASSERT_TRUE(type(1, pcol::DiscVal, QStringLiteral("33")));
    EXPECT_EQ(cell(1, pcol::DiscPct), "11.00");
    ASSERT_TRUE(type(1, pcol::Qty, QStringLiteral("4")));
    EXPECT_EQ(cell(1, pcol::DiscVal), "44.00");  // the percent is the master

    addLine(2, 10, 100);
    ASSERT_TRUE(type(2, pcol::Add1, QStringLiteral("50")));  // not in the GST base
    // 100 of 1000 is 10 %; with the addition of 50 in the base it would be 9.52 %. The amount
    // still includes it: 1000 + 50 + 100.
    ASSERT_TRUE(type(2, pcol::CgstVal, QStringLiteral("100")));
    EXPECT_EQ(cell(2, pcol::CgstRate), "10.00");
    EXPECT_EQ(cell(2, pcol::CgstVal), "100.00");
    EXPECT_EQ(cell(2, pcol::Amount), "1150.00");

    // Without duty a typed cess value leaves its percent as it was.
    ASSERT_TRUE(type(2, pcol::Cess1Rate, QStringLiteral("2")));
    // The cess percent is taken on the duty, which is 0 on this line, so there is nothing to
    // derive it from.
    ASSERT_TRUE(type(2, pcol::Cess1Val, QStringLiteral("5")));
    EXPECT_EQ(cell(2, pcol::Cess1Rate), "2.00");

    // A GST base of 0 (all discounted) still takes the CGST percent over the
    // value before tax, the addition before excise included: 5 of 50.
    addLine(3, 1, 100);
    ASSERT_TRUE(type(3, pcol::DiscPct, QStringLiteral("100")));
    ASSERT_TRUE(type(3, pcol::Add1, QStringLiteral("50")));
    ASSERT_TRUE(type(3, pcol::CgstVal, QStringLiteral("5")));
    EXPECT_EQ(cell(3, pcol::CgstRate), "10.00");
    EXPECT_EQ(cell(3, pcol::Amount), "55.00");

    // Nothing at all before tax: the typed value stands, the percent is kept.
    addLine(4, 1, 0);
    // With a rate of 0 the line is worth nothing, so the typed 7 becomes the whole amount and the
    // 5 % cannot be replaced by a derived figure.
    ASSERT_TRUE(type(4, pcol::CgstRate, QStringLiteral("5")));
    ASSERT_TRUE(type(4, pcol::CgstVal, QStringLiteral("7")));
    EXPECT_EQ(cell(4, pcol::CgstRate), "5.00");
    EXPECT_EQ(cell(4, pcol::CgstVal), "7.00");
    EXPECT_EQ(cell(4, pcol::Amount), "7.00");
}

TEST_F(PurchaseCalc, ColumnChecksRefuseAndAccept) {
    addLine(1, 2, 50);
    // Quantity and rate refuse zero as well as negatives, discount percent and duty refuse only
    // negatives, and the second addition and the CGST percent take a minus sign.
    struct Case {
        int column;
        const char* text;
        bool accepted;
    } cases[] = {
        {pcol::Qty, "0", false},      {pcol::Qty, "-2", false},     {pcol::Rate, "0", false},
        {pcol::DiscPct, "-1", false}, {pcol::DiscPct, "0", true},   {pcol::Duty, "-1", false},
        {pcol::Add2, "-5", true},     {pcol::CgstRate, "-9", true},
    };
    // The cases run on the same line one after another, so what is accepted adds up and decides
    // the amount checked at the end.
    for (const Case& c : cases)
        EXPECT_EQ(type(1, c.column, QString::fromLatin1(c.text)), c.accepted)
            << c.column << " " << c.text;
    EXPECT_TRUE(prompter.shown().isEmpty());  // refused silently
    EXPECT_EQ(cell(1, pcol::Qty), "2.00");
    // A negative A2 and CGST lower the amount: 100 - 5 - 9 % of 95.
    EXPECT_EQ(cell(1, pcol::Amount), "86.45");
}

TEST_F(PurchaseCalc, QuantityBoundByLinkBalanceAndHeaderTotal) {
    addLine(1, 60, 10);
    addLine(2, 1, 10);
    // The balance binds only while the bill is made from a link. Once that is switched off below,
    // a quantity of 40 passes although the balance is still 5.
    model.line(2).balQty = 5;
    qtyCtx.madeFromLink = true;
    EXPECT_FALSE(type(2, pcol::Qty, QStringLiteral("6")));
    EXPECT_TRUE(prompter.showed(kLinkBalanceMessage));

    qtyCtx.madeFromLink = false;
    qtyCtx.headerQty = QStringLiteral("100");
    prompter.clear();
    // The header's quantity limits the sum over the lines: 60 + 41 = 101 is over 100, while 60 +
    // 40 reaches it exactly and is accepted.
    EXPECT_FALSE(type(2, pcol::Qty, QStringLiteral("41")));
    EXPECT_EQ(prompter.texts(), QStringList{kHeaderQtyMessage});
    EXPECT_TRUE(type(2, pcol::Qty, QStringLiteral("40")));
}

// Each call gives one of three answers: open, refuse or ask for the password. The order of the
// checks matters, because the first one that fails decides both the answer and the message.
TEST_F(PurchaseCalc, KeyChecksInTheirOrder) {
    KeyContext ctx;
    ctx.entering = true;
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Nos, ctx, told); }),
        KeyAnswer::Refuse);
    // The line now has a product but no quantity, so the rate is refused while the quantity itself
    // stays open to be filled.
    addLine(1, 0, 0);
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Rate, ctx, told); }),
        KeyAnswer::Refuse);
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Qty, ctx, told); }),
        KeyAnswer::Open);
    // In this mode even the quantity, open a moment ago, takes no key and is refused with the link
    // message.
    ctx.intLinkEntryMode = 2;
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Qty, ctx, told); }),
        KeyAnswer::Refuse);
    // Three refusals gave three messages in the order of the checks; the open answer in between
    // added none.
    EXPECT_EQ(prompter.texts(), (QStringList{kSelectProductFirst, kQtyZero, kLinkOnlyMessage}));
    EXPECT_EQ(prompter.titles()[2], "Control message");

    // Browsing takes no key; a linked bill guards its rate.
    ctx = KeyContext{};
    prompter.clear();
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Qty, ctx, told); }),
        KeyAnswer::Refuse);
    // The line gets a quantity of 1, so that the linked bill alone decides the answers that
    // follow.
    addLine(1, 1, 10);
    ctx.entering = ctx.blnLinked = true;
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Rate, ctx, told); }),
        KeyAnswer::AskPassword);
    // On a linked bill the name is closed outright, whereas the rate can still be opened with the
    // password. Neither answer shows a message.
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Name, ctx, told); }),
        KeyAnswer::Refuse);
    EXPECT_TRUE(prompter.shown().isEmpty());

    // The password is asked before the line's own checks, which then still run.
    model.line(1).qty = 0;
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Rate, ctx, told); }),
        KeyAnswer::AskPassword);
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The password lifts only its own check: the zero quantity still refuses the rate, and only
    // now is its message shown.
    ctx.passwordGiven = true;
    EXPECT_EQ(
        shownRead(prompter,
                  [&](WriteResult& told) { return CheckLineKey(model, 1, pcol::Rate, ctx, told); }),
        KeyAnswer::Refuse);
    EXPECT_EQ(prompter.texts(), QStringList{kQtyZero});
}

TEST_F(PurchaseCalc, RowCheckAndRemoval) {
    addLine(1, 1, 10);
    addLine(2, 2, 20);
    addLine(3, 3, 30);
    // The line is given the ids of a stored entry, so its removal has something to record.
    model.line(2).prdEntId = 7;
    model.line(2).prdEntDetId = 70;
    EXPECT_TRUE(KVGridRowValid(model, 1));
    model.KVGridRemRow(2);
    ASSERT_EQ(model.lineCount(), 2);
    // Nothing written: the save drops the removed line's reel movement.
    EXPECT_EQ(model.removedReels, (QVector<QPair<long long, long long>>{{7, 70}}));
    // The third line moves up into the gap, and the gross is summed again without the removed 40:
    // 10 + 90 = 100.
    EXPECT_EQ(model.line(2).name, "P3");
    EXPECT_EQ(model.footer.gross.toString(), "100.00");

    // The column check lets the negative addition pass and the line falls to 10 - 20 = -10. It is
    // the row check that then refuses it, with a message.
    ASSERT_TRUE(type(1, pcol::Add2, QStringLiteral("-20")));
    const WriteResult refused = KVGridRowValid(model, 1);
    EXPECT_FALSE(refused);
    refused.show(prompter);
    EXPECT_EQ(prompter.texts(), QStringList{kAmountNotPositive});
}

// Halves round upwards, towards the larger number, for negatives too: -10.50 becomes -10, not -11.
// The round figure is net minus gross, so gross plus round gives the net.
TEST_F(PurchaseCalc, NetRoundsToWholeRupees) {
    struct Case {
        double gross;
        const char* net;
        const char* round;
    } cases[] = {{1234.50, "1235.00", "0.50"},
                 {1234.49, "1234.00", "-0.49"},
                 {-10.50, "-10.00", "0.50"},
                 {0, "0.00", "0.00"}};
    for (const Case& c : cases) {
        model.newBill();
        // The line is made with a rate of 0 and its amount then written by hand. CalTotal adds up
        // the line amounts without recomputing the lines, so the figure reaches the footer as
        // given.
        if (c.gross != 0) addLine(1, 1, 0);
        if (c.gross != 0) {
            model.line(1).amount = Money::fromDouble(c.gross);
            model.CalTotal();
        }
        EXPECT_EQ(model.footer.net.toString(), c.net) << c.gross;
        EXPECT_EQ(model.footer.round.toString(), c.round) << c.gross;
    }
}

TEST_F(PurchaseCalc, AddAndLessOtherFollowOnlyTheirOwnBoxes) {
    addLine(1, 10, 100);
    // footerKey marks the box being edited, and footerChanged then takes its new rate. The first
    // charge is 2 % of 1000.
    model.footerKey(FooterBox::AddOthRate);
    EXPECT_TRUE(model.footerChanged(FooterBox::AddOthRate, 2));
    EXPECT_EQ(model.footer.addOthVal.toString(), "20.00");
    model.footerKey(FooterBox::LessOthRate);
    EXPECT_TRUE(model.footerChanged(FooterBox::LessOthRate, 10));
    // The deduction is taken after the addition: 10 % of 1020 is 102, which leaves 918.
    EXPECT_EQ(model.footer.lessOthVal.toString(), "102.00");
    EXPECT_EQ(model.footer.net.toString(), "918.00");

    // A line added afterwards moves the net, not the charges.
    model.footer.edited = FooterBox::None;
    addLine(2, 1, 500);
    EXPECT_EQ(model.footer.addOthVal.toString(), "20.00");
    EXPECT_EQ(model.footer.net.toString(), "1418.00");

    // Retyping the same rate does nothing within a bill; a new bill starts
    // afresh.
    model.footerKey(FooterBox::AddOthRate);
    // False means nothing was recalculated, because 2 is the rate already in effect. newBill
    // forgets it, otherwise the same 2 on the next bill would be ignored too.
    EXPECT_FALSE(model.footerChanged(FooterBox::AddOthRate, 2));
    model.newBill();
    addLine(1, 10, 100);
    model.footerKey(FooterBox::AddOthRate);
    EXPECT_TRUE(model.footerChanged(FooterBox::AddOthRate, 2));
    EXPECT_EQ(model.footer.addOthVal.toString(), "20.00");
}

TEST_F(PurchaseCalc, DutyRateRerunsEveryLine) {
    addLine(1, 10, 100);
    // The percents are typed while there is no duty, so the cess value is 0 until applyDutyRate
    // runs the chain again.
    ASSERT_TRUE(type(1, pcol::Cess1Rate, QStringLiteral("2")));
    ASSERT_TRUE(type(1, pcol::CgstRate, QStringLiteral("10")));
    model.applyDutyRate(10);
    EXPECT_EQ(cell(1, pcol::Duty), "100.00");
    EXPECT_EQ(cell(1, pcol::Cess1Val), "2.00");
    // 10 % of 1000 + 100 + 2 = 1102. The line keeps its paise at 1212.20 and only the footer's net
    // is rounded.
    EXPECT_EQ(cell(1, pcol::CgstVal), "110.20");
    EXPECT_EQ(cell(1, pcol::Amount), "1212.20");
    EXPECT_EQ(model.footer.net.toString(), "1212.00");

    // A supplier's duty is typed on the line, but the box sets it as well.
    model.intPartyMType = 3;
    ASSERT_TRUE(type(1, pcol::Duty, QStringLiteral("80")));
    EXPECT_EQ(cell(1, pcol::Duty), "80.00");
    // The typed 80 gives way to 12 % of 1000 = 120, and the cess follows with 2 % of it.
    model.applyDutyRate(12);
    EXPECT_EQ(cell(1, pcol::ExRate), "12.00");
    EXPECT_EQ(cell(1, pcol::Duty), "120.00");
    EXPECT_EQ(cell(1, pcol::Cess1Val), "2.40");
}

TEST_F(PurchaseCalc, TdsBoxFromTheNet) {
    addLine(1, 1, 10000);
    // A reference into the model, so the values read below are those the model has just written.
    TdsBox& t = model.tds;
    t.tdsRate = QStringLiteral("2");
    t.surRate = QStringLiteral("10");
    t.ecessRate = QStringLiteral("2");
    t.hecessRate = QStringLiteral("1");
    // Bill type 2 computes the box from the net: 2 % of 10000 = 200, surcharge 10 % of it = 20,
    // then both cesses on 220, giving 4.40 and 2.20. The second cess is not taken on top of the
    // first.
    model.billTypeChosen(2);
    EXPECT_EQ(t.tdsVal, "200.00");
    EXPECT_EQ(t.surVal, "20.00");
    EXPECT_EQ(t.ecessVal, "4.40");
    EXPECT_EQ(t.hecessVal, "2.20");
    // Bill type 1 empties the box, typed rates as well as computed values, so going back to type 2
    // would find no rates.
    model.billTypeChosen(1);
    EXPECT_TRUE(t.tdsRate.isEmpty());
    EXPECT_TRUE(t.hecessVal.isEmpty());
}

TEST_F(PurchaseCalc, VatBoxCarriesTheLinesCgstInModeTwo) {
    model.intVatBoxMode = 2;
    addLine(1, 1, 100);
    addLine(2, 1, 50);
    ASSERT_TRUE(type(1, pcol::CgstRate, QStringLiteral("9")));
    ASSERT_TRUE(type(2, pcol::CgstRate, QStringLiteral("9")));
    model.CalTotal();
    // 9 % of 100 and of 50, 9.00 + 4.50, summed from the lines.
    EXPECT_EQ(model.footer.sTaxVal.toString(), "13.50");
}

}  // namespace
