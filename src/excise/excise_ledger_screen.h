// "Excise Ledger" (FrmExLedger): the CENVAT account of a period with the
// Consider column the clerk types Y or N into on the sales rows, saved as
// IsPay, and printed through the ledger's run. On the report selector frame:
// its Ok is "S&how", its Close "&Cancel".
#pragma once

#include "excise/excise_ledger.h"
#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hal {

class Session;

class FrmExLedger : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit FrmExLedger(Session& session, QWidget* parent = nullptr);
    ~FrmExLedger() override;

    QDateEdit* DTPDate;
    QDateEdit* dtpToDate;
    QLineEdit* txtDocPrefix;
    QLineEdit* txtDocNo;
    QTableWidget* FG;
    QPushButton* CmdShow;  // the frame's Ok
    QPushButton* CmdSave;
    QPushButton* cmbPrint;
    QPushButton* CmdCancel;  // the frame's Close
    QRadioButton* optPrint;
    QRadioButton* optPrnView;
    QLabel *LblClBal, *LblEDClBal, *LblHEClBal;
    QLabel *lblCrAmtTot, *lblDrAmtTot, *lblEDCrAmtTot, *lblEDDrAmtTot, *lblHECrAmtTot,
        *lblHEDrAmtTot;

    void FillExciseLedger();
    void save();
    void print();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the close box over a Consider typed since Show ask first.
    void closeEvent(QCloseEvent* event) override;
    // Show takes the dates as they stand.
    std::optional<Refusal> checkPeriod(QDate& from, QDate& to) override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void showLedger();
    void showBalances();
    // A Consider typed since the ledger was shown or saved.
    bool considerTyped() const;
    // Cancel and a save close the window without asking.
    void closeUnasked();

    excise::ExciseLedger ledger_;
    QStringList shownConsider_;  // the Consider column as Show or Save left it
    bool closingUnasked_ = false;
    ReportRunner runner_;
};

}  // namespace hal
