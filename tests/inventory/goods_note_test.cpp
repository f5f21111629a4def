// The receipt-note kind table and the quantity rules of its line grid, on
// a line of a product with three quantity decimals.
#include <gtest/gtest.h>

#include "inventory/goods_note.h"
#include "platform/prompter.h"
#include "refusals.h"

namespace hal::inventory {
// A named namespace: the test program compiles its sources in batches.
namespace goods_note_test {

// Drives the receipt-note grid as its user would, committing typed text cell by cell, and compares
// the resulting cells with exact strings. kindOf fetches a kind from the table and dereferences
// it, so it serves only document numbers the table holds; the unknown number is looked up through
// goodsNoteKind directly. lineOf turns a kind into a grid with one filled row and an empty one
// after it. The commit calls then return an optional refusal, where no value means the entry was
// taken. Steps inside a block build on the cells left by the steps before them, so their order
// matters.
const GoodsNoteKind& kindOf(int docId) {
    const GoodsNoteKind* k = goodsNoteKind(docId);
    EXPECT_NE(k, nullptr);
    return *k;
}

// A line of product 7 with three decimals and the given quantities.
GoodsNoteLines lineOf(const GoodsNoteKind& kind, double challan, double received, double rejected,
                      double accepted) {
    GoodsNoteLines lines(kind);
    const GoodsNoteColumns& c = lines.col();
    lines.setCell(0, c.prdId, QStringLiteral("7"));
    lines.setCell(0, c.decimals, QStringLiteral("3"));
    // A negative argument leaves the cell unset, which is how a test asks for a quantity not yet
    // typed, as opposed to a 0. The number is stored without padding, so 10 reads "10" until a
    // rule rewrites it as "10.000". The tests use that difference to see which cells a commit has
    // touched.
    auto put = [&](int column, double v) {
        if (v >= 0) lines.setCell(0, column, QString::number(v));
    };
    put(c.challan, challan);
    put(c.received, received);
    put(c.rejected, rejected);
    put(c.accepted, accepted);
    // The empty row goes in after the filled one, so the filled line is not the last row of the
    // grid. Tests that need a second line fill this row and append another.
    lines.appendRow();
    return lines;
}

TEST(GoodsNoteKinds, FourKindsWithTheirWindowsAndLayouts) {
    struct Row {
        int docId;
        const char* form;
        int columns, challan, accepted, prdId, lastEditable;
    };
    // 125 and 199 share one form name and one column layout, so code that must tell them apart has
    // to go by the document number. The other two have fewer columns, and the same quantity sits
    // at a different index: accepted is column 10 in the first pair and 7 in 172 and 126.
    for (const Row& r :
         {Row{125, "frmGRNNonRet", 27, 6, 10, 19, 16}, Row{199, "frmGRNNonRet", 27, 6, 10, 19, 16},
          Row{172, "FrmGRNProcess", 19, 3, 7, 14, 9}, Row{126, "frmGRNReturn", 17, 3, 7, 11, 8}}) {
        SCOPED_TRACE(r.docId);
        const GoodsNoteKind& k = kindOf(r.docId);
        EXPECT_EQ(k.formName, QString::fromLatin1(r.form));
        EXPECT_EQ(k.col.count, r.columns);
        EXPECT_EQ(k.col.challan, r.challan);
        EXPECT_EQ(k.col.accepted, r.accepted);
        EXPECT_EQ(k.col.prdId, r.prdId);
        EXPECT_EQ(k.col.lastEditable, r.lastEditable);
        EXPECT_TRUE(k.gridFormat.startsWith(QStringLiteral("Sr.|Prod.Code")));
    }
    // What sets 199 apart is its caption and the document number it reports under, which is that
    // of 125.
    EXPECT_EQ(kindOf(199).caption, QStringLiteral("GRN - Rejection"));
    EXPECT_EQ(kindOf(199).reportDocId, 125);
    // A number outside the table gives a null pointer, not a default kind, so callers must check
    // before using the result.
    EXPECT_EQ(goodsNoteKind(165), nullptr);
}

TEST(GoodsNoteRules, QuantitiesKeptInStepAtTheRowsDecimals) {
    const GoodsNoteKind& k = kindOf(125);
    const GoodsNoteColumns& c = k.col;
    {
        // With nothing typed before it, a challan quantity has nothing to be checked against; it
        // is taken and padded to the row's three decimals.
        GoodsNoteLines l = lineOf(k, -1, -1, -1, -1);
        EXPECT_FALSE(l.commitQuantity(0, c.challan, QStringLiteral("5")));
        EXPECT_EQ(l.cell(0, c.challan), QStringLiteral("5.000"));
    }
    {
        // Received may not exceed challan: 10 against 8 is refused. The cell is still empty
        // afterwards, so a refusal writes nothing.
        GoodsNoteLines l = lineOf(k, 8, -1, -1, -1);
        const std::optional<Refusal> a = l.commitQuantity(0, c.received, QStringLiteral("10"));
        EXPECT_TRUE(a);
        EXPECT_EQ(test::refusalText(a),
                  QStringLiteral("Received Quantity can not be greater than challan quantity."));
        EXPECT_EQ(l.cell(0, c.received), QString());
    }
    {
        // Rejected and accepted share out the received quantity. Rejecting 3 of 10 leaves 7
        // accepted, and setting the rejection back to 0 returns accepted to 10, so accepted is
        // worked from received each time and not from its own last value.
        GoodsNoteLines l = lineOf(k, 10, 10, 0, 10);
        EXPECT_FALSE(l.commitQuantity(0, c.rejected, QStringLiteral("3")));
        EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("7.000"));
        EXPECT_EQ(l.cell(0, c.rejected), QStringLiteral("3.000"));
        EXPECT_FALSE(l.commitQuantity(0, c.rejected, QStringLiteral("0")));
        EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("10.000"));
        // A negative rejection would accept more than was received.
        const std::optional<Refusal> a = l.commitQuantity(0, c.rejected, QStringLiteral("-2"));
        EXPECT_TRUE(a);
        // A refusal can carry no text. Callers must therefore test the optional itself, because an
        // empty message does not mean that the entry was taken.
        EXPECT_TRUE(test::refusalText(a).isEmpty());
        EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("10.000"));
    }
    {
        GoodsNoteLines l = lineOf(k, 10, 10, 2, 8);
        // An accepted quantity typed as 0 is refused outright, although lineOf can set one and a
        // rejection can change the cell indirectly. The upper bound is the received 10, so 11 is
        // refused with a text.
        EXPECT_TRUE(l.commitQuantity(0, c.accepted, QStringLiteral("0")));
        EXPECT_EQ(test::refusalText(l.commitQuantity(0, c.accepted, QStringLiteral("11"))),
                  QStringLiteral("Accpeted Quantity can not be greater than received quantity."));
        // The menu's window (QC department 0) leaves the rejection to its user.
        EXPECT_FALSE(l.commitQuantity(0, c.received, QStringLiteral("6")));
        // Accepted is cut from 8 to the new received 6. Rejected still reads "2" and not "2.000",
        // which shows that the rule did not write to it at all.
        EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("6.000"));
        EXPECT_EQ(l.cell(0, c.rejected), QStringLiteral("2"));
    }
    {
        // The other windows bring the rejection into line with the receipt.
        const GoodsNoteKind& p = kindOf(172);
        GoodsNoteLines l = lineOf(p, 10, 10, 0, 10);
        // Received drops to 8, accepted is cut from 10 to 8, and rejected is rewritten as 8 - 8,
        // hence the padded "0.000" here against the untouched "2" in the block before.
        EXPECT_FALSE(l.commitQuantity(0, p.col.received, QStringLiteral("8")));
        EXPECT_EQ(l.cell(0, p.col.accepted), QStringLiteral("8.000"));
        EXPECT_EQ(l.cell(0, p.col.rejected), QStringLiteral("0.000"));
    }
    {
        // A lower challan pulls received and accepted down with it.
        GoodsNoteLines l = lineOf(k, 10, 10, 0, 10);
        l.setCell(0, c.rate, QStringLiteral("2"));
        // One challan entry runs through the whole line: received and accepted fall from 10 to 4,
        // rejected becomes 0, and the amount becomes rate 2 times accepted 4. The amount is
        // written here as plain "8", while committing a rate pads it to two decimals. A challan of
        // 0 is refused.
        EXPECT_FALSE(l.commitQuantity(0, c.challan, QStringLiteral("4")));
        EXPECT_EQ(l.cell(0, c.received), QStringLiteral("4.000"));
        EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("4.000"));
        EXPECT_EQ(l.cell(0, c.rejected), QStringLiteral("0.000"));
        EXPECT_EQ(l.cell(0, c.amount), QStringLiteral("8"));
        EXPECT_TRUE(l.commitQuantity(0, c.challan, QStringLiteral("0")));
    }
}

