// "Product Rate": a product's general rates (purchase, sales, MRP,
// abatement) and its party rates, by date.
#pragma once

#include "masters/dated_entry_screen.h"
#include "platform/entry_grid.h"

class QLineEdit;

namespace hal {

class frmPrdRate : public DatedEntryScreen {
    Q_OBJECT
  public:
    frmPrdRate(Session& session, long long prdId, QWidget* parent = nullptr);

    QLineEdit* txtPurRate;
    QLineEdit* txtSalRate;
    QLineEdit* txtMRP;
    QLineEdit* txtAbtRate;

  protected:
    void showEntriesOfDate() override;  // ShowRatesOfDate
    void startNewDate() override;
    void resetScreen() override;  // SetDefault
    void setInputsEnabled(bool enabled) override;
    std::optional<WriteResult> saveEntries() override;  // SaveRates
    void focusInputs() override;

  private:
    void setupGrid();
    void ShowData();
    void clearBoxes();
    // The text of a box once it is left.
    QString boxText(const QLineEdit* box) const;
    CommitAnswer commitCell(int row, int column, QString& text);
    // An empty party on a line: the line goes unless it is the last one.
    CommitAnswer clearParty(int row, bool withCode);
    void setParty(int row, const PartyRef& party, const QString& name);

    int rateDecimals_ = 0;
    QList<PartyRef> parties_;
};

}  // namespace hal
