/*
 * Checks a typed name and password, decides how the menus are to be set and records the outcome in
 * the session. LoginUser takes one path for the super user, who may first have to set a password,
 * and another for the selected company's users, whose rights rows are read once the password
 * matches. Failed reads collect in one result that overrides a successful match, so both paths
 * meet at a single refuse-or-accept step. The remaining functions interpret rights, end a login,
 * word the open-window message and load the hide-menu preference.
 */
#include "shell/login.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "security/passwords.h"

namespace hal {
namespace {

// The right is compared as text, so 1, -1 and "True" in any letter case grant it; other values,
// Null and 0 among them, withhold it.
bool rightsValue(const QVariant& v) {
    const QString s = v.toString().trimmed();
    return s == QLatin1String("1") || s == QLatin1String("-1") ||
           s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// NotSet covers a blank entry, a cancelled prompt and a failed store. LoginUser then goes on to
// the ordinary password check, unless the store failed.
enum class FirstPassword { Set, NotSet, Differ };

// A read of the login that failed: told as such, never taken for no rows.
UserMessage loginReadFailure(const QSqlQuery& failed, const QSqlDatabase& cn) {
    return LabelledErrorMessage(QStringLiteral("(Login) "), kTitleInformation, MsgIcon::Information,
                                failed, cn);
}

// A new installation has no super-user password: the first login as the super
// user sets it, once the same password has been typed a second time. A
// password that cannot be stored (a data folder that cannot be written)
// fails st with its cause, never taken for a wrong password.
FirstPassword SetFirstSuperUserPassword(const QSqlDatabase& cnSys, const QString& typed,
                                        Prompter& prompter, WriteResult& st) {
    if (typed.trimmed().isEmpty()) return FirstPassword::NotSet;
    std::optional<QString> again = prompter.input(kFirstPasswordPrompt, kLoginCaption, {}, true);
    if (!again) return FirstPassword::NotSet;
    if (again->trimmed() != typed.trimmed()) return FirstPassword::Differ;
    const WriteResult saved = SetSuperUserPassword(cnSys, typed);
    if (saved) return FirstPassword::Set;
    // A nonzero error number is worded by saveErrorMessage; with 0 the result's own message is
    // shown.
    st.fail(UserMessage{saved.error.number != 0 ? saveErrorMessage(saved.error) : saved.message(),
                        QStringLiteral("Login message"), MsgIcon::Exclamation});
    return FirstPassword::NotSet;
}

}  // namespace

QString UserPanelText(const QString& userName) {
    return QStringLiteral("User: ") + userName;
}

// The empty name is turned away first because back() needs at least one character. By the last
// character, "Item5" and "Itemx" are controlled, "Item6" is not.
bool IsRightsControlled(const QString& itemName) {
    if (itemName.isEmpty()) return false;
    const QChar last = itemName.back();
    return (last >= QLatin1Char('1') && last <= QLatin1Char('5')) ||
           last.toUpper() == QLatin1Char('X');
}

bool UserRights::granted(const QString& itemName) const {
    bool state = false;
    // The loop runs on after a match so that the last row wins: rows granting and then withholding
    // the same item give false. An item without a row gives false too.
    for (const Row& r : rows)
        if (r.menuName == itemName) state = r.granted;
    return state;
}

UserRights ReadUserRights(const QSqlDatabase& cnSec, int userId, const QString& caption,
                          int companyId, WriteResult* failed) {
    UserRights rights;
    QSqlQuery q = runQuery(cnSec,
                           QStringLiteral("SELECT MenuName, Rights FROM UserRights "
                                          "WHERE UserId = ? AND SecCd = ? AND NewId = ?"),
                           {userId, caption, companyId});
    while (q.next()) rights.rows.append({q.value(0).toString(), rightsValue(q.value(1))});
    // A read that breaks off also ends the loop above, so the error is looked for afterwards;
    // otherwise a failure would pass for a user without rights.
    if (QueryFailed(q) && failed) failed->fail(loginReadFailure(q, cnSec));
    return rights;
}

LoginResult LoginUser(Session& session, const QSqlDatabase& cnSys, const QString& userName,
                      const QString& password, const QString& caption, Prompter& prompter) {
    LoginResult result;
    bool ok = false;
    int userId = 0;
    QString failure = QStringLiteral("User name or Password is not correct..!");
    // What the login could not read ends it with its own report.
    WriteResult read;
    // The super user's name is compared trimmed and apart from the company's users, so a UserMst
    // row with that name is not consulted.
    if (userName.trimmed() == kSuperUserName) {
        const FirstPassword first =
            SuperUserHasPassword(cnSys, &read)
                ? FirstPassword::NotSet
                : SetFirstSuperUserPassword(cnSys, password, prompter, read);
        if (first == FirstPassword::Set) {
            ok = true;
            result.menus = MenuState::GrantAll;
            // The super user is recorded as -1, which keeps the login distinct from 0, the id that
            // means nobody is logged in.
            userId = -1;
        } else if (first == FirstPassword::Differ) {
            failure = kFirstPasswordsDiffer;
        } else if (read && SuperUserPasswordMatches(cnSys, password, &read)) {
            ok = true;
            result.menus = MenuState::GrantAll;
            userId = -1;
        }
    } else {
        struct Candidate {
            int id;
            QString pass;
        };
        QList<Candidate> candidates;
        bool anyUser = false;
        QSqlQuery q = runQuery(session.cnSec,
                               QStringLiteral("SELECT UserId, UserName, UserPass FROM UserMst "
                                              "WHERE NewId = ?"),
                               {session.intSelNewId});
        // All the company's users are read and the name is compared here, exactly and with regard
        // to case, so that a company without users can be told from an unknown name.
        while (q.next()) {
            anyUser = true;
            if (q.value(1).toString() == userName)
                candidates.append({q.value(0).toInt(), q.value(2).toString()});
        }
        if (QueryFailed(q)) read.fail(loginReadFailure(q, session.cnSec));
        q.finish();
        // The note needs a successful read, since a failed one cannot show that no user exists. It
        // is added to the refusal that follows, not put in its place.
        if (read && !anyUser)
            result.told.note(
                UserMessage{QStringLiteral("Not even a single user been defined yet now.!"),
                            QStringLiteral("Login Message"), MsgIcon::Exclamation});
        // Several rows may carry the same name; the first whose password matches decides the user
        // id and the rights.
        for (const Candidate& c : candidates) {
            if (UserPasswordMatches(session.cnSec, c.id, c.pass, password)) {
                userId = c.id;
                ok = true;
                result.menus = MenuState::ByRights;
                result.rights =
                    ReadUserRights(session.cnSec, c.id, caption, session.intSelNewId, &read);
                // A user without rights rows is still logged in, but with the controlled items
                // locked.
                if (result.rights.rows.isEmpty()) result.menus = MenuState::LockAll;
                break;
            }
        }
    }

    // A matched password is not enough: if reading the rights failed, ok is true but read is not,
    // and the login is refused. Session, menus and any rights already read are reset together, so
    // nothing of this attempt or an earlier login remains. The read failure is reported in
    // preference to the wrong-password text.
    if (!ok || !read) {
        session.blnLoggedIn = false;
        session.intUserId = 0;
        result.menus = MenuState::LockAll;
        result.rights = {};
        if (!read)
            result.told.take(read);
        else
            result.told.fail(
                UserMessage{failure, QStringLiteral("Login message"), MsgIcon::Exclamation});
        return result;
    }
    session.intUserId = userId;
    session.blnLoggedIn = true;
    result.told.note(UserMessage{QStringLiteral("Welcome ") + userName,
                                 QStringLiteral("Login success."), MsgIcon::Information});
    return result;
}

void ClearLogin(Session& session) {
    session.blnLoggedIn = false;
    session.intUserId = 0;
    // The company and year are zeroed after InitGlobals, so they end at 0 whatever it sets.
    session.InitGlobals();
    session.intSelNewId = 0;
    session.intSelOldId = 0;
}

QString OpenFormsMessage(const QStringList& captions) {
    if (captions.isEmpty()) return {};
    QString text;
    // Each caption ends its own line and one more return leaves a blank line before the text:
    // captions A and B give "A\rB\r\r" and then the request to close them.
    for (const QString& c : captions) text += c + QLatin1Char('\r');
    text += QLatin1Char('\r');
    text += QStringLiteral(
        "Korvane Detector has detected that the Entry Window(s) or Report(s) listed \r"
        "above is/are opened. Please close all these opened Window(s)/Report(s) then select \r"
        "the year you want to work.");
    return text;
}

bool blnHideMenu = false;

WriteResult ReadHideMenuPref(const QSqlDatabase& cn) {
    WriteResult st;
    const QVariant v =
        GetSqlValue(cn, QStringLiteral("select hidemenu from CompPref1 limit 1"), {}, st);
    // The value is tested for validity first, so a missing row gives false; each call replaces the
    // earlier setting.
    blnHideMenu = v.isValid() && ZTISNullNum(v) != 0;
    return st;
}

}  // namespace hal
