// The purchase order: its checks in their order, its save with the purchase
// columns, offers and consumption, a stored order shown in its 33 columns
// with its products' decimals, lines from pending links, its own settings,
// prefix and guards.
#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "orders/order_display.h"
#include "orders/order_entry.h"
#include "orders/order_kind.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_save.h"
#include "orders/order_store.h"

using namespace hal;
using namespace hal::orders;

namespace {

namespace P = pcol;

// A line of product 7 at `qty` (a number or "Open") and `rate`, VAT at 5%.
OrderLine poLine(const QString& qty, double rate, const QString& taxType = QStringLiteral("VAT"),
                 const QString& dutyCode = {}) {
    // The purchase layout gives the line its columns, so the P:: indexes below reach the purchase
    // cells.
    OrderLine l(kPurchaseLines);
    l[P::PrdId] = QStringLiteral("7");
    l[P::UnitId] = QStringLiteral("1");
    l[P::Qty] = qty;
    l[P::Rate] = FormatAmount(rate, 2);
    // An open quantity has no number to multiply, so amount, tax and total all become 0.00. A
    // quantity of 10 at 100 gives 1000.00, 50.00 and 1050.00. The quantity must already be in its
    // cell, because number() reads it from there.
    const double amount = l.isOpen() ? 0 : l.number(P::Qty) * rate;
    l[P::Amount] = FormatAmount(amount, 2);
    l[P::TaxType] = taxType;
    l[P::DutyCode] = dutyCode;
    l[P::TaxRate] = QStringLiteral("5.00");
    // The 5% is worked out whatever the tax type, even an empty one, so a line of 1 at 10 without
    // a type still totals 10.50.
    l[P::TaxVal] = FormatAmount(amount * 0.05, 2);
    l[P::Total] = FormatAmount(amount * 1.05, 2);
    return l;
}

// Adds one vendor, two units and two products to the masters, so that form() and poLine() can
// refer to them by fixed ids. The tests build lines, wrap them in a form, save it, and then count
// rows in the data database.
class PurchaseOrderTest : public test::MastersTest {
  protected:
    void SetUp() override {
        // The rows below are added on top of what the base fixture sets up, so it has to run
        // first.
        MastersTest::SetUp();
        // Account 200 is the vendor that form() puts on each order.
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                            "ActUsrCode1) values (200, ?, 0, 'STEEL MILL', 4, 'V200')"),
             {companyId});
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitsName) values (1, 'KG')"));
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitsName) values (2, 'NOS')"));
        // The two products differ in their PrdExt1 text, and the tests depend on that: product 7
        // shows quantities to three places and rates to four, while product 8 shows both to two.
        addPrd(7, QStringLiteral("ROD"), QStringLiteral("R7"), 1, QStringLiteral("0134"));
        addPrd(8, QStringLiteral("BOLT"), QStringLiteral("B8"), 2, QStringLiteral("NN"));
    }
    const QSqlDatabase& dat() const { return session->cnDat; }
    // Counts the rows that meet the condition, with the values in v bound to its question marks in
    // order. Without a condition it counts the whole table, which also catches rows left over from
    // an earlier save.
    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(dat(), table, where, v);
    }
    void addPrd(long long id, const QString& name, const QString& code, long long unit,
                const QString& ext1) {
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                            "PrdExt1) values (?, ?, ?, ?, ?, ?)"),
             {id, companyId, name, code, unit, ext1});
    }
    // Adds a link definition that starts from the purchase order (type '2', document 2). A saved
    // order makes one offer for each such definition, so the number of calls decides the number of
    // LnkNew1 rows.
    void addDefinition(long long id) {
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, BaseEdit) values (?, ?, 'PO to GRN', '2', 2, '3', "
                            "170, 3)"),
             {id, companyId});
    }
    // Builds a form that passes the checks made without the strict flag, as long as its lines do.
    // The id is left alone, so saving it adds a new order; a test that wants an edit sets the id
    // itself.
    OrderForm form(const QList<OrderLine>& lines) {
        OrderForm f;
        f.docPref = QStringLiteral("PO");
        f.docNo = QStringLiteral("1");
        f.docDate = QDate(2023, 5, 1);
        f.actId = 200;
        f.lines = lines;
        Cess cess;
        // The net comes from the same totals code the tests check, so it agrees with the lines
        // given. A test that replaces the lines afterwards keeps the old net unless it sets it
        // again. The cess needs a variable of its own because purchaseTotals writes its value back
        // into it.
        f.net = cellNumber(purchaseTotals(f.lines, cess).net);
        return f;
    }
    // The save, with what it told shown on the test's prompter.
    OrderSaved save(const OrderForm& f) {
        OrderSaved r = saveOrder(*session, purchaseOrderKind(), f);
        // saveOrder only collects its messages in the result. Showing them here lets a failed save
        // print its reason through prompter().texts().
        r.told.show(prompter());
        return r;
    }
};

