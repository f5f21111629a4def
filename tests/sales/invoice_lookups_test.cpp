// What an invoice reads from the masters and the year: the settings of the
// screen, a product's line, the stock left for a line and the accounts of
// the header.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "masters/dated_rates.h"
#include "masters_fixture.h"
#include "sales/invoice_codes.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_settings.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_lookups_test {

// Fixture for the lookups. SetUp() gives them one product with its taxes and rates and two
// accounts that differ in group, state and rates, so that a test picks a case by choosing account
// 100 or 101.
class InvoiceLookups : public hal::test::MastersTest {
  protected:
    // The base SetUp() runs first, since the rows below are written with its mst() and companyId.
    void SetUp() override {
        MastersTest::SetUp();
        // The group's type, not its name, decides which role an account can take: 'CUST' for a
        // customer, 'PRTY' for a party.
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (50, 0, 0, 'Customers', 'CUST')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (51, 0, 0, 'Parties', 'PRTY')"));
        // Account 100 is a party in state 27, the company's state in context(); 101 is a customer
        // in state 29. Filling a line for one or the other therefore gives the tax within a state
        // or across states.
        addAccount(100, QStringLiteral("D'SOUZA & SONS"), 51, QStringLiteral("P01"), "27");
        addAccount(101, QStringLiteral("ACME RETAIL"), 50, QStringLiteral("C01"), "29");
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, UnitSName) "
                                   "values (3, 'NUMBERS', 'NOS', 'NOS')"));
        exec(mst(),
             QStringLiteral(
                 "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdExt1) "
                 "values (1, ?, 'STEEL BOLT', 'SB1', 3, '0003')"),
             {companyId});
        int id = 1;
        // Taxes 4 and 12 at 9 each are the two halves used within a state, and tax 13 at 18 is the
        // whole used across states. A line must take one set or the other, as all three would add
        // up to 36.
        for (auto [tax, rate] : {std::pair{4, 9.0}, {12, 9.0}, {13, 18.0}})
            exec(mst(),
                 QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, "
                                "TaxId, PrdTaxRate) values (?, ?, 0, 1, '2023-04-01', ?, ?)"),
                 {id++, companyId, tax, rate});
        addRate(1, 0, 123.45, 150);    // general
        addRate(2, 101, 111.11, 140);  // ACME's own
    }
    void addAccount(int id, const QString& name, int group, const QString& code,
                    const char* state) {
        exec(mst(),
             QStringLiteral(
                 "Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1, "
                 "GSTStateCode) values (?, ?, 0, ?, ?, ?, ?)"),
             {id, companyId, name, group, code, QString::fromLatin1(state)});
    }
    // A party of 0 stores a general rate, type '1' with ActId 0; another id stores that account's
    // own rate as type '2'. All rates date from 1 April 2023.
    void addRate(int id, int party, double sale, double mrp) {
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                            "ActId, SalRate, MRP) values (?, ?, 1, ?, '2023-04-01', ?, ?, ?)"),
             {id, companyId, party ? QStringLiteral("2") : QStringLiteral("1"), party, sale, mrp});
    }
    // The invoice date is fixed at 10 May 2023, after the rates and taxes of 1 April, so they
    // apply. The party's state is not read from its account here: the caller must pass the one
    // that fits, "27" for 100 or "29" for 101.
    LineContext context(long long party, const char* partyState) {
        LineContext ctx;
        ctx.invoiceDate = QDate(2023, 5, 10);
        ctx.partyId = party;
        ctx.companyState = QStringLiteral("27");
        ctx.partyState = QString::fromLatin1(partyState);
        return ctx;
    }
};

