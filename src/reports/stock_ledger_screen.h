// The stock ledger windows: a product by name, by code or through "&Advance
// Search", a period, and its ledger on the screen, the printer or in a file.
#pragma once

#include "reports/report_frame_screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class RptStockLedger : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptStockLedger(Session& session, QWidget* parent = nullptr);

    QComboBox* cboProduct;
    QLineEdit* txtPrdId;  // its tag holds the chosen product's id
    QPushButton* cmdAdvSrchPrd;

    // The chosen product; 0 for none.
    long long productId() const;

    bool CboProduct_Validate();
    bool txtPrdId_Validate();
    void cmdAdvSrchPrd_Click();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void showProduct(long long prdId);
};

// The ledger of every product of the ticked groups, one report per opening.
class RptStkLdgrTree : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptStkLdgrTree(Session& session, QWidget* parent = nullptr);

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

}  // namespace hal
