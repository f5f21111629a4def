// "Recalculate Weighted Average Rates": rebuilds the selected company's
// daily weighted-average rates from the year's stock lines.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace hal {

class Session;

class frmRecalWTR : public QWidget {
    Q_OBJECT
  public:
    explicit frmRecalWTR(Session& session, QWidget* parent = nullptr);

    // Start: rebuilds the rates, then says so and closes. A year without
    // stock lines changes nothing and the screen stays; a failure is shown
    // and the old rates stay.
    void cmdStart_Click();

  private:
    Session& session_;
    QLabel* Label1_;
    QProgressBar* pg_;
    QPushButton* cmdStart_;
};

}  // namespace hal
