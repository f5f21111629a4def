// "Bill Wise Account Adjustment" (FrmBilAdjAct): one party's open debit and
// credit items side by side, matched by hand, the bills that carry
// adjustments with their detail, and the reset of the party's items.
#pragma once

#include <QWidget>

#include "accounts/bill_account_adjust.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;

class FrmBilAdjAct : public QWidget {
    Q_OBJECT
  public:
    explicit FrmBilAdjAct(Session& session, QWidget* parent = nullptr);

    QComboBox* CboParty;
    QLineEdit* TxtParty;
    QPushButton* cmdShow;
    QTreeWidget* LUnAdDr;
    QTreeWidget* LUnAdCr;
    QTreeWidget* LToAd;
    QTreeWidget* LAdj;
    QLabel* lblTotDr;
    QLabel* lblTotCr;
    QPushButton* CmdAdjust;
    QPushButton* CmdRemove;
    QPushButton* cmdReset;
    QPushButton* CmdClose;
    QLineEdit* TxtDr;    // the amount editor over "Unadjusted Debit"
    QLineEdit* txtGrid;  // the amount editor over "Unadjusted Credit"

    bool CboParty_Validate();
    bool TxtParty_Validate();
    void CmdAdjust_Click();
    void CmdRemove_Click();
    void CmdReset_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Side { None, Debit, Credit };
    void LoadOpenItems(long long party);
    void fillList(QTreeWidget* list, const QList<OpenItemRow>& rows);
    void RefreshTotals();
    void itemChecked(QTreeWidget* list, QTreeWidgetItem* item);
    void ShowAdjustments();
    bool openEditor(QTreeWidget* list, int key);
    void commitEditor(QLineEdit* editor);
    void hideEditors();
    QList<AdjustingItem> ticked(QTreeWidget* list) const;
    bool partyFound(long long id, bool byName);

    Session& session_;
    long long loadedParty_ = 0;
    QString loadedName_, loadedCode_;  // as the boxes showed them when it was loaded
    long long lastLookedUp_ = 0;
    Side target_ = Side::None;
    QTreeWidgetItem* targetItem_ = nullptr;
    QTreeWidgetItem* editedItem_ = nullptr;
    bool removeBills_ = false;
    bool removeSingles_ = false;
    bool filling_ = false;
};

}  // namespace hal
