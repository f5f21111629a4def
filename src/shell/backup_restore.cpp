#include "shell/backup_restore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/session.h"
#include "platform/database.h"
#include "shell/login.h"

namespace hal {

namespace {

bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString moveFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), ec);
    return ec ? QString::fromStdString(ec.message()) : QString();
}

// A connection of this program that still has one of the files open.
QString openElsewhere(const QString& dataFolder, const QStringList& names) {
    QStringList targets;
    for (const QString& name : names) {
        const QString canonical = QFileInfo(QDir(dataFolder).filePath(name)).canonicalFilePath();
        if (!canonical.isEmpty()) targets.append(canonical);
    }
    for (const QString& connection : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (!db.isOpen()) continue;
        const QString canonical = QFileInfo(db.databaseName()).canonicalFilePath();
        if (targets.contains(canonical)) return QFileInfo(canonical).fileName();
    }
    return {};
}

// A file's journals first and the file itself last: once the file is
// aside, nothing of it is left beside its replacement.
const QStringList kJournalEndings = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                     QStringLiteral("-journal"), QString()};

const QString kPlanName = QStringLiteral(".restore-plan");
const QString kStagingPrefix = QStringLiteral(".restore-new-");
const QString kKeptPrefix = QStringLiteral(".restore-old-");

std::function<void()>& stepHook() {
    static std::function<void()> hook;
    return hook;
}

void stepDone() {
    if (stepHook()) stepHook()();
}

// Makes what was written into the file, or the names made, moved and
// removed in the folder, last through a power cut.
void syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The data folder locked for one restore: another running copy neither
// restores into it nor finishes what looks like a stopped restore while
// this one runs. The lock goes with the process, however it ends.
class FolderLock {
  public:
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

// A restore that has begun to change the data folder: written down, and
// synced, before the first file is moved.
struct RestorePlan {
    QString stamp;         // names its staging and kept folders
    QString source;        // the folder restored from
    QStringList names;     // the files put in place
    QStringList existing;  // those of them that the data folder had before
    QString staging(const QDir& data) const { return data.filePath(kStagingPrefix + stamp); }
    QString kept(const QDir& data) const { return data.filePath(kKeptPrefix + stamp); }
};

QString writePlan(const QDir& data, const RestorePlan& plan) {
    QJsonObject o;
    o.insert(QStringLiteral("stamp"), plan.stamp);
    o.insert(QStringLiteral("source"), plan.source);
    o.insert(QStringLiteral("files"), QJsonArray::fromStringList(plan.names));
    o.insert(QStringLiteral("existing"), QJsonArray::fromStringList(plan.existing));
    const QString path = data.filePath(kPlanName);
    const QString writing = path + QStringLiteral(".writing");
    {
        QFile f(writing);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return kPlanName + QStringLiteral(": ") + f.errorString();
        const QByteArray text = QJsonDocument(o).toJson();
        if (f.write(text) != text.size() || !f.flush() || ::fsync(f.handle()) != 0) {
            f.close();
            QFile::remove(writing);
            return kPlanName + QStringLiteral(": ") + f.errorString();
        }
    }
    if (const QString why = moveFile(writing, path); !why.isEmpty()) {
        QFile::remove(writing);
        return kPlanName + QStringLiteral(": ") + why;
    }
    syncToDisk(data.path());
    return {};
}

// The plan of a stopped restore; nothing when there is none. A plan that
// cannot be read fails st.
std::optional<RestorePlan> readPlan(const QDir& data, WriteResult& st) {
    QFile f(data.filePath(kPlanName));
    if (!f.exists()) return std::nullopt;
    const QJsonObject o =
        f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    RestorePlan plan;
    plan.stamp = o.value(QStringLiteral("stamp")).toString();
    plan.source = o.value(QStringLiteral("source")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("files")).toArray())
        plan.names.append(v.toString());
    for (const QJsonValue& v : o.value(QStringLiteral("existing")).toArray())
        plan.existing.append(v.toString());
    const bool plain = std::all_of(plan.names.cbegin(), plan.names.cend(), files::isPlainName);
    if (plan.stamp.isEmpty() || !files::isPlainName(plan.stamp) || plan.names.isEmpty() || !plain) {
        st.fail(UserMessage{QStringLiteral("The data folder %1 holds a restore that was stopped "
                                           "half-way, and its plan %2 cannot be read.")
                                .arg(QDir::toNativeSeparators(data.path()), kPlanName),
                            kTitleCritical, MsgIcon::Critical});
        return std::nullopt;
    }
    return plan;
}

