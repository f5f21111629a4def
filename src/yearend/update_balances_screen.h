// "Update Next Year Balances": carries the selected year's closing balances,
// stock and pending link offers once more into its next year, after late
// entries in the selected year.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class FrmUpBalStk : public QWidget {
    Q_OBJECT
  public:
    explicit FrmUpBalStk(Session& session, QWidget* parent = nullptr);

    QCheckBox* chActBal;
    QCheckBox* chPrdStk;
    QCheckBox* ChkLink;
    QRadioButton* OptVal[7];
    QLabel* lblMessage;
    QProgressBar* PrgBar;
    QProgressBar* pgd;
    QPushButton* cmdUpdate;
    QPushButton* cmdClose;

  public Q_SLOTS:
    void cmdUpdate_Click();

  private:
    Session& session_;
};

}  // namespace hal
