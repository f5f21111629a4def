// The part of a kind's row that the trade documents (the sales invoice, the
// purchase bill) share: their numbers and series in the document store,
// "Search Bill" for an empty series, the edit-delete password, offers
// consumed by later documents and "Are you sure to Quit?".
#pragma once

#include <QStringList>
#include <functional>

#include "trade/document_controller.h"

namespace hal {

class Session;

// Fields a kind's settings show or hide, by their names; a list of them
// applies in its order, a later entry over an earlier one.
struct FieldsShown {
    QStringList names;
    bool shown = true;
};

inline const QString kTradeQuitQuestion = QStringLiteral("Are you sure to Quit?");

// `docId` reads the kind at the time of asking: a window may change it. The
// prompter asks the edit-delete password; a failed look-up of a number, a
// document or a consumed offer goes to the hook's `told`.
DocumentKind tradeDocumentKind(Session& session, Prompter& prompter, std::function<int()> docId);

}  // namespace hal
