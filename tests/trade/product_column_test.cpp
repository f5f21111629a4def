// The product column as each document grid declares it: a product by code
// or by name, its unit and its packing method resolved with the one set of
// refusals, each grid's own differences (the line break, a code refused as
// a name, a unit taken by its name, a packing method taken as typed) as its
// options; and the trade lines' unit and packing method written from it.
#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "trade/product_column.h"
#include "trade/trade_lines.h"

namespace hal {
// A named namespace: the test program compiles its sources in batches.
namespace product_column_test {

// Checks how a product column turns what is typed in a grid cell into the id of a product, unit or
// packing method, and what the user is told when nothing matches. The fixture puts one product,
// one unit and one packing method in the masters. The tests then resolve typed text against them
// through columns set up with different options, pass the result to a scripted prompter that
// records messages and titles, and finally write a trade line through the same kind of column.
// Expected ids come from the rows put in here, so the two must be changed together.
class ProductColumnTest : public test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        const long long group =
            addSubGroup(addMainGroup(QStringLiteral("HARDWARE"), QStringLiteral("H")),
                        QStringLiteral("BOLTS"), QStringLiteral("B"));
        bolt = addProduct(group, QStringLiteral("HEX BOLT"), QStringLiteral("HB1"));
        // Id 4, with different short and full names, lets the cases tell a match on KG from a
        // match on Kilogram.
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(4, 'Kilogram', 'KG')"));
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'CRATE')"));
    }
    // The product's id comes from addProduct, so it is kept here for the cases, while the unit and
    // packing method ids are fixed in the inserts.
    long long bolt = 0;
};

// Grid columns as the windows number them.
constexpr int kCode = 1, kName = 2, kUnit = 4, kPack = 6, kOther = 7;

