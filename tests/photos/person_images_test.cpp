// Which files the photo routines may name and delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "photos/person_images.h"
#include "test_support.h"

namespace hal {
namespace {

// Gives each test its own session with an existing image folder. Members are destroyed in reverse
// order, so data has to stay declared before session: the session then goes first, while the data
// it came from still exists.
class PersonImagesTest : public ::testing::Test {
  protected:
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
    // Joins the parts without tidying them, so a name such as "../M1.sdb" reaches the routine
    // under test with its dots intact.
    QString inFolder(const QString& name) const { return QDir(folder).filePath(name); }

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
    QFile::link(elsewhere.filePath(QStringLiteral("5.jpg")), inFolder(QStringLiteral("6.jpg")));

    // QFileInfo::exists follows links, so the entry for 6.jpg holds only while both the link and
    // the file it leads to remain.
    const QStringList kept = {inFolder(QStringLiteral("tp.JPG")),
                              inFolder(QStringLiteral("TP.jpg")), inFolder(QStringLiteral("6.jpg")),
                              data.file(QStringLiteral("M1.sdb")),
                              elsewhere.filePath(QStringLiteral("5.jpg"))};
    // The name TP is refused in either letter case, and a leading blank must not hide it. The
    // paths with ".." climb out of the folder, and the last entry is the folder itself.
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
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        // DeleteImage returns true for a refused or missing path as well, so its result does not
        // tell whether a file went; the existence checks below do.
        EXPECT_TRUE(photos::DeleteImage(*session, path));
        for (const QString& file : kept) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("112.jpg"))));
    }
    // The trailing blank is trimmed, so this deletes 112.jpg itself. It has to come after the
    // loop, which expects that file to exist after each refusal.
    EXPECT_TRUE(
        photos::DeleteImage(*session, inFolder(QStringLiteral("112.jpg")) + QStringLiteral(" ")));
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("112.jpg"))));
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

TEST_F(PersonImagesTest, OnlyAPlainKeyNamesAPhotograph) {
    EXPECT_EQ(photos::photoPath(*session, QStringLiteral(" 112 ")),
              inFolder(QStringLiteral("112.jpg")));
    // Blank keys name nothing, while slashes of either kind, a drive colon and ".." could lead
    // elsewhere. "tp " shows that the reserved name is recognised after trimming and whatever its
    // case.
    for (const char* key : {"", "  ", "../112", "a/112", "a\\112", "C:112", "..", "TP", "tp "})
        EXPECT_TRUE(photos::photoPath(*session, QString::fromLatin1(key)).isEmpty()) << key;
}

