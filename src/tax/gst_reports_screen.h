// "GST Reports": the GSTR-3B of a period, the GSTR-1 and GSTR-2 listings in
// seven groupings with their filters, and the GSTR-1 offline-tool workbook.
#pragma once

#include "printing/report_frame_screen.h"
#include "tax/gst_listing.h"
#include "tax/record_list.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Prompter;
class Session;

class RptGST : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptGST(Session& session, QWidget* parent = nullptr);

    // The document kind of the last listing run (0 until one runs).
    int intRptDocId = 0;

    QRadioButton *opt3B, *optSaleR, *optSaleWS, *optSRR, *optPurR;
    QRadioButton *optGroup1, *optGroup2, *optHSNSum, *optGroup3, *optGroup4, *optIGST, *optBillSumm;
    QGroupBox* FrameB2B;
    QRadioButton *optBoth, *optB2C, *optB2B;
    QRadioButton *OptAll, *OptSelected;
    QComboBox* CmbSelected;
    QCheckBox* chkProduct;
    QComboBox *cmbProduct, *cmbSalesman, *cmbSalAct;
    QRadioButton *optScreen, *optPrinter;
    QDateEdit *DTPFrDt, *DTPToDt;
    QPushButton* cmdExportSheet;
    QLabel* lblRptFile;
    QProgressBar* pg;

    void cmdExportSheet_Click();

  protected:
    // The dates fitted into the year, each with its message; the reports
    // check the rest themselves.
    std::optional<Refusal> checkPeriod(QDate& from, QDate& to) override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void fillLists();
    bool checkTyped(QComboBox* list, long long (*lookup)(Session&, const QString&, WriteResult&),
                    const QString& notFound);
    void showGstr3B();
    gst::GstListingRequest listingRequest() const;

    ListViewModel rows3B_;  // the GSTR-3B of the latest Ok
};

}  // namespace hal
