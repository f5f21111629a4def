// A line's product, unit and packing method found by what a clerk typed:
// trimmed and in any case, through bound values, the lowest id of equal
// texts, and the one refusal text of each, under its title.
#include <gtest/gtest.h>

#include <functional>

#include "masters/master_lookups.h"
#include "masters/product_lookup.h"
#include "masters_fixture.h"

namespace hal {
// A named namespace: the test program compiles its sources in batches.
namespace product_lookup_test {

// Stores two products whose name and code differ in case alone, one product of another company,
// and units and packing methods with apostrophes, so that the lookups have something to confuse.
class ProductLookup : public test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        const long long group =
            addSubGroup(addMainGroup(QStringLiteral("HARDWARE"), QStringLiteral("H")),
                        QStringLiteral("BOLTS"), QStringLiteral("B"));
        bolt = addProduct(group, QStringLiteral("Hex Bolt"), QStringLiteral("HB1"));
        // Equal to the first product in any case; a lookup has to settle on the lower id, which is
        // that of bolt.
        again = addProduct(group, QStringLiteral("HEX BOLT"), QStringLiteral("hb1"));
        // Belongs to the next company id, so neither its code nor its name may turn up for the
        // selected company.
        addProduct(group, QStringLiteral("OTHER FIRM'S NUT"), QStringLiteral("ON1"), companyId + 1);
        // The doubled quote is SQL's way of writing one apostrophe: the short name of unit 5 is
        // NO'S, and D'BOX below is written alike.
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                   "values (4, 'Kilogram', 'KG'), (5, 'Number', 'NO''S')"));
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'D''BOX'), "
                                   "(4, 'CRATE')"));
    }
    long long bolt = 0, again = 0;
};