// Account 100 has no rate of its own, so the general 123.45 and MRP 150 are proposed. Account 101
// has one, and its 111.11 and 140 win over the general row.
TEST_F(InvoiceLookups, ProductLineTakesThePartysRateAndSplitsGst) {
    InvoiceModel model;
    model.settings.strRes1Pos18 = QStringLiteral("5");
    WriteResult told;
    fillLineWithProduct(*session, model, 1, 1, QStringLiteral("steel bolt"), context(100, "27"),
                        told);
    const InvoiceLine& l = model.line(1);
    EXPECT_EQ(l.name, QStringLiteral("steel bolt"));  // as typed
    EXPECT_EQ(l.code, QStringLiteral("SB1"));
    EXPECT_EQ(l.unit, QStringLiteral("NOS"));
    EXPECT_EQ(l.rateDecimals, 3);
    // The rate is shown with the line's three decimals, so 123.45 becomes 123.450, while the MRP
    // keeps two.
    EXPECT_EQ(cellText(l, col::Rate, model.settings), QStringLiteral("123.450"));
    EXPECT_EQ(cellText(l, col::MRP, model.settings), QStringLiteral("150.00"));
    EXPECT_EQ(l.taxType, QStringLiteral("CST"));
    EXPECT_EQ(l.tax1Rate + l.tax2Rate + l.tax3Rate, 18);  // never 36
    EXPECT_EQ(l.tax3Rate, 0);

    // Another party: its own rate and MRP, and IGST across states.
    fillLineWithProduct(*session, model, 2, 1, QStringLiteral("STEEL BOLT"), context(101, "29"),
                        told);
    // Showing what was collected and then finding the prompter empty proves that neither fill left
    // a note.
    told.show(prompter());
    EXPECT_EQ(model.line(2).rate, 111.11);
    EXPECT_EQ(model.line(2).mrp, 140);
    EXPECT_EQ(model.line(2).tax3Rate, 18);
    EXPECT_EQ(model.line(2).tax1Rate, 0);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// A new company's invoice proposes the sales rate typed in the product's
// rates, for a party without rates of its own, by name and by code.
TEST_F(InvoiceLookups, NewCompanyProposesTheRateTypedInTheProductsRates) {
    // The product is built from the inside out, main group, then subgroup, then product, because
    // each needs the id of the one before.
    const long long prdId =
        addProduct(addSubGroup(addMainGroup(QStringLiteral("HARDWARE"), QStringLiteral("H")),
                               QStringLiteral("NUTS"), QStringLiteral("N")),
                   QStringLiteral("HEX NUT"), QStringLiteral("HN1"));
    GeneralRate general;
    general.salRate = 465.75;
    ASSERT_TRUE(SaveRates(*session, prdId, QDate(2023, 4, 1), general, {}).ok);
    InvoiceModel model;
    WriteResult told;
    // The settings are read before the line is filled, so that the line is made under those of
    // kind 165 and not under the defaults.
    ReadInvoiceSettings(*session, 165, model.settings, told);
    fillLineWithProduct(*session, model, 1, prdId, QStringLiteral("HEX NUT"), context(100, "27"),
                        told);
    // A second model with the same settings keeps the two ways of entry apart: a rate found by
    // name cannot make the entry by code pass.
    InvoiceModel byCode;
    byCode.settings = model.settings;
    QString code = QStringLiteral("HN1");
    EXPECT_EQ(EnterProductCode(*session, byCode, 1, code, context(100, "27"), told),
              CodeEntry::Filled);
    told.show(prompter());
    EXPECT_EQ(model.line(1).rate, 465.75);
    EXPECT_EQ(byCode.line(1).rate, 465.75);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// No stock is entered, so another invoice has 0 left. For invoice 7 its own line is added back,
// Qty 5 and Qty1 1, which gives 6; without this, saving an invoice again would count its goods
// twice.
TEST_F(InvoiceLookups, StockLeftAddsBackTheInvoicesOwnQuantities) {
    exec(session->cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1) "
                                        "values (1, 7, 1, 1, 5, 1)"));
    const QDate day(2023, 5, 10);
    WriteResult told;
    EXPECT_EQ(stockLeftForInvoice(*session, day, 1, 0, told), 0);
    EXPECT_EQ(stockLeftForInvoice(*session, day, 1, 7, told), 6);
    EXPECT_TRUE(told.notes.isEmpty());
}

