// The invoice screen's buttons beside the document commands: "&Print" (or
// the trading bill), the product labels, the three "Envolop" buttons,
// "JSON EWayBill", "&Banck Info", and the line details "&Fields" and the
// extra fields "E&xtra". They act on the saved invoice (lngTrnId) or on
// what the screen's model holds.
#pragma once

#include <QObject>
#include <functional>

#include "printing/document_print.h"
#include "printing/invoice_print.h"
#include "printing/label_data.h"

class QPushButton;

namespace hal {

class Prompter;
class Session;
class frmSales165;
enum class DocMode;

// The windows and printers the buttons hand over to; tests replace them.
struct InvoiceOutputs {
    std::function<void(Session&, const InvoicePrintRequest&, QWidget*)> invoice;
    std::function<void(Session&, const ExciseBillRequest&, QWidget*)> tradingBill;
    std::function<void(Session&, const LabelRequest&, Prompter&, QWidget*)> labels;
    std::function<void(Session&, long long actId, Prompter&)> envelope;
};
// The ones in force; by default the print dialogs and printers.
InvoiceOutputs& invoiceOutputs();

class InvoiceCommands : public QObject {
    Q_OBJECT
  public:
    InvoiceCommands(frmSales165& screen, Session& session, Prompter& prompter);

    // "&Print"; after "S&ave && Print" the tax in words is the tax total's.
    void printInvoice(bool afterSave);
    void printLabels();
    // role 0 the party, 1 the customer, 2 the consignee.
    void printEnvelope(int role);
    void exportEwayBill();
    void bankInfo();
    void lineDetails();
    void extraFields();

  private:
    void modeChanged(DocMode mode);
    // The stored prefix and number into the number boxes.
    void showStoredNumber();
    QString text(const char* name) const;

    frmSales165& screen_;
    Session& session_;
    Prompter& prompter_;
    QList<QPushButton*> savedOnly_;  // act on the saved invoice
    QList<QPushButton*> entering_;   // act on the invoice being entered
};

}  // namespace hal
