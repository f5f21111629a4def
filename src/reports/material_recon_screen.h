// "Material Reconciliation" (rptMR): the mode (in house or one party), the
// period and, in house, the groups of the finished and of the input
// products; Ok builds the run in MR1/MR2 (reports/material_recon.h) and
// prints it through the template of the mode and report type. Closing the
// window deletes its run.
#pragma once

#include "reports/material_recon.h"
#include "reports/report_kinds_screen.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hal {

class rptMR : public ReportSelectorFrame {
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
    QGroupBox* Frame5;
    QComboBox* cmbMnGrp;
    QComboBox* cmbSubGrp;
    QGroupBox* Frame6;
    QComboBox* cmbMnGrpIn;
    QComboBox* cmbSubGrpIn;

    // Whether the last Ok found anything to print.
    bool found() const { return found_; }

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void FillCombos();
    void modeChanged();
    MaterialReconRequest request() const;

    bool found_ = false;
    long long partyId_ = 0;
};

}  // namespace hal
