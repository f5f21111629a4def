// The excise invoice on pre-printed stationery (VOKBill.txt): values only, at
// the columns and lines of the printed form, the margins of the kind above
// and below every page. Each page carries the whole header (party, document
// data, packages, tariff classifications); the last page carries the totals,
// the duty and the grand total in words. Every page has the same length.
#pragma once

#include "platform/write_result.h"

namespace hal {

class Session;
class TextPrinterPort;

// Body lines of every page of the form.
constexpr int kVokBillBodyLines = 17;
// Lines of the header and of the footer (without the margins).
constexpr int kVokBillHeaderLines = 26;
constexpr int kVokBillFooterLines = 13;

// The document lines at normal pitch with the product code condensed, or
// all condensed with wider columns.
enum class VokBillLines { Normal, Wide };

// Prints the invoice spId with the margins of its kind docId.
// Without margins it fails with the print-format message and nothing is
// written; a missing invoice fails with the deleted-bill message. What the
// print told on its way comes back as notes; ok when the file reached the
// printer.
WriteResult PrintVOKBill(Session& session, long long spId, int docId, TextPrinterPort& port,
                         VokBillLines lines = VokBillLines::Normal);

}  // namespace hal
