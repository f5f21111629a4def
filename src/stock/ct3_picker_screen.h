// "CT3 NO Selection" (FrmSelCT3): the modal picker with which a sales invoice
// line takes the CT-3 certificate its quantity is removed under.
#pragma once

#include <QDialog>

#include "stock/ct3_picker.h"

class QTreeWidget;

namespace hal {

class Session;

class FrmSelCT3 : public QDialog {
    Q_OBJECT
  public:
    FrmSelCT3(Session& session, long long prdId, QWidget* parent = nullptr);

    // The product listed; then the product of the row last taken.
    long long lngSrchPrdId = 0;
    // The stock text of the row last taken.
    QString strSrchCT3Stock;

    QTreeWidget* lvwRNSel;

    // What Enter or Esc answered (empty until then, and after Esc).
    const excise::Ct3Pick& answer() const { return answer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void take(int row);

    excise::Ct3Choice choice_;
    excise::Ct3Pick answer_;
};

// Opens the picker for the product and answers the choice.
excise::Ct3Pick pickCt3(Session& session, long long prdId, QWidget* parent);

}  // namespace hal
