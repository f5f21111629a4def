// The definition grid's rules and its save.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "links/link_definitions.h"
#include "links_fixture.h"
#include "platform/database.h"
#include "shown_after.h"

namespace hal::test {
namespace {

// Plays the definition grid without its window: cells are committed one at a time, rows are
// checked, and the grid is saved and read back. The tests work on the fixture's grid, document
// kinds and list of removed ids, which the commit and save calls share. Whether a definition is in
// use is asked through a callback that reads the year files, so a commit can be refused because of
// data outside the grid.
class LinkDefinitionsTest : public LinksTest {
  protected:
    void SetUp() override {
        LinksTest::SetUp();
        WriteResult read;
        kinds = LoadDocKinds(session->cnDatSet, read);
        // A fatal failure in SetUp keeps the test body from running, so no name is looked up in an
        // empty list.
        ASSERT_FALSE(kinds.kinds.isEmpty());
    }

    // Read errors go to the fixture's prompter, where the last test looks for the message about a
    // missing file.
    LinkUse inUse(long long id) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return LinkDefInUse(*session, id, st); });
    }

    // Types a whole definition into row `row` as the editors commit it.
    void enter(int row, const QStringList& texts) {
        // A module comes before its document because a document is checked against the module
        // already in the row. Fewer texts fill only the leading columns, so {"Third"} sets just
        // the name; more than six would run past the array.
        const int columns[] = {linkcol::Name,       linkcol::BaseModule, linkcol::BaseDoc,
                               linkcol::NextModule, linkcol::NextDoc,    linkcol::LinkOn};
        for (int i = 0; i < texts.size(); ++i) {
            const LinkCellResult r = commit(row, columns[i], texts[i]);
            ASSERT_EQ(r.kind, LinkCellResult::Written)
                << texts[i].toStdString() << ": "
                << (r.refusal ? r.refusal->message.text.toStdString() : std::string());
        }
    }

    LinkCellResult commit(int row, int column, const QString& text) {
        return CommitLinkCell(grid, row, column, text, kinds, removed,
                              [&](long long id) { return inUse(id); });
    }

    LinkDocKinds kinds;
    // Starts as one empty row. Naming the last row adds another, so a grid with two definitions
    // has three rows.
    LinkGrid grid = {emptyLinkRow(1)};
    // Stored ids handed to the save along with the grid. A refused removal must leave nothing
    // here.
    QList<long long> removed;
};

TEST_F(LinkDefinitionsTest, TheRowCheckAndTheEditorsRefuseWhatCannotStand) {
    // The document and the link rule are typed in lower case on purpose: both are accepted
    // whatever their case.
    enter(0, {"Order Link", "Orders", "sales order", "Sales", "Sales 165", "qty"});
    EXPECT_EQ(grid.size(), 2);  // a new empty row followed the name
    EXPECT_EQ(grid[0][linkcol::BaseId], "1");
    EXPECT_EQ(grid[0][linkcol::BaseType], "2");
    EXPECT_EQ(grid[0][linkcol::LinkBase], "1");
    EXPECT_FALSE(CheckLinkDef(grid, 0));

    // Matches "Order Link" once the blanks are trimmed and case is ignored.
    const LinkCellResult same = commit(1, linkcol::Name, " order link ");
    EXPECT_EQ(same.kind, LinkCellResult::Refused);
    EXPECT_EQ(same.refusal->message.text, "Link Name already defined.");

    // Each cell is accepted by itself; only the row check sees the clash. The name and the link
    // rule differ from the first row's, so the same pair of documents is enough to make a
    // duplicate.
    enter(1, {"Second", "Orders", "Sales Order", "Sales", "Sales 165", "Value"});
    const auto dup = CheckLinkDef(grid, 1);
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->message.text, "This Link is already defined.");
    EXPECT_EQ(dup->message.title, "Validation Message");

    struct Case {
        int column;
        QString text;
        QString message;
    };
    // "Sales 165" is a real document, but it belongs to Sales while this row's base module is
    // Orders, so it is refused as a base.
    const Case refusals[] = {{linkcol::BaseModule, "Nowhere", "Base module is not valid."},
                             {linkcol::BaseDoc, "Sales 165", "Base document is not valid."},
                             {linkcol::LinkOn, "weight", "Link on value not valid"},
                             {linkcol::EditDelete, "Maybe", "Edit/Delete value is not valid"}};
    for (const Case& c : refusals) {
        const LinkCellResult r = commit(1, c.column, c.text);
        EXPECT_EQ(r.kind, LinkCellResult::Refused) << c.text.toStdString();
        EXPECT_EQ(r.refusal->message.text, c.message);
    }
    // A new base module empties a base document of another module.
    commit(1, linkcol::BaseModule, "Dispatch");
    EXPECT_EQ(grid[1][linkcol::BaseId], "");
    EXPECT_EQ(CheckLinkDef(grid, 1)->message.text, "Select the Base document.");

    // Row 2 is the empty row that followed "Second". Its other columns stay closed until it has a
    // name.
    const auto guard =
        LinkKeyGuard(grid, 2, linkcol::BaseModule, [&](long long id) { return inUse(id); });
    EXPECT_EQ(guard->message.text, "Enter Link Name first.");

    // Removing the middle row moves the rest up and keeps the numbers.
    enter(2, {"Third"});
    // A name of blanks only asks for removal. Four rows become three, and "Third" moves from index
    // 2 to index 1, where its number is 2.
    EXPECT_EQ(commit(1, linkcol::Name, "  ").kind, LinkCellResult::Removed);
    EXPECT_EQ(grid.size(), 3);
    EXPECT_EQ(grid[1][linkcol::Name], "Third");
    EXPECT_EQ(grid[1][linkcol::SrNo], "2");
}

