// The excise invoice in text mode on 80-column continuous stationery of
// 72-line pages: layout 56 (excise invoice with duty, cess, VAT and TCS) and
// layout 57 (labour charges only). The whole invoice goes into
// VOKSalesBill.txt, which is then sent to the company's text printer.
#pragma once

#include "platform/write_result.h"

namespace hal {

class Session;
class TextPrinterPort;

constexpr int kLayoutExciseInvoice = 56;
constexpr int kLayoutLabourInvoice = 57;

// Prints the invoice spId with the margins of its kind docId.
// Ok when the file reached the printer; what the print told on its way
// comes back as notes. A missing invoice, or a failure while its lines are
// read, sends nothing and is the result's failure, as is a failed delivery.
WriteResult PrintExciseInvoice(Session& session, long long spId, int docId, int format,
                               TextPrinterPort& port);
WriteResult PrintExciseInvoice(Session& session, long long spId, int docId, int format);

}  // namespace hal
