// A report presenter that keeps every report it is given to preview or
// print, for the tests of print runs.
#pragma once

#include <QList>

#include "printing/report_runner.h"

namespace hal::test {

class RecordingPresenter : public ReportPresenter {
  public:
    QList<RenderedReport> shown;
    QString preview(const RenderedReport& r, int) override {
        shown.append(r);
        return {};
    }
    QString print(const RenderedReport& r) override {
        shown.append(r);
        return {};
    }
};

}  // namespace hal::test
