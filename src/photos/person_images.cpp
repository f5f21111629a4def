/*
 * Turns keys into picture paths inside the data folder and stores, replaces and deletes the files
 * there. photoPath decides which keys may name a file, and its empty answer stops StoreImage and
 * SaveImage before they touch the disk. isDeletablePhoto guards the deletions asked for by path.
 * Failures are worded by failure() and gathered in a WriteResult, so nothing here speaks to the
 * user.
 */
#include "photos/person_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/session.h"
#include "platform/sql_functions.h"
#include "platform/told_in_order.h"

namespace hal::photos {

QString imagesFolder(const Session& session, const QString& folderName) {
    return QDir(session.dataFolder()).filePath(folderName);
}

QString photoPath(const Session& session, const QString& key, const QString& folderName) {
    // Key 12 gives 12.jpg. The suffix is added before the checks, so key "tp" becomes tp.jpg and
    // is caught as the placeholder.
    const QString name = key.trimmed() + kSuffix;
    if (!files::isPlainName(key) || !files::isPlainName(name)) return {};
    // No key may stand for the placeholder, which every missing photograph shows.
    if (name.compare(kPlaceholderName, Qt::CaseInsensitive) == 0) return {};
    return QDir(imagesFolder(session, folderName)).filePath(name);
}

QString imageToShow(const Session& session, const QString& key) {
    const QString photo = photoPath(session, key);
    if (!photo.isEmpty() && QFileInfo(photo).isFile()) return photo;
    // A refused key and a missing photograph both end here. Whether the placeholder itself exists
    // is left to the caller.
    return QDir(imagesFolder(session)).filePath(kPlaceholderName);
}

bool isDeletablePhoto(const Session& session, const QString& path, const QString& folderName) {
    const QFileInfo file(path.trimmed());
    if (!file.isAbsolute() || !file.isFile()) return false;
    const QString name = file.fileName();
    // The suffix is matched in lower case only, so 12.JPG is refused; the length check refuses a
    // file named just ".jpg".
    if (!name.endsWith(kSuffix) || name.size() <= kSuffix.size()) return false;
    if (name.compare(kPlaceholderName, Qt::CaseInsensitive) == 0) return false;
    // Compared as the file system resolves them, so that neither ".." nor a
    // link leads out of the folder.
    const QString folder = QFileInfo(imagesFolder(session, folderName)).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, hence the first test. The
    // parent must equal the folder, which rules out subfolders, and the resolved name must match,
    // which rules out a link to a file of another name.
    return !folder.isEmpty() && QFileInfo(file.canonicalFilePath()).path() == folder &&
           QFileInfo(file.canonicalFilePath()).fileName() == name;
}

// The parts are joined without blanks: "(ShowImage)", "File not found" and 53 give
// "(ShowImage)File not found53".
UserMessage failure(const QString& label, const QString& description, int number) {
    return {label + description + QString::number(number), kTitle, MsgIcon::Information};
}

WriteResult DeleteImage(const Session& session, const QString& path, const QString& folderName,
                        const QString& label) {
    WriteResult st;
    if (!isDeletablePhoto(session, path, folderName)) return st;
    // Trimmed because isDeletablePhoto judged the trimmed path; both must mean the same file.
    QFile photo(path.trimmed());
    if (!photo.remove()) st.fail(failure(label, photo.errorString(), 75));
    return st;
}

namespace {

// The chosen file keeps a stored picture when its name ends in "0.jpg".
bool keepsStoredPicture(const QString& chosen) {
    // Only the ending counts: 0.jpg and 10.jpg both match, 101.jpg does not.
    return chosen.trimmed().endsWith(QStringLiteral("0.jpg"), Qt::CaseInsensitive);
}

// Compares the paths as text, letter case aside. Without this test StoreImage would delete the
// very file it is about to copy.
bool isKeysOwnPicture(const QString& chosen, const QString& picture) {
    return chosen.trimmed().toUpper() == picture.trimmed().toUpper();
}

// How a keyed-picture routine words a failure: its label, the description
// and the error number, with the routine's own gap before the number.
struct Report {
    QString label;
    QString gap;
};

// The gap goes between description and number: SaveImage's single blank gives "(Save Image) Path
// not found 76".
void tell(WriteResult& st, const Report& report, const QString& description, int number) {
    failAgain(st, failure(report.label, description + report.gap, number));
}

// Copies the chosen file over the key's picture, making the folder first.
void copyPicture(const Session& session, const QString& chosen, const QString& picture,
                 const Report& report, WriteResult& st) {
    const QString source = chosen.trimmed();
    // No chosen file is not a failure. An empty choice in StoreImage therefore just removes the
    // key's picture.
    if (!QFileInfo(source).isFile()) return;
    if (!QDir().mkpath(imagesFolder(session, kPicturesFolderName))) {
        tell(st, report, QStringLiteral("Path not found"), 76);
        return;
    }
    // QFile::copy does not overwrite an existing file, so the old picture has to go first.
    QFile old(picture);
    if (old.exists() && !old.remove()) {
        tell(st, report, old.errorString(), 75);
        return;
    }
    QFile from(source);
    if (!from.copy(picture)) tell(st, report, from.errorString(), 75);
}

void deletePicture(const Session& session, const QString& picture, const Report& report,
                   WriteResult& st) {
    // A missing picture is not deletable, so a key stored for the first time passes without a
    // report.
    if (!isDeletablePhoto(session, picture, kPicturesFolderName)) return;
    QFile stored(picture.trimmed());
    if (!stored.remove()) tell(st, report, stored.errorString(), 75);
}

}  // namespace

WriteResult StoreImage(const Session& session, const QString& key, const QString& chosen) {
    WriteResult st;
    const Report report{QStringLiteral("(ShowImage)"), QString()};
    const QString picture = photoPath(session, key, kPicturesFolderName);
    if (picture.isEmpty() || accessVal(key) <= 0) return st;
    if (isKeysOwnPicture(chosen, picture)) return st;
    // Failures here do not stop the copy. For a name ending in 0.jpg this step is skipped, and the
    // old picture gives way only if the chosen file exists to replace it.
    if (!keepsStoredPicture(chosen)) deletePicture(session, picture, report, st);
    copyPicture(session, chosen, picture, report, st);
    return st;
}

WriteResult SaveImage(const Session& session, const QString& key, const QString& chosen,
                      long long previousKey) {
    WriteResult st;
    const Report report{QStringLiteral("(Save Image) "), QStringLiteral(" ")};
    const QString picture = photoPath(session, key, kPicturesFolderName);
    // A comparison of text, not of numbers: "10" comes after "0" and passes, while "-5" comes
    // before it and is refused.
    if (picture.isEmpty() || key.compare(QStringLiteral("0")) <= 0) return st;
    if (isKeysOwnPicture(chosen, picture)) return st;
    // Unlike StoreImage, the copy comes before the deletion, because the file to delete belongs to
    // another key and may itself be the chosen one.
    copyPicture(session, chosen, picture, report, st);
    const QString previous = photoPath(session, QString::number(previousKey), kPicturesFolderName);
    // The previous key being the key itself would delete what was just stored.
    if (previousKey == 0 || keepsStoredPicture(chosen) || previous.isEmpty() ||
        isKeysOwnPicture(previous, picture))
        return st;
    deletePicture(session, previous, report, st);
    return st;
}

}  // namespace hal::photos
