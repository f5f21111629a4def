// An invoice built from earlier documents: picked link lines with their
// rates and the base document's footer, a sales order and a delivery
// challan by number, and a trading bill's purchase bill.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "link_load_fixture.h"
#include "sales/invoice_codes.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_link_load.h"
#include "sales/invoice_save.h"
#include "shown_after.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_link_load_test {

using test::kChallan;
using test::kOrder;
using test::kParty;

class LinkLoad : public test::LinkSourcesTest {
  protected:
    void SetUp() override {
        LinkSourcesTest::SetUp();
        ctx.invoiceDate = QDate(2023, 5, 10);
        ctx.partyId = kParty;
    }
    void linkSteps(int steps) { LinkSourcesTest::linkSteps(165, steps); }

    InvoiceModel model;
    LineContext ctx;
};

TEST_F(LinkLoad, PickedLinesTakeTheRateOfTheCompanysSource) {
    struct Case {
        const char* source;
        double rate;
    };
    // Without an earlier invoice of the party "B" finds nothing; "7" takes
    // the newest order line's rate; links give the offered line's.
    for (const Case c : {Case{"B", 1}, Case{"7", 40}, Case{"8", 38.5}}) {
        SCOPED_TRACE(c.source);
        model.clear();
        model.settings.strRes1Pos18 = QString::fromLatin1(c.source);
        const LinkLoadResult r = loadLinkedLines(*session, model, {picked(1, 4, 38.5, 2)}, 165, ctx,
                                                 test::ShownAfter(prompter()).told());
        ASSERT_EQ(r.loaded, 1);
        const InvoiceLine& l = model.line(1);
        EXPECT_EQ(l.rate, c.rate);
        EXPECT_EQ(l.preRate, c.rate);
        EXPECT_EQ(l.qty, 4);
        EXPECT_EQ(l.balQty, 4);
        EXPECT_EQ(l.code, QStringLiteral("V1"));
        EXPECT_EQ(l.unit, QStringLiteral("NOS"));
        EXPECT_EQ(l.lnkNew1Id, 2);
        EXPECT_EQ(l.lnkNew2Id, 10);
    }
}

TEST_F(LinkLoad, TwoLinkStepsTakeTheFooterFromTheOrderAndTheStockFromTheChallan) {
    linkSteps(2);
    const LinkLoadResult r =
        loadLinkedLines(*session, model, {picked(1, 5, 40, 2), picked(2, 3, 75, 2)}, 165, ctx,
                        test::ShownAfter(prompter()).told());
    ASSERT_EQ(r.loaded, 2);
    EXPECT_EQ(r.baseDocId, 164);
    EXPECT_TRUE(r.stockOut);
    EXPECT_EQ(model.footer.dutyRate, 12);  // the order's, not the challan's 8
    EXPECT_EQ(model.footer.etRate, 2.5);
    EXPECT_EQ(model.footer.sTaxRate, 4);
    EXPECT_EQ(model.line(2).exRate, 12);
    EXPECT_EQ(model.line(2).duty.toString(), QStringLiteral("27.00"));
    // Header details come from the immediate base: the challan's number.
    EXPECT_EQ(r.header.dcNo.value_or(QString()), QStringLiteral("DC8"));

    // One step: the challan itself.
    exec(session->cnSet, QStringLiteral("Update LinkStepSN set Steps = 1"));
    model.clear();
    loadLinkedLines(*session, model, {picked(1, 5, 40, 2)}, 165, ctx,
                    test::ShownAfter(prompter()).told());
    EXPECT_EQ(model.footer.dutyRate, 8);
    EXPECT_FALSE(model.footer.vat);  // no sales tax on the challan: C.S.T.
}

TEST_F(LinkLoad, AnOrderLinkGivesTheOrdersHeaderAndPickingNothingKeepsTheInvoice) {
    LinkLoadResult r = loadLinkedLines(*session, model, {picked(2, 3, 75, 1)}, 165, ctx,
                                       test::ShownAfter(prompter()).told());
    EXPECT_FALSE(r.stockOut);
    EXPECT_EQ(r.header.orderNo.value_or(QString()), QStringLiteral("SO4"));
    EXPECT_EQ(r.header.custOrdNo.value_or(QString()), QStringLiteral("PO/77"));
    EXPECT_EQ(r.header.jobName.value_or(QString()), QStringLiteral("JOB-9"));
    EXPECT_EQ(model.line(1).amount.toString(), QStringLiteral("252.00"));  // 225 + duty 12 %

    const Money net = model.footer.net;
    r = loadLinkedLines(*session, model, {}, 165, ctx, test::ShownAfter(prompter()).told());
    EXPECT_EQ(r.loaded, 0);
    EXPECT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.footer.net, net);
}

