// "Account Group Master" (frmActGrpMst): new, edit, search and delete of the
// company's account groups, in four states: idle, viewing after a search,
// new and editing.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class frmActGrpMst : public QWidget {
    Q_OBJECT
  public:
    explicit frmActGrpMst(Session& session, QWidget* parent = nullptr);

    QLabel* lblId;
    QLineEdit* txtGrpCode;
    QLineEdit* txtGrpName;
    QComboBox* cmbGrpType;
    QCheckBox* chkPNL;
    QPushButton *cmdNew, *cmdEdit, *cmdSave, *cmdDel, *cmdSearch, *cmdCancel, *cmdClose;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdSearch_Click();
    void cmdCancel_Click();

  private:
    void idle();
    void enableInputs(bool on);
    void commands(bool newOn, bool editOn, bool saveOn, bool delOn, bool searchOn, bool cancelOn);
    void load(long long id);
    Session& session_;
    bool newMode_ = false;
};

}  // namespace hal
