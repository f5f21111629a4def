// The bill-of-material production window's headless side: a chosen bill's
// lines, the quantity rules, lines typed by hand, and a saved document read
// back.
#include <gtest/gtest.h>

#include "production/bom_document.h"
#include "production_fixture.h"
#include "refusals.h"

namespace hal::production {
namespace {

class BomDocumentTest : public ProductionTest {
  protected:
    // Bill 1: 10 brackets from 4 rods at 4 and 2.5 bolts at rate 0.
    void billOfBrackets() {
        addBill(1, day(4, 1), kBracket, 10, kRod, 4);
        exec(mst(),
             QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                            "IPUnitId, Rate) values (2, 1, 2, ?, 2.5, 3, 0)"),
             {kBolt});
        exec(mst(), QStringLiteral("Update PrdMst set PrdExt1 = '003' where PrdId = ?"),
             {kBracket});
    }
    QList<double> quantities(const QList<BomGridLine>& lines) {
        QList<double> out;
        for (const BomGridLine& l : lines) out << l.line.qty;
        return out;
    }
};

TEST_F(BomDocumentTest, ABillGivesTheInputsOfOneOutputQuantity) {
    billOfBrackets();
    const std::optional<BomPick> pick = readBomPick(*session, 1);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->outPrdId, kBracket);
    EXPECT_EQ(pick->outName, QStringLiteral("BRACKET"));
    EXPECT_EQ(pick->opQty, 10);
    EXPECT_EQ(pick->qtyDecimals, 3);
    ASSERT_EQ(pick->lines.size(), 2);
    const BomGridLine& rod = pick->lines[0];
    EXPECT_EQ(rod.code, QStringLiteral("SR"));
    EXPECT_EQ(rod.unitName, QStringLiteral("NOS"));
    EXPECT_EQ(rod.line.qty, 4);
    EXPECT_EQ(rod.line.perBatch, 4);
    EXPECT_EQ(rod.line.amount, 16);
    // A rate of 0 on the bill enters as 1.
    const BomGridLine& bolt = pick->lines[1];
    EXPECT_EQ(bolt.line.srNo, 2);
    EXPECT_EQ(bolt.line.rate, 1);
    EXPECT_EQ(bolt.line.amount, 2.5);
    // A bill without inputs is not taken.
    exec(mst(),
         QStringLiteral("Insert into BOM1 (BOM1Id, NewId, DocPref, DocNo, DocDate, "
                        "OPPrdId, OpQty, OPUnitId) values (7, ?, '', 7, ?, ?, 5, 3)"),
         {companyId, day(4, 1), kNut});
    EXPECT_FALSE(readBomPick(*session, 7));
}

TEST_F(BomDocumentTest, BatchesAndQuantityScaleTheLines) {
    billOfBrackets();
    QList<BomGridLine> lines = readBomPick(*session, 1)->lines;
    scaleByBatches(lines, 3);
    EXPECT_EQ(quantities(lines), (QList<double>{12, 7.5}));
    EXPECT_EQ(bomNet(lines), 48 + 7.5);
    // 28 of an output quantity of 10: 28 x 4 / 10 and 28 x 2.5 / 10.
    scaleByQuantity(lines, 28, 10);
    EXPECT_EQ(quantities(lines), (QList<double>{11.2, 7}));
    EXPECT_EQ(lines[0].line.amount, 44.8);
    // One third of a batch keeps two decimals.
    scaleByQuantity(lines, 1, 3);
    EXPECT_EQ(quantities(lines), (QList<double>{1.33, 0.83}));
}

