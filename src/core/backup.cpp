/*
 * Copies each SQLite file lying directly in the data folder into a dated folder beneath it. Files
 * are told by their content, not their extension, and each is copied through a connection of its
 * own. One file's failure is noted in the report and the loop goes on to the next.
 */
#include "core/backup.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QLocale>

#include "platform/database.h"

namespace hal {

QString AutoBackupFolderName(const QDate& day) {
    // The C locale keeps the month in English on every computer, as in "AutoBack-05-Apr-2024".
    return QStringLiteral("AutoBack-") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

bool IsDatabaseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The length is given because the header's 16th byte is a zero. A shorter file, an empty one
    // included, compares unequal and is passed over.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

BackupReport TakeClosingBackup(const QString& dataFolder, const QDate& day) {
    static QAtomicInt counter;
    BackupReport report;
    QDir data(dataFolder);
    report.folder = data.filePath(AutoBackupFolderName(day));
    // mkpath also succeeds when the folder exists, so a second backup on one day uses the same
    // folder.
    if (!QDir().mkpath(report.folder)) {
        report.failures.append(report.folder + QStringLiteral(": the folder cannot be made."));
        return report;
    }
    // Only files are listed, so earlier backup folders are not copied again.
    const QStringList names = data.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const QString source = data.filePath(name);
        if (!IsDatabaseFile(source)) continue;
        const QString connection =
            QStringLiteral("backup:%1").arg(counter.fetchAndAddRelaxed(1) + 1);
        QString why;
        {
            QSqlDatabase db = openDatabase(connection, source, OpenMode::MustExist);
            if (!db.isOpen())
                why = db.lastError().text();
            else
                why = backupDatabase(db, QDir(report.folder).filePath(name));
        }
        closeDatabase(connection);
        if (why.isEmpty())
            report.copied.append(name);
        else
            report.failures.append(name + QStringLiteral(": ") + why);
    }
    return report;
}

QString BackupFailureMessage(const BackupReport& report) {
    return QStringLiteral("The backup into ") + report.folder +
           QStringLiteral(" could not copy these files:\r\n") +
           report.failures.join(QStringLiteral("\r\n"));
}

}  // namespace hal
