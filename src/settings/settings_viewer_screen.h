// The preview options every report screen sets on its report runner before a
// report is shown in the preview window.
#pragma once

namespace hal {

class ReportRunner;

// Opens the preview maximised (window state 2). The preview window of this
// program always offers its display options (zoom, pages, print, export,
// close and the like), so they need no switching on here.
void SetReportViewerOptions(ReportRunner& runner);

}  // namespace hal
