// The dispatch note's line entry where it differs from the challans': what
// a product chosen by name or by code puts on its line. Quantities, rates,
// amounts, the stock test and the row check are the challan line model's,
// by the kind's row (`ChallanKind::dispatch`).
#pragma once

#include <QDate>
#include <QString>

#include "inventory/challan.h"
#include "inventory/dispatch_note.h"
#include "inventory/goods_note_lookups.h"

namespace hal {
class Session;
}

namespace hal::inventory {

// A product put on line `row`. By name: the name as typed, the master's code
// and default unit, the kind's quantity of a new line, the party's sales rate
// of the note's date (else the general one; 0.00 without any) and the amount
// of that quantity. By code: the code as typed, the master's name and unit;
// quantity, rate and amount stay as they were. A product put on the last row
// gets an entry row after it.
void putDispatchProduct(const Session& session, const DispatchNoteKind& kind, ChallanLines& lines,
                        int row, const GoodsProduct& product, const QString& typed, bool byCode,
                        const QDate& date, long long partyId);

}  // namespace hal::inventory
