// The standard text bill: one stored trade document printed as one piece on
// 80-column continuous stationery (pur.txt), for the sales invoice (7),
// purchase voucher (8), goods received note (9), delivery challan (10),
// sales return (11) and purchase return (12). Header of the kind, the lines
// with their names wrapped, a body of at least 25 lines, the totals and the
// amount in words. No page length, margins or page numbers.
#pragma once

#include <QStringList>

#include "platform/write_result.h"

namespace hal {

class Session;
class TextPrinterPort;

// Lines of the body at the least: shorter bodies are filled with empty lines.
constexpr int kStandardBillBodyLines = 25;

// Prints the document spId with the layout of its kind docId;
// a kind without a layout sends an empty file. A document that is not there
// fails with the deleted-bill message and writes nothing. What the print
// told on its way comes back as notes; ok when the file reached the printer.
WriteResult PrintStandardBill(Session& session, long long spId, int docId, TextPrinterPort& port);

// Two blocks that no layout prints: the company centred under its name in
// double width (5 lines), and the payment terms with the registration
// certificate and the signature (8 lines).
QStringList PrintBillCompanyBlock(const Session& session);
QStringList PrintBillCertificate(const Session& session);

}  // namespace hal
