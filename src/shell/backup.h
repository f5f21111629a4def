// The backup taken when the program closes: a copy of every database file of
// the data folder in a folder named after the day.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace hal {

// "AutoBack-" and the date as dd-mmm-yyyy (13-Dec-2026).
QString AutoBackupFolderName(const QDate& day);

// True when the file is an SQLite database (whatever its extension).
bool IsDatabaseFile(const QString& path);

struct BackupReport {
    QString folder;        // full path of the backup folder
    QStringList copied;    // file names copied
    QStringList failures;  // "<file>: <reason>" for every file not copied
    bool ok() const { return failures.isEmpty(); }
};

// Copies every database file of dataFolder into dataFolder/AutoBack-<day>,
// through SQLite's backup API so that a file being written is copied whole.
// A copy of an earlier backup of the same day is replaced.
BackupReport TakeClosingBackup(const QString& dataFolder, const QDate& day);

// The message that tells the user which files the backup could not copy.
QString BackupFailureMessage(const BackupReport& report);

// "ok" when SQLite's integrity check finds the file sound, else the reason.
// The file is opened read-only.
QString CheckDatabaseFile(const QString& path);

// Copies the database file sourcePath (opened read-only) to targetPath through
// SQLite's backup API: into a temporary file beside the target, checked for
// integrity, then renamed over the target, so that a failed copy leaves an
// earlier file of that name whole. An empty text on success, else the reason.
QString CopyDatabaseFile(const QString& sourcePath, const QString& targetPath);

}  // namespace hal