TEST(GoodsNoteRules, BalanceOfALinkedNote) {
    const GoodsNoteKind& k = kindOf(125);
    GoodsNoteLines l = lineOf(k, 5, 5, 0, 5);
    l.setCell(0, k.col.balance, QStringLiteral("5"));
    // The balance cell is ignored until the grid is marked as linked: 6 passes over a balance of 5
    // at first, and the same entry is refused once the flag is set. The limit is inclusive, so
    // exactly 5 is taken.
    EXPECT_FALSE(l.commitQuantity(0, k.col.challan, QStringLiteral("6")));
    l.linked = true;
    const std::optional<Refusal> a = l.commitQuantity(0, k.col.challan, QStringLiteral("6"));
    EXPECT_TRUE(a);
    EXPECT_EQ(test::refusalText(a),
              QStringLiteral("Quantity can not be more than balance quantity."));
    EXPECT_FALSE(l.commitQuantity(0, k.col.challan, QStringLiteral("5")));
}

TEST(GoodsNoteRules, RateAmountAndSecondQuantity) {
    const GoodsNoteKind& k = kindOf(125);
    const GoodsNoteColumns& c = k.col;
    // Challan is 10 but accepted only 4, so the amount shows which quantity is used: 12.5 times 4
    // is 50.00, where the challan quantity would give 125.00. This kind refuses a rate of 0,
    // unlike kind 172 further down.
    GoodsNoteLines l = lineOf(k, 10, 4, 0, 4);
    EXPECT_FALSE(l.commitRate(0, QStringLiteral("12.5")));
    EXPECT_EQ(l.cell(0, c.rate), QStringLiteral("12.50"));
    EXPECT_EQ(l.cell(0, c.amount), QStringLiteral("50.00"));
    EXPECT_TRUE(l.commitRate(0, QStringLiteral("0")));

    // A typed amount works backwards to the rate: 100 over 3 accepted gives 33.33. The amount
    // stays at the typed 100.00 and is not recomputed from the rounded rate, which would make it
    // 99.99. An ordinary division leaves no note in the write result.
    GoodsNoteLines three = lineOf(k, 3, 3, 0, 3);
    WriteResult told;
    EXPECT_FALSE(three.commitAmount(0, QStringLiteral("100"), told));
    EXPECT_TRUE(told.notes.isEmpty());
    EXPECT_EQ(three.cell(0, c.rate), QStringLiteral("33.33"));
    EXPECT_EQ(three.cell(0, c.amount), QStringLiteral("100.00"));

    // The grid asks the callback for the factor of the row's product. Product 7 has 2.5, so
    // accepting 10 gives a second quantity of 25, written without padding.
    GoodsNoteLines second = lineOf(k, 10, 10, 0, 0);
    second.unitConv = [](long long prdId) { return prdId == 7 ? 2.5 : 0.0; };
    EXPECT_FALSE(second.commitQuantity(0, c.accepted, QStringLiteral("10")));
    EXPECT_EQ(second.cell(0, c.second), QStringLiteral("25"));

    // The process window takes a rate of 0 and says why a negative is refused.
    const GoodsNoteKind& p = kindOf(172);
    GoodsNoteLines proc = lineOf(p, 4, 4, 0, 4);
    EXPECT_FALSE(proc.commitRate(0, QStringLiteral("0")));
    EXPECT_EQ(test::refusalText(proc.commitRate(0, QStringLiteral("-1"))),
              QStringLiteral("Rate is negative...!"));

    // An amount over an accepted quantity of 0 is taken, the rate stays, and
    // the failed division is told as the routine's error handler tells it.
    struct OverNothing {
        const char *typed, *amount, *told;
    };
    // The two texts differ by dividend: 100 over 0 is told as a division by zero, 0 over 0 as an
    // overflow. In both cases the typed amount is kept and padded to two decimals.
    const OverNothing overNothing[] = {{"100", "100.00", "(Qty) Division by zero 11 Halcyra"},
                                       {"0", "0.00", "(Qty) Overflow 6 Halcyra"}};
    for (const auto& [typed, amount, told] : overNothing) {
        GoodsNoteLines none = lineOf(p, 4, 4, 4, 0);
        none.setCell(0, p.col.rate, QStringLiteral("2.00"));
        WriteResult division;
        // The trouble is reported through the write result and not as a refusal, so a caller that
        // looks only at the return value misses it. The rate was set to 2.00 beforehand to show
        // that the failed division does not overwrite it.
        EXPECT_FALSE(none.commitAmount(0, QString::fromLatin1(typed), division));
        EXPECT_EQ(none.cell(0, p.col.rate), QStringLiteral("2.00"));
        EXPECT_EQ(none.cell(0, p.col.amount), QString::fromLatin1(amount));
        // An assertion that stops the test, since the lines after it index the first note.
        ASSERT_EQ(division.notes.size(), 1) << typed;
        EXPECT_EQ(division.notes[0].text, QString::fromLatin1(told));
        EXPECT_EQ(division.notes[0].title, QStringLiteral("Information message"));
    }
}

