// The hundi reports on the report selector frame: the print of one hundi
// (RptHundiInv), which the hundi entry opens, and the report of a period
// (RptHundi).
#pragma once

#include <QList>
#include <functional>

#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"
#include "sales/hundi_reports.h"

class QDateEdit;
class QRadioButton;

namespace hal {

class Session;

// The rows of this folder's report windows. Only RptHundi joins the table of
// report windows: RptHundiInv prints the hundi its entry window shows and
// opens from there alone.
const QList<ReportKind>& salesReportKinds();
// Adds this folder's rows that open by their form name to the table of
// report windows.
void registerSalesReportKinds();

// The print of one stored hundi: the hundi entry names it when OK is pressed.
class RptHundiInv : public ReportSelectorFrame {
    Q_OBJECT
  public:
    RptHundiInv(Session& session, QWidget* parent = nullptr);
    int intDecideReport = 0;
    // Reads the hundi entry's party, prefix and number.
    std::function<sales::HundiPrintChoice(int decideReport)> hundiChoice;

  protected:
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;

  private:
    ReportRunner runner_;
};

// The hundis of a period, hundi-wise or bill-wise.
class RptHundi : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptHundi(Session& session, QWidget* parent = nullptr);
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optHundiWise;
    QRadioButton* optBillWise;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;

  private:
    ReportRunner runner_;
};

}  // namespace hal
