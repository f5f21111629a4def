// Message titles of the master screens, spelled as the screens show them.
#pragma once

#include <QString>

namespace hal::masters {

// Titles that differ only in capitals are separate constants, so that a screen keeps its exact
// spelling: kTitleValidationLower and kTitleFileMissing differ just in the "m" of "message". Being
// inline, each constant is one object shared by the sources that include it.
inline const QString kTitleValidationLower = QStringLiteral("validation message");
inline const QString kTitleValidationCapital = QStringLiteral("Validation Message");
inline const QString kTitleMessage = QStringLiteral("Message");
inline const QString kTitleConfirm = QStringLiteral("Confirmation message");
inline const QString kTitleConfirmCapital = QStringLiteral("Confirmation Message");
inline const QString kTitleFileMissing = QStringLiteral("validation Message");

inline const QString kAreYouSureDelete = QStringLiteral("Are you sure you want to delete?");
inline const QString kInUseMessage =
    QStringLiteral("Can't Delete. Some Tranactions are using this entry.");

}  // namespace hal::masters
