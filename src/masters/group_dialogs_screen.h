// The dialogs of the product tree that add and edit a main group
// ("Add/Edit Main Group Master") and a sub group ("Add/Edit Product Group
// Master"). Each shows the proposed code of a new row and saves on "&Save".
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class FrmMGroupAddMaster : public QDialog {
    Q_OBJECT
  public:
    // id 0: a new main group; otherwise the main group to edit.
    FrmMGroupAddMaster(Session& session, long long id, QWidget* parent = nullptr);

    QLineEdit* TxtName;
    QLineEdit* txtCode;
    QLineEdit* TxtRemark;
    QPushButton* CmdSave;
    QPushButton* CmdCancel;

  private:
    void TxtNameChange();
    void CmdSave_Click();
    Session& session_;
    long long id_;
};

class frmAddPrdGrp : public QDialog {
    Q_OBJECT
  public:
    // id 0: a new sub group under mainId; otherwise the sub group to edit.
    frmAddPrdGrp(Session& session, long long id, long long mainId, QWidget* parent = nullptr);

    QComboBox* CboGroup;
    QLineEdit* TxtName;
    QLineEdit* txtCode;
    QLineEdit* TxtRemark;
    QPushButton* CmdSave;
    QPushButton* CmdCancel;

  private:
    void TxtDisplay();
    void CmdSave_Click();
    Session& session_;
    long long id_;
};

}  // namespace hal
