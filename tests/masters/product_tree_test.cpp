/*
 * Checks what the product tree shows, which commands each node allows, and when groups and
 * products may be deleted or saved. Each test starts from one chain of main group, sub group and
 * product, and adds the rows that its case needs. Deletes and refusals speak through a shared
 * prompter: a test sets the answer before the call and reads the messages afterwards. That
 * prompter gathers messages until it is cleared, so a test that compares the whole list after an
 * earlier message clears it first.
 */
#include "masters/product_tree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "masters/product_groups.h"
#include "masters_fixture.h"

namespace hal {
namespace {

class ProductTreeTest : public test::MastersTest {
  protected:
    // The rows are built from parent to child, because each one needs the id of the row above it.
    // The base set-up comes before them.
    void SetUp() override {
        MastersTest::SetUp();
        main = addMainGroup(QStringLiteral("Fasteners"), QStringLiteral("01"));
        group = addSubGroup(main, QStringLiteral("Bolts"), QStringLiteral("0101"));
        product = addProduct(group, QStringLiteral("Bolt M8"), QStringLiteral("0101001"));
    }
    // A document line of the product in a year file, as a sales document.
    void addDocumentLine(const QSqlDatabase& db, int year, long long prdId) {
        // The header row carries the company and the year, and the line row carries the product;
        // SPId 7 joins the two. Both are needed for the product to count as used in that year.
        exec(db, QStringLiteral("INSERT INTO SP (SPId, NewId, OldId) VALUES (7, ?, ?)"),
             {companyId, year});
        exec(db, QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId) VALUES (70, 7, ?)"),
             {prdId});
    }
    long long main = 0, group = 0, product = 0;
};

TEST_F(ProductTreeTest, TreeShowsOnlyTheCompanysRowsByName) {
    addMainGroup(QStringLiteral("Abrasives"), QStringLiteral("02"));
    addProduct(group, QStringLiteral("Bolt M6"), QStringLiteral("0101002"));
    // Names are in alphabetical order whatever their letter case.
    addProduct(group, QStringLiteral("allen bolt"), QStringLiteral("0101003"));
    // The other company's groups reuse the codes 01 and 0101, so a tree read without the company
    // filter would show three main groups instead of two.
    const long long foreign =
        addMainGroup(QStringLiteral("Foreign"), QStringLiteral("01"), companyId + 1);
    addSubGroup(foreign, QStringLiteral("Foreign Sub"), QStringLiteral("0101"), companyId + 1);

    const ProductTree tree = ReadProductTree(*session);
    ASSERT_EQ(tree.mainGroups.size(), 2);
    // Abrasives was added last and has the higher code, yet it comes first: the order is by name
    // alone.
    EXPECT_EQ(tree.mainGroups[0].text, QStringLiteral("Abrasives"));
    EXPECT_EQ(tree.mainGroups[1].key(), NodeKey(u'G', main));
    ASSERT_EQ(tree.mainGroups[1].children.size(), 1);
    const TreeItem& bolts = tree.mainGroups[1].children[0];
    ASSERT_EQ(bolts.children.size(), 3);
    // A comparison by character code would put this name last, since capital B (66) sorts before
    // small a (97).
    EXPECT_EQ(bolts.children[0].text, QStringLiteral("allen bolt"));
    EXPECT_EQ(bolts.children[1].text, QStringLiteral("Bolt M6"));
    EXPECT_EQ(tree.mainGroupCount, 2);
    EXPECT_EQ(tree.groupCount, 1);
    EXPECT_EQ(tree.productCount, 3);
    EXPECT_EQ(TotalProductsText(tree.productCount), QStringLiteral("Total Products = 3"));
}

TEST_F(ProductTreeTest, NodeKeysCarryKindAndId) {
    // The single quotes are part of the key itself, so the id is what stands between the kind
    // letter and the closing quote.
    EXPECT_EQ(NodeKey(u'S', 42), QStringLiteral("'S42'"));
    EXPECT_EQ(NodeKind(QStringLiteral("'S42'")), QChar(u'S'));
    EXPECT_EQ(NodeId(QStringLiteral("'S42'")), 42);
    // The root has no kind, and the null character that stands for this is also what the command
    // and button tests pass when no group or product is selected.
    EXPECT_TRUE(NodeKind(kRootKey).isNull());
}

TEST_F(ProductTreeTest, CommandsRefuseNodesTheyDoNotFit) {
    struct Case {
        TreeButton command;
        QChar selection;
        bool root;
        const char* message;  // empty: allowed
        const char* title;
    };
    // Two refusals are told apart here. A node of the wrong kind gives the title with a small v; a
    // node of the right kind with the root flag set gives the one with a capital V and a different
    // text for the groups. Adding a sub group or a product is also allowed from a product node,
    // while adding a main group needs no selection at all.
    const QList<Case> cases = {
        {BtnEditMain, QChar(), false, "Select Main Group For Edit", "validation message"},
        {BtnEditMain, u'G', true, "Select Main GroupItem First", "Validation message"},
        {BtnEditMain, u'G', false, "", ""},
        {BtnEditMain, u'S', false, "Select Main Group For Edit", "validation message"},
        {BtnDeleteMain, QChar(), false, "Select MainGroup For Delete", "validation message"},
        {BtnAddSub, QChar(), true, "Select Main Group to add Sub Group.", "validation message"},
        {BtnAddSub, u'P', false, "", ""},
        {BtnEditSub, u'G', false, "Select SubGroup For Edit", "validation message"},
        {BtnDeleteSub, u'S', true, "Select SubGroupItem First", "Validation message"},
        {BtnAddProduct, u'G', false, "Select Sub Group to add Product.", "validation message"},
        {BtnAddProduct, u'P', false, "", ""},
        {BtnEditProduct, QChar(), false, "Select Product For Edit", "validation message"},
        {BtnDeleteProduct, QChar(), false, "Select Product For Delete", "validation message"},
        {BtnProductRate, u'S', false, "Select Product First", "validation message"},
        {BtnProductTax, u'P', true, "Select Product First", "Validation message"},
        {BtnAddMain, QChar(), true, "", ""},
    };
    for (const Case& c : cases) {
        // The messages of the previous case would otherwise stay in the list, and the comparison
        // below expects exactly one.
        prompter().clear();
        const WriteResult st = TreeCommandAllowed(c.command, c.selection, c.root);
        st.show(prompter());
        const bool allowed = st.ok;
        const QString message = QString::fromLatin1(c.message);
        // An empty message in the table means that the command must be allowed, so both directions
        // are checked by one comparison.
        EXPECT_EQ(allowed, message.isEmpty()) << c.message;
        if (!message.isEmpty()) {
            EXPECT_EQ(prompter().texts(), QStringList{message});
            EXPECT_EQ(prompter().titles(), QStringList{QString::fromLatin1(c.title)});
        }
    }
}

TEST_F(ProductTreeTest, ButtonsFollowTheNode) {
    const TreeButtonStates empty = ButtonsForNode(QChar(), true);
    // Counting over the whole array shows that no other button is on; checking the add button
    // alone would miss one enabled by mistake.
    EXPECT_EQ(std::count(empty.begin(), empty.end(), true), 1);
    EXPECT_TRUE(empty[BtnAddMain]);
    const TreeButtonStates product = ButtonsForNode(u'P');
    EXPECT_TRUE(product[BtnEditProduct] && product[BtnProductTax] && product[BtnAddSub]);
    EXPECT_FALSE(product[BtnEditMain] || product[BtnDeleteSub]);
}

TEST_F(ProductTreeTest, GroupsWithChildrenCannotBeDeleted) {
    // Neither group is empty after the set-up: the main group holds Bolts, and Bolts holds Bolt
    // M8.
    EXPECT_EQ(shownOutcome(DeleteMainGroup(*session, main, prompter())), DeleteOutcome::Refused);
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral(
                  " There are some Sub Group under these Group, therefore it can't be delete"));
    EXPECT_EQ(shownOutcome(DeleteSubGroup(*session, group, prompter())), DeleteOutcome::Refused);
    EXPECT_EQ(
        prompter().texts().last(),
        QStringLiteral(" There are some Product under these Group, therefore it can't be delete"));

