// "Security System Options", the user list "User Master" and its entry dialog
// "Add/Edit User Entry".
#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class MenuDispatcher;
class Session;

class frmSecOpts : public QWidget {
    Q_OBJECT
  public:
    explicit frmSecOpts(Session& session, QWidget* parent = nullptr);
    QRadioButton* optUsrMst;
    QRadioButton* optUsrRight;
    QRadioButton* optChngPwd;
    QPushButton* cmdNext;
    QPushButton* cmdClose;

  public Q_SLOTS:
    void cmdNext_Click();

  private:
    Session& session_;
};

class frmUserMaster : public QWidget {
    Q_OBJECT
  public:
    explicit frmUserMaster(Session& session, QWidget* parent = nullptr);
    QTreeWidget* lvwTermMst;
    QPushButton* Command1[5];
    QLabel* lblTermId;  // the id of the user to edit, "" for a new one

    void FillList();
    // New (edit false) or Edit of the selected user: the entry dialog, modally.
    void openEntry(bool edit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
};

class frmUserEntry : public QDialog {
    Q_OBJECT
  public:
    // userId 0: a new user.
    frmUserEntry(Session& session, int userId, QWidget* parent = nullptr);
    QLineEdit* txtCode;
    QLineEdit* TxtName;
    QLineEdit* txtSName;
    QLineEdit* txtPass;
    QLineEdit* txtConfirmPass;
    QPushButton* Command1[2];
    QLabel* lblTerm1Id;

  public Q_SLOTS:
    void save();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    int userId_;
};

// Registers frmSecOpts, frmUserMaster and UserMngHalc with the menu dispatcher.
void registerUserScreens(MenuDispatcher& dispatcher);

}  // namespace hal
