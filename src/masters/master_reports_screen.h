// The report windows of the master lists ("Unit Master Report", "Pack Master
// Report", "Term Master Report", "Product Master Report") on the report
// selector frame: no period, the output is chosen, Ok hands the report to the
// runner, the window stays open.
#pragma once

#include <QList>

#include "masters/master_reports.h"
#include "printing/report_frame_screen.h"

class QLineEdit;
class QRadioButton;

namespace hal {

class Session;

// The rows of this folder's report windows in the table of report windows.
const QList<ReportKind>& masterReportKinds();
// Adds this folder's rows to the table of report windows.
void registerMasterReportKinds();

class MasterReportScreen : public ReportSelectorFrame {
    Q_OBJECT
  public:
    MasterReportScreen(Session& session, MasterReport report, QWidget* parent = nullptr);

    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QLineEdit* txtFileName;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;

  private:
    MasterReport report_;
};

}  // namespace hal
