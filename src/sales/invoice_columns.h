// The invoice line grid as the screen and every later step see it: 57
// columns, their titles, widths and edit kinds, and each line's values as
// the texts of its cells.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/gst_states.h"
#include "sales/invoice_model.h"
#include "trade/product_column.h"

namespace hal::sales {

constexpr int kInvoiceColumns = 57;

namespace col {
constexpr int Sr = 0, Code = 1, Name = 2, Packs = 3, PackMethod = 4, CT3 = 5, CT3Stock = 6,
              ER1No = 7, ER1Date = 8, Qty = 9, FreeQty = 10, Unit = 11, Rate = 12, MRP = 13,
              MRPAmt = 14, DiscPct = 15, DiscVal = 16, AddRate = 17, AddVal = 18, Assessable = 19,
              ExRate = 20, ExPerUnit = 21, Duty = 22, Cess1Rate = 23, Cess1Val = 24, Cess2Rate = 25,
              Cess2Val = 26, PackFwd = 27, Acd = 28, TaxType = 29, Tax1Rate = 30, Tax1Val = 31,
              Tax2Rate = 32, Tax2Val = 33, Tax3Rate = 34, Tax3Val = 35, Amount = 36, Remark = 37,
              Batch = 38, MfgDate = 39, ExpDate = 40, PrdId = 41, PackId = 42, LnkNew2Id = 43,
              LnkNew1Id = 44, BalQty = 45, PreRate = 46, UnitId = 47, PoSrNo = 48, TaxTypeId = 49,
              RateFactor = 50, Ex1Id = 51, DetDocNo = 52, ByCode = 53, PrdEntId = 54,
              PrdEntDetId = 55, RateDecimals = 56;
}

// The unit and the packing method as the product column resolves them; a
// code may be a pack's label and a name is offered to the master, by the
// invoice's own rules.
inline const ProductColumn kInvoiceProducts{.unit = col::Unit, .pack = col::PackMethod};

// The grid's format string: the titles in column order separated by "|",
// the additional column's titles made from its caption with blanks trimmed.
QString invoiceFormatString(const QString& strAdCol);

// Edit kinds by column: 0 text, 1 number, 2 list, 3 never edited, -1 none.
int invoiceEditKind(int column);

struct GstTitles {
    QString taxRate, taxValue;  // columns 30 and 31
    bool taxTypeShown;          // column 29
};
GstTitles gstTitlesOn(const QDate& invoiceDate);

// Which columns the layout hides: always, for the kind, with excise off, and
// the additional column unless it is shown.
bool invoiceColumnHidden(int column, int invDocId, const InvoiceSettings& s);

// A line's cell as the grid shows it; an empty line shows empty cells.
QString cellText(const InvoiceLine& line, int column, const InvoiceSettings& s);
// Puts a cell's text into the line (a numeric cell takes the number its
// text begins with).
void setCellText(InvoiceLine& line, int column, const QString& text);

}  // namespace hal::sales