// A rate typed with more decimals than the line shows: the amount is the
// shown rate times the accepted quantity, so that the line reads right and
// the note's total is the sum of what its lines offer.
TEST(GoodsNoteRules, AmountWorkedFromTheRateAsShown) {
    // Both kinds must agree here. Typed 2.335 is shown as 2.34, and three of those make 7.02;
    // multiplying the typed rate first would give 7.005, which cannot round to 7.02. The total is
    // compared with the product of the cells as they read, and the empty row after the line adds
    // nothing to it.
    for (int docId : {125, 172}) {
        const GoodsNoteKind& k = kindOf(docId);
        const GoodsNoteColumns& c = k.col;
        GoodsNoteLines l = lineOf(k, 3, 3, 0, 3);
        EXPECT_FALSE(l.commitRate(0, QStringLiteral("2.335")));
        EXPECT_EQ(l.cell(0, c.rate), QStringLiteral("2.34")) << docId;
        EXPECT_EQ(l.cell(0, c.amount), QStringLiteral("7.02")) << docId;
        EXPECT_EQ(l.amountTotal(), Money::fromDouble(l.number(0, c.accepted) * l.number(0, c.rate)))
            << docId;
    }
}

TEST(GoodsNoteRules, PackCountGivesTheQuantities) {
    const GoodsNoteKind& k = kindOf(125);
    const GoodsNoteColumns& c = k.col;
    GoodsNoteLines l = lineOf(k, -1, -1, -1, -1);
    // The packing method is set before the count is committed; the size of a pack is not looked up
    // by the grid but passed in by the caller.
    l.setCell(0, c.packId, QStringLiteral("2"));
    // Four packs of 12.5 make 50. Challan and received both take it, challan as plain "50" and
    // received padded to the row's decimals, so the two cells must be compared as numbers and not
    // as text.
    EXPECT_FALSE(l.commitPacks(0, QStringLiteral("4"), 12.5));
    EXPECT_EQ(l.cell(0, c.pack), QStringLiteral("4.00"));
    EXPECT_EQ(l.cell(0, c.challan), QStringLiteral("50"));
    EXPECT_EQ(l.cell(0, c.received), QStringLiteral("50.000"));
    EXPECT_EQ(l.cell(0, c.packQty), QStringLiteral("12.5"));

    // No pack row of the method: nothing per pack.
    EXPECT_FALSE(l.commitPacks(0, QStringLiteral("4"), 0));
    EXPECT_EQ(l.cell(0, c.challan), QStringLiteral("0"));
    EXPECT_EQ(l.cell(0, c.packQty), QString());

    const std::optional<Refusal> negative = l.commitPacks(0, QStringLiteral("-1"), 12.5);
    EXPECT_TRUE(negative);
    EXPECT_EQ(test::refusalText(negative), QStringLiteral("Please enter positive value"));
    EXPECT_EQ(negative->message.title, QStringLiteral("Information message"));
}

