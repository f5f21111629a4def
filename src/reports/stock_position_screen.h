// The stock position report window (RptStkPosTree, "Stock Position Report")
// on the report selector frame, and its list window (LVWStkPos).
#pragma once

#include <QDate>

#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"
#include "reports/stock_position.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace hal {

class RptStkPosTree : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptStkPosTree(Session& session, QWidget* parent = nullptr);

    long long lngStkPosId() const { return runId_; }
    StockPositionRequest request() const;

    QRadioButton* optStk[6];
    QComboBox* CboComp;
    QLineEdit* TxtQty;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void optionsChanged();
};

// The list window over a run: the run's rows as of the as-on date.
ReportListWindow* newStockPositionList(Session& session, const QList<StockPositionRow>& rows,
                                       const QDate& asOn);

}  // namespace hal
