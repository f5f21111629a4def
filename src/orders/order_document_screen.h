// The order kind's row for the document controller: its numbering read
// from the store, the texts of its questions and series ends, and its
// guards in their order (the edit/delete password, the refusals of an edit
// and of a delete, the consumed offers) and the delete itself. A read's
// failure and a guard's refusal are shown on the prompter at once, so that
// the window's messages keep their order; the row is therefore the
// window's side, beside the order window.
#pragma once

#include <QString>
#include <functional>

#include "orders/order_kind.h"
#include "trade/document_controller.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::orders {

// `status` gives the status of the order shown (SttsId), which an edit's
// refusal reads.
DocumentKind orderDocumentKind(Session& session, Prompter& prompter, const OrderKind& kind,
                               std::function<QString()> status);

}  // namespace hal::orders
