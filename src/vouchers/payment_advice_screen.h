// "Payment advise and Voucher" (FrmPayAdvVchr): a payment voucher made
// around the bill-wise settlement of one party, on the voucher windows'
// frame. The clerk names the party and the amount, presses Show to see
// which of its pending bills the payment settles (the adjustment grid's
// model on the first tab), fills in the voucher on the second tab and saves
// both at once; a saved voucher is found, walked, edited, deleted, printed,
// and its advice to the party printed. The logic is in payment_advice.h.
#pragma once

#include <QWidget>

#include "accounts/bill_adjust.h"
#include "vouchers/payment_advice.h"
#include "vouchers/voucher_window_screen.h"

class QPushButton;
class QTabWidget;

namespace hal {

class FrmPayAdvVchr : public VoucherWindow {
    Q_OBJECT
  public:
    explicit FrmPayAdvVchr(Session& session, QWidget* parent = nullptr);

    int intPubDocId = 68;        // the kind the screen posts
    long long printFile1Id = 0;  // the voucher the voucher print prints
    QString printAmountInWords;  // its total in words, for the voucher print
    bool blnSaved = false;

    const AdjustmentGrid& model() const { return model_; }
    // The run of the last advice printed (its rows are gone again).
    long long adviceRun() const { return adviceRun_; }

    // Shows a saved voucher read-only (a typed number, the series, the search).
    bool ShowAdviceVoucher(long long file1Id);
    // The screen's fields as a voucher.
    vouchers::AdviceVoucher voucherFromScreen() const;

    // Show: the party's pending bills, the amount settled first in, first out.
    void CmdShow_Click();
    void CmdAdjust_Click();
    void cmdClearAdj_Click();
    void cmdPadAdv_Click();

  private:
    void buildHeader();
    void buildBillTab(QWidget* tab);
    void buildVoucherTab(QWidget* tab);
    void buildNumbers();
    void setScreenMode(DocMode mode) override;
    void ClearAdviceScreen();
    bool showSaved(long long file1Id) override { return ShowAdviceVoucher(file1Id); }
    void beginNew(const QString& prefix, const QString& number) override;
    void resetWindow() override { ClearAdviceScreen(); }
    void fillGrid(long long partyId, PopGridMode mode);
    void showGrid();
    void showTotals();
    void amountLeft();
    void partyChosen();
    vouchers::AccountLookUp payByLeft();
    void takePayBy(const vouchers::AccountFound& a);
    void chequeFields(bool bank);
    QString payByGroupType() const;
    void selectParty(long long partyId);
    long long selectedParty() const;
    void saveVoucher(bool print) override;
    void editVoucher() override;
    void deleteVoucher() override;
    void searchVoucher() override;
    void printShown() override;
    void cancelEntry() override;

    AdjustmentGrid model_;
    vouchers::VoucherTie tie_;
    int shownLines_ = 0;  // account lines of the voucher shown
    long long shownParty_ = 0;
    long long adviceRun_ = 0;

    QComboBox *cmbAct = nullptr, *cmbActName = nullptr;
    QLineEdit *txtAmount = nullptr, *txtActCode = nullptr, *txtChqNo = nullptr, *txtRmk = nullptr;
    QDateEdit* dtpCheque = nullptr;
    QPushButton *cmdShow = nullptr, *CmdAdjust = nullptr, *cmdClearAdj = nullptr,
                *cmdPadAdv = nullptr;
    QLabel *lblTotal = nullptr, *lblAdjBy = nullptr, *lblPreAmt = nullptr, *lblAdjust = nullptr,
           *lblUnAdjust = nullptr, *lblDate = nullptr, *lblBalance = nullptr;
    QTabWidget* SSTab1 = nullptr;
};

}  // namespace hal
