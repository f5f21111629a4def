// "User Rights": the menu items a company user is granted, and the user's
// password.
#pragma once

#include <QWidget>

#include "shell/rights_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;

class UserMngHalc : public QWidget {
    Q_OBJECT
  public:
    explicit UserMngHalc(Session& session, QWidget* parent = nullptr);
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLabel* Label1;
    QLabel* Label2;
    QTreeWidget* TreeView1;
    QPushButton* cmdLoadRights;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // The id of the user picked, 0 for none.
    int userId() const;
    const RightsTree& rights() const { return tree_; }
    // Clears the ticks of the node's siblings (by tag) from the position
    // fromPosition (1 the first node of the tree) on.
    void UncheckSiblingNodes(QTreeWidgetItem* node, int fromPosition);

  public Q_SLOTS:
    void cmdLoadRights_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

  private:
    void fillUsers();
    void setEditing(bool editing);
    void showTree();
    void itemChanged(QTreeWidgetItem* item, int column);
    void syncTicks();
    Session& session_;
    RightsTree tree_;
    QList<QTreeWidgetItem*> items_;  // by node index
    bool syncing_ = false;
};

}  // namespace hal
