/*
 * Passes one fixed window state to a report runner.
 */
#include "settings/settings_viewer_screen.h"

#include "printing/report_runner.h"

namespace hal {

void SetReportViewerOptions(ReportRunner& runner) {
    runner.setWindowState(2);
}

}  // namespace hal
