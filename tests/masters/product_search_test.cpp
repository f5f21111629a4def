/*
 * Checks the searches that find products by name pattern, parts, detail fields or supplier, and
 * the look-up of a product by a number between two bounds. Five products are added before each
 * test, and the tests then link them to parts, fields and a supplier through direct SQL. Hits are
 * compared as lists of names, so order and repeats count too.
 */
#include "masters/product_search.h"
#include "core/shown.h"

#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "masters/master_lookups.h"
#include "product_fixture.h"

namespace hal {
namespace {

class ProductSearchTest : public test::ProductTest {
  protected:
    // The ids are kept in the order of the names, and the tests rely on their positions: ids[0] is
    // HEX BOLT and ids[3] is BOLT-M10.
    void SetUp() override {
        ProductTest::SetUp();
        for (const char* name : {"HEX BOLT", "NM10 NUT", "O'RING", "BOLT-M10", "WASHER 10"})
            ids << addProduct(groupId, QString::fromLatin1(name), QString());
    }
    QStringList names(const QList<ProductHit>& hits) {
        QStringList out;
        for (const ProductHit& h : hits) out << h.name;
        return out;
    }
    QList<long long> ids;
};

TEST_F(ProductSearchTest, PatternsFindByContainingPositionOrStart) {
    struct Case {
        QString text;
        QStringList found;
    };
    const QList<Case> cases = {
        {"*bolt", {"BOLT-M10", "HEX BOLT"}},
        {"??10", {"NM10 NUT"}},
        {"bolt", {"BOLT-M10"}},
        {"O'RING", {"O'RING"}},
        {"*'", {"O'RING"}},
        {"*", {"BOLT-M10", "HEX BOLT", "NM10 NUT", "O'RING", "WASHER 10"}},
        {"x') OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        QList<ProductHit> hits;
        EXPECT_EQ(SearchProductsByText(*session, c.text, PatternColumn::Name, &hits),
                  PatternSearch::Done);
        EXPECT_EQ(names(hits), c.found) << c.text.toStdString();
    }
    QList<ProductHit> hits;
    // Question marks count positions only ahead of the text; one between characters, as here, is
    // refused.
    EXPECT_EQ(SearchProductsByText(*session, "?1?0", PatternColumn::Name, &hits),
              PatternSearch::BadPattern);
    EXPECT_EQ(SearchProductsByText(*session, "", PatternColumn::Name, &hits),
              PatternSearch::NotRun);
    EXPECT_EQ(SearchProductsByText(*session, "", PatternColumn::Name, &hits, true),
              PatternSearch::Done);
    EXPECT_EQ(hits.size(), 5);
}

TEST_F(ProductSearchTest, PartsFieldsAndSuppliersListTheirProducts) {
    const long long bolt = addPart(1, "BOLT"), zinc = addPart(3, "ZINC");
    exec(mst(), "UPDATE PrdMst SET PrdId1 = ? WHERE PrdId = ?", {bolt, ids[0]});
    exec(mst(), "UPDATE PrdMst SET PrdId3 = ? WHERE PrdId = ?", {zinc, ids[4]});
    // A zero leaves that part position out of the search, and one matching part is enough, since
    // neither product has both.
    EXPECT_EQ(names(SearchProductsByParts(*session, {bolt, 0, zinc, 0, 0})),
              (QStringList{"HEX BOLT", "WASHER 10"}));

    exec(mst(), "INSERT INTO PrdDetFld VALUES (1, ?, 3, '100'), (2, ?, 4, 'O''K'), (3, ?, 3, '5')",
         {ids[1], ids[1], ids[2]});
    // One hit comes back for each matching detail row, so a product that meets both conditions is
    // listed twice.
    EXPECT_EQ(names(SearchProductsByFields(*session, {{3, "100"}, {4, "O'K"}})),
              (QStringList{"NM10 NUT", "NM10 NUT"}));
    EXPECT_EQ(names(SearchProductsByFields(*session, {{4, "o'k"}})), QStringList{"NM10 NUT"});
    EXPECT_EQ(SearchProductsByFields(*session, {}).size(), 3);

    exec(mst(), "INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, ?, 901)", {ids[3]});
    EXPECT_EQ(names(SearchProductsBySupplier(*session, 901)), QStringList{"BOLT-M10"});
    EXPECT_EQ(JoinProductIds({7, 3, 12}), QStringLiteral("7,3,12"));
}

TEST_F(ProductSearchTest, FieldRangeFindsTheSmallestProductWhoseBoundsHoldTheNumber) {
    // Fields 6 and 7 are the lower and upper bounds, both included.
    exec(mst(),
         "INSERT INTO PrdDetFld VALUES (1, 40, 6, '100'), (2, 40, 7, '199'), (3, 30, 6, '150'), "
         "(4, 30, 7, '160'), (5, 20, 6, '300'), (6, 20, 7, '400'), (7, 50, 6, '500')",
         {});
    struct Case {
        long long number, product;
    };
    // 155 lies within both 100 to 199 and 150 to 160, and the smaller id, 30, wins over 40.
    // Product 50 has no upper bound, so 500 finds nothing and gives 0.
    const Case cases[] = {{100, 40}, {199, 40}, {155, 30}, {250, 0},
                          {300, 20}, {400, 20}, {500, 0},  {99, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(
            shownRead(prompter(),
                      [&](WriteResult& st) { return FindPrdInFldRange(mst(), c.number, st); }),
            c.product)
            << c.number;
        EXPECT_EQ(
            shownRead(prompter(),
                      [&](WriteResult& st) { return GetPrdIdInFldRange(*session, c.number, st); }),
            c.product)
            << c.number;
    }
}

}  // namespace
}  // namespace hal
