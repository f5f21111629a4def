// The one message of a failed document save, for the caller to show once:
// what every document and voucher save tells its user.
#pragma once

#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {

inline const QString kTitleSaveLater = QStringLiteral("Help message - Save bill after some time");

// A rule's refusal (under refusalTitle), a record deleted meanwhile, the
// network conflict, a report of its own, or the error followed by "Please
// save this bill after some time.". Nothing when ok.
std::optional<UserMessage> SaveFailureMessage(
    const WriteResult& st, const QString& refusalTitle = QStringLiteral("Validation Message"));

}  // namespace hal
