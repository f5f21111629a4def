// The production report window RptPrdn and the window RptPrdVar of the
// production report with variance ("Prdn") and the consumption of
// process-out ("PO"), both on the report selector frame.
#pragma once

#include "reports/report_kinds_screen.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace hal {

class ReportProductBoxes;

class RptPrdn : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptPrdn(Session& session, QWidget* parent = nullptr);
    ~RptPrdn() override;

    QRadioButton* optSum;
    QRadioButton* optDetail;
    QRadioButton* optAllPrd;
    QRadioButton* OptSelPrd;
    QLineEdit* txtPrdCode;
    QComboBox* cboProduct;
    // "In house" and "Party" and the party text box decide nothing: the run
    // is for a party exactly when one is chosen in cmbParty.
    QRadioButton* optInHouse;
    QRadioButton* optParty;
    QLineEdit* txtParty;
    QComboBox* cmbParty;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    ReportProductBoxes* product_;
    long long prdId_ = 0;
};

class RptPrdVar : public ReportSelectorFrame {
    Q_OBJECT
  public:
    // strDecide: "Prdn" or "PO".
    RptPrdVar(Session& session, const QString& strDecide, QWidget* parent = nullptr);
    ~RptPrdVar() override;

    QRadioButton* optDate;
    QRadioButton* optBatch;
    QLineEdit* txtBatchNo;
    QRadioButton* optAllPrd;
    QRadioButton* OptSelPrd;
    QLineEdit* txtPrdCode;
    QComboBox* cboProduct;
    QLineEdit* txtPartyCode;
    QComboBox* cmbParty;
    QRadioButton* optRpt1;
    QRadioButton* optRpt2;

    bool processOut() const { return processOut_; }

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    QList<QWidget*> periodControls() const;

    bool processOut_;
    ReportProductBoxes* product_;
    long long prdId_ = 0;
};

}  // namespace hal