// The third argument is the invoice being edited, which must not be reported against itself. CT-7
// stands on invoice 1: seen from 3 it gives "PI4", seen from 1 nothing. CT-8 stands on invoice 2,
// whose kind is 165 and not 221, so it is not found.
TEST_F(InvoiceLookups, ACt3ReferenceIsFoundOnTheOtherProformaInvoicesOnly) {
    for (auto [spId, docId, no] : {std::tuple{1, 221, 4}, {2, 165, 5}, {3, 221, 6}})
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo) values "
                            "(?, ?, ?, ?, 'PI', ?)"),
             {spId, companyId, yearId, docId, no});
    exec(session->cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, DRemark) "
                                        "values (1, 1, 1, 1, 'CT-7'), (2, 2, 1, 1, 'CT-8')"));
    WriteResult told;
    EXPECT_EQ(proformaWithCt3(*session, QStringLiteral("CT-7"), 3, told), "PI4");
    EXPECT_EQ(proformaWithCt3(*session, QStringLiteral("CT-7"), 1, told), "");
    EXPECT_EQ(proformaWithCt3(*session, QStringLiteral("CT-8"), 3, told), "");
    // The text is compared exactly, with the blank at its end.
    EXPECT_EQ(ct3UsedMessage(QStringLiteral("PI4")),
              "This is CT3 No Already used in Proforma Invoice no PI4 therefore it can not be "
              "used ");
}

// A certificate gives a line without an E.R.-1 number the one after the
// largest of the year's and of the invoice's; a line with one keeps it.
TEST_F(InvoiceLookups, ACt3CertificateGivesTheNextEr1Number) {
    exec(session->cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, ER1No) "
                                        "values (1, 7, 1, 1, 7)"));
    InvoiceModel model;
    model.line(1).er1No = QStringLiteral("4");
    model.line(2).prdId = 1;
    model.line(3).prdId = 1;
    const QDate today(2023, 5, 10);
    WriteResult told;
    takeLineCt3(*session, model, 2, QStringLiteral("CT-1"), QStringLiteral("40"), 9, today, told);
    EXPECT_EQ(model.line(2).er1No, QStringLiteral("8"));
    // The date comes from the day passed in, written as day-month-year.
    EXPECT_EQ(model.line(2).er1Date, QStringLiteral("10-05-2023"));
    EXPECT_EQ(model.line(2).ct3Stock, QStringLiteral("40"));
    EXPECT_EQ(model.line(2).prdEntId, 9);
    model.line(1).er1No = QStringLiteral(" 12 ");
    takeLineCt3(*session, model, 3, QStringLiteral("CT-2"), {}, 10, today, told);
    EXPECT_EQ(model.line(3).er1No, QStringLiteral("13"));
    // A line with a number keeps it; no certificate gives none.
    takeLineCt3(*session, model, 2, QStringLiteral("CT-3"), {}, 11, today, told);
    EXPECT_EQ(model.line(2).er1No, QStringLiteral("8"));
    model.line(4).prdId = 1;
    takeLineCt3(*session, model, 4, QString(), {}, 0, today, told);
    EXPECT_EQ(model.line(4).er1No, QString());
    EXPECT_TRUE(told.ok);
    EXPECT_TRUE(told.notes.isEmpty());
}

