// "Account Master" (frmActMst): new, edit, search and delete of the
// company's accounts with their credit limit and details. Document screens
// that meet a party name not yet in the masters add it through
// AddPartyAccount (accounts_screens.h), which presets the name and group and
// calls cmdNew_Click.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "accounts/account_master.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class frmActMst : public QWidget {
    Q_OBJECT
  public:
    explicit frmActMst(Session& session, QWidget* parent = nullptr);

    QLabel* lblId;
    QLineEdit* txtActCode;
    QLineEdit* txtActName;
    QComboBox* cmbGrp;
    QLineEdit* txtCrAmt;
    QLineEdit* txtCrDays;
    QRadioButton* OptMod;
    QRadioButton* OptNonMod;
    QGroupBox* FrameActMst;
    QLineEdit *TxtAdd1, *TxtAdd2, *TxtAdd3, *TxtCity, *TxtPin, *TxtState, *TxtCountry, *TxtPhoneR,
        *TxtPhoneO, *TxtMobile, *TxtEmail, *TxtMURL, *TxtCSTNo, *TxtBSTNo, *TxtExRegNo, *TxtEccNo,
        *TxtExRng, *TxtExDiv, *TxtExCom, *txtLBTNo, *txtGSTIN, *txtCityCode, *txtPAN;
    QComboBox* cmbState;
    QComboBox* CboMType;
    QPushButton *cmdNew, *cmdEdit, *cmdSave, *cmdDel, *cmdSearch, *cmdCancel, *cmdClose;

    // The New handler, public for the screens that add a party: a name and
    // group they placed stay.
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdSearch_Click();
    void cmdCancel_Click();

    // Selects the group by id (its entry in the group list); false when the
    // list has none.
    bool selectGroup(long long groupId);

  private:
    void fillLists();
    void idle();
    void commands(bool newOn, bool editOn, bool saveOn, bool delOn, bool searchOn, bool cancelOn);
    void enableEntry(bool on);
    void groupChosen();
    void load(long long id);
    Account fromScreen() const;
    // The capital accounts' shares as the profit-share window leaves them;
    // nothing when it was closed without Save.
    std::optional<QList<ProfitShare>> askProfitShares(const Account& a);
    QList<QLineEdit*> detailBoxes() const;
    Session& session_;
    bool newMode_ = false;
    long long rememberedGroup_ = 0;
};

}  // namespace hal
