// The excise trading sales invoice as a fixed-column text bill ("Bill.txt")
// for a dot-matrix printer on pre-printed excise stationery: the head with
// the invoice's number and dates, its lines, the totals with the party's
// excise particulars, the supplier of the goods and the purchase lines
// behind them; the margins of the kind's print format above and below; the
// file sent to the company's text printer.
#pragma once

#include <QString>

#include "platform/write_result.h"

namespace hal {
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
// Without the kind's print format it fails with its message and writes
// nothing; a file that cannot be made or a printer that does not take it is
// its failure. What the bill tells on its way (a unit it cannot read, data
// it cannot print) are its notes, in order.
WriteResult PrintTextBill(Session& session, long long spId, const TextBillScreen& screen,
                          TextPrinterPort& port);

}  // namespace hal::sales
