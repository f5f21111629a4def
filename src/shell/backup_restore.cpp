#include "shell/backup_restore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <filesystem>
#include <system_error>

#include "core/session.h"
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

const QStringList kJournalEndings = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                     QStringLiteral("-journal")};

}  // namespace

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

    // 1. Checked copies beside the data, on the same disk, so that putting
    //    them in place is a rename.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    QDir data(dataFolder);
    const QString staging = data.filePath(QStringLiteral(".restore-new-") + stamp);
    const QString kept = data.filePath(QStringLiteral(".restore-old-") + stamp);
    if (!QDir().mkpath(staging) || !QDir().mkpath(kept)) {
        QDir(staging).removeRecursively();
        QDir(kept).removeRecursively();
        report.failures.append(dataFolder + QStringLiteral(": no room for the restored files."));
        return report;
    }
    auto cleanUp = [&] {
        QDir(staging).removeRecursively();
        QDir(kept).removeRecursively();
    };
    for (const QString& name : names) {
        const QString why =
            CopyDatabaseFile(QDir(sourceFolder).filePath(name), QDir(staging).filePath(name));
        if (!why.isEmpty()) report.failures.append(name + QStringLiteral(": ") + why);
    }
    if (!report.ok()) {
        cleanUp();
        return report;
    }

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

    // 3. Old files (with their journals) aside, checked copies in.
    QStringList placed;
    for (const QString& name : names) {
        QString why;
        for (const QString& ending : kJournalEndings) {
            const QString current = data.filePath(name + ending);
            if (!QFileInfo::exists(current)) continue;
            why = moveFile(current, QDir(kept).filePath(name + ending));
            if (!why.isEmpty()) break;
        }
        if (why.isEmpty()) why = moveFile(QDir(staging).filePath(name), data.filePath(name));
        if (!why.isEmpty()) {
            report.failures.append(name + QStringLiteral(": ") + why);
            break;
        }
        placed.append(name);
    }
    if (!report.ok()) {
        // Everything back as it was: the files already placed leave, the kept ones return.
        for (const QString& name : placed) QFile::remove(data.filePath(name));
        for (const QString& name : QDir(kept).entryList(QDir::Files)) {
            const QString why = moveFile(QDir(kept).filePath(name), data.filePath(name));
            if (!why.isEmpty())
                report.failures.append(name +
                                       QStringLiteral(" could not be put back; it is kept in ") +
                                       kept + QStringLiteral(": ") + why);
        }
        if (QDir(kept).isEmpty()) QDir(kept).removeRecursively();
        QDir(staging).removeRecursively();
        reopen(true);
        return report;
    }

    // 4. Done: the replaced files go, the system connections come back.
    report.restored = names;
    cleanUp();
    reopen(false);
    return report;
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
