// The stock valuation window (RptStkVal) and the fast, slow and non-moving
// items windows (RptFstMovItm, RptSlwMovItm, RptNonMovItm): one window on
// the report selector frame with the product group ("All" or one group) and
// the valuation method, printing through one template.
#pragma once

#include "reports/report_kinds_screen.h"
#include "reports/stock_value.h"

class QComboBox;
class QRadioButton;

namespace hal {

class StockValueWindow : public ReportSelectorFrame {
    Q_OBJECT
  public:
    StockValueWindow(Session& session, StockValueReport report, QWidget* parent = nullptr);

    StockValueRequest request() const;
    long long runNumber() const { return runId_; }

    QRadioButton* OptPrd[2];
    QComboBox* cmbPrdGrp;
    QList<QRadioButton*> OptVal;

    // Leaving the group box: "Product Group Name not found." keeps the focus.
    bool cmbPrdGrp_Validate();

  protected:
    bool checkOptions() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    StockValueReport report_;
    long long groupId_ = 0;
};

// The window's form name by report.
QString StockValueFormName(StockValueReport report);

}  // namespace hal