TEST_F(PurchaseOrderTest, ChecksComeInTheirOrder) {
    OrderForm ok = form({poLine(QStringLiteral("10"), 100)});
    ok.jobWork = ok.color = ok.remarks = QStringLiteral("x");
    ok.fields = {
        ShownField{OrderField{1, QStringLiteral("Lot"), QStringLiteral("1")}, QStringLiteral("A")}};
    const OrderKind& po = purchaseOrderKind();
    // The unchanged form must pass the strict check first; otherwise a case below could be refused
    // for something other than its own change.
    EXPECT_FALSE(validForm(ok, true, po).has_value());
    // One way to spoil the good form, with the message and the control to focus that must come
    // back. The strict value goes to validForm as its second argument; the cases for job work,
    // colour, remark and unit need it set.
    struct Case {
        std::function<void(OrderForm&)> change;
        bool strict;
        QString text;
        QString focus;
    };
    const QList<Case> cases = {
        {[](OrderForm& f) { f.docNo = QStringLiteral("  "); }, false, "Enter Order No.",
         "TxtDocNo"},
        {[](OrderForm& f) { f.actId = 0; }, false, "Select Vendor name.", "TxtParty"},
        {[](OrderForm& f) { f.jobWork = QStringLiteral(" "); }, true, "Enter JobWork", "TxtJW"},
        {[](OrderForm& f) { f.color.clear(); }, true, "Enter Color", "TxtColor"},
        {[](OrderForm& f) { f.remarks.clear(); }, true, "Enter Remark of the document.",
         "txtRemarks"},
        {[](OrderForm& f) { f.lines.clear(); }, false, "Enter atleast one product.", "fg"},
        {[](OrderForm& f) { f.lines[0][P::Qty] = QStringLiteral("-2"); }, false,
         "Quantity should not be zero.", "fg"},
        {[](OrderForm& f) { f.lines[0][P::UnitId].clear(); }, true, "Select Unit of the product.",
         "fg"},
        {[](OrderForm& f) { f.fields[0].value = QStringLiteral(" "); }, false,
         "Blank Value is not allowded.", "fgExtra"},
        {[](OrderForm& f) {
             // Rule "2" refuses -1 here but accepts 0 in the loose form at the end of this test.
             f.fields[0] = {{1, "Lot", "2"}, "-1"};
         },
         false, "Value can not be zero.", "fgExtra"},
        {[](OrderForm& f) {
             // The rule is written with spaces around it, so this case also shows that it is
             // trimmed before it is compared.
             f.fields[0] = {{1, "Lot", " 3 "}, ""};
         },
         false, "Value can not be Less than or equal to zero or blank.", "fgExtra"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so one change never carries over into the next.
        OrderForm f = ok;
        c.change(f);
        const auto r = validForm(f, c.strict, po);
        ASSERT_TRUE(r.has_value()) << c.text.toStdString();
        EXPECT_EQ(r->message.text, c.text);
        EXPECT_EQ(r->focus, c.focus);
    }
    // Quantity and unit alternate line by line; "open" passes; rule "2"
    // takes 0; without the flag nothing of the header or the unit is asked.
    OrderForm two = ok;
    two.lines = {poLine(QStringLiteral(" open "), 5), poLine(QStringLiteral("0"), 5)};
    two.lines[0][P::UnitId].clear();
    auto r = validForm(two, true, po);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message.text, "Select Unit of the product.");
    EXPECT_EQ(r->row, 0);
    r = validForm(two, false, po);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message.text, "Quantity should not be zero.");
    EXPECT_EQ(r->message.title, "Validation message");
    EXPECT_EQ(r->row, 1);
    OrderForm loose = ok;
    loose.jobWork.clear();
    loose.lines[0][P::UnitId].clear();
    loose.fields[0] = {{1, "Lot", "2"}, "0"};
    EXPECT_FALSE(validForm(loose, false, po).has_value());
}

