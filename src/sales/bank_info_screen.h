// "Bank Information for Payment" (frmBankInfo): the company's bank account
// through which the invoice is to be paid, its own details, the details
// under which payments from the buyer's country reach it, and which of the
// two the printed invoice shows. "&Ok" stores them (bank_info.h) and hands
// the bank details row and the bank account back; "&Cancel" changes nothing.
#pragma once

#include <QDialog>

#include "sales/bank_info.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class frmBankInfo : public QDialog {
    Q_OBJECT
  public:
    // lngBociId: the bank details row chosen before, 0 for none.
    frmBankInfo(Session& session, long long lngBociId, Prompter& prompter,
                QWidget* parent = nullptr);

    // What "&Ok" chose: 0 and 0 when no country was given.
    long long chosenBociId() const { return chosenBociId_; }
    long long chosenBankActId() const { return chosenBankActId_; }

    // The checks run when the lists are left (also run by "&Ok" for a
    // country typed and not yet checked).
    void ourBankChosen();
    void countryChosen();
    void SaveBankInfo();

  private:
    void ClearAllFields();
    void FillBankCombos();
    void FillCountryCombo();
    void ShowBankInfo();
    void showOwnDetails(long long actId);
    void showCountryDetails(const sales::CountryBankDetails& d);
    void ClearOurBankFields();
    void ClearCountryFields();
    long long bankId() const;

    Session& session_;
    Prompter& prompter_;
    long long lngBociId_ = 0;
    long long chosenBociId_ = 0;
    long long chosenBankActId_ = 0;
    long long countryTag_ = 0;
    QString checkedCountry_;  // the country text the fields were last filled for
    bool filling_ = false;

    QComboBox *cmbOurBank, *CmbCntry, *cmbPrnt;
    QLineEdit *TxtOurAccNo, *txtOurSwfCode, *TxtAdd1, *TxtAdd2, *TxtAdd3, *txtOurCity, *txtOurState,
        *txtOurCntry;
    QLineEdit *TxtBnkName, *TxtState, *TxtCity, *TxtSwfCode, *TxtAccNo, *TxtIBANNo, *TxtActName,
        *txtChipsAba, *txtFedwire, *txtChipsUio;
    QPushButton *cmdOk, *cmdCancel;
};

}  // namespace hal
