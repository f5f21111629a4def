// The excise trading sales invoice without a display: a line's computation
// from each column typed, the refusals and the derivations over nothing,
// the keys' gates, the row check and a line removed; the footer's cascade,
// its marker guard and the rounded net; and what the invoice reads of the
// year and the masters: the supplier behind a line, a customer's sales order
// by its typed number, a product by code and a pack by name.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "datamgmt/recalc_values.h"
#include "masters/master_lookups.h"
#include "masters/product_lookup.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/excise_invoice_lookups.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace excise_invoice_test {

// A cell entered as the window enters it: what its check tells is shown.
bool entered(ExciseInvoiceModel& m, int row, int column, const QString& text, Prompter& prompter) {
    WriteResult told;
    const bool accepted = m.enter(row, column, text, told);
    told.show(prompter);
    return accepted;
}

class ExciseInvoiceLines : public ::testing::Test {
  protected:
    // A line of product `prdId` in the entry row, with a rate.
    int line(int prdId = 1, const char* rate = "5") {
        const int row = m.rowCount();
        m.setText(row, scol::PrdId, QString::number(prdId));
        m.appendRowAfterFilled(scol::PrdId);
        m.setText(row, scol::Qty, QStringLiteral("1.00"));
        EXPECT_TRUE(entered(m, row, scol::Rate, QString::fromLatin1(rate), prompter));
        return row;
    }
    void type(int column, const char* text, int row = 1) {
        ASSERT_TRUE(entered(m, row, column, QString::fromLatin1(text), prompter))
            << column << " " << text;
    }
    QString cell(int column, int row = 1) const { return m.text(row, column); }
    // A key and a row left as the window checks them: a refusal is shown.
    bool keyAllowed(int row, int column) {
        WriteResult told;
        const bool allowed = m.keyAllowed(row, column, told);
        told.show(prompter);
        return allowed;
    }
    bool rowValid(int row) {
        const WriteResult st = m.rowValid(row);
        st.show(prompter);
        return st.ok;
    }

    ScriptedPrompter prompter;
    ExciseInvoiceModel m;
};

TEST_F(ExciseInvoiceLines, DiscountsTaxAndNetFollowTheTypedColumns) {
    line();
    type(scol::Qty, "10");
    type(scol::Disc1Rate, "10");
    type(scol::Disc2Rate, "5");
    type(scol::TaxPct, "12.5");
    EXPECT_EQ(cell(scol::Value), "50.00");
    EXPECT_EQ(cell(scol::Disc1Val), "5.00");
    EXPECT_EQ(cell(scol::Disc2Val), "2.25");  // on 45
    EXPECT_EQ(cell(scol::TaxVal), "5.34");    // 12.5 % of 42.75
    EXPECT_EQ(cell(scol::Net), "48.09");

    // A typed value gives the rate back; the chain takes Q x R, not Value.
    type(scol::Disc2Rate, "0");
    type(scol::Disc1Rate, "0");
    type(scol::Qty, "3");
    type(scol::Value, "100");
    EXPECT_EQ(cell(scol::Rate), "33.33");
    EXPECT_EQ(cell(scol::Value), "100.00");
    EXPECT_EQ(cell(scol::Net), "112.49");  // 99.99 + 12.50

    // Typed discount and tax values derive their rates.
    type(scol::Qty, "10");
    type(scol::Rate, "5");
    type(scol::Disc1Val, "10");
    EXPECT_EQ(cell(scol::Disc1Rate), "20.00");
    type(scol::TaxVal, "6");
    EXPECT_EQ(cell(scol::TaxPct), "15.00");  // 6 of 40
    EXPECT_EQ(cell(scol::Net), "46.00");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExciseInvoiceLines, DutyIsPerUnitTimesQuantityAndTheHigherCessIsOnTheEducationCess) {
    line(1, "100");
    m.setText(1, scol::ExPerUnit, QStringLiteral("12.50"));
    type(scol::Qty, "4");
    type(scol::ECessRate, "2");
    type(scol::HECessRate, "1");
    EXPECT_EQ(cell(scol::ExTotal), "50.00");
    EXPECT_EQ(cell(scol::ECessVal), "1.00");
    EXPECT_EQ(cell(scol::HECessVal), "0.01");
    // Duty and cesses stay out of the line's net.
    EXPECT_EQ(cell(scol::Net), "400.00");
    type(scol::HECessVal, "0.05");
    EXPECT_EQ(cell(scol::HECessRate), "5.00");
    type(scol::ECessVal, "2");
    EXPECT_EQ(cell(scol::ECessRate), "4.00");
    EXPECT_EQ(cell(scol::HECessVal), "0.10");
    // A new quantity takes the duty, both cesses and the value along.
    type(scol::Qty, "8");
    EXPECT_EQ(cell(scol::Value), "800.00");
    EXPECT_EQ(cell(scol::ExTotal), "100.00");
    EXPECT_EQ(cell(scol::ECessVal), "4.00");
    EXPECT_EQ(cell(scol::HECessVal), "0.20");
}

