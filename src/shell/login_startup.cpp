/*
 * Gets the data folder ready before anyone logs in and decides which screen comes first. The
 * setting files are provided first, over a short-lived connection to the settings database,
 * because the shared connections are not open yet at that point. Securing the passwords and
 * choosing the screen both work on the session's cnSys, so they come after it is opened. Nothing
 * is displayed here: messages travel in a WriteResult, and the caller shows them and decides
 * whether the program goes on.
 */
#include "shell/login_startup.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "company/company.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "security/passwords.h"
#include "shell/backup.h"

namespace hal {
namespace {

const QString kSettingsError = QStringLiteral(
    "Software has encountered a sever error of settings!\r\nEither you install the software once "
    "more or contact the vendor of software.");

// A name from the list is used only when it names a file right in the data folder.
bool isPlainFileName(const QString& name) {
    // Separators, the two dot names and the colon are refused, so joining the name to the data
    // folder cannot lead out of it. For example "a.db" passes, while "..\a.db", "sub/a.db" and
    // "C:a.db" do not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QLatin1Char(':'));
}

// Copies a database through SQLite's backup API, any other file as it is.
QString copyFile(const QString& from, const QString& to) {
    // Gives each copy its own connection name: the first call gets "provide:1", since the fetch
    // returns the old value 0. Relaxed ordering is enough because the number need only be unique.
    static QAtomicInt counter;
    if (!QFileInfo::exists(from)) return QStringLiteral("the file is missing.");
    if (!IsDatabaseFile(from))
        return QFile::copy(from, to) ? QString() : QStringLiteral("the file cannot be copied.");
    const QString name = QStringLiteral("provide:%1").arg(counter.fetchAndAddRelaxed(1) + 1);
    QString why;
    {
        // The handle lives in its own block so that it is gone before closeDatabase; Qt counts a
        // connection as in use while a QSqlDatabase still refers to it.
        QSqlDatabase db = openDatabase(name, from, OpenMode::MustExist);
        why = db.isOpen() ? backupDatabase(db, to) : db.lastError().text();
    }
    closeDatabase(name);
    // An empty text means success; the caller treats anything else as the reason for the failure.
    return why;
}

}  // namespace

StartupFiles ProvideSettingFiles(Session& session, WriteResult& st) {
    schema::UpgradeResult shipped = schema::provideShippedDatabases(session.dataFolder());
    if (!shipped.ok) {
        st.fail(UserMessage{QStringLiteral("The database files cannot be provided:\r\n") +
                                shipped.failures.join(QStringLiteral("\r\n")),
                            kTitleCritical, MsgIcon::Critical});
        return StartupFiles::Failed;
    }

    struct Row {
        QString from, to, ext1;
    };
    QList<Row> rows;
    const QString name = session.connectionName(QStringLiteral("ProvideSettingFiles"));
    std::optional<UserMessage> unread;
    {
        // The query and the handle end with this block, before the connection is closed by name.
        // An error is therefore turned into a message inside it and kept in unread.
        QSqlDatabase db = openDatabase(name, session.strSettingsDbPath, OpenMode::MustExist);
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT FrFile, ToFile, Ext1 FROM Files "
                                                  "WHERE MdlId = 16 AND FileType = '1'"));
        while (q.next())
            rows.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                         q.value(2).toString()});
        // A list that cannot be read is told as such, not as no settings; a
        // full disk or a folder that cannot be written with what to do.
        if (QueryFailed(q)) {
            const QString trouble =
                unusableFileMessage(session.strSettingsDbPath, DbError::from(q.lastError(), db));
            unread = trouble.isEmpty()
                         ? LabelledErrorMessage(QStringLiteral("(Providing the setting files) "),
                                                kTitleCritical, MsgIcon::Critical, q, db)
                         : UserMessage{trouble, kTitleCritical, MsgIcon::Critical};
        }
    }
    closeDatabase(name);
    // Tested before the empty list, because a failed query also leaves rows empty and would
    // otherwise be reported as NoSettings.
    if (unread) {
        st.fail(*unread);
        return StartupFiles::Failed;
    }
    if (rows.isEmpty()) {
        st.fail(UserMessage{kSettingsError, kTitleCritical, MsgIcon::Critical});
        return StartupFiles::NoSettings;
    }

    QStringList failures;
    for (const Row& r : rows) {
        // Rows with another Ext1 are passed over, yet they still count as settings: a list made up
        // of such rows ends as Ready.
        if (r.ext1 != QLatin1String("0")) continue;
        if (!isPlainFileName(r.from) || !isPlainFileName(r.to)) {
            failures.append(r.from + QStringLiteral(" -> ") + r.to +
                            QStringLiteral(": not a file of the data folder."));
            continue;
        }
        const QString target = session.pathOf(r.to);
        // An existing target is left alone, so a later start does not overwrite data. If the
        // second of three copies fails, the third is still tried and Failed is returned; the next
        // start then skips the two that exist.
        if (QFileInfo::exists(target)) continue;
        const QString why = copyFile(session.pathOf(r.from), target);
        if (!why.isEmpty()) failures.append(r.from + QStringLiteral(": ") + why);
    }
    if (!failures.isEmpty()) {
        st.fail(UserMessage{QStringLiteral("The following files cannot be provided:\r\n") +
                                failures.join(QStringLiteral("\r\n")),
                            kTitleCritical, MsgIcon::Critical});
        return StartupFiles::Failed;
    }
    return StartupFiles::Ready;
}

WriteResult SecurePasswordsAtStart(const Session& session) {
    WriteResult secured = SecureStoredPasswords(session.cnSys);
    // A failure is softened to a note only when cnSys is read-only. On a writable database the
    // original failure goes back to the caller.
    if (secured || !isReadOnly(session.cnSys)) return secured;
    const QString folder = session.dataFolder();
    // A fresh result drops the failure, so the caller sees success with a note and carries on.
    WriteResult st;
    st.note(UserMessage{QStringLiteral("The data folder %1 cannot be written (%2): the passwords "
                                       "kept in the clear cannot be secured now. The companies "
                                       "open to view, and nothing can be saved in them.")
                            .arg(QDir::toNativeSeparators(folder), folderWriteProblem(folder)),
                        kTitleInformation, MsgIcon::Information});
    return st;
}

FirstScreen ChooseCompanyScreen(const Session& session, WriteResult& st) {
    // The query may fail st, but a screen is returned all the same, so the caller has to look at
    // st as well.
    const bool none = NoCompanyDefined(session.cnSys, st);
    return none ? FirstScreen::CompanyCreation : FirstScreen::CompanySelection;
}

FirstScreen ChooseFirstScreen(const Session& session, WriteResult& st) {
    // A selected company goes straight to the login without reading the company list, so st stays
    // untouched.
    if (session.intSelNewId > 0) return FirstScreen::Login;
    return ChooseCompanyScreen(session, st);
}

}  // namespace hal
