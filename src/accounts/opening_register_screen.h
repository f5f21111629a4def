// "Report of Opening Balance" (RptOpBal): the output is chosen, Ok prints the
// stored opening balances of the year, the window stays open.
#pragma once

#include "printing/report_frame_screen.h"

namespace hal {

class Session;

class RptOpBal : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptOpBal(Session& session, QWidget* parent = nullptr);

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

}  // namespace hal
