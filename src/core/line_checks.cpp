#include "core/line_checks.h"

#include "core/positional_text.h"
#include "platform/prompter.h"

namespace hal {

bool HeaderQtyAllows(const QString& headerQty, double linesTotal, Prompter& prompter) {
    const QString header = headerQty.trimmed();
    if (header.isEmpty() || header == QLatin1String("0.00")) return true;
    if (linesTotal <= postext::valueOf(header)) return true;
    prompter.message(kHeaderQtyMessage, kAppTitle);
    return false;
}

}  // namespace hal
