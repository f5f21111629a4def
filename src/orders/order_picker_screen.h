// The one list dialog of the four order pickers (frmSearchSO,
// frmSrchOrder, frmSearchSch, frmSearchSPOA), on the shared search picker:
// the rows of its kind in its query's order, "&Ok" answering the row last
// clicked or walked to by the keys (the first listed when none was chosen),
// "&Cancel" 0; a heading sorts by its column, the date by the hidden date.
#pragma once

#include "orders/order_pickers.h"
#include "platform/doc_search_screen.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::orders {

class OrderPickerDialog : public frmSearchDoc {
    Q_OBJECT
  public:
    OrderPickerDialog(Session& session, OrderPicker picker, int docId, Prompter& prompter,
                      QWidget* parent = nullptr);
    // Shows the dialog modally; the chosen id, 0 for none.
    static long long pick(Session& session, OrderPicker picker, int docId, Prompter& prompter,
                          QWidget* parent);

  private:
    OrderPickerDialog(const PickerDesign& design, const QList<SearchPickRow>& rows,
                      Prompter& prompter, QWidget* parent);
};

}  // namespace hal::orders
