#include <gtest/gtest.h>

#include "core/query.h"
#include "login_fixture.h"
#include "shell/login.h"
#include "shown_after.h"

using namespace hal;

namespace {

LoginResult login(test::SelectedCompany& c, const QString& name, const QString& password) {
    LoginResult r = LoginUser(*c.session, c.sys(), name, password, kMainCaption, c.data.prompter());
    r.told.show(c.data.prompter());
    return r;
}

}  // namespace

TEST(Login, FirstSuperUserLoginSetsThePasswordAfterASecondEntry) {
    test::SelectedCompany c;
    ASSERT_FALSE(SuperUserHasPassword(c.sys()));
    // No built-in password: an empty entry never logs in.
    EXPECT_FALSE(login(c, "su", "").ok());

    c.data.prompter().clear();
    c.data.prompter().answerText(" Ganpati9 ");
    LoginResult r = login(c, "su", "Ganpati9");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.menus, MenuState::GrantAll);
    EXPECT_EQ(c.data.prompter().shown()[0].text, kFirstPasswordPrompt);
    EXPECT_TRUE(IsPasswordHash(GetSqlText(c.sys(), "SELECT usPass FROM KVCompSettings", {},
                                          test::ShownAfter(appPrompter()).told())));

    // Once set, it is no longer asked for again.
    c.data.prompter().clear();
    EXPECT_TRUE(login(c, "su", "Ganpati9").ok());
    EXPECT_EQ(c.data.prompter().texts(), QStringList{"Welcome su"});

    // A second entry that differs keeps the installation without a password.
    test::SelectedCompany other;
    other.data.prompter().answerText("Ganpati8");
    EXPECT_FALSE(login(other, "su", "Ganpati9").ok());
    EXPECT_FALSE(SuperUserHasPassword(other.sys()));
    // The user is told why: the two entries differ.
    EXPECT_EQ(other.data.prompter().texts(), QStringList{kFirstPasswordsDiffer});
}

// The first password that cannot be stored (the system file may only be
// read) is told with its cause, not as a wrong password.
TEST(Login, AFirstPasswordThatCannotBeStoredSaysWhy) {
    test::SelectedCompany c;
    const QString name = QStringLiteral("read-only system");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(c.session->strSysDbPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        c.data.prompter().answerText("Ganpati9");
        LoginResult r =
            LoginUser(*c.session, db, "su", "Ganpati9", kMainCaption, c.data.prompter());
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.told.message().startsWith(QStringLiteral("Can't save. The data file ")))
            << r.told.message().toStdString();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_FALSE(SuperUserHasPassword(c.sys()));
}

TEST(Login, SuperUserIgnoresBlanksAroundNameAndPassword) {
    test::SelectedCompany c;
    ASSERT_TRUE(SetSuperUserPassword(c.sys(), "Secret7"));
    LoginResult r = login(c, " su ", "  Secret7   ");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.menus, MenuState::GrantAll);
    EXPECT_EQ(c.session->intUserId, -1);
    EXPECT_TRUE(c.session->blnLoggedIn);
    ASSERT_EQ(c.data.prompter().shown().size(), 1);
    EXPECT_EQ(c.data.prompter().shown()[0].text, QStringLiteral("Welcome  su "));
    EXPECT_EQ(c.data.prompter().shown()[0].title, QStringLiteral("Login success."));
    EXPECT_EQ(UserPanelText(" su "), QStringLiteral("User:  su "));

    // Case counts.
    EXPECT_FALSE(login(c, "su", "secret7").ok());
}

TEST(Login, FailedLoginLeavesNobodyAndLocksTheMenus) {
    test::SelectedCompany c;
    SetSuperUserPassword(c.sys(), "Secret7");
    ASSERT_TRUE(login(c, "su", "Secret7").ok());
    c.data.prompter().clear();

    LoginResult r = login(c, "su", "Wrong");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.menus, MenuState::LockAll);
    EXPECT_EQ(c.session->intUserId, 0);
    EXPECT_FALSE(c.session->blnLoggedIn);
    ASSERT_EQ(c.data.prompter().shown().size(), 1);
    EXPECT_EQ(c.data.prompter().shown()[0].text,
              QStringLiteral("User name or Password is not correct..!"));
    EXPECT_EQ(c.data.prompter().shown()[0].title, QStringLiteral("Login message"));
}

TEST(Login, CompanyUserGetsTheItemsGrantedToHim) {
    test::SelectedCompany c;
    c.addUser(1, "Ramesh", "pw1");
    c.addUser(2, "Ramesh", "pw2");  // same name, another password: the matching row wins
    c.grant(2, "mnuSO2");
    c.grant(2, "mnuPO2");
    c.grant(2, "mnuPO2", "0");  // the last row naming an item decides
    c.grant(2, "mnuSI2", "1", "Another program");
    c.grant(2, "mnuGone3");  // an item no longer on the window

    LoginResult r = login(c, "Ramesh", "pw2");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(c.session->intUserId, 2);
    EXPECT_EQ(r.menus, MenuState::ByRights);
    EXPECT_TRUE(r.rights.granted("mnuSO2"));
    EXPECT_FALSE(r.rights.granted("mnuPO2"));
    EXPECT_FALSE(r.rights.granted("mnuSI2"));
    EXPECT_FALSE(r.rights.granted("Toolbar1"));

    // The name is compared exactly as typed.
    EXPECT_FALSE(login(c, "Ramesh ", "pw2").ok());
    EXPECT_FALSE(login(c, "ramesh", "pw2").ok());
}