TEST(GoodsNoteRules, APackingChosenKeepsTheQuantitiesInStep) {
    // A line of 300 received, then a packing method chosen (12.5 a pack):
    // the received quantity follows the pack count, and what was accepted
    // never stays above it, so the rejected quantity is never negative.
    const GoodsNoteKind& k = kindOf(125);
    const GoodsNoteColumns& c = k.col;
    struct Case {
        const char* what;
        double rejected, accepted;
        const char* packs;  // empty: none typed yet
        const char *received, *rejectedAfter, *acceptedAfter;
    };
    // Received becomes packs times 12.5, accepted is capped at it, and rejected is the difference.
    // With 20 packs received is 250: an accepted 300 is cut to 250, but an accepted 200 stays and
    // the rejection turns from 100 into 50. With 40 packs received is 500, accepted stays at 300
    // and rejected grows to 200. A missing count works as 0 packs.
    for (const Case& cs : {Case{"no pack count", 0, 300, "", "0.000", "0.000", "0.000"},
                           Case{"fewer packs", 0, 300, "20", "250.000", "0.000", "250.000"},
                           Case{"part rejected", 100, 200, "20", "250.000", "50.000", "200.000"},
                           Case{"more packs", 0, 300, "40", "500.000", "200.000", "300.000"}}) {
        SCOPED_TRACE(cs.what);
        GoodsNoteLines l = lineOf(k, 300, 300, cs.rejected, cs.accepted);
        l.setCell(0, c.rate, QStringLiteral("2"));
        l.setCell(0, c.pack, QString::fromLatin1(cs.packs));
        l.setCell(0, c.packId, QStringLiteral("2"));
        l.refreshPackQuantities(0, 12.5, true);
        EXPECT_EQ(l.cell(0, c.received), QString::fromLatin1(cs.received));
        EXPECT_EQ(l.cell(0, c.rejected), QString::fromLatin1(cs.rejectedAfter));
        EXPECT_EQ(l.cell(0, c.accepted), QString::fromLatin1(cs.acceptedAfter));
        // The amount has to follow an accepted quantity that was cut by the rule and not typed: at
        // rate 2, cutting 300 to 250 must bring the amount to 500.
        EXPECT_EQ(l.number(0, c.amount), 2 * l.number(0, c.accepted));
        // Accepted and rejected add up to what was received.
        if (l.number(0, c.accepted) > 0) {
            EXPECT_FALSE(l.checkRow(0));
        }
    }
    // The challan typed after a reset leaves no negative rejection behind.
    GoodsNoteLines l = lineOf(k, 300, 300, 0, 300);
    l.setCell(0, c.packId, QStringLiteral("2"));
    l.refreshPackQuantities(0, 12.5, true);
    EXPECT_FALSE(l.commitQuantity(0, c.challan, QStringLiteral("300")));
    EXPECT_EQ(l.cell(0, c.rejected), QStringLiteral("0.000"));
}