// Goods removed under a certificate bear no duty: the line taking one is
// computed again without its duty and cesses; no certificate changes no
// figure.
TEST_F(InvoiceLookups, ACt3CertificateTakesTheDutyOffItsLine) {
    InvoiceModel model;
    // Two equal lines are computed, and the second serves as a control. Ten at 100 make 1000, duty
    // at 12 percent is 120, and the cesses are taken on the duty: 2 percent is 2.40 and 1 percent
    // 1.20. The sum is 1123.60.
    for (int row : {1, 2}) {
        InvoiceLine& l = model.line(row);
        l.prdId = 1;
        l.qty = 10;
        l.rate = 100;
        l.exRate = 12;
        l.cess1Rate = 2;
        l.cess2Rate = 1;
        ASSERT_TRUE(model.CalcLine(row, col::ExRate).ok);
    }
    ASSERT_EQ(model.line(1).duty, Money::fromDouble(120));
    ASSERT_EQ(model.line(1).amount, Money::fromDouble(1123.60));
    WriteResult told;
    takeLineCt3(*session, model, 1, QStringLiteral("CT-1"), QStringLiteral("40"), 9,
                QDate(2023, 5, 10), told);
    takeLineCt3(*session, model, 2, QString(), {}, 0, QDate(2023, 5, 10), told);
    const InvoiceLine& taken = model.line(1);
    // The rates themselves are cleared and not just the values, so computing the line again later
    // does not bring the duty back.
    EXPECT_EQ(taken.exRate, 0);
    EXPECT_EQ(taken.exPerUnit, 0);
    EXPECT_EQ(taken.cess1Rate, 0);
    EXPECT_EQ(taken.cess2Rate, 0);
    EXPECT_EQ(taken.duty, Money());
    EXPECT_EQ(taken.cess1Val + taken.cess2Val, Money());
    // What remains is the goods value, 10 times 100.
    EXPECT_EQ(taken.amount, Money::fromDouble(1000));
    EXPECT_EQ(model.line(2).duty, Money::fromDouble(120));
    EXPECT_EQ(model.line(2).amount, Money::fromDouble(1123.60));
    EXPECT_TRUE(told.ok);
}

// Packs count into a line's quantity by its packing when the line has
// none of its own, by the product's pieces per pack always.
TEST_F(InvoiceLookups, PacksCountIntoTheQuantity) {
    // The packing needs two rows: PackMst names type 5 as BOX, and PrdPack says that a BOX of
    // product 1 holds 12.
    exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (5, 'BOX')"));
    exec(mst(),
         QStringLiteral("Insert into PrdPack (PrdPackId, NewId, PrdId, TypeId, PackQty) values "
                        "(1, ?, 1, 5, 12)"),
         {companyId});
    InvoiceModel model;
    // This is a reference into the model, so what the calls below change is seen through it
    // without fetching the line again.
    InvoiceLine& l = model.line(1);
    l.prdId = 1;
    l.rate = 10;
    const LineContext ctx = context(100, "27");
    WriteResult told;
    // Zero packs are refused. The single note counted further down comes from CRATE, so this
    // refusal adds none.
    EXPECT_FALSE(enterLinePacks(*session, model, 1, QStringLiteral("0"), ctx, told));
    // No packing yet: one piece.
    EXPECT_TRUE(enterLinePacks(*session, model, 1, QStringLiteral("3"), ctx, told));
    EXPECT_EQ(l.qty, 1);
    EXPECT_EQ(l.packs, QStringLiteral("3"));
    EXPECT_TRUE(enterLinePackMethod(*session, model, 1, QStringLiteral("BOX"), told));
    EXPECT_EQ(l.packId, 5);
    // The three packs typed before are now counted by the packing: 3 times 12 is 36, replacing the
    // single piece, and at a rate of 10 the amount follows to 360.
    EXPECT_EQ(l.qty, 36);
    EXPECT_EQ(l.amount, Money::fromDouble(360));
    // A quantity of its own stays.
    EXPECT_TRUE(enterLinePacks(*session, model, 1, QStringLiteral("2"), ctx, told));
    // Two packs of 12 would be 24, but the line already has a quantity, so 36 stays.
    EXPECT_EQ(l.qty, 36);
    // CRATE is not in PackMst, so the method is refused and a note is left for the user.
    EXPECT_FALSE(enterLinePackMethod(*session, model, 1, QStringLiteral("CRATE"), told));
    EXPECT_EQ(told.notes.size(), 1);
    // Pieces per pack count always.
    exec(mst(), QStringLiteral("Insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) "
                               "values (1, 1, 10, '2.5')"));
    // The line is given a quantity of 5 to show that pieces per pack override it: 3 packs of 2.5
    // make 7.5.
    l.qty = 5;
    EXPECT_TRUE(enterLinePacks(*session, model, 1, QStringLiteral("3"), ctx, told));
    EXPECT_EQ(l.qty, 7.5);
}

