// The three passwords of the system: the super user's, each company user's
// and the company's edit/delete password. Every one of them is kept as a
// salted one-way hash; a typed password is only ever compared with a hash.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"

namespace hal {

class Prompter;
class Session;

// --- hashing

// A salted hash of the password (libsodium's crypto_pwhash_str). Empty when
// the hash could not be made (out of memory).
QString HashPassword(const QString& plain);
// True when stored is a hash made by HashPassword and plain matches it.
bool VerifyPassword(const QString& stored, const QString& plain);
// True when the stored text is a hash rather than a password kept in the clear
// by an older file.
bool IsPasswordHash(const QString& stored);

// --- super user (KVCompSettings.usPass)

// False on a new installation: the super user's password is set at the first
// login, never built in. True when it cannot be read (the failure in
// *failed): a read that failed never lets a password be set anew.
bool SuperUserHasPassword(const QSqlDatabase& cnSys, WriteResult* failed = nullptr);
// Blanks around the stored and the typed password never count. Without a
// password set, or when it cannot be read (the failure in *failed), nothing
// matches.
bool SuperUserPasswordMatches(const QSqlDatabase& cnSys, const QString& typed,
                              WriteResult* failed = nullptr);
// Stores the hash of the new password (trimmed, as it is compared).
WriteResult SetSuperUserPassword(const QSqlDatabase& cnSys, const QString& newPassword);

// --- company users (UserMst.UserPass)

// Compared exactly as typed. A password that an older file kept in the clear
// is compared as it is and replaced by its hash when it matches.
bool UserPasswordMatches(const QSqlDatabase& cnSec, int userId, const QString& storedValue,
                         const QString& typed);
WriteResult SetUserPassword(const QSqlDatabase& cnSec, int userId, const QString& newPassword);

// --- the company's edit/delete password

// Only the first 15 characters of a new edit/delete password count, and blanks
// around them do not.
QString EditDeletePasswordPart(const QString& typed);
// The column of NewMst that holds the hash. Positions 1-15 of NewRes2, where
// older files kept the password itself, stay blank.
inline const QString kEditDeleteHashColumn = QStringLiteral("EdtDelHash");
// Makes sure NewMst can hold the hash, and moves a password that an older file
// kept in NewRes2 into it.
WriteResult SecureStoredPasswords(const QSqlDatabase& cnSys);
// The typed text, not trimmed, against the company's password; a company
// without one accepts only an empty entry. A stored password that cannot be
// read fails st (with the library's report) and counts as none.
bool EditDeletePasswordMatches(const QSqlDatabase& cnSys, int companyId, const QString& typed,
                               WriteResult& st);
WriteResult SetEditDeletePassword(const QSqlDatabase& cnSys, int companyId,
                                  const QString& newPassword);

// --- the password screens' checks and saves

enum class PasswordChange { Changed, NobodyLoggedIn, WrongOld, NotConfirmed, Failed };

// How a change of a password ended, and what the screen tells: the refusal
// or failure, or the success message as a note.
struct PasswordChangeResult {
    PasswordChange outcome = PasswordChange::Failed;
    WriteResult told;
};

// Change Password of whoever is logged in (super user or company user).
PasswordChangeResult ChangeLoginPassword(Session& session, const QString& oldPassword,
                                         const QString& newPassword,
                                         const QString& confirmPassword);
// Change Edit/Del Password of the selected company. A stored password that
// cannot be read is a note before the refusal of the old one.
PasswordChangeResult ChangeEditDeletePassword(Session& session, const QString& oldPassword,
                                              const QString& newPassword,
                                              const QString& confirmPassword);
// Refused with "No user has been log on currently." when nobody is logged
// in: the password screens do not open then.
WriteResult PasswordScreenMayOpen(const Session& session);

// The decision of CheckEditDeletePassword once the password has been typed:
// ok when it is the company's edit/delete password, else failed with the
// refusal message; a stored password that cannot be read is a note.
WriteResult AcceptEditDeletePassword(Session& session, const QString& typed);

inline const QString kEditDeleteTitle = QStringLiteral("Edit / Delete Passward");
inline const QString kEditDeletePrompt = QStringLiteral("&Password for edit / delete?");

// Asks for the company's edit/delete password (its own small dialog under
// "Edit / Delete Passward", an OK only); true when it is right. The caller stops its edit or
// delete on false. Closing the box counts as an empty entry.
bool CheckEditDeletePassword(Session& session, Prompter& prompter);

}  // namespace hal
