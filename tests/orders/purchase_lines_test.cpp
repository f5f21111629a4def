// A purchase order line as the clerk types it: the chain from the amount to
// the total through packing, duty and both cesses, the refusals of the
// column routines, a product chosen on a line, the tax kind, "Open
// Quantity"; and the rates that purchase orders give the lines of receipt
// notes.
#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "orders/order_purchase_lines.h"
#include "orders/receipt_rates.h"
#include "platform/money.h"

using namespace hal;
using namespace hal::orders;

namespace {

namespace P = pcol;

// A line at rate 100 with discount 10 %, packing 5 %, duty 10 %, education
// cess 2 %, higher-education cess 1 % and VAT 4 %, no quantity yet.
OrderLine chainLine() {
    // Quantity and amount are left unset on purpose: the commit in each test is what starts the
    // chain. Cells hold text, so the rates are written as the grid would show them.
    OrderLine l(kPurchaseLines);
    l[P::PrdId] = QStringLiteral("7");
    l[P::Rate] = QStringLiteral("100.00");
    l[P::DiscRate] = QStringLiteral("10.00");
    l[P::PackRate] = QStringLiteral("5.00");
    l[P::DutyRate] = QStringLiteral("10.00");
    l[P::CessRate] = QStringLiteral("2.00");
    l[P::HeCessRate] = QStringLiteral("1.00");
    l[P::TaxType] = QStringLiteral("VAT");
    l[P::TaxRate] = QStringLiteral("4.00");
    return l;
}

PurchaseRules computed(bool linked = false) {
    // With the first flag true, duty and both cesses are worked out from their rates; in a default
    // PurchaseRules they stay as typed. The second flag marks a line that came from links, whose
    // quantity is held to its balance.
    return PurchaseRules{true, linked};
}

// The typed value committed as the grid commits it; what it notes on its
// way is left out.
std::optional<Refusal> commitTyped(OrderLine& l, int column, double v, const PurchaseRules& rules) {
    WriteResult told;
    // An empty result means that the value was taken, so the tests use ASSERT_FALSE for success
    // and ASSERT_TRUE for a refusal.
    return commitPurchaseValue(l, column, v, rules, told);
}

QStringList cells(const OrderLine& l, std::initializer_list<int> columns) {
    QStringList out;
    for (int c : columns) out << l[c];
    return out;
}

// The cells stand in the order in which they build on each other, so the first difference in a
// failed comparison points to the step that went wrong.
const std::initializer_list<int> kChain = {P::Amount,  P::DiscVal,   P::PackVal, P::DutyVal,
                                           P::CessVal, P::HeCessVal, P::TaxVal,  P::Total};

TEST(PurchaseLineChain, AQuantityRunsTheWholeChainDutyComputedOrTyped) {
    OrderLine l = chainLine();
    // The amount is 2 x 100 = 200.00, less 10 % = 180.00. Packing is 5 % of that, duty 10 % of
    // 189.00, and the cesses are taken on the duty of 18.90 and not on the goods. The tax is 4 %
    // of 208.47 = 8.34.
    ASSERT_FALSE(commitTyped(l, P::Qty, 2, computed()));
    // Base 180.00 + 9.00 + 18.90 + 0.38 + 0.19 = 208.47.
    EXPECT_EQ(cells(l, kChain),
              QStringList({"200.00", "20.00", "9.00", "18.90", "0.38", "0.19", "8.34", "216.81"}));
    EXPECT_EQ(l[P::Qty], "2.00");

    // Typed duty and cesses stay; the tax and the total follow them.
    OrderLine typed = chainLine();
    typed[P::DutyVal] = QStringLiteral("5.00");
    typed[P::CessVal] = QStringLiteral("0.10");
    typed[P::HeCessVal] = QStringLiteral("0.05");
    // The default rules leave the three typed values alone although the line has rates for them.
    // The base becomes 180.00 + 9.00 + 5.00 + 0.10 + 0.05 = 194.15, the tax 7.77 and the total
    // 201.92.
    ASSERT_FALSE(commitTyped(typed, P::Qty, 2, PurchaseRules{}));
    EXPECT_EQ(cells(typed, kChain),
              QStringList({"200.00", "20.00", "9.00", "5.00", "0.10", "0.05", "7.77", "201.92"}));

    // A rate, an amount and a discount each run the chain from themselves.
    OrderLine q = chainLine();
    // The decimals are kept on the line itself: 3 turns a quantity of 8 into 8.000 and 4 gives the
    // rate four places.
    q[P::QtyDecimals] = QStringLiteral("3");
    q[P::RateDecimals] = QStringLiteral("4");
    ASSERT_FALSE(commitTyped(q, P::Qty, 8, computed()));
    EXPECT_EQ(q[P::Qty], "8.000");
    // A typed amount works back to the rate, 300 / 8 = 37.5, with the quantity kept, and then runs
    // forward to a discount of 10 % = 30.00.
    ASSERT_FALSE(commitTyped(q, P::Amount, 300, computed()));
    EXPECT_EQ(q[P::Rate], "37.5000");
    EXPECT_EQ(q[P::DiscVal], "30.00");
    ASSERT_FALSE(commitTyped(q, P::DiscRate, 20, computed()));
    // 240 + 12.00 packing + 25.20 duty + 0.50 + 0.25 cesses = 277.95; 4 % 11.12.
    EXPECT_EQ(cells(q, kChain), QStringList({"300.00", "60.00", "12.00", "25.20", "0.50", "0.25",
                                             "11.12", "289.07"}));
}

TEST(PurchaseLineChain, ATypedDutyValueGivesAPerCentThatGivesItBack) {
    OrderLine l(kPurchaseLines);
    l[P::Qty] = QStringLiteral("1.00");
    l[P::Rate] = l[P::Amount] = QStringLiteral("100.00");
    l[P::PackRate] = QStringLiteral("10.00");
    l[P::PackVal] = QStringLiteral("10.00");
    // Duty is reckoned on amount plus packing, 110.00, so 12 / 110 gives 10.91 %. Taken forward
    // again, 10.91 % of 110.00 rounds to 12.00, so the typed value survives.
    ASSERT_FALSE(commitTyped(l, P::DutyVal, 12, computed()));
    EXPECT_EQ(l[P::DutyRate], "10.91");
    EXPECT_EQ(l[P::DutyVal], "12.00");
    // Now the other way round: 12 % of 110.00 is 13.20, and with no tax or cess on the line the
    // total is 123.20.
    ASSERT_FALSE(commitTyped(l, P::DutyRate, 12, computed()));
    EXPECT_EQ(l[P::DutyVal], "13.20");
    EXPECT_EQ(l[P::Total], "123.20");

    // A cess value over a duty of 0 keeps its per cent and says why.
    l[P::DutyVal] = QStringLiteral("0.00");
    l[P::CessRate] = QStringLiteral("2.00");
    WriteResult told;
    // commitPurchaseValue is called directly because commitTyped drops the notes that this check
    // is about.
    EXPECT_FALSE(commitPurchaseValue(l, P::CessVal, 1, computed(), told));
    ASSERT_EQ(told.notes.size(), 1);
    EXPECT_EQ(told.notes[0].text, "(ValidCol_gECVal) Division by zero 11 Halcyra");
    EXPECT_EQ(told.notes[0].title, kTitleInformation);
    EXPECT_EQ(l[P::CessRate], "2.00");
    EXPECT_EQ(l[P::CessVal], "1.00");
    EXPECT_EQ(l[P::Total], "111.00");
}

TEST(PurchaseLineChain, RefusalsLeaveTheLineAsItWas) {
    struct Case {
        int column;
        double v;
        bool zeroAmount;
        QString message;
    };
    const QString zero = QStringLiteral("Amount is zero.");
    // Quantity, rate and amount must be above 0, and a negative per cent or value is refused
    // without any text. The last five rows are amounts typed on a line whose own amount is 0, and
    // these refusals do carry a message.
    const QList<Case> cases = {
        {P::Qty, 0, false, {}},        {P::Qty, -1, false, {}},      {P::Rate, 0, false, {}},
        {P::Amount, 0, false, {}},     {P::DiscRate, -1, false, {}}, {P::PackRate, -1, false, {}},
        {P::PackVal, -1, false, {}},   {P::DutyRate, -1, false, {}}, {P::CessRate, -1, false, {}},
        {P::HeCessVal, -1, false, {}}, {P::TaxRate, -1, false, {}},  {P::TaxVal, -0.5, false, {}},
        {P::DiscVal, 5, true, zero},   {P::DutyVal, 5, true, zero},  {P::CessVal, 5, true, zero},
        {P::HeCessVal, 5, true, zero}, {P::TaxVal, 5, true, zero},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh, fully computed line, so one case cannot hide the effect
        // of another.
        OrderLine l = chainLine();
        ASSERT_FALSE(commitTyped(l, P::Qty, 2, computed()));
        // The cell is set directly because a commit of amount 0 is itself refused, as the fourth
        // case shows.
        if (c.zeroAmount) l[P::Amount] = QStringLiteral("0.00");
        const OrderLine before = l;
        const auto a = commitTyped(l, c.column, c.v, computed());
        ASSERT_TRUE(a) << c.column;
        EXPECT_EQ(a->message.text, c.message) << c.column;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(a->message.title, "validation Message");
        }
        // All cells are compared and not just the typed column, so a refusal that came after part
        // of the chain had run would be caught.
        EXPECT_EQ(l.cells, before.cells) << c.column;
    }
    // A value of 0 on a line of amount 0 is taken.
    OrderLine l = chainLine();
    // chainLine has no amount yet, so the zero-amount refusal applies only to a value other than
    // 0.
    EXPECT_FALSE(commitTyped(l, P::DiscVal, 0, computed()));

