/*
 * Tests copying the data folder to a backup, restoring it, and finishing a restore that was cut
 * short. The tests share one pattern: a probe table gets a value, the folder is backed up, the
 * value is changed, and reading it afterwards tells which version a file holds. The helpers open
 * files under connection names of their own, apart from the session's, and close them again, since
 * a connection left open on a data file stops a restore. The last test runs the restore in a child
 * process and kills it at one step after another.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

#include "core/query.h"
#include "login_fixture.h"
#include "own_mounts.h"
#include "shell/backup_restore.h"
#include "shown_after.h"

using namespace hal;

namespace {

// Answers a query on a file by its path, without the session, so it also works once a restore has
// closed the session's connections.
QString valueIn(const QString& path, const QString& sql) {
    // Gives each call a new connection name, "probe:1", then "probe:2", so that no two calls share
    // a connection.
    static int n = 0;
    const QString conn = QStringLiteral("probe:%1").arg(++n);
    QString v;
    {
        // The handle lives in an inner block because Qt counts a connection as in use while a copy
        // of its QSqlDatabase exists; it has to be gone before the close below.
        QSqlDatabase db = openDatabase(conn, path);
        v = GetSqlText(db, sql, {}, test::ShownAfter(appPrompter()).told());
    }
    closeDatabase(conn);
    return v;
}

// Replaces what the file held. A failed open ends this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable file gives the same empty result as an empty one, so a caller that depends on the
// content has to check the size.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(BackupData, CopiesEveryDataFileWholeAndLeavesOtherFilesOfTheFolder) {
    test::SelectedCompany c;
    Session& s = *c.session;
    // Written through the session's open connection, which stays open during the backup: the copy
    // must hold the committed value all the same.
    ASSERT_TRUE(execSql(s.cnMst, "CREATE TABLE IF NOT EXISTS Probe (x TEXT)"));
    ASSERT_TRUE(execSql(s.cnMst, "INSERT INTO Probe VALUES ('first')"));
    writeFile(c.data.file("notes.txt"), "not data");
    // Has the extension of a data file but not the content of one, so the backup must leave it
    // out.
    writeFile(c.data.file("fake.sdb"), "not a database either");

    QTemporaryDir target;
    // Belongs to the target folder and has no counterpart among the data files; the backup must
    // neither change nor remove it.
    writeFile(QDir(target.path()).filePath("other.mdb"), "an older file of its own");
    BackupReport r = BackUpDataTo(s.dataFolder(), target.path());
    ASSERT_TRUE(r.ok()) << r.failures.join("; ").toStdString();
    EXPECT_EQ(r.copied, DataFileNames(s.dataFolder()));
    for (const char* must : {"KVSYSDB.MDB", "VUZEDAzu1.rad", "Settings.mdb", "M1.sdb", "T11.sdb"})
        EXPECT_TRUE(r.copied.contains(QString::fromLatin1(must))) << must;
    EXPECT_FALSE(r.copied.contains("fake.sdb"));
    // The folder holds the copies and its own file, nothing beside them.
    QStringList expected = r.copied + QStringList{"other.mdb"};
    // Sorted to match the directory listing, which comes by name. The listing includes hidden
    // files, so a leftover temporary file would show up as a difference.
    expected.sort();
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_EQ(readFile(QDir(target.path()).filePath("other.mdb")), "an older file of its own");
    EXPECT_EQ(valueIn(QDir(target.path()).filePath("M1.sdb"), "SELECT x FROM Probe"), "first");

    // A second press overwrites the first copy.
    ASSERT_TRUE(execSql(s.cnMst, "UPDATE Probe SET x = 'second'"));
    ASSERT_TRUE(BackUpDataTo(s.dataFolder(), target.path()).ok());
    EXPECT_EQ(valueIn(QDir(target.path()).filePath("M1.sdb"), "SELECT x FROM Probe"), "second");
}

TEST(BackupData, ReportsWhatItCannotDo) {
    test::SelectedCompany c;
    const QString data = c.session->dataFolder();
    // A target folder that does not exist is a failure with nothing copied.
    BackupReport missing = BackUpDataTo(data, c.data.file("no-such-folder"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.copied.isEmpty());
    EXPECT_FALSE(BackUpDataTo(data, data).ok());  // onto itself

    QTemporaryDir target;
    // Something in the way of one copy; an earlier copy of it stays whole.
    ASSERT_TRUE(QDir().mkpath(QDir(target.path()).filePath("M1.sdb/inner")));
    // A folder that is not empty stands where the copy of M1.sdb should go. Just that file may
    // fail: the single failure names it, and S1.sdb is copied regardless.
    BackupReport r = BackUpDataTo(data, target.path());
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].startsWith("M1.sdb: "));
    EXPECT_TRUE(r.copied.contains("S1.sdb"));
    EXPECT_TRUE(BackupDataFailureMessage(r).contains("M1.sdb: "));
    // Copies in progress carry this ending, and the failed one must not be left lying in the
    // target.
    EXPECT_TRUE(QDir(target.path()).entryList({"*.copying"}, QDir::Files).isEmpty());
}

TEST(RestoreData, ReplacesTheDataFromABackupAndReopensTheConnections) {
    test::SelectedCompany c;
    Session& s = *c.session;
    ASSERT_TRUE(execSql(s.cnMst, "CREATE TABLE IF NOT EXISTS Probe (x TEXT)"));
    ASSERT_TRUE(execSql(s.cnMst, "INSERT INTO Probe VALUES ('backed up')"));
    QTemporaryDir backup;
    ASSERT_TRUE(BackUpDataTo(s.dataFolder(), backup.path()).ok());
    // Only the company files go back: the folder's *.mdb files stay as they are.
    for (const QString& name : QDir(backup.path()).entryList({"*.mdb", "*.MDB", "*.rad"}))
        ASSERT_TRUE(QFile::remove(QDir(backup.path()).filePath(name)));
    // This change and the next come after the backup and must fare differently: M1.sdb is in the
    // backup, so 'later' has to disappear, while the system file was taken out of it, so SysProbe
    // has to survive.
    ASSERT_TRUE(execSql(s.cnMst, "UPDATE Probe SET x = 'later'"));
    ASSERT_TRUE(execSql(s.cnSys, "CREATE TABLE SysProbe (x TEXT)"));

    RestoreReport r = RestoreDataFrom(s, backup.path());
    ASSERT_TRUE(r.ok()) << r.failures.join("; ").toStdString();
    EXPECT_TRUE(r.reopenFailure.isEmpty()) << r.reopenFailure.toStdString();
    EXPECT_TRUE(r.restored.contains("M1.sdb"));
    EXPECT_FALSE(r.restored.contains("KVSYSDB.MDB"));
    // The selection, login and rights read from the replaced files are gone.
    for (const QSqlDatabase* db : {&s.cnMst, &s.cnSec, &s.cnDat})
        EXPECT_FALSE(db->isOpen()) << db->connectionName().toStdString();
    EXPECT_EQ(s.intSelNewId, 0);
    EXPECT_EQ(s.intUserId, 0);
    EXPECT_FALSE(s.blnLoggedIn);
    // Passes only if the system connection is usable again after the restore and still on the file
    // that was not replaced.
    EXPECT_TRUE(tableExists(s.cnSys, "SysProbe"));
    const QString m1 = c.data.file("M1.sdb");
    EXPECT_EQ(valueIn(m1, "SELECT x FROM Probe"), QStringLiteral("backed up"));
    // SQLite answers this check with the single word "ok" when it finds no damage.
    EXPECT_EQ(valueIn(m1, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // No staging or kept files stay behind.
    EXPECT_TRUE(
        QDir(s.dataFolder()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A restore checks its source before it replaces anything: one bad file among good ones must leave
// the live data, and the session's connection to it, as they were.
TEST(RestoreData, ADamagedOrUnreadableSourceReplacesNothing) {
    test::SelectedCompany c;
    Session& s = *c.session;
    ASSERT_TRUE(execSql(s.cnMst, "CREATE TABLE IF NOT EXISTS Probe (x TEXT)"));
    ASSERT_TRUE(execSql(s.cnMst, "INSERT INTO Probe VALUES ('live')"));
    QTemporaryDir backup;
    ASSERT_TRUE(BackUpDataTo(s.dataFolder(), backup.path()).ok());
    // Differs from the value in the backup, so finding 'live2' at the end proves that M1.sdb was
    // not replaced, although its own backup copy is sound.
    ASSERT_TRUE(execSql(s.cnMst, "UPDATE Probe SET x = 'live2'"));
    // One file of the backup is damaged past its header.
    const QString damaged = QDir(backup.path()).filePath("S1.sdb");
    QByteArray bytes = readFile(damaged);
    // Guards the damage below: had the file not been read, the loop would change nothing and the
    // test would prove nothing.
    ASSERT_GT(bytes.size(), 4096);
    // The first 100 bytes are SQLite's file header. They stay intact, so the file still looks like
    // a database and its damage shows only when the rest is read.
    for (int i = 100; i < bytes.size(); ++i) bytes[i] = char(0xA5);
    writeFile(damaged, bytes);

    RestoreReport r = RestoreDataFrom(s, backup.path());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.restored.isEmpty());
    EXPECT_TRUE(r.failures.join(" ").contains("S1.sdb")) << r.failures.join("; ").toStdString();
    EXPECT_TRUE(RestoreFailureMessage(r).startsWith("Nothing was restored from "));
    ASSERT_TRUE(s.cnMst.isOpen());
    EXPECT_EQ(
        GetSqlText(s.cnMst, "SELECT x FROM Probe", {}, test::ShownAfter(appPrompter()).told()),
        QStringLiteral("live2"));

    // Three more sources that must be refused: a folder that is not there, the data folder itself,
    // and a folder with no data files.
    EXPECT_FALSE(RestoreDataFrom(s, c.data.file("missing")).ok());
    EXPECT_FALSE(RestoreDataFrom(s, s.dataFolder()).ok());
    QTemporaryDir empty;
    EXPECT_FALSE(RestoreDataFrom(s, empty.path()).ok());
    EXPECT_TRUE(
        QDir(s.dataFolder()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST(RestoreData, AFileStillOpenInAnotherWindowStopsTheRestore) {
    test::SelectedCompany c;
    Session& s = *c.session;
    QTemporaryDir backup;
    ASSERT_TRUE(BackUpDataTo(s.dataFolder(), backup.path()).ok());
    {
        // The connection outlives this handle: Qt keeps it registered, and the file open, until it
        // is closed by name after the restore.
        QSqlDatabase other = openDatabase("a-screen-of-its-own", c.data.file("M1.sdb"));
        ASSERT_TRUE(other.isOpen());
    }
    RestoreReport r = RestoreDataFrom(s, backup.path());
    closeDatabase("a-screen-of-its-own");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.failures.join(" ").contains("M1.sdb"));
    // A restore that is refused has to leave the session working, with its connections open.
    EXPECT_TRUE(s.cnMst.isOpen());
    EXPECT_TRUE(s.cnSys.isOpen());
}

namespace {

// Leaves exactly one row, whatever was there before, and closes the file again so that it can be
// copied afterwards.
void setProbe(const QString& path, const QString& value) {
    const QString conn = QStringLiteral("probe-set");
    {
        QSqlDatabase db = openDatabase(conn, path);
        ASSERT_TRUE(execSql(db, "CREATE TABLE IF NOT EXISTS RestoreProbe (x TEXT)"));
        ASSERT_TRUE(execSql(db, "DELETE FROM RestoreProbe"));
        ASSERT_TRUE(execSql(db, "INSERT INTO RestoreProbe VALUES (?)", {value}));
    }
    closeDatabase(conn);
}

// The probe of a file of the folder; empty when the file is not there.
QString probeOf(const QString& path) {
    return QFileInfo::exists(path) ? valueIn(path, "SELECT x FROM RestoreProbe") : QString();
}

// A file of the folder read as a plain reader reads a copy of it alone,
// without its log or journal: read only, checked, and `sql`'s answer.
QString readAlone(const QString& path, const QString& sql) {
    QTemporaryDir alone;
    const QString copy = QDir(alone.path()).filePath(QFileInfo(path).fileName());
    if (!QFile::copy(path, copy)) return QStringLiteral("cannot be copied");
    const QString conn = QStringLiteral("plain-reader");
    QString answer;
    {
        // Opened through Qt directly and not through openDatabase, so that none of the program's
        // own handling touches the file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(copy);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            answer = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Whatever goes wrong is returned as the answer instead of failing here. Callers
            // compare it with an expected value or parse it as a number, and an error text passes
            // neither.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
                answer = q.lastError().text();
            else if (q.value(0).toString() != QLatin1String("ok"))
                answer = q.value(0).toString();
            else if (!q.exec(sql) || !q.next())
                answer = q.lastError().text();
            else
                answer = q.value(0).toString();
        }
    }
    // Runs after the block above has destroyed both the query and the handle; Qt warns if a
    // connection is removed while still in use.
    QSqlDatabase::removeDatabase(conn);
    return answer;
}

// Takes hidden files along but not subfolders. QFile::copy does not overwrite, so the target must
// not hold files of these names yet.
void copyFiles(const QString& from, const QString& to) {
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
}

}  // namespace

// A restore killed at any one of its steps: at the next start the data
// folder holds wholly the backup or wholly what it held before, every file
// sound, and nothing of the restore is left in it. Each file is whole in
// itself, what was committed to it included, though the program was killed
// with it open.
TEST(RestoreData, ARestoreKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    test::SelectedCompany c;
    // The folder is copied file by file for each round below, so its files must be closed and
    // complete first.
    c.session->CloseAllConnections();
    const QStringList restored = {"M1.sdb", "S1.sdb", "T11.sdb"};
    for (const QString& name : restored + QStringList{"KVSYSDB.MDB"})
        setProbe(c.data.file(name), "backup");
    QTemporaryDir backup;
    ASSERT_TRUE(BackUpDataTo(c.data.path(), backup.path()).ok());
    // The company's files go back, with one that the data folder does not have.
    for (const QString& name : QDir(backup.path()).entryList(QDir::Files))
        if (!restored.contains(name)) {
            ASSERT_TRUE(QFile::remove(QDir(backup.path()).filePath(name)));
        }
    // Exists in the backup but not in the data folder. A finished restore must bring it in, and an
    // undone one must leave no trace of it.
    ASSERT_TRUE(QFile::copy(QDir(backup.path()).filePath("M1.sdb"),
                            QDir(backup.path()).filePath("M9.sdb")));
    for (const QString& name : restored + QStringList{"KVSYSDB.MDB"})
        setProbe(c.data.file(name), "before");

    QSet<QString> outcomes;
    // Kills the restore at its first step, then at its second, and so on, until a round runs
    // through because it has fewer steps than stopAt. With 5 steps, rounds 1 to 5 are killed and
    // round 6 completes.
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        // Each round starts from its own copy of the prepared folder, so no round sees what an
        // earlier one left.
        QTemporaryDir data;
        copyFiles(c.data.path(), data.path());
        // The restore runs in a child process, so the kill ends that process while the test lives
        // on to inspect the folder.
        const test::ChildRun run = test::runInChild([&] {
            Session s(data.path());
            s.InitGlobals();
            s.OpenSystemConnections();
            // Committed, and in the open system file's log at the kill.
            execSql(s.cnSys, "CREATE TABLE StopProbe (x TEXT)");
            execSql(s.cnSys, "INSERT INTO StopProbe VALUES ('committed')");
            int step = 0;
            setRestoreStepHookForTests([&] {
                // SIGKILL cannot be caught, so no destructor or other cleanup runs in the child,
                // much as in a real crash.
                if (++step == stopAt) ::raise(SIGKILL);
            });
            return RestoreDataFrom(s, backup.path()).failures;
        });
        ASSERT_TRUE(run.cannot.isEmpty()) << run.cannot.toStdString();
        // A killed child is recognised by this word in its failures; a round that was not killed
        // must report no failures at all.
        const bool killed = run.failures.join(' ').contains("signal");
        if (!killed) {
            ASSERT_TRUE(run.failures.isEmpty()) << run.failures.join('\n').toStdString();
        }

        // Called as at the next start, before anything else has opened a file of the folder.
        const WriteResult finished = FinishInterruptedRestore(data.path());
        EXPECT_TRUE(finished.ok) << finished.message().toStdString();
        // Read as a plain reader first: the program's own reads below
        // would put a file's log into it.
        for (const QString& name : DataFileNames(data.path())) {
            const QString tables =
                readAlone(QDir(data.path()).filePath(name), "SELECT count(*) FROM sqlite_master");
            bool read = false;
            // The count of tables parses as a number; an error text from readAlone does not, and
            // is then printed as the reason.
            tables.toInt(&read);
            EXPECT_TRUE(read) << name.toStdString() << ": " << tables.toStdString();
        }
        // The row was in the log at the kill, and readAlone copies the file without its log, so it
        // is found only if the file itself has it by now.
        EXPECT_EQ(readAlone(QDir(data.path()).filePath("KVSYSDB.MDB"), "SELECT x FROM StopProbe")
                      .toStdString(),
                  "committed");
        QStringList probes;
        for (const QString& name : restored + QStringList{"M9.sdb"}) {
            const QString path = QDir(data.path()).filePath(name);
            probes << probeOf(path);
            if (QFileInfo::exists(path)) {
                EXPECT_EQ(valueIn(path, "PRAGMA quick_check"), "ok") << name.toStdString();
            }
        }
        // The first file decides which outcome the others must match, so a mix of old and new
        // files fails.
        const QString outcome = probes.first();
        QStringList whole(restored.size(), outcome);
        // A finished restore reads "backup,backup,backup,backup"; an undone one reads
        // "before,before,before," with the last place empty, as M9.sdb must not exist.
        whole << (outcome == "backup" ? outcome : QString());
        EXPECT_EQ(probes.join(',').toStdString(), whole.join(',').toStdString());
        // The backup holds no system file, so it keeps its own value whichever way the round ends.
        EXPECT_EQ(probeOf(QDir(data.path()).filePath("KVSYSDB.MDB")), "before");
        EXPECT_TRUE(
            QDir(data.path()).entryList({".restore*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        outcomes.insert(outcome);
        // Leaves the loop after the checks, so the completed round is tested like the killed ones.
        if (!killed) break;
        // Ends the test as a failure should the rounds never stop being killed.
        ASSERT_LT(stopAt, 100);
    }
    // Both outcomes must have occurred: with "backup" alone, no killed restore would have been
    // undone and that path would have gone untested.
    EXPECT_EQ(outcomes, (QSet<QString>{"before", "backup"}));
}