// The quantity a register entry gave values the whole line: its value,
// duty and net follow the quantity, in paise.
TEST_F(ExciseInvoiceLines, QuantityTakenFromAnEntryValuesTheLine) {
    line(1, "10.40");
    m.setText(1, scol::ExPerUnit, QStringLiteral("2.50"));
    m.setText(1, scol::Qty, QStringLiteral("3"));
    m.entryQuantityTaken(1);
    EXPECT_EQ(cell(scol::Value), "31.20");
    EXPECT_EQ(cell(scol::ExTotal), "7.50");
    EXPECT_EQ(cell(scol::Net), "31.20");
}

TEST_F(ExciseInvoiceLines, RefusalsAndDerivationsOverNothing) {
    line();
    type(scol::Qty, "10");
    // Quantity 0 or below is refused with its message; rate and value
    // silently; a negative discount or cess too. Nothing changes.
    for (const char* refused : {"0", "-2"}) {
        prompter.clear();
        EXPECT_FALSE(entered(m, 1, scol::Qty, QString::fromLatin1(refused), prompter));
        EXPECT_EQ(prompter.texts(), QStringList{kInvoiceQuantityNotZero});
        EXPECT_FALSE(entered(m, 1, scol::Rate, QString::fromLatin1(refused), prompter));
        EXPECT_FALSE(entered(m, 1, scol::Value, QString::fromLatin1(refused), prompter));
    }
    for (int c : {scol::Disc1Rate, scol::Disc2Val, scol::ECessRate, scol::HECessVal, scol::TaxPct})
        EXPECT_FALSE(entered(m, 1, c, QStringLiteral("-1"), prompter)) << c;
    EXPECT_EQ(cell(scol::Qty), "10.00");
    EXPECT_EQ(cell(scol::Value), "50.00");
    prompter.clear();
    EXPECT_TRUE(entered(m, 1, scol::Qty, QString(), prompter));  // Enter on nothing stores nothing
    EXPECT_EQ(cell(scol::Qty), "10.00");
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A whole discount leaves no base: a typed tax keeps its rate, silently;
    // the second discount's value says so and keeps its rate too.
    type(scol::TaxPct, "4");
    type(scol::Disc2Rate, "3");
    type(scol::Disc1Rate, "100");
    type(scol::TaxVal, "2");
    EXPECT_EQ(cell(scol::TaxPct), "4.00");
    EXPECT_TRUE(prompter.shown().isEmpty());
    type(scol::Disc2Val, "1");
    EXPECT_EQ(cell(scol::Disc2Rate), "3.00");
    // The box names the error, its number and its source.
    const QString source = QLatin1Char(' ') + kAppTitle;
    EXPECT_EQ(prompter.texts(), QStringList{"(DiscVal1) Division by zero 11" + source});
    // No education cess: the higher cess's value keeps its rate, with the box;
    // nothing over nothing is an overflow.
    type(scol::HECessRate, "2");
    for (const auto& [typed, error] :
         {std::pair{"0.5", "Division by zero 11"}, {"0", "Overflow 6"}}) {
        prompter.clear();
        type(scol::HECessVal, typed);
        EXPECT_EQ(cell(scol::HECessRate), "2.00");
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text,
                  "(H.E.Cess Value) " + QString::fromLatin1(error) + source);
        EXPECT_EQ(prompter.shown()[0].title, kTitleInformation);
    }
    // A cess value left on a line without duty: a new rate cannot work its
    // cess rate back, says so under its own title, and the cess goes.
    prompter.clear();
    m.setText(1, scol::ECessVal, QStringLiteral("1.00"));
    type(scol::Rate, "6");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Calculate rate Division by zero 11" + source);
    EXPECT_EQ(prompter.shown()[0].title, kTitleInformative);
    EXPECT_EQ(cell(scol::ECessVal), "0.00");
    prompter.clear();
    type(scol::Rate, "7");  // nothing over nothing: no box
    EXPECT_TRUE(prompter.shown().isEmpty());
    for (int c = 1; c < kExciseInvoiceColumns; ++c)
        EXPECT_FALSE(cell(c).contains(QStringLiteral("inf"))) << c;
}

