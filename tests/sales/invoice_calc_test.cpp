// The invoice's arithmetic without a display: line taxes, footer charges and
// the rounding of the net, to the paisa.
#include <gtest/gtest.h>

#include "platform/prompter.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_model.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_calc_test {

// A test fills lines of the model, has CalcLine work out the line and the footer, and compares the
// texts the grid would show. What a calculation has to tell comes back as a result and is passed
// to the scripted prompter, so no window is needed.
class InvoiceCalc : public ::testing::Test {
  protected:
    ScriptedPrompter prompter;
    InvoiceModel model;

    // Asking for the line after the last one adds it. The count is read after that, so the lines
    // get product ids 1, 2, 3 and stand for different products unless a test changes them. Just
    // the inputs are set here: amounts stay uncomputed until CalcLine runs.
    InvoiceLine& addLine(double qty, double rate, const QString& name = QStringLiteral("WIDGET")) {
        InvoiceLine& l = model.line(model.lineCount() + 1);
        l.prdId = model.lineCount();
        l.name = name;
        l.qty = qty;
        l.rate = rate;
        return l;
    }
    // Rows count from 1. Use this after adding several lines, since CalcLine works out the row it
    // is given.
    void computeAll() {
        for (int row = 1; row <= model.lineCount(); ++row)
            model.CalcLine(row, col::Qty).show(prompter);
    }
    // Compares the displayed text and not the double behind it, so the decimals shown are part of
    // what is tested.
    QString cell(int row, int column) const {
        return cellText(model.line(row), column, model.settings);
    }
};