TEST_F(LinkLoad, LinesOfTwoOffersPickedInTurnAreSavedUnderTheirOwnOffer) {
    exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (50, 0, 0, 'Debtors', 'CUST')"));
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) values "
                        "(?, ?, 0, 'MEHTA TRADERS', 50)"),
         {kParty, companyId});
    // A1 (order), B1 (challan), A2 (order).
    loadLinkedLines(*session, model,
                    {picked(1, 5, 40, 1), picked(1, 5, 40, 2), picked(2, 3, 75, 1)}, 165, ctx,
                    test::ShownAfter(prompter()).told());
    InvoiceHeader h;
    h.docPref = QStringLiteral("INV");
    h.docNo = QStringLiteral("1");
    h.docDate = ctx.invoiceDate;
    h.dueDate = h.docDate;
    h.partyId = kParty;
    h.sttsId = kStatusFromLink;
    h.agQDefId = 5;
    const SaveResult r = SaveInvoice(*session, model, h, {}, prompter());
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                dat(), QStringLiteral("Select SttsId from SP where SPId = ?"),
                                {r.ids.spId}, told);
                        }),
              QStringLiteral("2"));
    // Its stock document and its consumption have the ordinary status of
    // their own, the consumption under the definition the lines came by.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                dat(),
                                QStringLiteral("Select SttsId || '/' || PartyId from SF1 where "
                                               "SF1Id = ?"),
                                {r.ids.sf1Id}, told);
                        }),
              QStringLiteral("1/%1").arg(kParty));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                dat(),
                                QStringLiteral("Select AgQDefId || '/' || DocType || '/' || TrnId "
                                               "|| '/' || Carried || '/' || quote(LnkTrn1Ext) "
                                               "from LnkTrn1 where LnkTrn1Id = ?"),
                                {r.ids.lnkTrn1Id}, told);
                        }),
              QStringLiteral("5/1/%1/0/''").arg(r.ids.spId));
    auto under = [&](const char* docType, long long trnId) {
        return shownRead(
                   prompter(),
                   [&](WriteResult& told) {
                       return GetSqlText(
                           dat(),
                           QStringLiteral("Select Count(*) from LnkTrn3 T3 join LnkTrn2 T2 on "
                                          "T2.LnkTrn2Id = T3.LnkTrn2Id where T2.LnkTrn1Id = ? and "
                                          "T2.DocType = ? and T2.TrnId = ?"),
                           {r.ids.lnkTrn1Id, QString::fromLatin1(docType), trnId}, told);
                   })
            .toInt();
    };
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                dat(),
                                QStringLiteral("Select Count(*) from LnkTrn2 where LnkTrn1Id = ?"),
                                {r.ids.lnkTrn1Id}, told);
                        })
                  .toInt(),
              2);
    EXPECT_EQ(under("2", kOrder), 2);
    EXPECT_EQ(under("1", kChallan), 1);
}

