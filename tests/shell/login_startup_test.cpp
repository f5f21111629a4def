#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "login_fixture.h"
#include "shell/login_startup.h"

using namespace hal;

namespace {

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
    ASSERT_TRUE(s->OpenSystemConnections());
    EXPECT_EQ(shownRead(appPrompter(), [&](WriteResult& st) { return ChooseFirstScreen(*s, st); }),
              FirstScreen::CompanyCreation);
    EXPECT_EQ(
        shownRead(appPrompter(), [&](WriteResult& st) { return ChooseCompanyScreen(*s, st); }),
        FirstScreen::CompanyCreation);
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

TEST(Startup, WithCompaniesSelectionComesFirstAndNeverTheLogin) {
    test::CompanyFolder f;
    f.create("A");
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return ChooseFirstScreen(*f.session, st); }),
              FirstScreen::CompanySelection);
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
    QFile kept(data.file("Kept.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old logo");
    kept.close();
    setFiles(data,
             "INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES "
             "(16, '1', 'Logo.src', 'Logo.bmp', '0'), (16, '1', 'Logo.src', 'Kept.bmp', '0'), "
             "(16, '1', 'Logo.src', 'Skip.bmp', '1'), (16, '0', 'Logo.src', 'Off.bmp', '0')");
    QFile::remove(data.file("DataWork.mdb"));

    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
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
    setFiles(data, "DELETE FROM Files WHERE MdlId = 16");
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::NoSettings);
    EXPECT_EQ(data.prompter().texts().last(),
              QStringLiteral("Software has encountered a sever error of settings!\r\nEither you "
                             "install the software once more or contact the vendor of software."));
}

// A list of start-up files that cannot be read is a failure named as such,
// not the missing settings that end the program.
TEST(Startup, AStartupListThatCannotBeReadIsToldAsAFailure) {
    test::TempData data;
    auto s = data.newSession();
    ASSERT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Ready);
    setFiles(data, "ALTER TABLE Files RENAME TO Unreadable");
    data.prompter().clear();
    EXPECT_EQ(
        shownRead(data.prompter(), [&](WriteResult& st) { return ProvideSettingFiles(*s, st); }),
        StartupFiles::Failed);
    ASSERT_EQ(data.prompter().texts().size(), 1);
    EXPECT_TRUE(
        data.prompter().texts()[0].startsWith(QStringLiteral("(Providing the setting files) ")));
    EXPECT_EQ(data.prompter().titles()[0], QStringLiteral("Critical message"));
}
