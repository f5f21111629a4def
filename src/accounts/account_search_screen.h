// The two modal search lists, "Search Accounts" (frmSrchAct) and "Search
// Account Group" (frmSrchActGrp). Each answers by writing the chosen id into
// its caller's id label, or, when closed, by clearing the caller's id, name
// and code; the caller then loads the row itself.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class AccountSearchList : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Accounts, Groups };
    AccountSearchList(Session& session, Kind kind, QLabel* callerId, QLineEdit* callerName,
                      QLineEdit* callerCode, QWidget* parent = nullptr);

    QTreeWidget* lvS;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // Close, Escape and the close box: the caller's id, name and code are cleared.
    void reject() override;

  private:
    void select();
    QLabel* callerId_;
    QLineEdit* callerName_;
    QLineEdit* callerCode_;
};

}  // namespace hal