TEST_F(ProductLookup, FindsOrRefusesWhatWasTyped) {
    using Look = std::function<Looked(const Session&)>;
    const QString validation = kTitleValidation, informative = kTitleInformative;
    struct Case {
        const char* what;
        Look look;
        long long id;
        // Left empty, these mean that no refusal is expected and that the lookup gives no text to
        // show.
        QString refusal = {}, title = {}, shown = {};
    };
    // The cases come in pairs that differ in one setting, such as CR LF against LF in the refusal,
    // or a unit matched by short name against short name or name. A refusal repeats the typed text
    // below its first line, for example number for a unit known by its short name alone.
    const QList<Case> cases = {
        {"code, trimmed, any case, lowest id",
         [](const Session& s) { return lookProductByCode(s, QStringLiteral(" hb1 ")); }, bolt},
        {"unknown code",
         [](const Session& s) { return lookProductByCode(s, QStringLiteral("ZZ")); }, 0,
         kNoProductWithCode, validation},
        {"a code is a value, never SQL",
         [](const Session& s) { return lookProductByCode(s, QStringLiteral("x' or '1'='1")); }, 0,
         kNoProductWithCode, validation},
        {"another company's code",
         [](const Session& s) { return lookProductByCode(s, QStringLiteral("ON1")); }, 0,
         kNoProductWithCode, validation},
        {"name, any case, lowest id",
         [](const Session& s) { return lookProductByName(s, QStringLiteral("hex bolt ")); }, bolt},
        {"unknown name, CR LF",
         [](const Session& s) { return lookProductByName(s, QStringLiteral("Washer")); }, 0,
         QStringLiteral("The following product not found in master.\r\nWasher"), informative},
        {"unknown name, LF",
         [](const Session& s) {
             return lookProductByName(s, QStringLiteral("Washer"), TypedBreak::Lf);
         },
         0, QStringLiteral("The following product not found in master.\nWasher"), informative},
        {"unit by short name", [](const Session& s) { return lookUnit(s, QStringLiteral(" kg")); },
         4},
        {"unit's name refused by short name",
         [](const Session& s) { return lookUnit(s, QStringLiteral("number")); }, 0,
         QStringLiteral("The following Unit not found in master.\r\nnumber"), informative},
        {"unit by short name, where the name is also taken",
         [](const Session& s) {
             // In this mode the result also carries the stored short name, so no's typed in small
             // letters comes back as NO'S. The plain mode leaves that text empty.
             return lookUnit(s, QStringLiteral("no's"), TypedBreak::CrLf, UnitMatch::ShortOrName);
         },
         5,
         {},
         {},
         QStringLiteral("NO'S")},
        {"unit by its name, shown by its short name",
         [](const Session& s) {
             // The typed text matches UnitName, which the plain mode refuses, and what comes back
             // for display is KG rather than Kilogram.
             return lookUnit(s, QStringLiteral("kilogram"), TypedBreak::CrLf,
                             UnitMatch::ShortOrName);
         },
         4,
         {},
         {},
         QStringLiteral("KG")},
        {"unknown unit, LF",
         [](const Session& s) { return lookUnit(s, QStringLiteral("box"), TypedBreak::Lf); }, 0,
         QStringLiteral("The following Unit not found in master.\nbox"), informative},
        {"packing method, trimmed",
         [](const Session& s) { return lookPack(s, QStringLiteral(" d'box")); }, 3},
        {"packing method as typed",
         [](const Session& s) { return lookPack(s, QStringLiteral("crate"), true); }, 4},
        {"packing method as typed, with blanks",
         [](const Session& s) { return lookPack(s, QStringLiteral("crate "), true); }, 0,
         kPackNotFound, QStringLiteral("Validation Message")},
        {"nothing typed", [](const Session& s) { return lookUnit(s, QStringLiteral("  ")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Looked found = c.look(*session);
        EXPECT_EQ(found.id, c.id);
        EXPECT_EQ(found.shown, c.shown);
        // Finding nothing is still a successful read; the flag is cleared when the query itself
        // fails, as in the next test.
        EXPECT_TRUE(found.read);
        // A result is true when it holds no refusal, not when it holds an id. Blanks alone give id
        // 0 and still count as true, so a caller that needs a row has to look at the id as well.
        EXPECT_EQ(bool(found), c.refusal.isEmpty());
        if (!found.refusal) continue;
        EXPECT_EQ(found.refusal->message.text, c.refusal);
        EXPECT_EQ(found.refusal->message.title, c.title);
        EXPECT_EQ(found.refusal->message.icon, MsgIcon::Information);
    }
}

// With the table gone the lookup reports both things: read is false, and the usual refusal is
// there too, so a caller can show the read error first and then the refusal.
TEST_F(ProductLookup, AReadThatFailsIsToldBeforeTheRefusal) {
    exec(mst(), QStringLiteral("Drop table PackMst"));
    const Looked found = lookPack(*session, QStringLiteral("CRATE"));
    EXPECT_EQ(found.id, 0);
    EXPECT_FALSE(found.read);
    ASSERT_TRUE(found.refusal);
    EXPECT_EQ(found.refusal->message.text, kPackNotFound);
}

// The lists a grid offers: the selected company's products only, and the
// units by short name, each in name order.
TEST_F(ProductLookup, GridListsHoldTheCompanysProductsAndTheUnitsInOrder) {
    // This unit has the highest id but the first short name, so an order by id would put it last.
    exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                               "values (6, 'Box', 'BOX')"));
    // Capitals sort before small letters, so HEX BOLT comes first although it was stored second.
    // Names equal in any case are both kept, and the other company's product is absent.
    EXPECT_EQ(productNameList(*session),
              (QStringList{QStringLiteral("HEX BOLT"), QStringLiteral("Hex Bolt")}));
    // Positions are compared rather than the whole list, so further units in the table do not
    // matter.
    const QStringList units = unitShortNameList(*session);
    EXPECT_LT(units.indexOf(QStringLiteral("BOX")), units.indexOf(QStringLiteral("KG")));
    EXPECT_LT(units.indexOf(QStringLiteral("KG")), units.indexOf(QStringLiteral("NO'S")));
    // indexOf gives -1 for a missing text, which would pass the first comparison. With BOX shown
    // to be present, the two comparisons prove that KG and NO'S are present as well.
    EXPECT_GE(units.indexOf(QStringLiteral("BOX")), 0);
}

}  // namespace product_lookup_test
}  // namespace hal
