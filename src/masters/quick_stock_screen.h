// "Product Stock": a product's store stock on a day, with its levels,
// location, latest rates and tax, chosen by name or by code.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "masters/quick_stock.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class DateBox;
class Session;

class FrmQkStk : public QWidget {
    Q_OBJECT
  public:
    explicit FrmQkStk(Session& session, QWidget* parent = nullptr);
    ~FrmQkStk() override;

    // The product chosen (the code box's stored id); 0 when none.
    long long chosenProduct() const { return prdId_; }

    DateBox* dtpDate;
    QComboBox* CboPrd;
    QLineEdit* TxtPrdCode;
    QPushButton* CmdShow;
    QPushButton* CmdClose;
    QLabel* LblStk;
    QLabel* LblMaxLvl;
    QLabel* LblMinLvl;
    QLabel* LblLocation;
    QLabel* lblTaxType;
    QLabel* lblTaxPercent;
    // lblPurRate, lblSalRate, lblMrp, lblSRateA-E, lblDiscRateA-D, in the
    // order of kQuickRateColumns.
    std::array<QLabel*, kQuickRateCount> rateLabels{};

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Loads the product list; false (after the message) when it is empty.
    bool OpenConnection();
    void CmdShow_Click();
    bool CboPrd_Validate();
    bool TxtPrdCode_Validate();
    void clearFigures();
    // Reads and shows the chosen product's figures on the date.
    void showFigures();
    // The window is brought to the front again (the menu opens the one
    // window it has): figures on show are read again, so that they never
    // stay behind documents saved meanwhile.
    void refreshFigures();

    Session& session_;
    std::unique_ptr<QuickStockReader> reader_;  // for the window's life, as its product list
    long long prdId_ = 0;
    bool loaded_ = false;
    bool figuresShown_ = false;  // the figures on show are those of prdId_
};

}  // namespace hal
