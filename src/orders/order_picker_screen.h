// The one list dialog of the four order pickers (frmSearchSO,
// frmSrchOrder, frmSearchSch, frmSearchSPOA): the rows of its kind, "&Ok"
// answering the chosen row's id (the first listed when none was chosen),
// "&Cancel" 0; a heading sorts by its column, the date by the hidden date.
#pragma once

#include <QDialog>

#include "orders/order_pickers.h"

class QPushButton;
class QTreeWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::orders {

class OrderPickerDialog : public QDialog {
    Q_OBJECT
  public:
    OrderPickerDialog(Session& session, OrderPicker picker, int docId, Prompter& prompter,
                      QWidget* parent = nullptr);
    // Shows the dialog modally; the chosen id, 0 for none.
    static long long pick(Session& session, OrderPicker picker, int docId, Prompter& prompter,
                          QWidget* parent);

    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    long long lngSrchId = 0;  // the answer once a button closed the dialog

  private:
    void choose();
    long long answer_ = 0;
    int idColumn_ = 0;
};

}  // namespace hal::orders
