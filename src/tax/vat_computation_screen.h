// "VAT Computation Report": a period of the year and a destination; OK sums
// the period's purchase and sales lines into the statement and shows it in
// the list, prints the list, or writes the dot-matrix text file.
#pragma once

#include "printing/report_frame_screen.h"
#include "tax/vat_computation.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

class RptVatComputation : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptVatComputation(Session& session, QWidget* parent = nullptr);

    const tax::VatComputation& computation() const { return run_; }

    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QGroupBox* frDest;
    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QGroupBox* frPrMode;
    QRadioButton* optWinMode;
    QRadioButton* optText;
    QLineEdit* TxtFile;
    QTreeWidget* lvwsales;
    QProgressBar* Pg;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void showStatement(const tax::VatStatement& statement);

    tax::VatComputation run_;
};

}  // namespace hal
