/*
 * Turns an invoice line into the texts of its grid cells and back again, and answers what the grid
 * needs to know about a column: title, edit kind, whether it is hidden. Everything is keyed by the
 * column number, partly through the names in col and partly as bare numbers, so moving a column
 * means changing the title list, the edit kinds, the hiding rules and both directions of the cell
 * text together. cellText only reads the line. setCellText reads the text once as a number and
 * offers it to the put helpers in turn until one takes the column; no other value of the line is
 * recomputed.
 */
#include "sales/invoice_columns.h"

#include "core/positional_text.h"
#include "core/values.h"

namespace hal::sales {

namespace {

// Money decides its own decimals here, so these columns do not go through the two places that num2
// asks for.
QString amount(Money m) {
    return m.toString();
}
QString num2(double v) {
    return FormatAmount(v, 2);
}
// The 'g' format drops trailing zeros, so 3 shows as "3" and 12.5 as "12.5". Fifteen significant
// digits hide binary rounding: a sum of 0.1 and 0.2 shows as "0.3". From 1e15 upwards the text
// turns to exponent form.
QString plainQty(double v) {
    return QString::number(v, 'g', 15);
}
// A key of 0 stands for no key and shows as a blank cell.
QString id(long long v) {
    return v == 0 ? QString() : QString::number(v);
}

}  // namespace

// A title's place in the list is its column number, so an entry added or dropped shifts every
// title after it. The caption goes into columns 17 and 18: " Disc " is trimmed and gives " > Disc%
// " and "> Disc Val ". It must hold no "|", which would read as one more column.
QString invoiceFormatString(const QString& strAdCol) {
    const QString ad = strAdCol.trimmed();
    const QStringList titles = {
        QStringLiteral("Sr."),
        QStringLiteral("Prod.Code                "),
        QStringLiteral("Product Name  "),
        QStringLiteral(">  Nos.       "),
        QStringLiteral("Pack Method                   "),
        QStringLiteral("CT-3      "),
        QStringLiteral("CT3Stock"),
        QStringLiteral("ER1.No    "),
        QStringLiteral("ER1. Date    "),
        QStringLiteral(">Qty         "),
        QStringLiteral(">Free Qty   "),
        QStringLiteral("Unit         "),
        QStringLiteral(">   Rate        "),
        QStringLiteral("> MRP         "),
        QStringLiteral("> MRPAmt       "),
        QStringLiteral("> Disc % "),
        QStringLiteral("> Disc Val "),
        QStringLiteral(" > ") + ad + QStringLiteral("% "),
        QStringLiteral("> ") + ad + QStringLiteral(" Val "),
        QStringLiteral(">Total Ass.Tff value  "),
        QStringLiteral(">Ex Rate"),
        QStringLiteral(">Ex Per Unit "),
        QStringLiteral(">Total Duty "),
        QStringLiteral("> Cess1 % "),
        QStringLiteral("> Cess1 Val "),
        QStringLiteral("> Cess2 % "),
        QStringLiteral("> Cess2 Val "),
        QStringLiteral("Pack/Forward             "),
        QStringLiteral("Acd Amount       "),
        QStringLiteral("> TaxType   "),
        QStringLiteral(">   Tax%  "),
        QStringLiteral(">Tax Val         "),
        QStringLiteral(">SGST %     "),
        QStringLiteral(">SGST Val          "),
        QStringLiteral(">IGST %    "),
        QStringLiteral(">IGST Val          "),
        QStringLiteral(">Amount                "),
        QStringLiteral("Remark  "),
        QStringLiteral("Batch No            "),
        QStringLiteral("Mfg Date            "),
        QStringLiteral("Exp Date          "),
        QStringLiteral(" gPRdId"),
        QStringLiteral("gPackId"),
        QStringLiteral("gLnkNew2Id"),
        QStringLiteral("gLnkNew1Id"),
        QStringLiteral("gBalQty"),
        QStringLiteral("gPreRate"),
        QStringLiteral("gUnitId"),
        QStringLiteral("gPOSrNo"),
        QStringLiteral("gTaxId"),
        QStringLiteral("gRateFactor"),
        QStringLiteral("gEx1Id"),
        QStringLiteral("Doc No.                "),
        QStringLiteral("PrdEntId123"),
        QStringLiteral("PrdEntDetId"),
        QStringLiteral("RateDecimal"),
        QString(),
    };
    // The last title is empty, so the joined text ends in a bar. That bar still counts: 56
    // separators make the 57 columns of kInvoiceColumns.
    return titles.join(QLatin1Char('|'));
}

// The cases are bare column numbers, not the names in col, so a renumbering there does not carry
// over to this switch by itself. The two additional columns, 17 and 18, give -1 like the serial
// number, while the assessable value (19) and the amount (36) give 3.
int invoiceEditKind(int column) {
    switch (column) {
        case 0:
        case 17:
        case 18:
            return -1;
        case 1:
        case 5:
        case 6:
        case 7:
        case 8:
        case 37:
        case 38:
        case 39:
        case 40:
            return 0;
        case 2:
        case 4:
        case 11:
        case 29:
            return 2;
        case 19:
        case 36:
            return 3;
        default:
            // Columns not named above are split at 41: Qty (9) or Duty (22) give 1, and the
            // columns from PrdId on give 3.
            return column >= 41 ? 3 : 1;
    }
}

// The start date itself already counts as GST, because the comparison includes it. Only the titles
// of the first tax pair change with the date, along with whether the tax type is shown.
GstTitles gstTitlesOn(const QDate& invoiceDate) {
    if (invoiceDate >= gstStartDate())
        return {QStringLiteral("CGST %"), QStringLiteral("CGST Val"), false};
    return {QStringLiteral("TAX %"), QStringLiteral("TAX Val"), true};
}

// The rules are tried one after another and the first that applies hides the column; a column that
// passes them all is shown.
bool invoiceColumnHidden(int column, int invDocId, const InvoiceSettings& s) {
    // PrdId is 41, the first of the columns that are hidden for every kind and setting, so a
    // visible column has to be numbered below it.
    if (column == col::CT3Stock || column >= col::PrdId) return true;
    if (invDocId == 221 && (column == col::ER1No || column == col::ER1Date)) return true;
    // With excise off, columns 19, 20 and 22 to 26 go, that is the assessable value, the excise
    // rate, the duty and both cesses. Column 21 is not part of this rule.
    if (s.intExciseOff == 1 && (column == 19 || column == 20 || (column >= 22 && column <= 26)))
        return true;
    // Only the value 1 shows the additional pair; with any other setting both columns go together.
    if ((column == col::AddRate || column == col::AddVal) && s.intAddCol != 1) return true;
    return false;
}

QString cellText(const InvoiceLine& l, int c, const InvoiceSettings& s) {
    // The text columns are answered before the test for an empty line, so text held by the line is
    // shown whatever isEmpty says.
    switch (c) {
        case col::Code:
            return l.code;
        case col::Name:
            return l.name;
        case col::Packs:
            return l.packs;
        case col::PackMethod:
            return l.packMethod;
        case col::CT3:
            return l.ct3;
        case col::CT3Stock:
            return l.ct3Stock;
        case col::ER1No:
            return l.er1No;
        case col::ER1Date:
            return l.er1Date;
        case col::Unit:
            return l.unit;
        case col::TaxType:
            return l.taxType;
        case col::Remark:
            return l.remark;
        case col::Batch:
            return l.batch;
        case col::MfgDate:
            return l.mfgDate;
        case col::ExpDate:
            return l.expDate;
        case col::PoSrNo:
            return l.poSrNo;
        case col::DetDocNo:
            return l.detDocNo;
        default:
            break;
    }
    // From here on the cells are figures and keys. Without this return an empty line would show
    // zeros in them.
    if (l.isEmpty()) return QString();
    switch (c) {
        case col::Qty:
            return plainQty(l.qty);
        case col::FreeQty:
            // A free quantity of 0 is left blank, whereas a quantity of 0 shows as "0".
            return l.freeQty == 0 ? QString() : plainQty(l.freeQty);
        case col::Rate:
            // The number of decimals belongs to the line, so two lines of one invoice can show
            // their rates differently.
            return FormatAmount(l.rate, l.rateDecimals);
        case col::MRP:
            return num2(l.mrp);
        case col::MRPAmt:
            return amount(l.mrpAmt);
        case col::DiscPct:
            return num2(l.discPct);
        case col::DiscVal:
            return amount(l.discVal);
        case col::AddRate:
            return num2(l.addRate);
        case col::AddVal:
            return amount(l.addVal);
        case col::Assessable:
            return num2(l.assessable);
        case col::ExRate:
            return num2(l.exRate);
        case col::ExPerUnit:
            return num2(l.exPerUnit);
        case col::Duty:
            return amount(l.duty);
        case col::Cess1Rate:
            return num2(l.cess1Rate);
        case col::Cess1Val:
            return amount(l.cess1Val);
        case col::Cess2Rate:
            return num2(l.cess2Rate);
        case col::Cess2Val:
            return amount(l.cess2Val);
        case col::PackFwd:
            return amount(l.packFwd);
        case col::Acd:
            return amount(l.acd);
        case col::Tax1Rate:
            return num2(l.tax1Rate);
        case col::Tax1Val:
            // The three tax values are plain doubles, not Money, and take their decimals from the
            // invoice settings.
            return FormatAmount(l.tax1Val, s.taxDecimals());
        case col::Tax2Rate:
            return num2(l.tax2Rate);
        case col::Tax2Val:
            return FormatAmount(l.tax2Val, s.taxDecimals());
        case col::Tax3Rate:
            return num2(l.tax3Rate);
        case col::Tax3Val:
            return FormatAmount(l.tax3Val, s.taxDecimals());
        case col::Amount:
            return amount(l.amount);
        case col::PrdId:
            return id(l.prdId);
        case col::PackId:
            return id(l.packId);
        case col::LnkNew2Id:
            return id(l.lnkNew2Id);
        case col::LnkNew1Id:
            return id(l.lnkNew1Id);
        case col::BalQty:
            return plainQty(l.balQty);
        case col::PreRate:
            return num2(l.preRate);
        case col::UnitId:
            return id(l.unitId);
        case col::TaxTypeId:
            // Written without id(), so a tax type of 0 shows as "0" and not as a blank.
            return QString::number(l.taxTypeId);
        case col::RateFactor:
            return num2(l.rateFactor);
        case col::Ex1Id:
            return id(l.ex1Id);
        case col::ByCode:
            // putLineKey reads this mark back by comparing with 1, so the two must keep the same
            // coding.
            return l.byCode ? QStringLiteral("1") : QStringLiteral("0");
        case col::PrdEntId:
            return id(l.prdEntId);
        case col::PrdEntDetId:
            return id(l.prdEntDetId);
        case col::RateDecimals:
            return QString::number(l.rateDecimals);
        default:
            // The serial number column ends up here too: it has no case in either switch, so its
            // text is always empty.
            return QString();
    }
}

namespace {

// The text columns: product, packing, excise papers, unit, remark, batch
// and dates as typed.
bool putLineText(InvoiceLine& l, int c, const QString& t) {
    // True means that the column was one of these and setCellText stops looking. The text is
    // stored as it comes, without trimming. The tax type is text as well but is handled by
    // putLineDutyTax.
    switch (c) {
        case col::Code:
            l.code = t;
            return true;
        case col::Name:
            l.name = t;
            return true;
        case col::Packs:
            l.packs = t;
            return true;
        case col::PackMethod:
            l.packMethod = t;
            return true;
        case col::CT3:
            l.ct3 = t;
            return true;
        case col::CT3Stock:
            l.ct3Stock = t;
            return true;
        case col::ER1No:
            l.er1No = t;
            return true;
        case col::ER1Date:
            l.er1Date = t;
            return true;
        case col::Unit:
            l.unit = t;
            return true;
        case col::Remark:
            l.remark = t;
            return true;
        case col::Batch:
            l.batch = t;
            return true;
        case col::MfgDate:
            l.mfgDate = t;
            return true;
        case col::ExpDate:
            l.expDate = t;
            return true;
        case col::PoSrNo:
            l.poSrNo = t;
            return true;
        case col::DetDocNo:
            l.detDocNo = t;
            return true;
        default:
            return false;
    }
}

// The line's quantities, rates and values.
bool putLineFigure(InvoiceLine& l, int c, double v, Money m) {
    // Both v and m come from the same cell text; each case takes the one that fits its field's
    // type. Setting one figure leaves the others alone, so a new quantity does not change the
    // amount here.
    switch (c) {
        case col::Qty:
            l.qty = v;
            return true;
        case col::FreeQty:
            l.freeQty = v;
            return true;
        case col::Rate:
            l.rate = v;
            return true;
        case col::MRP:
            l.mrp = v;
            return true;
        case col::MRPAmt:
            l.mrpAmt = m;
            return true;
        case col::DiscPct:
            l.discPct = v;
            return true;
        case col::DiscVal:
            l.discVal = m;
            return true;
        case col::AddRate:
            l.addRate = v;
            return true;
        case col::AddVal:
            l.addVal = m;
            return true;
        case col::Assessable:
            l.assessable = v;
            return true;
        case col::Amount:
            l.amount = m;
            return true;
        case col::BalQty:
            l.balQty = v;
            return true;
        case col::PreRate:
            l.preRate = v;
            return true;
        case col::RateFactor:
            l.rateFactor = v;
            return true;
        default:
            return false;
    }
}

// The duty, the cesses, packing and forwarding, and the taxes.
bool putLineDutyTax(InvoiceLine& l, int c, const QString& t, double v, Money m) {
    // The text t is passed only for the tax type; the other cases use the number or the Money made
    // from it.
    switch (c) {
        case col::ExRate:
            l.exRate = v;
            return true;
        case col::ExPerUnit:
            l.exPerUnit = v;
            return true;
        case col::Duty:
            l.duty = m;
            return true;
        case col::Cess1Rate:
            l.cess1Rate = v;
            return true;
        case col::Cess1Val:
            l.cess1Val = m;
            return true;
        case col::Cess2Rate:
            l.cess2Rate = v;
            return true;
        case col::Cess2Val:
            l.cess2Val = m;
            return true;
        case col::PackFwd:
            l.packFwd = m;
            return true;
        case col::Acd:
            l.acd = m;
            return true;
        case col::TaxType:
            l.taxType = t;
            return true;
        case col::Tax1Rate:
            l.tax1Rate = v;
            return true;
        case col::Tax1Val:
            // Kept as the double, because rounding to Money here could lose decimals that the tax
            // setting allows.
            l.tax1Val = v;
            return true;
        case col::Tax2Rate:
            l.tax2Rate = v;
            return true;
        case col::Tax2Val:
            l.tax2Val = v;
            return true;
        case col::Tax3Rate:
            l.tax3Rate = v;
            return true;
        case col::Tax3Val:
            l.tax3Val = v;
            return true;
        default:
            return false;
    }
}

// The hidden keys and marks the window keeps on the line.
bool putLineKey(InvoiceLine& l, int c, long long n) {
    // Last in the chain of helpers. A column that is not found here either, such as the serial
    // number, leaves the line unchanged.
    switch (c) {
        case col::PrdId:
            l.prdId = n;
            return true;
        case col::PackId:
            l.packId = n;
            return true;
        case col::LnkNew2Id:
            l.lnkNew2Id = n;
            return true;
        case col::LnkNew1Id:
            l.lnkNew1Id = n;
            return true;
        case col::UnitId:
            l.unitId = n;
            return true;
        case col::TaxTypeId:
            l.taxTypeId = int(n);
            return true;
        case col::Ex1Id:
            l.ex1Id = n;
            return true;
        case col::ByCode:
            // Only exactly 1 sets the mark; 0, 2 or any other number clears it.
            l.byCode = n == 1;
            return true;
        case col::PrdEntId:
            l.prdEntId = n;
            return true;
        case col::PrdEntDetId:
            l.prdEntDetId = n;
            return true;
        case col::RateDecimals:
            l.rateDecimals = int(n);
            return true;
        default:
            return false;
    }
}
}  // namespace

// The text is read once and turned into the three forms the helpers need. For "12.75", v is 12.75,
// m is the Money made from it and n is 12, since the cast cuts off the fraction. Keys pass through
// the double as well, which holds whole numbers exactly up to 2^53.
void setCellText(InvoiceLine& l, int c, const QString& t) {
    const double v = postext::valueOf(t);
    const Money m = Money::fromDouble(v);
    const long long n = static_cast<long long>(v);
    // The && chain stops at the first helper that returns true, so at most one field is written. A
    // column must therefore be listed in one helper only; a second entry further down the chain
    // would not be reached.
    if (!putLineText(l, c, t) && !putLineFigure(l, c, v, m) && !putLineDutyTax(l, c, t, v, m))
        putLineKey(l, c, n);
}

}  // namespace hal::sales
