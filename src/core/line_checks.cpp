/*
 * Compares the sum of a document's line quantities with the quantity typed in its header and
 * reports an excess.
 */
#include "core/line_checks.h"

#include "core/positional_text.h"
#include "platform/prompter.h"

namespace hal {

WriteResult HeaderQtyAllows(const QString& headerQty, double linesTotal) {
    WriteResult st;
    const QString header = headerQty.trimmed();
    if (header.isEmpty() || header == QLatin1String("0.00")) return st;
    // A sum equal to the header's quantity passes.
    if (linesTotal > postext::valueOf(header))
        st.fail(UserMessage{kHeaderQtyMessage, kAppTitle, MsgIcon::None});
    return st;
}

}  // namespace hal
