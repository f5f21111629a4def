// The form in which the master saves compare names and codes.
#pragma once

#include <QString>

namespace hal {

namespace masters {

// The upper-cased, trimmed form in which master names and codes are compared.
inline QString compareForm(const QString& text) {
    return text.trimmed().toUpper();
}

}  // namespace masters
}  // namespace hal