// Packs typed take the party's MRP percentage again when excise is on MRP,
// as a new line does (a party picked after the line gives its own); refused
// packs take nothing.
TEST_F(InvoiceLookups, PacksTakeThePartysMrpPercent) {
    // Account 101 has 35 percent from 1 April and 40 from 1 June. With the invoice dated 10 May
    // the later row must not be taken.
    exec(
        mst(),
        QStringLiteral("Insert into PrtyWEx (PrtyWExId, NewId, LocId, DefDate, ActId, MRPPer) "
                       "values (1, ?, 0, '2023-04-01', 101, 35), (2, ?, 0, '2023-06-01', 101, 40)"),
        {companyId, companyId});
    InvoiceModel model;
    model.settings.intExciseOnMRP = 1;
    // The starting 50 differs from both stored percentages, so a change can be told from a value
    // left alone.
    model.settings.dblMRPPct = 50;
    model.line(1).prdId = 1;
    WriteResult told;
    // Account 101 does have a percentage, so the 50 that remains shows that refused packs stop
    // before it is looked up.
    EXPECT_FALSE(enterLinePacks(*session, model, 1, QStringLiteral("0"), context(101, "29"), told));
    EXPECT_EQ(model.settings.dblMRPPct, 50);
    EXPECT_TRUE(enterLinePacks(*session, model, 1, QStringLiteral("2"), context(100, "27"), told));
    EXPECT_EQ(model.settings.dblMRPPct, 50);  // no percentage of its own
    EXPECT_TRUE(enterLinePacks(*session, model, 1, QStringLiteral("2"), context(101, "29"), told));
    EXPECT_EQ(model.settings.dblMRPPct, 35);  // dated on or before 10 May
    EXPECT_TRUE(told.notes.isEmpty());
}

// Names are matched regardless of case and outer blanks. An account of the wrong group is still
// returned by name, with accepted false, so a caller must check that flag and not just the id.
TEST_F(InvoiceLookups, AccountsByNameAndCodeFollowTheirGroups) {
    // Typed names are bound: the apostrophe and the ampersand find the party.
    const AccountFound party = accountByName(*session, AccountRole::Party, " d'souza & sons ");
    EXPECT_EQ(party.actId, 100);
    EXPECT_TRUE(party.accepted);
    EXPECT_EQ(party.code, QStringLiteral("P01"));
    // A customer account is found as a party but not accepted.
    const AccountFound cust = accountByName(*session, AccountRole::Party, "ACME RETAIL");
    EXPECT_EQ(cust.actId, 101);
    EXPECT_FALSE(cust.accepted);
    // The blank after the line break belongs to the text and is compared with it.
    EXPECT_EQ(addAccountQuestion(AccountRole::Party),
              QStringLiteral("There is no party with this name.\n Do you want to add new one?"));
    // The customer takes CUST, not PRTY.
    EXPECT_EQ(accountByCode(*session, AccountRole::Customer, "c01").actId, 101);
    // By code the wrong group gives no account at all: P01 exists, but as a party, so asking for a
    // customer gives id 0.
    EXPECT_EQ(accountByCode(*session, AccountRole::Customer, "P01").actId, 0);
    WriteResult told;
    EXPECT_EQ(partyStateCode(*session, 100, told), QStringLiteral("27"));
}

// The name is stored exactly as typed, with its leading blank, while the search ignores case and
// outer blanks. Thus "BOLTS & NUTS " finds the row saved as " Bolts & Nuts".
TEST_F(InvoiceLookups, ExciseGoodsNameIsAddedAsTypedAndFoundInAnyCase) {
    long long id = 0;
    ASSERT_TRUE(addExciseGoods(*session, QStringLiteral(" Bolts & Nuts"), &id).ok);
    WriteResult read;
    EXPECT_EQ(exciseGoodsId(*session, QStringLiteral("BOLTS & NUTS "), read), id);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                mst(),
                                QStringLiteral("Select ExGoodName from ExGood where ExGoodId = ?"),
                                {id}, told);
                        }),
              QStringLiteral(" Bolts & Nuts"));
}