    // A sub group without products gets as far as the question, so the answer decides: No gives
    // Cancelled, and Yes removes the row.
    const long long empty = addSubGroup(main, QStringLiteral("Washers"), QStringLiteral("0102"));
    prompter().answer(MsgAnswer::No);
    EXPECT_EQ(shownOutcome(DeleteSubGroup(*session, empty, prompter())), DeleteOutcome::Cancelled);
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(shownOutcome(DeleteSubGroup(*session, empty, prompter())), DeleteOutcome::Deleted);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId = ?"), {empty}),
              0);
}

TEST_F(ProductTreeTest, ProductUsedInAnyYearCannotBeDeleted) {
    // Used only in an older year, while the newer one is selected.
    const int older = addYear(QStringLiteral("T1old.sdb"));
    QSqlDatabase olderFile = yearFile(QStringLiteral("T1old.sdb"));
    addDocumentLine(olderFile, older, product);

    EXPECT_EQ(shownOutcome(DeleteProduct(*session, product, prompter())), DeleteOutcome::Refused);
    // The whole list is compared, which shows that the user is not asked to confirm a delete that
    // is then refused.
    EXPECT_EQ(prompter().texts(), QStringList{kProductHasTransactions});
    EXPECT_EQ(prompter().shown().last().title, QStringLiteral("Message"));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdId = ?"), {product}), 1);

    // Opening stock of the selected year blocks it too.
    const long long other =
        addProduct(group, QStringLiteral("Bolt M10"), QStringLiteral("0101002"));
    // This row goes into the open year's own file, through the session's connection, and not into
    // a file opened by name as above. The product has no document lines, so the stock row alone
    // must cause the refusal.
    exec(session->cnDat,
         QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, PrdId) VALUES (1, ?, ?, ?)"),
         {companyId, yearId, other});
    prompter().clear();
    EXPECT_EQ(shownOutcome(DeleteProduct(*session, other, prompter())), DeleteOutcome::Refused);
    EXPECT_EQ(prompter().texts(), QStringList{kProductHasTransactions});
}

