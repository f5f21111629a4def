// A purchase bill built from pending links: the ticked lines with their own
// products' rates, the rates of an order or of a document behind them (the
// origin as many link steps back as the kind says), the header references
// of the first line's own source, and the stock box of a goods note.
#include <gtest/gtest.h>

#include "link_load_fixture.h"
#include "purchase/purchase_link_load.h"
#include "purchase/purchase_save.h"

using namespace hal;
using namespace hal::purchase;
using test::kChallan;
using test::kOrder;

namespace {

constexpr long long kReceipt = 30, kNoLines = 99;

class PurchaseLinkLoadTest : public test::LinkSourcesTest {
  protected:
    void SetUp() override {
        LinkSourcesTest::SetUp();
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (3, ?, 'VALVE 3', 'V3', 3)"),
             {companyId});
        // Duty (1), the cesses (7, 8) and CGST (2): each product its own.
        tax(1, 1, 10);
        tax(2, 1, 12);
        tax(2, 7, 2);
        tax(2, 8, 1);
        tax(2, 2, 6);
        exec(dat(), QStringLiteral("Update SPOrdDet set Disc1Rate = 5, ExRate = 2, HECessRate = 1 "
                                   "where PrdId = 2"));
        exec(dat(), QStringLiteral("Update SP set PackChrgRate = 2.5, ETRate = 1.5 where SPId = ?"),
             {kChallan});
        // A goods receipt (kind 166) of the party whose header carries its
        // own DC, and an offer of a document without lines.
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "DcNo, DcDate, PONo, PODate, LRNo, LRDate, VehNo, IdMark1, IdMark2) "
                            "values (?, 166, ?, ?, 'GR ', 7, '2023-05-02', 'D-55', '2023-05-01', "
                            "'PO-3', '2023-04-15', 'LR-9', '2023-05-03', 'KA01', 'JOB-2', 'RED')"),
             {kReceipt, companyId, yearId});
        exec(dat(),
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) values "
                            "(3, ?, 1, 1, 6, 11)"),
             {kReceipt});
        offer(3, 7, "1", kReceipt, 166, "GR ", 7, "2023-05-02");
        offer(4, 7, "1", kNoLines, 170, "PB", 1, "2023-05-02");
        ctx.billDate = QDate(2023, 5, 10);
    }
    void tax(long long prdId, int taxId, double pct) {
        exec(mst(),
             QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, "
                            "PrdTaxRate) values (?, ?, 0, ?, '2023-04-01', ?, ?)"),
             {++taxIds, companyId, prdId, taxId, pct});
    }
    // The load with what it tells shown on the prompter, as its window does.
    PurchaseLinkLoad load(const QList<QStringList>& rows) {
        WriteResult told;
        const PurchaseLinkLoad r = loadPurchaseLinkLines(*session, model, rows, ctx, told);
        told.show(prompter());
        return r;
    }

    PurchaseModel model;
    LinkLoadContext ctx;
    int taxIds = 0;
};

