// Photographs of persons (the payee of a payment voucher, for one), one file
// <key>.jpg per key in the folder ImagesPerson of the data folder, with the
// placeholder TP.jpg beside them for a key that has none. The camera window
// (camera_screen.h) saves them; ShowImage there shows them.
#pragma once

#include <QString>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class Session;

namespace photos {

inline const QString kFolderName = QStringLiteral("ImagesPerson");
inline const QString kPlaceholderName = QStringLiteral("TP.jpg");
inline const QString kSuffix = QStringLiteral(".jpg");
// Title of the photo routines' failure reports.
inline const QString kTitle = QStringLiteral("Information Message");

// The pictures kept under keys (StoreImage, SaveImage below).
inline const QString kPicturesFolderName = QStringLiteral("Images");

// The folder of the photographs (or of another family of pictures, by its
// folder name) in the session's data folder.
QString imagesFolder(const Session& session, const QString& folderName = kFolderName);
// The file of the key's photograph; empty for a key (surrounding blanks
// aside) that is not a plain file name, or that names the placeholder.
QString photoPath(const Session& session, const QString& key,
                  const QString& folderName = kFolderName);
// What ShowImage loads: the key's photograph when it exists, else the placeholder.
QString imageToShow(const Session& session, const QString& key);

// A failure of a photo routine as the user is told it: the routine's label
// followed directly by the description and the error number.
UserMessage failure(const QString& label, const QString& description, int number);

// True when path (surrounding blanks aside) is an existing photograph
// <key>.jpg directly inside the photographs' folder, other than the
// placeholder in any letter case.
bool isDeletablePhoto(const Session& session, const QString& path,
                      const QString& folderName = kFolderName);
// Deletes the photograph at path; any other path, and a missing file, is
// left alone without a word. A deletion that was due and failed fails the
// result with its report.
WriteResult DeleteImage(const Session& session, const QString& path,
                        const QString& folderName = kFolderName,
                        const QString& label = QStringLiteral("(DeleteImage)"));

// Pictures kept as <key>.jpg in the folder "Images" (made when missing).
// Only a key that is a plain file name is used; nothing else is stored or
// deleted. A chosen file whose name ends in "0.jpg" (any letter case) never
// removes a stored picture. A failure (under kTitle) does not stop the
// routine: the result holds each one in order, for the screen to show once.
// StoreImage: for a key whose number is above 0 and a chosen file other than
// the key's own picture, the key's picture goes and the chosen file is
// copied in its place when it exists.
WriteResult StoreImage(const Session& session, const QString& key, const QString& chosen);
// SaveImage: for a key after "0" (as text) and a chosen file other than the
// key's own picture, the chosen file is copied to the key's picture and the
// picture of the previous key (not 0, not the key itself) goes.
WriteResult SaveImage(const Session& session, const QString& key, const QString& chosen,
                      long long previousKey);

}  // namespace photos
}  // namespace hal
