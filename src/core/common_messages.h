// Messages that screens of every subsystem show in the same words.
#pragma once

#include <QString>

namespace hal {

// Said by a menu item, button or hook whose screen is not built yet.
inline const QString kScreenNotAvailableMessage =
    QStringLiteral("This screen is not available in this version.");

}  // namespace hal
