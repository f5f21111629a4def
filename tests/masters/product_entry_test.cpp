/*
 * Checks how a product form becomes rows in the master tables and how it reads back. The first
 * tests call the pure rules for name, weight and packed settings; the others run on the company
 * that ProductTest sets up and go through save(), which leaves the messages in prompter() for the
 * assertions. A save ends as Saved, Refused or Failed, and the tests hold the last two to leaving
 * the product tables as they were. The form is passed by reference and reused after a refusal, so
 * its input has to survive the attempt.
 */
#include "masters/product_entry.h"
#include "core/shown.h"

#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "product_fixture.h"

namespace hal {
namespace {

class ProductEntryTest : public test::ProductTest {
  protected:
    // The save as the window runs it: its result shown once.
    ProductSaveResult save(ProductForm& f) {
        ProductSaveResult r = SaveProduct(*session, f, "Item");
        r.result.show(prompter());
        // The refusal travels apart from the write result, so both are shown. Tests that compare
        // the whole message list rely on the result adding nothing of its own to a plain refusal.
        if (r.refusal) r.refusal->message.showOn(prompter());
        return r;
    }
};

// Empty parts after the first add no hyphen, so a gap between BOLT and M10 does not double it. An
// empty first part still leaves the hyphen of the next one, giving -M10.
TEST(ProductEntryRules, TheNameIsBuiltFromTheFilledParts) {
    EXPECT_EQ(NameFromParts({"BOLT", "", "M10", "", "ZINC"}), QStringLiteral("BOLT-M10-ZINC"));
    EXPECT_EQ(NameFromParts({"BOLT", "", "M10", "", ""}), QStringLiteral("BOLT-M10"));
    EXPECT_EQ(NameFromParts({"", "M10", "", "", ""}), QStringLiteral("-M10"));
}

TEST(ProductEntryRules, TheWeightComesFromFieldsThreeFourAndFiveByType) {
    struct Case {
        long long type;
        QString weight;
    };
    // Type 2 is the plain product 1000 × 1000 × 10 = 10000000, type 1 gives 785 from the same
    // three fields, and type 7 gives 0. The result is written into the value of field 8, which
    // starts empty.
    for (const Case& c : {Case{1, "785"}, Case{2, "10000000"}, Case{7, "0"}}) {
        QList<ExtraFieldValue> fields = {
            {3, "L", "1000", "4"}, {4, "W", "1000", "4"}, {5, "T", "10", "4"}, {8, "WT", "", "0"}};
        ComputeProductWeight(fields, c.type);
        EXPECT_EQ(fields[3].value, c.weight) << c.type;
    }
    // Without field 8 nothing is written; a missing field counts 0.
    QList<ExtraFieldValue> fields = {{3, "L", "1000", "4"}, {4, "W", "1000", "4"}};
    // Field 5 is absent, so the product is 1000 × 1000 × 0.
    EXPECT_EQ(ComputeProductWeight(fields, 2), 0.0);
}

TEST(ProductEntryRules, PrdExt1CarriesTypeDecimalsAndTheStoredTail) {
    // The first four characters are rebuilt and the rest of the stored text is kept: type 7 padded
    // to 07, then decimals 3 and 2, then XY, giving 0732XY. The old 0500 is discarded.
    EXPECT_EQ(BuildPrdExt1(7, "3", "2", "0500XY"), QStringLiteral("0732XY"));
    EXPECT_EQ(BuildPrdExt1(12, "3", "2", "0500XY"), QStringLiteral("1232XY"));
    // A blank or a lone point counts as 0 decimals, and with nothing stored there is no tail.
    EXPECT_EQ(BuildPrdExt1(1, "", ".", ""), QStringLiteral("0100"));
}

TEST_F(ProductEntryTest, APartIsFoundByItsTrimmedUpperCaseText) {
    const long long bolt = addPart(1, QStringLiteral("BOLT"));
    const std::optional<FoundName> found = FindPartValue(*session, 1, QStringLiteral("bolt "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, bolt);
    EXPECT_EQ(found->name, QStringLiteral("BOLT"));
    // Looking a part up must not add one, so the row stored by addPart is still alone.
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst1")), 1);
    // The apostrophe must reach the query as part of the value; the part is simply not found.
    EXPECT_FALSE(FindPartValue(*session, 1, QStringLiteral("O'RING")));
    const long long added = shownRead(prompter(), [&](WriteResult& st) {
        // A part text is cut to 40 characters on the way in: 45 are passed and 40 are read back.
        return AddPartValue(*session, 2, QString(45, QLatin1Char('A')), st);
    });
    EXPECT_GT(added, 0);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(), QStringLiteral("SELECT PrdName2 FROM PrdMst2"),
                                              {}, st);
                        })
                  .size(),
              40);
}