TEST_F(ExciseInvoiceLines, KeysCommitFormatsRowCheckAndRemoval) {
    // The entry row takes the product's picker and code, nothing after.
    EXPECT_TRUE(keyAllowed(1, scol::Name));
    EXPECT_TRUE(keyAllowed(1, scol::Code));
    EXPECT_FALSE(keyAllowed(1, scol::Qty));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Please select the product first.")});
    m.setText(1, scol::PrdId, QStringLiteral("1"));
    m.appendRowAfterFilled(scol::PrdId);
    EXPECT_TRUE(keyAllowed(1, scol::Qty));
    prompter.clear();
    EXPECT_FALSE(keyAllowed(1, scol::Unit));
    EXPECT_FALSE(keyAllowed(1, scol::ExPerUnit));  // locked: no message
    m.intFooterField = 3;
    type(scol::Qty, "5");
    EXPECT_EQ(cell(scol::Qty), "5.00");
    EXPECT_FALSE(keyAllowed(1, scol::TaxPct));
    EXPECT_EQ(prompter.texts(), (QStringList{kInvoiceQuantityNotZero, kInvoiceAmountNotZero}));
    for (const auto& s : prompter.shown()) EXPECT_EQ(s.title, kTitleValidation);
    EXPECT_TRUE(keyAllowed(1, scol::Unit));
    EXPECT_EQ(m.intFooterField, -1);  // a key that opens an editor clears the marker

    // Leaving a line of value nothing; a row without product passes.
    prompter.clear();
    EXPECT_FALSE(rowValid(1));
    EXPECT_EQ(prompter.texts(), QStringList{kInvoiceRowAmountNotZero});
    EXPECT_TRUE(rowValid(2));
    type(scol::Rate, "2");
    EXPECT_TRUE(rowValid(1));

    // Three lines, the second removed: the third moves up under serial 2 and
    // the footer follows.
    line(2, "3");
    line(3, "4");
    int footers = 0;
    m.calcFooter = [&] { ++footers; };
    m.removeRow(2);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(cell(scol::PrdId, 2), "3");
    EXPECT_EQ(cell(scol::Sr, 2), "2");
    EXPECT_EQ(cell(scol::Rate, 2), "4.00");
    EXPECT_TRUE(cell(scol::PrdId, 3).isEmpty());
    EXPECT_EQ(footers, 1);
}

