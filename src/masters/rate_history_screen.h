// The general tax of a product written into a line grid.
#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace hal {

class EntryGrid;
class Prompter;

// The tax type and rate of the product's general rate entry (GeneralTaxOf)
// into the grid's current row, in the two columns given; nothing changes
// without such an entry or without a current row.
void FillGridTax(EntryGrid& grid, long long prdId, const QDate& date, const QSqlDatabase& cnMst,
                 int companyId, int typeColumn, int rateColumn, Prompter& prompter);

}  // namespace hal