TEST(GoodsNoteRules, RowCheckAndAcceptedQuantity) {
    const GoodsNoteKind& k = kindOf(125);
    struct Case {
        double received, rejected, accepted;
        const char* message;  // empty: the row may be left
    };
    // In the first case 2 + 7 is 9 and not 10. In the third, 0 + 0 does not match 10 either, yet
    // the message is about the zero acceptance, so that reason takes precedence. In the last, 0.1
    // + 0.2 is slightly more than 0.3 in binary, and a direct comparison of doubles would refuse a
    // correct row.
    for (const Case& cs : {Case{10, 2, 7, "Total Quantity is not matching."}, Case{10, 2, 8, ""},
                           Case{10, 0, 0, "Accepted Quantity should not be zero."},
                           // Compared at the row's three decimals.
                           Case{0.3, 0.1, 0.2, ""}}) {
        GoodsNoteLines l = lineOf(k, 10, cs.received, cs.rejected, cs.accepted);
        const std::optional<Refusal> a = l.checkRow(0);
        EXPECT_EQ(test::refusalText(a), QString::fromLatin1(cs.message))
            << cs.received << cs.accepted;
        // Checked apart from the text, because a refusal without a message would also give an
        // empty string.
        EXPECT_EQ(!a, *cs.message == 0);
        if (a) {
            EXPECT_EQ(a->message.title, QStringLiteral("Validation message"));
        }
    }
    // A grid with nothing entered may be left freely, but it does not count as having an accepted
    // quantity; the two questions are separate.
    GoodsNoteLines none(k);
    EXPECT_FALSE(none.checkRow(0));
    EXPECT_FALSE(none.HasAcceptedQty());
    GoodsNoteLines some = lineOf(k, 10, 10, 0, 10);
    EXPECT_TRUE(some.HasAcceptedQty());
    // With the quality check on, the QC department enters the acceptance later.
    GoodsNoteLines qc = lineOf(k, 10, 10, 0, 0);
    // These are the quantities 10, 0 and 0 that the case above refuses; this setting alone lets
    // the row pass.
    qc.settings.intQCOn = 1;
    EXPECT_FALSE(qc.checkRow(0));
}