TEST_F(ExciseInvoiceLines, TaxTypeKeepsItsWholeCode) {
    line();
    m.chooseTaxType(1, 3);
    EXPECT_EQ(cell(scol::TaxType), "URD");
    EXPECT_EQ(cell(scol::TaxCode), "11");
    EXPECT_EQ(m.taxTypeIndex(1), 3);
    m.chooseTaxType(1, -1);
    EXPECT_EQ(cell(scol::TaxCode), "0");
    EXPECT_EQ(m.taxTypeIndex(1), -1);
}

class ExciseInvoiceFooterTest : public ExciseInvoiceLines {
  protected:
    // Lines worth the nets given.
    void lines(std::initializer_list<const char*> values) {
        for (const char* v : values) {
            const int row = m.rowCount();
            m.setText(row, scol::PrdId, QString::number(row));
            m.appendRowAfterFilled(scol::PrdId);
            m.setText(row, scol::Value, QString::fromLatin1(v));
        }
    }
    // The footer worked out as the window does it: what it tells is shown.
    void calc(int marker = -1) {
        WriteResult told;
        f.calc(m, marker, told);
        told.show(prompter);
    }
    bool changed(int field, int marker) {
        WriteResult told;
        const bool recomputed = f.changed(m, field, marker, told);
        told.show(prompter);
        return recomputed;
    }
    QString field(int n) const { return f.text[size_t(n)]; }
    ExciseInvoiceFooter f;
};

TEST_F(ExciseInvoiceFooterTest, ChargesOnTheGrossAfterDiscountAndExciseOutsideTheNet) {
    lines({"600.00", "400.00"});
    f.text[kInvDiscRate] = QStringLiteral("10");
    f.text[kInvVatRate] = QStringLiteral("12.5");
    f.text[kInvFreightRate] = QStringLiteral("2");
    f.text[kInvServiceRate] = QStringLiteral("1");
    calc();
    EXPECT_EQ(f.gross, "1000.00");
    EXPECT_EQ(field(kInvDiscVal), "100.00");
    EXPECT_EQ(field(kInvVatVal), "112.50");
    EXPECT_EQ(field(kInvFreightVal), "18.00");
    EXPECT_EQ(field(kInvServiceVal), "9.00");
    EXPECT_EQ(f.net, "1039.50");
    EXPECT_EQ(f.roundUp, "0.00");

    // A typed discount value: its rate, and the three charges on 950.
    f.text[kInvDiscVal] = QStringLiteral("50");
    EXPECT_TRUE(changed(kInvDiscVal, kInvDiscVal));
    EXPECT_EQ(field(kInvDiscRate), "5.00");
    EXPECT_EQ(field(kInvVatVal), "118.75");
    EXPECT_EQ(field(kInvFreightVal), "19.00");
    EXPECT_EQ(field(kInvServiceVal), "9.50");
    EXPECT_EQ(f.net, "1097.25");
    // A field the marker does not name, or an unchanged one, starts nothing.
    f.text[kInvVatRate] = QStringLiteral("20");
    EXPECT_FALSE(changed(kInvVatRate, kInvDiscVal));
    EXPECT_EQ(field(kInvVatVal), "118.75");
    EXPECT_FALSE(changed(kInvDiscVal, kInvDiscVal));

    // A typed VAT value gives its rate on the base; only the net follows.
    f.text[kInvVatVal] = QStringLiteral("95");
    WriteResult told;
    f.left(m, kInvVatVal, kInvVatVal, told);
    EXPECT_TRUE(told.ok && told.notes.isEmpty());
    EXPECT_EQ(field(kInvVatRate), "10.00");
    EXPECT_EQ(field(kInvVatVal), "95.00");
    EXPECT_EQ(field(kInvFreightVal), "19.00");
    EXPECT_EQ(f.net, "1073.50");

    // Excise on the lines shows apart and leaves the net.
    m.setText(1, scol::ExTotal, QStringLiteral("500.00"));
    m.setText(2, scol::ECessVal, QStringLiteral("10.00"));
    calc(kInvVatVal);
    EXPECT_EQ(f.exAmt, "500.00");
    EXPECT_EQ(f.eduCess, "10.00");
    EXPECT_EQ(f.net, "1073.50");

    // A discount of the whole gross: a typed VAT value keeps its rate.
    f.text[kInvDiscVal] = QStringLiteral("1000");
    calc(kInvDiscVal);
    f.text[kInvVatVal] = QStringLiteral("30");
    calc(kInvVatVal);
    EXPECT_EQ(field(kInvVatRate), "10.00");
}