// An offer deleted by another copy after its lines were loaded: the save is
// refused under its own title and leaves no row of the invoice behind.
TEST_F(LinkLoad, AnOfferGoneSinceLoadingRefusesTheSave) {
    exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (50, 0, 0, 'Debtors', 'CUST')"));
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) values "
                        "(?, ?, 0, 'MEHTA TRADERS', 50)"),
         {kParty, companyId});
    loadLinkedLines(*session, model, {picked(1, 5, 40, 1), picked(2, 3, 75, 2)}, 165, ctx,
                    test::ShownAfter(prompter()).told());
    ASSERT_EQ(model.lineCount(), 2);
    exec(dat(), QStringLiteral("Delete from LnkNew1 where LnkNew1Id = 2"));
    InvoiceHeader h;
    h.docPref = QStringLiteral("INV");
    h.docNo = QStringLiteral("1");
    h.docDate = ctx.invoiceDate;
    h.dueDate = h.docDate;
    h.partyId = kParty;
    h.sttsId = kStatusFromLink;
    h.agQDefId = 5;
    prompter().clear();
    const SaveResult r = SaveInvoice(*session, model, h, {}, prompter());
    r.told.show(prompter());
    EXPECT_FALSE(r.saved);
    ASSERT_FALSE(prompter().shown().isEmpty());
    const auto told = prompter().shown().last();
    EXPECT_EQ(told.text, QStringLiteral("Can't Save. Some problem occured while saving."));
    EXPECT_EQ(told.title, QStringLiteral("Save Error"));
    EXPECT_EQ(told.icon, MsgIcon::Information);
    for (const char* table : {"SP where DocId = 165", "SF1", "LnkTrn1 where LnkTrn1Id > 1"})
        EXPECT_EQ(shownRead(prompter(),
                            [&](WriteResult& st) {
                                return GetSqlText(dat(),
                                                  QStringLiteral("Select Count(*) from ") +
                                                      QString::fromLatin1(table),
                                                  {}, st);
                            })
                      .toInt(),
                  0)
            << table;
}

// Two link steps: a new invoice from the challan stores, for each line, its
// product's serial in the order the challan was made from; one step keeps
// the serial the picked line brought.
TEST_F(LinkLoad, ANewInvoiceStoresTheSerialOfItsProductInTheOriginDocument) {
    exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (50, 0, 0, 'Debtors', 'CUST')"));
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) values "
                        "(?, ?, 0, 'MEHTA TRADERS', 50)"),
         {kParty, companyId});
    exec(dat(), QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, PrdId, SrNo) values "
                               "(1, 1, 1, 7), (2, 1, 2, 9)"));
    exec(dat(), QStringLiteral("Insert into LnkTrn3 (LnkTrn3Id, LnkTrn2Id, LnkTrn1Id, SrNo, PrdId, "
                               "Qty) values (1, 1, 1, 1, 1, 5), (2, 1, 1, 2, 2, 3)"));
    linkSteps(2);
    struct Case {
        int steps;
        QStringList serials;
    };
    int number = 0;
    for (const Case& c : {Case{2, {"7", "9"}}, Case{1, {"1", "2"}}}) {
        SCOPED_TRACE(c.steps);
        exec(session->cnSet, QStringLiteral("Update LinkStepSN set Steps = ?"), {c.steps});
        model.clear();
        loadLinkedLines(*session, model, {picked(1, 5, 40, 2), picked(2, 3, 75, 2)}, 165, ctx,
                        test::ShownAfter(prompter()).told());
        InvoiceHeader h;
        h.docPref = QStringLiteral("INV");
        h.docNo = QString::number(++number);
        h.docDate = ctx.invoiceDate;
        h.dueDate = h.docDate;
        h.partyId = kParty;
        h.sttsId = kStatusFromLink;
        h.agQDefId = 6;
        const SaveResult r = SaveInvoice(*session, model, h, {}, prompter());
        ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
        QSqlQuery q = runQuery(
            dat(), QStringLiteral("Select PrdExt4 from SPDet where SPId = ? Order By SrNo"),
            {r.ids.spId});
        QStringList stored;
        while (q.next()) stored << q.value(0).toString();
        EXPECT_EQ(stored, c.serials);
    }
}

TEST_F(LinkLoad, AnOrderByNumberBringsItsPartyAndLines) {
    EXPECT_EQ(loadSalesOrder(*session, model, QStringLiteral("PO' OR 1=1"), ctx,
                             test::ShownAfter(prompter()).told())
                  .spOrdId,
              0);
    const OrderLoad r = loadSalesOrder(*session, model, QStringLiteral(" so4 "), ctx,
                                       test::ShownAfter(prompter()).told());
    EXPECT_EQ(r.spOrdId, kOrder);
    EXPECT_EQ(r.header.partyId.value_or(0), kParty);
    ASSERT_EQ(model.lineCount(), 2);
    EXPECT_EQ(model.line(2).name, QStringLiteral("VALVE 2"));
    EXPECT_EQ(model.line(2).rate, 75);
    EXPECT_EQ(model.line(2).lnkNew1Id, 0);  // an order typed in is not consumed
}

