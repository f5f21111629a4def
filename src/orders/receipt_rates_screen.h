// "Update Rate in GRN Non": the rates of the goods receipt notes for
// non-returnable goods, or of the receipts from production, taken from the
// newest purchase orders (the data-management launcher's fifth button).
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {
class Session;
}

namespace hal::orders {

class FrmUpdateRateGRN : public QWidget {
    Q_OBJECT
  public:
    explicit FrmUpdateRateGRN(Session& session, QWidget* parent = nullptr);

    // Runs the update for the chosen kind; nothing when none is chosen.
    void cmdUpdate_Click();

    QLabel* lblHead;
    QRadioButton *optGRNNonRet, *optRPRD;
    QPushButton *cmdUpdate, *cmdClose;
    QProgressBar *ProgUpdate, *ProgressBar1;

  private:
    void resetBars();

    Session& session_;
};

}  // namespace hal::orders
