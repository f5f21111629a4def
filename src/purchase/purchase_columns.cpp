/*
 * Describes the purchase line grid: its titles, how each column is edited and the text a line
 * shows in each cell. The functions keep no state. Edit kinds and cell texts are keyed by the pcol
 * numbers, while titles go by their position in the format string, so moving a column touches all
 * of them. CheckLineKey in purchase_entry.cpp relies on the edit kinds to refuse keys in columns
 * that are never edited.
 */
#include "purchase/purchase_columns.h"

#include "core/values.h"

namespace hal::purchase {

QString purchaseFormatString() {
    // The parts are joined with nothing between them, so each later part starts with its own
    // separator. A title added or dropped in the middle shifts all those after it.
    return QStringLiteral(
               "Sr.|Prod.Code                |Product Name                                         "
               "            |HSN Code      |>Nos.       ") +
           QStringLiteral(
               "|Pack Method                   |BF       |GSM     |SIZE     |ReelNo    |>Qty       "
               "  |Unit         |>Rate           |>Disc %|>Disc Val|>Pack Ch %|>Pack Ch Val |>Add  "
               "    ") +
           QStringLiteral(
               "|>Total Ass.Tff value |>Excise/ST|>Ex Rate|>Ex Per Unit    |>Total Duty |>E.Cess "
               "%|>E.Cess Val|>H.E.Cess %|>H.E.Cess Val") +
           QStringLiteral(
               "|>Add           |>TaxType   |>CGST%     |>CGST Val                 |>SGST %        "
               "|>SGST Val           |>IGST %            |>IGST Val            |>CESS %           "
               "|>CESS Val            |>Amount                |Remark                       ") +
           QStringLiteral("|PackId|PrdId|   |   |   |   |   |   |     |PrdEntId|PrdEntDetId|   ");
}

int purchaseEditKind(int column) {
    using namespace pcol;
    switch (column) {
        case Sr:
            return -1;
        case Code:
        case Hsn:
        case BF:
        case GSM:
        case Size:
        case ReelNo:
        case Remark:
            return 0;
        case Name:
        case PackMethod:
        case Unit:
        case ExciseSt:
        case TaxType:
            return 2;
        case Amount:
            return 3;
        default:
            // Visible columns without a case above are numbers, while everything from FirstHidden
            // on is closed: Qty (10) gives 1 and PrdId (39) gives 3. Amount is the one visible
            // column that also gives 3.
            return column >= FirstHidden ? 3 : 1;
    }
}

QString purchaseCellText(const PurchaseLine& l, int column) {
    using namespace pcol;
    auto amt = [](Money m) { return m.toString(); };
    // Percentages are asked for with two places, the same precision KVGridColValid rounds them to
    // when it stores them.
    auto pct = [](double v) { return FormatAmount(v, 2); };
    auto id = [](long long v) { return QString::number(v); };
    // A line without a product (the entry row) shows nothing past its name;
    // a line taken "As per DC detail" has figures of its own.
    if (l.prdId == 0 && column > Name) return {};
    switch (column) {
        case Code:
            return l.code;
        case Name:
            return l.name;
        case Hsn:
            return l.hsn;
        case Nos:
            return l.nos;
        case PackMethod:
            return l.packMethod;
        case BF:
            return l.bf;
        case GSM:
            return l.gsm;
        case Size:
            return l.size;
        case ReelNo:
            return l.reelNo;
        // The places come from the line itself, so two lines can differ within this column; a
        // qtyDecimals of 3 asks for three places. Rate works the same way with rateDecimals.
        case Qty:
            return FormatAmount(l.qty, l.qtyDecimals);
        case Unit:
            return l.unit;
        case Rate:
            return FormatAmount(l.rate, l.rateDecimals);
        case DiscPct:
            return pct(l.discPct);
        case DiscVal:
            return amt(l.discVal);
        case PackPct:
            return pct(l.packPct);
        case PackVal:
            return amt(l.packVal);
        // Two columns are titled Add: this one stands before the assessable value, and Add2
        // follows the excise columns.
        case Add1:
            return amt(l.add1);
        case Assessable:
            return amt(l.assessable);
        case ExciseSt:
            return l.exciseSt;
        case ExRate:
            return pct(l.exRate);
        // Kept as typed text, not as a number, so it is shown without any formatting.
        case ExPerUnit:
            return l.exPerUnit;
        case Duty:
            return amt(l.duty);
        // The Cess1 pair stands under the E.Cess titles and the Cess2 pair under H.E.Cess.
        // CessRate and CessVal further down are a separate cess, whose percentage is worked back
        // over the GST base.
        case Cess1Rate:
            return pct(l.cess1Rate);
        case Cess1Val:
            return amt(l.cess1Val);
        case Cess2Rate:
            return pct(l.cess2Rate);
        case Cess2Val:
            return amt(l.cess2Val);
        case Add2:
            return amt(l.add2);
        case TaxType:
            return l.taxType;
        case CgstRate:
            return pct(l.cgstRate);
        case CgstVal:
            return amt(l.cgstVal);
        case SgstRate:
            return pct(l.sgstRate);
        case SgstVal:
            return amt(l.sgstVal);
        case IgstRate:
            return pct(l.igstRate);
        case IgstVal:
            return amt(l.igstVal);
        case CessRate:
            return pct(l.cessRate);
        case CessVal:
            return amt(l.cessVal);
        case Amount:
            return amt(l.amount);
        case Remark:
            return l.remark;
        // From here on the cases serve the hidden columns, which give ids and working values
        // without amount formatting; a packId of 0 gives the text 0, not an empty cell.
        case PrdId:
            return id(l.prdId);
        case PackId:
            return id(l.packId);
        case LnkNew2Id:
            return id(l.lnkNew2Id);
        case LnkNew1Id:
            return id(l.lnkNew1Id);
        case BalQty:
            return QString::number(l.balQty);
        case LoadedRate:
            return QString::number(l.loadedRate);
        case UnitId:
            return id(l.unitId);
        case SrcSrNo:
            return l.srcSrNo;
        case TaxTypeId:
            return QString::number(l.taxTypeId);
        case QtyDecimals:
            return QString::number(l.qtyDecimals);
        case RateDecimals:
            return QString::number(l.rateDecimals);
        case PrdEntId:
            return id(l.prdEntId);
        case PrdEntDetId:
            return id(l.prdEntDetId);
        // Sr has no case, so the serial column gets an empty text from here.
        default:
            return {};
    }
}

}  // namespace hal::purchase
