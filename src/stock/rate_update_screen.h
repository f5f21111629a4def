// "Rate Update Utility": revalues the lines of issues to production or of
// dispatches for process at the weighted-average rate of their day.
#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class FrmRateUpdatVOK : public QWidget {
    Q_OBJECT
  public:
    explicit FrmRateUpdatVOK(Session& session, QWidget* parent = nullptr);

    void CmdUpdate_Click();
    void CmdClose_Click();

    QRadioButton *optIus, *optGDNProc, *OptOverWrite, *OptSkip;
    QProgressBar* ProgUpdate;
    QPushButton *CmdUpdate, *CmdClose;

  private:
    Session& session_;
};

}  // namespace hal
