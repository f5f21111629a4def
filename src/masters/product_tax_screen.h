// "Product Tax": a product's rate or amount per unit of every tax of the
// catalogue, by date.
#pragma once

#include "masters/dated_entry_screen.h"
#include "platform/entry_grid.h"

namespace hal {

class frmPrdTax : public DatedEntryScreen {
    Q_OBJECT
  public:
    frmPrdTax(Session& session, long long prdId, QWidget* parent = nullptr);

  protected:
    void showEntriesOfDate() override;  // ShowTaxesOfDate
    void dateWithoutEntries() override;
    void startNewDate() override;
    void resetScreen() override;
    std::optional<WriteResult> saveEntries() override;  // SaveTaxes

  private:
    void showLines(const QList<TaxLine>& lines);
    TaxLine lineOf(int row) const;
    void FillTaxGrid();
};

}  // namespace hal
