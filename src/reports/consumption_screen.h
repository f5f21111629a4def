// "Consumption Report": the material issued to production and dispatched for
// process in a period, of every product or one, at its weighted-average
// rate, printed in detail or as a summary.
#pragma once

#include "reports/report_kinds_screen.h"

class QComboBox;
class QRadioButton;

namespace hal {

class RptCons : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptCons(Session& session, QWidget* parent = nullptr);
    QRadioButton* OptAll;
    QRadioButton* OptSelected;
    QComboBox* CmbSelected;  // its tag holds the chosen product's id
    QRadioButton* optDet;
    QRadioButton* optSum;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

}  // namespace hal
