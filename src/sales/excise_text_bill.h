// The excise trading sales invoice as a fixed-column text bill ("Bill.txt")
// for a dot-matrix printer on pre-printed excise stationery: the head with
// the invoice's number and dates, its lines, the totals with the party's
// excise particulars, the supplier of the goods and the purchase lines
// behind them; the margins of the kind's print format above and below; the
// file sent to the company's text printer.
#pragma once

#include <QString>

namespace hal {
class Prompter;
class Session;
class TextPrinterPort;
}  // namespace hal

namespace hal::sales {

class ExciseInvoiceModel;
class ExciseInvoiceFooter;

inline const QString kTextBillNoSettings =
    QStringLiteral("Please define settings of bill printing.");

// What the bill prints as the window shows it, beside the stored invoice.
struct TextBillScreen {
    const ExciseInvoiceModel* model = nullptr;    // the lines on screen (their products)
    const ExciseInvoiceFooter* footer = nullptr;  // gross, duty, charges and net
    QString salesTaxType;                         // the sales tax type's name
    QString dueDays;
};

// PrintTextBill: the invoice `spId` into "Bill.txt" and on to the printer.
// Without the kind's print format it says so and writes nothing. False
// when nothing reached the printer.
bool PrintTextBill(Session& session, long long spId, const TextBillScreen& screen,
                   TextPrinterPort& port, Prompter& prompter);

}  // namespace hal::sales