TEST_F(LinkLoad, AChallanByNumberBecomesOneSummaryLine) {
    model.settings.intExciseOff = 0;
    model.footer.dutyRate = 10;
    ChallanLoad r = loadChallan(*session, model, QStringLiteral("dc8"), 165, 0,
                                test::ShownAfter(prompter()).told());
    EXPECT_EQ(r.spId, kChallan);
    ASSERT_EQ(model.lineCount(), 1);
    const InvoiceLine& l = model.line(1);
    EXPECT_EQ(l.name, kChallanLineName);
    EXPECT_EQ(l.prdId, -1);
    EXPECT_EQ(l.packs, QStringLiteral("3"));
    EXPECT_EQ(l.qty, 8);
    EXPECT_EQ(l.amount.toString(), QStringLiteral("425.00"));
    EXPECT_EQ(l.rate, 53.13);
    EXPECT_EQ(l.exRate, 10);  // the header's rate
    EXPECT_EQ(l.duty.toString(), QStringLiteral("42.50"));

    // Held by another invoice of the kind: refused; the invoice holding it may reload it.
    exec(dat(),
         QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DCGRN) values (30, 165, ?, "
                        "?, ?)"),
         {companyId, yearId, kChallan});
    prompter().clear();
    r = loadChallan(*session, model, QStringLiteral("DC8"), 165, 0,
                    test::ShownAfter(prompter()).told());
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(prompter().texts(), QStringList{kChallanInvoicedMessage});
    EXPECT_FALSE(loadChallan(*session, model, QStringLiteral("DC8"), 165, 30,
                             test::ShownAfter(prompter()).told())
                     .refused);

    // A challan of no quantity: rate 0, not a division error. A number that
    // finds nothing removes the summary line.
    exec(dat(), QStringLiteral("Update SPDet set Qty = 0"));
    loadChallan(*session, model, QStringLiteral("DC8"), 165, 30,
                test::ShownAfter(prompter()).told());
    EXPECT_EQ(model.line(1).rate, 0);
    loadChallan(*session, model, QStringLiteral("DC9"), 165, 30,
                test::ShownAfter(prompter()).told());
    EXPECT_EQ(model.lineCount(), 0);
}

TEST_F(LinkLoad, ATradingBillPassesThePurchaseDutyOnOutsideTheAmount) {
    exec(dat(),
         QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, BillNo, BillDate) values "
                        "(40, 170, ?, ?, 'PB-7', '2018-04-02')"),
         {companyId, yearId});
    model.switches.tradingBill = true;
    InvoiceLine& l = model.line(1);
    l.prdId = 1;
    l.name = QStringLiteral("VALVE 1");
    l.qty = 10;
    l.rate = 20;
    model.CalcLine(1, col::Name).show(prompter());
    PurchaseBillChoice choice;
    choice.purBillId = 40;
    choice.purPrdId = 1;
    choice.exPerUnit = 5;
    choice.exRate = 12.5;
    EXPECT_EQ(applyPurchaseBill(*session, model, choice, test::ShownAfter(prompter()).told()),
              QStringLiteral("Purchase Bill No : PB-7 Purchase Bill Date 02-Apr-2018"));
    EXPECT_EQ(model.line(1).duty.toString(), QStringLiteral("50.00"));
    EXPECT_EQ(model.line(1).amount.toString(), QStringLiteral("200.00"));
    EXPECT_EQ(applyPurchaseBill(*session, model, {}, test::ShownAfter(prompter()).told()),
              QString());
}

