// The bank stock statement window (rptBnkStkSt, "Bank Stock Statement") on
// the report selector frame: the period, the groups, the supplier, the
// closing-stock options and the rate with its mark-up; it prints, it has no
// list window.
#pragma once

#include "reports/bank_stock.h"
#include "reports/report_kinds_screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hal {

class rptBnkStkSt : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptBnkStkSt(Session& session, QWidget* parent = nullptr);

    long long runNumber() const { return runId_; }
    BankStockRequest request() const;

    QRadioButton* optStk[3];
    QCheckBox* chRate;
    QGroupBox* FrVal;
    QRadioButton* OptVal[5];
    QLineEdit* txtRate;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void rateChanged();
};

}  // namespace hal
