// The settings, masters and list routines that entry screens share.
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

#include "core/result_notes.h"
#include "core/shown.h"
#include "menu_fixture.h"
#include "shell/entry_lists.h"
#include "shell/login.h"
#include "shell/rights_editor.h"

namespace hal {
namespace {

class EntryListsTest : public ::testing::Test {
  protected:
    const QSqlDatabase& set() const { return f.session->cnSet; }
    ScriptedPrompter& prompter() { return f.data.prompter(); }
    // A list of rows with one text column.
    static RowList listOf(const QString& column, const QStringList& texts) {
        QList<QSqlRecord> rows;
        for (const QString& t : texts) {
            QSqlRecord r;
            r.append(QSqlField(column, QMetaType(QMetaType::QString)));
            r.setValue(0, t);
            rows << r;
        }
        RowList list;
        list.setRows(rows);
        return list;
    }
    test::MenuFixture f;
};

TEST_F(EntryListsTest, FormSettingsAndPaperSize) {
    // The type is stored with blanks round it and asked for without, so the match has to trim.
    ASSERT_TRUE(execSql(set(), QStringLiteral("Insert into FormSet values (1, ' SALE ', 165, "
                                              "'A', 'D')")));
    struct Case {
        const char* option;
        const char* value;
    };
    // Options 2 and 3 both read the last value, D; an unknown option 4 gives an empty text. The
    // blank in " 2" checks that the option is trimmed too.
    for (const Case& c : {Case{"1", "A"}, Case{" 2", "D"}, Case{"3", "D"}, Case{"4", ""}})
        EXPECT_EQ(shownRead(prompter(),
                            [&](WriteResult& st) {
                                return GetFormSetValue(set(), 1, QStringLiteral("SALE"), 165,
                                                       QString::fromLatin1(c.option), st);
                            }),
                  QString::fromLatin1(c.value))
            << c.option;
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetFormSetValue(set(), 1, QStringLiteral("PURC"), 165, "1", st);
                        }),
              QString());

    EXPECT_EQ(shownRead(prompter(), [&](WriteResult& st) { return GetPaperSize(set(), 1, st); }),
              0);
    ASSERT_TRUE(execSql(set(), QStringLiteral("Insert into PrintSet (PrintSetId, NewID, Pprsize) "
                                              "values (1, 1, 66)")));
    EXPECT_EQ(shownRead(prompter(), [&](WriteResult& st) { return GetPaperSize(set(), 1, st); }),
              66);

    EXPECT_TRUE(prompter().shown().isEmpty());
}