TEST_F(ProductTreeTest, MissingYearFileIsNamedAndBlocksTheDelete) {
    // The year is listed but its file does not exist. Nothing can then show that the product is
    // unused in that year, so the delete must stop and not skip the year.
    addYear(QStringLiteral("T1gone.sdb"), false);
    EXPECT_EQ(shownOutcome(DeleteProduct(*session, product, prompter())), DeleteOutcome::Refused);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("File T1gone.sdb not found"));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("validation Message"));
}

TEST_F(ProductTreeTest, AYearListOrFileThatCannotBeReadBlocksTheDelete) {
    // A stored name that leads out of the data folder is not opened, even
    // when a file is there.
    addYear(QStringLiteral("T1moved.sdb"));
    // The new name climbs out of the data folder and comes back in by the folder's own name. For a
    // folder called data it would be ../data/T1moved.sdb, which still leads to the existing file,
    // so a test for existence alone would let it through.
    exec(session->cnSys, QStringLiteral("UPDATE OldMst SET DbName = ? WHERE DbName = ?"),
         {QStringLiteral("../") + QFileInfo(session->dataFolder()).fileName() +
              QStringLiteral("/T1moved.sdb"),
          QStringLiteral("T1moved.sdb")});
    EXPECT_EQ(shownOutcome(DeleteProduct(*session, product, prompter())), DeleteOutcome::Refused);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.endsWith(QStringLiteral("/T1moved.sdb not found")));

    // A year list that cannot be read is not "no years".
    exec(session->cnSys, QStringLiteral("DELETE FROM OldMst WHERE DbName LIKE '../%'"));
    // Renaming the table makes the query fail, where an emptied table would just return no rows.
    // The bad name is deleted first so that it cannot be the cause of this refusal.
    exec(session->cnSys, QStringLiteral("ALTER TABLE OldMst RENAME TO OldMstAway"));
    prompter().clear();
    EXPECT_EQ(shownOutcome(DeleteProduct(*session, product, prompter())), DeleteOutcome::Refused);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(QStringLiteral("Can't Delete.")));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdId = ?"), {product}), 1);
}

