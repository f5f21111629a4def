// The report windows of the master lists ("Unit Master Report", "Pack Master
// Report", "Term Master Report", "Product Master Report"): the output is
// chosen, Ok hands the report to the runner, the window stays open.
#pragma once

#include <QWidget>

#include "masters/master_reports.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class MasterReportScreen : public QWidget {
    Q_OBJECT
  public:
    MasterReportScreen(Session& session, MasterReport report, QWidget* parent = nullptr);

    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QLineEdit* txtFileName;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void cmdOk_Click();
    Session& session_;
    MasterReport report_;
};

}  // namespace hal
