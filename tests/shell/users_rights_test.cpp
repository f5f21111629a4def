/*
 * Tests how menu rights are picked in a tree and stored for a user. RightsTree is built from the
 * shell's menu, setChecked carries a check mark to related nodes, and checkedKeys gives the list
 * of keys that SaveUserRights takes. Saving replaces the user's rows for one module in the
 * security database and may set a new password along with them. ReadGrantedItems reads the rows
 * back, and markGranted puts them into a fresh tree, which closes the circle.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/result_notes.h"
#include "core/shown.h"
#include "login_fixture.h"
#include "platform/database.h"
#include "security/passwords.h"
#include "shell/login.h"
#include "shell/menu_tree.h"
#include "shell/rights_editor.h"

namespace hal {
namespace {

// An "&" directly before a letter marks the access key and goes, one followed by a blank is text
// and stays, and a double one becomes single. "&Bank && Cash" shows two of these rules at once and
// gives "Bank & Cash".
TEST(RightsTreeTest, CaptionsLoseOnlyTheAccessKey) {
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("&Sales"), QStringLiteral("Sales")},
        {QStringLiteral("Sales &Order"), QStringLiteral("Sales Order")},
        {QStringLiteral("Profit & Loss"), QStringLiteral("Profit & Loss")},
        {QStringLiteral("P&&L"), QStringLiteral("P&L")},
        {QStringLiteral("&Bank && Cash"), QStringLiteral("Bank & Cash")},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CaptionWithoutAccessKey(in), out) << in.toStdString();
}

TEST(RightsTreeTest, TreeHoldsEveryRightsControlledMenuItemUnderItsMenu) {
    const RightsTree tree = RightsTree::fromMenu();
    const QList<RightsNode>& nodes = tree.nodes();
    ASSERT_FALSE(nodes.isEmpty());
    EXPECT_EQ(nodes[0].key, kRightsRootKey);
    EXPECT_EQ(nodes[0].text, kRightsRootText);

    for (const menu::MenuEntry& e : menu::menuTree()) {
        if (e.name.isEmpty()) continue;
        const int at = tree.indexOf(e.name);
        // A top menu such as mnuRpt0 must be in the tree because of its final 0, whatever
        // IsRightsControlled says of it. Other entries without rights, for example mnuLogIn, must
        // be absent, which indexOf reports as -1.
        if (IsRightsControlled(e.name) || e.name.endsWith(QLatin1Char('0')))
            EXPECT_GE(at, 0) << e.name.toStdString();
        else
            EXPECT_EQ(at, -1) << e.name.toStdString();
    }
    // Text of the last top menu passed. The nodes follow menu order, so it is the menu that the
    // deeper nodes after it belong to.
    QString top;
    // Starts at 1 because the root at index 0 has no parent to check.
    for (int i = 1; i < nodes.size(); ++i) {
        const RightsNode& n = nodes[i];
        ASSERT_GE(n.parent, 0);
        ASSERT_LT(n.parent, i) << "a node comes after its parent";
        // The last character of the key gives the level. A key ending in X has no digit value and
        // yields -1, so it is checked as a nested node like those ending in 1 to 5.
        const int level = n.key.back().digitValue();
        if (level == 0) {
            EXPECT_EQ(n.parent, 0);
            // A top menu has its own key as tag, while the nodes below it carry the text of that
            // menu.
            EXPECT_EQ(n.tag, n.key);
            top = n.text;
        } else {
            // Under its own menu, even where the menu skips a level.
            const menu::MenuEntry* up = menu::findEntry(menu::findEntry(n.key)->parent);
            while (up && tree.indexOf(up->name) < 0) up = menu::findEntry(up->parent);
            // Null here would mean that no menu above the node is in the tree. The parent is
            // sought through the menu and not worked out from the final digits, since
            // mnuRptIsuDept1 and the menu it sits in, mnuGDNRpts1, both end in 1.
            ASSERT_TRUE(up) << n.key.toStdString();
            EXPECT_EQ(nodes[n.parent].key, up->name) << n.key.toStdString();
            EXPECT_EQ(n.tag, top) << n.key.toStdString();
        }
        EXPECT_FALSE(n.text.contains(QStringLiteral("&&")));
    }
}

// M > mnuA0 > mnuA1 > mnuA2 > mnuA3, mnuA1b ; M > mnuB0 > mnuB1
RightsTree smallTree() {
    // Each node is given as key, text, tag, index of its parent and check mark. The parent indexes
    // follow the order of the add calls: mnuB0 is the seventh node, so mnuB1 names 6. A node put
    // in between shifts the later ones, and their indexes have to follow.
    RightsTree t;
    t.add({kRightsRootKey, kRightsRootText, {}, -1, false});
    t.add({QStringLiteral("mnuA0"), QStringLiteral("Alpha"), QStringLiteral("mnuA0"), 0, false});
    t.add({QStringLiteral("mnuA1"), QStringLiteral("Beta"), QStringLiteral("Alpha"), 1, false});
    t.add({QStringLiteral("mnuA2"), QStringLiteral("Gamma"), QStringLiteral("Alpha"), 2, false});
    t.add({QStringLiteral("mnuA3"), QStringLiteral("Delta"), QStringLiteral("Alpha"), 3, false});
    t.add({QStringLiteral("mnuAb1"), QStringLiteral("Beta2"), QStringLiteral("Alpha"), 1, false});
    t.add({QStringLiteral("mnuB0"), QStringLiteral("Bravo"), QStringLiteral("mnuB0"), 0, false});
    // A sub-item whose caption is the text of another menu: checking it must
    // not carry that whole menu.
    t.add({QStringLiteral("mnuB1"), QStringLiteral("Alpha"), QStringLiteral("Bravo"), 6, false});
    return t;
}

// How far a check reaches down depends on the node: the root and a top menu take everything below
// them, a deeper item only its direct children. Upwards, checking marks the parents to the root,
// while unchecking leaves them marked. The parentheses around L{...} keep its commas from being
// read as separate macro arguments.
TEST(RightsTreeTest, CheckingCarriesAsTheEditorDoes) {
    using L = QStringList;
    {
        RightsTree t = smallTree();
        t.setChecked(t.indexOf(QStringLiteral("mnuA1")), true);
        // Parents up to the root and direct children, not grandchildren.
        EXPECT_EQ(t.checkedKeys(), (L{"M", "mnuA0", "mnuA1", "mnuA2"}));
        // Takes back mnuA1 and its child mnuA2; M and mnuA0 stay, although nothing below them is
        // checked any more.
        t.setChecked(t.indexOf(QStringLiteral("mnuA1")), false);
        EXPECT_EQ(t.checkedKeys(), (L{"M", "mnuA0"}));
    }
    {
        RightsTree t = smallTree();
        t.setChecked(t.indexOf(QStringLiteral("mnuA0")), true);
        // mnuA3 is included here, three levels below mnuA0, where checking mnuA1 had stopped at
        // mnuA2.
        EXPECT_EQ(t.checkedKeys(), (L{"M", "mnuA0", "mnuA1", "mnuA2", "mnuA3", "mnuAb1"}));
        t.setChecked(t.indexOf(QStringLiteral("mnuA0")), false);
        EXPECT_EQ(t.checkedKeys(), (L{"M"}));
    }
    {
        RightsTree t = smallTree();
        t.setChecked(t.indexOf(QStringLiteral("mnuB1")), true);
        // No mnuA key may appear: the text of mnuB1 equals the tag of the nodes under mnuA0, and a
        // match by text alone would check them.
        EXPECT_EQ(t.checkedKeys(), (L{"M", "mnuB0", "mnuB1"}));
    }
    {
        RightsTree t = smallTree();
        t.setChecked(0, true);
        EXPECT_EQ(t.checkedKeys().size(), t.nodes().size());
        t.setChecked(0, false);
        EXPECT_TRUE(t.checkedKeys().isEmpty());
    }
}

// Gives each test a selected company with its own security database and message prompter, plus
// short ways to save rights and read the stored rows.
class RightsSaveTest : public ::testing::Test {
  protected:
    test::SelectedCompany co;
    ScriptedPrompter& prompter() { return co.data.prompter(); }
    QSqlDatabase& sec() { return co.session->cnSec; }
    // The stored password exactly as it is in the table, or an empty string if the user does not
    // exist.
    QString pass(int id) {
        QSqlQuery q =
            runQuery(sec(), QStringLiteral("SELECT UserPass FROM UserMst WHERE UserId = ?"), {id});
        return q.next() ? q.value(0).toString() : QString();
    }
    // One line per row, ordered by id so that the numbering can be compared. Filling the six
    // places in a single arg call keeps a "%" inside a value from being taken for another place.
    QStringList rows(int userId) {
        QStringList out;
        QSqlQuery q = runQuery(sec(),
                               QStringLiteral("SELECT UserRightsId, MenuName, SecCd, MdlName, "
                                              "Rights, NewID FROM UserRights WHERE UserId = ? "
                                              "ORDER BY UserRightsId"),
                               {userId});
        while (q.next())
            out << QStringLiteral("%1 %2 %3|%4 %5 %6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        return out;
    }
    // With p and c left out, both password fields count as empty and the save has to leave the
    // stored password alone.
    RightsSave save(int userId, const QStringList& keys, const QString& p = {},
                    const QString& c = {}) {
        return shownRead(prompter(), [&](WriteResult& st) {
            return SaveUserRights(*co.session, userId, kMainCaption, keys, p, c, st);
        });
    }
};

// The three grants cover what a save may touch and what it may not: the user's own row in this
// module goes, while another user's row and the same user's row in another module stay.
TEST_F(RightsSaveTest, SaveReplacesTheUsersRowsAndKeepsThePassword) {
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral(" secret "));
    co.addUser(2, QStringLiteral("Suresh"), QStringLiteral("x"));
    co.grant(1, QStringLiteral("mnuOld1"));
    co.grant(2, QStringLiteral("mnuOther1"));
    co.grant(1, QStringLiteral("mnuElsewhere1"), QStringLiteral("1"), QStringLiteral("Other"));
    // The password was added with blanks around it, so comparing the stored text also shows that a
    // save without a new password does not rewrite it trimmed.
    const QString before = pass(1);

    ASSERT_EQ(save(1, {QStringLiteral("M"), QStringLiteral("mnuMst1")}), RightsSave::Saved);
    EXPECT_TRUE(prompter().showed(kRightsSaved));
    EXPECT_EQ(pass(1), before);
    QSqlQuery q =
        runQuery(sec(), QStringLiteral("SELECT MAX(UserRightsId) FROM UserRights "
                                       "WHERE MenuName <> 'M' AND MenuName <> 'mnuMst1'"));
    // Highest id among the rows that this save did not write. If the remaining rows end at 3, the
    // new ones must be 4 and 5, in the order the keys were passed. With no such row MAX is null,
    // which reads as 0.
    const long long oldMax = q.next() ? q.value(0).toLongLong() : 0;
    // The filter leaves out the row of the other module, which is still there for this user.
    EXPECT_EQ(rows(1).filter(QStringLiteral("Halcyra")),
              (QStringList{
                  QStringLiteral("%1 M Halcyra 2.3.2|Halcyra 2.3.2 1 1").arg(oldMax + 1),
                  QStringLiteral("%1 mnuMst1 Halcyra 2.3.2|Halcyra 2.3.2 1 1").arg(oldMax + 2)}));
    EXPECT_EQ(ReadGrantedItems(sec(), 1, kMainCaption, 1),
              (QStringList{QStringLiteral("M"), QStringLiteral("mnuMst1")}));
    EXPECT_EQ(ReadGrantedItems(sec(), 2, kMainCaption, 1),
              QStringList{QStringLiteral("mnuOther1")});
    EXPECT_EQ(ReadGrantedItems(sec(), 1, QStringLiteral("Other"), 1),
              QStringList{QStringLiteral("mnuElsewhere1")});

    // Loading marks exactly the stored items.
    RightsTree tree = RightsTree::fromMenu();
    // Unlike setChecked, this carries nothing: mnuMst1 is marked, but neither its menu mnuAdm0 nor
    // the items under it. Carrying here would widen the rights on the next save.
    tree.markGranted(ReadGrantedItems(sec(), 1, kMainCaption, 1));
    // mnuMst1 is expected only if the menu still has it, since a stored key without a node cannot
    // be marked.
    EXPECT_EQ(tree.checkedKeys(),
              (QStringList{QStringLiteral("M")}) + (tree.indexOf(QStringLiteral("mnuMst1")) >= 0
                                                        ? QStringList{QStringLiteral("mnuMst1")}
                                                        : QStringList{}));

    // Saving nothing removes the user's rows for this module only.
    ASSERT_EQ(save(1, {}), RightsSave::Saved);
    EXPECT_TRUE(ReadGrantedItems(sec(), 1, kMainCaption, 1).isEmpty());
    EXPECT_EQ(ReadGrantedItems(sec(), 1, QStringLiteral("Other"), 1).size(), 1);
}

TEST_F(RightsSaveTest, TypedPasswordIsStoredTrimmedAndOnlyWhenConfirmed) {
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral("old"));
    co.grant(1, QStringLiteral("mnuOld1"));
    const QString before = pass(1);

    // The two entries differ only in the case of one letter, and that is enough to refuse. The
    // checks below show that neither the password nor the rights rows change then, so a refused
    // save leaves nothing half done.
    EXPECT_EQ(save(1, {QStringLiteral("mnuNew1")}, QStringLiteral("new"), QStringLiteral("New")),
              RightsSave::NotConfirmed);
    EXPECT_EQ(prompter().texts(), QStringList{kPasswordNotConfirmed});
    EXPECT_EQ(pass(1), before);
    EXPECT_EQ(ReadGrantedItems(sec(), 1, kMainCaption, 1), QStringList{QStringLiteral("mnuOld1")});

    ASSERT_EQ(
        save(1, {QStringLiteral("mnuNew1")}, QStringLiteral(" new "), QStringLiteral(" new ")),
        RightsSave::Saved);
    // The stored value is a hash and cannot be compared with the typed text. UserPasswordMatches
    // accepts "new" without the blanks that were typed around it, which shows the trimming.
    EXPECT_TRUE(IsPasswordHash(pass(1)));
    EXPECT_TRUE(UserPasswordMatches(sec(), 1, pass(1), QStringLiteral("new")));
    EXPECT_FALSE(UserPasswordMatches(sec(), 1, pass(1), QStringLiteral("old")));
    EXPECT_EQ(ReadGrantedItems(sec(), 1, kMainCaption, 1), QStringList{QStringLiteral("mnuNew1")});
}

}  // namespace
}  // namespace hal
