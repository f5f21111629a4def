// What purchase entry reads from the masters: a line filled from a product
// by name or code with its own rates and the party's rate on the bill date,
// an unknown name added on Yes, the HSN code stored on Yes, and typed
// names with apostrophes found through bound values.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "masters_fixture.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_lookups.h"
#include "trade/trade_lines.h"

using namespace hal;
using namespace hal::purchase;

namespace {

// Puts two products with their unit, rates and taxes into the masters, then lets each test drive
// the entry functions on an empty model and read the cells back as text. Every fill takes the bill
// date and party from ctx, so a test that needs other values must set them before it enters a
// line.
class PurchaseLookups : public test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        subGroup = addSubGroup(addMainGroup(QStringLiteral("HARDWARE"), QStringLiteral("H")),
                               QStringLiteral("BOLTS"), QStringLiteral("B"));
        // The doubled quote stores NO'S. Id 7 is the unit both products are given below, so a
        // filled line has an apostrophe to carry into its unit cell.
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values "
                                   "(7, 'Numbers', 'NO''S')"));
        bolt = addProduct(subGroup, QStringLiteral("HEX BOLT"), QStringLiteral("HB1"), 0, 7);
        nut = addProduct(subGroup, QStringLiteral("HEX NUT"), QStringLiteral("HN1"), 0, 7);
        // The HSN cell is filled from PrdIdMark, so ABC1 is both what entry by name shows and what
        // the HSN test compares typed codes with.
        exec(mst(),
             QStringLiteral("Update PrdMst set PrdExt1 = '0030', PrdIdMark = 'ABC1' "
                            "where PrdId = ?"),
             {bolt});
        // The party's own rates: the newer one lies after the bill date.
        rate(1, bolt, "2023-04-01", 100, 42);
        rate(2, bolt, "2023-06-01", 120, 42);
        // Three rates compete for the bolt on 10 May 2023. For party 42 the answer is 100; getting
        // 120 would mean the bill date was ignored, and 90 that the general rate won over the
        // party's own.
        rate(3, bolt, "2023-04-01", 90, 0);
        // Tax 2 feeds the CGST rate and tax 1 the excise rate. The nut gets no row for tax 1, so
        // its excise rate must come out as 0.00 and not be carried over from the bolt.
        tax(bolt, 2, 12);
        tax(nut, 2, 18);
        tax(bolt, 1, 10);
        ctx.billDate = QDate(2023, 5, 10);
        ctx.partyId = 42;
    }
    // An actId of 0 writes rate type 1, a rate for no party in particular; a real id writes type 2
    // for that party.
    void rate(int id, long long prdId, const char* date, double purRate, long long actId) {
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                            "ActId, PurRate) values (?, ?, ?, ?, ?, ?, ?)"),
             {id, companyId, prdId, actId ? QStringLiteral("2") : QStringLiteral("1"),
              QString::fromLatin1(date), actId, purRate});
    }
    // The counter gives each row its own key. All rows start on 2023-04-01, before the bill date,
    // so they are in force for the bill.
    void tax(long long prdId, int taxId, double pct) {
        exec(mst(),
             QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, "
                            "PrdTaxRate) values (?, ?, 0, ?, '2023-04-01', ?, ?)"),
             {++taxIds, companyId, prdId, taxId, pct});
    }
    QString cell(int row, int column) const { return purchaseCellText(model.line(row), column); }
    // The two entries as the bill's window makes them: what they tell shown.
    bool enterName(int row, const QString& text, const SubGroupChooser& chooseGroup = {},
                   bool* added = nullptr) {
        WriteResult told;
        const bool ok =
            enterProductName(*session, model, row, text, chooseGroup, ctx, prompter(), told, added);
        told.show(prompter());
        return ok;
    }
    // A question must be answered while the call runs, so the prompter is passed in; what is left
    // in told is shown afterwards and therefore follows the questions in the list of texts.
    bool storeHsn(int row, const QString& text) {
        WriteResult told;
        const bool ok = StoreHSNCode(*session, model, row, text, prompter(), told);
        told.show(prompter());
        return ok;
    }

    PurchaseModel model;
    FillContext ctx;
    long long subGroup = 0, bolt = 0, nut = 0;
    int taxIds = 0;
};