// Adds helpers for pictures stored by key. The inherited SetUp makes the default image folder but
// not the one named by kPicturesFolderName, and the tests rely on that one being absent at the
// start.
class KeyedPicturesTest : public PersonImagesTest {
  protected:
    QString picture(const char* key) const {
        return QDir(photos::imagesFolder(*session, photos::kPicturesFolderName))
            .filePath(QString::fromLatin1(key) + QStringLiteral(".jpg"));
    }
    // A file that cannot be opened gives a null string, which compares equal to an empty one, so
    // the tests compare with text that is not empty.
    static QString contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static void write(const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    ScriptedPrompter& prompter() { return data.prompter(); }
};

TEST_F(KeyedPicturesTest, StoreImageMakesTheFolderReplacesAndRemovesOnlyByPlainKeys) {
    QTemporaryDir chosenDir;
    const QString chosen = chosenDir.filePath(QStringLiteral("photo.JPG"));
    write(chosen, "new");
    // The folder is made when missing.
    photos::StoreImage(*session, QStringLiteral(" 12 "), chosen).show(prompter());
    EXPECT_EQ(contents(picture("12")), QStringLiteral("new"));

    // Key "0" and a key that is no plain name do nothing.
    photos::StoreImage(*session, QStringLiteral("0"), chosen).show(prompter());
    EXPECT_FALSE(QFileInfo::exists(picture("0")));
    // The chosen file in the next call does not exist, which for a plain key means removal. Were
    // "../12" accepted, the call could delete a picture outside the folder.
    write(data.file(QStringLiteral("12.jpg")), "outside");
    photos::StoreImage(*session, QStringLiteral("../12"), QStringLiteral("/nowhere.jpg"))
        .show(prompter());
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("12.jpg"))));

    // The key's own picture as the chosen file changes nothing.
    photos::StoreImage(*session, QStringLiteral("12"), picture("12").toUpper()).show(prompter());
    photos::StoreImage(*session, QStringLiteral("12"), picture("12")).show(prompter());
    // Where file names are case-sensitive, the upper-cased path names no file and would count as a
    // missing choice, which removes the picture. The comparison with the key's own picture must
    // therefore ignore case.
    EXPECT_EQ(contents(picture("12")), QStringLiteral("new"));

    // A missing chosen file removes the picture, unless its name ends "0.jpg".
    photos::StoreImage(*session, QStringLiteral("12"), chosenDir.filePath(QStringLiteral("10.JPG")))
        .show(prompter());
    EXPECT_TRUE(QFileInfo::exists(picture("12")));
    photos::StoreImage(*session, QStringLiteral("12"), chosenDir.filePath(QStringLiteral("x.jpg")))
        .show(prompter());
    EXPECT_FALSE(QFileInfo::exists(picture("12")));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(KeyedPicturesTest, SaveImageStoresAndRemovesThePreviousKeysPicture) {
    QTemporaryDir chosenDir;
    const QString chosen = chosenDir.filePath(QStringLiteral("a.jpg"));
    write(chosen, "pic");
    // The last argument is the previous key; 0 stands for none, so nothing is removed.
    photos::SaveImage(*session, QStringLiteral("7"), chosen, 0).show(prompter());
    EXPECT_EQ(contents(picture("7")), QStringLiteral("pic"));

    photos::SaveImage(*session, QStringLiteral("8"), chosen, 7).show(prompter());
    EXPECT_EQ(contents(picture("8")), QStringLiteral("pic"));
    EXPECT_FALSE(QFileInfo::exists(picture("7")));

    // The previous key being the key keeps what was stored.
    photos::SaveImage(*session, QStringLiteral("8"), chosen, 8).show(prompter());
    // Without this exception, removing the previous key's picture would delete the one just
    // stored.
    EXPECT_TRUE(QFileInfo::exists(picture("8")));
    // An empty key or "0" does nothing.
    photos::SaveImage(*session, QStringLiteral("0"), chosen, 8).show(prompter());
    photos::SaveImage(*session, QString(), chosen, 8).show(prompter());
    // Both calls give 8 as the previous key, so an unusable new key has to stop the removal as
    // well as the storing.
    EXPECT_TRUE(QFileInfo::exists(picture("8")));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(KeyedPicturesTest, AFolderThatCannotBeMadeIsHandedBackForTheScreenToShow) {
    QTemporaryDir chosenDir;
    const QString chosen = chosenDir.filePath(QStringLiteral("a.jpg"));
    write(chosen, "pic");
    // A file stands where the pictures' folder would be made.
    write(photos::imagesFolder(*session, photos::kPicturesFolderName), "not a folder");
    // The results are kept and shown later, so the check that nothing was shown proves that the
    // routines open no message themselves.
    const WriteResult stored = photos::StoreImage(*session, QStringLiteral("12"), chosen);
    const WriteResult saved = photos::SaveImage(*session, QStringLiteral("12"), chosen, 0);
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_FALSE(stored.ok);
    EXPECT_FALSE(saved.ok);
    stored.show(prompter());
    saved.show(prompter());
    EXPECT_EQ(prompter().texts(), (QStringList{QStringLiteral("(ShowImage)Path not found76"),
                                               QStringLiteral("(Save Image) Path not found 76")}));
    EXPECT_EQ(prompter().titles(), (QStringList{photos::kTitle, photos::kTitle}));
}

}  // namespace
}  // namespace hal
