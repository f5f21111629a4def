// "Other Reports": the menu form with the four tax register buttons, and the
// tax register screen they configure, which runs a register of a period
// through its template to the preview, the printer or a file, after the
// reverse tax lookup when asked.
#pragma once

#include <QWidget>

#include "core/screen_opener.h"
#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"
#include "tax/tax_register.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class frmOthRpt : public QWidget {
    Q_OBJECT
  public:
    explicit frmOthRpt(Session& session, QWidget* parent = nullptr);

    QPushButton* cmd1;
    QPushButton* cmd2;
    QPushButton* cmd3;
    QPushButton* cmd4;
    QPushButton* cmdClose;

  private:
    void openRegister(int kind, const QString& caption, int side, int showOrHid);
    Session& session_;
};

// The one register window: a button of "Other Reports" pressed while it is
// open sets its kind and side again (members "intTaxRegKind", "SalOrPurSide"
// and "ShowOrHid"); dates, options and choices stay as they are.
class RptTaxVOK : public ReportSelectorFrame, public RetargetableScreen {
    Q_OBJECT
  public:
    // kind: the register kind; side and showOrHid as SalOrPur takes them.
    RptTaxVOK(Session& session, int kind, int side, int showOrHid, QWidget* parent = nullptr);
    ~RptTaxVOK() override;
    void retarget(const ScreenArgs& args) override;

    // Indicator 1 sales, 2 purchase; ShowOrHid 1 shows "Report option".
    Q_INVOKABLE void SalOrPur(int indicator, int showOrHid);

    int kind() const { return kind_; }
    int side() const { return side_; }
    long long taxRun() const { return taxRun_; }
    // The request the controls describe now.
    tax::TaxRegisterRequest request() const;

    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QComboBox* CmbActSal;
    QComboBox* CmbActPur;
    QGroupBox* Frame3;
    QRadioButton* optSal;
    QRadioButton* optCashMem;
    QRadioButton* optSalNCM;
    QRadioButton* optSalRet;
    QLineEdit* txtTax;
    QLineEdit* txtTaxON;
    QComboBox* CboTax;
    QCheckBox* chkRev;
    QGroupBox* Frame2;
    QRadioButton* optPrd;
    QRadioButton* optNoPrd;
    QGroupBox* frOPut;
    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QLabel* lblFilename;
    QLineEdit* TxtFilename;
    QProgressBar* pg;
    QLabel* pic;

  protected:
    // The dates fitted into the year and a start after the end refused
    // before the file name is checked.
    std::optional<Refusal> checkPeriod(QDate& from, QDate& to) override;
    // The reverse lookup, when asked, runs with the register.
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void load();
    QLayout* taxChoices();

    int kind_;
    int side_ = 0;
    long long taxRun_ = 0;  // this window's rows of TempTax
    ReportRunner runner_;
};

}  // namespace hal