// Company state 27, master CGST 9, SGST 9, IGST 18: ten at 123.45 in 2018,
// rounded to the whole rupee.
TEST_F(InvoiceCalc, GstBySameAndOtherStateRoundsTheNet) {
    struct Case {
        const char* partyState;
        const char* cgst;
        const char* sgst;
        const char* igst;
        const char* amount;
        const char* taxTotal;
        const char* round;
    };
    // The goods are 10 x 123.45 = 1234.50. In the same state 9 % is 111.105, rounded to 111.11 for
    // each half, which makes 1456.72. In another state 18 % is 222.21 in one piece, which makes
    // 1456.71. The halves are rounded separately, hence the paisa between them, and the rounding
    // of 0.28 or 0.29 brings both to 1457.00.
    const Case cases[] = {
        {"27", "111.11", "111.11", "0.00", "1456.72", "222.22", "0.28"},
        {"29", "0.00", "0.00", "222.21", "1456.71", "222.21", "0.29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partyState);
        // The model is shared by the cases, so it is emptied and its rounding set anew before a
        // line is added.
        model.clear();
        model.settings.roundStepCode = QStringLiteral("6");
        model.settings.roundStyle = 1;
        InvoiceLine& l = addLine(10, 123.45);
        // The master's rates are given as CGST, SGST, IGST. The split goes into the line's tax 1,
        // 2 and 3 in that same order.
        const GstRates r = splitGst({9, 9, 18}, QDate(2018, 4, 10), QStringLiteral("27"),
                                    QString::fromLatin1(c.partyState));
        l.tax1Rate = r.cgst;
        l.tax2Rate = r.sgst;
        l.tax3Rate = r.igst;
        // The line is worked out in full even though the column named is the product's name and
        // not a number.
        model.CalcLine(1, col::Name).show(prompter);
        EXPECT_EQ(cell(1, col::Tax1Val), QString::fromLatin1(c.cgst));
        EXPECT_EQ(cell(1, col::Tax2Val), QString::fromLatin1(c.sgst));
        EXPECT_EQ(cell(1, col::Tax3Val), QString::fromLatin1(c.igst));
        EXPECT_EQ(cell(1, col::Amount), QString::fromLatin1(c.amount));
        EXPECT_EQ(Money::fromDouble(model.footer.taxTotal).toString(),
                  QString::fromLatin1(c.taxTotal));
        EXPECT_EQ(model.footer.round.toString(), QString::fromLatin1(c.round));
        EXPECT_EQ(model.footer.net.toString(), QStringLiteral("1457.00"));
    }
}

TEST(GstSplit, MasterWithOneSideMissingAndBeforeGst) {
    const QDate gst(2018, 4, 10);
    // Company state 27 against party state 27; the next one puts the party in 29. The master's
    // rates are then all that varies.
    const auto same = [&](GstRates m) { return splitGst(m, gst, "27", "27"); };
    const auto other = [&](GstRates m) { return splitGst(m, gst, "27", "29"); };
    EXPECT_EQ(other({9, 9, 0}).igst, 18);  // IGST 0 in the master: CGST + SGST
    EXPECT_EQ(same({0, 0, 18}).cgst, 9);   // CGST and SGST 0: half the IGST each
    EXPECT_EQ(same({0, 0, 18}).sgst, 9);
    // A master with all three rates filled must not charge IGST on top within one state.
    EXPECT_EQ(same({9, 9, 18}).igst, 0);
    // Before GST the master's rates as they stand.
    const GstRates before = splitGst({9, 9, 18}, QDate(2017, 6, 30), "27", "29");
    // 9 + 9 + 18 = 36: the states differ, yet no rate is dropped on the day before GST began.
    EXPECT_EQ(before.cgst + before.sgst + before.igst, 36);
}

// Without the state of the company or of the party no GST can be placed:
// the line charges none (never CGST, SGST and IGST together) and the clerk
// is told which master lacks its state.
TEST(GstSplit, AMissingStateChargesNoGstAndNamesTheMaster) {
    const QDate gst(2018, 4, 10);
    struct Case {
        const char* company;
        const char* party;
        GstStateGap gap;
    };
    // A state of blanks counts as missing. Where both are missing the company is named, as in the
    // second case, so its gap is told before the party's.
    const Case cases[] = {
        {"", "27", GstStateGap::Company},
        {" ", "", GstStateGap::Company},
        {"27", "", GstStateGap::Party},
        {"27", "  ", GstStateGap::Party},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + "/" + c.party);
        const GstRates r = splitGst({9, 9, 18}, gst, c.company, c.party);
        // A sum of 0 covers the three rates at once. Charging them together would give 36.
        EXPECT_EQ(r.cgst + r.sgst + r.igst, 0);
        EXPECT_EQ(gstStateGap(gst, c.company, c.party), c.gap);
    }
    EXPECT_EQ(gstStateGap(gst, "27", "29"), GstStateGap::None);
    // Before GST the states play no part, so missing ones are no gap.
    EXPECT_EQ(gstStateGap(QDate(2017, 6, 30), "", ""), GstStateGap::None);
    // The name is passed with a blank at its end and appears without it. The \r breaks the message
    // into two lines for display.
    EXPECT_EQ(gstStateGapMessage(GstStateGap::Party, QStringLiteral("Patil Traders ")),
              QStringLiteral("The State of party Patil Traders is not entered, so GST is not "
                             "charged on this invoice.\rPlease enter State in the account master "
                             "of the party."));
    EXPECT_TRUE(
        gstStateGapMessage(GstStateGap::Company, {})
            .endsWith(QStringLiteral(
                "Please enter State in your company information. Goto menu "
                "'Administration=>Companies & Financial Years=>Edit Company Information'")));
    // Without a gap the text is empty, so a caller can go by the text alone.
    EXPECT_EQ(gstStateGapMessage(GstStateGap::None, {}), QString());
}