    // A line from links keeps to its balance; the balance itself is taken.
    OrderLine linked = chainLine();
    linked[P::Balance] = QStringLiteral("5.0000");
    // The quantity of 5.5 exceeds the balance of 5 and is refused, while exactly 5 passes below,
    // so the limit is inclusive.
    const auto over = commitTyped(linked, P::Qty, 5.5, computed(true));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->message.text, "Quantity can not more than balance quantity.");
    EXPECT_EQ(over->message.title, "Validation Message");
    EXPECT_FALSE(commitTyped(linked, P::Qty, 5, computed(true)));
    EXPECT_EQ(linked[P::Qty], "5.00");
}

TEST(PurchaseLineChain, AProductFillsTheLineAndEveryRateOfIt) {
    const PurchaseProduct rod{7, "R7", "ROD", 1, "KG", "0134"};
    // Each tax id answers with its own rate, so a mix-up of ids would show in the cells: 1 is the
    // duty, 7 the cess, 8 the higher-education cess and 2 the VAT. The amount passed along is
    // ignored.
    const auto rateOf = [](int taxId, double) {
        switch (taxId) {
            case 1:
                return 10.0;
            case 7:
                return 2.0;
            case 8:
                return 1.0;
            case 2:
                return 4.0;
            default:
                return 0.0;
        }
    };
    OrderLine l(kPurchaseLines);
    // Discount and packing are on the line before the product is chosen and have to survive it;
    // the product does not bring these two.
    l[P::DiscRate] = QStringLiteral("10.00");
    l[P::PackRate] = QStringLiteral("5.00");
    // The product comes in with a quantity of 1 at the purchase rate of 200, so the amount is
    // 200.00 and the whole chain runs from it.
    fillPurchaseProduct(l, rod, 200, false, computed(), rateOf);
    EXPECT_EQ(cells(l, {P::PrdId, P::Code, P::Name, P::UnitId, P::Unit, P::Qty, P::Rate}),
              QStringList({"7", "R7", "ROD", "1", "KG", "1.000", "200.0000"}));
    EXPECT_EQ(cells(l, {P::DutyRate, P::CessRate, P::HeCessRate, P::TaxType, P::TaxRate}),
              QStringList({"10.00", "2.00", "1.00", "VAT", "4.00"}));
    // The same figures as a quantity of 2 at 100.
    EXPECT_EQ(cells(l, kChain),
              QStringList({"200.00", "20.00", "9.00", "18.90", "0.38", "0.19", "8.34", "216.81"}));

    // Open quantities: the rates and the purchase rate, no amounts.
    OrderLine open(kPurchaseLines);
    // With the open flag set the rates are still filled in, but no chain runs, so amounts, duty,
    // tax and total read 0.00.
    fillPurchaseProduct(open, rod, 200, true, computed(), rateOf);
    EXPECT_EQ(open[P::Qty], "Open");
    EXPECT_EQ(open[P::Rate], "200.0000");
    EXPECT_EQ(cells(open, {P::DutyRate, P::CessRate, P::HeCessRate, P::TaxRate}),
              QStringList({"10.00", "2.00", "1.00", "4.00"}));
    for (int c : {P::Amount, P::DiscVal, P::DutyVal, P::TaxVal, P::Total})
        EXPECT_EQ(open[c], "0.00") << c;
}

