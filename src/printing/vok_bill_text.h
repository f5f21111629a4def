// The excise invoice on pre-printed stationery (VOKBill.txt): values only, at
// the columns and lines of the printed form, the margins of the kind above
// and below every page. Each page carries the whole header (party, document
// data, packages, tariff classifications); the last page carries the totals,
// the duty and the grand total in words. Every page has the same length.
#pragma once

namespace hal {

class Prompter;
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
// Without margins the print-format message is shown and nothing is written;
// a missing invoice shows the deleted-bill message. True when the file
// reached the printer; a failed delivery is shown on the prompter.
bool PrintVOKBill(Session& session, long long spId, int docId, Prompter& prompter,
                  TextPrinterPort& port, VokBillLines lines = VokBillLines::Normal);

}  // namespace hal