TEST_F(PurchaseLinkLoadTest, TickedRowsReplaceTheTypedLinesEachWithItsOwnProductsRates) {
    model.line(1).prdId = 2;
    model.line(1).qty = 1;
    QStringList unticked = picked(1, 9, 9, 4);
    unticked[5] = QStringLiteral("0");
    const PurchaseLinkLoad r = load({picked(1, 4.5, 0, 4), unticked, picked(2, 3, 75, 4)});
    ASSERT_EQ(r.loaded, 2);
    ASSERT_EQ(model.lineCount(), 2);
    const PurchaseLine& a = model.line(1);
    EXPECT_EQ(a.code, QStringLiteral("V1"));
    EXPECT_EQ(a.unit, QStringLiteral("NOS"));
    EXPECT_EQ(a.qty, 4.5);
    EXPECT_EQ(a.balQty, 4.5);
    EXPECT_EQ(a.rate, 1);  // an offer without a rate
    EXPECT_EQ(a.lnkNew2Id, 10);
    EXPECT_EQ(a.lnkNew1Id, 4);
    EXPECT_EQ(a.srcSrNo, QStringLiteral("1"));
    EXPECT_EQ(a.exRate, 10);
    EXPECT_EQ(a.cgstRate, 0);
    EXPECT_EQ(a.amount.toString(), QStringLiteral("4.95"));
    const PurchaseLine& b = model.line(2);
    EXPECT_EQ(b.exRate, 12);
    EXPECT_EQ(b.cess1Rate, 2);
    EXPECT_EQ(b.cess2Rate, 1);
    EXPECT_EQ(b.cgstRate, 6);
    EXPECT_EQ(b.taxType, QStringLiteral("VAT"));
    // 225 + duty 27 + cesses 0.54 and 0.27 + CGST 6 % of 252.81.
    EXPECT_EQ(b.amount.toString(), QStringLiteral("267.98"));
    EXPECT_EQ(model.footer.gross.toString(), QStringLiteral("272.93"));
    // A source without lines gives no rates and a bill kind is no goods note.
    EXPECT_EQ(r.srcDocId, 170);
    EXPECT_FALSE(r.goodsNote);

    // Nothing ticked: the typed lines go all the same.
    EXPECT_EQ(load({unticked}).loaded, 0);
    EXPECT_EQ(model.lineCount(), 0);
    EXPECT_TRUE(model.footer.gross.isZero());
}

TEST_F(PurchaseLinkLoadTest, AnOrderGivesEachLineItsRatesAndNamesTheLinesItLacks) {
    const PurchaseLinkLoad r =
        load({picked(1, 5, 38, 1), picked(3, 2, 10, 1), picked(2, 3, 70, 1)});
    ASSERT_EQ(r.loaded, 3);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Information of VALVE 3 not found in PO!")});
    EXPECT_EQ(model.line(1).rate, 40);
    EXPECT_EQ(model.line(1).exRate, 12);
    // The line the order lacks keeps what the offer and its product gave.
    EXPECT_EQ(model.line(2).rate, 10);
    EXPECT_EQ(model.line(2).exRate, 0);
    // The line after it is still found: its rate, discount, duty, cesses and
    // tax type, the whole line computed again.
    const PurchaseLine& l = model.line(3);
    EXPECT_EQ(l.rate, 75);
    EXPECT_EQ(l.discVal.toString(), QStringLiteral("11.25"));
    EXPECT_EQ(l.duty.toString(), QStringLiteral("25.65"));
    EXPECT_EQ(l.cess1Val.toString(), QStringLiteral("0.51"));
    EXPECT_EQ(l.taxType, QStringLiteral("CST"));
    EXPECT_EQ(l.taxTypeId, 2);
    EXPECT_EQ(l.cgstRate, 4);
    EXPECT_EQ(l.amount.toString(), QStringLiteral("249.78"));
    // The first order line gives the footer: CST at its rate, under the CST option.
    EXPECT_EQ(model.footer.etRate, 2.5);
    EXPECT_EQ(model.footer.aoRate, 4);
    EXPECT_EQ(model.footer.sTaxRate, 0);
    EXPECT_FALSE(model.footer.vat);
    EXPECT_EQ(model.footer.dutyRate, 12);
    // The order's number, date and job.
    EXPECT_EQ(r.header.orderNo.value_or(QString()), QStringLiteral("SO4"));
    EXPECT_EQ(r.header.orderDate.value_or(QDate()), QDate(2023, 4, 20));
    EXPECT_EQ(r.header.jobName.value_or(QString()), QStringLiteral("JOB-9"));
    EXPECT_FALSE(r.header.dcNo.has_value());
}