TEST_F(PurchaseOrderTest, SaveWritesThePurchaseColumnsAndOffersTheNet) {
    // Two definitions make two offers of the same order, which is why the offer counts below are
    // doubled.
    addDefinition(1);
    addDefinition(2);
    // Tax type and duty code are stored together in PrdExt3: lower-case "vat" with code 1 becomes
    // '11', CST with code 0 becomes '20', and the line with neither becomes '0'.
    OrderLine st = poLine(QStringLiteral("10"), 100, QStringLiteral("vat"), QStringLiteral("1"));
    st[P::CessRate] = QStringLiteral("2.00");
    st[P::CessVal] = QStringLiteral("3.00");
    st[P::HeCessRate] = QStringLiteral("1.00");
    st[P::HeCessVal] = QStringLiteral("1.50");
    st[P::PackRate] = QStringLiteral("0.50");
    st[P::PackVal] = QStringLiteral("5.00");
    // The apostrophe here and the one in the job work must reach the tables unchanged, so text
    // that broke the statement or was altered on the way would fail the counts below.
    st[P::Remark] = QStringLiteral("Mill's test cert");
    OrderLine cst = poLine(QStringLiteral("4"), 25, QStringLiteral("CST"), QStringLiteral("0"));
    OrderLine none = poLine(QStringLiteral("1"), 10, QString());
    OrderForm f = form({st, cst, none});
    f.jobWork = QStringLiteral("J'W");
    f.color = QStringLiteral("Blue");
    // Spaces and lower case must not matter: this type has to arrive in OrdType as '2'.
    f.type = QStringLiteral(" sc ");
    // The three line totals add up to 1165.5, which a double holds exactly, so plain equality is
    // enough.
    ASSERT_EQ(f.net, 1050 + 105 + 10.5);
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved) << prompter().texts().join('|').toStdString();
    // The order's own row keeps DocAmt at 0; the net of 1165.50 is looked for on the offers
    // instead.
    EXPECT_EQ(rows("SPOrd",
                   "DocId = 2 And DocAmt = 0 And ActId = 200 And IdMark1 = 'J''W' And OrdType = "
                   "'2' And OrdIsOpen = '2' And SttsId = '1'"),
              1);
    // The remark goes into two columns, RgPgNo and DRemark, and the condition compares one with
    // the other so that they cannot drift apart.
    EXPECT_EQ(rows("SPOrdDet",
                   "SrNo = 1 And PrdExt3 = '11' And ExRate = 2 And ExPUnit = 3 And HECessRate = 1 "
                   "And HECessVal = 1.5 And PackChrgRate = 0.5 And PackChrgVal = 5 And RgPgNo = "
                   "'Mill''s test cert' And DRemark = RgPgNo And Qty = 10 And Rate = 100"),
              1);
    EXPECT_EQ(rows("SPOrdDet", "SrNo = 2 And PrdExt3 = '20'"), 1);
    // A line without a remark stores empty texts, never Null.
    EXPECT_EQ(rows("SPOrdDet", "SrNo = 3 And PrdExt3 = '0' And RgPgNo = '' And DRemark = ''"), 1);
    EXPECT_EQ(
        rows("LnkNew1", "DocType = '2' And DocId = 2 And TrnId = ? And DocAmt = 1165.5", {r.id}),
        2);
    // Three order lines under each of the two offers make six rows.
    EXPECT_EQ(rows("LnkNew2"), 6);
    // An offered line carries its amount before tax: 4 at 25 is 100, not the 105 of its total. It
    // appears once in each offer.
    EXPECT_EQ(rows("LnkNew2", "SrNo = 2 And Qty = 4 And Amt = 100"), 2);

    // Open quantity on an edit: the offers go and the lines read -1.
    f.id = r.id;
    // The form's flag and the line's "Open" text are set together. The net still holds the first
    // save's 1165.50, so the offers must go because the order is open and not because its value
    // fell to zero.
    f.open = true;
    f.lines = {poLine(QStringLiteral("Open"), 100)};
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(rows("LnkNew1"), 0);
    EXPECT_EQ(rows("LnkNew2"), 0);
    EXPECT_EQ(rows("SPOrdDet", "SPOrdId = ? And Qty = -1", {r.id}), 1);
    // The three old detail rows must be replaced, not added to, so one row is left in the whole
    // table.
    EXPECT_EQ(rows("SPOrdDet"), 1);
}

