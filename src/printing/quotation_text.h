// Quotations, cash and credit memos, sales returns and delivery challans in
// text mode for dot-matrix printers on continuous stationery: the 6x6 layout
// (Bill6X6.txt, 48 to 50 columns with condensed item lines) and the 8x6
// layout (Bill8X6.txt, 80 columns). Pages of 36 lines with carried-forward
// and brought-forward totals, product names wrapped over several lines, and
// the total and net amount in words at the end. Each kind has its own
// header, page change and footer; a kind without its own prints as a
// quotation.
#pragma once

#include "platform/write_result.h"

namespace hal {

class Session;
class TextPrinterPort;

// The kinds with layouts of their own.
constexpr int kBillKindMemo = 7;
constexpr int kBillKindChallan = 10;
constexpr int kBillKindSalesReturn = 11;
constexpr int kBillKindQuotation = 77;
constexpr int kBillKindOtherChallan = 171;

// The two 8x6 layouts of memos and sales returns: the plain memo, and the
// cash or credit memo with the company's address, the charges and the
// interest a day.
constexpr int kBill8X6Memo = 14;
constexpr int kBill8X6MemoWithInterest = 32;

// Print the document spId of kind docId with the
// kind's margins. Without margins it fails with the margins message and
// nothing is written. What the print told on its way comes back as notes;
// ok when the file reached the printer.
WriteResult PrintBill6X6(Session& session, long long spId, int docId, TextPrinterPort& port);
WriteResult PrintBill8X6(Session& session, long long spId, int docId, TextPrinterPort& port,
                         int layout = kBill8X6Memo);

}  // namespace hal
