// Entering the lines of production documents: products by name, code and
// pack code, the issue controls, rejected and accepted quantities, and the
// check before save.
#include <gtest/gtest.h>

#include "production_fixture.h"
#include "refusals.h"

namespace hal::production {
namespace {

// Every test gets its own grid lines and settings, and the entries built here work directly on
// them. A test can therefore prepare a cell, call a rule and read the result from `lines`.
class LineEntryTest : public ProductionTest {
  protected:
    PdnLineEntry entry(const PdnKind& kind) {
        // The entry sees later changes to `settings` too: the stock test switches its controls
        // after building the entry and expects the new ones to hold.
        PdnLineEntry e(*session, lines, kind, settings, prompter());
        // 20 May lies after the stock received on 1 April and in the same month as the issue of 2
        // May that the ceiling test counts.
        e.docDate = day(5, 20);
        return e;
    }
    // Stock of the product: a receipt of `qty` on 1 April.
    void stock(long long prdId, double qty) {
        // The second figure is the quantity and the third the rejected part, here 0, so the whole
        // receipt enters the stock.
        PdnLines l = linesOf({{prdId, qty, 0, 1}});
        // The document number is made from the product id, so stocking two products in one test
        // gives two numbers.
        ASSERT_TRUE(receipt(l, QStringLiteral("R%1").arg(prdId), day(4, 1)).saved);
    }
    PdnLines lines;
    PdnSettings settings;
    WriteResult told;  // what the rules tell on their way
};

TEST_F(LineEntryTest, AProductByNameTakesItsQuantityStockAndRate) {
    stock(kRod, 7);
    exec(mst(),
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                        "RateDate, ActId, PurRate) values (1, ?, ?, '1', '2023-04-01', 0, "
                        "12.5)"),
         {companyId, kRod});
    PdnLineEntry e = entry(pdnKind(kIssueKind));
    // An empty result means the name was taken. Small letters and a leading blank do not matter
    // here, unlike in the packing method's name.
    ASSERT_FALSE(e.productByName(1, QStringLiteral(" steel rod"), told));
    EXPECT_EQ(lines.cell(1, pcol::Qty), QStringLiteral("1"));
    // The balance is the 7 received in April, while the quantity starts at 1 whatever the stock.
    EXPECT_EQ(lines.cell(1, pcol::BalStk), QStringLiteral("7.00"));
    EXPECT_EQ(lines.cell(1, pcol::Rate), QStringLiteral("12.5000"));
    EXPECT_EQ(lines.cell(1, pcol::Code), QStringLiteral("SR"));
    EXPECT_EQ(lines.cell(1, pcol::Units), QStringLiteral("NOS"));
    EXPECT_EQ(lines.rows(), 2);  // the entry row after it

