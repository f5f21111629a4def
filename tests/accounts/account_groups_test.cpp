// The account group master's rules: the proposed id, the checks, the
// trading flag, and the refusals of a delete.
#include "accounts/account_groups.h"
#include "accounts/group_types.h"
#include "accounts_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"

namespace hal::test {
namespace {

using AccountGroupsTest = AccountsTest;

TEST_F(AccountGroupsTest, NewProposesTheLargestIdPlusOneAndNeverAReservedOne) {
    EXPECT_EQ(ProposedGroupId(*session), 31);  // the reserved groups end at 24
    // With ids up to 24 in use the proposal is still 31, so 31 is a floor and not a plain maximum
    // plus one. Once id 57 exists the maximum takes over and gives 58.
    addGroup(QStringLiteral("Loans"), QStringLiteral("LIAB"), QStringLiteral("LN"), 57);
    EXPECT_EQ(ProposedGroupId(*session), 58);
}

TEST_F(AccountGroupsTest, ChecksInTheirOrder) {
    const long long loans =
        addGroup(QStringLiteral("Loans"), QStringLiteral("LIAB"), QStringLiteral("LN"));
    // Each refused row carries a single fault, so the message tells which check fired. The lookups
    // ignore case and outer blanks: " loans " meets "Loans" and "ln" meets "LN". A duplicate code
    // still sends the focus to the name box.
    struct Case {
        AccountGroup g;
        const char* message;  // empty: accepted
        const char* focus;
    } cases[] = {
        {{0, "X1", "  ", "ASST"}, "Please enter Account group name", "txtGrpName"},
        {{0, "X1", " loans ", "ASST"}, "This group name already exists.", "txtGrpName"},
        {{0, "ln", "Deposits", "ASST"}, "This group Code already exists.", "txtGrpName"},
        // The reserved groups have no code, so another group without one is
        // asked for its code rather than told it has a duplicate.
        {{0, "", "Deposits", "ASST"}, "Please enter Account group code", "txtGrpCode"},
        {{0, "  ", "Deposits", "ASST"}, "Please enter Account group code", "txtGrpCode"},
        {{0, "DP", "Deposits", "XXXX"}, "Please select the Group Type.", "cmbGrpType"},
        {{0, "DP", "Deposits", ""}, "Please select the Group Type.", "cmbGrpType"},
        {{0, "DP", "Deposits", "ASST"}, "", "txtGrpName"},
        // A group is not its own duplicate.
        {{loans, "LN", "LOANS", "LIAB"}, "", "txtGrpName"},
    };
    for (const Case& c : cases) {
        // An empty refusal means accepted only when the check could read its tables, so read.ok is
        // tested for every row before the refusal is looked at.
        WriteResult read;
        const std::optional<Refusal> r = CheckAccountGroup(*session, c.g, read);
        EXPECT_TRUE(read.ok);
        if (!*c.message) {
            EXPECT_FALSE(r) << c.g.name.toStdString();
            continue;
        }
        // A fatal assertion, because the next lines dereference r.
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->message.text, QString::fromLatin1(c.message));
        EXPECT_EQ(r->focus, QString::fromLatin1(c.focus)) << c.message;
    }
}

TEST_F(AccountGroupsTest, SaveAddsAndRewritesKeepingTheFlagsAfterTheFirst) {
    AccountGroup g{0, QStringLiteral("DP"), QStringLiteral("Deposits"), QStringLiteral("EXPN"),
                   true};
    g.id = ProposedGroupId(*session);
    GroupSave s = SaveAccountGroup(*session, g, true);
    ASSERT_TRUE(s.result.ok) << s.result.message().toStdString();
    EXPECT_EQ(s.id, 31);
    // The column is read raw, since the test is about the stored text and not about what
    // ReadAccountGroup makes of it.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(),
                                              "SELECT ActGrpExt FROM ActGrpMst WHERE ActGrpId = 31",
                                              {}, st);
                        }),
              "1");

    // The first character is the trading flag and the rest must survive a save. Saving with
    // trading on turns '0abc' into '1abc'; writing a bare '1' would lose the tail.
    exec(mst(), QStringLiteral("UPDATE ActGrpMst SET ActGrpExt = '0abc' WHERE ActGrpId = 31"));
    g.id = 31;
    g.trading = true;
    g.name = QStringLiteral("Fixed Deposits");
    s = SaveAccountGroup(*session, g, false);
    ASSERT_TRUE(s.result.ok);
    const std::optional<AccountGroup> back = ReadAccountGroup(*session, 31);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Fixed Deposits");
    EXPECT_TRUE(back->trading);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(),
                                              "SELECT ActGrpExt FROM ActGrpMst WHERE ActGrpId = 31",
                                              {}, st);
                        }),
              "1abc");
    // EXPN sits at position 3 of the type list. The text is compared letter for letter with the
    // spelling the list holds.
    EXPECT_EQ(GroupTypeNumber(back->type), 3);
    EXPECT_EQ(GroupTypes()[3].text, "Expence");
}

