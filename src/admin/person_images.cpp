/*
 * Finds the photograph that belongs to a key inside the images folder, falls back to a placeholder
 * picture, and deletes photographs. Paths are built from checked names, and a path given for
 * deletion must pass isDeletablePhoto before the file is touched.
 */
#include "admin/person_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/session.h"

namespace hal::photos {

QString imagesFolder(const Session& session) {
    return QDir(session.dataFolder()).filePath(kFolderName);
}

// Both the key as given and the finished file name must be plain names; a refused key gives an
// empty path, which imageToShow treats like a missing photograph.
QString photoPath(const Session& session, const QString& key) {
    const QString name = key.trimmed() + kSuffix;
    if (!files::isPlainName(key) || !files::isPlainName(name)) return {};
    // No key may stand for the placeholder, which every missing photograph shows.
    if (name.compare(kPlaceholderName, Qt::CaseInsensitive) == 0) return {};
    return QDir(imagesFolder(session)).filePath(name);
}

QString imageToShow(const Session& session, const QString& key) {
    const QString photo = photoPath(session, key);
    if (!photo.isEmpty() && QFileInfo(photo).isFile()) return photo;
    return QDir(imagesFolder(session)).filePath(kPlaceholderName);
}

bool isDeletablePhoto(const Session& session, const QString& path) {
    const QFileInfo file(path.trimmed());
    if (!file.isAbsolute() || !file.isFile()) return false;
    const QString name = file.fileName();
    // The suffix must match in case, and a name that is nothing but the suffix is refused.
    if (!name.endsWith(kSuffix) || name.size() <= kSuffix.size()) return false;
    if (name.compare(kPlaceholderName, Qt::CaseInsensitive) == 0) return false;
    // Compared as the file system resolves them, so that neither ".." nor a
    // link leads out of the folder.
    const QString folder = QFileInfo(imagesFolder(session)).canonicalFilePath();
    // A missing folder resolves to an empty path and is refused. The file must sit directly in the
    // folder, and a link whose target has another name fails the last comparison.
    return !folder.isEmpty() && QFileInfo(file.canonicalFilePath()).path() == folder &&
           QFileInfo(file.canonicalFilePath()).fileName() == name;
}

UserMessage failure(const QString& label, const QString& description, int number) {
    return {label + description + QString::number(number), kTitle, MsgIcon::Information};
}

// No message comes back both when the path is refused and when the file is deleted; a message
// means that the removal was tried and failed.
std::optional<UserMessage> DeleteImage(const Session& session, const QString& path) {
    if (!isDeletablePhoto(session, path)) return std::nullopt;
    QFile photo(path.trimmed());
    if (photo.remove()) return std::nullopt;
    return failure(QStringLiteral("(DeleteImage)"), photo.errorString(), 75);
}

}  // namespace hal::photos
