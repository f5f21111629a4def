/*
 * Copies SQLite databases through the database engine rather than as plain files, and checks them.
 * The closing backup copies each database of the data folder into a folder named after the day,
 * and collects failures instead of stopping at one. The single-file copy is stricter: it writes to
 * a temporary name, runs an integrity check, and only then replaces the target. Most results are
 * texts, where an empty one means success.
 */
#include "shell/backup.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <filesystem>
#include <system_error>

#include "platform/database.h"

namespace hal {

QString AutoBackupFolderName(const QDate& day) {
    // The C locale keeps the month name in English, such as Mar, whatever the user's language. A
    // second backup on the same day gets the same folder.
    return QStringLiteral("AutoBack-") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

bool IsDatabaseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The header is 16 bytes including its closing zero, hence the explicit length. An empty or
    // shorter file fails the comparison.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

BackupReport TakeClosingBackup(const QString& dataFolder, const QDate& day) {
    static QAtomicInt counter;
    BackupReport report;
    QDir data(dataFolder);
    report.folder = data.filePath(AutoBackupFolderName(day));
    if (!QDir().mkpath(report.folder)) {
        report.failures.append(report.folder + QStringLiteral(": the folder cannot be made."));
        return report;
    }
    // Lists files only, without descending, so earlier backup folders inside the data folder are
    // not copied again.
    const QStringList names = data.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const QString source = data.filePath(name);
        if (!IsDatabaseFile(source)) continue;
        const QString connection =
            QStringLiteral("backup:%1").arg(counter.fetchAndAddRelaxed(1) + 1);
        QString why;
        {
            // The inner block destroys the handle before the connection is closed by name; Qt
            // complains about a connection that is still in use.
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

namespace {

QString nextConnectionName(const char* role) {
    static QAtomicInt counter;
    return QStringLiteral("%1:%2").arg(QLatin1String(role)).arg(counter.fetchAndAddRelaxed(1) + 1);
}

QSqlDatabase openReadOnly(const QString& connection, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    // The result is not returned, so callers must test isOpen on the handle.
    db.open();
    return db;
}

}  // namespace

// Unlike the copy functions, this returns "ok" for a sound file, the word SQLite itself answers
// with; any other text is the reason. Only the first row of the check is read, which is enough to
// tell the two apart.
QString CheckDatabaseFile(const QString& path) {
    if (!IsDatabaseFile(path)) return QStringLiteral("not a database file.");
    const QString connection = nextConnectionName("check");
    QString result;
    {
        QSqlDatabase db = openReadOnly(connection, path);
        if (!db.isOpen()) {
            result = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
                result = q.lastError().text();
            else if (!q.next())
                result = QStringLiteral("the integrity check gave no answer.");
            else
                result = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

QString CopyDatabaseFile(const QString& sourcePath, const QString& targetPath) {
    if (!IsDatabaseFile(sourcePath)) return QStringLiteral("not a database file.");
    // The temporary file lies beside the target, so the final rename stays within one folder, and
    // an existing target is left alone until the copy has passed its check.
    const QString temporary = targetPath + QStringLiteral(".copying");
    QString why;
    const QString connection = nextConnectionName("copy");
    {
        QSqlDatabase db = openReadOnly(connection, sourcePath);
        if (!db.isOpen())
            why = db.lastError().text();
        else
            why = backupDatabase(db, temporary);
    }
    QSqlDatabase::removeDatabase(connection);
    if (why.isEmpty()) {
        const QString check = CheckDatabaseFile(temporary);
        if (check != QLatin1String("ok")) why = QStringLiteral("the copy is damaged: ") + check;
    }
    if (why.isEmpty()) {
        // Journal files of an earlier file of that name would be applied to the copy.
        QFile::remove(targetPath + QStringLiteral("-wal"));
        QFile::remove(targetPath + QStringLiteral("-shm"));
        std::error_code ec;
        // This rename replaces an existing target, which QFile::rename would refuse to do.
        std::filesystem::rename(temporary.toStdU16String(), targetPath.toStdU16String(), ec);
        if (ec) why = QString::fromStdString(ec.message());
    }
    if (!why.isEmpty()) {
        // A failed copy leaves neither the temporary file nor its journal behind.
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    }
    return why;
}

}  // namespace hal
