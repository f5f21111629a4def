/*
 * Checks the routines that add or look up products and units by name, read quantity decimals and
 * bill of material quantities, and build a purchase code from a name and an amount. The database
 * tests seed groups, products or raw rows through the fixture, call a routine, then read the
 * tables back with plain SQL. Calls that may tell the user something go through shownRead with a
 * scripted prompter, so a test can check both the returned value and the messages. The purchase
 * code test needs no database and brings its own prompter.
 */
#include <QSqlQuery>

#include "core/result_notes.h"

#include "core/shown.h"
#include "masters/product_from_entry.h"
#include "masters/products_by_name.h"
#include "masters_fixture.h"

using namespace hal;

namespace {

class ProductsByNameTest : public test::MastersTest {
  protected:
    // Returns seven values in the order of the select list, which the tests index by number, so a
    // new column belongs at the end. An unknown id gives an empty list, which is why callers
    // assert the size before indexing.
    QVariantList productRow(long long id) {
        QSqlQuery q = runQuery(mst(),
                               QStringLiteral("Select NewId, PrdName, Prdtype, PrdGrpId, "
                                              "PrdUnit1Id, PrdId1, PrdCode from PrdMst where "
                                              "PrdId = ?"),
                               {id});
        QVariantList out;
        if (q.next())
            for (int i = 0; i < 7; ++i) out << q.value(i);
        return out;
    }
};

TEST_F(ProductsByNameTest, AddingByNameSharesTheNamePartAndTellsTheListeners) {
    const long long mainId = addMainGroup(QStringLiteral("Furniture"), QStringLiteral("FUR"));
    const long long groupId = addSubGroup(mainId, QStringLiteral("Chairs"), QStringLiteral("CH"));
    QList<long long> told;
    // Two numbers are stored per product, its id and the length of the name received, so that one
    // list comparison covers both.
    const int token = ListenForAddedProducts(
        [&](long long id, const QString& name) { told << id << name.size(); });

    const long long first = shownRead(prompter(), [&](WriteResult& st) {
        return AddPrdByName(*session, QStringLiteral("Teak Chair"), companyId, st);
    });
    // Differs from the first name only in case and outer blanks. It still gets its own PrdMst row
    // with a higher id, while both rows point to one PrdMst1 row through PrdId1.
    const long long second = shownRead(prompter(), [&](WriteResult& st) {
        return AddPrdByName(*session, QStringLiteral("  teak CHAIR "), companyId, st);
    });
    // Unregistering comes before the assertions because a failed ASSERT leaves the test at once,
    // and the lambda holds a reference to the local list.
    StopListeningForAddedProducts(token);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst1")), 1);
    const QVariantList a = productRow(first), b = productRow(second);
    ASSERT_EQ(a.size(), 7);
    EXPECT_EQ(a[0].toInt(), companyId);
    EXPECT_EQ(a[1].toString(), QStringLiteral("Teak Chair"));
    EXPECT_EQ(a[2].toString(), QStringLiteral("3"));
    EXPECT_EQ(a[3].toLongLong(), groupId);
    EXPECT_EQ(a[4].toInt(), 1);
    EXPECT_EQ(a[5], b[5]);
    // Length 13 is two leading blanks, ten characters and one trailing blank: the listener gets
    // the name as typed, not trimmed.
    EXPECT_EQ(told, (QList<long long>{first, 10, second, 13}));
    shownRead(prompter(), [&](WriteResult& st) {
        return AddPrdByName(*session, QStringLiteral("Oak Desk"), companyId, st);
    });
    EXPECT_EQ(told.size(), 4);  // no longer listening
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(ProductsByNameTest, GetAddPrdIdFindsBeforeItAdds) {
    const long long mainId = addMainGroup(QStringLiteral("Furniture"), QStringLiteral("FUR"));
    const long long groupId = addSubGroup(mainId, QStringLiteral("Chairs"), QStringLiteral("CH"));
    // With a second group present, the group check on the added product can tell which one was
    // picked.
    addSubGroup(mainId, QStringLiteral("Tables"), QStringLiteral("TB"));
    const long long existing =
        addProduct(groupId, QStringLiteral("Teak Chair"), QStringLiteral("TC"));
    const long long products = count(mst(), QStringLiteral("PrdMst"));
    const long long parts = count(mst(), QStringLiteral("PrdMst1"));
    // The name alone finds the product here, despite the leading blank, the lower case and a code
    // that differs from the stored TC. The unchanged counts then show that nothing was inserted.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetAddPrdId(*session, companyId, QStringLiteral("X"),
                                               QStringLiteral(" teak chair"), st);
                        }),
              existing);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst")), products);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst1")), parts);

    // With no units left, the new product must get unit 0, where the product added in the test
    // above got unit 1.
    exec(mst(), QStringLiteral("Delete from UnitMst"));
    const long long added = shownRead(prompter(), [&](WriteResult& st) {
        return GetAddPrdId(*session, companyId, QStringLiteral("OD1"), QStringLiteral("Oak Desk"),
                           st);
    });
    const QVariantList row = productRow(added);
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[2].toString(), QStringLiteral("1"));
    EXPECT_EQ(row[3].toLongLong(), groupId);  // the lowest group
    EXPECT_EQ(row[4].toInt(), 0);             // no unit at all
    EXPECT_EQ(row[6].toString(), QStringLiteral("OD1"));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(ProductsByNameTest, UnitsDecimalsAndBillOfMaterialQuantities) {
    exec(mst(), QStringLiteral("Delete from UnitMst"));
    EXPECT_EQ(
        shownRead(prompter(),
                  [&](WriteResult& st) { return AddUnitByName(mst(), QStringLiteral("Box"), st); }),
        1);
    // A repeated name is not looked up first: the same text gives a second row, with id 2.
    EXPECT_EQ(
        shownRead(prompter(),
                  [&](WriteResult& st) { return AddUnitByName(mst(), QStringLiteral("Box"), st); }),
        2);
    QSqlQuery u = runQuery(mst(), QStringLiteral("Select UnitName, UnitsName, MOut, EDT from "
                                                 "UnitMst where UnitId = 2"));
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toString(), QStringLiteral("Box"));
    EXPECT_EQ(u.value(2).toString(), QStringLiteral("0"));
    // Only the first ten characters, the yyyy-MM-dd part, are compared, so a time stored after the
    // date does not matter.
    EXPECT_EQ(u.value(3).toString().left(10), QDate::currentDate().toString(Qt::ISODate));
    // A unit that cannot be written is told under the routine's own label.
    exec(mst(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON UnitMst BEGIN SELECT "
                               "RAISE(ABORT, 'disk full'); END"));
    prompter().clear();
    EXPECT_EQ(
        shownRead(prompter(),
                  [&](WriteResult& st) { return AddUnitByName(mst(), QStringLiteral("Bag"), st); }),
        0);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(QStringLiteral("(Adding unit in master) ")));
    EXPECT_TRUE(prompter().shown()[0].text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Informaiton message"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Information);
    exec(mst(), QStringLiteral("DROP TRIGGER refuse"));
    // Forgets the expected failure message, so the empty check at the end of the test covers just
    // the calls from here on.
    prompter().clear();

    exec(mst(), QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdExt1) Values "
                               "(90, 1, 'A', '0134'), (91, 1, 'B', '01'), (92, 1, 'C', '01x')"));
    WriteResult st;
    // The expected values follow the third character of PrdExt1: '0134' gives 3, '01' has no third
    // character and '01x' has no digit there, so both give 0. Product 99 does not exist and also
    // gives 0, and none of these cases clears st.ok.
    EXPECT_EQ(GetPrdQtyDecimals(mst(), 90, st), 3);
    EXPECT_EQ(GetPrdQtyDecimals(mst(), 91, st), 0);
    EXPECT_EQ(GetPrdQtyDecimals(mst(), 92, st), 0);
    EXPECT_EQ(GetPrdQtyDecimals(mst(), 99, st), 0);
    EXPECT_TRUE(st.ok);

    exec(mst(), QStringLiteral("Insert into BOM1 (BOM1Id, NewId, OpQty) Values (1, ?, 25)"),
         {companyId});
    exec(mst(), QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, IPPrdId, IPQty) Values "
                               "(1, 1, 90, 2.5), (2, 1, 91, 4)"));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetBOMQty(mst(), 1, 0, kBomOutputQty, companyId, st);
                        }),
              25.0);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetBOMQty(mst(), 1, 91, kBomInputQty, companyId, st);
                        }),
              4.0);
    // Product 92 exists in PrdMst but has no BOM2 line, so its quantity is 0 and no message
    // appears. Another company's id and an unknown bill end the same way below.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetBOMQty(mst(), 1, 92, kBomInputQty, companyId, st);
                        }),
              0.0);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetBOMQty(mst(), 1, 91, kBomInputQty, companyId + 1, st);
                        }),
              0.0);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetBOMQty(mst(), 2, 0, kBomOutputQty, companyId, st);
                        }),
              0.0);
    // A selector of 3 picks neither the output 25 nor the input 4, and the result tests as false,
    // again without a message.
    EXPECT_FALSE(shownRead(
        prompter(), [&](WriteResult& st) { return GetBOMQty(mst(), 1, 91, 3, companyId, st); }));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST(PurCode, InitialsFittedToTheWidthAndTheRoundedAmountInCode) {
    ScriptedPrompter prompter;
    // The position of a letter is the digit it stands for, A for 0 up to J for 9.
    const QString alphabet = QStringLiteral("ABCDEFGHIJ");
    struct Case {
        const char* name;
        double amount;
        // Counts the initials only; the letters for the amount come after them and are not limited
        // by it.
        int width;
        const char* code;
    };
    // In the first row the initials ROT are padded with 0 to width 4, and 120.4 rounds to 120,
    // whose digits 1, 2, 0 become B, C, A. Longer initials are cut: BRODT at width 3 leaves BRO.
    // Halves go to the even neighbour, and an empty name is all padding.
    const Case cases[] = {
        {"Red Oak Table", 120.4, 4, "ROT0BCA"},
        {"Red Oak Table", 120.4, 3, "ROTBCA"},
        {"Big Red Oak Dining Table", 7, 3,
         "BRO"
         "H"},
        {"Red  Oak", 2.5, 3, "RO0C"},  // a double blank adds no initial; 2.5 rounds to 2
        {"Red Oak", 3.5, 2, "ROE"},    // 3.5 rounds to 4
        {"", 0, 2, "00A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownRead(prompter,
                            [&](WriteResult& st) {
                                return GetPurCode(QString::fromLatin1(c.name), c.amount, c.width,
                                                  alphabet, st);
                            }),
                  QString::fromLatin1(c.code))
            << c.name;
    // Has to stand before the next call, which does put up a message.
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Digits 9 and 5 lie beyond a three-letter alphabet, so just the initial R comes back. One
    // message is expected, not one per digit.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& st) {
                            return GetPurCode(QStringLiteral("Red"), 95, 1, QStringLiteral("ABC"),
                                              st);
                        }),
              QStringLiteral("R"));
    EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("Information Message")});
}

}  // namespace