// The settings sit at fixed positions in one text. The row of kind 161 carries '0' at position 11,
// which reads as excise off, and the further switches, a caption and the tax decimals after it.
TEST_F(InvoiceLookups, SettingsAreReadForKind161ThenTheScreensKind) {
    const QString set1 = postext::PositionalTextBuilder(50, ' ')
                             .put(11, '0')
                             .put(14, '1')
                             .put(21, '1')
                             .put(23, 15, QStringLiteral("Octroi"))
                             .put(46, '3')
                             .text();
    exec(session->cnSet,
         QStringLiteral(
             "Insert into DocSet (DocSetId, NewId, DocId, Set1, Set2) values (1, ?, 161, ?, ?)"),
         {companyId, set1, QStringLiteral("12.50")});
    // This row has ten blanks and then '1', so it differs from the row of 161 at the excise
    // position. That shows later which of the two rows was read.
    exec(session->cnSet,
         QStringLiteral("Insert into DocSet (DocSetId, NewId, DocId, Set1) values (2, ?, 228, ?)"),
         {companyId, QStringLiteral("          1")});
    InvoiceSettings s;
    WriteResult told;
    ReadInvoiceSettings(*session, 0, s, told);
    EXPECT_EQ(s.intExciseOff, 1);
    EXPECT_EQ(s.intShowOrder, 1);
    EXPECT_EQ(s.intAddCol, 1);
    // The caption fills a field of 15 characters, and its trailing blanks are kept when it is
    // read.
    EXPECT_EQ(s.strAdCol, QStringLiteral("Octroi         "));
    EXPECT_EQ(s.taxDecimals(), 3);
    // The MRP percentage comes from the second text, Set2, where "12.50" is read as 12.5.
    EXPECT_EQ(s.dblMRPPct, 12.5);
    // Of the rows of 161 and the kind the oldest is read.
    ReadInvoiceSettings(*session, 228, s, told);
    // Both rows qualify for kind 228, and the switch is still 1 because the row with the lower
    // DocSetId, that of 161, is used.
    EXPECT_EQ(s.intExciseOff, 1);
    // A blank excise switch keeps what the first read chose.
    applyInvoiceSettingTexts({}, {}, QStringLiteral("           "), {}, s);
    EXPECT_EQ(s.intExciseOff, 1);

    struct Case {
        const char* sysSet1;
        const char* autoPrdn;
    };
    // In these cases the first character is taken when the second is '1', so "21" gives "2", and
    // "30" gives "0". An empty text gives an empty value even though the same settings held "0"
    // from the case before, unlike the excise switch, which a blank leaves alone.
    for (const Case& c : {Case{"21", "2"}, Case{"31", "3"}, Case{"30", "0"}, Case{"", ""}}) {
        applyInvoiceSettingTexts(QString::fromLatin1(c.sysSet1), {}, {}, {}, s);
        EXPECT_EQ(s.strAutoPrdn, QString::fromLatin1(c.autoPrdn)) << c.sysSet1;
    }
}