TEST_F(PurchaseOrderTest, AnOrderFromTwoBaseDocumentsRecordsItsConsumption) {
    // Offers 11 and 12 stand for two different base documents of the same vendor, since each takes
    // its own id as TrnId and DocNo. Both belong to definition 5, the one the form names below.
    for (long long offer : {11, 12})
        exec(dat(),
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId, DocAmt) values (?, ?, "
                            "?, 5, '9', ?, 30, 'IND', ?, '2023-04-01', 200, 900)"),
             {offer, companyId, yearId, offer, offer});
    // The rate callback answers 5 whatever amount it is asked about, which keeps the sums here
    // easy to follow.
    const auto vat = [](double) { return 5.0; };
    const PurchaseProduct rod{7, "R7", "ROD", 1, "KG", "0134"};
    QList<OrderLine> lines = {purchaseLinkedLine(rod, "2.0000", 80, 31, 11, vat),
                              purchaseLinkedLine(rod, "1.0000", 0, 32, 11, vat),
                              purchaseLinkedLine(rod, "5.0000", 10, 33, 12, vat)};
    OrderForm f = form(lines);
    f.status = QStringLiteral("2");
    f.agQDefId = 5;
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved) << prompter().texts().join('|').toStdString();
    // The whole order has one consumption row holding its net. The second line's zero rate counts
    // as 1, so the net is 168.00 + 1.05 + 52.50 = 221.55.
    EXPECT_EQ(
        rows("LnkTrn1", "DocType = '2' And DocId = 2 And TrnId = ? And DocAmt = ?", {r.id, f.net}),
        1);
    // One row for each base document, not for each line: the two lines from offer 11 share theirs.
    EXPECT_EQ(rows("LnkTrn2", "DocType = '9' And DocId = 30"), 2);
    // Each of the three lines has its own row here, and each carries SrNo 1 rather than its place
    // in the order.
    EXPECT_EQ(rows("LnkTrn3", "SrNo = 1"), 3);
    // The amount consumed is before tax: 2 at 80 is 160.
    EXPECT_EQ(rows("LnkTrn3", "Qty = 2 And Amt = 160"), 1);
}

TEST_F(PurchaseOrderTest, LinesFromLinksKeepTheirProductsDecimals) {
    // The rate depends on the base amount handed in: 12.5 for anything above zero, otherwise 0.
    const auto vat = [](double base) { return base > 0 ? 12.5 : 0; };
    const PurchaseProduct rod{7, "R7", "ROD", 1, "KG", "0134"};
    const PurchaseProduct bolt{8, "B8", "BOLT", 2, "NOS", "NN"};
    // A link without a rate gets 1, so 12.5 units are worth 12.50. The quantity is cut to the
    // product's three places, while the balance keeps the four-place text it was given.
    const OrderLine a = purchaseLinkedLine(rod, "12.5000", 0, 31, 11, vat);
    EXPECT_EQ(a[P::Qty], "12.500");
    EXPECT_EQ(a[P::Balance], "12.5000");
    EXPECT_EQ(a[P::Rate], "1.0000");
    EXPECT_EQ(a[P::Unit], "KG");
    EXPECT_EQ(a[P::UnitId], "1");
    // The same call for a product with two places: 3 at 80 is 240.00, and 12.5% VAT of 30.00 makes
    // 270.00.
    const OrderLine b = purchaseLinkedLine(bolt, "3.0000", 80, 32, 12, vat);
    EXPECT_EQ(b[P::Qty], "3.00");
    EXPECT_EQ(b[P::Rate], "80.00");
    EXPECT_EQ(b[P::Amount], "240.00");
    EXPECT_EQ(b[P::DutyRate], "0.00");
    EXPECT_EQ(b[P::DutyVal], "0.00");
    EXPECT_EQ(b[P::TaxType], "VAT");
    EXPECT_EQ(b[P::TaxVal], "30.00");
    EXPECT_EQ(b[P::Total], "270.00");
    // The link line and base offer must survive on the order line, because they tie it to the
    // document it draws on.
    EXPECT_EQ(b[P::LinkLine], "32");
    EXPECT_EQ(b[P::BaseOffer], "12");
    // 12.5 x 1 = 12.50 + 1.56 (1.5625) VAT.
    EXPECT_EQ(a[P::Total], "14.06");
    Cess cess;
    cess.rate = QStringLiteral("2.00");
    const PurchaseTotals t = purchaseTotals({a, b}, cess);
    // 14.06 and 270.00 are added as already rounded line totals, giving 284.06.
    EXPECT_EQ(t.net, "284.06");
    EXPECT_EQ(t.qty, "15.5");
    EXPECT_EQ(t.excise, "0.00");
    // The call fills in the value of the cess it was passed. A rate of 2% on an excise sum of 0.00
    // gives 0.00.
    EXPECT_EQ(cess.value, "0.00");
    // The cess and packing sums are written plain: nothing is "0", twelve
    // and a half "12.5", while amounts keep two decimals.
    EXPECT_EQ(t.cess, "0");
    EXPECT_EQ(t.packing, "0");
    OrderLine c = a, d = b;
    c[P::CessVal] = QStringLiteral("6.25");
    d[P::CessVal] = QStringLiteral("6.25");
    c[P::PackVal] = QStringLiteral("1.50");
    d[P::HeCessVal] = QStringLiteral("0.10");
    const PurchaseTotals plain = purchaseTotals({c, d}, cess);
    EXPECT_EQ(plain.cess, "12.5");
    EXPECT_EQ(plain.heCess, "0.1");
    EXPECT_EQ(plain.packing, "1.5");
    // Cess and packing typed into the lines are summed on their own and leave the amount sum as it
    // was.
    EXPECT_EQ(plain.amount, t.amount);
    // With no line left every sum reads "0"; only the net amounts are money.
    const PurchaseTotals none = purchaseTotals({}, cess);
    EXPECT_EQ(QStringList({none.qty, none.amount, none.discount, none.excise, none.cess,
                           none.heCess, none.packing, none.tax}),
              QStringList(8, QStringLiteral("0")));
    EXPECT_EQ(none.total, "0.00");
    EXPECT_EQ(none.net, "0.00");
}

