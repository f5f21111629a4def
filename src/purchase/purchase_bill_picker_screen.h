// "Select Purchase Bill" (frmSelPurBill): the modal list of the purchase
// bills' lines that a trading sale picks its duty from. Ok answers the
// selected line, Cancel answers zeros, and closing the window otherwise
// answers nothing, so that the sales invoice keeps the bill it had.
#pragma once

#include <QDialog>
#include <optional>

#include "sales/invoice_link_load.h"

class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class frmSelPurBill : public QDialog {
    Q_OBJECT
  public:
    explicit frmSelPurBill(Session& session, QWidget* parent = nullptr);

    // The answer once the window closed.
    const std::optional<sales::PurchaseBillChoice>& answer() const { return answer_; }

    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;      // cmdDoc(0)
    QPushButton* cmdCancel;  // cmdDoc(1)

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fill();
    void takeSelected();

    Session& session_;
    bool filled_ = false;
    sales::PurchaseBillChoice current_;
    std::optional<sales::PurchaseBillChoice> answer_;
};

// Makes frmSelPurBill the picker of the sales invoice's "Select Purchase Bill".
void registerPurchaseBillPicker();

}  // namespace hal
