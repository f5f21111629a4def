// "Material Reconciliation" (rptMR): the mode (in house or one party), the
// period and, in house, the groups of the finished and of the input
// products; Ok builds the run in MR1/MR2 (reports/material_recon.h) and
// prints it through the template of the mode and report type. Closing the
// window deletes its run.
#pragma once

#include <QWidget>

#include "reports/material_recon.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class rptMR : public QWidget {
    Q_OBJECT
  public:
    explicit rptMR(Session& session, QWidget* parent = nullptr);
    ~rptMR() override;

    QGroupBox* Frame1;
    QRadioButton* optInHouse;
    QRadioButton* OptSelPrty;
    QRadioButton* optAllPrty;
    QComboBox* CboParty;
    QLineEdit* TxtParty;
    QGroupBox* Frame2;
    QRadioButton* optAllPrd;
    QRadioButton* optSelPrd;
    QComboBox* CboProduct;
    QLineEdit* TxtPrdCode;
    QGroupBox* Frame4;
    QRadioButton* optDet;
    QRadioButton* optSum;
    QGroupBox* Frame3;
    QRadioButton* optFile;
    QRadioButton* optPrinter;
    QRadioButton* optScreen;
    QGroupBox* Frame5;
    QComboBox* cmbMnGrp;
    QComboBox* cmbSubGrp;
    QGroupBox* Frame6;
    QComboBox* cmbMnGrpIn;
    QComboBox* cmbSubGrpIn;
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QProgressBar* pg;
    QPushButton* CmdOk;
    QPushButton* CmdClose;

    // The run the window holds (0 before the first) and whether the last Ok
    // found anything to print.
    long long runId() const { return runId_; }
    bool found() const { return found_; }

    void cmdOk_Click();

  private:
    void FillCombos();
    void modeChanged();
    MaterialReconRequest request() const;

    Session& session_;
    long long runId_ = 0;
    bool found_ = false;
    long long partyId_ = 0;
};

}  // namespace hal