TEST(GoodsNoteRules, RemovingARowKeepsTheNumbers) {
    GoodsNoteLines l(kindOf(126));
    l.setRows(5);
    for (int r = 0; r < 4; ++r) l.setCell(r, 1, QStringLiteral("P%1").arg(r + 1));
    // Taking out P2 moves P3 and P4 up and leaves the empty fifth row as the fourth. Column 0 does
    // not travel with the products: the row now holding P3 reads 2, its position, so the numbering
    // has no gap.
    l.removeRow(1);
    ASSERT_EQ(l.rows(), 4);
    EXPECT_EQ(l.cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(l.cell(1, 1), QStringLiteral("P3"));
    EXPECT_EQ(l.cell(2, 1), QStringLiteral("P4"));
    EXPECT_EQ(l.cell(3, 1), QString());
}

TEST(GoodsNoteKinds, FiveQuantityOnlyNotesShareOneLayout) {
    struct Row {
        int docId;
        const char *form, *caption;
    };
    for (const Row& r :
         {Row{127, "frmGRNReSale", "ReSale GRN"}, Row{168, "frmGRNSalRet", "Sales Return GRN"},
          Row{166, "frmGRNVendor", "Vendor Return GRN"}, Row{169, "frmGRNNonMst", "Non Master GRN"},
          Row{167, "frmGRNOnLoan", "On Loan GRN"}}) {
        SCOPED_TRACE(r.docId);
        const GoodsNoteKind& k = kindOf(r.docId);
        EXPECT_EQ(k.form, GoodsNoteForm::QuantityOnly);
        EXPECT_EQ(k.formName, QString::fromLatin1(r.form));
        EXPECT_EQ(k.caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(k.col.count, 13);
        EXPECT_EQ(k.col.accepted, 7);
        EXPECT_EQ(k.col.prdId, 9);
        EXPECT_EQ(k.col.decimals, 12);
        // An index of -1 marks a column that the layout does not have, so code shared between
        // kinds must test for it before addressing a cell.
        EXPECT_EQ(k.col.rate, -1);
        // Twelve separators make thirteen headings, which keeps the header text in step with the
        // column count of 13.
        EXPECT_EQ(k.gridFormat.count(QLatin1Char('|')), 12);
        EXPECT_EQ(k.linkTextsAsPicked, r.docId == 167);
        EXPECT_EQ(k.commands.size(), 1);
    }
}

// A line loaded from a link with challan, received and accepted 10.
TEST(GoodsNoteRules, AQuantityOnlyLineFollowsItsQuantities) {
    const GoodsNoteKind& k = kindOf(127);
    const GoodsNoteColumns& c = k.col;
    GoodsNoteLines l = lineOf(k, 10, 10, 0, 10);
    // Replaces the three decimals set by lineOf, so cells rewritten from here on show two.
    l.setCell(0, c.decimals, QStringLiteral("2"));
    l.setCell(0, c.balance, QStringLiteral("10"));
    l.linked = true;
    auto cells = [&] {
        return QStringList{l.cell(0, c.challan), l.cell(0, c.received), l.cell(0, c.rejected),
                           l.cell(0, c.accepted)};
    };
    // Each step starts from the last. Rejecting 3 of 10 accepts 7. Receiving 8 keeps that 7 and
    // makes the rejection 8 - 7 = 1, where kind 125 would leave the rejection alone. A challan of
    // 5 then caps received and accepted at 5 and leaves nothing rejected.
    EXPECT_FALSE(l.commitQuantity(0, c.rejected, QStringLiteral("3")));
    EXPECT_EQ(cells(), (QStringList{"10", "10", "3.00", "7.00"}));
    EXPECT_FALSE(l.commitQuantity(0, c.received, QStringLiteral("8")));
    EXPECT_EQ(cells(), (QStringList{"10", "8.00", "1.00", "7.00"}));
    EXPECT_FALSE(l.commitQuantity(0, c.challan, QStringLiteral("5")));
    EXPECT_EQ(cells(), (QStringList{"5.00", "5.00", "0.00", "5.00"}));
    const std::optional<Refusal> over = l.commitQuantity(0, c.challan, QStringLiteral("11"));
    EXPECT_TRUE(over);
    EXPECT_EQ(test::refusalText(over),
              QStringLiteral("Quantity can not be more than balance quantity."));
    // The title has a capital M here, while the row check's title has a small one; the comparison
    // is exact, so the two are not interchangeable.
    EXPECT_EQ(over->message.title, QStringLiteral("Validation Message"));
    const std::optional<Refusal> negative = l.commitQuantity(0, c.rejected, QStringLiteral("-2"));
    EXPECT_TRUE(negative);
    EXPECT_TRUE(test::refusalText(negative).isEmpty());
    // Neither refused entry, the challan of 11 nor the rejection of -2, has changed any of the
    // four cells.
    EXPECT_EQ(cells(), (QStringList{"5.00", "5.00", "0.00", "5.00"}));
    // An empty rejected quantity is 0: everything received is accepted.
    EXPECT_FALSE(l.commitQuantity(0, c.rejected, QString()));
    EXPECT_EQ(l.cell(0, c.accepted), QStringLiteral("5.00"));

    // Fractions that do not add up in binary still match at the row's decimals.
    GoodsNoteLines f = lineOf(k, 3.3, 3.3, -1, -1);
    f.setCell(0, c.decimals, QStringLiteral("2"));
    ASSERT_FALSE(f.commitQuantity(0, c.rejected, QStringLiteral("1.10")));
    EXPECT_FALSE(f.checkRow(0));

    // A challan quantity alone does not complete a line: the entry is taken, but the row cannot be
    // left while nothing is accepted.
    GoodsNoteLines three = lineOf(k, -1, -1, -1, -1);
    EXPECT_FALSE(three.commitQuantity(0, c.challan, QStringLiteral("10")));
    EXPECT_EQ(three.cell(0, c.challan), QStringLiteral("10.000"));
    const std::optional<Refusal> empty = three.checkRow(0);
    EXPECT_EQ(test::refusalText(empty), QStringLiteral("Accepted Quantity should not be zero."));
    EXPECT_EQ(empty->message.title, QStringLiteral("Validation message"));
}

// A bill of three inputs (its own line numbers 5, 7 and 9), output 100:
// the lines take the inputs, and the header quantity rescales them.
TEST(GoodsNoteBill, LinesOfABillFollowTheHeaderQuantity) {
    GoodsNoteLines lines(kindOf(172));
    const GoodsNoteColumns& c = lines.col();
    // Each input gives its line number, product id, code, name, decimals and quantity, with the
    // unit name last. The third has 0 decimals, yet its 250 is shown below as "250.00", so 0 falls
    // back to two places.
    lines.fillFromBill({{5, 11, "S1", "STEEL", 2, 40, 3, "KGS"},
                        {7, 12, "P1", "PAINT", 3, 2.5, 4, "LTR"},
                        {9, 13, "W1", "WIRE", 0, 250, 3, "KGS"}});
    ASSERT_EQ(lines.rows(), 4);
    // Lines from the bill keep the bill's own numbers, while the empty row after them is numbered
    // by position, so column 0 is neither continuous nor usable as a row index.
    EXPECT_EQ(lines.cell(0, 0), QStringLiteral("5"));
    EXPECT_EQ(lines.cell(2, 0), QStringLiteral("9"));
    EXPECT_EQ(lines.cell(3, 0), QStringLiteral("4"));  // the empty row after them
    EXPECT_EQ(lines.cell(1, c.name), QStringLiteral("PAINT"));
    EXPECT_EQ(lines.cell(1, c.unit), QStringLiteral("LTR"));
    EXPECT_EQ(lines.cell(1, c.prdId), QStringLiteral("12"));
    for (int column : {c.challan, c.received, c.accepted})
        EXPECT_EQ(lines.cell(1, column), QStringLiteral("2.500"));
    EXPECT_EQ(lines.cell(1, c.rejected), QStringLiteral("0.000"));
    EXPECT_EQ(lines.cell(2, c.challan), QStringLiteral("250.00"));

    // Received and accepted follow the challan quantity where they were 0
    // or above it; a line typed by hand keeps its quantities.
    lines.setCell(0, c.received, QStringLiteral("0"));
    lines.setCell(0, c.accepted, QStringLiteral("0"));
    lines.setCell(1, c.received, QStringLiteral("3"));
    lines.setCell(1, c.accepted, QStringLiteral("3"));
    lines.setCell(2, c.received, QStringLiteral("300"));
    lines.setCell(2, c.accepted, QStringLiteral("200"));
    const int typed = lines.rows() - 1;
    lines.setCell(typed, c.prdId, QStringLiteral("14"));
    for (int column : {c.challan, c.received, c.accepted})
        lines.setCell(typed, column, QStringLiteral("7"));
    // Gives the typed line an empty row after it, as a line completed by hand would have.
    lines.appendRow();
    lines.rescaleToBill(150, 100);
    struct Want {
        int row;
        const char *challan, *received, *accepted, *rejected;
    };
    for (const Want& w :
         {Want{0, "60.00", "60.00", "60.00", "0.00"}, Want{1, "3.750", "3", "3", "0.000"},
          Want{2, "375.00", "300", "200", "100.00"}, Want{3, "7", "7", "7", ""}}) {
        SCOPED_TRACE(w.row);
        EXPECT_EQ(lines.cell(w.row, c.challan), QString::fromLatin1(w.challan));
        EXPECT_EQ(lines.cell(w.row, c.received), QString::fromLatin1(w.received));
        EXPECT_EQ(lines.cell(w.row, c.accepted), QString::fromLatin1(w.accepted));
        EXPECT_EQ(lines.cell(w.row, c.rejected), QString::fromLatin1(w.rejected));
    }
    // Scaling starts from the bill's own quantity and not from the cell: 250 times 50 / 100 is
    // 125, whereas halving the present 375 would give 187.50. Repeated changes of the header
    // quantity therefore do not pile up. Received 300 and accepted 200 now lie above the challan
    // and are both brought down to it.
    lines.rescaleToBill(50, 100);
    EXPECT_EQ(lines.cell(2, c.received), QStringLiteral("125.00"));
    EXPECT_EQ(lines.cell(2, c.accepted), QStringLiteral("125.00"));
    EXPECT_EQ(lines.cell(2, c.rejected), QStringLiteral("0.00"));

    // A bill without output quantity scales nothing.
    lines.rescaleToBill(80, 0);
    EXPECT_EQ(lines.cell(0, c.challan), QStringLiteral("20.00"));
}

TEST(GoodsNoteBill, TheQuantityToReturnFollowsTheAcceptedQuantity) {
    GoodsNoteLines lines = lineOf(kindOf(172), 100, 100, 0, 100);
    const GoodsNoteColumns& c = lines.col();
    lines.bomRatio = [](long long prdId) { return prdId == 7 ? BomRatio{100, 250} : BomRatio{}; };
    // The proposal is 100 / 250 = 0.4, the quantity for one accepted piece. It is not multiplied
    // by the 100 already accepted; that happens only when a quantity is committed next.
    lines.proposeReturn(0, 30, QStringLiteral("CASTING"), {100, 250});
    EXPECT_EQ(lines.cell(0, c.returnName), QStringLiteral("CASTING"));
    EXPECT_EQ(lines.cell(0, c.returnPrdId), QStringLiteral("30"));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("0.4000"));

    // Whichever quantity is typed, the return follows the accepted quantity that results, times
    // 0.4: received 50 gives 20, rejecting 10 of them leaves 40 and gives 16, accepting 45 gives
    // 18, and a challan of 25 caps accepted at 25 and gives 10. Only the directly typed acceptance
    // writes the result without its four decimals.
    EXPECT_FALSE(lines.commitQuantity(0, c.received, QStringLiteral("50")));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("20.0000"));
    EXPECT_FALSE(lines.commitQuantity(0, c.rejected, QStringLiteral("10")));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("16.0000"));
    EXPECT_FALSE(lines.commitQuantity(0, c.accepted, QStringLiteral("45")));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("18"));
    EXPECT_FALSE(lines.commitQuantity(0, c.challan, QStringLiteral("25")));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("10.0000"));

    // No bill takes the product in: the quantity to return stays.
    lines.setCell(0, c.prdId, QStringLiteral("8"));
    EXPECT_FALSE(lines.commitQuantity(0, c.rejected, QStringLiteral("5")));
    EXPECT_EQ(lines.cell(0, c.returnQty), QStringLiteral("10.0000"));
}