TEST_F(AccountGroupsTest, AnIdTakenMeanwhileGivesAFreshOne) {
    AccountGroup g{31, QStringLiteral("DP"), QStringLiteral("Deposits"), QStringLiteral("ASST")};
    // Another group takes id 31 after it was proposed to g. A save that adds must then choose the
    // next number, 32, and leave both rows in place, hence the count of 2.
    addGroup(QStringLiteral("Loans"), QStringLiteral("LIAB"), QStringLiteral("LN"), 31);
    const GroupSave s = SaveAccountGroup(*session, g, true);
    ASSERT_TRUE(s.result.ok);
    EXPECT_EQ(s.id, 32);
    EXPECT_EQ(count(mst(), "ActGrpMst", "ActGrpId >= 31"), 2);
}

TEST_F(AccountGroupsTest, DeleteRefusals) {
    const long long empty =
        addGroup(QStringLiteral("Deposits"), QStringLiteral("ASST"), QStringLiteral("DP"));
    const long long used =
        addGroup(QStringLiteral("Loans"), QStringLiteral("LIAB"), QStringLiteral("LN"));
    addAccount(QStringLiteral("Bank Loan"), used);
    // Turns "no refusal" into empty text. It also expects read.ok, so that a check that failed to
    // read cannot pass for leave to delete.
    auto refusal = [&](long long id) {
        WriteResult read;
        const std::optional<Refusal> r = GroupDeleteRefusal(*session, id, read);
        EXPECT_TRUE(read.ok);
        return r ? r->message.text : QString();
    };
    // A reserved group with accounts is refused for its accounts first.
    EXPECT_EQ(refusal(2),
              "There are some accounts under this group, therefore it can not be deleted.");
    EXPECT_EQ(refusal(used), refusal(2));
    // Group 1 has no accounts here, so the check gets as far as the reserved rule; with accounts
    // it would give the same answer as group 2.
    EXPECT_EQ(refusal(1),
              "Upto 30 are reserved groups names, these can be edited but can not be delete.");
    EXPECT_EQ(refusal(empty), "");
    EXPECT_TRUE(DeleteAccountGroup(*session, empty).ok);
    // The row went with the first call, so the second finds nothing to delete and must report that
    // instead of success.
    const WriteResult again = DeleteAccountGroup(*session, empty);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.message(), "Please search again.\nSome body else has deleted this record.");
}

TEST_F(AccountGroupsTest, ChecksThatCannotBeReadStopTheSaveAndTheDelete) {
    const long long empty =
        addGroup(QStringLiteral("Deposits"), QStringLiteral("ASST"), QStringLiteral("DP"));
    // Renaming the table makes each query that names ActMst fail. It is renamed back before the
    // second half, so that the failure there comes from ActGrpMst alone.
    exec(mst(), QStringLiteral("ALTER TABLE ActMst RENAME TO ActMstAway"));
    WriteResult read;
    // No refusal together with read.ok false means "not known". A caller that looks at the refusal
    // alone would take it for permission.
    EXPECT_FALSE(GroupDeleteRefusal(*session, empty, read));
    EXPECT_FALSE(read.ok);
    // The delete looks into ActMst itself and does not rely on an earlier GroupDeleteRefusal: its
    // message names the table, and the group's row is still there.
    const WriteResult gone = DeleteAccountGroup(*session, empty);
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(gone.message().contains("ActMst")) << gone.message().toStdString();
    EXPECT_EQ(count(mst(), "ActGrpMst", "ActGrpId = ?", {empty}), 1);
    exec(mst(), QStringLiteral("ALTER TABLE ActMstAway RENAME TO ActMst"));

    exec(mst(), QStringLiteral("ALTER TABLE ActGrpMst RENAME TO ActGrpAway"));
    WriteResult check;
    const AccountGroup g{0, QStringLiteral("LN"), QStringLiteral("Loans"), QStringLiteral("LIAB")};
    EXPECT_FALSE(CheckAccountGroup(*session, g, check));
    EXPECT_FALSE(check.ok);
    exec(mst(), QStringLiteral("ALTER TABLE ActGrpAway RENAME TO ActGrpMst"));
}

}  // namespace
}  // namespace hal::test
