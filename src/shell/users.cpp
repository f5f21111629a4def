#include "shell/users.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "security/passwords.h"

namespace hal {
namespace {

QString columnOf(UserField field) {
    switch (field) {
        case UserField::Code:
            return QStringLiteral("UserCode");
        case UserField::Name:
            return QStringLiteral("UserName");
        case UserField::ShortName:
            return QStringLiteral("UserSName");
        default:
            return {};
    }
}

QString comparable(const QString& v) {
    return v.trimmed().toUpper();
}

}  // namespace

QList<UserListRow> ListCompanyUsers(const QSqlDatabase& cnSec, int companyId) {
    QList<UserListRow> rows;
    QSqlQuery q = runQuery(
        cnSec,
        QStringLiteral(
            "SELECT UserId, UserName, UserSName FROM UserMst WHERE NewID = ? ORDER BY UserName"),
        {companyId});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

std::optional<StoredUser> ReadUser(const QSqlDatabase& cnSec, int userId) {
    QSqlQuery q =
        runQuery(cnSec,
                 QStringLiteral(
                     "SELECT UserId, UserCode, UserName, UserSName FROM UserMst WHERE UserId = ?"),
                 {userId});
    if (!q.next()) return std::nullopt;
    return StoredUser{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString()};
}

bool UserValueTaken(const QSqlDatabase& cnSec, UserField field, const QString& value,
                    int exceptId) {
    const QString column = columnOf(field);
    const QString wanted = comparable(value);
    if (column.isEmpty() || wanted.isEmpty()) return false;
    // Compared here rather than in SQL, so that letters beyond ASCII fold too.
    QSqlQuery q = runQuery(
        cnSec, QStringLiteral("SELECT %1 FROM UserMst WHERE UserId <> ?").arg(column), {exceptId});
    while (q.next())
        if (comparable(q.value(0).toString()) == wanted) return true;
    return false;
}

UserSaveResult SaveUserEntry(Session& session, int userId, const UserEntry& entry) {
    UserSaveResult r;
    const QSqlDatabase& cn = session.cnSec;
    // The box named goes back to the clerk, emptied when `clear`.
    auto refuse = [&](const QString& text, const QString& title, const char* box, bool clear) {
        r.refusal =
            Refusal{UserMessage{text, title, MsgIcon::Information}, QString::fromLatin1(box)};
        r.clearRefusedBox = clear;
        return r;
    };
    // A name of blanks is no name.
    if (entry.name.trimmed().isEmpty())
        return refuse(kEnterUserName, kUserValidationTitle, "TxtName", false);
    if (UserValueTaken(cn, UserField::Name, entry.name, userId))
        return refuse(kUserNameExists, kUserValidationTitle, "TxtName", true);
    if (UserValueTaken(cn, UserField::Code, entry.code, userId))
        return refuse(kUserCodeExists, kUserValidationTitle, "txtCode", true);
    if (UserValueTaken(cn, UserField::ShortName, entry.shortName, userId))
        return refuse(kUserSNameExists, kUserValidationTitle, "txtSName", true);
    if (entry.password != entry.confirm)
        return refuse(kUserPasswordMismatch, kUserPasswordMismatchTitle, "txtPass", false);

    // An edit with both boxes empty keeps the stored password.
    const bool newUser = userId == 0;
    const bool setPassword = newUser || !entry.password.isEmpty();
    QString hash;
    if (setPassword) {
        hash = HashPassword(entry.password);
        if (hash.isEmpty()) {
            r.result.fail(UserMessage{QStringLiteral("The password could not be protected."),
                                      kTitleInformation, MsgIcon::Critical});
            return r;
        }
    }

    WriteResult& st = r.written;
    Transaction t(cn);
    int id = userId;
    if (!t.active()) {
        st.fail(t.error());
    } else {
        RowWriter w(cn);
        RowValues row;
        row.set(QStringLiteral("UserCode"), entry.code)
            .set(QStringLiteral("NewID"), session.intSelNewId)
            .set(QStringLiteral("UserName"), entry.name)
            .set(QStringLiteral("UserSName"), entry.shortName)
            .set(QStringLiteral("UserWinName"), "");
        if (setPassword) row.set(QStringLiteral("UserPass"), hash);
        if (newUser) {
            id = int(w.nextKey(QStringLiteral("UserMst"), QStringLiteral("UserId"), st));
            if (st)
                w.insertRow(QStringLiteral("UserMst"), row.set(QStringLiteral("UserId"), id), st);
        } else {
            int n = 0;
            if (w.updateRow(QStringLiteral("UserMst"), QStringLiteral("UserId"), id, row, st, &n) &&
                n == 0)
                st.failDeleted();
        }
    }
    if (st && !t.commit()) st.fail(t.error());
    if (!st) {
        // A key that could not be read is told in the library's report.
        r.result.fail(st.shownAs(kTitleInformation, MsgIcon::Critical));
        return r;
    }
    r.result.note(UserMessage{kUserSaved, kAppTitle, MsgIcon::Information});
    r.saved = true;
    r.userId = id;
    return r;
}

}  // namespace hal