// The chosen rate is set to zero and a row with no rate left is deleted, for one company at a
// time. Clearing purchase rates drops row 1 (10 and 0), keeps row 2 as 0 and 12, and leaves row 3,
// which belongs to company 2.
TEST_F(EntryListsTest, ClearingPartyRatesRemovesEmptiedRowsInOneTransaction) {
    const QSqlDatabase mst = openDatabase(f.session->connectionName(QStringLiteral("rates")),
                                          f.data.file(QStringLiteral("M1.sdb")), OpenMode::Create);
    schema::applySchema(mst, schema::Role::Masters);
    ASSERT_TRUE(execSql(mst, QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName) values "
                                            "(1, 1, 'A'), (2, 1, 'B'), (3, 2, 'C')")));
    // A failed ASSERT in this lambda leaves only the lambda, not the test, so the test body goes
    // on after it.
    auto reset = [&] {
        ASSERT_TRUE(execSql(mst, QStringLiteral("Delete from PrtyWRate")));
        ASSERT_TRUE(execSql(
            mst, QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, PurRate, "
                                "SalRate) values (1, 1, 1, 10, 0), (2, 1, 2, 10, 12), (3, 2, "
                                "3, 10, 0)")));
    };
    // Gives the rows as id:purchase:sale joined by commas. The rates come back as reals, so 10
    // reads 10.0; an empty table gives Null and so an empty text.
    auto left = [&] {
        QSqlQuery q = runQuery(mst, QStringLiteral("Select group_concat(PrtyWRateId || ':' || "
                                                   "PurRate || ':' || SalRate) from PrtyWRate"));
        return q.next() ? q.value(0).toString() : QString();
    };
    reset();
    QList<int> steps;
    ASSERT_TRUE(ClearPrtyRates(mst, 1, kClearPurchaseRates, [&](int done, int total) {
                    // Packs two numbers into one: 12 is step 1 of 2 and 22 is step 2 of 2. This
                    // reads back clearly only while the total is below 10.
                    steps << done * 10 + total;
                }).ok);
    EXPECT_EQ(left(), QStringLiteral("2:0.0:12.0,3:10.0:0.0"));
    EXPECT_EQ(steps, (QList<int>{12, 22}));
    reset();
    // An empty progress callback is allowed. With both rates cleared, rows 1 and 2 have nothing
    // left and go.
    ASSERT_TRUE(ClearPrtyRates(mst, 1, kClearBothRates, {}).ok);
    EXPECT_EQ(left(), QStringLiteral("3:10.0:0.0"));

    // A failing step rolls every change back and says so.
    reset();
    // Only product 2 fails, so work already done on product 1 has to be undone as well.
    // Raise(Abort) takes back just its own statement in SQLite; the rest needs the rollback of the
    // whole transaction.
    ASSERT_TRUE(execSql(mst, QStringLiteral("Create Trigger no_update Before Update On PrtyWRate "
                                            "When new.PrdId = 2 Begin Select Raise(Abort, "
                                            "'injected failure'); End")));
    const WriteResult failed = ClearPrtyRates(mst, 1, kClearBothRates, {});
    failed.show(prompter());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(left(), QStringLiteral("1:10.0:0.0,2:10.0:12.0,3:10.0:0.0"));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.contains(QStringLiteral("injected failure")));
}

TEST_F(EntryListsTest, GetDataAndTheProductTypeAhead) {
    RowList products =
        listOf(QStringLiteral("PrdName"), {"BOLT", "HEX NUT", "HEX BOLT", "WASHER", "hexagon key"});
    // GetData moves the list to the row it finds and returns the named column of that row; the
    // star is the wildcard of like.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetData(products, QStringLiteral("PrdName"),
                                           QStringLiteral("like"), QStringLiteral("WASH*"),
                                           QStringLiteral("PrdName"), st);
                        }),
              QStringLiteral("WASHER"));
    EXPECT_EQ(products.position(), 3);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetData(products, QStringLiteral("PrdName"), QStringLiteral("="),
                                           QStringLiteral("NONE"), QStringLiteral("PrdName"), st);
                        }),
              QString());
    // No match leaves the list past its last row, with an empty text and no message; the bad
    // operator below is what gets reported.
    EXPECT_TRUE(products.atEnd());
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetData(products, QStringLiteral("PrdName"),
                                           QStringLiteral("; drop"), QStringLiteral("x"),
                                           QStringLiteral("PrdName"), st);
                        }),
              QString());
    EXPECT_EQ(prompter().titles(), QStringList{"Korvane internal error(GetData)"});

    // The search compares beginnings without regard to case. From HEX NUT at 1, "hex b" reaches
    // HEX BOLT at 2; "bo" has no match further down and comes round to BOLT at 0.
    ProductTypeAhead typeAhead;
    typeAhead.OpnPrd(products, QStringLiteral("hex"));
    EXPECT_EQ(products.position(), 1);
    typeAhead.OpnPrd(products, QStringLiteral("hex b"));  // goes on from the row found
    EXPECT_EQ(products.position(), 2);
    typeAhead.OpnPrd(products, QStringLiteral("bo"));  // wraps round to the first rows
    EXPECT_EQ(products.position(), 0);
    typeAhead.OpnPrd(products, QStringLiteral("zz"));
    EXPECT_EQ(products.position(), 0);
    // Moved away first, so that 0 afterwards shows that an empty entry goes to the first row.
    products.moveTo(4);
    typeAhead.OpnPrd(products, QString());
    EXPECT_EQ(products.position(), 0);
}

