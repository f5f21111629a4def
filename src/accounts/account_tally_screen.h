// The "Drill Down" window: the account groups, the accounts of a group and
// the months of an account, one list at a time, Enter going a level down
// and Esc a level up.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class frmActTally : public QWidget {
    Q_OBJECT
  public:
    explicit frmActTally(Session& session, QWidget* parent = nullptr);
    ~frmActTally() override;

    // The window on the accounts of a group, or on the months of an account.
    static frmActTally* forGroup(Session& session, long long grpId);
    static frmActTally* forAccount(Session& session, long long actId);

    QLineEdit* txtAct;  // hidden: "GRP", "ACT" or "YER", the level the window opens at
    long long actGrpId = 0;
    long long actId = 0;

    QLabel* lblGrp;
    QLabel* lblAct;
    QLabel* PicMsg;
    QTreeWidget* lwActGrp;
    QTreeWidget* lwAct;
    QTreeWidget* lwYear;
    QPushButton* cmdClose;

    // Shows the level txtAct names.
    Q_INVOKABLE void DecideDisp();
    void ShowGrp();
    void ShowAct();
    void ShowYear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showOnly(QTreeWidget* list);
    Session& session_;
};

}  // namespace hal
