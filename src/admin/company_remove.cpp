/*
 * Removes a company with its years, or a single year, chosen by tree node keys. After the user's
 * consent it lists the year files that no remaining year uses, deletes the rows in a transaction
 * and deletes the files only after the commit, since a deleted file cannot be rolled back. Before
 * the files go, the session's selection is dropped. The result carries an outcome and the messages
 * for the caller to show.
 */
#include "admin/company_remove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "company/company_select.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

// The database file itself, then the side files SQLite may keep next to it.
const char* const kDbSuffixes[] = {"", "-wal", "-shm", "-journal"};

// The upper-cased names of the files that must stay: the program's own files
// and the company files of every company, removed or not (those stay in the
// folder), and the year files of the years that remain.
QSet<QString> keptNames(const QSqlDatabase& cn, int companyId, int yearId) {
    QSet<QString> kept;
    for (const QString& f : {files::kSystem, files::kWork, files::kCatalogue, files::kSettings})
        kept.insert(f.toUpper());
    QSqlQuery c = runQuery(cn, QStringLiteral("SELECT NewId FROM NewMst"));
    while (c.next()) {
        const int n = c.value(0).toInt();
        for (const QString& f :
             {files::masters(n), files::printFormats(n), files::companySettings(n),
              files::security(n), files::codes(n), files::changeLog(n)})
            kept.insert(f.toUpper());
    }
    // For year 2 of company 3 this keeps the files of the company's other years and of all other
    // companies; for company 3 as a whole, yearId is 0 and only other companies' year files are
    // kept.
    QSqlQuery y = runQuery(
        cn,
        yearId > 0 ? QStringLiteral("SELECT DbName FROM OldMst WHERE NOT (NewId = ? AND OldId = ?)")
                   : QStringLiteral("SELECT DbName FROM OldMst WHERE NewId <> ?"),
        yearId > 0 ? QVariantList{companyId, yearId} : QVariantList{companyId});
    while (y.next()) kept.insert(ZTISNullStr(y.value(0)).trimmed().toUpper());
    return kept;
}

bool folderWritable(const QString& folder) {
    return QFileInfo(folder).isWritable();
}

}  // namespace

Removal RemoveCompanyOrYear(Session& session, const QString& nodeKey, const QString& parentKey,
                            Prompter& asker) {
    Removal out;
    const auto ended = [&out](RemoveOutcome outcome, const UserMessage& m) {
        out.outcome = outcome;
        out.told.fail(m);
        return out;
    };
    // A company's key starts with N and a year's with O. A year also needs its company's key as
    // parent, because its rows are found by both numbers.
    const bool isCompany = nodeKey.startsWith(QLatin1Char('N'));
    const bool isYear = nodeKey.startsWith(QLatin1Char('O')) && parentKey.startsWith('N');
    if (!isCompany && !isYear)
        return ended(RemoveOutcome::NothingChosen,
                     {QStringLiteral("Please select Company / year to delete."),
                      QStringLiteral("Validation Message"), MsgIcon::Information});
    if (asker.message(QStringLiteral("Are you sure to delete the Company / Year."), kAppTitle,
                      MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes) {
        out.outcome = RemoveOutcome::Declined;
        return out;
    }

    // The number follows the letter: node "O2" under parent "N3" gives company 3 and year 2, and
    // node "N3" alone gives company 3 and year 0, which stands for the whole company.
    const int companyId = (isCompany ? nodeKey : parentKey).mid(1).toInt();
    const int yearId = isYear ? nodeKey.mid(1).toInt() : 0;
    const QSqlDatabase& cn = session.cnSys;
    const QDir folder(session.dataFolder());

    QStringList toDelete;  // full paths, once the rows are gone
    QString failure;
    bool committed = false;
    {
        Transaction t(cn);
        if (!t.active()) {
            failure = saveErrorMessage(t.error());
        } else {
            QSqlQuery q = runQuery(
                cn,
                isYear ? QStringLiteral("SELECT DbName FROM OldMst WHERE NewId = ? AND OldId = ?")
                       : QStringLiteral("SELECT DbName FROM OldMst WHERE NewId = ?"),
                isYear ? QVariantList{companyId, yearId} : QVariantList{companyId});
            QStringList names;
            while (q.next()) names.append(ZTISNullStr(q.value(0)).trimmed());
            // The names are copied out, so the select can be closed before its rows are deleted.
            q.finish();
            const QSet<QString> kept = keptNames(cn, companyId, yearId);
            // A file that a remaining year also names is left alone, compared without regard to
            // case. Names without a path and files that do not exist are passed over, and a file
            // named by two of the removed years is listed once.
            for (const QString& name : names) {
                const QString path = session.yearFilePath(name);
                if (path.isEmpty() || kept.contains(name.toUpper())) continue;
                if (QFileInfo::exists(path) && !toDelete.contains(path)) toDelete.append(path);
            }
            // A file that cannot go must stop the removal before anything changes.
            if (!toDelete.isEmpty() && !folderWritable(folder.path())) {
                failure = QStringLiteral(
                    "The data folder does not allow the year data files "
                    "to be deleted.");
            } else {
                QSqlError e;
                bool ok = true;
                if (isYear) {
                    ok = execSql(cn,
                                 QStringLiteral("DELETE FROM OldMst WHERE NewId = ? AND OldId = ?"),
                                 {companyId, yearId}, &e);
                } else {
                    // The company's years go first and the company row after them; if the first
                    // delete fails, the second is not tried.
                    ok = execSql(cn, QStringLiteral("DELETE FROM OldMst WHERE NewId = ?"),
                                 {companyId}, &e) &&
                         execSql(cn, QStringLiteral("DELETE FROM NewMst WHERE NewId = ?"),
                                 {companyId}, &e);
                }
                if (!ok) {
                    failure = saveErrorMessage(DbError::from(e, cn));
                } else if (!t.commit()) {
                    failure = saveErrorMessage(t.error());
                } else {
                    committed = true;
                }
            }
        }
    }
    // Nothing on disk has been touched up to this point, so a failure here leaves the files as
    // they were.
    if (!committed)
        return ended(RemoveOutcome::Failed, {failure, kTitleCritical, MsgIcon::Critical});

    // Nothing of the selection may hold a file open while it goes.
    ForgetSelection(session);

    QStringList left;
    for (const QString& path : toDelete) {
        bool gone = true;
        for (const char* suffix : kDbSuffixes) {
            const QString p = path + QLatin1String(suffix);
            // A failed delete counts only for the data file itself; a side file that stays behind
            // is not reported.
            if (QFileInfo::exists(p) && !QFile::remove(p) && *suffix == '\0') gone = false;
        }
        if (!gone) left.append(QFileInfo(path).fileName());
    }
    // The rows are gone by now, so files that remain are named to the user under an outcome of
    // their own and the removal is not undone.
    if (!left.isEmpty())
        return ended(RemoveOutcome::FilesLeft,
                     {QStringLiteral("The Company / Year has been removed, but these data "
                                     "files could not be deleted:\r\n") +
                          left.join(QStringLiteral("\r\n")),
                      kTitleCritical, MsgIcon::Critical});
    out.told.note(UserMessage{QStringLiteral("Company / Year Deleted."),
                              QStringLiteral("Information"), MsgIcon::Information});
    return out;
}

}  // namespace hal