// Leaving a field tidies it to two decimals, and the charge follows what
// it then shows: 12.346 typed is 12.35 on 900, not 12.346.
TEST_F(ExciseInvoiceFooterTest, ALeftFieldIsTidiedAndTheChargeFollowsIt) {
    lines({"600.00", "400.00"});
    f.text[kInvDiscRate] = QStringLiteral("10");
    calc();
    f.text[kInvVatRate] = QStringLiteral("12.346");
    EXPECT_TRUE(changed(kInvVatRate, kInvVatRate));
    EXPECT_EQ(field(kInvVatVal), "111.11");
    WriteResult told;
    f.left(m, kInvVatRate, kInvVatRate, told);
    EXPECT_EQ(field(kInvVatRate), "12.35");
    EXPECT_EQ(field(kInvVatVal), "111.15");
    EXPECT_EQ(f.net, "1011.15");
}

TEST_F(ExciseInvoiceFooterTest, NetRoundedByTheCompanysSetting) {
    lines({"1000.40"});
    f.rounding = {QStringLiteral("6"), 2};  // to the nearest rupee
    calc();
    EXPECT_EQ(f.net, "1000.00");
    EXPECT_EQ(f.roundUp, "-0.40");
    EXPECT_DOUBLE_EQ(f.dblSalesAmt, 1000.40);
    // A setting outside the list is said once and leaves the net.
    f.rounding = {QStringLiteral("9"), 0};
    calc();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Rounding value is not given properly")});
    EXPECT_EQ(f.net, "1000.40");
    EXPECT_EQ(f.roundUp, "0.00");
}

