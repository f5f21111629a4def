// Which files the photo routines may name and delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/person_images.h"
#include "test_support.h"

namespace hal {
namespace {

// Each test runs on its own object of this class, so the folder and files one test creates are new
// to it and never carry over to the next.
class PersonImagesTest : public ::testing::Test {
  protected:
    // The folder has to exist before touch() runs, because opening a QFile for writing does not
    // create missing directories. A failed assertion here makes gtest skip the test body.
    void SetUp() override {
        session = data.newSession();
        folder = photos::imagesFolder(*session);
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString inFolder(const QString& name) const { return QDir(folder).filePath(name); }

    // Declared before session on purpose: members are destroyed in reverse order, so the session
    // goes before the data it was made from.
    test::TempData data;
    std::unique_ptr<Session> session;
    QString folder;
};

TEST_F(PersonImagesTest, OnlyAPhotographInsideThePhotoFolderIsDeleted) {
    QTemporaryDir elsewhere;
    touch(inFolder(QStringLiteral("112.jpg")));
    touch(inFolder(QStringLiteral("tp.JPG")));
    touch(inFolder(QStringLiteral("TP.jpg")));
    touch(data.file(QStringLiteral("M1.sdb")));
    touch(elsewhere.filePath(QStringLiteral("5.jpg")));
    // The link's own name is a plain photograph name inside the folder, so a check of the name
    // alone would accept it; only its target lies elsewhere.
    QFile::link(elsewhere.filePath(QStringLiteral("5.jpg")), inFolder(QStringLiteral("6.jpg")));

    const QStringList kept = {inFolder(QStringLiteral("tp.JPG")),
                              inFolder(QStringLiteral("TP.jpg")), inFolder(QStringLiteral("6.jpg")),
                              data.file(QStringLiteral("M1.sdb")),
                              elsewhere.filePath(QStringLiteral("5.jpg"))};
    // The entry with a leading space shows that padding does not get the reserved TP picture past
    // the refusal.
    const QStringList refused = {
        inFolder(QStringLiteral("tp.JPG")),
        QStringLiteral(" ") + inFolder(QStringLiteral("TP.jpg")),
        inFolder(QStringLiteral("113.jpg")),  // missing
        inFolder(QStringLiteral("../M1.sdb")),
        QStringLiteral("../M1.sdb"),
        elsewhere.filePath(QStringLiteral("5.jpg")),
        inFolder(QStringLiteral("6.jpg")),  // a link that leads out of the folder
        folder,
    };
    // After each refusal every kept file is looked for again, so deleting the wrong file fails
    // too. QFileInfo::exists follows links, so the entry for 6.jpg needs both the link and its
    // target.
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(photos::DeleteImage(*session, path));
        for (const QString& file : kept) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("112.jpg"))));
    }
    // The result is false here as well although the next check finds the file gone, so the return
    // value does not tell a deletion from a refusal. The trailing space is dropped before the file
    // is looked up.
    EXPECT_FALSE(
        photos::DeleteImage(*session, inFolder(QStringLiteral("112.jpg")) + QStringLiteral(" ")));
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("112.jpg"))));
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

TEST_F(PersonImagesTest, OnlyAPlainKeyNamesAPhotograph) {
    EXPECT_EQ(photos::photoPath(*session, QStringLiteral(" 112 ")),
              inFolder(QStringLiteral("112.jpg")));
    // An empty path is the sign of refusal. "TP" and "tp " are refused whatever their case or
    // padding, while " 112 " above is trimmed and accepted.
    for (const char* key : {"", "  ", "../112", "a/112", "a\\112", "C:112", "..", "TP", "tp "})
        EXPECT_TRUE(photos::photoPath(*session, QString::fromLatin1(key)).isEmpty()) << key;
}

}  // namespace
}  // namespace hal
