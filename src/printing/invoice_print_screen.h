// "Report View" (RptVOKSales): the print dialog of the sales and purchase
// invoice screens. It prints the invoice of its request through a report
// template to the screen, a printer, a file or an e-mail, or in text mode
// through the company's text layout; each "&Ok" is one complete print.
#pragma once

#include <QDialog>

#include "printing/invoice_print.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class PrintOutputFrame;
class Prompter;
class Session;

class RptVOKSales : public QDialog, private ReportMailer {
    Q_OBJECT
  public:
    RptVOKSales(Session& session, InvoicePrintRequest request, Prompter& prompter,
                QWidget* parent = nullptr);
    ~RptVOKSales() override;

    // The choice its controls hold now.
    InvoicePrintChoice choice() const;

  protected:
    void done(int result) override;

  private:
    void ok();
    void sendReport(ReportRunner& runner) override;
    void releaseSupplierCodes();

    Session& session_;
    InvoicePrintRequest request_;
    Prompter& prompter_;
    InvoicePrintState state_;
    ReportRunner runner_;
    PrintOutputFrame* output_;
    QRadioButton* optBill_;
    QRadioButton* optSumBill_;
    QRadioButton* optSumBillPP_;
    QRadioButton* optAnnex_;
    QList<QRadioButton*> optRptType_;
    QCheckBox* chkSelect_;
    QTreeWidget* lvwListFrmt_;
    QPushButton* cmdOk_;
    QPushButton* cmdClose_;
};

// Opens the dialog for the request and waits until it is closed: what the
// print buttons of the invoice screens call.
void ShowInvoicePrint(Session& session, const InvoicePrintRequest& request, QWidget* parent);

}  // namespace hal
