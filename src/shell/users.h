// The company's users (UserMst in the security file): the user list, the
// add/edit entry with its uniqueness checks, and the save. A user's password
// is kept only as a hash and is never read back for display.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {

class Session;

inline const QString kNoUsersMessage = QStringLiteral("There is no record in the User master");
inline const QString kUserValidationTitle = QStringLiteral("Validation Message");
inline const QString kEnterUserName = QStringLiteral("Enter User Name.");
inline const QString kUserNameExists = QStringLiteral("User Name already exist");
inline const QString kUserCodeExists = QStringLiteral("User Code already exist");
inline const QString kUserSNameExists = QStringLiteral("User Short Name already exist");
inline const QString kUserPasswordMismatch =
    QStringLiteral("The Passward does not match the Confirm Passward, please reenter.");
inline const QString kUserPasswordMismatchTitle = QStringLiteral("Validation message");
inline const QString kUserSaved = QStringLiteral("User Entry Saved.");

// One line of the user master's list.
struct UserListRow {
    int userId = 0;
    QString userName;
    QString userSName;
};
// The users of the company, by name.
QList<UserListRow> ListCompanyUsers(const QSqlDatabase& cnSec, int companyId);

// What the entry dialog shows for a stored user: never the password.
struct StoredUser {
    int userId = 0;
    QString code;
    QString name;
    QString shortName;
};
std::optional<StoredUser> ReadUser(const QSqlDatabase& cnSec, int userId);

// The columns whose values must be unique across the file.
enum class UserField { None, Code, Name, ShortName, Password };

// True when another row (UserId other than exceptId; 0 for a new user) holds
// the same value, compared upper-cased and without surrounding blanks. An
// empty value is never taken.
bool UserValueTaken(const QSqlDatabase& cnSec, UserField field, const QString& value, int exceptId);

// The boxes of the entry dialog.
struct UserEntry {
    QString code;
    QString name;
    QString shortName;
    QString password;
    QString confirm;
};

struct UserSaveResult {
    bool saved = false;
    int userId = 0;                  // the user written
    std::optional<Refusal> refusal;  // the check that refused, and its box
    bool clearRefusedBox = false;    // the refused value is to be emptied
    WriteResult written;             // what went wrong in the write itself
    // What the window shows once: the failure, or the saved message as a
    // note.
    WriteResult result;
};

// Checks and saves the entry of a new user (userId 0) or of user userId, in
// one transaction. A new user gets the typed password, as a hash; an edit
// changes the password only when one is typed, else the stored one stays.
UserSaveResult SaveUserEntry(Session& session, int userId, const UserEntry& entry);

}  // namespace hal
