// The forms of the print runs that show their failure, or the message they
// stop at, on a prompter at once: what a print dialog calls for the run it
// carries out.
#pragma once

#include <QString>
#include <functional>

#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {

// ProduceReport with the failure shown once on the prompter. False when the
// run failed.
bool ProduceReport(ReportRunner& runner, const ReportRunSettings& run, Prompter& prompter,
                   ReportFailureText text, const QString& title,
                   MsgIcon icon = MsgIcon::Information);

// Carries one run out: shows its message, prints its text layout through
// `printLayout`, or produces its report (a failure shown as above). True
// when the file name box should take the focus.
bool CarryOutPrintRun(const PrintRun& run, ReportRunner& runner, Prompter& prompter,
                      const std::function<void(int layout)>& printLayout, ReportFailureText text,
                      const QString& title, MsgIcon icon = MsgIcon::Information);

}  // namespace hal
