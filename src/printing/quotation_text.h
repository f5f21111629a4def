// The quotation in text mode for dot-matrix printers on continuous
// stationery: the 6x6 layout (Bill6X6.txt, 48 to 50 columns with condensed
// item lines) and the 8x6 layout (Bill8X6.txt, 80 columns). Pages of 36
// lines with carried-forward and brought-forward totals, product names
// wrapped over several lines, and the total and net amount in words at the end.
#pragma once

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;

// Print the quotation session.lngPrnSPId with the margins of
// session.intDocId. Without margins nothing is written. True when the file
// reached the printer.
bool PrintBill6X6(Session& session, Prompter& prompter, TextPrinterPort& port);
bool PrintBill8X6(Session& session, Prompter& prompter, TextPrinterPort& port);

}  // namespace hal
