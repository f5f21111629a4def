/*
 * Checks the captions that name the parts of a product, and the lists of values kept for each
 * part, against a temporary company. Calls that can fail go through shownOutcome or shownRead with
 * the fixture's scripted prompter, so a test can check both the returned outcome and the last
 * words shown. Where a call asks a question, the answer is queued before the call. Captions come
 * first, then the rule of one caption row, then the life of a value from saving to deletion.
 */
#include "masters/product_parts.h"
#include "core/shown.h"

#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "masters_fixture.h"

namespace hal {
namespace {

using ProductPartsTest = test::MastersTest;

TEST_F(ProductPartsTest, OnlyFilledCaptionsAreOffered) {
    EXPECT_TRUE(PartCategories(*session).isEmpty());
    // Captions 3 and 5 are left empty, so parts 1, 2 and 4 are offered. A part keeps the number of
    // its caption: "Finish" stays part 4 though it comes third in the list.
    const PartCaptionTexts caps = {QStringLiteral("Size"), QStringLiteral("Grade"), QString(),
                                   QStringLiteral("Finish"), QString()};
    EXPECT_EQ(shownOutcome(SavePartCaptions(*session, caps, prompter())), CaptionSave::Saved);
    const QList<PartCategory> categories = PartCategories(*session);
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[0].part, 1);
    EXPECT_EQ(categories[1].part, 2);
    EXPECT_EQ(categories[2].part, 4);
    EXPECT_EQ(categories[2].caption, QStringLiteral("Finish"));
}

TEST_F(ProductPartsTest, CaptionsKeepOneRowAndWarnWhenProductsExist) {
    // Two caption rows for one company: reading gives the first, "Cap1", and leaves a single row
    // in the table.
    for (int id : {1, 2})
        exec(mst(),
             QStringLiteral("INSERT INTO PrdCaption (PrdCapId, NewId, Cap1) VALUES (?, ?, ?)"),
             {id, companyId, QStringLiteral("Cap%1").arg(id)});
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& st) { return ReadPartCaptions(*session, st); })[0],
        QStringLiteral("Cap1"));
    EXPECT_EQ(count(mst(), QStringLiteral("PrdCaption")), 1);

    EXPECT_EQ(shownOutcome(SavePartCaptions(*session, PartCaptionTexts{}, prompter())),
              CaptionSave::NoFirstCaption);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Enter Caption Name."));

    // With a product in the master, changing the captions raises a question. No leaves "Cap1"
    // stored, and "Size" is not written.
    addProduct(0, QStringLiteral("Bolt"), QStringLiteral("0101001"));
    prompter().answer(MsgAnswer::No);
    const PartCaptionTexts caps = {QStringLiteral("Size"), {}, {}, {}, {}};
    EXPECT_EQ(shownOutcome(SavePartCaptions(*session, caps, prompter())), CaptionSave::Declined);
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& st) { return ReadPartCaptions(*session, st); })[0],
        QStringLiteral("Cap1"));
}

TEST_F(ProductPartsTest, ValuesAreUniquePerListAndStayWhileUsed) {
    long long m8 = 0;
    ASSERT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return SavePartValue(*session, 1, 0, QStringLiteral("M8"), st, &m8);
                        }),
              PartValueSave::Saved);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Product Record saved."));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            // Case and outer spaces don't make a new value: " m8  " counts as "M8"
                            // in list 1.
                            return SavePartValue(*session, 1, 0, QStringLiteral(" m8  "), st);
                        }),
              PartValueSave::Duplicate);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Product Name already entered."));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return SavePartValue(*session, 2, 0, QStringLiteral("M8"), st);
                        }),
              PartValueSave::Saved);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            // Saving a value under its own id isn't a duplicate of itself, and
                            // list 1 still holds one row.
                            return SavePartValue(*session, 1, m8, QStringLiteral("M8"), st);
                        }),
              PartValueSave::Saved);
    EXPECT_EQ(ReadPartValues(*session, 1).size(), 1);

    // PrdId1 ties this product to the value in list 1, which is what refuses the deletion.
    exec(mst(),
         QStringLiteral(
             "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdId1) VALUES (1, ?, 'Bolt M8', ?)"),
         {companyId, m8});
    EXPECT_EQ(shownOutcome(DeletePartValue(*session, 1, m8, QStringLiteral("M8"), prompter())),
              DeleteOutcome::Refused);
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Can't Delete. Products found for this category."));
    // The save into list 2 handed back no id, so it is read here. No product uses this value, and
    // Yes deletes it.
    const long long m2 = ReadPartValues(*session, 2).first().id;
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(shownOutcome(DeletePartValue(*session, 2, m2, QStringLiteral("M8"), prompter())),
              DeleteOutcome::Deleted);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Are you sure to delete \nM8"));
    EXPECT_TRUE(ReadPartValues(*session, 2).isEmpty());
}

}  // namespace
}  // namespace hal
