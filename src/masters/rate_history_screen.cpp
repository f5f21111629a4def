/*
 * Copies a product's general tax, found by GeneralTaxOf, into the grid's current row, after
 * showing any report the read left.
 */
#include "masters/rate_history_screen.h"

#include "masters/rate_history.h"
#include "platform/entry_grid.h"

namespace hal {

void FillGridTax(EntryGrid& grid, long long prdId, const QDate& date, const QSqlDatabase& cnMst,
                 int companyId, int typeColumn, int rateColumn, Prompter& prompter) {
    const int row = grid.currentIndex().row();
    if (row < 0) return;
    WriteResult st;
    const auto tax = GeneralTaxOf(cnMst, companyId, prdId, date, st);
    st.show(prompter);
    if (!tax) return;
    grid.setText(row, typeColumn, QString::number(tax->taxType));
    // At most 15 significant digits, without trailing zeros: 12.50 is written as 12.5.
    grid.setText(row, rateColumn, QString::number(tax->taxRate, 'g', 15));
}

}  // namespace hal