TEST_F(BomDocumentTest, LinesTypedByHand) {
    exec(mst(),
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                        "SalRate) values (1, ?, ?, '1', ?, 6.5)"),
         {companyId, kNut, day(4, 1)});
    QList<BomGridLine> lines;
    BomLineEntry e(*session, lines);
    e.docDate = day(5, 1);
    // By name: quantity 1 at the sale rate of the date; without one, 0.
    ASSERT_FALSE(e.productByName(0, QStringLiteral(" nut ")));
    ASSERT_FALSE(e.productByName(1, QStringLiteral("BOLT")));
    EXPECT_EQ(lines[0].line.rate, 6.5);
    EXPECT_EQ(lines[0].line.amount, 6.5);
    EXPECT_EQ(lines[1].line.rate, 0);
    // The name shows as typed, the code from the master.
    EXPECT_EQ(lines[0].name, QStringLiteral(" nut "));
    EXPECT_EQ(lines[0].code, QStringLiteral("NT"));
    // By code the quantity stays empty; the code shows as typed, the name
    // from the master.
    ASSERT_FALSE(e.productByCode(2, QStringLiteral("sr")));
    EXPECT_EQ(lines[2].line.prdId, kRod);
    EXPECT_EQ(lines[2].line.qty, 0);
    EXPECT_EQ(lines[2].code, QStringLiteral("sr"));
    EXPECT_EQ(lines[2].name, QStringLiteral("STEEL ROD"));
    EXPECT_EQ(lines[2].line.srNo, 3);
    const std::optional<Refusal> zz = e.productByCode(3, QStringLiteral("ZZ"));
    EXPECT_TRUE(zz);
    EXPECT_EQ(test::refusalText(zz), kNoProductWithCode);
    EXPECT_EQ(lines.size(), 3);
    // An amount gives the rate; 0 is refused without a word.
    ASSERT_TRUE(e.commitQty(2, QStringLiteral("4")));
    ASSERT_TRUE(e.commitAmount(2, QStringLiteral("10")));
    EXPECT_EQ(lines[2].line.rate, 2.5);
    // A rate of more decimals gives its amount before it is shown rounded.
    ASSERT_TRUE(e.commitRate(2, QStringLiteral("1.005")));
    EXPECT_EQ(lines[2].line.amount, 4.02);
    prompter().clear();
    EXPECT_FALSE(e.commitRate(2, QStringLiteral("0")));
    EXPECT_FALSE(e.commitQty(2, QStringLiteral("")));
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_TRUE(e.commitUnit(2, QStringLiteral("KGS")));
    // Removing a line leaves the serials where they stand.
    e.remove(0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].line.prdId, kBolt);
    EXPECT_EQ(lines[0].line.srNo, 1);
    EXPECT_EQ(lines[1].line.srNo, 2);
    EXPECT_EQ(bomDocLines(lines).size(), 2);
}

TEST_F(BomDocumentTest, ASavedIssueIsShownAsSaved) {
    billOfBrackets();
    BomDocument d;
    d.docId = kBomIssueKind;
    d.docPref = QStringLiteral("IB");
    d.docNo = QStringLiteral("4");
    d.docDate = day(5, 10);
    d.partyId = kPartyId;
    d.bomId = 1;
    d.outPrdId = kBracket;
    d.batchNo = QStringLiteral("B7");
    d.batchSize = 2;
    d.qtyProduced = 20;
    d.qtyRejected = 1.5;
    d.qty = 18.5;
    d.rate = 3;
    d.remark = QStringLiteral("shift 2");
    QList<BomGridLine> lines = readBomPick(*session, 1)->lines;
    scaleByBatches(lines, 2);
    d.lines = bomDocLines(lines);
    const PdnSaved saved = showTold(SaveBomIssue(*session, d, 0));
    ASSERT_TRUE(saved.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    WriteResult notes;
    EXPECT_FALSE(ShowBomDocument(*session, kBomReceiptKind, saved.spId, notes));
    const std::optional<BomShown> shown =
        ShowBomDocument(*session, kBomIssueKind, saved.spId, notes);
    EXPECT_TRUE(notes.notes.isEmpty());
    ASSERT_TRUE(shown);
    const BomDocument& s = shown->doc;
    EXPECT_EQ(s.docPref, QStringLiteral("IB"));
    EXPECT_EQ(shown->docNo, 4);
    EXPECT_EQ(s.bomId, 1);
    EXPECT_EQ(s.outPrdId, kBracket);
    EXPECT_EQ(shown->productName, QStringLiteral("BRACKET"));
    EXPECT_EQ(shown->partyCode, QStringLiteral("AW"));
    EXPECT_EQ(s.batchNo, QStringLiteral("B7"));
    EXPECT_EQ(s.batchSize, 2);
    EXPECT_EQ(s.qtyProduced, 20);
    EXPECT_EQ(s.qtyRejected, 1.5);
    EXPECT_EQ(s.rate, 3);
    EXPECT_EQ(s.remark, QStringLiteral("shift 2"));
    EXPECT_EQ(shown->opQty, 10);
    ASSERT_EQ(shown->lines.size(), 2);
    EXPECT_EQ(quantities(shown->lines), (QList<double>{8, 5}));
    EXPECT_EQ(shown->lines[1].line.perBatch, 2.5);
    EXPECT_EQ(shown->lines[1].line.rate, 1);
    EXPECT_EQ(shown->lines[0].name, QStringLiteral("STEEL ROD"));
    EXPECT_FALSE(shown->autoEntry);
}

}  // namespace
}  // namespace hal::production
