// Login of the super user and of a company's users, the rights rows that
// decide which menu items a user may use, and the end of a login.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

// The super user's login name.
inline const QString kSuperUserName = QStringLiteral("su");
inline const QString kLoginCaption = QStringLiteral("Login Halcyra");
inline const QString kFirstPasswordPrompt = QStringLiteral(
    "The super user has no password yet. Type the same password again to make it the super "
    "user's password.");
inline const QString kFirstPasswordsDiffer = QStringLiteral(
    "The two passwords typed differ. The super user's password has not been set; log in again "
    "and type the same password twice.");
inline const QString kNotLoggedIn = QStringLiteral("User: Not log in");
inline const QString kLoggedOut = QStringLiteral("User: Not log in.");
QString UserPanelText(const QString& userName);  // "User: " and the name

// True for a menu item (or the toolbar Toolbar1) whose use depends on rights:
// its name ends in a digit 1 to 5 or in the letter X.
bool IsRightsControlled(const QString& itemName);

// A user's rights rows for one company and program caption, in the order read.
struct UserRights {
    struct Row {
        QString menuName;
        bool granted = false;
    };
    QList<Row> rows;
    // The state of a rights-controlled item: the last row naming it, else
    // visible but disabled.
    bool granted(const QString& itemName) const;
};
// Rows that cannot be read leave none, the failure told in *failed.
UserRights ReadUserRights(const QSqlDatabase& cnSec, int userId, const QString& caption,
                          int companyId, WriteResult* failed = nullptr);

// How the menus are to be set after a login attempt.
enum class MenuState {
    LockAll,   // every rights-controlled item visible and disabled
    GrantAll,  // every item visible and enabled
    ByRights,  // rights-controlled items follow the rights rows
};

struct LoginResult {
    // What the login tells, for the screen to show once: the failure, or the
    // welcome message (after the note that no user is defined, when none is).
    WriteResult told;
    MenuState menus = MenuState::LockAll;
    UserRights rights;
    bool ok() const { return told.ok; }
};

// Checks the typed name and password and sets the session's user. A failed
// attempt leaves nobody logged in and locks the menus, so that no right of an
// earlier login outlives it. The prompter only asks the super user of a new
// installation to type the first password again.
// cnSys: the login screen's connection to the system database; caption: the
// main window's caption, the key of the rights rows.
LoginResult LoginUser(Session& session, const QSqlDatabase& cnSys, const QString& userName,
                      const QString& password, const QString& caption, Prompter& prompter);

// Ends the login: nobody logged in, the constant context set again, then no
// company or year selected.
void ClearLogin(Session& session);

// The message of the open-window guard for the captions of the open windows
// (empty when none is open).
QString OpenFormsMessage(const QStringList& captions);
inline const QString kOpenFormsTitle = QStringLiteral("Some forms are opened.");

// Whether the menu items a user has no rights row for are hidden instead of
// greyed, for as long as the program runs.
extern bool blnHideMenu;
// Reads the hide-menu preference (the first CompPref1 row's hidemenu) on cn
// into blnHideMenu; no row means "do not hide". A failed read leaves it off
// and fails the result.
WriteResult ReadHideMenuPref(const QSqlDatabase& cn);

}  // namespace hal