// A row the link picker ticked reads its product from the master, in the
// purchase order's columns under the number it is given and in the sales
// order's; a product gone from the master keeps its id and the row's
// figures.
TEST_F(PurchaseOrderTest, PickedLinkRowsReadTheirProducts) {
    const QDate date(2023, 5, 1);
    WriteResult told;
    // The picked row holds product id, pending quantity, rate, link line and base offer as text.
    // The 2 after it is the serial number the line must show.
    const OrderLine po =
        pickedPurchaseLine(*session, {"7", "12.5000", "0", "31", "11"}, 2, date, told);
    EXPECT_EQ(po[P::SrNo], "2");
    EXPECT_EQ(po[P::PrdId], "7");
    EXPECT_EQ(po[P::Code], "R7");
    EXPECT_EQ(po[P::Name], "ROD");
    EXPECT_EQ(po[P::Unit], "KG");
    EXPECT_EQ(po[P::Qty], "12.500");
    EXPECT_EQ(po[P::LinkLine], "31");
    EXPECT_EQ(po[P::BaseOffer], "11");
    // Product 99 is not in the master, so its name stays empty, but 2 at 5 must still come out as
    // 10.00.
    const OrderLine gone = pickedPurchaseLine(*session, {"99", "2", "5", "0", "0"}, 1, date, told);
    EXPECT_EQ(gone[P::PrdId], "99");
    EXPECT_EQ(gone[P::Name], "");
    EXPECT_EQ(gone[P::Amount], "10.00");

    // The sales line takes no serial number. The link number that the purchase line keeps in
    // LinkLine goes into LinkDef here.
    const OrderLine so = pickedSalesLine(*session, {"8", "3", "80", "32", "12"}, date, told);
    EXPECT_EQ(so[ocol::PrdId], "8");
    EXPECT_EQ(so[ocol::Code], "B8");
    EXPECT_EQ(so[ocol::Unit], "NOS");
    EXPECT_EQ(so[ocol::Amount], "240.00");
    EXPECT_EQ(so[ocol::LinkDef], "32");
    EXPECT_EQ(so[ocol::BaseOffer], "12");
}

