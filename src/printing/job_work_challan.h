// The job-work challan (text layout 58): the challan under which goods leave
// the factory for a job worker and come back, under rule 4(5)(a) of the
// Cenvat Credit Rules, 2002. PART I is filled from a document line; PART II
// is an empty form the job worker completes by hand. Every line of the
// document gets its own challan, one after another in VOKChallan.txt.
#pragma once

#include "platform/write_result.h"

namespace hal {

class Session;
class TextPrinterPort;

constexpr int kLayoutJobWorkChallan = 58;
// Lines of one challan without its margins.
constexpr int kJobWorkChallanLines = 61;

// Prints the document spId with the margins of
// its kind docId. The layout number is taken as the callers pass it; the
// challan is the same for every number. Ok when the file reached the
// printer; what the print told on its way comes back as notes. A missing
// document prints nothing; it, a failed read and a failed delivery are the
// result's failure.
WriteResult PrintJobWorkChallan(Session& session, long long spId, int docId, int layout,
                                TextPrinterPort& port);
WriteResult PrintJobWorkChallan(Session& session, long long spId, int docId, int layout);

}  // namespace hal
