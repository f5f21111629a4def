// The "Trial Balance" report window (a row of the report selector frame with
// one as-on date) and its "Total Balance" list window.
#pragma once

#include "reports/report_frame_screen.h"
#include "reports/report_list_screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hal {

struct TBPrintRequest;
class FinalPageSettings;

class rptTotBal : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptTotBal(Session& session, QWidget* parent = nullptr);

    QDateEdit* DTPFrDt;  // the as-on date (the frame's end date)
    QGroupBox* fraSetting;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    long long lngTBWrkId() const { return runId(); }

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    TBPrintRequest printRequest() const;
    FinalPageSettings* settings_;
};

// "Total Balance": the list of a trial balance run.
class frmTotBal : public ReportListWindow {
    Q_OBJECT
  public:
    frmTotBal(Session& session, long long runId, QWidget* parent = nullptr);
};

}  // namespace hal
