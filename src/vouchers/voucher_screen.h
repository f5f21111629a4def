// The voucher entry screen of the accounting vouchers on the shared
// document frame: the payment voucher frmPayVchrVQ, the receipt voucher
// frmRecVchrVQ, the journal voucher frmJVVQ and the debit and credit notes
// frmJVDbtVQ and frmJVCdtVQ, each set by its row of the kinds' table. The screen reads its
// fields into a Voucher, calls the voucher logic, and shows what it returns.
#pragma once

#include <QList>
#include <QWidget>

#include "vouchers/voucher_lines_screen.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_photos_screen.h"
#include "vouchers/voucher_save.h"
#include "vouchers/voucher_window_screen.h"

class QPushButton;

namespace hal {

class VoucherScreen : public VoucherWindow {
    Q_OBJECT
  public:
    // Shows the voucher the ledger's drill-down names (drillTrnId) at load.
    VoucherScreen(Session& session, const vouchers::VoucherKind& kind, long long drillTrnId = 0,
                  QWidget* parent = nullptr);

    bool blnSaved = false;
    bool blnHeaderLocked = false;

    // Shows a saved voucher (a typed number, the search, the series, the
    // drill-down).
    bool ShowVoucher(long long file1Id);
    // The screen's fields as a voucher.
    vouchers::Voucher voucherFromScreen() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const vouchers::VoucherKindHooks* hooks() const { return kind_.hooks.get(); }
    // The own account's group type, trimmed and upper-case; empty for none.
    QString ownGroupType() const;
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void setScreenMode(DocMode mode) override;

    // Numbering.
    void buildNumbers();
    bool showSaved(long long file1Id) override { return ShowVoucher(file1Id); }
    void beginNew(const QString& prefix, const QString& number) override;
    void clearFields() override;

    // Commands.
    void saveVoucher(bool print) override;
    void editVoucher() override;
    void deleteVoucher() override;
    void searchVoucher() override;
    void printShown() override { printVoucher(false); }
    MsgButtons closeButtons() const override;
    void printVoucher(bool cheque, const QString& words = {});

    // Header accounts.
    vouchers::AccountLookUp ownByCode();
    vouchers::AccountLookUp ownByName();
    // False, after telling, for an account the lines already hold.
    bool takeOwnAccount(const vouchers::AccountFound& a);
    void chequeFields();
    vouchers::AccountLookUp bankByCode();
    void clearDrawnBank();
    vouchers::AccountLookUp bankByName();
    // The journal's Dr/Cr choice and the header amount.
    QString chosenEffect() const;
    void showEffect(const QString& ownEffect);
    void amountLeft();

    vouchers::VoucherTie tie_;
    long long linkId_ = 0;
    Money loadedTotal_;

    QLineEdit *txtActCode = nullptr, *txtChqNo = nullptr, *txtPayee = nullptr, *txtRmk = nullptr,
              *txtBnkCode = nullptr;
    QComboBox *cmbActName = nullptr, *cmbBnkName = nullptr, *cmbCrDr = nullptr;
    QLineEdit* txtAmt = nullptr;
    QDateEdit* dtpCheque = nullptr;
    QLabel *lblBalance = nullptr, *lblTotal = nullptr;
    QPushButton* cmdCheq = nullptr;
    std::unique_ptr<VoucherLinesGrid> lines_;  // the account lines
    std::unique_ptr<VoucherPhotos> photos_;    // the payment's photographs
};

}  // namespace hal