TEST_F(ProductTreeTest, DeletingAProductTakesItsDetailRowsAndKeepsItsRates) {
    // Rows go into three detail tables and one rate table. None of them counts as a transaction,
    // so the delete reaches its question and is not refused.
    exec(mst(),
         QStringLiteral("INSERT INTO PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) VALUES "
                        "(1, ?, 1, 'A')"),
         {product});
    exec(mst(),
         QStringLiteral("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, ?, 40)"),
         {product});
    exec(mst(),
         QStringLiteral("INSERT INTO PrdPack (PrdPackId, NewId, PrdId, TypeId, PackQty) VALUES (1, "
                        "?, ?, 1, 10)"),
         {companyId, product});
    exec(mst(),
         QStringLiteral(
             "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType) VALUES (1, ?, ?, '1')"),
         {companyId, product});
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(shownOutcome(DeleteProduct(*session, product, prompter())), DeleteOutcome::Deleted);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Are you sure you want to delete?")});
    for (const char* table : {"PrdMst", "PrdDetFld", "PrdSource", "PrdPack"})
        EXPECT_EQ(count(mst(), QString::fromLatin1(table), QStringLiteral("PrdId = ?"), {product}),
                  0)
            << table;
    // The rate row outlives its product, so code that reads this table can meet a product id that
    // has no row in PrdMst.
    EXPECT_EQ(count(mst(), QStringLiteral("PrtyWRate"), QStringLiteral("PrdId = ?"), {product}), 1);
}

TEST_F(ProductTreeTest, GroupChecksCompareTrimmedUpperCaseAndSkipTheRowItself) {
    // Each check's outcome, shown as its window shows it.
    auto checkMain = [&](const MainGroupData& g) {
        WriteResult told;
        // A refusal holds both the message and the name of the control to return to. The helper
        // shows the message and passes on the name, or nothing when the data is accepted.
        const std::optional<Refusal> r = ValidateMainGroup(*session, g, told);
        told.show(prompter());
        if (r) r->message.showOn(prompter());
        return r ? std::optional<QString>(r->focus) : std::nullopt;
    };
    // Id 0 stands for a row not saved yet. Trimmed and in capitals, the name becomes FASTENERS,
    // the same as the stored one.
    MainGroupData dup{0, QStringLiteral("  fasteners "), QString(), QString()};
    EXPECT_EQ(checkMain(dup), QStringLiteral("TxtName"));
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("This name already exists."));

    // The row is read back with its own id, so its name and code are found only in itself and must
    // not count as duplicates.
    MainGroupData same = *ReadMainGroup(*session, main);
    EXPECT_FALSE(checkMain(same).has_value());
    // The name is new, so the name check passes and the refusal comes from the code, which
    // Fasteners already has.
    MainGroupData code{0, QStringLiteral("Tools"), QStringLiteral("01"), QString()};
    EXPECT_EQ(checkMain(code), QStringLiteral("txtCode"));
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("This Code already exists."));

    SubGroupData sub;
    sub.name = QStringLiteral("Screws");
    WriteResult checked;
    const std::optional<Refusal> noMain = ValidateProductGroup(*session, sub, checked);
    ASSERT_TRUE(noMain);
    EXPECT_EQ(noMain->focus, QStringLiteral("CboGroup"));
    EXPECT_EQ(noMain->message.text, QStringLiteral("Please select group."));

    sub.mainId = main;
    // A name longer than 200 characters is cut on saving and not refused: 250 go in and 200 are
    // read back.
    sub.name = QString(250, u'x');
    sub.code = QStringLiteral("0102");
    WriteResult st;
    const long long id = SaveProductGroup(*session, sub, st);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(ReadSubGroup(*session, id)->name.size(), 200);
    EXPECT_EQ(ReadSubGroup(*session, id)->mainName, QStringLiteral("Fasteners"));
}

TEST_F(ProductTreeTest, ProductPlaceLeadsToItsNode) {
    // The place gives both parents of the product, which is the path to follow from the main group
    // down to its node.
    const std::optional<ProductPlace> place = FindProductPlace(*session, product);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->mainId, main);
    EXPECT_EQ(place->groupId, group);
    WriteResult st;
    EXPECT_EQ(GroupCodeOf(*session, group, st), QStringLiteral("0101"));
    EXPECT_TRUE(st.ok);
}

}  // namespace
}  // namespace hal