    // An unknown name is refused with a message that repeats it after a line break.
    const std::optional<Refusal> gear = e.productByName(2, QStringLiteral("GEAR"), told);
    EXPECT_TRUE(gear);
    EXPECT_EQ(test::refusalText(gear),
              QStringLiteral("The following product not found in master.\r\nGEAR"));
    // A receipt without orders takes the rate 0.00.
    PdnLines r;
    // A grid of its own, so row 1 is empty and nothing of the issue above shows through.
    PdnLineEntry re(*session, r, pdnKind(kReceiptKind), settings, prompter());
    ASSERT_FALSE(re.productByName(1, QStringLiteral("BRACKET"), told));
    EXPECT_EQ(r.cell(1, pcol::Rate), QStringLiteral("0.00"));
    // ... and so does one typed by its product code.
    QString code = QStringLiteral("nt");
    // The code is passed as a variable because the entry may change it; a repeated pack code, for
    // one, empties it.
    ASSERT_EQ(re.productByCode(2, code, told), PdnCodeEntry::Filled);
    EXPECT_EQ(r.cell(2, pcol::Rate), QStringLiteral("0.00"));
}

// A pack code brings its own product, quantity and rate. Entered again, it raises the packs on the
// line it already has instead of filling a second one.
TEST_F(LineEntryTest, APackCodeFillsTheLineAndAgainAddsAPack) {
    // Pack codes are kept in the code database, not in the masters where the products are.
    exec(session->cnCode,
         QStringLiteral("Insert into CdMst (CDId, NewId, DocId, PrdId, PrdName, RetlCode, UnitId, "
                        "UnitName, PurRate, PackQty) values (1, ?, 179, ?, 'BOLT', 'B17', 3, "
                        "'NOS', 2.5, 5)"),
         {companyId, kBolt});
    PdnLineEntry e = entry(pdnKind(kIssueKind));
    QString typed = QStringLiteral("b17");
    ASSERT_EQ(e.productByCode(1, typed, told), PdnCodeEntry::Filled);
    EXPECT_EQ(lines.cell(1, pcol::PrdId), QString::number(kBolt));
    EXPECT_EQ(lines.cell(1, pcol::Qty), QStringLiteral("5"));
    // The rate is shown as the pack holds it, "2.5", not with the four decimals of a rate found by
    // product name.
    EXPECT_EQ(lines.cell(1, pcol::Rate), QStringLiteral("2.5"));
    EXPECT_EQ(lines.cell(1, pcol::ByCode), QStringLiteral("1"));
    EXPECT_EQ(lines.cell(1, pcol::Method), QStringLiteral("BOX"));
    typed = QStringLiteral("B17");
    // The code is typed in row 2 but counted in row 1: packs go from 1 to 2 and the quantity from
    // 5 to 10. The text is emptied and the cursor told to stay, ready for the next code.
    ASSERT_EQ(e.productByCode(2, typed, told), PdnCodeEntry::Repeated);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(lines.cell(1, pcol::Pack), QStringLiteral("2"));
    EXPECT_EQ(lines.cell(1, pcol::Qty), QStringLiteral("10"));  // two boxes of 5
    EXPECT_TRUE(e.blnStayInCode);

    typed = QStringLiteral("nt");
    // Row 2 is still free, since the repeat used nothing of it. "nt" is a product's own code,
    // which the same entry accepts beside pack codes.
    ASSERT_EQ(e.productByCode(2, typed, told), PdnCodeEntry::Filled);
    EXPECT_EQ(lines.cell(2, pcol::Name), QStringLiteral("NUT"));
    typed = QStringLiteral("ZZ");
    // A refusal here gives only the result value; its reason is left in `told`.
    EXPECT_EQ(e.productByCode(3, typed, told), PdnCodeEntry::Refused);
    EXPECT_EQ(told.message(), kNoProductWithCode);
}

// The packing method is looked up by the name as typed: two packs of a box
// of 5 give 10; blanks around the name find no method and say so.
TEST_F(LineEntryTest, APackingMethodIsTakenByTheNameAsTyped) {
    struct Case {
        QString typed;
        bool taken;
    };
    const QList<Case> cases = {{QStringLiteral("BOX"), true},
                               {QStringLiteral(" BOX"), false},
                               {QStringLiteral("BOX "), false},
                               {QStringLiteral("CRATE"), false}};
    for (const Case& c : cases) {
        // Each case starts from an empty grid, or the method and quantity taken by "BOX" would
        // still stand in the cases that must be refused.
        lines.reset();
        lines.setCell(1, pcol::PrdId, QString::number(kBolt));
        // The packs must be there before the method is set, as the quantity is worked out at that
        // moment: 2 packs of 5 make 10. A refused method leaves the quantity at "0".
        lines.setCell(1, pcol::Pack, QStringLiteral("2"));
        PdnLineEntry e = entry(pdnKind(kIssueKind));
        const std::optional<Refusal> refusal = e.commitMethod(1, c.typed, told);
        EXPECT_EQ(refusal.has_value(), !c.taken) << c.typed.toStdString();
        EXPECT_EQ(test::refusalText(refusal), c.taken ? QString() : kPackNotFound)
            << c.typed.toStdString();
        EXPECT_EQ(lines.cell(1, pcol::Qty), c.taken ? QStringLiteral("10") : QStringLiteral("0"))
            << c.typed.toStdString();
        EXPECT_EQ(lines.cell(1, pcol::Method), c.taken ? c.typed : QString())
            << c.typed.toStdString();
    }
}

// Two separate limits on an issue: the balance in stock, and a ceiling on what a product may give
// out in one month.
TEST_F(LineEntryTest, StockControlAndTheMonthlyCeiling) {
    stock(kRod, 10);
    lines.setCell(1, pcol::PrdId, QString::number(kRod));
    settings.intStockControl = 1;
    PdnLineEntry e = entry(pdnKind(kIssueKind));
    // Exactly the balance of 10 may go out; 10.01 is the first quantity over it.
    EXPECT_FALSE(e.commitQty(1, QStringLiteral("10"), told));
    const std::optional<Refusal> over = e.commitQty(1, QStringLiteral("10.01"), told);
    EXPECT_TRUE(over);
    EXPECT_EQ(test::refusalText(over),
              QStringLiteral("The quantity you are issueing is more than balance Quantity 10.00"));
    // A receipt is not held to the stock.
    PdnLineEntry re(*session, lines, pdnKind(kReceiptKind), settings, prompter());
    re.docDate = day(5, 20);
    EXPECT_FALSE(re.commitQty(1, QStringLiteral("50"), told));

    // The stock control goes off first, since with a balance of 10 it would refuse the 30 and 20
    // below before the ceiling could be seen.
    settings.intStockControl = 0;
    settings.intIssueCeilingMode = 3;
    // PrdMinLevel serves as the month's ceiling in this mode, so 100 is the most that may be
    // issued in May.
    exec(mst(), QStringLiteral("Update PrdMst Set PrdMinLevel = 100 where PrdId = ?"), {kRod});
    PdnLines issued = linesOf({{kRod, 80, 0, 1}});
    const PdnSaved saved = issue(issued, QStringLiteral("1"), day(5, 2));
    ASSERT_TRUE(saved.saved);
    // The 80 already issued in May count: 80 + 30 is 110 and refused, while 80 + 20 is exactly 100
    // and passes.
    const std::optional<Refusal> ceiling = e.commitQty(1, QStringLiteral("30"), told);
    EXPECT_TRUE(ceiling);
    EXPECT_EQ(test::refusalText(ceiling),
              QStringLiteral("The quantity you are issueing is more than the minimum qty."));
    EXPECT_EQ(ceiling->message.title, QStringLiteral("Quantity control message"));
    EXPECT_FALSE(e.commitQty(1, QStringLiteral("20"), told));
    // Editing the issue of 80 to 90 does not count its 80 again.
    e.editedSpId = saved.spId;
    // With the edited document left out, only the 90 is held against 100; counted twice it would
    // be 170.
    EXPECT_FALSE(e.commitQty(1, QStringLiteral("90"), told));
    // Another month starts afresh; a ceiling of 0 refuses any quantity.
    e.editedSpId = 0;
    e.docDate = day(6, 1);
    EXPECT_FALSE(e.commitQty(1, QStringLiteral("30"), told));
    exec(mst(), QStringLiteral("Update PrdMst Set PrdMinLevel = 0 where PrdId = ?"), {kRod});
    // A ceiling of 0 is a real limit of nothing, not a sign for no limit.
    EXPECT_TRUE(e.commitQty(1, QStringLiteral("0.5"), told));
}

// Quantity, rejected and accepted are kept in step, as are quantity, rate and amount. Entering one
// works out its partner.
TEST_F(LineEntryTest, RejectedAndAcceptedQuantities) {
    PdnLineEntry e = entry(pdnKind(kReceiptKind));
    lines.setCell(1, pcol::PrdId, QString::number(kBracket));
    lines.setCell(1, pcol::Rate, QStringLiteral("4"));
    ASSERT_FALSE(e.commitQty(1, QStringLiteral("10"), told));
    // With nothing rejected yet, the whole quantity counts as accepted, and the amount is 10 times
    // the rate of 4.
    EXPECT_EQ(lines.cell(1, pcol::QtyOk), QStringLiteral("10"));
    EXPECT_EQ(lines.cell(1, pcol::Amount), QStringLiteral("40.00"));
    // More than the quantity can't be rejected, but all of it can, which leaves 0.00 accepted.
    EXPECT_EQ(test::refusalText(e.commitQtyRej(1, QStringLiteral("10.5"))), kRejectedTooMuch);
    ASSERT_FALSE(e.commitQtyRej(1, QStringLiteral("10")));
    EXPECT_EQ(lines.cell(1, pcol::QtyOk), QStringLiteral("0.00"));
    ASSERT_FALSE(e.commitQtyOk(1, QStringLiteral("7")));
    // It works the other way round as well: 7 accepted out of 10 leaves 3 rejected.
    EXPECT_EQ(lines.cell(1, pcol::QtyRej), QStringLiteral("3.00"));
    EXPECT_TRUE(e.commitRate(1, QStringLiteral("0")));
    ASSERT_FALSE(e.commitAmount(1, QStringLiteral("25")));
    // The rate comes from the full quantity, 25 / 10, and not from the 7 accepted. A rate of 0
    // typed directly is refused just before.
    EXPECT_EQ(lines.cell(1, pcol::Rate), QStringLiteral("2.50"));
    EXPECT_FALSE(e.commitDate(1, pcol::MfgDate, QStringLiteral("3/4/2023")));
    // The date is rewritten with dashes and two-digit day and month, so the cell holds one form
    // however it was typed.
    EXPECT_EQ(lines.cell(1, pcol::MfgDate), QStringLiteral("03-04-2023"));
    EXPECT_EQ(test::refusalText(e.commitDate(1, pcol::ExpDate, QStringLiteral("soon"))),
              QStringLiteral("Please enter correct date."));
}

TEST_F(LineEntryTest, TheCheckBeforeSave) {
    const PdnKind& receipt = pdnKind(kReceiptKind);
    struct Case {
        QString number;
        double qtyOk;
        // `extraValid` is the rule set for the extra field and `extraValue` what was entered: "1"
        // refuses a blank, "3" refuses zero or blank, and "2" lets a zero pass.
        QString extraValid, extraValue, message;
        const char* focus;  // empty: passes
        int row;
    };
    const QList<Case> cases = {
        {QString(), 1, {}, {}, QStringLiteral("Please enter the document number."), "TxtDocNo", -1},
        {QStringLiteral("1"), 0, {}, {}, QStringLiteral("Quantity Ok can not be zero."), "Fg", 0},
        {QStringLiteral("1"), 1, QStringLiteral("1"), QStringLiteral(" "),
         QStringLiteral("Blank Value is not allowded."), "fgExtra", 0},
        {QStringLiteral("1"), 1, QStringLiteral("3"), QStringLiteral("0"),
         QStringLiteral("Value can not be Less than or equal to zero or blank."), "fgExtra", 0},
        {QStringLiteral("1"), 1, QStringLiteral("2"), QStringLiteral("0"), {}, "", -1},
    };
    for (const Case& c : cases) {
        prompter().clear();
        // The accepted quantity is set through the rejected one: for 0 accepted, all 5 are
        // rejected, so the line has a quantity but still fails.
        PdnLines l = linesOf({{kBracket, 5, 5 - c.qtyOk, 1}});
        const QList<PdnExtraField> extras = {
            {1, QStringLiteral("Shift"), c.extraValue, c.extraValid}};
        const auto v = ValidatePdnDocument(receipt, settings, c.number, l, extras);
        EXPECT_EQ(test::refusalText(v), c.message);
        // A passing check has no refusal to read, so an empty focus and row -1 stand for it. The
        // missing number also has row -1, as it belongs to no line.
        EXPECT_EQ(v ? v->focus : QString(), QString::fromLatin1(c.focus))
            << c.message.toStdString();
        EXPECT_EQ(v ? v->row : -1, c.row) << c.message.toStdString();
    }
    // An untouched grid has its entry row but no product, and the refusal points at row 0, where
    // the first one is to be entered.
    PdnLines none;
    const auto empty = ValidatePdnDocument(receipt, settings, QStringLiteral("1"), none, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->focus, QStringLiteral("Fg"));
    EXPECT_EQ(empty->row, 0);
    EXPECT_EQ(empty->message.text, QStringLiteral("Please select at least one product."));
}

}  // namespace
}  // namespace hal::production