// Which fields the settings show: a field's place in the list decides, a
// later entry over an earlier one.
TEST(InvoiceFieldsShown, SettingsShowAndHideTheirFields) {
    // The loop does not stop at the first match, so the last entry naming the field decides. An
    // empty optional means that no entry names it, which is different from hidden.
    auto shownAfter = [](const InvoiceSettings& s, const QString& name) {
        std::optional<bool> shown;
        for (const FieldsShown& f : invoiceFieldsShown(s))
            if (f.names.contains(name)) shown = f.shown;
        return shown;
    };
    InvoiceSettings none;
    InvoiceSettings all;
    all.intShowCustomer = 1;
    all.intShowLR = all.intShowOrder = all.intShowJob = all.intShowDest = all.intShowVehicle =
        all.intShowTransport = 1;
    // This copy has to come after the switches are set, so that it differs from "all" in the
    // excise switch alone.
    InvoiceSettings noExcise = all;
    noExcise.intExciseOff = 1;
    // The rows cover three outcomes: shown, hidden and not mentioned. lblAddress goes the opposite
    // way to the other fields, being hidden when everything is switched on, and CboExGood is
    // mentioned just when excise is off.
    const std::tuple<const InvoiceSettings*, const char*, std::optional<bool>> rows[] = {
        {&none, "lblAddress", true},       {&all, "lblAddress", false},
        {&none, "TxtCustCode", false},     {&all, "CboCnge", true},
        {&none, "txtLRNo", false},         {&all, "DTPLRDate", true},
        {&all, "TxtOrderNo", true},        {&all, "TxtColor", true},
        {&all, "TxtDestination", true},    {&all, "txtVehNo", true},
        {&all, "cboTrpt", true},           {&none, "cboTrpt", false},
        {&all, "txtDutyRate", false},      {&all, "TxtETVal", false},
        {&all, "CboExGood", std::nullopt}, {&noExcise, "CboExGood", false},
        {&noExcise, "DTPRemDate", false},  {&all, "TxtParty", std::nullopt},
        {&none, "cmdCustomer", false},     {&all, "cmdConsignee", true},
    };
    for (const auto& [settings, name, shown] : rows)
        EXPECT_EQ(shownAfter(*settings, QString::fromLatin1(name)), shown) << name;
}

// The screen's kinds and captions: the sales and labour charges invoices
// name themselves, linked or not; the other kinds keep their caption.
TEST(InvoiceKinds, EachKindHasItsDocumentAndCaption) {
    struct Case {
        int decide;
        int docId;
        const char* caption;
        const char* linkedCaption;
    };
    // The captions are compared exactly, including the blanks before "(Linked)" and the capital in
    // the linked "Charges". Kinds 3 and 4 have a document but an empty caption, and 0 stands for a
    // kind without either.
    for (const Case& c : {
             Case{1, 165, "Sales Invoice", "Sales Invoice   (Linked)"},
             Case{2, 228, "Sales Invoice Labour charges", "Sales Invoice Labour Charges (Linked)"},
             Case{3, 221, "", ""},
             Case{4, 259, "", ""},
             Case{0, 0, "", ""},
         }) {
        EXPECT_EQ(invoiceDocId(c.decide), c.docId) << c.decide;
        EXPECT_EQ(invoiceCaption(c.decide, false), QString::fromLatin1(c.caption)) << c.decide;
        EXPECT_EQ(invoiceCaption(c.decide, true), QString::fromLatin1(c.linkedCaption)) << c.decide;
    }
}

// The note is the company's own for the sales invoice (kind 165) of
// document type 1; none is an empty note.
TEST_F(InvoiceLookups, TheNoteIsTheCompanysOwnForTheSalesInvoice) {
    // The note is asked for three times: with no row, with rows that must not match, and with the
    // right one.
    EXPECT_EQ(invoiceNote(*session), QString());
    const QString insert = QStringLiteral(
        "Insert into DocValid (NewId, DocType, DocId, DocValid, DocNote) values (?, ?, ?, 1, ?)");
    // Each of these three rows misses one condition, first the company, then the document type,
    // then the kind. A lookup that dropped one of the conditions would return that row's note
    // instead of an empty one.
    exec(mst(), insert, {companyId + 1, QStringLiteral("1"), 165, QStringLiteral("Other firm")});
    exec(mst(), insert, {companyId, QStringLiteral("2"), 165, QStringLiteral("Order note")});
    exec(mst(), insert, {companyId, QStringLiteral("1"), 228, QStringLiteral("Labour note")});
    EXPECT_EQ(invoiceNote(*session), QString());
    exec(mst(), insert, {companyId, QStringLiteral("1"), 165, QStringLiteral("Goods once sold")});
    EXPECT_EQ(invoiceNote(*session), QStringLiteral("Goods once sold"));
}

}  // namespace invoice_lookups_test
}  // namespace hal::sales
