// The one message of a failed document save, for the caller to show once:
// what every document and voucher save tells its user.
#pragma once

#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {

inline const QString kTitleSaveLater = QStringLiteral("Help message - Save bill after some time");

// A rule's refusal (under refusalTitle), a record deleted meanwhile, the
// network conflict, a report of its own, a full disk, a data folder that
// cannot be written or a damaged file with what to do (troubleMessage), or
// the error followed by "Please save this bill after some time.". Nothing
// when ok.
// A failure whose cause the clerk can put right, told with its cause and
// what to do instead of a wait that would not help (troubleMessage): a full
// disk, a data folder or file that cannot be written, a damaged file.
// Nothing for any other failure.
std::optional<UserMessage> SaveTroubleMessage(const DbError& e);

std::optional<UserMessage> SaveFailureMessage(
    const WriteResult& st, const QString& refusalTitle = QStringLiteral("Validation Message"));

// How a failed save of a master (an account, dated rates) is told: a
// refusal under "Validation message", a busy or locked file with the
// network-conflict message alone, anything else with the error and, after
// `adviceBreak` (two line breaks unless the window gives its own), the advice
// to save again later.
UserMessage MasterSaveFailure(const WriteResult& result,
                              const QString& adviceBreak = QStringLiteral("\n\n"));

}  // namespace hal
