// "GST Reports": the GSTR-3B of a period, the GSTR-1 and GSTR-2 listings in
// seven groupings with their filters, and the GSTR-1 offline-tool workbook.
#pragma once

#include <QWidget>

#include "tax/gst_listing.h"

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

class RptGST : public QWidget {
    Q_OBJECT
  public:
    explicit RptGST(Session& session, QWidget* parent = nullptr);
    ~RptGST() override;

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
    QPushButton *cmdOk, *cmdClose, *cmdExportSheet;
    QLabel* lblRptFile;
    QProgressBar* pg;

    void cmdOk_Click();
    void cmdExportSheet_Click();

  private:
    void fillLists();
    bool checkTyped(QComboBox* list, long long (*lookup)(Session&, const QString&, WriteResult&),
                    const QString& notFound);
    void fitDates();
    void runGstr3B();
    void runListing();
    gst::GstListingRequest listingRequest() const;

    Session& session_;
};

}  // namespace hal
