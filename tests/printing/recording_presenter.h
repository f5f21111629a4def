// A report presenter that keeps every report it is given to preview or
// print, and the report run of a print dialog's run, for the tests of print
// runs.
#pragma once

#include <QList>

#include "printing/print_run.h"
#include "printing/report_runner.h"

namespace hal::test {

class RecordingPresenter : public ReportPresenter {
  public:
    QList<RenderedReport> shown;
    QList<int> previewStates;  // the window state of each preview, in order
    QString preview(const RenderedReport& r, int windowState) override {
        shown.append(r);
        previewStates.append(windowState);
        return {};
    }
    QString print(const RenderedReport& r) override {
        shown.append(r);
        return {};
    }
};

// Runs the report a dialog's run asks for; the failure text when it fails
// or the run is no report.
inline QString produceReport(const PrintRun& run) {
    if (run.kind != PrintRun::Report) return run.message.text;
    ReportRunner runner;
    runner.Reset();
    run.settings.applyTo(runner);
    const ReportError e = runner.run();
    return e.failed() ? e.description : QString();
}

}  // namespace hal::test
