// The stock movement report window (rptStkMntTree, "Stock Movement Report")
// on the report selector frame, its transaction options dialog (FrmTransOpt)
// and its two list windows (LVWStkMnt, LVWStkMntSmpl).
#pragma once

#include <QDialog>

#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"
#include "reports/stock_movement.h"
#include "reports/stock_movement_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hal {

// The quantity box a closing stock is compared with ("TxtQty"): digits
// alone, its whole text selected as it takes the focus.
QLineEdit* filterQuantityBox(QWidget* parent);
// The closing stock choice of the stock movement windows ("fraStk"): which
// products by their closing stock, or those whose closing quantity compares
// so with the quantity typed.
QGroupBox* closingStockChoice(QWidget* parent, QRadioButton* (&optStk)[4], QComboBox*& CboComp,
                              QLineEdit*& TxtQty);
// "Calculate Value By" ("FrVal") of the bank stock and the stock movement
// with physical stock: the five rates a value is taken at.
QGroupBox* valueMethodChoice(QWidget* parent, QRadioButton* (&OptVal)[5]);

class rptStkMntTree : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptStkMntTree(Session& session, QWidget* parent = nullptr);

    long long lngStkMntId() const { return runId_; }
    StockMovementRequest request() const;
    StockListOptions listOptions() const;

    QRadioButton* optStk[4];
    QComboBox* CboComp;
    QLineEdit* TxtQty;
    QRadioButton* OptAll;
    QRadioButton* OptNonMov;
    QRadioButton* OptMov;
    QRadioButton* OptDetail;
    QRadioButton* OptSimple;
    QCheckBox* chRate;
    QGroupBox* FrVal;
    QRadioButton* OptVal[6];
    QCheckBox* ChkSalQty;
    QCheckBox* chkExSh;
    QCheckBox* chkPackQty;
    QCheckBox* chkChap;
    QGroupBox* Frame3;
    QRadioButton* OptLocAll;
    QRadioButton* OptLocSel;
    QComboBox* cmbLoc;
    QPushButton* CmdTransOpt;

    void CmdTransOpt_Click();
    // "Show Location Wise" ticked enables the location frame and disables
    // the report forms, unticked the reverse; greyed changes nothing.
    void ApplyLocationWiseOption();

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void optionsChanged();
};

class FrmTransOpt : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTransOpt(Session& session, QWidget* parent = nullptr);

    QCheckBox* chkDlch;
    QCheckBox* chkSale;
    QCheckBox* chkPrrt;
    QCheckBox* chkShst;
    QCheckBox* chkGrn;
    QCheckBox* chkPurc;
    QCheckBox* chkSlrt;
    QCheckBox* chkExst;
    QCheckBox* chkOpst;
    QPushButton* cmdOk;
    QPushButton* CmdCancel;

    void cmdOk_Click();

  private:
    Session& session_;
};

// The look of each style of a grouped stock list's lines.
QList<ReportListLook> StockListLooks(const QList<StockListStyle>& styles);

// The list windows over a run of the report window.
ReportListWindow* newStockMovementList(Session& session, const QList<StockMovementRow>& rows,
                                       const StockListOptions& options, bool detail);

}  // namespace hal
