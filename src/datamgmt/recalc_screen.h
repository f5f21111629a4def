// "Recalculate Utility": recomputes and posts again the trade documents of
// the chosen families of the selected year. FrmRecalc goes by the current
// formulas; FrmRecalVOK, the older form of the window, by the older design
// of the sales and purchase documents, with a frame of stock boxes that
// stay disabled.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace hal {

class Session;
struct RecalcFamily;

class FrmRecalc : public QWidget {
    Q_OBJECT
  public:
    explicit FrmRecalc(Session& session, QWidget* parent = nullptr);

    void CmdReCalc_Click();

    QCheckBox *ChkSales, *ChkPur, *chkSalEx, *ChkPurExc, *ChkSalRet, *ChkPurRet, *ChkGRN, *ChkDc;
    QProgressBar *ProgressBar1, *ProgressBar2;
    QPushButton *CmdReCalc, *cmdClose;

  protected:
    // What sets a form of the window apart: its form name, the caption of
    // the frame of the boxes and the family of each run.
    struct Form {
        QString name;
        QString frameCaption;
        const RecalcFamily* sales;
        const RecalcFamily* purchase;
        const RecalcFamily* exciseSales;
        const RecalcFamily* excisePurchase;
    };
    FrmRecalc(Session& session, const Form& form, QWidget* parent);

    // Where a form adds frames of its own, between the boxes and the
    // progress bars.
    QVBoxLayout* frames_;

  private:
    // One family's run; false when it failed (the click ends).
    bool runFamily(QCheckBox* box, const RecalcFamily& family, int markVatKind);

    Session& session_;
    Form form_;
    bool blnRecalcDone_ = false;
    int leftUnchanged_ = 0;
};

// The older form: "Recalculate for accounts" over the same boxes, and
// "Recalculate for stock" with the issue to and receipt from production.
class FrmRecalVOK : public FrmRecalc {
    Q_OBJECT
  public:
    explicit FrmRecalVOK(Session& session, QWidget* parent = nullptr);

    QCheckBox *chkITP, *chkRFP;
};

}  // namespace hal