TEST(GoodsNoteConversion, TheConvertedQuantityTurnsTheFirstQuantitiesOnYes) {
    const QString question =
        QStringLiteral("Do you want to convert first quantity as per conversion factor 12 ?");
    struct Case {
        const char* name;
        const char* factor;
        MsgAnswer answer;
        const char* first;  // challan, received and accepted after it
        const char* rejected;
        QStringList texts;
    };
    // On yes, 60 / 12 = 5 replaces all three quantities and clears the rejection. On no they stay.
    // With a factor of 0 the question is still asked first, and only a yes leads to the message
    // that there is no conversion, with the quantities left alone.
    const QList<Case> cases = {
        {"yes", "12", MsgAnswer::Yes, "5.000", "0", {question}},
        {"no", "12", MsgAnswer::No, "8.000", "1", {question}},
        {"yes without a factor",
         "0",
         MsgAnswer::Yes,
         "8.000",
         "1",
         {QStringLiteral("Do you want to convert first quantity as per conversion factor 0 ?"),
          kNoConversionMessage}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GoodsNoteLines lines = lineOf(kindOf(126), 8, 8, 1, 7);
        const GoodsNoteColumns& c = lines.col();
        // Padded by hand so that one expected text fits all three columns whether or not the
        // commit rewrites them. The rejection of 1 is there to show that a yes resets it.
        lines.setCell(0, c.challan, QStringLiteral("8.000"));
        lines.setCell(0, c.received, QStringLiteral("8.000"));
        lines.setCell(0, c.accepted, QStringLiteral("8.000"));
        lines.setCell(0, c.unitConv, QString::fromLatin1(k.factor));
        ScriptedPrompter prompter;
        prompter.answer(k.answer);
        EXPECT_FALSE(lines.commitConverted(0, QStringLiteral("60"), prompter));
        EXPECT_EQ(prompter.texts(), k.texts);
        for (int column : {c.challan, c.received, c.accepted})
            EXPECT_EQ(lines.cell(0, column), QString::fromLatin1(k.first));
        EXPECT_EQ(lines.cell(0, c.rejected), QString::fromLatin1(k.rejected));
        // The typed converted quantity is kept whatever the answer, with two decimals even though
        // the row has three.
        EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("60.00"));
    }

    // Nothing converted is refused without a word; a later accepted
    // quantity ties the converted one to it again.
    GoodsNoteLines lines = lineOf(kindOf(126), 8, 8, 0, 8);
    const GoodsNoteColumns& c = lines.col();
    lines.setCell(0, c.decimals, QStringLiteral("2"));
    lines.setCell(0, c.unitConv, QStringLiteral("12"));
    // No answer is scripted, as the 0 must be refused before any question is put.
    ScriptedPrompter prompter;
    EXPECT_TRUE(lines.commitConverted(0, QStringLiteral("0"), prompter));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Typing an accepted quantity overwrites the converted one with 4 times 12, this time at the
    // row's own decimals.
    EXPECT_FALSE(lines.commitQuantity(0, c.accepted, QStringLiteral("4")));
    EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("48.00"));
}

