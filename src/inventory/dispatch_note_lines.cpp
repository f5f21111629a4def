/*
 * Fills a dispatch-note line from a chosen product, adding quantity, rate and amount when it was
 * chosen by name.
 */
#include "inventory/dispatch_note_lines.h"

#include "core/positional_text.h"
#include "core/values.h"
#include "inventory/challan_lookups.h"
#include "printing/product_rates.h"

namespace hal::inventory {

void putDispatchProduct(const Session& session, const DispatchNoteKind& kind, ChallanLines& lines,
                        int row, const GoodsProduct& p, const QString& typed, bool byCode,
                        const QDate& date, long long partyId) {
    const ChallanColumns& c = lines.col();
    putLineProduct(lines, row, p, typed, byCode);
    // A product entered by code skips this block, so its quantity, rate and amount are not set
    // here.
    if (!byCode) {
        const double rate = GetProductRate(session, date, p.prdId, partyId, kRateSales);
        lines.setCell(row, c.qty, kind.quantityOfNewLine);
        lines.setCell(row, c.rate, FormatAmount(rate, 2));
        // Uses the rate as fetched, not its formatted text.
        lines.setCell(row, c.amount,
                      FormatAmount(postext::valueOf(kind.quantityOfNewLine) * rate, 2));
    }
    lines.keepEntryRow();
}

}  // namespace hal::inventory
