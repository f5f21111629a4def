// "Product Master": the company's main groups, sub groups and products as a
// tree with their totals, and every command of the product masters.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "masters/product_tree.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;
class FrmProductMaster;

// The windows the tree opens that live elsewhere: the product window (add
// when blnAdd, else edit product intId; answers blnAddOk), the rate and tax
// screens of product intId, and the product search (answers the chosen
// product's id, 0 when cancelled). The program sets them when it registers
// those windows; until then the commands say the window is not available.
struct ProductTreeWindows {
    std::function<bool(FrmProductMaster&)> productWindow;
    std::function<void(FrmProductMaster&)> rateWindow;
    std::function<void(FrmProductMaster&)> taxWindow;
    std::function<long long(FrmProductMaster&)> productSearch;
};
void setProductTreeWindows(const ProductTreeWindows& windows);
const ProductTreeWindows& productTreeWindows();

class FrmProductMaster : public QWidget {
    Q_OBJECT
  public:
    explicit FrmProductMaster(Session& session, QWidget* parent = nullptr);

    // Rebuilds the whole tree and the totals from the masters file.
    void PopTView();

    Session& session() { return session_; }

    // The protocol with the dialogs.
    bool blnAdd = false;
    bool blnAddOk = false;
    long long intId = 0;
    // The sub group a new product goes into, and the code proposed for it.
    long long intGroupId = 0;
    QString strNextCode;

    QTreeWidget* TView1;
    QLabel* lblMnGr;
    QLabel* lblSubGr;
    QLabel* lblPrd;
    std::array<QPushButton*, kTreeButtonCount> buttons{};
    QPushButton* cmdSearch;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

  private:
    void nodeChanged();
    QString selectedKey() const;
    QTreeWidgetItem* findNode(const QString& key) const;
    enum class NodeOpen { Opened, Closed };
    void rebuild(const QString& selectKey, NodeOpen open = NodeOpen::Opened);
    void afterDialog(const QString& selectKey, NodeOpen open = NodeOpen::Opened);
    bool allowed(TreeButton command);
    void setButtons(const TreeButtonStates& states);
    void notAvailable();

    void CmdMAdd_Click();
    void CmdMEdit_Click();
    void CmdMDelete_Click();
    void CmdAdd_Click();
    void CmdEdit_Click();
    void CmdDelete_Click();
    void CmdPAdd_Click();
    void CmdpEdit_Click();
    void CmdpDelete_Click();
    void CmdRate_Click();
    void CmdTax_Click();
    void cmdSearch_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    Session& session_;
    QChar selection_;  // kind letter of the selected node; null for the root or none
};

}  // namespace hal