// A saved invoice recalculated keeps the figures its window worked out:
// the same lines and footer rates give the same line values and net.
TEST_F(ExciseInvoiceFooterTest, RecalculationComputesWhatTheWindowDid) {
    struct Line {
        const char *qty, *rate, *p1, *p2, *xu, *er, *hr, *tp;
    } lines[] = {{"10", "5", "10", "5", "0", "0", "0", "12.5"},
                 {"4", "100", "0", "0", "12.50", "2", "1", "0"},
                 {"3", "33.33", "2.5", "0", "7.25", "3", "50", "4"}};
    RecalcTotals totals;
    for (const Line& l : lines) {
        const int row = line(m.rowCount(), l.rate);
        m.setText(row, scol::ExPerUnit, QString::fromLatin1(l.xu));
        type(scol::Qty, l.qty, row);
        type(scol::Disc1Rate, l.p1, row);
        type(scol::Disc2Rate, l.p2, row);
        type(scol::ECessRate, l.er, row);
        type(scol::HECessRate, l.hr, row);
        type(scol::TaxPct, l.tp, row);

        RecalcLineInput in;
        in.qty = m.valueAt(row, scol::Qty);
        in.rate = m.valueAt(row, scol::Rate);
        in.disc1Rate = m.valueAt(row, scol::Disc1Rate);
        in.disc2Rate = m.valueAt(row, scol::Disc2Rate);
        in.exPerUnit = m.valueAt(row, scol::ExPerUnit);
        in.eCessRate = m.valueAt(row, scol::ECessRate);
        in.heCessRate = m.valueAt(row, scol::HECessRate);
        in.sTax1Rate = m.valueAt(row, scol::TaxPct);
        in.taxKind = QStringLiteral("1");
        const RecalcLineValues v = recalcExciseSaleLine(in);
        EXPECT_EQ(v.disc1Val.toString(), cell(scol::Disc1Val, row)) << row;
        EXPECT_EQ(v.disc2Val.toString(), cell(scol::Disc2Val, row)) << row;
        EXPECT_EQ(v.edVal.toString(), cell(scol::ExTotal, row)) << row;
        EXPECT_EQ(v.eCessVal.toString(), cell(scol::ECessVal, row)) << row;
        EXPECT_EQ(v.heCessVal.toString(), cell(scol::HECessVal, row)) << row;
        EXPECT_EQ(v.sTax1Val.toString(), cell(scol::TaxVal, row)) << row;
        EXPECT_EQ(v.amount.toString(), cell(scol::Net, row)) << row;
        totals.add(v);
    }
    // The figures of the window's own tables.
    EXPECT_EQ(cell(scol::TaxVal, 1), "5.34");
    EXPECT_EQ(cell(scol::Net, 1), "48.09");
    EXPECT_EQ(cell(scol::ExTotal, 2), "50.00");
    EXPECT_EQ(cell(scol::ECessVal, 2), "1.00");
    EXPECT_EQ(cell(scol::HECessVal, 2), "0.01");

    f.text[kInvDiscRate] = QStringLiteral("10");
    f.text[kInvVatRate] = QStringLiteral("12.5");
    f.text[kInvFreightRate] = QStringLiteral("2");
    f.text[kInvServiceRate] = QStringLiteral("1");
    f.rounding = {QStringLiteral("6"), 2};  // to the nearest rupee
    calc();
    RecalcSettings s;
    s.roundStep = f.rounding.stepCode;
    s.roundStyle = f.rounding.style;
    const RecalcHeaderValues h = shownRead(prompter, [&](WriteResult& told) {
        return recalcExciseSaleHeader(totals, {10, 12.5, 2, 0, 0, 1}, s, told);
    });
    EXPECT_EQ(totals.lineAmount.toString(), f.gross);
    EXPECT_EQ(h.discVal.toString(), field(kInvDiscVal));
    EXPECT_EQ(h.sTaxVal.toString(), field(kInvVatVal));
    EXPECT_EQ(h.addOthVal.toString(), field(kInvFreightVal));
    EXPECT_EQ(h.surVal.toString(), field(kInvServiceVal));
    EXPECT_EQ(h.roundedNet.toString(), f.net);
    EXPECT_EQ(h.roundUp.toString(), f.roundUp);
    EXPECT_FALSE(h.roundUp.isZero());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

class ExciseInvoiceReads : public hal::test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (50, 0, 0, 'Parties', 'CUST')"));
        for (auto [id, name, code] :
             {std::tuple{100, "STEEL WORKS", "S01"}, {101, "ACME RETAIL", "C01"}})
            exec(mst(),
                 QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                "ActUsrCode1) values (?, ?, 0, ?, 50, ?)"),
                 {id, companyId, QString::fromLatin1(name), QString::fromLatin1(code)});
    }
    void order(int id, int kind, const char* prefix, int number, bool withLine = true) {
        exec(session->cnDat,
             QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                            "ActId, DocDate, OrderNo, OrderDate, DiscRate, DiscVal, STaxRate, "
                            "STaxVal) values (?, ?, ?, ?, ?, ?, 101, '2023-05-02', 'PO-88', "
                            "'2023-04-28', 5, 20, 12.5, 47.5)"),
             {id, companyId, yearId, kind, QString::fromLatin1(prefix), number});
        if (withLine)
            exec(session->cnDat,
                 QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty) "
                                "values (?, ?, 1, 1, 3)"),
                 {id, id});
    }
};

