/*
 * Checks the steps the program goes through before its first screen: the start-up files are
 * provided, the system files opened, old passwords secured and the first screen chosen. The tests
 * call these functions directly, without a main window, and read both the returned answer and the
 * message told to the user. Most of them run ProvideSettingFiles once to fill an empty folder,
 * change that folder or its Files list, and run it again. The order matters: the settings database
 * has to exist before its list can be altered. One test repeats the whole sequence on a folder
 * that cannot be written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "failing_disk.h"
#include "login_fixture.h"
#include "own_mounts.h"
#include "shell/backup_restore.h"
#include "shell/login_startup.h"

using namespace hal;

namespace {

// Changes Settings.mdb through a connection of its own. The inner block ends the handle before the
// connection is closed, as Qt wants none left in use by then. A failed ASSERT ends only this
// helper and not the test that called it.
void setFiles(test::TempData& data, const QString& sql, const QVariantList& values = {}) {
    {
        QSqlDatabase db = openDatabase("settings", data.file("Settings.mdb"));
        ASSERT_TRUE(execSql(db, sql, values));
    }
    closeDatabase("settings");
}

}  // namespace

TEST(Startup, EmptyFolderGetsItsFilesAndStartsWithCompanyCreation) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready)
        << data.prompter().texts().join("|").toStdString();
    for (const char* name : {"KVSYSDB.MDB", "Settings.mdb", "VUZEDAzu1.rad", "DataWork.mdb"})
        EXPECT_TRUE(QFile::exists(data.file(QString::fromLatin1(name)))) << name;
    // Comes after the files are provided, as the system files must exist before they can be opened
    // as connections.
    ASSERT_TRUE(s->OpenSystemConnections());
    EXPECT_EQ(shownRead(appPrompter(), [&](WriteResult& st) { return ChooseFirstScreen(*s, st); }),
              FirstScreen::CompanyCreation);
    EXPECT_EQ(
        shownRead(appPrompter(), [&](WriteResult& st) { return ChooseCompanyScreen(*s, st); }),
        FirstScreen::CompanyCreation);
    // An empty folder is a normal first start, so nothing may be told to the user.
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

TEST(Startup, WithCompaniesSelectionComesFirstAndNeverTheLogin) {
    test::CompanyFolder f;
    f.create("A");
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return ChooseFirstScreen(*f.session, st); }),
              FirstScreen::CompanySelection);
    // The id is set by hand, with no year opened, which shows what the two choices look at. With a
    // company selected the first screen becomes the login, while the choice of a company screen
    // still answers with the selection.
    f.session->intSelNewId = 1;
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return ChooseFirstScreen(*f.session, st); }),
              FirstScreen::Login);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return ChooseCompanyScreen(*f.session, st); }),
              FirstScreen::CompanySelection);
}

TEST(Startup, ListedFilesAreCopiedOnlyWhenMissing) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    QFile src(data.file("Logo.src"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("new logo");
    src.close();
    // The target already exists with other content, so an overwrite would be noticed.
    QFile kept(data.file("Kept.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old logo");
    kept.close();
    // Four rows with the same source, each testing one condition: the first is copied, the second
    // finds its target present, the third differs by Ext1 '1' and the fourth by FileType '0'. Only
    // Logo.bmp may be newly written.
    setFiles(data,
             "INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES "
             "(16, '1', 'Logo.src', 'Logo.bmp', '0'), (16, '1', 'Logo.src', 'Kept.bmp', '0'), "
             "(16, '1', 'Logo.src', 'Skip.bmp', '1'), (16, '0', 'Logo.src', 'Off.bmp', '0')");
    // A file of the first run is taken away, so the second run must replace it besides working
    // through the new rows.
    QFile::remove(data.file("DataWork.mdb"));

    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    // A file that cannot be opened reads as empty, which fails the comparison with the expected
    // text.
    auto content = [&](const char* name) {
        QFile f(data.file(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(content("Logo.bmp"), QByteArray("new logo"));
    EXPECT_EQ(content("Kept.bmp"), QByteArray("old logo"));
    EXPECT_FALSE(QFile::exists(data.file("Skip.bmp")));
    EXPECT_FALSE(QFile::exists(data.file("Off.bmp")));
    EXPECT_TRUE(QFile::exists(data.file("DataWork.mdb")));
}

TEST(Startup, ListNamingAFileOutsideTheDataFolderIsRefused) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    // The source exists and the other columns match a row that would be copied, so only the
    // target's way out of the folder can cause the refusal.
    setFiles(data,
             "INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES "
             "(16, '1', 'KVSYSDB.MDB', '../escaped.mdb', '0')");
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Failed);
    EXPECT_FALSE(QFile::exists(data.file("../escaped.mdb")));
    EXPECT_EQ(data.prompter().titles().last(), QStringLiteral("Critical message"));
}

TEST(Startup, WithoutStartupRowsTheProgramMustEnd) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    // The table stays and can be read, but has no rows for this module number. That gives
    // NoSettings, whereas a table that cannot be read gives Failed, as the last test shows.
    setFiles(data, "DELETE FROM Files WHERE MdlId = 16");
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::NoSettings);
    EXPECT_EQ(data.prompter().texts().last(),
              QStringLiteral("Software has encountered a sever error of settings!\r\nEither you "
                             "install the software once more or contact the vendor of software."));
}

// The program's own start-up, step by step as the main window takes it, on
// a data folder that cannot be written: the steps that would change
// nothing write nothing; a change due (a password that an older file keeps
// in the clear) is told, and the companies still open to view; a save says
// why it cannot be made.
TEST(Startup, AReadOnlyDataFolderStartsAndOpensItsCompaniesToView) {
    for (const bool clearPassword : {false, true}) {
        SCOPED_TRACE(clearPassword ? "a password in the clear" : "nothing to change");
        test::CompanyFolder f;
        f.create("Read Only Traders");
        ASSERT_EQ(shownRead(appPrompter(),
                            [&](WriteResult& st) { return ProvideSettingFiles(*f.session, st); }),
                  StartupFiles::Ready);
        // Done while the folder is still writable, so that the first round really has nothing left
        // to change. The second round then puts a readable password back.
        ASSERT_TRUE(SecurePasswordsAtStart(*f.session));
        if (clearPassword) {
            ASSERT_TRUE(execSql(f.sys(), "DELETE FROM KVCompSettings"));
            ASSERT_TRUE(execSql(f.sys(), "INSERT INTO KVCompSettings (usPass) VALUES ('secret')"));
        }
        // The start under test opens the files with a session of its own, so the connections of
        // the preparation are closed first.
        f.session->CloseAllConnections();
        const QString folder = f.data.path();
        // Only the beginning of the message is compared; what follows the bracket is left open.
        const QString cannotWrite = QStringLiteral("The data folder %1 cannot be written (")
                                        .arg(QDir::toNativeSeparators(folder));

        // The steps run in a child and report by text: each unmet expectation is added to a list,
        // prefixed with the way the folder was made read-only, and the list is judged after the
        // child has ended.
        const test::ChildRun run = test::runInChild([&] {
            QStringList failures;
            const QString how = test::makeFolderReadOnly(folder);
            auto expect = [&](bool ok, const QString& what) {
                if (!ok) failures << how + QStringLiteral(": ") + what;
            };
            Session s(folder);
            s.InitGlobals();
            const WriteResult restore = FinishInterruptedRestore(folder);
            expect(restore.ok && restore.notes.isEmpty(), "restore: " + restore.message());
            WriteResult provided;
            expect(ProvideSettingFiles(s, provided) == StartupFiles::Ready,
                   "setting files: " + provided.message());
            const WriteResult opened = s.OpenSystemConnections();
            expect(opened.ok, "system files: " + opened.message());
            // The result is ok in both rounds. A password that could not be secured appears as a
            // note, so the start goes on; without a change due there must be no note at all.
            const WriteResult secured = SecurePasswordsAtStart(s);
            expect(secured.ok, "passwords: " + secured.message());
            const QString note = secured.notes.isEmpty() ? QString() : secured.notes.first().text;
            expect(clearPassword ? note.startsWith(cannotWrite) : secured.notes.isEmpty(),
                   "passwords' note: " + note);
            WriteResult listed;
            expect(ChooseFirstScreen(s, listed) == FirstScreen::CompanySelection,
                   "first screen: " + listed.message());
            const QList<CompanyEntry> tree = ReadCompanyTree(s.cnSys, listed);
            expect(tree.size() == 1 && tree[0].years.size() == 1,
                   "company list: " + listed.message());
            const Selection selected = SelectCompanyYear(s, 1, 1);
            expect(selected.outcome == SelectOutcome::Selected,
                   "selection: " + selected.told.message());
            QSqlError refused;
            // A direct insert provokes the refusal. The error is then turned into the text a user
            // would see on saving, which must name the folder as the cause.
            execSql(s.cnDat, "INSERT INTO SP (DocNo) VALUES (1)", {}, &refused);
            const QString told = saveErrorMessage(DbError::from(refused, s.cnDat));
            expect(told.startsWith("Can't save. " + cannotWrite), "save: " + told);
            return failures;
        });
        // Comes before the skip, which leaves the test at once; the folder has to be writable
        // again for its clean-up and for the next round.
        test::makeFolderWritableAgain(folder);
        // A system on which the read-only folder cannot be arranged skips the test instead of
        // failing it.
        if (!run.cannot.isEmpty()) GTEST_SKIP() << run.cannot.toStdString();
        EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join('\n').toStdString();
    }
}

// A full disk as the program starts is told with what to do, not as an
// error of the settings.
TEST(Startup, AFullDiskIsToldWithWhatToDo) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    {
        // The failure lasts as long as this object lives. SQLITE_FULL is SQLite's code for a disk
        // without space.
        const test::FailingDisk disk(SQLITE_FULL);
        WriteResult st;
        EXPECT_EQ(ProvideSettingFiles(*s, st), StartupFiles::Failed);
        EXPECT_TRUE(st.message().startsWith(
            "The data file " + QDir::toNativeSeparators(data.file("Settings.mdb")) +
            " cannot be opened: there is no space left on the disk of the data folder "))
            << st.message().toStdString();
    }
    WriteResult st;
    // The same session tries again once the disk works, so the failed attempt must not have left
    // anything behind that blocks a later one.
    EXPECT_EQ(ProvideSettingFiles(*s, st), StartupFiles::Ready) << st.message().toStdString();
}

// A list of start-up files that cannot be read is a failure named as such,
// not the missing settings that end the program.
TEST(Startup, AStartupListThatCannotBeReadIsToldAsAFailure) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    // The database still opens, but reading the list fails because its table is missing under the
    // expected name.
    setFiles(data, "ALTER TABLE Files RENAME TO Unreadable");
    // Cleared so that the count below covers the second run only.
    data.prompter().clear();
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Failed);
    // An ASSERT, because the following lines index the first message and its title.
    ASSERT_EQ(data.prompter().texts().size(), 1);
    EXPECT_TRUE(
        data.prompter().texts()[0].startsWith(QStringLiteral("(Providing the setting files) ")));
    EXPECT_EQ(data.prompter().titles()[0], QStringLiteral("Critical message"));
}