// Each case spoils one thing in a form that would otherwise be saved, so the message shown belongs
// to that rule. Message and title are compared exactly, including the differing capitals in the
// titles.
TEST_F(ProductEntryTest, EachRefusalShowsItsMessageAndWritesNothing) {
    ProductForm stored = newForm(QStringLiteral("BOLT-M10"));
    ASSERT_EQ(save(stored).outcome, ProductSaveResult::Saved);
    const long long before = count(mst(), QStringLiteral("PrdMst"));
    struct Case {
        const char* what;
        std::function<void(ProductForm&)> change;
        QString text;
        QString title;
    };
    // The level case sets a minimum of 5 against a blank maximum. The name case differs from the
    // stored BOLT-M10 by case and outer blanks, which do not make it a new name. The kind case
    // turns a blank field from kind 4 to kind 3, and a blank value is then refused.
    const QList<Case> cases = {
        {"levels", [](ProductForm& f) { f.minLevel = "5"; },
         "Maximum level can not be less than minimum level.", "Validation Message"},
        {"name", [](ProductForm& f) { f.name = " bolt-m10 "; }, "This name already exists.",
         "Validation message"},
        {"part 1", [](ProductForm& f) { f.partIds[0] = 0; }, "Please select Item of the product.",
         "Message"},
        {"kind 3", [](ProductForm& f) { f.fields[0].kind = "3"; },
         "Value can not be Less than or equal to zero or blank.", "Validation Message"},
        {"pack",
         [](ProductForm& f) {
             // The third value is the quantity, left blank here; date and packing method are
             // filled.
             f.packs = {{"01/Apr/2023", "BOX", "", 0, 1, 0}};
         },
         "Please Enter All Data", "Halcyra"},
        {"supplier",
         [](ProductForm& f) {
             // A date alone is not enough for a supplier row: code, name and account id are
             // missing.
             f.suppliers = {{"01/Apr/2023", "", "", "", 0}};
         },
         "Enter Account Name.", "validation Message"},
        {"group", [](ProductForm& f) { f.groupId = 0; }, "Please select group.",
         "Validation message"},
    };
    for (const Case& c : cases) {
        // A name of its own for each case keeps the duplicate-name rule from answering first.
        // newForm also stores a part, but in PrdMst1, which the counts below do not look at.
        ProductForm f = newForm(QStringLiteral("NUT %1").arg(c.what));
        c.change(f);
        // The assertions compare the complete lists, so messages of the previous case have to go.
        prompter().clear();
        EXPECT_EQ(save(f).outcome, ProductSaveResult::Refused) << c.what;
        EXPECT_EQ(prompter().texts(), QStringList{c.text}) << c.what;
        EXPECT_EQ(prompter().titles(), QStringList{c.title}) << c.what;
        EXPECT_EQ(count(mst(), QStringLiteral("PrdMst")), before) << c.what;
        EXPECT_EQ(count(mst(), QStringLiteral("PrdPack")), 0) << c.what;
    }
    // Empty codes are never duplicates.
    ProductForm f = newForm(QStringLiteral("WASHER"));
    EXPECT_EQ(save(f).outcome, ProductSaveResult::Saved);
}

