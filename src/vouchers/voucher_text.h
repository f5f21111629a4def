// The accounting vouchers in text mode for dot-matrix printers on continuous
// stationery: cash deposits (62), receipts (67), payments (68), journals
// (69), debit notes (70) and credit notes (71), on 8x6 forms (80 columns) or
// 5x6 forms (condensed print under a 50-column company header). Pages of 36
// lines: a page that continues ends with the carried-forward block, the next
// one opens with a short header, the column headings and the brought-forward
// line, and the last page ends with the kind's closing block.
#pragma once

#include <QString>

namespace hal {

struct WriteResult;
class Session;
class TextPrinterPort;

// The voucher kinds that have a text layout.
constexpr int kCashDepositVoucher = 62;
constexpr int kReceiptVoucher = 67;
constexpr int kPaymentVoucher = 68;
constexpr int kJournalVoucher = 69;
constexpr int kDebitNoteVoucher = 70;
constexpr int kCreditNoteVoucher = 71;

// Lines of a form.
constexpr int kVoucherPageLines = 36;

// The 5x6 receipt and payment come in two variants: the single amount column,
// or debit and credit columns side by side (what the payment screen asks for).
constexpr int kVoucherSingleAmount = 0;
constexpr int kVoucherTwoColumns = 1;

// The print file of a kind on each stationery; empty for a kind without a layout.
QString voucherPrintFile8X6(int docId);
QString voucherPrintFile5X6(int docId);

// Print the voucher file1Id of kind docId with the kind's margins. Without margins st fails with
// the message and nothing is written; a voucher that is not there, or a kind without a layout,
// prints nothing and tells nothing. What the print told on its way (a name it could not read, a
// printer setting it did without) is a note of st, in order; a file that cannot be made or
// delivered fails st. True when the file reached the printer.
bool PrintVoucher8X6(Session& session, long long file1Id, int docId, WriteResult& st,
                     TextPrinterPort& port);
// intVchrDecide 1 selects the two-column variant of receipts and payments.
bool PrintVoucher5X6(Session& session, long long file1Id, int docId, int intVchrDecide,
                     WriteResult& st, TextPrinterPort& port);

}  // namespace hal