// Puts every staged copy of the plan in place, the file it replaces (with
// its journals) moved aside first. A copy no longer staged is in place
// already, so that a restore stopped anywhere is finished by running this
// again. The first move that fails stops it: "<file>: <why>".
QString putInPlace(const QDir& data, const RestorePlan& plan) {
    const QDir staging(plan.staging(data));
    const QDir kept(plan.kept(data));
    if (!QDir().mkpath(kept.path())) return kept.path() + QStringLiteral(": cannot be made.");
    for (const QString& name : plan.names) {
        if (!QFileInfo::exists(staging.filePath(name))) continue;
        for (const QString& ending : kJournalEndings) {
            const QString current = data.filePath(name + ending);
            if (!QFileInfo::exists(current)) continue;
            // What is aside already is never overwritten: it may be all there is of it.
            if (QFileInfo::exists(kept.filePath(name + ending)))
                return name + ending + QStringLiteral(": an earlier one is kept in ") + kept.path();
            if (const QString why = moveFile(current, kept.filePath(name + ending)); !why.isEmpty())
                return name + ending + QStringLiteral(": ") + why;
            stepDone();
        }
        if (const QString why = moveFile(staging.filePath(name), data.filePath(name));
            !why.isEmpty())
            return name + QStringLiteral(": ") + why;
        stepDone();
    }
    for (const QString& folder : {data.path(), kept.path(), staging.path()}) syncToDisk(folder);
    return {};
}

// The reverse of putInPlace: every copy put in place goes back to the
// staging folder and every file moved aside comes back, so that the data
// folder is as it was before, and a stop anywhere leaves a plan that either
// can run again. What cannot be put back: "<file> could not be put back...".
QStringList putBack(const QDir& data, const RestorePlan& plan) {
    const QDir staging(plan.staging(data));
    const QDir kept(plan.kept(data));
    QStringList failures;
    for (const QString& name : plan.names) {
        const bool replaced = QFileInfo::exists(kept.filePath(name));
        const QString placed = data.filePath(name);
        if ((replaced || !plan.existing.contains(name)) && QFileInfo::exists(placed) &&
            !QFileInfo::exists(staging.filePath(name)))
            if (const QString why = moveFile(placed, staging.filePath(name)); !why.isEmpty()) {
                failures.append(name + QStringLiteral(" could not be taken out again: ") + why);
                continue;
            }
        for (const QString& ending : kJournalEndings) {
            const QString aside = kept.filePath(name + ending);
            if (!QFileInfo::exists(aside)) continue;
            if (const QString why = moveFile(aside, data.filePath(name + ending)); !why.isEmpty())
                failures.append(name + ending +
                                QStringLiteral(" could not be put back; it is kept in ") +
                                kept.path() + QStringLiteral(": ") + why);
        }
    }
    for (const QString& folder : {data.path(), kept.path(), staging.path()}) syncToDisk(folder);
    return failures;
}

// The restore's own folders removed: what its plan moved aside, and the
// staging folder.
void removeRestoreFolders(const QDir& data, const RestorePlan& plan) {
    QDir(plan.kept(data)).removeRecursively();
    stepDone();
    QDir(plan.staging(data)).removeRecursively();
    stepDone();
}

// Every database file of the folder whole in itself: what a program stopped
// with the file open left in its write-ahead log is checkpointed into it and
// the log removed, and a rollback journal left beside it is rolled back, so
// that a reader of the file alone finds all that was committed, and a copy
// of the file alone is the database.
void settleDataFiles(const QDir& data) {
    for (const QString& name : DataFileNames(data.path())) {
        const QString path = data.filePath(name);
        if (!QFileInfo::exists(path + QStringLiteral("-wal")) &&
            !QFileInfo::exists(path + QStringLiteral("-journal")))
            continue;
        const QString connection = QStringLiteral("restore-settle:") + name;
        {
            QSqlDatabase db = openDatabase(connection, path, OpenMode::MustExist);
            if (db.isOpen()) {
                QSqlQuery q(db);
                // The first read replays the log or rolls the journal back;
                // the checkpoint waits for no other running copy's readers.
                q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
                q.finish();
                q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            }
        }
        // The last connection of a file closed takes its log away with it.
        closeDatabase(connection);
    }
}

void dropPlan(const QDir& data) {
    QFile::remove(data.filePath(kPlanName));
    syncToDisk(data.path());
    stepDone();
}

}  // namespace

void setRestoreStepHookForTests(std::function<void()> hook) {
    stepHook() = std::move(hook);
}