TEST_F(ProductEntryTest, ANewProductIsStoredWithItsFieldsSuppliersAndPacks) {
    ProductForm f = newForm(QStringLiteral("BOLT-M10"));
    f.code = QStringLiteral("0101001");
    f.decimalQty = QStringLiteral("3");
    f.decimalRate = QStringLiteral("2");
    f.minLevel = QStringLiteral("5");
    f.maxLevel = QStringLiteral("50");
    // Outer blanks are trimmed and the 28 digits are cut to 25, as the PrdIdMark check below
    // expects.
    f.hsn = QStringLiteral("  7318159000123456789012345678  ");
    f.numberControl = true;
    f.fields[0].value = QStringLiteral("1000");
    f.suppliers = {{"05/Apr/2023", "S01", "ACME", "AC-9", 901}};
    f.packs = {{"01/Apr/2023", "BOX", "100", 0, 1, 0}};
    const ProductSaveResult r = save(f);
    ASSERT_EQ(r.outcome, ProductSaveResult::Saved) << prompter().texts().join("|").toStdString();
    QSqlQuery q = runQuery(mst(),
                           QStringLiteral("SELECT PrdName, PrdCode, Prdtype, PrdExt1, PrdNoCtrl, "
                                          "PrdIdMark, PrdMaxLevel, PrdGrpId, Unit2Id, PrdSpec2 "
                                          "FROM PrdMst WHERE PrdId = ?"),
                           {r.prdId});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("BOLT-M10"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("0101001"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("3"));
    // Type 8 from newForm becomes 08, followed by the quantity decimals 3 and the rate decimals 2.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("0832"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("7318159000123456789012345"));
    EXPECT_EQ(q.value(6).toDouble(), 50.0);
    EXPECT_EQ(q.value(7).toLongLong(), groupId);
    EXPECT_EQ(q.value(8).toLongLong(), 0);
    // A row is stored for each of the four extra fields of the fixture, filled or not. One value
    // was entered, which leaves the three empty ones counted further down.
    EXPECT_EQ(count(mst(), QStringLiteral("PrdDetFld"), QStringLiteral("PrdId = ?"), {r.prdId}), 4);
    // Blank texts are stored as empty text, never Null: the spare column, the
    // values of the fields left empty and a supplier without its own code.
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst"),
                    QStringLiteral("PrdExt2 = '' AND PrdSpec2 = ' ' AND PrdId = ?"), {r.prdId}),
              1);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdDetFld"),
                    QStringLiteral("PrdFldVal = '' AND PrdId = ?"), {r.prdId}),
              3);
    // The form holds the date as 05/Apr/2023 while the table holds 2023-04-05; reading the product
    // back reverses this.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(
                                mst(),
                                QStringLiteral("SELECT PrdSourceDt FROM PrdSource WHERE ActId = "
                                               "901 AND SupplCode = 'AC-9' AND PrdId = ?"),
                                {r.prdId}, st);
                        }),
              QStringLiteral("2023-04-05"));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdPack"),
                    QStringLiteral("PrdId = ? AND TypeId = 1 AND PackQty = 100"), {r.prdId}),
              1);

    // Read back, it shows as stored; with no type chosen an edit stores type 1.
    std::optional<ProductForm> back = shownRead(
        appPrompter(), [&](WriteResult& st) { return ReadProduct(*session, r.prdId, st); });
    ASSERT_TRUE(back);
    // The type and the decimals come back out of the packed 0832, not from columns of their own.
    EXPECT_EQ(back->productTypeId, 8);
    EXPECT_EQ(back->decimalQty, QStringLiteral("3"));
    EXPECT_EQ(back->typeText, QStringLiteral("Finished"));
    EXPECT_EQ(back->partTexts[0], QStringLiteral("BOLT-M10"));
    ASSERT_EQ(back->suppliers.size(), 1);
    EXPECT_EQ(back->suppliers[0].date, QStringLiteral("05/Apr/2023"));
    ASSERT_EQ(back->packs.size(), 1);
    // Type 0 is stored as 01 while the decimals 3 and 2 are kept, so PrdExt1 goes from 0832 to
    // 0132.
    back->productTypeId = 0;
    // A stored pack is removed by naming its id here, besides taking it off the list.
    back->removedPackIds = {back->packs[0].packId};
    back->packs.clear();
    // A null QString must still reach the column as empty text; the count below would miss a Null,
    // since Null = '' is not true in SQL.
    back->suppliers[0].supplierCode = QString();
    ASSERT_EQ(save(*back).outcome, ProductSaveResult::Saved);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdSource"), QStringLiteral("SupplCode = ''")), 1);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(
                                mst(), QStringLiteral("SELECT PrdExt1 FROM PrdMst WHERE PrdId = ?"),
                                {r.prdId}, st);
                        }),
              QStringLiteral("0132"));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdPack")), 0);
    // Saving a form that was read back updates its product instead of adding a second one.
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst")), 1);
}