TEST_F(LinkDefinitionsTest, ASaveWritesEveryRowAndKeepsNothingOfAFailure) {
    enter(0, {"Order Link", "Orders", "Sales Order", "Sales", "Sales 165", "Qty"});
    enter(1, {"Must", "Dispatch", "DC Sale", "Sales", "Sales 165", "Value"});
    commit(1, linkcol::EditDelete, "no edit, no delete");
    // Set straight in the grid, without a commit, so it must already be in the form the reload
    // gives back.
    grid[1][linkcol::Compulsory] = "YES";
    ASSERT_TRUE(SaveLinkDefs(session->cnMst, kCompany, grid, removed).ok);
    QSqlQuery q = runQuery(session->cnMst,
                           "Select LinkName, BaseEdit, AgQDefExt1, DocType1, "
                           "NextValid from AgQDef Order By AgQDefId");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Order Link");
    // The first row's edit/delete cell was never filled and is stored as 0; the second row's "no
    // edit, no delete" is stored as 4.
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toString(), "1");
    EXPECT_EQ(q.value(3).toString(), "2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_EQ(q.value(2).toString(), "2");

    // Reloaded, as the screen shows it.
    WriteResult reload;
    grid = LoadLinkDefs(session->cnMst, kCompany, kinds, reload);
    // Two stored definitions and the empty row for the next one.
    ASSERT_EQ(grid.size(), 3);
    EXPECT_EQ(grid[1][linkcol::Compulsory], "YES");
    EXPECT_EQ(grid[1][linkcol::EditDelete], "No Edit, No Delete");
    EXPECT_EQ(grid[0][linkcol::BaseModule], "Orders");

    // Another copy deleted the first: the save says so and writes nothing.
    ASSERT_TRUE(execSql(session->cnMst, "Delete from AgQDef where LinkName = 'Order Link'"));
    grid[1][linkcol::Name] = "Renamed";
    // The second definition is now both renamed in the grid and listed for removal. Finding it
    // afterwards still called "Must" shows that neither change outlived the failed save.
    removed << grid[1][linkcol::DefId].toLongLong();
    const WriteResult st = SaveLinkDefs(session->cnMst, kCompany, grid, removed);
    EXPECT_TRUE(st.deletedMeanwhile);
    EXPECT_EQ(st.message(), "Can't save. Somebody else has deleted this record.");
    EXPECT_EQ(GetSqlText(session->cnMst, "Select LinkName from AgQDef", {},
                         test::ShownAfter(appPrompter()).told()),
              "Must");
}

TEST_F(LinkDefinitionsTest, ADefinitionUsedInAnyYearFileKeepsItsKinds) {
    enter(0, {"Challan Link", "Dispatch", "DC Sale", "Sales", "Sales 165", "Qty"});
    ASSERT_TRUE(SaveLinkDefs(session->cnMst, kCompany, grid, removed).ok);
    WriteResult reload;
    // Read back for the DefId, which the use check needs to find offers under this definition.
    grid = LoadLinkDefs(session->cnMst, kCompany, kinds, reload);
    const long long def = grid[0][linkcol::DefId].toLongLong();
    // Only the next year's file holds an offer under it.
    offer(128, 1, {5}, 2, QDate(2025, 5, 1));
    // Makes sure the offer really lies in the second year's file, so that the refusal below can
    // only come from looking there.
    ASSERT_EQ(count("LnkNew1", {}, {}, year(2)), 1);

    const LinkCellResult r = commit(0, linkcol::Name, "");
    EXPECT_EQ(r.kind, LinkCellResult::Refused);
    EXPECT_EQ(r.refusal->message.text,
              "Some Transactions are using this Link.\nLink Defination can not be deleted.");
    EXPECT_EQ(r.refusal->message.title, "Validation Mesasge");
    EXPECT_EQ(r.refusal->message.icon, MsgIcon::Critical);
    // An id left here would have the next save delete a definition that is still in use.
    EXPECT_TRUE(removed.isEmpty());
    const auto guard =
        LinkKeyGuard(grid, 0, linkcol::BaseDoc, [&](long long id) { return inUse(id); });
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->message.title, "Validation Mesasge");
    // Name and rule stay changeable.
    EXPECT_FALSE(LinkKeyGuard(grid, 0, linkcol::LinkOn, [&](long long id) { return inUse(id); }));

    // A year file that cannot be opened blocks as well, after its message.
    ASSERT_TRUE(execSql(cnDat, "Delete from LnkNew1"));
    // With the offers gone from the first file, the second year's missing file is the only reason
    // left to refuse.
    ASSERT_TRUE(execSql(session->cnSys, "Update OldMst Set DbName = 'Gone.sdb' where OldId = 2"));
    // Neither used nor free: the removal is refused, since an offer in the unread file cannot be
    // ruled out.
    EXPECT_EQ(inUse(def), LinkUse::Unknown);
    EXPECT_EQ(commit(0, linkcol::Name, "").kind, LinkCellResult::Refused);
    EXPECT_TRUE(removed.isEmpty());
    ASSERT_FALSE(data.prompter().shown().isEmpty());
    EXPECT_EQ(data.prompter().shown().last().text, "File Gone.sdb not found");
}

}  // namespace
}  // namespace hal::test
