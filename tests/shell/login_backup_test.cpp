/*
 * Checks the backup of a data folder into a subfolder named after the day. TakeClosingBackup is
 * run while the company's connections are still open, and each copy is then opened as a database
 * to see that it is whole and up to date. A second run on the same day and a blocked copy show how
 * existing files are replaced and how a failure is reported beside the copies that succeed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/query.h"
#include "login_fixture.h"
#include "shell/backup.h"
#include "shown_after.h"

using namespace hal;

TEST(ClosingBackup, FolderIsNamedAfterTheDay) {
    EXPECT_EQ(AutoBackupFolderName(QDate(2026, 12, 3)), QStringLiteral("AutoBack-03-Dec-2026"));
    EXPECT_EQ(AutoBackupFolderName(QDate(2017, 4, 1)), QStringLiteral("AutoBack-01-Apr-2017"));
}

TEST(ClosingBackup, CopiesEveryDatabaseFileWholeWhileTheProgramHoldsThemOpen) {
    test::SelectedCompany c;
    QFile note(c.data.file("readme.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not a database");
    note.close();
    // Uncommitted-to-file work in the WAL of an open connection must be in the copy.
    execSql(c.session->cnMst, "CREATE TABLE IF NOT EXISTS Probe (x TEXT)");
    execSql(c.session->cnMst, "INSERT INTO Probe VALUES ('kept')");

    const QDate day(2026, 12, 13);
    BackupReport report = TakeClosingBackup(c.data.path(), day);
    ASSERT_TRUE(report.ok()) << report.failures.join("; ").toStdString();
    EXPECT_EQ(report.folder, c.data.file("AutoBack-13-Dec-2026"));

    QStringList expected;
    // Taken after the backup, but QDir::Files leaves out the new backup folder. The comparison
    // below also checks the order of the names.
    for (const QString& name : QDir(c.data.path()).entryList(QDir::Files))
        if (IsDatabaseFile(c.data.file(name))) expected << name;
    // The list above is built with IsDatabaseFile itself; these names keep it from being wrongly
    // short.
    for (const char* must : {"KVSYSDB.MDB", "VUZEDAzu1.rad", "Settings.mdb", "DataWork.mdb",
                             "M1.sdb", "S1.sdb", "Chng1.sdb", "T11.sdb"})
        EXPECT_TRUE(expected.contains(QString::fromLatin1(must))) << must;
    EXPECT_EQ(report.copied, expected);
    EXPECT_FALSE(QFile::exists(QDir(report.folder).filePath("readme.txt")));

    for (const QString& name : expected) {
        const QString conn = QStringLiteral("check:") + name;
        {
            // The inner block ends the handle's life before closeDatabase, so that no handle is
            // still in use when the connection is closed.
            QSqlDatabase db = openDatabase(conn, QDir(report.folder).filePath(name));
            ASSERT_TRUE(db.isOpen()) << name.toStdString();
            EXPECT_EQ(GetSqlText(db, "PRAGMA integrity_check", {},
                                 test::ShownAfter(appPrompter()).told()),
                      QStringLiteral("ok"))
                << name.toStdString();
            if (name == QLatin1String("M1.sdb")) {
                EXPECT_EQ(GetSqlText(db, "SELECT x FROM Probe", {},
                                     test::ShownAfter(appPrompter()).told()),
                          QStringLiteral("kept"));
            }
        }
        closeDatabase(conn);
    }

    // A second backup of the same day replaces the first's copies.
    execSql(c.session->cnMst, "UPDATE Probe SET x = 'changed'");
    ASSERT_TRUE(TakeClosingBackup(c.data.path(), day).ok());
    {
        QSqlDatabase db = openDatabase("again", QDir(report.folder).filePath("M1.sdb"));
        EXPECT_EQ(GetSqlText(db, "SELECT x FROM Probe", {}, test::ShownAfter(appPrompter()).told()),
                  QStringLiteral("changed"));
    }
    closeDatabase("again");
}

TEST(ClosingBackup, ReportsAFileItCannotCopy) {
    test::CompanyFolder c;
    const QDate day(2026, 12, 13);
    // Something in the way of one copy: a folder where the copy of the system database goes.
    ASSERT_TRUE(QDir().mkpath(c.data.file("AutoBack-13-Dec-2026/KVSYSDB.MDB/inner")));
    BackupReport report = TakeClosingBackup(c.data.path(), day);
    EXPECT_FALSE(report.ok());
    // The folder inside makes the blocking one non-empty, so it cannot be removed as simply as an
    // empty one. One failure is listed and the other files are still copied.
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_TRUE(report.failures[0].startsWith("KVSYSDB.MDB: "));
    EXPECT_TRUE(report.copied.contains("Settings.mdb"));
    EXPECT_TRUE(BackupFailureMessage(report).contains("KVSYSDB.MDB: "));
}