TEST(PurchaseLineChain, TheTaxKindTakesItsRateOnTheWholeBase) {
    struct Case {
        QString kind;
        int taxId;  // asked of the rates; 0 none
        QString rate, tax;
    };
    // On the base of 208.47, 5 % gives 10.42 and 2 % gives 4.17. A kind without a tax id asks for
    // no rate, so Exempt keeps the 4.00 and the 8.34 already on the line.
    const QList<Case> cases = {
        {"vat ", 2, "5.00", "10.42"},
        {"CST", 3, "2.00", "4.17"},
        {"Exempt", 0, "4.00", "8.34"},
    };
    for (const Case& c : cases) {
        OrderLine l = chainLine();
        ASSERT_FALSE(commitTyped(l, P::Qty, 2, computed()));
        int asked = 0;
        double base = 0;
        // The callback records what it was asked. If it is never called, asked stays 0, which is
        // what the Exempt case expects.
        setPurchaseTaxKind(l, c.kind, [&](int taxId, double b) {
            asked = taxId;
            base = b;
            return taxId == 2 ? 5.0 : 2.0;
        });
        // The kind is matched without regard to case and the trailing blank, but the cell keeps it
        // just as given.
        EXPECT_EQ(l[P::TaxType], c.kind);
        EXPECT_EQ(asked, c.taxId) << c.kind.toStdString();
        if (c.taxId) {
            // The base is a sum of doubles, hence the tolerance.
            EXPECT_NEAR(base, 208.47, 1e-9);
        }
        EXPECT_EQ(l[P::TaxRate], c.rate) << c.kind.toStdString();
        EXPECT_EQ(l[P::TaxVal], c.tax) << c.kind.toStdString();
    }
    OrderLine d(kPurchaseLines);
    setDutyKind(d, QStringLiteral("st"));
    EXPECT_EQ(d[P::DutyCode], "1");
    setDutyKind(d, QStringLiteral("Excise"));
    EXPECT_EQ(d[P::DutyCode], "0");
    EXPECT_EQ(purchaseTaxCode(d), "00");
}

