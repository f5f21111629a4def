/*
 * Creates products from a name typed on an entry line or in the prompt form, and checks which rows
 * that leaves in PrdMst and its five part tables. A name is trimmed, cut into parts of 40
 * characters and matched against stored parts in any case, so a part is reused when it is already
 * there. AddProductFromEntry writes at once, while OfferProductFromEntry and AddProductPrompt look
 * for a known name first. The sub group comes from a callback on the entry route, and the prompter
 * holds the answers to give and the messages shown.
 */
#include "masters/product_from_entry.h"
#include "core/shown.h"

#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "product_fixture.h"

namespace hal {
namespace {

using ProductFromEntryTest = test::ProductTest;

TEST_F(ProductFromEntryTest, ALongNameIsSplitIntoPartsInOneProduct) {
    exec(session->cnSys, "UPDATE NewMst SET NewRes1 = '01' WHERE NewId = ?", {companyId});
    // The name has 45 characters, so the cut after 40 leaves BCDEF as the second part.
    const QString name = QString(40, QLatin1Char('A')) + QStringLiteral("BCDEF");
    int asked = 0;
    const long long id = AddProductFromEntry(
        *session, name,
        [&] {
            // The count proves that the sub group is asked for once per product, however many
            // parts the name needs.
            ++asked;
            return groupId;
        },
        prompter());
    ASSERT_GT(id, 0) << prompter().texts().join("|").toStdString();
    EXPECT_EQ(asked, 1);
    QSqlQuery q = runQuery(mst(),
                           "SELECT PrdName, Prdtype, PrdNoCtrl, PrdGrpId, PrdUnit1Id, PrdId1, "
                           "PrdId2, PrdId3, PrdId4, PrdId5 FROM PrdMst WHERE PrdId = ?",
                           {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), name);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("3"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(3).toLongLong(), groupId);
    // Unit 1 is the one unit the fixture leaves in UnitMst, and the entry route takes it without
    // asking.
    EXPECT_EQ(q.value(4).toLongLong(), 1);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(),
                                              "SELECT PrdName1 FROM PrdMst1 WHERE PrdId1 = ?",
                                              {q.value(5)}, st);
                        }),
              QString(40, QLatin1Char('A')));
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(),
                                              "SELECT PrdName2 FROM PrdMst2 WHERE PrdId2 = ?",
                                              {q.value(6)}, st);
                        }),
              QStringLiteral("BCDEF"));
    // Columns 7 to 9 are PrdId3 to PrdId5; a part the name does not reach is stored as 0.
    for (int c = 7; c <= 9; ++c) EXPECT_EQ(q.value(c).toLongLong(), 0);
    // The texts a product from a line leaves blank are stored empty, not Null.
    EXPECT_EQ(count(mst(), "PrdMst",
                    "PrdCode = '' And PrdSpec = '' And PrdTerifCls = '' And PrdIdMark = '' And "
                    "PrdChaptHead = '' And PrdExt1 = '' And PrdExt2 = ''"),
              1);

    // The same first forty characters reuse the part.
    AddProductFromEntry(
        *session, QString(40, QLatin1Char('a')) + "XYZ", [&] { return groupId; }, prompter());
    // The lower-case letters find the stored part of capitals, so PrdMst1 stays at one row, while
    // XYZ is new and brings PrdMst2 to two.
    EXPECT_EQ(count(mst(), "PrdMst1"), 1);
    EXPECT_EQ(count(mst(), "PrdMst2"), 2);

    // A leading blank is dropped before the name is cut: the same parts.
    const long long blank = AddProductFromEntry(
        *session, QStringLiteral(" ") + name + QStringLiteral(" "), [&] { return groupId; },
        prompter());
    ASSERT_GT(blank, 0);
    EXPECT_EQ(count(mst(), "PrdMst1"), 1);
    EXPECT_EQ(count(mst(), "PrdMst2"), 2);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(), "SELECT PrdId2 FROM PrdMst WHERE PrdId = ?",
                                              {blank}, st);
                        }),
              q.value(6).toString());
}

// A sub group of 0 from the callback ends the work with id 0 and one message. The part table is
// checked too, since a part stored before the question would be left without a product.
TEST_F(ProductFromEntryTest, WithoutASubGroupNothingIsWritten) {
    EXPECT_EQ(AddProductFromEntry(
                  *session, "PIPE", [] { return 0LL; }, prompter()),
              0);
    EXPECT_EQ(count(mst(), "PrdMst"), 0);
    EXPECT_EQ(count(mst(), "PrdMst1"), 0);
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts()[0].startsWith("Adding product in master: "));
}