TEST_F(PurchaseOrderTest, OpenQuantityEmptiesTheValuesAndUntickedWorksThemOutAgain) {
    OrderLine l = poLine(QStringLiteral("4"), 20);
    // These three places are why the quantity reads "1.000" once the order is no longer open.
    l[P::QtyDecimals] = QStringLiteral("3");
    l[P::DiscRate] = QStringLiteral("10.00");
    l[P::DutyRate] = QStringLiteral("12.50");
    l[P::PackVal] = QStringLiteral("2.00");
    QList<OrderLine> lines = {l};
    const PurchaseRules dutyComputed{true, false};
    // Ticking open overwrites the 4 with the word "Open", so the earlier quantity is gone from the
    // line.
    setPurchaseOpenQuantity(lines, true, dutyComputed);
    EXPECT_EQ(lines[0][P::Qty], "Open");
    for (int c : {P::Amount, P::DiscVal, P::DutyVal, P::TaxVal, P::Total})
        EXPECT_EQ(lines[0][c], "0.00") << c;
    // Packing is not among the values emptied by ticking; its 2.00 stays until the line is worked
    // out again.
    EXPECT_EQ(lines[0][P::PackVal], "2.00");
    // Unticking starts from a quantity of 1, not from the earlier 4. Packing is then recomputed
    // from a rate that was never set, which turns the typed 2.00 into 0.00.
    setPurchaseOpenQuantity(lines, false, dutyComputed);
    // 20.00 less 2.00 discount, no packing at 0 %, 2.25 duty on 18.00, 5%
    // VAT 1.01 on 20.25.
    EXPECT_EQ(lines[0][P::Qty], "1.000");
    EXPECT_EQ(lines[0][P::Amount], "20.00");
    EXPECT_EQ(lines[0][P::DiscVal], "2.00");
    EXPECT_EQ(lines[0][P::DutyVal], "2.25");
    EXPECT_EQ(lines[0][P::TaxVal], "1.01");
    // 18.00 after discount, plus 2.25 duty and 1.01 VAT; the VAT is 1.0125 before rounding.
    EXPECT_EQ(lines[0][P::Total], "21.26");
    EXPECT_EQ(lines[0][P::PackVal], "0.00");
}

TEST_F(PurchaseOrderTest, AStoredOrderShowsItsLinesTermsAndFields) {
    // Only field 4 gets a master row. Field 5 is saved with the order below but has none, so it
    // must not be shown.
    exec(mst(),
         QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SpFldDocId, SPFldDocType, "
                        "SPFldName, SpFldValid) values (4, ?, 2, '2', 'Lot', '0')"),
         {companyId});
    OrderLine st = poLine(QStringLiteral("2.5"), 33.333, QStringLiteral("CST"), "1");
    // poLine() writes the rate with two places, so the third is put back here. The amount was
    // already worked out from the full rate: 2.5 at 33.333 is 83.3325, kept as 83.33.
    st[P::Rate] = QStringLiteral("33.333");
    st[P::DutyRate] = QStringLiteral("10.00");
    st[P::DutyVal] = QStringLiteral("8.33");
    st[P::PackVal] = QStringLiteral("1.00");
    st[P::Remark] = QStringLiteral("urgent");
    OrderLine bolt = poLine(QStringLiteral("Open"), 7, QString());
    bolt[P::PrdId] = QStringLiteral("8");
    OrderLine plain = poLine(QStringLiteral("3"), 9.5, QString());
    plain[P::PrdId] = QStringLiteral("8");
    OrderForm f = form({st, bolt, plain});
    f.fields = {ShownField{OrderField{4, "Lot", "0"}, "L-9"},
                ShownField{OrderField{5, "Gone", "0"}, "old"}};
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved);
    WriteResult read;
    // Showing takes two steps: loadOrder reads the stored order, and showOrder turns it into
    // display lines, adding codes, units and decimals that were not typed into the lines saved
    // here.
    const auto o = loadOrder(*session, r.id, read);
    ASSERT_TRUE(o.has_value());
    const ShownOrder shown = showOrder(*session, *o, "PO", 1, read);
    ASSERT_EQ(shown.lines.size(), 3);
    const OrderLine& a = shown.lines[0];
    EXPECT_EQ(a.cells.size(), P::Count);
    EXPECT_EQ(a[P::Code], "R7");
    EXPECT_EQ(a[P::Unit], "KG");
    EXPECT_EQ(a[P::Qty], "2.500");
    EXPECT_EQ(a[P::Rate], "33.3330");
    // Only the duty code was given when saving, so the kind "ST" has to be derived on the way
    // back.
    EXPECT_EQ(a[P::DutyKind], "ST");
    EXPECT_EQ(a[P::DutyCode], "1");
    EXPECT_EQ(a[P::TaxType], "CST");
    EXPECT_EQ(a[P::Amount], "83.33");
    // 83.33 + 8.33 duty + 1.00 packing + 4.17 tax.
    EXPECT_EQ(a[P::Total], "96.83");
    EXPECT_EQ(a[P::Remark], "urgent");
    EXPECT_EQ(a[P::BaseOffer], "0");
    const OrderLine& b = shown.lines[1];
    // The word must come back from the stored order, not a negative number, and the amounts stay
    // at zero despite the rate of 7.
    EXPECT_EQ(b[P::Qty], "Open");
    EXPECT_EQ(b[P::Amount], "0.00");
    EXPECT_EQ(b[P::Total], "0.00");
    EXPECT_EQ(b[P::TaxType], "");
    EXPECT_EQ(b[P::DutyKind], "");
    // Product 8 shows two places, where the first line's product showed three for its quantity and
    // four for its rate.
    EXPECT_EQ(shown.lines[2][P::Qty], "3.00");
    EXPECT_EQ(shown.lines[2][P::Rate], "9.50");
    ASSERT_EQ(shown.fields.size(), 1);
    EXPECT_EQ(shown.fields[0].value, "L-9");
}