QStringList DataFileNames(const QString& folder) {
    QDir dir(folder);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        const bool wanted = name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive) ||
                            name.endsWith(QStringLiteral(".sdb"), Qt::CaseInsensitive) ||
                            name.compare(files::kCatalogue, Qt::CaseInsensitive) == 0;
        if (wanted && IsDatabaseFile(dir.filePath(name))) names.append(name);
    }
    return names;
}

BackupReport BackUpDataTo(const QString& dataFolder, const QString& targetFolder) {
    BackupReport report;
    report.folder = targetFolder;
    if (targetFolder.isEmpty() || !QFileInfo(targetFolder).isDir()) {
        report.failures.append(targetFolder + QStringLiteral(": the folder does not exist."));
        return report;
    }
    if (sameFolder(dataFolder, targetFolder)) {
        report.failures.append(targetFolder +
                               QStringLiteral(": this is the data folder itself; choose another."));
        return report;
    }
    for (const QString& name : DataFileNames(dataFolder)) {
        const QString why =
            CopyDatabaseFile(QDir(dataFolder).filePath(name), QDir(targetFolder).filePath(name));
        if (why.isEmpty())
            report.copied.append(name);
        else
            report.failures.append(name + QStringLiteral(": ") + why);
    }
    return report;
}

QString RestoreQuestion(const QString& dataFolder, const QString& sourceFolder) {
    return QStringLiteral("The data in ") + QDir::toNativeSeparators(dataFolder) +
           QStringLiteral(" will be replaced by the files in ") +
           QDir::toNativeSeparators(sourceFolder) +
           QStringLiteral(
               ". Every window will lose its connection meanwhile.\r\nDo you want to "
               "restore the data?");
}

RestoreReport RestoreDataFrom(Session& s, const QString& sourceFolder) {
    RestoreReport report;
    report.folder = sourceFolder;
    const QString dataFolder = s.dataFolder();
    if (sourceFolder.isEmpty() || !QFileInfo(sourceFolder).isDir()) {
        report.failures.append(sourceFolder + QStringLiteral(": the folder does not exist."));
        return report;
    }
    if (sameFolder(dataFolder, sourceFolder)) {
        report.failures.append(sourceFolder +
                               QStringLiteral(": this is the data folder itself; choose another."));
        return report;
    }
    const QStringList names = DataFileNames(sourceFolder);
    if (names.isEmpty()) {
        report.failures.append(sourceFolder + QStringLiteral(": the folder holds no data files."));
        return report;
    }

    const FolderLock lock(dataFolder);
    if (!lock.held()) {
        report.failures.append(dataFolder +
                               QStringLiteral(": another running copy of the program is "
                                              "restoring into it; restore again later."));
        return report;
    }

    // 1. Checked copies beside the data, on the same disk, so that putting
    //    them in place is a rename.
    QDir data(dataFolder);
    RestorePlan plan;
    plan.stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    plan.source = sourceFolder;
    plan.names = names;
    for (const QString& name : names)
        if (QFileInfo::exists(data.filePath(name))) plan.existing.append(name);
    const QString staging = plan.staging(data);
    auto cleanUp = [&] { removeRestoreFolders(data, plan); };
    if (!QDir().mkpath(staging)) {
        cleanUp();
        report.failures.append(dataFolder + QStringLiteral(": no room for the restored files."));
        return report;
    }
    for (const QString& name : names) {
        const QString why =
            CopyDatabaseFile(QDir(sourceFolder).filePath(name), QDir(staging).filePath(name));
        if (!why.isEmpty()) report.failures.append(name + QStringLiteral(": ") + why);
    }
    if (!report.ok()) {
        cleanUp();
        return report;
    }
    syncToDisk(staging);
    stepDone();

    // 2. The program's own connections let go of the files.
    const bool systemWasOpen = s.cnSys.isOpen();
    const bool companyWasOpen = s.cnMst.isOpen();
    const QString yearName = QFileInfo(s.strDatDbPath).fileName();
    // The selection, login and rights of before stay only while the files
    // they were read from stay: after a restore, or when the company cannot
    // be opened again, nobody is logged in and no company is selected.
    auto reopen = [&](bool companyToo) {
        auto failure = [](const WriteResult& st, const char* files) {
            return st.message().isEmpty() ? QString::fromLatin1(files) : st.message();
        };
        if (systemWasOpen)
            if (const WriteResult st = s.OpenSystemConnections(); !st)
                report.reopenFailure = failure(st, "system files");
        if (companyWasOpen && companyToo && report.reopenFailure.isEmpty())
            if (const WriteResult st = s.OpenCompanyConnections(yearName); !st)
                report.reopenFailure = failure(st, "company files");
        if (!companyToo || !report.reopenFailure.isEmpty()) {
            s.CloseCompanyConnections();
            ClearLogin(s);
        }
    };
    s.CloseAllConnections();
    const QString busy = openElsewhere(dataFolder, names);
    if (!busy.isEmpty()) {
        report.failures.append(busy +
                               QStringLiteral(": still open in a window; close the other windows "
                                              "and restore again."));
        cleanUp();
        reopen(true);
        return report;
    }

    // 3. The plan first, so that a restore stopped from here on is finished
    //    at the next start; then the old files (with their journals) aside,
    //    the checked copies in.
    if (const QString why = writePlan(data, plan); !why.isEmpty()) {
        report.failures.append(why);
        cleanUp();
        reopen(true);
        return report;
    }
    stepDone();
    if (const QString why = putInPlace(data, plan); !why.isEmpty()) {
        report.failures.append(why);
        // Everything back as it was. The plan goes first: a restore stopped
        // after that leaves only folders that the next start removes.
        const QStringList notBack = putBack(data, plan);
        report.failures += notBack;
        if (notBack.isEmpty()) {
            dropPlan(data);
            cleanUp();
        }
        reopen(true);
        return report;
    }

    // 4. Done: the replaced files go, then the plan; the system connections
    //    come back.
    report.restored = names;
    cleanUp();
    dropPlan(data);
    reopen(false);
    return report;
}

