// The cash deposit frmCashDep and the cash withdrawal frmCashWi on the
// shared document frame: a bank account by code or name, the amount, the
// narration and, on the deposit, the count of the notes and coins paid in
// (on the withdrawal the cheque number instead). The screen reads its fields
// into a CashVoucher, calls the cash voucher logic, and shows what it
// returns.
#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "vouchers/cash_deposit.h"
#include "vouchers/voucher_numbers_screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class Prompter;
class Session;

class CashVoucherScreen : public QWidget {
    Q_OBJECT
  public:
    // Shows the voucher the ledger's drill-down names (drillTrnId) at load.
    CashVoucherScreen(Session& session, const vouchers::VoucherKind& kind, long long drillTrnId = 0,
                      QWidget* parent = nullptr);
    ~CashVoucherScreen() override;

    const vouchers::VoucherKind& kind() const { return kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;

    long long lngFile1Id = 0;  // the voucher on screen, 0 when none
    bool blnNewVchr = false;

    // Shows a saved voucher (a typed number, the search, the series, the
    // drill-down).
    bool ShowVoucher(long long file1Id);
    // The screen's fields as a voucher.
    vouchers::CashVoucher voucherFromScreen() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isDeposit() const;
    void buildHeader();
    void buildGrid();
    void onCommand(DocCommand command);
    void setScreenMode(DocMode mode);

    void buildNumbers();
    void clearFields();
    void ClearForm();
    void beginNew(const QString& prefix, const QString& number);

    void saveVoucher(bool print);
    void editVoucher();
    void deleteVoucher();
    void printVoucher(const QString& words = {});

    void bankByCode();
    void bankByName();
    void takeBank(const vouchers::AccountFound& a, bool byCode);

    void fillCounts(const QList<vouchers::NoteCount>& counts);
    QList<vouchers::NoteCount> countsOnScreen() const;
    CommitAnswer commitCount(int row, QString& text);
    void showTotal();

    Session& session_;
    const vouchers::VoucherKind& kind_;
    Prompter& prompter_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<vouchers::VoucherNumbers> numbers_;
    bool busy_ = false;  // a bank look-up is showing its message

    QLineEdit *txtDocNo0 = nullptr, *txtDocNo1 = nullptr, *txtBnkCode = nullptr, *txtAmt = nullptr,
              *txtRmk = nullptr, *txtChq = nullptr;
    QComboBox* cmbBnkName = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLabel *lblBalance = nullptr, *lblTotal = nullptr;
};

}  // namespace hal