// Every way a line takes GST from the product master, on every invoice kind,
// splits it by the states of the company and the party: one state CGST and
// SGST, two states IGST, never the three together.
TEST_F(LinkLoad, EveryPathThatFillsAGstLineSplitsItByTheStates) {
    for (int tax : {4, 12, 13})
        exec(mst(),
             QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, PrdId, TaxId, PrdTaxRate, "
                            "PrdTaxDate) values (?, ?, 1, ?, ?, '2023-04-01')"),
             {tax, companyId, tax, tax == 13 ? 18 : 9});
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                        "GSTStateCode) values (?, ?, 0, 'PATIL & CO', 0, '')"),
         {kParty, companyId});
    // A quotation and a purchase bill of the party offer product 1 too.
    for (auto [spId, docId, offerId, def] : {std::tuple{30, 77, 3, 7}, {40, 170, 4, 8}}) {
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id) values (?, ?, ?, ?, 'X', ?, '2023-04-22', ?)"),
             {spId, docId, companyId, yearId, spId, kParty});
        exec(dat(),
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) values "
                            "(?, ?, 1, 1, 5, 40)"),
             {spId, spId});
        offer(offerId, def, "1", spId, docId, "X", spId, "2023-04-22");
    }
    model.settings.intPrdTaxRate = 1;
    ctx.companyState = QStringLiteral("27");
    using Fill = std::function<void(int kind, WriteResult& told)>;
    auto fromLink = [this](long long offer) -> Fill {
        return [this, offer](int kind, WriteResult& told) {
            loadLinkedLines(*session, model, {picked(1, 5, 40, offer)}, kind, ctx, told);
        };
    };
    const std::pair<const char*, Fill> paths[] = {
        {"typed by name",
         [this](int, WriteResult& told) {
             fillLineWithProduct(*session, model, 1, 1, QStringLiteral("VALVE 1"), ctx, told);
         }},
        {"typed by code",
         [this](int, WriteResult& told) {
             QString code = QStringLiteral("V1");
             EnterProductCode(*session, model, 1, code, ctx, told);
         }},
        {"link from an order", fromLink(1)},
        {"link from a challan", fromLink(2)},
        {"link from a quotation", fromLink(3)},
        {"link from a purchase bill", fromLink(4)},
        {"order by number",
         [this](int, WriteResult& told) {
             loadSalesOrder(*session, model, QStringLiteral("SO4"), ctx, told);
         }},
    };
    struct States {
        const char* party;
        double cgst, sgst, igst;
    };
    for (const States st : {States{"27", 9, 9, 0}, States{"29", 0, 0, 18}}) {
        exec(mst(), QStringLiteral("Update ActMst set GSTStateCode = ? where ActId = ?"),
             {QString::fromLatin1(st.party), kParty});
        ctx.partyState = QString::fromLatin1(st.party);
        for (const auto& [name, fill] : paths)
            for (int kind : {165, 228, 259, 221}) {
                SCOPED_TRACE(std::string(name) + " " + st.party + " " + std::to_string(kind));
                model.clear();
                model.settings.intPrdTaxRate = 1;
                WriteResult told;
                fill(kind, told);
                ASSERT_GE(model.lineCount(), 1);
                const InvoiceLine& l = model.line(1);
                EXPECT_EQ(l.tax1Rate, st.cgst);
                EXPECT_EQ(l.tax2Rate, st.sgst);
                EXPECT_EQ(l.tax3Rate, st.igst);
                // On 100 of goods: 9 + 9 or 18, never 36.
                EXPECT_EQ(l.tax1Val + l.tax2Val + l.tax3Val, l.qty * l.rate * 18 / 100);
            }
    }
}

// Lines loaded while the master's taxes are not picked up get no GST; when
// their products have GST rates the clerk is told why and where to change it.
TEST_F(LinkLoad, LoadedLinesWithoutTheMastersGstSayWhy) {
    model.settings.intPrdTaxRate = 0;
    loadLinkedLines(*session, model, {picked(1, 5, 40, 2)}, 165, ctx,
                    test::ShownAfter(prompter()).told());
    EXPECT_TRUE(prompter().texts().isEmpty());  // no GST rates on the product
    exec(mst(),
         QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, PrdId, TaxId, PrdTaxRate, "
                        "PrdTaxDate) values (1, ?, 1, 13, 18, '2023-04-01')"),
         {companyId});
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        prompter().clear();
        model.clear();
        {
            test::ShownAfter after(prompter());
            if (load == 0)
                loadLinkedLines(*session, model, {picked(1, 5, 40, 2)}, 165, ctx, after.told());
            else
                loadSalesOrder(*session, model, QStringLiteral("SO4"), ctx, after.told());
        }
        EXPECT_EQ(model.line(1).tax3Rate, 0);
        EXPECT_EQ(prompter().texts(), QStringList{kGstNotPickedUpMessage});
    }
}

}  // namespace invoice_link_load_test
}  // namespace hal::sales
