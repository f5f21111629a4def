// "Recalculate Utility": recomputes and posts again the trade documents of
// the chosen families of the selected year.
#pragma once

#include <QWidget>

class QCheckBox;
class QProgressBar;
class QPushButton;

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

  private:
    // One family's run; false when it failed (the click ends).
    bool runFamily(QCheckBox* box, const RecalcFamily& family, int markVatKind);

    Session& session_;
    bool blnRecalcDone_ = false;
    int leftUnchanged_ = 0;
};

}  // namespace hal