WriteResult FinishInterruptedRestore(const QString& dataFolder) {
    WriteResult st;
    const QDir data(dataFolder);
    const FolderLock lock(dataFolder);
    if (!lock.held()) return st;  // another copy is restoring into it right now
    if (const std::optional<RestorePlan> plan = readPlan(data, st)) {
        const QString source = QDir::toNativeSeparators(plan->source);
        const QString failed = putInPlace(data, *plan);
        if (failed.isEmpty()) {
            removeRestoreFolders(data, *plan);
            dropPlan(data);
            st.note(UserMessage{QStringLiteral("The restore of the data from %1 was stopped "
                                               "before it was done; it has now been completed.")
                                    .arg(source),
                                kTitleInformative, MsgIcon::Information});
        } else if (const QStringList notBack = putBack(data, *plan); notBack.isEmpty()) {
            dropPlan(data);
            removeRestoreFolders(data, *plan);
            st.note(UserMessage{QStringLiteral("The restore of the data from %1 was stopped "
                                               "before it was done, and it cannot be completed "
                                               "(%2). The data is as it was before it.")
                                    .arg(source, failed),
                                kTitleInformative, MsgIcon::Exclamation});
        } else {
            st.fail(UserMessage{
                QStringLiteral("The restore of the data from %1 was stopped before it was done, "
                               "and it can be neither completed (%2) nor undone:\r\n%3")
                    .arg(source, failed, notBack.join(QStringLiteral("\r\n"))),
                kTitleCritical, MsgIcon::Critical});
        }
    }
    if (!st) return st;
    // What restores stopped before their plan left: copies not yet in
    // place, and empty folders for the files to be moved aside. A folder
    // that still holds moved-aside files without a plan is left alone.
    QFile::remove(data.filePath(kPlanName + QStringLiteral(".writing")));
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& name : data.entryList({kStagingPrefix + QLatin1Char('*')}, folders))
        QDir(data.filePath(name)).removeRecursively();
    for (const QString& name : data.entryList({kKeptPrefix + QLatin1Char('*')}, folders))
        data.rmdir(name);
    settleDataFiles(data);
    return st;
}

QString BackupDataFailureMessage(const BackupReport& report) {
    return QStringLiteral("The back up into ") + QDir::toNativeSeparators(report.folder) +
           QStringLiteral(" could not copy these files:\r\n") +
           report.failures.join(QStringLiteral("\r\n"));
}

QString RestoreFailureMessage(const RestoreReport& report) {
    if (!report.ok())
        return QStringLiteral("Nothing was restored from ") +
               QDir::toNativeSeparators(report.folder) + QStringLiteral(":\r\n") +
               report.failures.join(QStringLiteral("\r\n"));
    return QStringLiteral("The data was restored, but its files could not be opened again:\r\n") +
           report.reopenFailure + QStringLiteral("\r\nPlease select the company again.");
}

}  // namespace hal