TEST(Login, CompanyUserWithoutRightsRowsLogsInWithEverythingLocked) {
    test::SelectedCompany c;
    c.addUser(1, "Suresh", "pw");
    LoginResult r = login(c, "Suresh", "pw");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.menus, MenuState::LockAll);
    EXPECT_EQ(c.data.prompter().texts(), QStringList{"Welcome Suresh"});
}

TEST(Login, NoUserDefinedYet) {
    test::SelectedCompany c;
    EXPECT_FALSE(login(c, "Ramesh", "pw").ok());
    EXPECT_EQ(c.data.prompter().texts(),
              (QStringList{"Not even a single user been defined yet now.!",
                           "User name or Password is not correct..!"}));
    EXPECT_EQ(c.data.prompter().titles()[0], QStringLiteral("Login Message"));
}

TEST(Login, PasswordKeptInTheClearByAnOlderFileIsHashedAtItsFirstUse) {
    test::SelectedCompany c;
    execSql(
        c.session->cnSec,
        "INSERT INTO UserMst (UserId, NewID, UserName, UserPass) VALUES (1, 1, 'Old', 'plain')");
    EXPECT_TRUE(login(c, "Old", "plain").ok());
    const QString stored = GetSqlText(c.session->cnSec, "SELECT UserPass FROM UserMst", {},
                                      test::ShownAfter(appPrompter()).told());
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(login(c, "Old", "plain").ok());
}

// A read of the login that fails (the super user's password, the users, a
// user's rights) ends the login with that failure: it is never taken for no
// rows, so the super user is never offered a new password, nobody is told
// that no user is defined, and no user gets in with everything locked.
TEST(Login, AReadThatFailsEndsTheLoginWithTheFailure) {
    struct Case {
        const char* name;
        const char* broken;  // the table that cannot be read
        bool system;         // in the system database, else the company's users file
        const char* user;
    } cases[] = {
        {"the super user's password", "KVCompSettings", true, "su"},
        {"the users", "UserMst", false, "Ramesh"},
        {"the user's rights", "UserRights", false, "Ramesh"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::SelectedCompany c;
        c.addUser(1, "Ramesh", "pw1");
        c.grant(1, "mnuSO2");
        ASSERT_TRUE(execSql(k.system ? c.sys() : c.session->cnSec,
                            QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable")
                                .arg(QString::fromLatin1(k.broken))));
        const LoginResult r = login(c, QString::fromLatin1(k.user), "pw1");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.menus, MenuState::LockAll);
        EXPECT_FALSE(c.session->blnLoggedIn);
        EXPECT_EQ(c.session->intUserId, 0);
        // One message: no input box asks for a first password.
        const auto& shown = c.data.prompter().shown();
        EXPECT_EQ(shown.size(), 1) << c.data.prompter().texts().join('|').toStdString();
        if (shown.isEmpty()) continue;
        EXPECT_EQ(shown[0].kind, QStringLiteral("message"));
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("(Login) ")))
            << shown[0].text.toStdString();
        EXPECT_EQ(shown[0].title, kTitleInformation);
    }
}

TEST(Login, RightsControlledNames) {
    struct Case {
        const char* name;
        bool controlled;
    } cases[] = {{"mnuSalEnt1", true}, {"mnuSO2", true},   {"mnuX5", true},     {"mnuCompX", true},
                 {"mnuCompx", true},   {"Toolbar1", true}, {"mnuMain0", false}, {"mnuLogIn", false},
                 {"mnuExit", false},   {"mnuWind", false}, {"mnuRpt6", false},  {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsRightsControlled(QString::fromLatin1(c.name)), c.controlled) << c.name;
}

TEST(Login, ClearLoginForgetsUserAndSelectionButKeepsTheFilter) {
    test::SelectedCompany c;
    c.session->intUserId = -1;
    c.session->blnLoggedIn = true;
    ClearLogin(*c.session);
    EXPECT_EQ(c.session->intUserId, 0);
    EXPECT_FALSE(c.session->blnLoggedIn);
    EXPECT_EQ(c.session->intSelNewId, 0);
    EXPECT_EQ(c.session->intSelOldId, 0);
    EXPECT_EQ(c.session->strSttsFilter, QStringLiteral("NewId = 1 And OldId = 1 And SttsId = '1'"));
}

TEST(Login, OpenFormsMessageListsEachWindow) {
    EXPECT_EQ(OpenFormsMessage({}), QString());
    EXPECT_EQ(OpenFormsMessage({"Account Ledger", "Sales invoice"}),
              QStringLiteral("Account Ledger\rSales invoice\r\r"
                             "Korvane Detector has detected that the Entry Window(s) or Report(s) "
                             "listed \rabove is/are opened. Please close all these opened "
                             "Window(s)/Report(s) then select \rthe year you want to work."));
}