// Taking a line out of a return note works out the converted quantity of
// the line moved up from its accepted quantity, even one typed over.
TEST(GoodsNoteConversion, ALineTakenOutTiesTheNextLinesConvertedQuantityAgain) {
    GoodsNoteLines lines = lineOf(kindOf(126), 8, 8, 0, 8);
    const GoodsNoteColumns& c = lines.col();
    // Fills the empty row left by lineOf with a copy of the first line. The factor is set on this
    // second line only, so a converted quantity after the removal can come only from the line that
    // moved up.
    for (int column : {c.prdId, c.decimals, c.challan, c.received, c.rejected, c.accepted})
        lines.setCell(1, column, lines.cell(0, column));
    lines.setCell(1, c.accepted, QStringLiteral("4"));
    lines.setCell(1, c.unitConv, QStringLiteral("12"));
    lines.appendRow();
    ScriptedPrompter prompter;
    // A no keeps accepted at 4, so the converted 60 no longer agrees with 4 times 12 and a
    // recalculation will show.
    prompter.answer(MsgAnswer::No);
    EXPECT_FALSE(lines.commitConverted(1, QStringLiteral("60"), prompter));
    EXPECT_EQ(lines.cell(1, c.converted), QStringLiteral("60.00"));
    lines.removeRow(0);
    EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("48.000"));
    // The row that moves up now is the empty one. Its converted cell must be blank, not 0 and not
    // a leftover 48.000.
    lines.removeRow(0);
    EXPECT_EQ(lines.cell(0, c.converted), QString());
}

}  // namespace goods_note_test
}  // namespace hal::inventory
