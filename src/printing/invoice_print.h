// The invoice print dialog's runs, built as values: which template, with
// which selection, formula slots and data files, to which destination, or
// which text layout. The dialog (invoice_print_screen.h) reads its controls
// into a choice, builds each run here and carries it out through the report
// runner, the text layouts or the mail screen.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/money.h"
#include "platform/write_result.h"
#include "printing/print_run.h"

namespace hal {

class Session;
class TextPrinterPort;

// --- the invoice print request

// What the calling entry screen shows: its net and gross captions and the
// invoice's remark. The purchase invoice passes none.
struct InvoiceFigures {
    QString net;
    QString gross;
    QString remark;
};

struct InvoicePrintRequest {
    int intDocId = 0;
    long long spId = 0;
    QString amountInWords;
    // The amount amountInWords spells, in figures, from a caller that passes
    // no captions (the purchase invoice: its net).
    std::optional<Money> amount;
    QString strEXInWord, strECessInWord, strHECessInWord, strTaxInWord;
    std::optional<InvoiceFigures> figures;
};

enum class InvoiceReport { None, Bill, SummaryBill, SummaryBillPrePrinted, Annexure };

// The copy captions of the "Report for" options; index 4 prints the four.
const QStringList& invoiceCopyCaptions();
constexpr int kFourCopies = 4;

struct InvoicePrintChoice {
    PrintOutput output;
    InvoiceReport report = InvoiceReport::None;
    int copyIndex = 0;
    bool selectFromList = false;
    // "Report Name" of the chosen DocWFrmt row; nothing when the list is empty.
    std::optional<QString> listTemplate;
};

// The DocWFrmt rows of the kind, for "&Select from list".
struct NamedTemplate {
    QString docName;
    QString reportName;
    long long id = 0;
};
QList<NamedTemplate> ReadNamedTemplates(const Session& session, int docId);

// Slot of the run number that a template with the party's codes reads them by.
constexpr int kSupplierCodeRunSlot = 27;

// A run of this dialog may also go out by mail (destination Email).
struct InvoiceRun : PrintRun {
    bool byMail = false;
};

// One run with copy index `copy`. `lastTemplate` is the template of the
// dialog's previous run, used when no report option is chosen; a run that
// chooses one stores it there. A chosen template missing from the program
// folder, and any read the run goes on without, is a note of `told`, which
// the caller shows before it carries the run out.
InvoiceRun BuildInvoiceRun(const Session& session, const InvoicePrintRequest& request,
                           const InvoicePrintChoice& choice, int copy, QString& lastTemplate,
                           WriteResult& told);

// --- TSupCode: the party's own codes of the invoice lines, per run

// Writes the codes of the invoice's lines under a new run number, taken in
// the same transaction on the work database; the rows of `previousRun`
// (this dialog's run before) go. Returns the new run number, or 0 with the
// failure in st, in the form the print dialog tells it.
long long FillSupplierCodes(Session& session, long long spId, long long previousRun,
                            WriteResult& st);
// Removes the rows of one run.
WriteResult ClearSupplierCodes(Session& session, long long runNo);

// --- carrying the runs out

// What the dialog needs done beyond the runner: the mail screen, which takes
// the prepared runner and sends the report (FrmEmail).
class ReportMailer {
  public:
    virtual ~ReportMailer() = default;
    virtual void sendReport(ReportRunner& runner) = 0;
};

struct InvoicePrintState {
    QString lastTemplate;
    long long supplierCodeRun = 0;  // this dialog's TSupCode rows
};

// "&Ok": one run, or the four copies one after another. Messages go to the
// prompter, in their place among the tax invoice layout's questions for the
// next sheet; a report failure is shown and the next copy follows. Returns
// true when the choice's file name box should take the focus.
bool RunInvoicePrint(Session& session, const InvoicePrintRequest& request,
                     const InvoicePrintChoice& choice, InvoicePrintState& state,
                     ReportRunner& runner, Prompter& prompter, TextPrinterPort& port,
                     ReportMailer* mailer);

}  // namespace hal