TEST_F(PurchaseLookups, LineByNameTakesItsOwnRatesAndThePartysRate) {
    // Neither name is typed as stored: one is in lower case and the other ends in a blank, and
    // both must still find their product.
    ASSERT_TRUE(enterName(1, QStringLiteral("hex bolt")));
    ASSERT_TRUE(enterName(2, QStringLiteral("HEX NUT ")));
    EXPECT_EQ(cell(1, pcol::Code), "HB1");
    EXPECT_EQ(cell(1, pcol::Hsn), "ABC1");
    EXPECT_EQ(cell(1, pcol::Unit), "NO'S");
    EXPECT_EQ(cell(1, pcol::Qty), "1.000");
    EXPECT_EQ(cell(1, pcol::Rate), "100.00");  // the party's, as of the bill date
    EXPECT_EQ(cell(1, pcol::ExRate), "10.00");
    EXPECT_EQ(cell(1, pcol::Duty), "10.00");
    EXPECT_EQ(cell(1, pcol::TaxType), "VAT");
    EXPECT_EQ(cell(1, pcol::CgstRate), "12.00");
    EXPECT_EQ(cell(2, pcol::CgstRate), "18.00");  // not the first line's
    EXPECT_EQ(cell(2, pcol::ExRate), "0.00");
    // One piece at 100 plus 10 of duty makes 110. The 12 % is taken on that sum, giving 13.20, so
    // the line comes to 123.20; tax on the bare value would give 122.00.
    EXPECT_EQ(cell(1, pcol::Amount), "123.20");

    // By code: the name from the master, the code as typed, no HSN code.
    prompter().clear();
    // The refusal is kept in the result until it is shown. The prompter was cleared just before,
    // so the comparison below also proves that nothing else was told.
    const WriteResult unknown = ValidCol_1(*session, model, 3, QStringLiteral("ZZ9"), ctx);
    EXPECT_FALSE(unknown);
    unknown.show(prompter());
    EXPECT_EQ(prompter().texts(), QStringList{kNoProductWithCode});
    ASSERT_TRUE(ValidCol_1(*session, model, 3, QStringLiteral("hb1"), ctx));
    EXPECT_EQ(cell(3, pcol::Name), "HEX BOLT");
    EXPECT_EQ(cell(3, pcol::Code), "hb1");
    EXPECT_EQ(cell(3, pcol::Hsn), "");
    // An empty code removes the line.
    ASSERT_TRUE(ValidCol_1(*session, model, 2, QString(), ctx));
    // Three lines less one leaves two, and the line entered by code moves up from row 3 to row 2.
    // A row number held across a removal therefore points at another line.
    EXPECT_EQ(model.lineCount(), 2);
    EXPECT_EQ(cell(2, pcol::Code), "hb1");
}

TEST_F(PurchaseLookups, UnknownNameIsAddedOnYes) {
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(enterName(1, QStringLiteral("BOLT X"), [this] { return subGroup; }));
    // A No ends the entry after this single question. The check is an ASSERT because the next line
    // reads titles()[0], which needs an entry to exist.
    ASSERT_EQ(prompter().texts(),
              QStringList{QStringLiteral("The following product not found in master.\nBOLT X\n\n"
                                         "Do you want to add in master?")});
    EXPECT_EQ(prompter().titles()[0], "Confirmation question");
    prompter().answer(MsgAnswer::Yes);
    bool added = false;
    // The same name again, this time accepted: the chooser supplies the subgroup for the new
    // product, and added tells the caller that the master has grown.
    ASSERT_TRUE(enterName(
        1, QStringLiteral("BOLT X"), [this] { return subGroup; }, &added));
    EXPECT_TRUE(added);
    EXPECT_GT(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return FindProductByName(*session, QStringLiteral("bolt x"), told);
                        }),
              0);
    // A product just added fills its quantity as 1.00, while one found in the master gives 1.000.
    // The rate is 0.00 because no rate row exists for it yet.
    EXPECT_EQ(cell(1, pcol::Qty), "1.00");
    EXPECT_EQ(cell(1, pcol::Rate), "0.00");
}

TEST_F(PurchaseLookups, HsnCodeStoredOnlyWhenItDiffers) {
    ASSERT_TRUE(enterName(1, QStringLiteral("HEX BOLT")));
    prompter().clear();
    // Blanks and case do not count as a difference: " abc1" equals the stored ABC1, so the call
    // succeeds without a question.
    EXPECT_TRUE(storeHsn(1, QStringLiteral(" abc1")));
    EXPECT_TRUE(prompter().shown().isEmpty());

    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(storeHsn(1, QStringLiteral("x'yz")));
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(storeHsn(1, QStringLiteral("x'yz")));
    EXPECT_EQ(prompter().texts().last(), kHsnStored);
    // The master receives the code in capitals, X'YZ, although the question quotes it as typed.
    // The apostrophe has to survive the update.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                mst(),
                                QStringLiteral("Select PrdIdMark from PrdMst where PrdId = ?"),
                                {bolt}, told);
                        }),
              "X'YZ");
    // Index 0 is the question that was answered No; the list has grown since the clear by the
    // second question and the closing notice.
    EXPECT_EQ(prompter().texts()[0],
              "The HSN code you entered is = (x'yz) and the HSN code stored in master is = "
              "(ABC1).\rDo you want to store this new code in master?");

    // Only blanks over a stored code asks before clearing it; No keeps the cell.
    prompter().clear();
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(storeHsn(1, QStringLiteral("  ")));
    EXPECT_EQ(cell(1, pcol::Hsn), "x'yz");
    // The blanks are trimmed before the question is built, hence the empty brackets.
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Do you want to store HSN code = () in product master?")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Confirmation message")});
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(storeHsn(1, QStringLiteral("  ")));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return GetSqlText(
                                mst(),
                                QStringLiteral("Select PrdIdMark from PrdMst where PrdId = ?"),
                                {bolt}, told);
                        }),
              "");
}

