/*
 * Decides which cells of the purchase grid accept typing and stores what was typed in the line.
 * CheckLineKey answers whether a cell opens, is refused or needs the password first.
 * KVGridColValid takes the text of a cell, puts the value on the line, works a percentage back
 * where an amount was typed, and has CalPrdVal recompute the line; KVGridRowValid judges the line
 * as a whole. Some refusals carry a message in the WriteResult and others only the return value,
 * so callers need both.
 */
#include "purchase/purchase_entry.h"

#include "core/positional_text.h"
#include "purchase/purchase_columns.h"

namespace hal::purchase {

namespace {

const QString kValidationMsg = QStringLiteral("Validation Message");

// A value column's own percent, computed back before the chain runs.
void percentBack(double& pct, Money value, double base) {
    // An amount of 50 over a base of 400 gives 12.5. A zero base leaves the old percentage alone,
    // as there is nothing to divide by.
    if (base != 0) pct = roundHalfAway(value.toDouble() * 100 / base, 2);
}

}  // namespace

bool BillTakesKeys(const KeyContext& ctx, WriteResult& st) {
    // Tested before ctx.entering, so the message appears even when the bill is not being entered;
    // that second case is refused without a message.
    if (ctx.intLinkEntryMode == 2 && !ctx.madeFromLink) {
        st.fail(
            UserMessage{kLinkOnlyMessage, QStringLiteral("Control message"), MsgIcon::Information});
        return false;
    }
    return ctx.entering;
}

KeyAnswer CheckLineKey(const PurchaseModel& model, int row, int column, const KeyContext& ctx,
                       WriteResult& st) {
    using namespace pcol;
    if (!BillTakesKeys(ctx, st)) return KeyAnswer::Refuse;
    // A linked bill keeps its products and amounts, and its rate opens only after the password.
    // AskPassword returns before the line is checked, so the caller has to ask again with
    // passwordGiven set to get the remaining tests.
    if (ctx.blnLinked) {
        if (column == Code || column == Name || column == Amount) return KeyAnswer::Refuse;
        // The password comes before the line's own checks.
        if (column == Rate && !ctx.passwordGiven) return KeyAnswer::AskPassword;
    }
    if (purchaseEditKind(column) == 3 || column < Code) return KeyAnswer::Refuse;
    if ((column == Code || column == Name) && ctx.hasGrnRef) return KeyAnswer::Refuse;
    const PurchaseLine empty;
    // A row past the last line is judged as an empty line, so typing there has to start with the
    // code or the name.
    const PurchaseLine& l = row <= model.lineCount() ? model.line(row) : empty;
    if (column >= Hsn && !l.hasProduct()) {
        st.fail(UserMessage{kSelectProductFirst, kTitleValidation, MsgIcon::Information});
        return KeyAnswer::Refuse;
    }
    // The tests go by column number, so moving a column changes what guards it. Unit (11) and
    // later need a quantity, while Qty (10) stays open so that one can be typed.
    if (column >= Unit && l.qty == 0) {
        st.fail(UserMessage{kQtyZero, kValidationMsg, MsgIcon::Exclamation});
        return KeyAnswer::Refuse;
    }
    // Hidden columns were refused above, so this reaches only Remark. It comes before the rate
    // test, so a line with neither rate nor amount reports the amount.
    if (column >= Remark && l.amount.isZero()) {
        st.fail(UserMessage{kAmountZero, kValidationMsg, MsgIcon::Exclamation});
        return KeyAnswer::Refuse;
    }
    // Rate (12) lies below this limit and stays open while it is still zero.
    if (column >= DiscPct && l.rate <= 0) {
        st.fail(UserMessage{kRateZero, kValidationMsg, MsgIcon::Exclamation});
        return KeyAnswer::Refuse;
    }
    return KeyAnswer::Open;
}

bool ValidCol_5(const PurchaseModel& model, int row, double qty, const QtyContext& ctx,
                WriteResult& st) {
    // Refused without a message: st is left as it was, and only the return value tells the caller.
    if (qty <= 0) return false;
    if (ctx.madeFromLink && row <= model.lineCount() && qty > model.line(row).balQty) {
        st.fail(UserMessage{kLinkBalanceMessage, kValidationMsg, MsgIcon::Information});
        return false;
    }
    // The new quantity replaces the row's old one in the total. With lines of 10, 20 and 30 and
    // row 2 changed to 25, the total is 25 + 10 + 30 = 65.
    double total = qty;
    for (int r = 1; r <= model.lineCount(); ++r)
        if (r != row) total += model.line(r).qty;
    st.take(HeaderQtyAllows(ctx.headerQty, total));
    return bool(st);
}

bool KVGridColValid(PurchaseModel& model, int row, int column, const QString& text,
                    const QtyContext& ctx, WriteResult& st) {
    using namespace pcol;
    // The row must be an existing line, since it is not checked here. Each refusal below returns
    // before anything is stored, so the line keeps its old value.
    PurchaseLine& l = model.line(row);
    const double v = postext::valueOf(text);
    const Money m = Money::fromDouble(v);
    const double pct = roundHalfAway(v, 2);
    // Carries the percentage as typed to CalPrdVal, while the line stores it rounded: 8.333 is
    // stored as 8.33 and passed on as 8.333. Only the duty, Cess1, Cess2 and CGST rates set it.
    std::optional<double> typedPercent;
    switch (column) {
        case Nos:
            // A blank stays blank instead of turning into 0.
            l.nos = text.trimmed().isEmpty() ? QString() : QString::number(v);
            break;
        case BF:
            l.bf = text;
            break;
        case GSM:
            l.gsm = text;
            break;
        case Size:
            l.size = text;
            break;
        case ReelNo:
            l.reelNo = text;
            break;
        case Remark:
            l.remark = text;
            break;
        case Qty:
            if (!ValidCol_5(model, row, v, ctx, st)) return false;
            // Decimals of 0 fall back to two places: 1.2346 becomes 1.23, but 1.235 when
            // qtyDecimals is 3.
            l.qty = roundHalfAway(v, l.qtyDecimals > 0 ? l.qtyDecimals : 2);
            break;
        case Rate:
            if (v <= 0) return false;
            l.rate = roundHalfAway(v, l.rateDecimals > 0 ? l.rateDecimals : 2);
            break;
        case DiscPct:
        case PackPct:
        case ExRate:
        case Cess1Rate:
        case Cess2Rate:
        case DiscVal:
        case PackVal:
        case Add1:
        case Duty:
        case Cess1Val:
        case Cess2Val:
            if (v < 0) return false;
            switch (column) {
                case DiscPct:
                    l.discPct = pct;
                    break;
                case PackPct:
                    l.packPct = pct;
                    break;
                case ExRate:
                    l.exRate = pct;
                    typedPercent = v;
                    break;
                case Cess1Rate:
                    l.cess1Rate = pct;
                    typedPercent = v;
                    break;
                case Cess2Rate:
                    l.cess2Rate = pct;
                    typedPercent = v;
                    break;
                case DiscVal:
                    l.discVal = m;
                    percentBack(l.discPct, m, l.rate * l.qty);
                    break;
                case PackVal:
                    l.packVal = m;
                    // The packing charge is a percentage of the value after discount: 100 at a
                    // rate of 10 less 200 leaves 800, so a charge of 40 gives 5 %.
                    percentBack(l.packPct, m, l.qty * l.rate - l.discVal.toDouble());
                    break;
                case Add1:
                    l.add1 = m;
                    break;
                case Duty:
                    l.duty = m;
                    // When isSupplier() holds, the duty is stored and the rate on the line is left
                    // as it was.
                    if (!model.isSupplier()) percentBack(l.exRate, m, l.assessable.toDouble());
                    break;
                case Cess1Val:
                    l.cess1Val = m;
                    break;
                case Cess2Val:
                    l.cess2Val = m;
                    break;
            }
            break;
        case Assessable:
            break;  // the chain derives it again at once
        case ExPerUnit:
            l.exPerUnit = text;
            break;
        case Add2:
            l.add2 = m;
            break;
        case CgstRate:
            l.cgstRate = pct;
            typedPercent = v;
            break;
        case CgstVal:
            // First over the line's value before the tax (additions before
            // excise included); the chain then takes it over the GST base.
            l.cgstVal = m;
            percentBack(l.cgstRate, m,
                        (l.assessable + l.duty + l.cess1Val + l.cess2Val + l.add2).toDouble());
            break;
        case SgstRate:
            l.sgstRate = pct;
            break;
        case SgstVal:
            l.sgstVal = m;
            // SGST, IGST and CESS amounts go straight over the GST base, so 90 on a base of 1000
            // gives 9 %.
            percentBack(l.sgstRate, m, l.gstBase());
            break;
        case IgstRate:
            l.igstRate = pct;
            break;
        case IgstVal:
            l.igstVal = m;
            percentBack(l.igstRate, m, l.gstBase());
            break;
        case CessRate:
            l.cessRate = pct;
            break;
        case CessVal:
            l.cessVal = m;
            percentBack(l.cessRate, m, l.gstBase());
            break;
        default:
            // Columns without a case, such as Unit or TaxType, count as valid but change nothing
            // and skip the recalculation.
            return true;
    }
    // Runs last, when the typed value and any percentage worked back from it are already on the
    // line.
    model.CalPrdVal(row, column, typedPercent);
    return true;
}

WriteResult KVGridRowValid(const PurchaseModel& model, int row) {
    WriteResult st;
    // The entry row lies past the last line and passes, as does a line without a product, so an
    // unused row does not hold the user back.
    if (row < 1 || row > model.lineCount()) return st;
    const PurchaseLine& l = model.line(row);
    if (l.hasProduct() && l.amount <= Money())
        st.fail(UserMessage{kAmountNotPositive, kTitleValidation, MsgIcon::Information});
    return st;
}

}  // namespace hal::purchase