TEST_F(ProductColumnTest, EachGridResolvesItsCellsWithTheOneSetOfRefusals) {
    const ProductColumn receiptNote{
        .code = kCode, .name = kName, .unit = kUnit, .pack = kPack, .packAsTyped = true};
    // Declares no unit or packing column; a case below types a unit into it and expects id 0 with
    // no message.
    const ProductColumn challan{.code = kCode, .name = kName};
    const ProductColumn challanGrid{
        .unit = kUnit, .pack = kPack, .unitMatch = UnitMatch::ShortOrName, .packAsTyped = true};
    // With codeRefusedAsName an unknown code gets the message that quotes the typed text, here ZZ
    // after a bare line feed, instead of kNoProductWithCode.
    const ProductColumn salesOrderListed{.code = kCode,
                                         .name = kName,
                                         .unit = kUnit,
                                         .typedBreak = TypedBreak::Lf,
                                         .codeRefusedAsName = true};
    // Differs from the sales order only in codeRefusedAsName, so an unknown code gives
    // kNoProductWithCode even though the line feed option is set.
    const ProductColumn purchaseOrder{
        .code = kCode, .name = kName, .unit = kUnit, .typedBreak = TypedBreak::Lf};
    const ProductColumn quotation{.code = kCode, .unit = kUnit, .typedBreak = TypedBreak::Lf};
    const ProductColumn stockAdjustment{.code = kCode, .unit = kUnit};
    const ProductColumn openingStock{.code = kCode, .name = kName, .unit = kUnit};

    const QString validation = kTitleValidation, informative = kTitleInformative;
    struct Case {
        const char* grid;
        // A reference, so the columns declared above must outlive the list of cases.
        const ProductColumn& column;
        int cell;
        QString typed;
        long long id;
        // Left empty, these mean the cell is accepted without a message. Id 0 with an empty
        // refusal stands for blank text or a column the grid does not declare.
        QString refusal = {}, title = {}, shown = {};
    };
    // Text is matched without regard to case: "hb1 " finds HB1 despite its trailing blank. Under
    // packAsTyped blanks count, so "crate" gives 3 but " crate" is refused. "kilogram" is refused
    // where only the short name matches, while ShortOrName gives id 4 and shows KG.
    const QList<Case> cases = {
        {"receipt note: code", receiptNote, kCode, QStringLiteral("hb1 "), bolt},
        {"receipt note: unknown code", receiptNote, kCode, QStringLiteral("ZZ"), 0,
         kNoProductWithCode, validation},
        {"receipt note: name", receiptNote, kName, QStringLiteral("hex bolt"), bolt},
        {"receipt note: unknown name", receiptNote, kName, QStringLiteral("NUT"), 0,
         QStringLiteral("The following product not found in master.\r\nNUT"), informative},
        {"receipt note: unknown unit", receiptNote, kUnit, QStringLiteral("kilogram"), 0,
         QStringLiteral("The following Unit not found in master.\r\nkilogram"), informative},
        {"receipt note: packing method", receiptNote, kPack, QStringLiteral("crate"), 3},
        {"receipt note: packing method with blanks", receiptNote, kPack, QStringLiteral(" crate"),
         0, kPackNotFound, QStringLiteral("Validation Message")},
        {"receipt note: another column", receiptNote, kOther, QStringLiteral("hb1"), 0},
        {"challan: unknown name", challan, kName, QStringLiteral("NUT"), 0,
         QStringLiteral("The following product not found in master.\r\nNUT"), informative},
        {"challan: no unit column", challan, kUnit, QStringLiteral("KG"), 0},
        {"challan grid: unit by its name",
         challanGrid,
         kUnit,
         QStringLiteral("kilogram"),
         4,
         {},
         {},
         QStringLiteral("KG")},
        {"challan grid: unknown unit", challanGrid, kUnit, QStringLiteral("box"), 0,
         QStringLiteral("The following Unit not found in master.\r\nbox"), informative},
        {"sales order, codes listed: unknown code", salesOrderListed, kCode, QStringLiteral("ZZ"),
         0, QStringLiteral("The following product not found in master.\nZZ"), informative},
        {"sales order: unknown name", salesOrderListed, kName, QStringLiteral("NUT"), 0,
         QStringLiteral("The following product not found in master.\nNUT"), informative},
        {"purchase order: unknown code", purchaseOrder, kCode, QStringLiteral("ZZ"), 0,
         kNoProductWithCode, validation},
        {"purchase order: unit", purchaseOrder, kUnit, QStringLiteral(" kg"), 4},
        {"quotation: unknown unit", quotation, kUnit, QStringLiteral("box"), 0,
         QStringLiteral("The following Unit not found in master.\nbox"), informative},
        {"quotation: a name is not its column's", quotation, kName, QStringLiteral("NUT"), 0},
        {"stock adjustment: unknown code", stockAdjustment, kCode, QStringLiteral("ZZ"), 0,
         kNoProductWithCode, validation},
        {"opening stock: nothing typed", openingStock, kName, QStringLiteral(" "), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const Looked found = c.column.resolve(*session, c.cell, c.typed);
        EXPECT_EQ(found.id, c.id);
        EXPECT_EQ(found.shown, c.shown);
        // A new prompter for each case keeps one case's messages out of the next one's comparison.
        ScriptedPrompter told;
        // The result is true whenever there is nothing to refuse, even with id 0, so a caller
        // cannot take true to mean that a record was found.
        EXPECT_EQ(lookedOrTold(found, told), c.refusal.isEmpty());
        EXPECT_EQ(told.texts(), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
        EXPECT_EQ(told.titles(), c.title.isEmpty() ? QStringList{} : QStringList{c.title});
    }
}

TEST_F(ProductColumnTest, AReadThatFailsIsShownBeforeTheRefusal) {
    // Without the table the lookup query itself fails, which is a different path from a unit that
    // is merely absent.
    exec(mst(), QStringLiteral("Drop table UnitMst"));
    const ProductColumn grid{.unit = kUnit};
    ScriptedPrompter told;
    EXPECT_FALSE(lookedOrTold(grid.resolve(*session, kUnit, QStringLiteral("KG")), told));
    // An assertion that stops the test, because the next line reads the second message. The first
    // one, for the failed read, is only counted and its wording is not compared.
    ASSERT_EQ(told.texts().size(), 2);
    EXPECT_EQ(told.texts()[1], unitNotFoundMessage(QStringLiteral("KG")));
}

// The sales invoice's and the purchase bill's lines take their unit and
// packing method through their product column.
TEST_F(ProductColumnTest, TradeLinesTakeTheUnitAndPackingMethod) {
    // A local type with just these four members is enough for takeLineCell. The starting values
    // OLD and 9 match nothing in the masters, so an untouched field can be told from a written
    // one.
    struct Line {
        QString unit = QStringLiteral("OLD"), packMethod = QStringLiteral("OLD");
        long long unitId = 9, packId = 9;
    } l;
    // packAsTyped is not set here, so "crate " with its trailing blank is accepted further down.
    const ProductColumn bill{.unit = kUnit, .pack = kPack};
    ASSERT_TRUE(takeLineCell(*session, bill, kUnit, l, QStringLiteral("kg")));
    // The line keeps the text as typed, "kg" and not the master's KG; only the id comes from the
    // master.
    EXPECT_EQ(l.unit, QStringLiteral("kg"));
    EXPECT_EQ(l.unitId, 4);
    // Must run before the accepted packing method below, since the check that follows relies on
    // packMethod still holding its starting value.
    const WriteResult refused = takeLineCell(*session, bill, kPack, l, QStringLiteral("BOX"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), kPackNotFound);
    EXPECT_EQ(l.packMethod, QStringLiteral("OLD"));  // a refusal leaves the line
    ASSERT_TRUE(takeLineCell(*session, bill, kPack, l, QStringLiteral("crate ")));
    EXPECT_EQ(l.packId, 3);
    // Blank text is accepted and clears the cell: the unit becomes empty and its id goes from 4 to
    // 0, so no old id stays behind an empty name.
    ASSERT_TRUE(takeLineCell(*session, bill, kUnit, l, QStringLiteral("  ")));
    EXPECT_EQ(l.unit, QString());
    EXPECT_EQ(l.unitId, 0);
}

}  // namespace product_column_test
}  // namespace hal