TEST_F(EntryListsTest, HideMenuPreferenceAndTheGodownMessage) {
    // Set to true beforehand, or the missing row could not be seen to reset it.
    blnHideMenu = true;
    ReadHideMenuPref(set()).show(prompter());  // no row: do not hide
    EXPECT_FALSE(blnHideMenu);
    ASSERT_TRUE(execSql(set(), QStringLiteral("Insert into CompPref1 values (1)")));
    ReadHideMenuPref(set()).show(prompter());
    EXPECT_TRUE(blnHideMenu);
    // The flag is global, so it is put back for whatever runs next.
    blnHideMenu = false;

    GodownIdMsg(0, prompter());
    EXPECT_TRUE(prompter().shown().isEmpty());
    GodownIdMsg(4, prompter());
    EXPECT_EQ(prompter().texts(), QStringList{"KV_GdnId : 4"});
}

// The first argument is the zero-based index of a node, whose tag picks the group; the second is a
// position counted from 1. Index 2 is mnuB, so all of Masters is cleared, itself included, while
// mnuD of Sales keeps its tick.
TEST(RightsTreeSiblings, FromPositionOneEveryNodeOfTheTagIsCleared) {
    RightsTree tree;
    tree.add({QStringLiteral("M"), QStringLiteral("All"), QStringLiteral("M"), -1, true});
    tree.add({QStringLiteral("mnuA"), QStringLiteral("A"), QStringLiteral("Masters"), 0, true});
    tree.add({QStringLiteral("mnuB"), QStringLiteral("B"), QStringLiteral("Masters"), 0, true});
    tree.add({QStringLiteral("mnuC"), QStringLiteral("C"), QStringLiteral("Masters"), 0, true});
    tree.add({QStringLiteral("mnuD"), QStringLiteral("D"), QStringLiteral("Sales"), 0, true});
    RightsTree later = tree;
    tree.uncheckSiblings(2, 1);
    EXPECT_EQ(tree.checkedKeys(), (QStringList{"M", "mnuD"}));
    later.uncheckSiblings(1, 4);  // positions 4 on: only mnuC of the tag
    EXPECT_EQ(later.checkedKeys(), (QStringList{"M", "mnuA", "mnuB", "mnuD"}));
}

TEST_F(EntryListsTest, ARowListReadsEveryRowOrHandsBackTheLibrarysReport) {
    RowList list = listOf(QStringLiteral("Old"), {"kept?"});
    // The 2 is bound to the ? mark. The two new rows replace the old one and the list stands on
    // the first.
    ASSERT_TRUE(list.read(set(), QStringLiteral("Select 1 as N union all Select ?"), {2}).ok);
    ASSERT_EQ(list.size(), 2);
    list.moveNext();
    EXPECT_EQ(list.value(QStringLiteral("N")).toInt(), 2);

    const WriteResult failed = list.read(set(), QStringLiteral("Select N from NoSuchTable"), {});
    EXPECT_FALSE(failed.ok);
    // A failed read must not leave the rows of the read before it.
    EXPECT_TRUE(list.isEmpty());
    ASSERT_TRUE(failed.report);
    EXPECT_TRUE(failed.report->text.startsWith(
        QStringLiteral("Korvane library detected following error.")));
    EXPECT_TRUE(failed.report->text.contains(QStringLiteral("NoSuchTable")));
    EXPECT_EQ(failed.report->title, QStringLiteral("Korvane internal error(GetData)"));
    EXPECT_EQ(failed.report->icon, MsgIcon::Critical);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

}  // namespace
}  // namespace hal
