// What the lines of a trade document (the sales invoice, the purchase bill)
// take alike from their cells: a unit and a packing method through the
// product column, and a tax type from the document's list of types. Each works on
// any line that holds the fields by these names.
#pragma once

#include <QHash>
#include <QString>

#include "masters/product_lookup.h"
#include "platform/write_result.h"
#include "trade/product_column.h"

namespace hal {

class Session;

// What a look-up found, written into the line's text and id: nothing
// typed empties both; a refusal leaves them and is the result's failure,
// after a read that failed (a note).
inline WriteResult takeLooked(const Looked& found, const QString& text, QString& lineText,
                              long long& lineId) {
    WriteResult st;
    st.noteFailure(found.read);
    if (found.refusal) {
        st.fail(found.refusal->message);
        return st;
    }
    const bool typed = !text.trimmed().isEmpty();
    lineText = typed ? text : QString();
    lineId = typed ? found.id : 0;
    return st;
}

// The unit or the packing method typed in the column's cell: none empties
// the line's; one the master does not hold is refused.
template <class Line>
WriteResult takeLineCell(const Session& session, const ProductColumn& products, int column, Line& l,
                         const QString& text) {
    const Looked found = products.resolve(session, column, text);
    return products.cellAt(column) == ProductCell::Pack
               ? takeLooked(found, text, l.packMethod, l.packId)
               : takeLooked(found, text, l.unit, l.unitId);
}

// The tax type chosen from the document's list of types (by their ids); a
// text not in the list leaves the line without one.
template <class Line>
void takeLineTaxType(Line& l, const QString& text, const QHash<QString, int>& types) {
    l.taxType = types.contains(text) ? text : QString();
    l.taxTypeId = types.value(text, 0);
}

}  // namespace hal
