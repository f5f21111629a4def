/*
 * Hashes, checks and changes the passwords of the super user, the company users and the
 * edit/delete action. The screen functions near the end check the session and the typed texts,
 * then call the matching and storing functions above them, which rest on HashPassword and
 * VerifyPassword. Password writes go through writeAlone, one transaction apiece. Values still in
 * the clear become hashes on the way: at a successful match for the two login passwords, and in
 * SecureStoredPasswords for the edit/delete password and the super user's.
 */
#include "security/passwords.h"

#include "schema/schema.h"

#include <sodium.h>

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/password_cost.h"
#include "platform/prompter.h"

namespace hal {
namespace {

const QString kCaseSensitive =
    QStringLiteral("Passwords are case sensitive.\r\nOld password is incorrect.");
const QString kNotSame = QStringLiteral("New Password and Confirm New Password are not same.");
const QString kChanged = QStringLiteral("Your password has been changed.");
const QString kTitleChange = QStringLiteral("Change Password");
constexpr int kEditDeleteLength = 15;

bool sodiumReady() {
    // sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure,
    // so both 0 and 1 count as ready. The static keeps the first answer for the life of the
    // process; a failure is not tried again.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

WriteResult refused(const QString& text) {
    WriteResult st;
    st.refuse(text);
    return st;
}

const QString kNotProtected = QStringLiteral("The password could not be protected.");

QString errorText(const QSqlError& e) {
    return (e.nativeErrorCode().isEmpty() ? QStringLiteral("-1") : e.nativeErrorCode()) +
           QLatin1Char(' ') + e.text();
}

// Runs write (RowWriter&, WriteResult&) in a transaction of its own. A
// failure is told as the refusal, or as the error's number and text.
template <typename Write>
WriteResult writeAlone(const QSqlDatabase& db, Write write) {
    WriteResult st;
    Transaction t(db);
    if (!t.active()) {
        st.fail(t.error());
    } else {
        RowWriter w(db);
        write(w, st);
    }
    if (st && !t.commit()) st.fail(t.error());
    // Success and a refusal made by the write itself go back untouched. What is left is a database
    // error, worded as number and description: error 5 with "database is locked" becomes "5
    // database is locked".
    if (st || !st.refusal.isEmpty()) return st;
    WriteResult told =
        refused(QString::number(st.error.number) + QLatin1Char(' ') + st.error.description);
    told.error = st.error;
    return told;
}

// The edit/delete password's hash with the rest of NewRes2 of one company.
RowValues editDeleteRow(const QString& hash, const QString& res2) {
    // Both columns travel in one row update, so the hash and the text without the clear password
    // are stored together or not at all.
    return RowValues().set(kEditDeleteHashColumn, hash).set(QStringLiteral("NewRes2"), res2);
}

// The cost of a new hash: libsodium's interactive limits (about a tenth of a
// second and 64 MiB each). Tests make hundreds of hashes, so every test
// program turns on the minimum limits through
// setMinimumPasswordHashForTests; the program never does. A hash carries its
// own limits, so verifying one does not depend on this.
struct HashLimits {
    unsigned long long ops;
    size_t mem;
};

HashLimits newHashLimits() {
    if (minimumPasswordHash()) return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// NewRes2 with its password positions blank and everything from position 16 kept.
QString blankPasswordPart(const QString& res2) {
    // mid counts from 0, so mid(15) starts at position 16. A text of 15 characters or fewer leaves
    // nothing to keep and comes back as 15 blanks.
    return QString(kEditDeleteLength, QLatin1Char(' ')) + res2.mid(kEditDeleteLength);
}

}  // namespace

// The salt is drawn anew at each call, so two hashes of one password differ. Compare through
// VerifyPassword, not by text.
QString HashPassword(const QString& plain) {
    if (!sodiumReady()) return {};
    // VerifyPassword encodes the same way; if the two differed, a password with letters outside
    // ASCII would stop matching. The length passed on is that of the bytes, not of the characters.
    const QByteArray bytes = plain.toUtf8();
    const HashLimits limits = newHashLimits();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          limits.ops, limits.mem) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& stored, const QString& plain) {
    // Text that is not a hash is turned down here, so a clear value kept by an older file has to
    // be compared by the caller, as UserPasswordMatches and SuperUserPasswordMatches do.
    if (!sodiumReady() || !IsPasswordHash(stored)) return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2"));
}

// --- super user

namespace {
// The stored password; nothing when it could not be read (told in *failed).
std::optional<QString> storedSuperUserPassword(const QSqlDatabase& cnSys, WriteResult* failed) {
    // Three outcomes leave here: no value when the read failed, an empty text when there is no row
    // or usPass is blank, and otherwise the stored text. SuperUserHasPassword needs the first two
    // kept apart.
    QSqlQuery q = runQuery(cnSys, QStringLiteral("SELECT usPass FROM KVCompSettings"));
    const bool found = q.next();
    if (QueryFailed(q)) {
        if (failed)
            failed->fail(LabelledErrorMessage(QStringLiteral("(Login) "), kTitleInformation,
                                              MsgIcon::Information, q, cnSys));
        return std::nullopt;
    }
    return found ? q.value(0).toString().trimmed() : QString();
}
}  // namespace

bool SuperUserHasPassword(const QSqlDatabase& cnSys, WriteResult* failed) {
    const std::optional<QString> stored = storedSuperUserPassword(cnSys, failed);
    return !stored || !stored->isEmpty();
}

bool SuperUserPasswordMatches(const QSqlDatabase& cnSys, const QString& typed,
                              WriteResult* failed) {
    const QString stored = storedSuperUserPassword(cnSys, failed).value_or(QString());
    if (stored.isEmpty()) return false;
    // The typed text is trimmed because SetSuperUserPassword hashes the trimmed text, and blanks
    // cannot be ignored once a hash is made.
    if (IsPasswordHash(stored)) return VerifyPassword(stored, typed.trimmed());
    // An older file's clear password: compare it, then keep only its hash.
    if (stored != typed.trimmed()) return false;
    // The match stands whatever comes of this write. If it fails, the clear value stays and the
    // next match tries again.
    SetSuperUserPassword(cnSys, typed);
    return true;
}

WriteResult SetSuperUserPassword(const QSqlDatabase& cnSys, const QString& newPassword) {
    const QString plain = newPassword.trimmed();
    // An empty new password is stored as an empty text, not as a hash of nothing, because
    // SuperUserHasPassword takes an empty value to mean that none is set.
    const QString hash = plain.isEmpty() ? QString() : HashPassword(plain);
    // An empty hash for a password that is not empty means the hashing failed. Writing it would
    // remove the password, so the change stops before the database is touched.
    if (!plain.isEmpty() && hash.isEmpty()) return refused(kNotProtected);
    // The table holds one row without a key: every row there is rewritten.
    return writeAlone(cnSys, [&hash](RowWriter& w, WriteResult& st) {
        const RowValues row = RowValues().set(QStringLiteral("usPass"), hash);
        // Receives the number of rows changed; 0 means the table is still empty, and the row is
        // added instead. The condition "1" is true for every row.
        int n = 0;
        if (w.updateWhere(QStringLiteral("KVCompSettings"), row, QStringLiteral("1"), {}, st, &n) &&
            n == 0)
            w.insertRow(QStringLiteral("KVCompSettings"), row, st);
    });
}

// --- company users

bool UserPasswordMatches(const QSqlDatabase& cnSec, int userId, const QString& storedValue,
                         const QString& typed) {
    if (IsPasswordHash(storedValue)) return VerifyPassword(storedValue, typed);
    if (storedValue != typed) return false;
    SetUserPassword(cnSec, userId, typed);
    return true;
}

WriteResult SetUserPassword(const QSqlDatabase& cnSec, int userId, const QString& newPassword) {
    const QString hash = HashPassword(newPassword);
    // An empty password is hashed like any other and gives a text that is not empty, so an empty
    // hash means failure. SetSuperUserPassword differs: there empty stands for no password.
    if (hash.isEmpty()) return refused(kNotProtected);
    return writeAlone(cnSec, [&](RowWriter& w, WriteResult& st) {
        w.updateRow(QStringLiteral("UserMst"), QStringLiteral("UserId"), userId,
                    RowValues().set(QStringLiteral("UserPass"), hash), st);
    });
}

// --- edit/delete password

QString EditDeletePasswordPart(const QString& typed) {
    // The cut comes before the trim, so leading blanks use up positions: of three blanks and 14
    // letters, the cut keeps the blanks and 12 letters, and the trim leaves the 12 letters.
    return typed.left(kEditDeleteLength).trimmed();
}

WriteResult SecureStoredPasswords(const QSqlDatabase& cnSys) {
    if (!tableExists(cnSys, QStringLiteral("NewMst"))) return {};
    // A system file from before the hash column gets it from the declaration.
    schema::UpgradeResult upgraded =
        schema::applyTable(cnSys, schema::Role::System, QStringLiteral("NewMst"));
    if (!upgraded.ok) return refused(upgraded.failures.join(QStringLiteral("; ")));

    struct Clear {
        int id;
        QString res2;
    };
    // Rows are gathered first and rewritten after the loop, so no row changes while the SELECT is
    // still walking the table.
    QList<Clear> clear;
    QSqlQuery q = runQuery(cnSys, QStringLiteral("SELECT NewId, NewRes2 FROM NewMst"));
    while (q.next()) {
        const QString res2 = q.value(1).toString();
        // Rows whose first 15 positions are blank are passed over. The rewrite below blanks them,
        // so a later call does not convert the same row twice.
        if (!EditDeletePasswordPart(res2).isEmpty()) clear.append({q.value(0).toInt(), res2});
    }
    for (const Clear& c : clear) {
        const QString hash = HashPassword(EditDeletePasswordPart(c.res2));
        // A row that could not be hashed keeps its clear text and is taken up again at the next
        // call.
        if (hash.isEmpty()) continue;
        // A commit that fails leaves the clear password in place: say so.
        const WriteResult st = writeAlone(cnSys, [&](RowWriter& w, WriteResult& one) {
            w.updateRow(QStringLiteral("NewMst"), QStringLiteral("NewId"), c.id,
                        editDeleteRow(hash, blankPasswordPart(c.res2)), one);
        });
        // Each row has its own transaction: rows done before a failure stay converted, and the
        // rest wait for the next call.
        if (!st) return st;
    }

    if (tableExists(cnSys, QStringLiteral("KVCompSettings"))) {
        QSqlQuery s = runQuery(cnSys, QStringLiteral("SELECT usPass FROM KVCompSettings"));
        const QString stored = s.next() ? s.value(0).toString().trimmed() : QString();
        s.finish();
        if (!stored.isEmpty() && !IsPasswordHash(stored))
            return SetSuperUserPassword(cnSys, stored);
    }
    return {};
}

bool EditDeletePasswordMatches(const QSqlDatabase& cnSys, int companyId, const QString& typed,
                               WriteResult& st) {
    QString hash;
    QString legacy;
    // A file that has no hash column yet makes this query fail; next() then gives false and hash
    // stays empty, which leads on to the older place.
    QSqlQuery q = runQuery(cnSys,
                           QStringLiteral("SELECT ") + kEditDeleteHashColumn +
                               QStringLiteral(" FROM NewMst WHERE NewId = ?"),
                           {companyId});
    if (q.next()) hash = q.value(0).toString();
    q.finish();
    if (hash.isEmpty())  // a file not yet secured may still hold it in NewRes2
        legacy = EditDeletePasswordPart(GetSqlText(
            cnSys, QStringLiteral("SELECT NewRes2 FROM NewMst WHERE NewId = ?"), {companyId}, st));
    if (!hash.isEmpty()) return VerifyPassword(hash, typed);
    // Null and empty QStrings are equal, so with neither a hash nor a legacy text an empty entry
    // matches and nothing else does.
    return legacy == typed;
}

WriteResult SetEditDeletePassword(const QSqlDatabase& cnSys, int companyId,
                                  const QString& newPassword) {
    // Has to come first: where the file lacks the hash column that the update below names, this
    // adds it. Its failure ends the change before the new password is written.
    if (WriteResult secured = SecureStoredPasswords(cnSys); !secured) return secured;
    const QString part = EditDeletePasswordPart(newPassword);
    const QString hash = part.isEmpty() ? QString() : HashPassword(part);
    if (!part.isEmpty() && hash.isEmpty()) return refused(kNotProtected);
    return writeAlone(cnSys, [&](RowWriter& w, WriteResult& st) {
        // NewRes2 is read inside the transaction that rewrites it, so what is kept from position
        // 16 on is the current text.
        const auto stored = w.firstRow(QStringLiteral("SELECT NewRes2 FROM NewMst WHERE NewId = ?"),
                                       {companyId}, st);
        if (!st) return;
        if (!stored) return st.refuse(QStringLiteral("The company does not exist."));
        w.updateRow(QStringLiteral("NewMst"), QStringLiteral("NewId"), companyId,
                    editDeleteRow(hash, blankPasswordPart(stored->value(0).toString())), st);
    });
}

// --- screens' checks

WriteResult PasswordScreenMayOpen(const Session& session) {
    WriteResult st;
    // 0 means nobody; ChangeLoginPassword takes a negative id for the super user and a positive
    // one for a row of UserMst.
    if (session.intUserId == 0)
        st.fail(UserMessage{QStringLiteral("No user has been log on currently."), kTitleInformative,
                            MsgIcon::Information});
    return st;
}

namespace {
// r is taken by value and handed back, so notes gathered before the refusal stay in the result.
PasswordChangeResult refused(PasswordChange outcome, PasswordChangeResult r, const QString& text,
                             const QString& title, MsgIcon icon) {
    r.outcome = outcome;
    r.told.fail(UserMessage{text, title, icon});
    return r;
}
}  // namespace

PasswordChangeResult ChangeLoginPassword(Session& session, const QString& oldPassword,
                                         const QString& newPassword,
                                         const QString& confirmPassword) {
    PasswordChangeResult r;
    r.told = PasswordScreenMayOpen(session);
    if (!r.told) {
        r.outcome = PasswordChange::NobodyLoggedIn;
        return r;
    }
    const bool superUser = session.intUserId < 0;
    if (superUser) {
        if (!SuperUserPasswordMatches(session.cnSys, oldPassword))
            return refused(PasswordChange::WrongOld, r, kCaseSensitive, kAppTitle, MsgIcon::None);
    } else {
        QSqlQuery q =
            runQuery(session.cnSec, QStringLiteral("SELECT UserPass FROM UserMst WHERE UserId = ?"),
                     {session.intUserId});
        if (q.lastError().isValid())
            return refused(PasswordChange::Failed, r, errorText(q.lastError()),
                           QStringLiteral("Validation error"), MsgIcon::Critical);
        const QString stored = q.next() ? q.value(0).toString() : QString();
        // UserPasswordMatches may write to UserMst when it finds a clear password, so the read is
        // closed first.
        q.finish();
        // The old password counts with or without the blanks around it.
        if (!UserPasswordMatches(session.cnSec, session.intUserId, stored, oldPassword) &&
            !UserPasswordMatches(session.cnSec, session.intUserId, stored, oldPassword.trimmed()))
            return refused(PasswordChange::WrongOld, r, kCaseSensitive, kTitleChange,
                           MsgIcon::Critical);
    }
    if (confirmPassword.trimmed() != newPassword.trimmed())
        return refused(PasswordChange::NotConfirmed, r, kNotSame, kTitleChange, MsgIcon::Critical);
    // The new password goes on as typed. SetSuperUserPassword trims it, SetUserPassword hashes it
    // with its blanks.
    const WriteResult saved = superUser
                                  ? SetSuperUserPassword(session.cnSys, newPassword)
                                  : SetUserPassword(session.cnSec, session.intUserId, newPassword);
    if (!saved) {
        r.told.notes += saved.notes;
        r.outcome = PasswordChange::Failed;
        r.told.fail(saved.shownAs(QStringLiteral("Save Error"), MsgIcon::Critical));
        return r;
    }
    r.told.note(UserMessage{kChanged, kTitleChange, MsgIcon::Information});
    r.outcome = PasswordChange::Changed;
    return r;
}

PasswordChangeResult ChangeEditDeletePassword(Session& session, const QString& oldPassword,
                                              const QString& newPassword,
                                              const QString& confirmPassword) {
    PasswordChangeResult r;
    r.told = PasswordScreenMayOpen(session);
    if (!r.told) {
        r.outcome = PasswordChange::NobodyLoggedIn;
        return r;
    }
    // A stored password that cannot be read is told, and the old one typed
    // then does not match.
    WriteResult read;
    const bool matches =
        EditDeletePasswordMatches(session.cnSys, session.intSelNewId, oldPassword, read);
    // The read has a result of its own, so its failure becomes a note here and does not by itself
    // fail told.
    r.told.noteFailure(read);
    if (!matches)
        return refused(PasswordChange::WrongOld, r, kCaseSensitive, kAppTitle, MsgIcon::None);
    if (confirmPassword.trimmed() != newPassword.trimmed())
        return refused(PasswordChange::NotConfirmed, r, kNotSame, kTitleChange, MsgIcon::Critical);
    const WriteResult saved =
        SetEditDeletePassword(session.cnSys, session.intSelNewId, newPassword);
    if (!saved) {
        r.told.notes += saved.notes;
        r.outcome = PasswordChange::Failed;
        r.told.fail(saved.shownAs(QStringLiteral("Save Error"), MsgIcon::Critical));
        return r;
    }
    r.told.note(UserMessage{QStringLiteral("Edit/Delete Passward has been changed successfully."),
                            kAppTitle, MsgIcon::None});
    r.outcome = PasswordChange::Changed;
    return r;
}

WriteResult AcceptEditDeletePassword(Session& session, const QString& typed) {
    // A stored password that cannot be read is told first; the check goes on
    // without it.
    WriteResult read;
    const bool matches = EditDeletePasswordMatches(session.cnSys, session.intSelNewId, typed, read);
    WriteResult st;
    st.noteFailure(read);
    if (!matches)
        st.fail(UserMessage{QStringLiteral("Sorry your passward for Edit / Delete is not correct!"),
                            QStringLiteral("Pass ward not correct."), MsgIcon::Critical});
    return st;
}

bool CheckEditDeletePassword(Session& session, Prompter& prompter) {
    // frmEdtDelPass: its own small dialog at a fixed place on the screen.
    const PasswordDialog dialog{QStringLiteral("frmEdtDelPass"),
                                kEditDeleteTitle,
                                kEditDeletePrompt,
                                3000,
                                3000,
                                5325,
                                2505};
    const std::optional<QString> typed = prompter.askPassword(dialog);
    // Closing the dialog gives no value, which becomes an empty entry and goes through the same
    // check, so it passes where the company has no password.
    const WriteResult st = AcceptEditDeletePassword(session, typed.value_or(QString()));
    st.show(prompter);
    return st.ok;
}

}  // namespace hal