TEST_F(PurchaseOrderTest, ExciseSettingPrefixAndGuardsAreThePurchaseOrdersOwn) {
    WriteResult read;
    // With no settings row at all the answer is an empty text, not an error.
    EXPECT_EQ(readOrderSettings(*session, purchaseOrderKind(), read).exManual, "");
    // Replaces the only settings row before reading, so each call sees just the Set1 text it was
    // given.
    const auto setting = [&](const QString& set1) {
        exec(session->cnSet, QStringLiteral("Delete from DocSet"));
        exec(session->cnSet,
             QStringLiteral("Insert into DocSet (DocSetId, LocId, NewId, DocId, ERPDocType, Set1) "
                            "values (1, 0, ?, 2, '2', ?)"),
             {companyId, set1});
        WriteResult settings;
        return readOrderSettings(*session, purchaseOrderKind(), settings).exManual;
    };
    // The setting is the ninth character of Set1. Eight characters leave nothing to read, so it is
    // empty; a ninth character "1" gives "1".
    EXPECT_EQ(setting(QStringLiteral("00000000")), "");
    EXPECT_EQ(setting(QStringLiteral("000000001")), "1");

    // Writes an order and its single line straight into the tables, without the save and its
    // checks, so the id, prefix, kind and date are exactly those given.
    const auto addOrder = [&](long long id, const QString& prefix, int docId, const char* date) {
        exec(dat(),
             QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                            "DocDate, SttsId) values (?, ?, 1, ?, ?, ?, ?, '1')"),
             {id, prefix, companyId, yearId, docId, QString::fromLatin1(date)});
        exec(dat(),
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty) values "
                            "(?, ?, 1, 7, 1)"),
             {id, id});
    };
    addOrder(1, QStringLiteral("PO"), kPurchaseOrder, "2023-05-01");
    // The sales order is the later of the two, so a prefix taken from the latest order of any kind
    // would wrongly come out as "SO".
    addOrder(2, QStringLiteral("SO"), kSalesOrder, "2023-09-01");
    EXPECT_EQ(proposedOrderPrefix(*session, kPurchaseOrder, read), "PO");

    // An amendment row holds back no purchase order; a schedule its delete.
    exec(dat(), QStringLiteral("Insert into SPOA (SPOAId, SPOrdId, DocId) values (1, 1, 2)"));
    // Both guards must let the order through while only the amendment row exists; the schedule
    // added next is then the one thing that can cause the refusal.
    EXPECT_FALSE(orderEditRefusal(*session, kPurchaseOrder, 1, QStringLiteral("1")));
    EXPECT_FALSE(orderDeleteRefusal(*session, kPurchaseOrder, 1));
    exec(dat(),
         QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SPOrdId, DocId) values (1, 1, 2)"));
    const auto refusal = orderDeleteRefusal(*session, kPurchaseOrder, 1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, "Can't Delete. Schedule is defined for this order.");
    EXPECT_EQ(int(refusal->message.icon), int(MsgIcon::Critical));
    // This title has a capital M, unlike the "Validation message" of the form checks. The
    // comparison is exact, so the two must not be merged.
    EXPECT_EQ(refusal->message.title, "Validation Message");
}

}  // namespace