TEST_F(ExciseInvoiceReads, SupplierBehindALine) {
    exec(session->cnDat,
         QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, Act2Id, BillNo, BillDate) "
                        "values (7, ?, ?, 1, 100, 'B-17', '2017-04-05')"),
         {companyId, yearId});
    WriteResult told;
    const LineSupplier s = lineSupplier(*session, 7, told);
    EXPECT_EQ(s.name, "STEEL WORKS");
    EXPECT_EQ(s.bill, "B-17 - 05-04-2017");
    const LineSupplier none = lineSupplier(*session, 0, told);
    EXPECT_TRUE(none.name.isEmpty() && none.bill.isEmpty());
}

TEST_F(ExciseInvoiceReads, CustomersSalesOrderByItsTypedNumber) {
    order(1, 1, "SO", 4);
    order(2, 3, "SO", 5);  // a kind no order screen writes
    order(3, 2, "SO", 6);  // a purchase order
    order(4, 1, "SO", 7, false);
    WriteResult st;
    const InvoiceOrder o = findInvoiceOrder(*session, QStringLiteral(" so4 "), st);
    EXPECT_EQ(o.id, 1);
    EXPECT_EQ(o.partyId, 101);
    EXPECT_EQ(o.partyCode, "C01");
    EXPECT_EQ(o.partyName, "ACME RETAIL");
    EXPECT_EQ(o.date, QDate(2023, 5, 2));
    EXPECT_EQ(o.customerOrder, "PO-88  : 28-04-2023");
    ExciseInvoiceFooter f;
    copyOrderFooter(o, f);
    EXPECT_EQ(f.text[kInvDiscRate], "5.00");
    EXPECT_EQ(f.text[kInvVatVal], "47.50");
    for (const char* none : {"so5", "so6", "so7", "so4' or '1'='1"})
        EXPECT_EQ(findInvoiceOrder(*session, QString::fromLatin1(none), st).id, 0) << none;
}

TEST_F(ExciseInvoiceReads, ProductByCodeOnceAndPackByName) {
    addProduct(addSubGroup(addMainGroup(QStringLiteral("METALS"), QStringLiteral("M")),
                           QStringLiteral("PLATES"), QStringLiteral("P")),
               QStringLiteral("MS PLATE"), QStringLiteral("MP1"));
    exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'BOX')"));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return packIdByType(*session, QStringLiteral(" box"), told);
                        }),
              3);

    ExciseInvoiceModel m;
    m.session = session.get();
    m.date = QDate(2023, 5, 10);
    ASSERT_TRUE(entered(m, 1, scol::Code, QStringLiteral(" mp1"), prompter()));
    EXPECT_EQ(m.text(1, scol::Name), "MS PLATE");
    EXPECT_EQ(m.text(1, scol::Code), " mp1");
    EXPECT_EQ(m.text(1, scol::Qty), "1");
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.text(2, scol::Sr), "2");
    EXPECT_FALSE(entered(m, 2, scol::Code, QStringLiteral("MP1"), prompter()));
    EXPECT_FALSE(entered(m, 2, scol::Code, QStringLiteral("XX"), prompter()));
    EXPECT_EQ(prompter().texts(), (QStringList{kProductSelectedByCode, kNoProductWithCode}));
    // A register entry not chosen takes the line out again.
    m.pickEntry = [](int) { return false; };
    m.setText(1, scol::PrdId, QString());
    m.clear();
    ASSERT_TRUE(entered(m, 1, scol::Code, QStringLiteral("MP1"), prompter()));
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_TRUE(m.text(1, scol::Code).isEmpty());

    // Masters that cannot be read: the failed read is told, then the code
    // refused.
    prompter().clear();
    exec(mst(), QStringLiteral("Drop table PrdMst"));
    EXPECT_FALSE(entered(m, 1, scol::Code, QStringLiteral("MP1"), prompter()));
    ASSERT_EQ(prompter().texts().size(), 2) << prompter().texts().join('|').toStdString();
    EXPECT_EQ(prompter().texts()[1], kNoProductWithCode);
}

}  // namespace excise_invoice_test
}  // namespace hal::sales
