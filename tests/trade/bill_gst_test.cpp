// The GST of every posted bill on the GST accounts, and the stock each bill
// moves: the sales invoice, the labour-charge and commercial invoices (which
// Accounts Posting Setting cannot define: they post their GST to the sales
// invoice's GST accounts) and the purchase bill, saved into a real year file.
#include <gtest/gtest.h>

#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "invoice_save_fixture.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_save.h"
#include "stock/store_stock.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace bill_gst_test {

constexpr long long kOutCgst = 41, kOutSgst = 42, kOutIgst = 43;
constexpr long long kInCgst = 44, kInSgst = 45, kInIgst = 46, kInCess = 47;
constexpr long long kSupplier = 102, kPurchaseAct = 300;

class BillGst : public InvoiceSave {
  protected:
    void SetUp() override {
        InvoiceSave::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (53, 0, 0, 'Duties and taxes', 'LIAB')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (54, 0, 0, 'Suppliers', 'SCRD')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (55, 0, 0, 'Purchases', 'PURC')"));
        for (auto [id, name] : {std::pair{kOutCgst, "OUTPUT CGST"},
                                {kOutSgst, "OUTPUT SGST"},
                                {kOutIgst, "OUTPUT IGST"},
                                {kInCgst, "INPUT CGST"},
                                {kInSgst, "INPUT SGST"},
                                {kInIgst, "INPUT IGST"},
                                {kInCess, "INPUT GST CESS"}})
            addAccount(id, name, 53);
        addAccount(kSupplier, "RAJ STEELS", 54);
        addAccount(kPurchaseAct, "PURCHASE A/C", 55);
        // Only the sales invoice's definition names output GST accounts (and
        // a discount account, which it lends to no other kind); the
        // labour-charge invoice has a definition of its own without them,
        // the commercial invoice none at all.
        PostingAccounts sales;
        sales[PostingKind::CGST] = kOutCgst;
        sales[PostingKind::SGST] = kOutSgst;
        sales[PostingKind::IGST] = kOutIgst;
        sales[PostingKind::Discount] = kDiscountAct;
        ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, kSalesInvoiceKind,
                                   QDate(2023, 4, 1), sales));
        hal::test::definePostings(*session, {228}, QDate(2023, 4, 1));
        PostingAccounts purchases;
        purchases[PostingKind::CGST] = kInCgst;
        purchases[PostingKind::SGST] = kInSgst;
        purchases[PostingKind::IGST] = kInIgst;
        purchases[PostingKind::GSTCess] = kInCess;
        ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, kPurchaseInvoiceKind,
                                   QDate(2023, 4, 1), purchases));
    }

    double closingStock() {
        WriteResult st;
        const double stock =
            GetOpenCloseStock(*session, QDate(2023, 5, 31), QDate(2023, 5, 31), 1, session->cnDat,
                              QStringLiteral("CL"), companyId, yearId, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        return stock;
    }

    // Ten bolts at 123.45 with 18 % of GST, as CGST and SGST or as IGST (to
    // a party of another state) and 10 % off in the footer.
    SaveResult saveInvoice(int docId, bool igst, bool noStock) {
        gstInvoice(kDebtor);
        if (igst) {
            InvoiceLine& l = model.line(1);
            l.tax1Rate = l.tax2Rate = 0;
            l.tax3Rate = 18;
            model.CalcLine(1, col::Name).show(prompter());
        }
        model.footerKey(FooterBox::DiscRate);
        WriteResult told;
        model.footerChanged(FooterBox::DiscRate, 10, told);
        told.show(prompter());
        header.docId = docId;
        header.docNo = QString::number(docId) + (noStock ? QStringLiteral("1") : QString());
        header.noStock = noStock;
        return save();
    }

    // 200 plates at 60 with IGST 18 % and GST cess 1 %.
    purchase::PurchaseSaveResult saveBill() {
        using namespace purchase;
        PurchaseModel m;
        PurchaseLine& l = m.line(1);
        l.prdId = 1;
        l.unitId = 3;
        l.qty = 200;
        l.rate = 60;
        l.taxTypeId = 4;
        l.igstRate = 18;
        l.cessRate = 1;
        m.CalPrdVal(1, pcol::Qty);
        m.CalTotal();
        PurchaseHeader h;
        h.docPref = QStringLiteral("PB");
        h.docNo = QStringLiteral("7");
        h.docDate = h.dueDate = h.billDate = QDate(2023, 5, 12);
        h.partyId = kSupplier;
        h.purActId = kPurchaseAct;
        h.billType = 1;
        h.billNo = QStringLiteral("RS/118");
        purchase::PurchaseSaveResult r = SaveBill(*session, m, h, {}, prompter());
        r.told.show(prompter());
        return r;
    }
};

TEST_F(BillGst, EveryPostedBillPostsItsGstToTheGstAccountsAndMovesItsStock) {
    // 1234.50 with 18 % of GST is 1456.72 (CGST and SGST 111.11 each) or
    // 1456.71 (IGST 222.21); 10 % off the bill is 145.67, and the bill rounds
    // up to 1312.00. Only the sales invoice posts its discount on its own:
    // the other kinds keep it inside Sales.
    const QStringList cgstSgst{
        QStringLiteral("Cr 1234.50 \"\" 2"), QStringLiteral("Cr 0.95 \"17\" 26"),
        QStringLiteral("Cr 111.11 \"24\" 41"), QStringLiteral("Cr 111.11 \"25\" 42"),
        QStringLiteral("Dr 145.67 \"6\" 40")};
    const QStringList igstNoDiscount{QStringLiteral("Cr 1088.83 \"\" 2"),
                                     QStringLiteral("Cr 0.96 \"17\" 26"),
                                     QStringLiteral("Cr 222.21 \"26\" 43")};
    struct Case {
        int docId;
        bool igst, noStock;
        QStringList lines;  // "effect amount tag account", ordered by tag
        double stockMoved;
    } cases[] = {
        {165, false, false, cgstSgst, -10},
        {228, true, false, igstNoDiscount, -10},
        {259, true, false, igstNoDiscount, -10},
        {259, true, true, igstNoDiscount, 0},  // "Don't Update Stock"
        {kPurchaseInvoiceKind,
         true,
         false,
         {QStringLiteral("Dr 12000.00 \"\" 300"), QStringLiteral("Dr 2160.00 \"26\" 46"),
          QStringLiteral("Dr 120.00 \"27\" 47")},
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docId);
        SCOPED_TRACE(c.noStock);
        prompter().clear();
        const double before = closingStock();
        long long file1Id = 0;
        if (c.docId == kPurchaseInvoiceKind) {
            const purchase::PurchaseSaveResult r = saveBill();
            ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
            file1Id = r.ids.file1Id;
        } else {
            const SaveResult r = saveInvoice(c.docId, c.igst, c.noStock);
            ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
            file1Id = r.ids.file1Id;
        }
        EXPECT_EQ(postings(file1Id), c.lines);
        EXPECT_EQ(closingStock() - before, c.stockMoved);
        EXPECT_TRUE(prompter().texts().isEmpty());
    }
}

}  // namespace bill_gst_test
}  // namespace hal::sales
