// The plain-text prints of a process challan that the document print dialog
// runs in text mode: the dispatch note for process (layout 62, one page of
// lines with their quantity in two units) and the job-work challan under
// cenvat rule 4(5)(a) (layout 64, PART I with the lines and their total,
// PART II for the job worker, pages of 72 lines between the kind's margins).
#pragma once

#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
class TextPrinterPort;
}  // namespace hal

namespace hal::inventory {

// Lines of the page of both layouts.
constexpr int kChallanPageLines = 72;

// Each prints the document spId of kind docId into
// its file in the company's local folder and hands it to the company's text
// printer. Ok when the printer took the file; a document that is gone (or
// has no lines) prints nothing. The print's own failure (the document that
// cannot be read or is gone, the file, the printer) comes back as a ready
// report; what the print look-ups tell on the way (the company's printer and
// folder, the margins, the company's ECC number) are its notes, in order.
WriteResult PrintGDNForProcess(Session& session, long long spId, int docId, TextPrinterPort& port);
WriteResult PrintProcessChallan(Session& session, long long spId, int docId, TextPrinterPort& port);

// Layout 62 or 64 by its number (what the print dialog's hook calls), its
// notes and failure in `told`; false after a failure or for another layout.
bool PrintProcessLayout(Session& session, long long spId, int docId, int layout, WriteResult& told,
                        TextPrinterPort& port);
// Makes the print dialog run the two layouts above; the hook hands what a
// print told and its failure back to the dialog, which shows them.
void installProcessChallanPrinter();

}  // namespace hal::inventory
