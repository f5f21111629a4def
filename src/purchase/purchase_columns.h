// The purchase line grid as the screen and every later step see it: 52
// columns, their titles and edit kinds, and each line's values as the texts
// of its cells.
#pragma once

#include <QString>

#include "purchase/purchase_model.h"
#include "trade/product_column.h"

namespace hal::purchase {

constexpr int kPurchaseColumns = 52;

namespace pcol {
constexpr int Sr = 0, Code = 1, Name = 2, Hsn = 3, Nos = 4, PackMethod = 5, BF = 6, GSM = 7,
              Size = 8, ReelNo = 9, Qty = 10, Unit = 11, Rate = 12, DiscPct = 13, DiscVal = 14,
              PackPct = 15, PackVal = 16, Add1 = 17, Assessable = 18, ExciseSt = 19, ExRate = 20,
              ExPerUnit = 21, Duty = 22, Cess1Rate = 23, Cess1Val = 24, Cess2Rate = 25,
              Cess2Val = 26, Add2 = 27, TaxType = 28, CgstRate = 29, CgstVal = 30, SgstRate = 31,
              SgstVal = 32, IgstRate = 33, IgstVal = 34, CessRate = 35, CessVal = 36, Amount = 37,
              Remark = 38, PrdId = 39, PackId = 40, LnkNew2Id = 41, LnkNew1Id = 42, BalQty = 43,
              LoadedRate = 44, UnitId = 45, SrcSrNo = 46, TaxTypeId = 47, QtyDecimals = 48,
              RateDecimals = 49, PrdEntId = 50, PrdEntDetId = 51;
constexpr int FirstHidden = 39;
}  // namespace pcol

// The unit and the packing method as the product column resolves them; a
// code and a name by the bill's own rules.
inline const ProductColumn kPurchaseProducts{
    .unit = pcol::Unit, .pack = pcol::PackMethod, .packAsTyped = true};

// The grid's format string: the titles in column order separated by "|".
QString purchaseFormatString();

// Edit kinds by column: 0 text, 1 number, 2 list, 3 never edited; -1 for
// the serial column.
int purchaseEditKind(int column);

// A line's cell as the grid shows it; an empty line shows empty cells.
QString purchaseCellText(const PurchaseLine& line, int column);

}  // namespace hal::purchase
