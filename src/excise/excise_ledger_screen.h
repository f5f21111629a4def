// "Excise Ledger" (FrmExLedger): the CENVAT account of a period with the
// Consider column the clerk types Y or N into on the sales rows, saved as
// IsPay, and printed through the ledger's run.
#pragma once

#include <QWidget>

#include "excise/excise_ledger.h"
#include "printing/report_runner.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hal {

class Session;

class FrmExLedger : public QWidget {
    Q_OBJECT
  public:
    explicit FrmExLedger(Session& session, QWidget* parent = nullptr);
    ~FrmExLedger() override;

    QDateEdit* DTPDate;
    QDateEdit* dtpToDate;
    QLineEdit* txtDocPrefix;
    QLineEdit* txtDocNo;
    QTableWidget* FG;
    QPushButton* CmdShow;
    QPushButton* CmdSave;
    QPushButton* cmbPrint;
    QPushButton* CmdCancel;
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

  private:
    void showLedger();
    void showBalances();

    Session& session_;
    excise::ExciseLedger ledger_;
    long long runId_ = 0;
    ReportRunner runner_;
};

}  // namespace hal