// The name clashes with PIPE in any case, so the first try writes no pack. The pack stays in the
// form, and the second try under a free name stores it once, under the new product's id.
TEST_F(ProductEntryTest, PacksOfANewProductRefusedForItsNameAreSavedWithIt) {
    ProductForm first = newForm(QStringLiteral("PIPE"));
    ASSERT_EQ(save(first).outcome, ProductSaveResult::Saved);
    ProductForm f = newForm(QStringLiteral("pipe"));
    f.packs = {{"01/Apr/2023", "BOX", "10", 0, 1, 0}};
    EXPECT_EQ(save(f).outcome, ProductSaveResult::Refused);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdPack")), 0);
    f.name = QStringLiteral("PIPE 2");
    const ProductSaveResult r = save(f);
    ASSERT_EQ(r.outcome, ProductSaveResult::Saved);
    EXPECT_EQ(count(mst(), QStringLiteral("PrdPack"), QStringLiteral("PrdId = ?"), {r.prdId}), 1);
}

TEST_F(ProductEntryTest, AFailureAfterTheProductRowChangesNoTable) {
    // The trigger makes the supplier insert fail in the middle of the save, so rows already
    // written for the product have to be undone with it.
    exec(mst(), QStringLiteral("CREATE TRIGGER fail_source BEFORE INSERT ON PrdSource "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ProductForm f = newForm(QStringLiteral("PIPE"));
    f.fields[0].value = QStringLiteral("5");
    f.suppliers = {{"05/Apr/2023", "S01", "ACME", "", 901}};
    f.packs = {{"01/Apr/2023", "BOX", "10", 0, 1, 0}};
    const ProductSaveResult r = save(f);
    EXPECT_EQ(r.outcome, ProductSaveResult::Failed);
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts()[0].startsWith(QStringLiteral("(Save) ")));
    // PrdMst1 is not in this list because newForm stores its part there before the save starts.
    for (const char* table : {"PrdMst", "PrdDetFld", "PrdSource", "PrdPack"})
        EXPECT_EQ(count(mst(), QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(f.name, QStringLiteral("PIPE"));  // the input stays
}

TEST_F(ProductEntryTest, NumberControlStaysWhileTheYearHasRegisterMovements) {
    ProductForm f = newForm(QStringLiteral("PIPE"));
    f.numberControl = true;
    const long long id = save(f).prdId;
    std::optional<ProductForm> edit =
        shownRead(appPrompter(), [&](WriteResult& st) { return ReadProduct(*session, id, st); });
    ASSERT_TRUE(edit);
    edit->numberControl = false;
    // A movement is a PrdEntDet row tied to the product through its PrdEnt header, so both rows
    // are needed to block the change.
    exec(session->cnDat, QStringLiteral("INSERT INTO PrdEnt (PrdEntId, PrdId) VALUES (1, ?)"),
         {id});
    exec(session->cnDat,
         QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId) VALUES (1, 1)"));
    EXPECT_EQ(save(*edit).outcome, ProductSaveResult::Refused);
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Transactions found for product. Can not remove Product Control."));
    // Movements that cannot be read are not taken for none: the click ends
    // with the error and the control stays.
    exec(session->cnDat, QStringLiteral("ALTER TABLE PrdEntDet RENAME TO PrdEntDetAway"));
    prompter().clear();
    EXPECT_EQ(save(*edit).outcome, ProductSaveResult::Refused);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(QStringLiteral("(Save) ")));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information message"));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdNoCtrl = '1'")), 1);
    exec(session->cnDat, QStringLiteral("ALTER TABLE PrdEntDetAway RENAME TO PrdEntDet"));
    // The PrdEnt header stays behind, yet the save now passes: the detail rows are what hold the
    // control.
    exec(session->cnDat, QStringLiteral("DELETE FROM PrdEntDet"));
    EXPECT_EQ(save(*edit).outcome, ProductSaveResult::Saved);
}

TEST_F(ProductEntryTest, SuppliersAreAccountsOfTheAllowedGroupsOnly) {
    bool found = false;
    EXPECT_EQ(FindSupplierByCode(*session, QStringLiteral(" s01"), &found)->actId, 901);
    // I01 exists, but its account is in an income group, so nothing is returned while found is
    // set. A caller can thus tell an account that is not allowed from one that is unknown, as
    // NOBODY is below.
    EXPECT_FALSE(FindSupplierByCode(*session, QStringLiteral("I01"), &found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(FindSupplierByName(*session, QStringLiteral("NOBODY"), &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(FindSupplierByName(*session, QStringLiteral("acme"))->code, QStringLiteral("S01"));
    EXPECT_EQ(FindPackMethod(*session, QStringLiteral(" box"))->id, 1);
}

}  // namespace
}  // namespace hal
