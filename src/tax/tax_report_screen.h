// "Tax Report" (rptTaxReportNew): the selection screen of the pre-GST tax
// summaries. The user picks a period, a group of transactions, the report
// style and one party; every OK opens a new list window. Opened with
// lngRg1Rpt 1 it is the RG-1 listing's screen: only the period and the party.
#pragma once

#include <QDate>
#include <functional>

#include "printing/report_frame_screen.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class rptTaxReportNew : public ReportSelectorFrame {
    Q_OBJECT
    Q_PROPERTY(int lngRg1Rpt MEMBER lngRg1Rpt)
  public:
    explicit rptTaxReportNew(Session& session, QWidget* parent = nullptr);

    // 0 standard, 1 RG-1; set before the screen shows (and read at OK).
    int lngRg1Rpt = 0;

    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QGroupBox* frameDestination;
    QRadioButton* options[7];  // otpSales .. optSalMnuf, transaction codes 1 to 7
    QGroupBox* frTaxOpt;
    QRadioButton* optStd;
    QRadioButton* optCustom;
    QRadioButton* optSummary;
    QRadioButton* optDetail;
    QLabel* lblTaxType;
    QComboBox* cmbTaxType;
    QLabel* lblTaxPer;
    QLineEdit* txtTaxPer;
    QComboBox* cmbParty;
    QPushButton* cmdColOpt;
    QProgressBar* Pg;

    // Opens the column choice modally (a test may answer it through `exec`).
    std::function<int(QDialog&)> execDialog;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The choices of the request; every Ok then opens a new list window.
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void load();
    void PopCombo();
    void styleChosen();
    void customize();
    void showWindow(QWidget* window);

    bool loaded_ = false;
    int lastOptType_ = 0;
    QString lastTaxCode_;
};

// The excise options' "&RG-1 Report": the one selection screen in RG-1 mode.
void ShowRg1TaxReport(Session& session);

}  // namespace hal
