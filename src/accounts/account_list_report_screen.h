// "Account Master Report": the window of the account list report, the
// output alone on the report selector frame. The report itself was never
// made: Ok lists nothing, and no menu or screen opens the window.
#pragma once

#include "printing/report_frame_screen.h"

namespace hal {

class frmActMstRp : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit frmActMstRp(Session& session, QWidget* parent = nullptr);

  protected:
    // Ok does nothing: no check, no run, no output.
    bool checkSelection() override { return false; }
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput&) override {}
};

}  // namespace hal