TEST(PurchaseLineChain, OpenQuantityKeepsPackingAndCessesAndUntickedRunsTheChain) {
    OrderLine l = chainLine();
    l[P::QtyDecimals] = QStringLiteral("3");
    // A quantity of 4 gives packing 18.00, duty 37.80 and cesses 0.76 and 0.38; these are the
    // packing and cess figures that remain after the tick below.
    ASSERT_FALSE(commitTyped(l, P::Qty, 4, computed()));
    QList<OrderLine> lines = {l};
    // The tick zeroes amount, discount, duty, tax and total but leaves packing and both cesses
    // standing at their last values.
    setPurchaseOpenQuantity(lines, true, computed());
    EXPECT_EQ(lines[0][P::Qty], "Open");
    EXPECT_EQ(cells(lines[0], kChain),
              QStringList({"0.00", "0.00", "18.00", "0.00", "0.76", "0.38", "0.00", "0.00"}));
    // The earlier quantity of 4 does not come back: the line restarts at 1.000 and every figure is
    // worked out anew. The base is 90.00 + 4.50 + 9.45 + 0.19 + 0.09 = 104.23, the tax 4.17 and
    // the total 108.40.
    setPurchaseOpenQuantity(lines, false, computed());
    EXPECT_EQ(lines[0][P::Qty], "1.000");
    EXPECT_EQ(cells(lines[0], kChain),
              QStringList({"100.00", "10.00", "4.50", "9.45", "0.19", "0.09", "4.17", "108.40"}));
    Cess cess;
    EXPECT_EQ(purchaseTotals(lines, cess).net, "108.40");
}

// --- rates from purchase orders into receipt notes

class ReceiptRatesTest : public test::MastersTest {
  protected:
    const QSqlDatabase& dat() const { return session->cnDat; }
    void addReceipt(long long spId, int kind, const QString& date,
                    const QList<std::pair<long long, double>>& lines) {
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, "
                            "Act1Id) values (?, ?, ?, ?, 'G', ?, ?, 200)"),
             {spId, companyId, yearId, kind, spId, date});
        int sr = 0;
        for (const auto& [prdId, rate] : lines) {
            ++sr;
            // Line ids are spId * 10 + the serial number, so 13 is the third line of receipt 1.
            // This stays unambiguous up to nine lines a receipt.
            exec(dat(),
                 QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) values "
                                "(?, ?, ?, ?, 1, ?)"),
                 {spId * 10 + sr, spId, sr, prdId, rate});
        }
    }
    // Each order has one line with a duty rate of 10, so its net rate is the given rate x 1.10. A
    // year of 0 means the selected one, and the account is 200, the same as on the receipts.
    void addOrder(long long id, int kind, const QString& date, long long prdId, double rate,
                  int year = 0) {
        exec(dat(),
             QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                            "DocDate, ActId, ETRate) values (?, ?, ?, ?, 'PO', ?, ?, 200, 0)"),
             {id, companyId, year ? year : yearId, kind, id, date});
        exec(dat(),
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate, "
                            "EDRate) values (?, ?, 1, ?, 5, ?, 10)"),
             {id, id, prdId, rate});
    }
    double rateOf(long long spDetId) {
        QSqlQuery q(dat());
        q.prepare(QStringLiteral("Select Rate from SPDet where SPDetId = ?"));
        q.addBindValue(spDetId);
        // No rate in these tests is negative, so -1 marks a failed query or a missing line.
        return q.exec() && q.next() ? q.value(0).toDouble() : -1;
    }
    void countUpdates() {
        exec(dat(), QStringLiteral("Create Temp Table Writes (SPDetId)"));
        // The trigger fires for each updated row even when the value does not change, so needless
        // writes are counted too. Temporary objects belong to one connection, so only writes made
        // over dat() are seen.
        exec(dat(), QStringLiteral("Create Temp Trigger CountWrites After Update On SPDet Begin "
                                   "Insert Into Writes values (new.SPDetId); End"));
    }
};

