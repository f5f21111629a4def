// The printed excise registers' windows: "CENVAT Report" (RptCENVAT),
// "PLA Report" (RptPLA) and "FORM E.R.-1" (RptER1). Each shares the period,
// the destination and the Ok/Close pair, and keeps the run of its latest Ok
// until the next Ok or its close.
#pragma once

#include <QWidget>

#include "printing/print_run.h"
#include "printing/report_runner.h"

class QDateEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace hal {

class PrintOutputFrame;
class Session;

class ExciseRegisterWindow : public QWidget {
    Q_OBJECT
  public:
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    // The period check, the file name check, then the window's own run.
    void cmdOk_Click();

  protected:
    ExciseRegisterWindow(Session& session, const QString& name, const QString& title,
                         QWidget* parent);
    // Call at the end of the derived constructor: the output frame and buttons.
    void finishLayout(int widthTwips, int heightTwips);
    QVBoxLayout* layout_;
    // Builds the run and produces the report; the output has passed its check.
    virtual void run() = 0;
    void produce(const ReportRunSettings& settings);

    Session& session_;
    ReportRunner runner_;
    long long runId_ = 0;
};

class RptCENVAT : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptCENVAT(Session& session, QWidget* parent = nullptr);
    ~RptCENVAT() override;
    QRadioButton* optStdRpt;
    QRadioButton* optCust;

  protected:
    void run() override;
};

class RptPLA : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptPLA(Session& session, QWidget* parent = nullptr);
    ~RptPLA() override;

  protected:
    void run() override;
};

class RptER1 : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptER1(Session& session, QWidget* parent = nullptr);
    ~RptER1() override;
    long long runNumber() const { return runId_; }

  protected:
    void run() override;
};

}  // namespace hal
