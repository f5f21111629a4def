// The reel and CT-3 report windows: the chooser "Reel and CT-3 Reports"
// (frmRptReelCT3), the stock report " Reel and CT-3 Report" (FrmReelCT3Rpt)
// and the four CT-3 list reports, one window over the table of members
// (frmRptCT3Detail, FrmRptCT3Wise, frmRptProductWiseCT3, frmRptCT3MonthWise).
// The reports are on the report selector frame, its Ok their "Show"; they
// share the print, print setting and export commands.
#pragma once

#include <QWidget>

#include "excise/ct3_list_reports.h"
#include "excise/reel_ct3_report.h"
#include "printing/report_frame_screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

// "Print Mode", "Paper orientation" and the print and export buttons of a
// register list, acting on its list.
class RegisterListCommands : public QWidget {
    Q_OBJECT
  public:
    RegisterListCommands(Session& session, QTreeWidget* list, QWidget* screen);

    QRadioButton* optTxtMode;
    QRadioButton* optGMode;
    QRadioButton* OptLan;
    QRadioButton* OptPort;
    QPushButton* cmdPrintSett;
    QPushButton* cmdPrint;
    QPushButton* cmdExport;

    void cmdPrint_Click();
    void cmdPrintSett_Click();

  private:
    Session& session_;
    QTreeWidget* list_;
};

class FrmReelCT3Rpt : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit FrmReelCT3Rpt(Session& session, QWidget* parent = nullptr);

    QRadioButton* optReelNo;
    QRadioButton* optCT3;
    QDateEdit* DTPFDate;
    QDateEdit* DTPTDate;
    QRadioButton* optAllPrd;
    QRadioButton* optSelPrd;
    QComboBox* cmbSelPrd;
    QCheckBox* ChkShow;
    QLineEdit* txtNo;
    QRadioButton* optShortRpt;
    QRadioButton* optDetailRpt;
    QTreeWidget* lv;
    RegisterListCommands* commands;
    QPushButton* cmdShow;  // the frame's Ok

  protected:
    // The dates are fitted as they are left; the report checks the rest.
    std::optional<Refusal> checkPeriod(QDate& from, QDate& to) override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void registerChosen();
    void allProductsChosen(bool on);
    void productChosen(bool on);
    void numberChosen(bool on);

    excise::ReelCt3Outcome outcome_;
};

class Ct3ListWindow : public ReportSelectorFrame {
    Q_OBJECT
  public:
    Ct3ListWindow(Session& session, const excise::Ct3ListMember& member, QWidget* parent = nullptr);

    QLabel* lblHeading;
    QDateEdit* DtpFrom;  // DtpFDate, or DtpFMonth by months
    QDateEdit* DtpTo;    // DtpTDate, or DtpTMonth
    QCheckBox* chkFilter = nullptr;
    QComboBox* cmbFilter = nullptr;  // cmbCT3No or cmbPrd
    QLabel* lblFilter = nullptr;
    QPushButton* cmdShow;  // the frame's Ok
    QTreeWidget* lv;
    RegisterListCommands* commands;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    excise::Ct3ListMember member_;
    ListViewModel list_;
};

class frmRptReelCT3 : public QWidget {
    Q_OBJECT
  public:
    explicit frmRptReelCT3(Session& session, QWidget* parent = nullptr);

    QRadioButton* opt1;
    QRadioButton* opt2;
    QRadioButton* opt3;
    QRadioButton* opt4;
    QRadioButton* opt5;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    // Opens the chosen report; the chooser stays. Null with nothing chosen.
    QWidget* cmdOk_Click();

  private:
    Session& session_;
};

// The windows by screen class name, for the menus and the chooser.
QWidget* makeReelCt3Screen(Session& session, const QString& name);

}  // namespace hal
