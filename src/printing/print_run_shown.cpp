/*
 * Carries out a prepared print run and shows its messages to the user, adding the prompter to the
 * `ProduceReport` that only returns a result.
 */
#include "printing/print_run_shown.h"

namespace hal {

bool ProduceReport(ReportRunner& runner, const ReportRunSettings& run, Prompter& prompter,
                   ReportFailureText text, const QString& title, MsgIcon icon) {
    const WriteResult st = ProduceReport(runner, run, text, title, icon);
    st.show(prompter);
    return st.ok;
}

// The return value does not report success: true asks the caller to put the focus in the file name
// box, which only a Stop run can do.
bool CarryOutPrintRun(const PrintRun& run, ReportRunner& runner, Prompter& prompter,
                      const std::function<void(int)>& printLayout, ReportFailureText text,
                      const QString& title, MsgIcon icon) {
    switch (run.kind) {
        case PrintRun::Stop:
            prompter.message(run.message.text, run.message.title, run.message.icon);
            return run.focusFileName;
        case PrintRun::Nothing:
            return false;
        case PrintRun::TextLayout:
            if (printLayout) printLayout(run.layout);
            return false;
        case PrintRun::Report:
            // The result is dropped because a failure has already been handed to the prompter.
            ProduceReport(runner, run.settings, prompter, text, title, icon);
            return false;
    }
    return false;
}

}  // namespace hal
