/*
 * Exercises three kinds of password: the super user's, a company user's and the one asked for
 * before editing or deleting. They are set or changed and then tried through the matching check,
 * so the tests show what is accepted and not just what is stored. Results carry their messages
 * unshown, and small helpers pass them to the scripted prompter, where the tests read them.
 * Passwords kept as clear text are moved to hashes, and a last scan looks for clear text in the
 * files on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/query.h"
#include "login_fixture.h"
#include "shell/login.h"
#include "shown_after.h"

using namespace hal;

namespace {

// How a password change ended, with what it told shown as the screen shows it.
PasswordChange shownOn(const PasswordChangeResult& r, Prompter& prompter) {
    r.told.show(prompter);
    return r.outcome;
}

// Whether a login went through, with what it told shown as the login screen shows it.
bool shownOn(const LoginResult& r, Prompter& prompter) {
    r.told.show(prompter);
    return r.ok();
}

// The raw settings text of company 1, blanks included, since positions in it carry meaning.
QString res2(test::SelectedCompany& c) {
    return GetSqlText(c.sys(), "SELECT NewRes2 FROM NewMst WHERE NewId = 1", {},
                      test::ShownAfter(appPrompter()).told());
}

bool guard(test::SelectedCompany& c, const QString& typed) {
    const WriteResult st = AcceptEditDeletePassword(*c.session, typed);
    // A refusal leaves a message in the prompter, so tests that count messages must allow for
    // calls of guard.
    st.show(c.data.prompter());
    return st.ok;
}

}  // namespace

TEST(Passwords, HashesAreSaltedAndVerified) {
    const QString a = HashPassword("Secret7");
    const QString b = HashPassword("Secret7");
    EXPECT_TRUE(IsPasswordHash(a));
    // A random salt goes into each hash, so two hashes cannot be compared to see if the passwords
    // agree; VerifyPassword has to be used.
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyPassword(a, "Secret7"));
    EXPECT_FALSE(VerifyPassword(a, "secret7"));
    EXPECT_FALSE(VerifyPassword("Secret7", "Secret7"));  // a clear text is no hash
}

// A hash names its own cost: one made at the program's interactive limits and
// one made at the minimum that the test run uses both verify, whichever limits
// new hashes get.
TEST(Passwords, HashesOfEitherCostVerify) {
    for (const char* stored : {"$argon2id$v=19$m=65536,t=2,p=1$jjCtxvZ4stM/s36tQG71Eg$"
                               "YOTU2NnIPjfwfrOMAqLNmvO+DVWlTh5DX96mEa7cKJM",
                               "$argon2id$v=19$m=8,t=1,p=1$l/8sB2nFCxh8uqxIhIqXeA$"
                               "0oLKt+JUwofq0+y6M5f3fPm6azPQWvzd6tU6O1QLyok"}) {
        SCOPED_TRACE(stored);
        EXPECT_TRUE(VerifyPassword(stored, "Secret7"));
        EXPECT_FALSE(VerifyPassword(stored, "Secret8"));
    }
}

TEST(Passwords, NewCompanyGuardAcceptsOnlyAnEmptyEntry) {
    test::SelectedCompany c;
    EXPECT_TRUE(guard(c, ""));
    EXPECT_FALSE(guard(c, " "));  // the typed text is not trimmed
    ASSERT_EQ(c.data.prompter().shown().size(), 1);
    EXPECT_EQ(c.data.prompter().shown()[0].text,
              QStringLiteral("Sorry your passward for Edit / Delete is not correct!"));
    EXPECT_EQ(c.data.prompter().shown()[0].title, QStringLiteral("Pass ward not correct."));
}

TEST(Passwords, EditDeletePasswordKeepsFifteenCharactersOutsideTheSettingsText) {
    test::SelectedCompany c;
    const QString flags = QStringLiteral("0101010101010101X");
    execSql(c.sys(), "UPDATE NewMst SET NewRes2 = ?", {QString(15, ' ') + flags});
    c.session->intUserId = -1;

    // The old password is empty because none is set yet. The new one has 20 letters and is cut to
    // 15, A to O.
    EXPECT_EQ(shownOn(ChangeEditDeletePassword(*c.session, "", "ABCDEFGHIJKLMNOPQRST",
                                               "ABCDEFGHIJKLMNOPQRST"),
                      c.data.prompter()),
              PasswordChange::Changed);
    EXPECT_EQ(c.data.prompter().texts(),
              QStringList{"Edit/Delete Passward has been changed successfully."});
    // Positions 1-15 stay blank; the flags from 16 on are untouched.
    EXPECT_EQ(res2(c), QString(15, ' ') + flags);

    EXPECT_TRUE(guard(c, "ABCDEFGHIJKLMNO"));
    // The entry is not cut the way the stored password was, so the full 20 letters fail.
    EXPECT_FALSE(guard(c, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(guard(c, ""));
    EXPECT_FALSE(guard(c, "abcdefghijklmno"));
}

TEST(Passwords, ChangeEditDeletePasswordChecksOldAndConfirmation) {
    test::SelectedCompany c;
    c.session->intUserId = 3;
    ASSERT_TRUE(SetEditDeletePassword(c.sys(), 1, "Del123"));
    auto& p = c.data.prompter();

    // The blank at the end makes this wrong: here the old password is not trimmed, while
    // ChangeLoginPassword trims it.
    EXPECT_EQ(shownOn(ChangeEditDeletePassword(*c.session, "Del123 ", "New1", "New1"), p),
              PasswordChange::WrongOld);
    EXPECT_EQ(p.shown().last().text,
              QStringLiteral("Passwords are case sensitive.\r\nOld password is incorrect."));
    EXPECT_EQ(shownOn(ChangeEditDeletePassword(*c.session, "Del123", "New1", "New2"), p),
              PasswordChange::NotConfirmed);
    EXPECT_EQ(p.shown().last().text,
              QStringLiteral("New Password and Confirm New Password are not same."));
    EXPECT_EQ(p.shown().last().title, QStringLiteral("Change Password"));
    EXPECT_TRUE(guard(c, "Del123"));

    // 0 means that nobody is logged in; -1 is the super user and a positive id a company user. The
    // correct old password does not help.
    c.session->intUserId = 0;
    p.clear();
    EXPECT_EQ(shownOn(ChangeEditDeletePassword(*c.session, "Del123", "New1", "New1"), p),
              PasswordChange::NobodyLoggedIn);
    EXPECT_EQ(p.texts(), QStringList{"No user has been log on currently."});
}

TEST(Passwords, PasswordOfAnOlderFileMovesOutOfTheSettingsText) {
    test::SelectedCompany c;
    // 2 blanks, 4 characters and 9 blanks fill positions 1 to 15; X1 starts at 16. The password is
    // taken trimmed, as Old1, and its place is blanked.
    execSql(c.sys(), "UPDATE NewMst SET NewRes2 = ?", {QStringLiteral("  Old1         X1")});
    ASSERT_TRUE(SecureStoredPasswords(c.sys()));
    EXPECT_EQ(res2(c), QString(15, ' ') + QStringLiteral("X1"));
    EXPECT_TRUE(guard(c, "Old1"));
    EXPECT_FALSE(guard(c, ""));

    execSql(c.sys(), "UPDATE KVCompSettings SET usPass = ' Su1 '");
    ASSERT_TRUE(SecureStoredPasswords(c.sys()));
    // The super user's password is replaced by its hash in the same column, unlike the edit
    // password, whose old place is left blank.
    EXPECT_TRUE(IsPasswordHash(GetSqlText(c.sys(), "SELECT usPass FROM KVCompSettings", {},
                                          test::ShownAfter(appPrompter()).told())));
    EXPECT_TRUE(SuperUserPasswordMatches(c.sys(), "Su1"));
}

// A commit that fails is reported; the clear password stays where it was.
TEST(Passwords, AFailedCommitWhileProtectingAnOlderPasswordIsReported) {
    test::SelectedCompany c;
    execSql(c.sys(), "UPDATE NewMst SET NewRes2 = ?", {QStringLiteral("  Old1         X1")});
    // A deferred foreign key broken by every update makes the commit fail.
    ASSERT_TRUE(execSql(c.sys(), "PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(execSql(c.sys(), "CREATE TABLE Parent (Id INTEGER PRIMARY KEY)"));
    ASSERT_TRUE(execSql(c.sys(),
                        "CREATE TABLE Child (ParentId INTEGER REFERENCES Parent(Id) "
                        "DEFERRABLE INITIALLY DEFERRED)"));
    // The row 99 has no parent, but a deferred key is checked only at the commit. The update
    // itself therefore succeeds and the commit is the step that fails.
    ASSERT_TRUE(execSql(c.sys(),
                        "CREATE TRIGGER Breaks AFTER UPDATE ON NewMst BEGIN "
                        "INSERT INTO Child VALUES (99); END"));
    const WriteResult secured = SecureStoredPasswords(c.sys());
    EXPECT_FALSE(secured);
    EXPECT_FALSE(secured.message().isEmpty());
    // The blanked text must have been rolled back, or the password would be lost with no hash kept
    // in its place.
    EXPECT_EQ(res2(c), QStringLiteral("  Old1         X1"));
}

TEST(Passwords, ChangeLoginPasswordOfTheSuperUser) {
    test::SelectedCompany c;
    SetSuperUserPassword(c.sys(), "Secret7");
    c.session->intUserId = -1;
    auto& p = c.data.prompter();

    EXPECT_EQ(shownOn(ChangeLoginPassword(*c.session, "secret7", "N", "N"), p),
              PasswordChange::WrongOld);
    EXPECT_EQ(p.shown().last().title, kAppTitle);
    // Blanks round the old password and the confirmation are trimmed, so " Next8 " agrees with
    // "Next8"; case still counts.
    EXPECT_EQ(shownOn(ChangeLoginPassword(*c.session, " Secret7 ", "Next8", " Next8 "), p),
              PasswordChange::Changed);
    EXPECT_EQ(p.shown().last().text, QStringLiteral("Your password has been changed."));
    EXPECT_TRUE(SuperUserPasswordMatches(c.sys(), "Next8"));
    EXPECT_FALSE(SuperUserPasswordMatches(c.sys(), "Secret7"));
}

TEST(Passwords, ChangeLoginPasswordOfACompanyUser) {
    test::SelectedCompany c;
    c.addUser(4, "Ramesh", "pw");
    c.session->intUserId = 4;
    auto& p = c.data.prompter();
    EXPECT_EQ(shownOn(ChangeLoginPassword(*c.session, "PW", "x", "x"), p),
              PasswordChange::WrongOld);
    EXPECT_EQ(p.shown().last().title, QStringLiteral("Change Password"));
    EXPECT_EQ(shownOn(ChangeLoginPassword(*c.session, "pw ", "Fresh1", "Fresh1"), p),
              PasswordChange::Changed);
    EXPECT_TRUE(shownOn(LoginUser(*c.session, c.sys(), "Ramesh", "Fresh1", kMainCaption, p), p));
}

TEST(Passwords, NoPasswordTextInAnyFileOfTheDataFolder) {
    test::SelectedCompany c;
    // The answer is queued before the login, which may ask through the prompter it is given.
    c.data.prompter().answerText("SuperPass991");
    ASSERT_TRUE(shownOn(
        LoginUser(*c.session, c.sys(), "su", "SuperPass991", kMainCaption, c.data.prompter()),
        c.data.prompter()));
    c.addUser(1, "Ramesh", "placeholder");
    c.session->intUserId = 1;
    ASSERT_EQ(shownOn(ChangeLoginPassword(*c.session, "placeholder", "UserPass772", "UserPass772"),
                      c.data.prompter()),
              PasswordChange::Changed);
    ASSERT_TRUE(SetEditDeletePassword(c.sys(), 1, "EditDel553"));
    // Closing the connections lets pending work reach the database files before they are read.
    c.session->CloseAllConnections();

    QDirIterator it(c.data.path(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ++files;
        for (const char* secret : {"SuperPass991", "UserPass772", "EditDel553"}) {
            EXPECT_FALSE(bytes.contains(secret)) << secret << " in " << f.fileName().toStdString();
            // Finds a password written in Base64, where the plain search above would miss it.
            EXPECT_FALSE(bytes.contains(QString::fromLatin1(secret).toUtf8().toBase64()));
        }
    }
    // Guards against a scan that passes because it met hardly any files.
    EXPECT_GT(files, 8);
}
