/*
 * Saves user entries through SaveUserEntry into a fresh company for each test and reads the
 * outcome back from UserMst, from the listing functions and from the messages shown. The fixture
 * plays the dialog's part: its save() passes the returned messages to a scripted prompter, where
 * the tests find them. Id 0 adds a user and any other id edits that user. Between them the tests
 * fix how names are compared, when the password changes and that a refused save leaves the table
 * as it was.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "login_fixture.h"
#include "platform/database.h"
#include "security/passwords.h"
#include "shell/users.h"

namespace hal {
namespace {

class UsersTest : public ::testing::Test {
  protected:
    test::SelectedCompany co;
    ScriptedPrompter& prompter() { return co.data.prompter(); }
    QSqlDatabase& sec() { return co.session->cnSec; }

    // Shows the general result first and the refusal, if there is one, after it. SaveUserEntry
    // hands its messages back, so without these two calls the prompter checks would have nothing
    // to look at.
    UserSaveResult save(int id, const UserEntry& e) {
        UserSaveResult r = SaveUserEntry(*co.session, id, e);
        r.result.show(prompter());
        if (r.refusal) r.refusal->message.showOn(prompter());
        return r;
    }
    QString stored(int id, const char* column) {
        QSqlQuery q = runQuery(
            sec(), QStringLiteral("SELECT %1 FROM UserMst WHERE UserId = ?").arg(column), {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Gives -1 when the query yields no row, a value no expected count can equal.
    int count() {
        QSqlQuery q = runQuery(sec(), QStringLiteral("SELECT COUNT(*) FROM UserMst"));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(UsersTest, NewUsersGetNextIdsAndOnlyAHashOfThePassword) {
    UserSaveResult a =
        save(0, {QStringLiteral("U1"), QStringLiteral("Ramesh"), QStringLiteral("RM"),
                 QStringLiteral("pw 1"), QStringLiteral("pw 1")});
    ASSERT_TRUE(a.saved);
    // The table starts empty, so the first user gets id 1 and the second id 2.
    EXPECT_EQ(a.userId, 1);
    EXPECT_TRUE(prompter().showed(kUserSaved));
    UserSaveResult b =
        save(0, {QString(), QStringLiteral("Suresh"), QString(), QString(), QString()});
    // Only the name was filled in, which is enough for a new user.
    ASSERT_TRUE(b.saved);
    EXPECT_EQ(b.userId, 2);

    const QString pass = stored(1, "UserPass");
    EXPECT_NE(pass, QStringLiteral("pw 1"));
    EXPECT_TRUE(IsPasswordHash(pass));
    EXPECT_TRUE(UserPasswordMatches(sec(), 1, pass, QStringLiteral("pw 1")));
    // The added space makes it a different password: unlike names, passwords are compared without
    // trimming.
    EXPECT_FALSE(UserPasswordMatches(sec(), 1, pass, QStringLiteral("pw 1 ")));
    EXPECT_EQ(stored(1, "NewID"), QStringLiteral("1"));
    EXPECT_EQ(stored(1, "UserWinName"), QString());
    EXPECT_EQ(stored(1, "UserCode"), QStringLiteral("U1"));
    // An empty password is still kept as a hash, and only the empty text matches it.
    EXPECT_TRUE(UserPasswordMatches(sec(), 2, stored(2, "UserPass"), QString()));

    const QList<UserListRow> list = ListCompanyUsers(sec(), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].userName, QStringLiteral("Ramesh"));
    EXPECT_EQ(list[0].userSName, QStringLiteral("RM"));
    EXPECT_EQ(list[1].userId, 2);
    // Both users belong to company 1, so company 2 has none to list.
    EXPECT_TRUE(ListCompanyUsers(sec(), 2).isEmpty());

    // The entry dialog gets everything but the password.
    const std::optional<StoredUser> u = ReadUser(sec(), 1);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->name, QStringLiteral("Ramesh"));
    EXPECT_EQ(u->shortName, QStringLiteral("RM"));
    EXPECT_FALSE(ReadUser(sec(), 9));
}

// One accepted user is the background for all cases, and the row count must still be 1 after each
// of them.
TEST_F(UsersTest, RefusedEntriesWriteNothing) {
    // The apostrophes must survive both the insert and the later duplicate checks, where o'neil
    // and r'm have to find these values again.
    ASSERT_TRUE(save(0, {QStringLiteral("O'Neil"), QStringLiteral("Ramesh"), QStringLiteral("R'M"),
                         QStringLiteral("x"), QStringLiteral("x")})
                    .saved);
    // One refused entry with the message, the box that gets the focus and whether that box is to
    // be emptied. Duplicates empty the box; a missing name or a password mismatch leaves it as
    // typed.
    struct Case {
        UserEntry entry;
        QString message;
        QString focus;
        bool cleared;
    };
    // The texts vary in case and outer spaces on purpose: "  rAMESH " still equals Ramesh. The
    // passwords abc and Abc differ in case alone and are refused.
    const QList<Case> cases = {
        {{QString(), QString(), QString(), QString(), QString()}, kEnterUserName, "TxtName", false},
        {{QString(), QStringLiteral("   "), QString(), QString(), QString()},
         kEnterUserName,
         "TxtName",
         false},
        {{QString(), QStringLiteral("  rAMESH "), QString(), QString(), QString()},
         kUserNameExists,
         "TxtName",
         true},
        {{QStringLiteral(" o'neil"), QStringLiteral("Mahesh"), QString(), QString(), QString()},
         kUserCodeExists,
         "txtCode",
         true},
        {{QString(), QStringLiteral("Mahesh"), QStringLiteral("r'm "), QString(), QString()},
         kUserSNameExists,
         "txtSName",
         true},
        {{QString(), QStringLiteral("Mahesh"), QString(), QStringLiteral("abc"),
          QStringLiteral("Abc")},
         kUserPasswordMismatch,
         "txtPass",
         false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the comparison below proves exactly one message, not just
        // that the expected one is among several.
        prompter().clear();
        const UserSaveResult r = save(0, c.entry);
        EXPECT_FALSE(r.saved) << c.message.toStdString();
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        ASSERT_TRUE(r.refusal) << c.message.toStdString();
        EXPECT_EQ(r.refusal->focus, c.focus) << c.message.toStdString();
        EXPECT_EQ(r.clearRefusedBox, c.cleared) << c.message.toStdString();
        EXPECT_EQ(count(), 1);
    }
}

TEST_F(UsersTest, EditKeepsOwnValuesAndThePasswordUnlessOneIsTyped) {
    ASSERT_TRUE(save(0, {QStringLiteral("U1"), QStringLiteral("Ramesh"), QStringLiteral("RM"),
                         QStringLiteral("old"), QStringLiteral("old")})
                    .saved);
    ASSERT_TRUE(save(0, {QStringLiteral("U2"), QStringLiteral("Suresh"), QStringLiteral("SM"),
                         QString(), QString()})
                    .saved);
    // User 1's stored hash, against which the edit with empty password boxes is measured.
    const QString before = stored(1, "UserPass");

    // Its own name, code and short name pass; the empty boxes keep the password.
    UserSaveResult r = save(1, {QStringLiteral("u1"), QStringLiteral("RAMESH "),
                                QStringLiteral("RM"), QString(), QString()});
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.userId, 1);
    // Trimming applies only to the comparison. The name is stored as typed, with its trailing
    // space.
    EXPECT_EQ(stored(1, "UserName"), QStringLiteral("RAMESH "));
    EXPECT_EQ(stored(1, "UserPass"), before);
    EXPECT_EQ(count(), 2);

    // Another user's name is still refused on an edit.
    EXPECT_FALSE(
        save(1, {QString(), QStringLiteral("suresh"), QString(), QString(), QString()}).saved);

    // Two equal, filled boxes do replace the password, and the old one stops matching.
    ASSERT_TRUE(save(1, {QString(), QStringLiteral("Ramesh"), QString(), QStringLiteral("new"),
                         QStringLiteral("new")})
                    .saved);
    const QString after = stored(1, "UserPass");
    EXPECT_TRUE(UserPasswordMatches(sec(), 1, after, QStringLiteral("new")));
    EXPECT_FALSE(UserPasswordMatches(sec(), 1, after, QStringLiteral("old")));
}

// Id 7 has no row here, which looks to the save just like a user deleted while the dialog was
// open. The edit must report this and must not insert the user anew.
TEST_F(UsersTest, EditOfAUserDeletedMeanwhileIsNotReportedAsSaved) {
    const UserSaveResult r =
        save(7, {QString(), QStringLiteral("Ghost"), QString(), QString(), QString()});
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(prompter().showed(kDeletedMeanwhileMessage));
    EXPECT_FALSE(prompter().showed(kUserSaved));
    EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace hal
