// "Report View" (RptVoucherVQ): the print dialog of the accounting vouchers.
// The voucher screens open it through ShowVoucherPrint for the voucher they
// show; the payment screen also for a cheque, with the "Cheque options" frame
// enabled. Each "&Ok" is one complete print; "&Close" ends the showing.
#pragma once

#include "printing/document_print_screen.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_save.h"

namespace hal {

class RptVoucherVQ : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptVoucherVQ(Session& session, VoucherPrintRequest request, Prompter& prompter,
                 QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;
    void printLayout(int layout) override;
    void reportProduced(const PrintRun& run) override;
    ReportFailureText failureText() const override { return voucherFailureText; }
    QString failureTitle() const override;
    void showEvent(QShowEvent* event) override;

  private:
    int chosenCheque() const;

    VoucherPrintRequest request_;
    QList<QRadioButton*> optChq_;
};

// Opens the dialog modally for the request and returns when it is closed.
void ShowVoucherPrint(Session& session, const VoucherPrintRequest& request, QWidget* parent);

// The print of the saved voucher `file1Id` of a kind that prints a report of
// its own in place of the dialog (the excise challan): the kind's run on the
// report runner, a failure told as the kind words it.
void RunOwnVoucherReport(Session& session, Prompter& prompter,
                         const vouchers::VoucherKindHooks& hooks, long long file1Id);

}  // namespace hal