TEST_F(ProductFromEntryTest, TheCallersQuestionAndThePromptFormFindKnownNamesFirst) {
    const long long known = addProduct(groupId, "O'RING", "");
    // The callback is empty, so the known name has to be found before a sub group is needed. Outer
    // blanks and case do not matter, and the apostrophe is part of the name.
    EXPECT_EQ(OfferProductFromEntry(*session, " o'ring ", {}, prompter()), known);
    EXPECT_EQ(shownOutcome(AddProductPrompt(*session, "", "O'RING", prompter())), known);
    EXPECT_TRUE(prompter().texts().isEmpty());

    // Answers are set before the call that asks. After No the result is 0, and the same name can
    // be offered again.
    prompter().answer(MsgAnswer::No);
    EXPECT_EQ(OfferProductFromEntry(
                  *session, "PIPE", [&] { return groupId; }, prompter()),
              0);
    EXPECT_EQ(prompter().texts().last(), AddProductQuestion("PIPE"));
    prompter().answer(MsgAnswer::Yes);
    const long long pipe = OfferProductFromEntry(
        *session, "PIPE", [&] { return groupId; }, prompter());
    EXPECT_GT(pipe, known);

    prompter().answer(MsgAnswer::Yes);
    const long long tube = shownOutcome(AddProductPrompt(*session, "", "TUBE", prompter()));
    // The prompt form takes no callback, yet the product lands in the fixture's sub group. Its
    // Prdtype is 1, where the entry route above stores 3.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(
                                mst(),
                                "SELECT Prdtype || '/' || PrdGrpId FROM PrdMst WHERE PrdId = ?",
                                {tube}, st);
                        }),
              QStringLiteral("1/%1").arg(groupId));
}

// The excess-of-stock form names its product as a line's product is named:
// the name within its 200 characters, in parts of 40 that make it up.
TEST_F(ProductFromEntryTest, ThePromptFormKeepsTheNameAndItsPartsWithinTheirColumns) {
    // 45 characters give parts of 40 and 5, 200 fill the five parts exactly, and 230 lose the last
    // 30.
    for (const int length : {45, 200, 230}) {
        QString name;
        // The alphabet repeats every 26 letters, so the five parts start at different letters (A,
        // O, C, Q, E) and a swapped or missing part shows in the joined text.
        for (int i = 0; i < length; ++i) name += QChar(QLatin1Char('A' + i % 26));
        prompter().answer(MsgAnswer::Yes);
        // No code, as the excess-of-stock window passes it.
        const long long id = shownOutcome(AddProductPrompt(*session, QString(), name, prompter()));
        ASSERT_GT(id, 0) << length;
        // The later parts are joined with LEFT JOIN because a short name has no rows there. Each
        // coalesce is needed, since in SQLite a single Null would turn both the joined text and
        // the max of several values into Null.
        QSqlQuery q = runQuery(
            mst(),
            "SELECT PrdName, coalesce(PrdName1, '') || coalesce(PrdName2, '') || "
            "coalesce(PrdName3, '') || coalesce(PrdName4, '') || coalesce(PrdName5, ''), "
            "max(length(PrdName1), coalesce(length(PrdName2), 0), coalesce(length(PrdName3), 0), "
            "coalesce(length(PrdName4), 0), coalesce(length(PrdName5), 0)) "
            "FROM PrdMst JOIN PrdMst1 ON PrdMst1.PrdId1 = PrdMst.PrdId1 "
            "LEFT JOIN PrdMst2 ON PrdMst2.PrdId2 = PrdMst.PrdId2 "
            "LEFT JOIN PrdMst3 ON PrdMst3.PrdId3 = PrdMst.PrdId3 "
            "LEFT JOIN PrdMst4 ON PrdMst4.PrdId4 = PrdMst.PrdId4 "
            "LEFT JOIN PrdMst5 ON PrdMst5.PrdId5 = PrdMst.PrdId5 WHERE PrdId = ?",
            {id});
        ASSERT_TRUE(q.next()) << length;
        EXPECT_EQ(q.value(0).toString(), name.left(200)) << length;
        EXPECT_EQ(q.value(1).toString(), name.left(200)) << length;
        EXPECT_EQ(q.value(2).toInt(), 40) << length;
        // A null code was passed, so this count also shows that it is stored as empty text: a Null
        // would not match.
        EXPECT_EQ(count(mst(), "PrdMst",
                        QStringLiteral("PrdId = %1 And PrdCode = '' And PrdSpec = ''").arg(id)),
                  1)
            << length;
    }
}

}  // namespace
}  // namespace hal
