// The cash deposit frmCashDep and the cash withdrawal frmCashWi on the
// shared document frame: a bank account by code or name, the amount, the
// narration and, on the deposit, the count of the notes and coins paid in
// (on the withdrawal the cheque number instead). The screen reads its fields
// into a CashVoucher, calls the cash voucher logic, and shows what it
// returns.
#pragma once

#include <QList>
#include <QWidget>

#include "platform/entry_grid.h"
#include "vouchers/cash_deposit.h"
#include "vouchers/voucher_window_screen.h"

namespace hal {

class CashVoucherScreen : public VoucherWindow {
    Q_OBJECT
  public:
    // Shows the voucher the ledger's drill-down names (drillTrnId) at load.
    CashVoucherScreen(Session& session, const vouchers::VoucherKind& kind, long long drillTrnId = 0,
                      QWidget* parent = nullptr);

    // Shows a saved voucher (a typed number, the search, the series, the
    // drill-down).
    bool ShowVoucher(long long file1Id);
    // The screen's fields as a voucher.
    vouchers::CashVoucher voucherFromScreen() const;

  private:
    bool isDeposit() const;
    void buildHeader();
    void buildGrid();

    void buildNumbers();
    void clearFields() override;
    bool showSaved(long long file1Id) override { return ShowVoucher(file1Id); }
    void beginNew(const QString& prefix, const QString& number) override;

    void saveVoucher(bool print) override;
    void editVoucher() override;
    void deleteVoucher() override;
    void searchVoucher() override;
    void printShown() override { printVoucher(); }
    void printVoucher(const QString& words = {});

    vouchers::AccountLookUp bankByCode();
    vouchers::AccountLookUp bankByName();

    void fillCounts(const QList<vouchers::NoteCount>& counts);
    QList<vouchers::NoteCount> countsOnScreen() const;
    CommitAnswer commitCount(int row, QString& text);
    void showTotal();

    QLineEdit *txtBnkCode = nullptr, *txtAmt = nullptr, *txtRmk = nullptr, *txtChq = nullptr;
    QComboBox* cmbBnkName = nullptr;
    QLabel *lblBalance = nullptr, *lblTotal = nullptr;
};

}  // namespace hal