TEST_F(PurchaseLinkLoadTest, LinkStepsTakeTheRatesFromTheOriginAndTheReferencesFromTheSource) {
    // One step: the challan's own duty on every line and its packing rate.
    PurchaseLinkLoad r = load({picked(1, 5, 40, 2), picked(2, 3, 75, 2)});
    EXPECT_EQ(r.linkSteps, 0);
    EXPECT_EQ(model.line(1).exRate, 8);
    EXPECT_EQ(model.line(2).exRate, 8);
    EXPECT_EQ(model.line(2).duty.toString(), QStringLiteral("18.00"));
    EXPECT_EQ(model.footer.packRate, 2.5);
    EXPECT_EQ(model.footer.etRate, 1.5);
    EXPECT_TRUE(model.footer.vat);  // no sales tax on the challan: the option stays
    EXPECT_EQ(r.header.dcNo.value_or(QString()), QStringLiteral("DC8"));

    // Two steps: the order the challan was made from gives the rates; the
    // challan still gives the references.
    linkSteps(kPurchaseBillKind, 2);
    r = load({picked(1, 5, 38, 2)});
    EXPECT_EQ(r.linkSteps, 2);
    EXPECT_EQ(model.line(1).rate, 40);
    EXPECT_EQ(model.line(1).exRate, 12);
    EXPECT_EQ(model.footer.aoRate, 4);
    EXPECT_EQ(r.header.dcNo.value_or(QString()), QStringLiteral("DC8"));
    EXPECT_EQ(r.header.dcDate.value_or(QDate()), QDate(2023, 4, 25));
    EXPECT_EQ(r.srcDocId, 164);

    // Two steps from the order itself: nothing lies behind it, so no rates.
    r = load({picked(1, 5, 38, 1)});
    EXPECT_EQ(model.line(1).rate, 38);
    EXPECT_EQ(r.header.orderNo.value_or(QString()), QStringLiteral("SO4"));
}

TEST_F(PurchaseLinkLoadTest, ANewBillStoresTheSerialOfItsProductInTheOriginDocument) {
    // The order's offered lines and what the challan took of product 2.
    exec(dat(), QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, PrdId, SrNo) values "
                               "(1, 1, 1, 1), (2, 1, 2, 2)"));
    exec(dat(), QStringLiteral("Insert into LnkTrn3 (LnkTrn3Id, LnkTrn2Id, LnkTrn1Id, SrNo, PrdId, "
                               "Qty) values (1, 1, 1, 1, 2, 3)"));
    model.line(1).prdId = 2;
    model.line(1).lnkNew1Id = 2;  // the challan's offer
    model.line(1).srcSrNo = QStringLiteral("7");
    model.line(2).prdId = 1;  // typed
    model.line(2).srcSrNo = QStringLiteral("");
    struct Case {
        bool isNew;
        int steps;
        QStringList serials;
    };
    for (const Case& c :
         {Case{true, 2, {"2", "0"}}, Case{true, 1, {"7", ""}}, Case{false, 2, {"7", ""}}}) {
        WriteResult st;
        EXPECT_EQ(originSerials(*session, model, c.isNew, c.steps, st), c.serials)
            << c.isNew << c.steps;
        EXPECT_TRUE(st);
    }
}

TEST_F(PurchaseLinkLoadTest, AGoodsReceiptIsTheBillsGrnAndFixesTheStockBox) {
    const PurchaseLinkLoad r = load({picked(1, 6, 11, 3)});
    EXPECT_TRUE(r.goodsNote);
    const LinkedReferences& h = r.header;
    EXPECT_EQ(h.dcNo.value_or(QString()), QStringLiteral("GR7"));
    EXPECT_EQ(h.dcDate.value_or(QDate()), QDate(2023, 5, 2));
    EXPECT_EQ(h.lrNo.value_or(QString()), QStringLiteral("D-55"));
    EXPECT_EQ(h.lrDate.value_or(QDate()), QDate(2023, 5, 1));
    EXPECT_EQ(h.orderNo.value_or(QString()), QStringLiteral("PO-3"));
    EXPECT_EQ(h.orderDate.value_or(QDate()), QDate(2023, 4, 15));
    EXPECT_EQ(h.vehNo.value_or(QString()), QStringLiteral("KA01"));
    EXPECT_EQ(h.jobName.value_or(QString()), QStringLiteral("JOB-2"));
    EXPECT_EQ(h.colour.value_or(QString()), QStringLiteral("RED"));
}

}  // namespace
