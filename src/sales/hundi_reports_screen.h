// The hundi reports: the print of one hundi (RptHundiInv), which the hundi
// entry opens, and the report of a period (RptHundi).
#pragma once

#include <QWidget>
#include <functional>

#include "printing/report_runner.h"
#include "sales/hundi_reports.h"

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class PrintOutputFrame;
class Session;

// The print of one stored hundi: the hundi entry names it when OK is pressed.
class RptHundiInv : public QWidget {
    Q_OBJECT
  public:
    RptHundiInv(Session& session, QWidget* parent = nullptr);
    int intDecideReport = 0;
    // Reads the hundi entry's party, prefix and number.
    std::function<sales::HundiPrintChoice(int decideReport)> hundiChoice;
    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    void cmdOk_Click();

  private:
    Session& session_;
    ReportRunner runner_;
};

// The hundis of a period, hundi-wise or bill-wise.
class RptHundi : public QWidget {
    Q_OBJECT
  public:
    explicit RptHundi(Session& session, QWidget* parent = nullptr);
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optHundiWise;
    QRadioButton* optBillWise;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    void cmdOk_Click();

  private:
    Session& session_;
    ReportRunner runner_;
};

}  // namespace hal
