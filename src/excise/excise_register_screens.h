// The printed excise registers' windows: "CENVAT Report" (RptCENVAT),
// "PLA Report" (RptPLA) and "FORM E.R.-1" (RptER1), on the report selector
// frame. Each keeps the run of its latest Ok until the next Ok or its close.
#pragma once

#include "excise/excise_registers.h"
#include "printing/print_run.h"
#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"

class QRadioButton;

namespace hal {

class PrintOutputFrame;
class Session;

// What the three registers share: the period under its old names, the
// registers' own period check, and the report produced with the registers'
// wording of a failure.
class ExciseRegisterWindow : public ReportSelectorFrame {
    Q_OBJECT
  public:
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    PrintOutputFrame* output;

  protected:
    ExciseRegisterWindow(Session& session, const QString& formName, QWidget* parent);
    std::optional<Refusal> checkPeriod(QDate& from, QDate& to) override;
    void produce(const ReportRunSettings& settings);
    void produce(const ReportRunSettings& settings, ReportFailureText text, const QString& title,
                 MsgIcon icon);

    ReportRunner runner_;
};

class RptCENVAT : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptCENVAT(Session& session, QWidget* parent = nullptr);
    ~RptCENVAT() override;
    QRadioButton* optStdRpt;
    QRadioButton* optCust;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

class RptPLA : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptPLA(Session& session, QWidget* parent = nullptr);
    ~RptPLA() override;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    excise::PlaRegister register_;
};

class RptER1 : public ExciseRegisterWindow {
    Q_OBJECT
  public:
    explicit RptER1(Session& session, QWidget* parent = nullptr);
    ~RptER1() override;
    long long runNumber() const { return runId_; }

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    QString sales_;  // the run's sales invoices, as the return lists them
};

}  // namespace hal
