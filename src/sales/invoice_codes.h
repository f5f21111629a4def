// Entry of a line by code: the label code of a packed pack (the company's
// code file) or a product's own code, typed or scanned into the code column.
// Scanning a code that already stands on another line counts one more pack
// there instead of starting a new line.
#pragma once

#include <QString>

#include "sales/invoice_lookups.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::sales {

// What the code column made of the text.
enum class CodeEntry {
    Refused,   // a message was shown; the editor keeps its text
    Cleared,   // an empty code: the line's code and name are gone (a line
               // above the empty last row is removed)
    Repeated,  // one more pack on the line that has the code; `text` is emptied
    Filled,    // the line holds the product and is computed
};

// The entry routine of the code column on line `row` (n + 1: the empty last
// row). `text` is the editor's text; the line's code becomes the text as
// typed. What it tells (a read it did without, the model's computing) is
// in `told` in order; a refusal is its failure.
CodeEntry EnterProductCode(const Session& session, InvoiceModel& model, int row, QString& text,
                           const LineContext& ctx, WriteResult& told);

// The amount a line comes to before it is computed: the base on which an
// excise held as an amount is turned into a rate.
double preliminaryLineAmount(const InvoiceLine& l, const InvoiceSettings& s);

}  // namespace hal::sales
