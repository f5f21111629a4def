// The stock ledger windows: a product by name, by code or through "&Advance
// Search", a period, and its ledger on the screen, the printer or in a file;
// the ledgers of ticked groups and of a party's goods, and the date-wise
// movement of ticked products.
#pragma once

#include "reports/report_kinds_screen.h"
#include "reports/stock_ledger.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

// A ledger's template run to the screen's preview, the printer or its file,
// telling the user where a file went.
void presentLedgerRun(ReportRunSettings run, const PrintOutput& output);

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
    // A window of another row that chooses a product the same way.
    RptStockLedger(Session& session, const QString& formName, QWidget* parent);
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void showProduct(long long prdId);
};

// The ledger of one party's goods: all products moved with it, or one.
class RptStkLdgParty : public RptStockLedger {
    Q_OBJECT
  public:
    explicit RptStkLdgParty(Session& session, QWidget* parent = nullptr);

    QLineEdit* TxtParty;  // the party's code; its tag holds the chosen party's id
    QComboBox* CmbParty;
    QRadioButton* OptPrd[2];  // "All", "Selected"

    long long partyId() const;
    bool TxtParty_Validate();
    bool CmbParty_Validate();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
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

// The date-wise stock movement of the ticked products over any period, one
// report per opening.
class rptStkMntDtPrd : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptStkMntDtPrd(Session& session, QWidget* parent = nullptr);

    QTreeWidget* lvwProducts;  // columns code, name and the hidden id
    QCheckBox* chkSelAll;

    // The ticked products, in list order.
    QList<DateWiseProduct> checkedProducts() const;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

}  // namespace hal
