// Backup Data and Restore Data: every database file of the data folder copied
// to a folder the user picks, and back.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/write_result.h"
#include "shell/backup.h"

namespace hal {

class Session;

inline const QString kBackupWaitText = QStringLiteral("Please wait, now taking back up of data...");
inline const QString kBackupDoneText = QStringLiteral("Completed back up of data");

// The database files of a folder, by name: every "*.mdb" and "*.sdb" (in any
// letter case) and the catalogue, that is an SQLite file. Sorted.
QStringList DataFileNames(const QString& folder);

// Copies every database file of dataFolder into targetFolder through SQLite's
// backup API, replacing copies of the same name and leaving other files.
BackupReport BackUpDataTo(const QString& dataFolder, const QString& targetFolder);

struct RestoreReport {
    QString folder;         // the folder restored from
    QStringList restored;   // file names put in place
    QStringList failures;   // why nothing was restored (nothing was replaced)
    QString reopenFailure;  // the restore went through, but the connections could not reopen
    bool ok() const { return failures.isEmpty(); }
};

// The question asked before a restore replaces the data.
QString RestoreQuestion(const QString& dataFolder, const QString& sourceFolder);

// Replaces the session's data-folder files with the database files of
// sourceFolder, all or none:
// 1. every source file is copied through the backup API into a staging
//    folder inside the data folder and checked for integrity;
// 2. the session's connections are closed (a file still open in another
//    connection of this program stops the restore);
// 3. the restore's plan (the files, and which of them the folder had) is
//    written and synced to the data folder; then each file it replaces is
//    moved aside with its journal files, and the checked copy renamed into
//    place; a failure moves everything back;
// 4. the replaced files are removed once every copy is in place, then the
//    plan, and the system connections are opened again. The company
//    selection, the login and its rights belong to the replaced files:
//    nobody is logged in and no company is selected afterwards (so too when
//    a restore that replaced nothing cannot open the company again).
// While it runs, the data folder is locked against another copy's
// FinishInterruptedRestore.
RestoreReport RestoreDataFrom(Session& s, const QString& sourceFolder);

// Run as the program starts, before any data file is opened: a restore
// that was stopped half-way (the program killed, the power cut) and left
// its plan is finished, or, where that cannot be done, undone, so that the
// data folder holds wholly the backup or wholly what it held before; what
// was done is a note. The staging folders of stopped restores are removed,
// and every database file is left whole in itself: what a stopped program
// left beside a file in its log or journal is put into the file.
// Fails, telling why, when the data folder holds a half-done restore that
// can be neither finished nor undone: nothing may open then. Does nothing
// while another running copy restores into the folder.
WriteResult FinishInterruptedRestore(const QString& dataFolder);

// Called after each step of a restore that changes the data folder, for
// tests that stop a restore there as a kill would. The program sets none.
void setRestoreStepHookForTests(std::function<void()> hook);

// The messages that tell the user what a backup or restore could not do.
QString BackupDataFailureMessage(const BackupReport& report);
QString RestoreFailureMessage(const RestoreReport& report);

}  // namespace hal
