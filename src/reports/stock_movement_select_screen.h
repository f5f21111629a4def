// The stock movement selector with physical stock (rptStkMntTreeSel, "Stock
// Movement Report"): the ticked groups or the products picked through
// "Advance ...", a source, a closing-stock filter, a value method, and the
// run shown in the stock movement list windows or printed through the
// movement templates or the physical-stock template.
#pragma once

#include "reports/product_pick.h"
#include "reports/report_kinds_screen.h"
#include "reports/stock_movement.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hal {

class rptStkMntTreeSel : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptStkMntTreeSel(Session& session, QWidget* parent = nullptr);

    long long lngStkMntId() const { return runId_; }
    const ProductPickList& picks() const { return picks_; }
    StockMovementRequest request() const;

    QRadioButton* optStk[4];
    QComboBox* CboComp;
    QLineEdit* TxtQty;
    QRadioButton* OptDetail;
    QRadioButton* OptSimple;
    QCheckBox* chRate;
    QGroupBox* FrVal;
    QRadioButton* OptVal[5];
    QCheckBox* chkPhyStk;
    QPushButton* CmdAdv;

    // Takes the ids picked in the multi-product search ("id,id").
    void takePicks(const QString& picks);
    void CmdAdv_Click();

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
    void nodeTickedByHand(QTreeWidgetItem* node) override;

  private:
    void optionsChanged();

    ProductPickList picks_;
};

}  // namespace hal
