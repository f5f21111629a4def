// The daily stock account's window, opened from the excise options: a
// product by code or name (none: all products), a period of the year and
// the account on the screen, the printer or in a file; Ok stays usable for
// further runs.
#pragma once

#include "reports/report_kinds_screen.h"

class QComboBox;
class QLineEdit;

namespace hal {

class ReportProductBoxes;

class RptDailyStock : public ReportSelectorFrame {
    Q_OBJECT
    Q_PROPERTY(bool bSales MEMBER bSales)
  public:
    explicit RptDailyStock(Session& session, QWidget* parent = nullptr);

    QLineEdit* txtPrdCode;
    QComboBox* cboProduct;
    // Set by the excise options before the window shows.
    bool bSales = false;

    // The chosen product; 0 for all products.
    long long productId() const;

    bool TxtPrdCode_Validate();
    bool CboProduct_Validate();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    bool validatePeriod();
    ReportProductBoxes* product_;
};

}  // namespace hal