TEST_F(PurchaseLookups, TypedListEntriesAreBound) {
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return unitIdByShortName(*session, QStringLiteral(" no's"), told);
                        }),
              7);
    // The quotes and the "or" are part of one bound name, not of the statement. No unit bears that
    // name, so the result is 0, the value for not found.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return unitIdByShortName(*session, QStringLiteral("x') or ('1'='1"),
                                                     told);
                        }),
              0);
    exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'D''BOX')"));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return packIdByType(*session, QStringLiteral("d'box"), told);
                        }),
              3);
    WriteResult told;
    // The rate comes from the nut's row for tax 2. The empty prompter below then shows that none
    // of the look-ups in this test had anything to tell.
    EXPECT_DOUBLE_EQ(cgstRateFromMaster(*session, nut, ctx.billDate, told), 18);
    told.show(prompter());
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// The bill's packing method is looked up as typed: blanks around the name
// find none, and the line keeps what it held.
TEST_F(PurchaseLookups, PackingMethodWithBlanksAroundIsRefused) {
    exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'CRATE')"));
    // takeLineCell works on any line type with the members it needs, so a small local struct is
    // enough. The starting values 9 and OLD make an unwanted overwrite visible.
    struct Line {
        QString unit, packMethod = QStringLiteral("OLD");
        long long unitId = 0, packId = 9;
    } l;
    const WriteResult refused =
        takeLineCell(*session, kPurchaseProducts, pcol::PackMethod, l, QStringLiteral("CRATE "));
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), kPackNotFound);
    EXPECT_EQ(l.packId, 9);
    ASSERT_TRUE(
        takeLineCell(*session, kPurchaseProducts, pcol::PackMethod, l, QStringLiteral("CRATE")));
    EXPECT_EQ(l.packId, 3);
    EXPECT_EQ(l.packMethod, QStringLiteral("CRATE"));
}

// The settings hide a header group where Set1 holds "0" at its place, and
// the VAT box's fields but the CST's in VAT-only mode.
TEST(BillFieldsHidden, GroupsOfSet1AndTheVatOnlyBox) {
    // Joins the names of all returned groups into one list, in the order returned. Each entry must
    // itself say not shown, since the function lists what to hide and an empty list means that
    // everything stays visible.
    auto hidden = [](const PurchaseSettings& s) {
        QStringList names;
        for (const FieldsShown& f : billFieldsHidden(s)) {
            EXPECT_FALSE(f.shown);
            names += f.names;
        }
        return names;
    };
    PurchaseSettings s;
    s.strDocSet1 = QStringLiteral("111111111111111111");
    EXPECT_TRUE(hidden(s).isEmpty());
    s.strDocSet1 = QStringLiteral("111111111110101011");  // 12, 14 and 16 hidden
    // The three zeros hide three groups: four GRN names, four order names and two for the
    // destination.
    EXPECT_EQ(hidden(s), (QStringList{"lblGRNNo", "TxtGRNNo", "lblGRNDate", "DTPGRNDate",
                                      "lblOrderNo", "TxtOrderNo", "lblOrderDate", "DTPOrderDate",
                                      "lblDestination", "TxtDestination"}));
    s.strDocSet1 = QStringLiteral("111111111111111110");
    // The zero in the last place hides lblTnpt and TxtTnpt; mode 2 adds the other seven names
    // after them, so both rules can apply at once.
    s.intVatBoxMode = 2;
    EXPECT_EQ(hidden(s), (QStringList{"lblTnpt", "TxtTnpt", "optSTax", "optCST", "TxtSTaxRate",
                                      "TxtSTaxVal", "lblTxtAOVal", "TxtAORate", "TxtAOVal"}));
}

}  // namespace