TEST_F(InvoiceCalc, PartyChangeResplitsTheLines) {
    InvoiceLine& l = addLine(10, 123.45);
    // The line keeps the master's rates beside the ones it charges. A split overwrites the charged
    // rates, with 0 for those that do not apply, so a later change of party has to start from the
    // master's again.
    l.hasMasterGst = true;
    l.masterCgst = 9;
    l.masterSgst = 9;
    l.masterIgst = 18;
    resplitGst(model, QDate(2018, 4, 10), "27", "27").show(prompter);
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1456.72"));
    // The same line moves from 9 + 9 to 18, and its amount from 1456.72 to 1456.71. The old CGST
    // has to go to 0.00, or the line would be taxed twice.
    resplitGst(model, QDate(2018, 4, 10), "27", "29").show(prompter);
    EXPECT_EQ(cell(1, col::Tax1Val), QStringLiteral("0.00"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1456.71"));
    // The master's rates are still held after two splits, which is what makes the next one
    // possible.
    EXPECT_TRUE(holdsMasterGst(model));
    // A party without a state: the line keeps no GST, the net is the goods alone.
    resplitGst(model, QDate(2018, 4, 10), "27", "").show(prompter);
    EXPECT_EQ(cell(1, col::Tax3Val), QStringLiteral("0.00"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1234.50"));
}

TEST_F(InvoiceCalc, RateFactorLineIsPricedPerUnitAndDeductsItsDiscount) {
    InvoiceLine& l = addLine(250, 500);
    // The rate holds for 100 units: 250 x 500 / 100 = 1250.00. The rate cell keeps 500.00 as
    // typed; the factor goes into the amount alone.
    l.rateFactor = 100;
    model.CalcLine(1, col::Qty).show(prompter);
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1250.00"));
    EXPECT_EQ(cell(1, col::Rate), QStringLiteral("500.00"));
    l.discPct = 2;
    model.CalcLine(1, col::DiscPct).show(prompter);
    // The discount is 5.00, which agrees with 250 x 2 / 100, and not the 25.00 that 2 % of 1250.00
    // would give. The amount is then 1250.00 - 5.00 = 1245.00.
    EXPECT_EQ(cell(1, col::DiscVal), QStringLiteral("5.00"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1245.00"));
}

TEST_F(InvoiceCalc, DutyRoundsToWholeRupeesHalfToEven) {
    // This setting has to be in place before the line is worked out, as the duty is rounded during
    // that step.
    model.settings.intSet1Pos45 = 1;
    InvoiceLine& l = addLine(1, 1250);
    l.exRate = 10.3;
    model.CalcLine(1, col::ExRate).show(prompter);
    // 10.3 % of 1250 is 128.75, shown as 129.00. That is not a tie, so the two calls below check
    // the halves directly: 2.5 goes down to 2 and 3.5 up to 4, the even number each time.
    EXPECT_EQ(cell(1, col::Duty), QStringLiteral("129.00"));
    EXPECT_EQ(roundHalfEvenWhole(2.5), 2);
    EXPECT_EQ(roundHalfEvenWhole(3.5), 4);
}

TEST_F(InvoiceCalc, TypedDiscountValueRecomputesTheTaxes) {
    InvoiceLine& l = addLine(1, 100);
    l.tax1Rate = 10;
    model.CalcLine(1, col::Qty).show(prompter);
    WriteResult told;
    // The typed 20 lowers the base from 100 to 80, so the 10 % tax falls from 10.00 to 8.00 and
    // the amount is 88.00. Keeping the old tax would give 90.00.
    ASSERT_TRUE(CommitLineCell(model, 1, col::DiscVal, QStringLiteral("20"), told));
    EXPECT_EQ(cell(1, col::Tax1Val), QStringLiteral("8.00"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("88.00"));
}

TEST_F(InvoiceCalc, TypedTaxValueSetsItsRateOverTheTaxBase) {
    addLine(1, 100);
    // The line is worked out first, so the base of 100 is there when the typed value is turned
    // into a rate.
    model.CalcLine(1, col::Qty).show(prompter);
    WriteResult told;
    // The rate comes from the value, 18 x 100 / 100 = 18, and the value still reads 18.00
    // afterwards. The amount follows in the same step.
    ASSERT_TRUE(CommitLineCell(model, 1, col::Tax2Val, QStringLiteral("18"), told));
    EXPECT_EQ(cell(1, col::Tax2Rate), QStringLiteral("18.00"));
    EXPECT_EQ(cell(1, col::Tax2Val), QStringLiteral("18.00"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("118.00"));
}

// The cess 2 % follows a typed cess 2 value over the duty; with no duty the
// division is told and the % stays as it was.
TEST_F(InvoiceCalc, TypedCess2ValueSetsItsRateOverTheDuty) {
    InvoiceLine& l = addLine(1, 1000);
    // The duty is set by hand and CalcLine is not called, so the rate is taken over exactly 80.
    l.duty = Money::fromDouble(80);
    l.cess2Rate = 1;
    WriteResult told;
    ASSERT_TRUE(CommitLineCell(model, 1, col::Cess2Val, QStringLiteral("2"), told));
    EXPECT_EQ(cell(1, col::Cess2Rate), QStringLiteral("2.50"));  // 2 x 100 / 80
    EXPECT_TRUE(told.notes.isEmpty());

    l.duty = Money();
    // Back to 1, because the typed value before it had changed the rate to 2.50 and an unchanged
    // rate could not be recognised.
    l.cess2Rate = 1;
    WriteResult noDuty;
    // The entry is still accepted: the failed division is told as a note and does not refuse the
    // value.
    ASSERT_TRUE(CommitLineCell(model, 1, col::Cess2Val, QStringLiteral("2"), noDuty));
    EXPECT_EQ(cell(1, col::Cess2Rate), QStringLiteral("1.00"));
    prompter.clear();
    noDuty.show(prompter);
    ASSERT_FALSE(prompter.texts().isEmpty());
    // The text is checked whole, including the 11, the number of the division error, and the
    // application's name at its end.
    EXPECT_EQ(prompter.texts().first(),
              QStringLiteral("(H.E.Cess Val) Division by zero 11 ") + kAppTitle);
    EXPECT_EQ(prompter.shown().first().title, kTitleInformation);
}

// A date typed that is no date: each part's mismatch is told, then the
// refusal, in that order, and the cell is emptied.
TEST_F(InvoiceCalc, TypedDateThatIsNoDateIsRefusedAfterItsMessages) {
    addLine(1, 100);
    WriteResult told;
    // A real date goes in with no notes. The same result object is used for the refusal below, so
    // it has to be empty at this point.
    ASSERT_TRUE(CommitLineCell(model, 1, col::MfgDate, QStringLiteral("05-06-2024"), told));
    EXPECT_EQ(cell(1, col::MfgDate), QStringLiteral("05-06-2024"));
    EXPECT_TRUE(told.ok && told.notes.isEmpty());

    // Refused and emptied: the earlier valid date is lost too, so the cell does not go back to its
    // former value.
    EXPECT_FALSE(CommitLineCell(model, 1, col::MfgDate, QStringLiteral("not a date"), told));
    EXPECT_EQ(cell(1, col::MfgDate), QString());
    prompter.clear();
    told.show(prompter);
    const QStringList texts = prompter.texts();
    // Three messages, for day, month and year, and then the refusal make four.
    ASSERT_EQ(texts.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(texts[i].startsWith(QStringLiteral("(Util-01/02) "))) << texts[i].toStdString();
    EXPECT_EQ(texts[3], QStringLiteral("Please enter correct date"));
    EXPECT_EQ(prompter.shown().last().title, kTitleInformation);
}

TEST_F(InvoiceCalc, FooterDiscountAddOtherAndRounding) {
    // A typed discount value gives its two-decimal rate and the value that rate gives.
    WriteResult told;
    addLine(1, 1234.56);
    model.CalcLine(1, col::Qty).show(prompter);
    // A typed footer entry is played in two steps, the key in the box and then the changed value.
    // The tests keep to this order throughout.
    model.footerKey(FooterBox::DiscVal);
    ASSERT_TRUE(model.footerChanged(FooterBox::DiscVal, 7, told));
    // 7 of 1234.56 is 0.567 %, kept as 0.57. That rate gives 7.037, so the typed 7 turns into
    // 7.04: the two-decimal rate has the last word.
    EXPECT_DOUBLE_EQ(model.footer.discRate, 0.57);
    EXPECT_EQ(model.footer.discVal.toString(), QStringLiteral("7.04"));

    // 1000 + 500 at 10 %, C.S.T. 2 % typed: discount 150.00, add-other 27.00.
    model.clear();
    addLine(1, 1000);
    addLine(1, 500);
    computeAll();
    model.footerKey(FooterBox::DiscRate);
    model.footerChanged(FooterBox::DiscRate, 10, told);
    // The tax is chosen before its rate is typed, as the rate belongs to the choice.
    model.chooseCst(0).show(prompter);
    model.footerKey(FooterBox::AORate);
    ASSERT_TRUE(model.footerChanged(FooterBox::AORate, 2, told));
    EXPECT_EQ(model.footer.discVal.toString(), QStringLiteral("150.00"));
    // The 2 % is taken after the discount: 1500 - 150 = 1350, of which 2 % is 27.00, and 1350 + 27
    // = 1377.00. On the undiscounted 1500 it would be 30.00.
    EXPECT_EQ(model.footer.aoVal.toString(), QStringLiteral("27.00"));
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("1377.00"));
}

TEST_F(InvoiceCalc, RoundingStepAndStyle) {
    struct Case {
        const char* code;
        int style;
        double gross;
        const char* net;
        const char* round;
    };
    // Code 6 works in whole rupees. Style 1 goes up even from 1234.01, while style 2 takes the
    // nearest, with 1234.49 down and 1234.50 up. Code 1 brings 1234.01 to 1234.05, and an empty
    // code leaves the net alone. The rounding is net minus gross, so it is negative when rounded
    // down.
    const Case cases[] = {
        {"6", 1, 1234.01, "1235.00", "0.99"}, {"6", 2, 1234.49, "1234.00", "-0.49"},
        {"6", 2, 1234.50, "1235.00", "0.50"}, {"", 0, 1234.01, "1234.01", "0.00"},
        {"1", 1, 1234.01, "1234.05", "0.04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        model.clear();
        // Set after the clearing and before the calculation, since the footer is rounded while the
        // line is worked out.
        model.settings.roundStepCode = QString::fromLatin1(c.code);
        model.settings.roundStyle = c.style;
        addLine(1, c.gross);
        model.CalcLine(1, col::Qty).show(prompter);
        EXPECT_EQ(model.footer.net.toString(), QString::fromLatin1(c.net));
        EXPECT_EQ(model.footer.round.toString(), QString::fromLatin1(c.round));
    }
}

// A rounding code outside the list leaves the net as it is and comes back
// from every routine that recomputes the footer, once each time.
TEST_F(InvoiceCalc, ARoundingCodeOutsideTheListComesBackFromEachRecomputation) {
    model.settings.roundStepCode = QStringLiteral("9");
    addLine(1, 1234.01);
    const WriteResult line = model.CalcLine(1, col::Qty);
    // The bad code is a note and no failure, so the line counts as calculated.
    EXPECT_TRUE(line.ok);
    // Exactly one: a footer worked out twice within a call would tell the clerk the same thing
    // twice.
    ASSERT_EQ(line.notes.size(), 1);
    EXPECT_EQ(line.notes[0].text, QStringLiteral("Rounding value is not given properly"));
    EXPECT_EQ(line.notes[0].title, kAppTitle);
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("1234.01"));

    WriteResult told;
    model.footerKey(FooterBox::DiscVal);
    ASSERT_TRUE(model.footerChanged(FooterBox::DiscVal, 4.01, told));
    // 4.01 of 1234.01 is 0.325 %, kept as 0.32, which takes off 3.95 and leaves 1230.06.
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("1230.06"));  // 0.32 % off, unrounded
    EXPECT_EQ(told.notes.size(), 1);
    // Left as typed: nothing recomputed, nothing told.
    EXPECT_FALSE(model.footerLeft(FooterBox::DiscVal, 4.01, told));
    EXPECT_EQ(told.notes.size(), 1);
    // This call returns a result of its own, so its one note is not added to the earlier ones.
    EXPECT_EQ(model.chooseVat().notes.size(), 1);
}

TEST_F(InvoiceCalc, ExciseOnlyBillNetsItsDutyTaxes) {
    InvoiceLine& l = addLine(1, 1000);
    l.tax2Rate = 9;
    model.switches.exciseOnly = true;
    model.CalcLine(1, col::Qty).show(prompter);
    // 9 % of 1000 is 90.00. The footer reaches a net of just that tax by showing the goods as a
    // discount: 1090.00 - 1000.00.
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("90.00"));
    EXPECT_EQ(model.footer.discVal.toString(), QStringLiteral("1000.00"));
    // Cleared: the rounded net again, with no discount; also when a typed
    // discount value was the footer's last entry.
    for (const bool typedDiscount : {false, true}) {
        SCOPED_TRACE(typedDiscount);
        WriteResult told;
        if (typedDiscount) {
            model.footerKey(FooterBox::DiscVal);
            model.footerChanged(FooterBox::DiscVal, 0, told);
        }
        // Switched on and off again through setSwitches, which works the footer out anew. After
        // that the discount must be 0.00 and the net the full 1090.00.
        model.setSwitches({false, false, true}).show(prompter);
        model.setSwitches({}).show(prompter);
        EXPECT_EQ(model.footer.discVal.toString(), QStringLiteral("0.00"));
        EXPECT_EQ(model.footer.net.toString(), QStringLiteral("1090.00"));
    }
}

TEST_F(InvoiceCalc, AddlDutyAddsThisRecomputationsTaxTotal) {
    InvoiceLine& l = addLine(1, 100);
    l.mrp = 100;
    l.tax1Rate = 10;
    model.switches.addlDuty = true;
    model.CalcLine(1, col::Qty).show(prompter);
    // Amount 110.00 with its tax, and the tax total once more.
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("120.00"));
    l.tax1Rate = 20;
    model.CalcLine(1, col::Tax1Rate).show(prompter);
    // At 20 % the line is 120.00 and its tax 20.00, together 140.00. Adding the tax total left
    // from the calculation before would give 130.00.
    EXPECT_EQ(model.footer.net.toString(), QStringLiteral("140.00"));
}

TEST_F(InvoiceCalc, LineWithoutNameCountsInGrossNotInTaxes) {
    InvoiceLine& l = addLine(1, 100, QString());
    l.tax1Rate = 10;
    model.CalcLine(1, col::Qty).show(prompter);
    // The line's own amount still contains its tax, 100 + 10, and goes into the gross. The
    // footer's tax total passes the line over because it has no name.
    EXPECT_EQ(model.footer.gross.toString(), QStringLiteral("110.00"));
    EXPECT_EQ(model.footer.taxTotal, 0);
}

TEST(InvoiceColumns, GstTitlesFollowTheDate) {
    // The last day before GST, and below it the first day, 1 July 2017. The titles change between
    // these two dates.
    const GstTitles before = gstTitlesOn(QDate(2017, 6, 30));
    EXPECT_EQ(before.taxRate, QStringLiteral("TAX %"));
    EXPECT_TRUE(before.taxTypeShown);
    const GstTitles from = gstTitlesOn(QDate(2017, 7, 1));
    EXPECT_EQ(from.taxRate, QStringLiteral("CGST %"));
    EXPECT_EQ(from.taxValue, QStringLiteral("CGST Val"));
    EXPECT_FALSE(from.taxTypeShown);
    // The tax name is passed padded with blanks and has to be trimmed, or the titles would read
    // with a gap before the % sign.
    const QStringList titles = invoiceFormatString(QStringLiteral("Octroi        ")).split('|');
    // The titles are matched to columns by position, so one separator too many or too few would
    // shift the ones after it.
    ASSERT_EQ(titles.size(), kInvoiceColumns);
    EXPECT_EQ(titles[17], QStringLiteral(" > Octroi% "));
    EXPECT_EQ(titles[18], QStringLiteral("> Octroi Val "));
}

TEST_F(InvoiceCalc, QuantityChecksOfHeaderAndStock) {
    // The checks as the grid runs them: what they tell is shown.
    auto enter = [&](int row, const QString& text, const QuantityContext& c) {
        WriteResult told;
        const bool accepted = EnterLineQty(model, row, text, c, prompter, told);
        told.show(prompter);
        return accepted;
    };
    auto rowPasses = [&](int row, const QuantityContext& c) {
        WriteResult told;
        const bool passed = CheckGridRow(model, row, c, prompter, told);
        told.show(prompter);
        return passed;
    };
    QuantityContext ctx;
    addLine(60, 1);
    addLine(0, 1);
    ctx.headerQty = QStringLiteral("100");
    EXPECT_FALSE(enter(2, QStringLiteral("45"), ctx));
    EXPECT_EQ(prompter.texts().value(0), kHeaderQtyMessage);
    EXPECT_TRUE(enter(2, QStringLiteral("40"), ctx));

    model.clear();
    // Emptied so that the first text read below belongs to the stock check and not to the header's
    // quantity.
    prompter.clear();
    model.settings.intStockCheck = 1;
    InvoiceLine& l = addLine(0, 1);
    l.freeQty = 3;
    QuantityContext stock;
    // Ten in stock for whatever product is asked. This context has no header quantity, which
    // leaves stock as the one limit.
    stock.stockFor = [](long long) { return 10.0; };
    // The free quantity leaves the stock as well: 8 + 3 = 11 is more than 10. The message names
    // the typed 8 without the free 3. With 2 free the total is 10, which is allowed.
    EXPECT_FALSE(enter(1, QStringLiteral("8"), stock));
    EXPECT_EQ(prompter.texts().value(0),
              QStringLiteral("The balance qty of this product is 10 and you are issuing 8"));
    l.freeQty = 2;
    EXPECT_TRUE(enter(1, QStringLiteral("8"), stock));
    // Another line of the same product counts against the same stock.
    InvoiceLine& second = addLine(1, 1);
    second.prdId = l.prdId;
    // The first line has used up the 10 with its free quantity, so a single further unit of the
    // product is refused, although 1 on its own would pass.
    EXPECT_FALSE(rowPasses(2, stock));
}

TEST_F(InvoiceCalc, RemovingALineKeepsTheOthersInOrder) {
    addLine(1, 10);
    addLine(1, 20);
    addLine(1, 30);
    computeAll();
    RemoveLine(model, 2).show(prompter);
    ASSERT_EQ(model.lineCount(), 2);
    EXPECT_EQ(model.line(2).rate, 30);
    EXPECT_EQ(model.footer.gross.toString(), QStringLiteral("40.00"));
}

// The gates of a key on a line's cell, in their order: the first that holds
// answers, with its message.
TEST_F(InvoiceCalc, KeyGatesOfALineInTheirOrder) {
    InvoiceLine& full = addLine(2, 10);  // line 1: product, quantity, amount, tax type
    full.taxTypeId = 4;
    computeAll();
    // Row 3 in the table is a row that no line has been added for, which is how the missing
    // product and tax type are tested.
    addLine(0, 10).taxTypeId = 4;  // line 2: no quantity
    struct Row {
        int row, column;
        bool linked, ratePassword, passwordGiven, addlDuty, picksCt3;
        LineKey key;
        const char* message;
    };
    // Where several gates would hold, the expected answer shows which comes first. On the empty
    // row 3 the rate asks for the password before the product, and the tax rate misses its type
    // before the product. The code cell stays open there, as a product has to be enterable
    // somewhere. On a linked invoice name and amount are closed without a message, while the
    // quantity stays open.
    const Row rows[] = {
        {1, col::Qty, false, false, false, false, false, LineKey::Open, ""},
        {1, col::Name, true, false, false, false, false, LineKey::Refused, ""},
        {1, col::Amount, true, false, false, false, false, LineKey::Refused, ""},
        {1, col::Qty, true, false, false, false, false, LineKey::Open, ""},
        // The password before the product: asked on an empty line too.
        {3, col::Rate, false, true, false, false, false, LineKey::AskPassword, ""},
        {3, col::Rate, false, true, true, false, false, LineKey::Refused,
         "Please select the product first."},
        {1, col::Rate, false, true, true, false, false, LineKey::Open, ""},
        {3, col::Tax1Rate, false, false, false, false, false, LineKey::Refused,
         "Tax Type is not selected."},
        {3, col::Code, false, false, false, false, false, LineKey::Open, ""},
        {3, col::Packs, false, false, false, false, false, LineKey::Refused,
         "Please select the product first."},
        {2, col::FreeQty, false, false, false, false, false, LineKey::Refused,
         "Quantity can not be zero."},
        {2, col::Packs, false, false, false, false, false, LineKey::Open, ""},
        {1, col::Cess1Rate, false, false, false, true, false, LineKey::Refused,
         "This enter for ADDITIONAL DUTY."},
        {1, col::Cess1Rate, false, false, false, false, false, LineKey::Open, ""},
        {1, col::CT3, false, false, false, false, true, LineKey::PickCt3, ""},
        {1, col::CT3, false, false, false, false, false, LineKey::Open, ""},
        {3, col::CT3, false, false, false, false, true, LineKey::Refused,
         "Please select the product first."},
        {1, col::Remark, false, false, false, false, false, LineKey::Open, ""},
    };
    for (const Row& r : rows) {
        // Set for each row of the table, so a password or duty switch from the row before does not
        // carry over.
        model.settings.intRatePassword = r.ratePassword ? 1 : 0;
        model.switches.addlDuty = r.addlDuty;
        LineKeyContext ctx;
        ctx.linked = r.linked;
        ctx.passwordGiven = r.passwordGiven;
        ctx.picksCt3 = r.picksCt3;
        const LineKeyAnswer a = invoiceLineKey(model, r.row, r.column, ctx);
        const std::string which = std::to_string(r.row) + "," + std::to_string(r.column);
        EXPECT_EQ(a.key, r.key) << which;
        EXPECT_EQ(a.refusal ? a.refusal->text : QString(), QString::fromLatin1(r.message)) << which;
    }
    // A line of no amount takes no remark.
    model.line(1).amount = Money();
    EXPECT_EQ(invoiceLineKey(model, 1, col::Remark, {}).refusal->text,
              QStringLiteral("Amount can not be zero."));
}

// A proforma invoice's CT-3 reference: once per product on the invoice,
// and never one another proforma invoice already uses.
TEST_F(InvoiceCalc, ProformaCt3OncePerProduct) {
    addLine(1, 10).ct3 = QStringLiteral("C-1");
    addLine(1, 10);
    model.line(2).prdId = 1;   // the same product as line 1
    addLine(1, 10);            // another product
    addLine(1, 10).prdId = 1;  // line 1's product again, without a reference
    // other is the number of another proforma invoice that already uses the reference, empty if
    // there is none. The caller finds it out and passes it in.
    struct Row {
        int row;
        const char* typed;
        const char* other;
        const char* refusal;  // empty: taken
    };
    const Row rows[] = {
        {2, "  ", "", ""},  // no reference repeats none
        {2, " C-1 ", "", "in one Proforma Invoice Same Product and CT3 No Can't be repeated"},
        {3, "C-1", "", ""},
        {2, "C-2", "PF/7",
         "This is CT3 No Already used in Proforma Invoice no PF/7 therefore it can not be used "},
        {2, " C-2 ", "", ""},
        {1, "C-1", "", ""},  // a line keeps its own
    };
    for (const Row& r : rows) {
        // Read before the call, since an accepted reference is written into the line at once.
        const QString before = model.line(r.row).ct3;
        const auto refusal = takeProformaCt3(model, r.row, QString::fromLatin1(r.typed),
                                             QString::fromLatin1(r.other));
        EXPECT_EQ(refusal ? refusal->text : QString(), QString::fromLatin1(r.refusal)) << r.typed;
        // An accepted reference is stored without its outer blanks, so " C-2 " becomes C-2. A
        // refused one leaves the line as it was.
        EXPECT_EQ(model.line(r.row).ct3, refusal ? before : QString::fromLatin1(r.typed).trimmed())
            << r.typed;
    }
}

}  // namespace invoice_calc_test
}  // namespace hal::sales
