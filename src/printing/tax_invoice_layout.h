// The tax invoice in text mode (layout 66): condensed type on pre-printed
// cut sheets, one sheet at a time. Each sheet is written into SalBill.txt and
// sent on its own; before the next one the user is asked to load a sheet.
#pragma once

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;

constexpr int kLayoutTaxInvoice = 66;

// Prints the invoice spId with the margins of its kind docId.
// True when every sheet reached the printer; false when the invoice is gone,
// a sheet could not be written or sent, or the user cancelled at the prompt
// for the next sheet (the sheets already sent stay sent).
bool PrintTaxInvoice(Session& session, long long spId, int docId, Prompter& prompter,
                     TextPrinterPort& port);
bool PrintTaxInvoice(Session& session, long long spId, int docId, Prompter& prompter);

// The conversion of one line: the rate per conversion unit with the duty
// share folded in, the addition and the line amount.
struct TaxInvoiceLineFigures {
    double dutyShare = 0;  // percent of the line value
    double ratePerUnit = 0;
    double addition = 0;
    double amount = 0;
    double transactionRate = 0;  // Rate x factor to the paisa; 0 without a factor
};
TaxInvoiceLineFigures TaxInvoiceLine(double qty, double rate, double factor, double edRate,
                                     double ecessVal, double heCessVal, double disc1Rate);

}  // namespace hal
