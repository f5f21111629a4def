/*
 * Resolves the text a clerk leaves in a product column to a master's id or a refusal, and reports
 * the refusal. resolve picks the look-up by the cell kind cellAt gives; a caller hands the result
 * to lookedOrTold, which answers whether the text stands.
 */
#include "trade/product_column.h"

#include "platform/prompter.h"

namespace hal {

ProductCell ProductColumn::cellAt(int column) const {
    // A column the grid lacks is -1 as well, so without this test a column of -1 would match the
    // first cell the grid lacks.
    if (column < 0) return ProductCell::None;
    if (column == code) return ProductCell::Code;
    if (column == name) return ProductCell::Name;
    if (column == unit) return ProductCell::Unit;
    if (column == pack) return ProductCell::Pack;
    return ProductCell::None;
}

Looked ProductColumn::resolve(const Session& session, int column, const QString& text) const {
    switch (cellAt(column)) {
        case ProductCell::Code: {
            Looked found = lookProductByCode(session, text);
            if (found.refusal && codeRefusedAsName &&
                found.refusal->message.text == kNoProductWithCode)
                found.refusal->message = {productNotFoundMessage(text, typedBreak),
                                          kTitleInformative, MsgIcon::Information};
            if (found.refusal && codeRefusedSilently &&
                found.refusal->message.text == kNoProductWithCode)
                found.refusal->message = {};
            return found;
        }
        case ProductCell::Name:
            return lookProductByName(session, text, typedBreak);
        case ProductCell::Unit:
            return lookUnit(session, text, typedBreak, unitMatch);
        case ProductCell::Pack:
            return lookPack(session, text, packAsTyped);
        case ProductCell::None:
            break;
    }
    return {};
}

bool lookedOrTold(const Looked& found, Prompter& prompter) {
    if (!found.read || !found.read.notes.isEmpty()) found.read.show(prompter);
    if (!found.refusal) return true;
    // An empty text is the silent refusal made by resolve: nothing is shown, but the answer is
    // still false.
    if (!found.refusal->message.text.isEmpty()) found.refusal->message.showOn(prompter);
    return false;
}

}  // namespace hal