TEST_F(ReceiptRatesTest, TheNewestPurchaseOrderUpToTheReceiptGivesItsNetRate) {
    // For the receipt of 15 April only this order qualifies. Order 2 is dated later, and orders 3
    // and 4 are nearer in date but fail on kind and on year.
    addOrder(1, kPurchaseOrder, "2023-04-05", 7, 50);
    addOrder(2, kPurchaseOrder, "2023-04-20", 7, 70);
    addOrder(3, 1, "2023-04-10", 7, 99);                    // a sales order of the same account
    addOrder(4, kPurchaseOrder, "2023-04-12", 7, 88, 999);  // another year
    // Product 8 has no purchase order, so its rate of 3.5 has to stay. Product 7 stands on two
    // lines and both must be rewritten.
    addReceipt(1, kGrnNonReturnable, "2023-04-15", {{7, 1}, {8, 3.5}, {7, 2}});
    addReceipt(2, kReceiptFromProduction, "2023-04-25", {{7, 1}});
    countUpdates();
    QList<int> seen;
    const ReceiptRateRun run = UpdateRateFromPO(*session, kGrnNonReturnable,
                                                [&](int done, int total, int inDoc, int ofDoc) {
                                                    seen << done << total << inDoc << ofDoc;
                                                });
    ASSERT_TRUE(run.status) << run.status.message().toStdString();
    EXPECT_TRUE(run.metLines);
    // 50 with its 10 % duty.
    EXPECT_DOUBLE_EQ(rateOf(11), 55);
    EXPECT_DOUBLE_EQ(rateOf(12), 3.5);
    EXPECT_DOUBLE_EQ(rateOf(13), 55);
    EXPECT_DOUBLE_EQ(rateOf(21), 1);
    EXPECT_EQ(count(dat(), QStringLiteral("temp.Writes")), 2);
    EXPECT_EQ(count(dat(), QStringLiteral("temp.Writes"), QStringLiteral("SPDetId = 11")), 1);
    // Each call reports four numbers: lines done of all lines, then the place within the receipt.
    // The line without an order is reported as well, so the progress reaches 3 of 3.
    EXPECT_EQ(seen, QList<int>({1, 3, 1, 3, 2, 3, 2, 3, 3, 3, 3, 3}));

    // Production receipts take the newer order; a kind without documents
    // meets no line.
    ASSERT_TRUE(UpdateRateFromPO(*session, kReceiptFromProduction).status);
    // This receipt is dated 25 April, so the order of 20 April applies: 70 x 1.10 = 77.
    EXPECT_DOUBLE_EQ(rateOf(21), 77);
    const ReceiptRateRun none = UpdateRateFromPO(*session, 126);
    // Finding nothing to do is a success; metLines is what tells it apart from a run that had
    // lines.
    EXPECT_TRUE(none.status);
    EXPECT_FALSE(none.metLines);
}

TEST_F(ReceiptRatesTest, AFailureTakesEveryLineBack) {
    addOrder(1, kPurchaseOrder, "2023-04-05", 7, 50);
    addReceipt(1, kGrnNonReturnable, "2023-04-15", {{7, 1}, {7, 2}});
    exec(dat(), QStringLiteral("Create Temp Trigger Refuse Before Update On SPDet When "
                               "old.SPDetId = 12 Begin Select Raise(Abort, 'row locked'); End"));
    const ReceiptRateRun run = UpdateRateFromPO(*session, kGrnNonReturnable);
    EXPECT_FALSE(run.status);
    EXPECT_TRUE(run.status.error.description.contains(QStringLiteral("row locked")));
    // The count has to agree with the data: after a rollback no line counts as rewritten.
    EXPECT_EQ(run.rewritten, 0);
    EXPECT_DOUBLE_EQ(rateOf(11), 1);
    EXPECT_DOUBLE_EQ(rateOf(12), 2);
}

}  // namespace
