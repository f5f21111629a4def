/*
 * Works out the money values of a trade document from its quantities and rates, without writing
 * anything. The settings are read first; then one of four line functions gives the values of each
 * line, RecalcTotals adds them up, and a header function turns the sums into charges, taxes and
 * the net. The current and older designs have their own line formulas here and can share
 * recalcHeader, while the excise chains fill a set of figures and leave the arithmetic to the
 * functions of the excise windows. Later values build on the earlier ones as rounded, so the order
 * of the steps decides the last paisa.
 */
#include "datamgmt/recalc_values.h"

#include "accounts/excise_purchase_figures.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/setup_places.h"
#include "core/values.h"
#include "platform/prompter.h"

namespace hal {

namespace {

constexpr int kExciseTradingPurchase = 1;
constexpr int kExciseTradingSale = 2;

Money rounded(double v) {
    return Money::fromDouble(v);
}

// The option character of the entry form settings as a number; empty is 0.
int optionOf(const QString& ext1, int pos) {
    return postext::readInt(ext1, pos);
}

}  // namespace

// Nothing here stops a run: failed reads and options never set become notes. Where Ext1 is empty,
// all four options read as 0 and all four messages are noted.
RecalcSettings GetRecalcSettings(const Session& session, WriteResult& notes) {
    RecalcSettings s;
    s.formDefExt1 = GetSqlTextNoted(
        session.cnSet,
        QStringLiteral("Select Ext1 from FormDef where FormName = 'frmSalBilNew' and NewId = ? "
                       "and OldId = ?"),
        {session.intSelNewId, session.intSelOldId}, notes);
    const QString set1 = GetSqlTextNoted(
        session.cnSet,
        QStringLiteral("Select Set1 from DocSet where NewId = ? and DocId in (161,165)"),
        {session.intSelNewId}, notes);
    s.additionalMode = postext::readInt(set1, 22);
    // Trimmed so that a blank counts as empty, which recalcLine takes the same way as "0" and "1".
    s.exciseFlag = postext::readText(set1, 45).trimmed();
    const QString res1 =
        GetSqlTextNoted(session.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                        {session.intSelNewId}, notes);
    s.roundStep = postext::readText(res1, 4);
    s.roundStyle = postext::readInt(res1, 5);
    s.taxesFromMaster = postext::readText(res1, 25).trimmed();
    s.perUnitExcise = postext::readText(res1, 45).trimmed();
    // A method outside the list is reported once, here, and rounds nothing.
    if (!s.roundStep.isEmpty() &&
        !RoundNetByRule(Money::fromPaise(1), s.roundStep, s.roundStyle, notes))
        s.roundStep.clear();

    const QString goTo =
        QStringLiteral("Please go the menu '") + setup::entryFormSetting().path() + u'\'';
    const QString discountOptions = goTo + QStringLiteral(" and select 'Discount options'");
    const auto say = [&](const QString& text) {
        notes.note(UserMessage{text, kTitleInformative, MsgIcon::Information});
    };
    // Option 2 is more than a message: recalcOlderLine picks its first discount by it, and 0 there
    // gives no discount at all. Options 4, 5 and 10 are only told about.
    if (optionOf(s.formDefExt1, 2) <= 0)
        say(QStringLiteral("You have not defined that how the discount is to be calculated.") +
            discountOptions);
    if (optionOf(s.formDefExt1, 4) <= 0)
        say(QStringLiteral("You had not defined where you want tax, in footer or in products.") +
            discountOptions);
    if (optionOf(s.formDefExt1, 5) == 0)
        say(QStringLiteral("You have not defined Free Qty should be given or not.") + goTo +
            QStringLiteral(" and select 'Free Qty Option'"));
    if (optionOf(s.formDefExt1, 10) == 0)
        say(QStringLiteral("You have not defined Exempted Rate should be or not.") + goTo +
            QStringLiteral(" and select 'Exempted Rate Option'"));
    return s;
}

// Example without an additional value: 10 at 50 is 500, less 10 % is 450. Duty at 8 % of 500 is
// 40, the cesses at 2 % and 1 % of that are 0.80 and 0.40. With packing of 20 the tax base is 20 +
// 450 + 41.20 = 511.20, and VAT at 5 % is 25.56. The amount is 450 + 25.56 + 41.20 = 516.76:
// packing is taxed with the line but is not part of its amount.
RecalcLineValues recalcLine(const RecalcLineInput& in, int docId, const RecalcSettings& s) {
    RecalcLineValues v;
    const double g = in.qty * in.rate;
    v.gross = rounded(g);
    v.disc1Val = rounded(g * in.disc1Rate / 100);
    // Kind 170 takes no additional value, whatever the mode. For 10 units at 50 and a rate of 4,
    // mode 1 gives 0.40, mode 2 gives 20 and mode 3 gives 40; another mode leaves it at zero.
    if (docId != 170) {
        switch (s.additionalMode) {
            case 1:
                v.add1Val = rounded(in.qty * in.add1Rate / 100);
                break;
            case 2:
                v.add1Val = rounded(g * in.add1Rate / 100);
                break;
            case 3:
                v.add1Val = rounded(in.qty * in.add1Rate);
                break;
            default:
                break;
        }
    }
    // With any other flag the duty and both cesses stay zero, and so drop out of the tax base and
    // the amount as well.
    if (s.exciseFlag.isEmpty() || s.exciseFlag == QLatin1String("0") ||
        s.exciseFlag == QLatin1String("1")) {
        v.edVal = rounded(g * in.edRate / 100);
        v.eCessVal = v.edVal.percent(in.eCessRate);
        v.heCessVal = v.edVal.percent(in.heCessRate);
    }
    const Money duties = v.edVal + v.eCessVal + v.heCessVal;
    const double base = in.packChrgVal.toDouble() + g - v.disc1Val.toDouble() +
                        v.add1Val.toDouble() + duties.toDouble();
    const Money tax = rounded(base * in.sTax1Rate / 100);
    // A line of neither kind gets no tax, even with a rate, because sTax1Val is the sum of these
    // two.
    if (in.taxKind == QLatin1String("1"))
        v.vat = tax;
    else if (in.taxKind == QLatin1String("2"))
        v.cst = tax;
    // VAT and CST alike stay on the line, in its amount and in the net.
    v.sTax1Val = v.vat + v.cst;
    v.amount = rounded(g - v.disc1Val.toDouble() + v.add1Val.toDouble() + v.sTax1Val.toDouble() +
                       duties.toDouble());
    return v;
}

// The chain works in place: the inputs and the gross in A must be set before the call, and the
// values are read from f after it. The per-unit duty is also taken back from f rather than from
// the input. vat and cst stay zero, so these lines add nothing to those two totals.
RecalcLineValues recalcExcisePurchaseLine(const RecalcLineInput& in, bool manufacturer) {
    ExciseLineFigures f;
    f.Q = in.qty;
    f.R = in.rate;
    f.A = exciseCellFigure(in.qty * in.rate);
    f.P1 = in.disc1Rate;
    f.P2 = in.disc2Rate;
    f.TP = in.sTax1Rate;
    f.XR = in.edRate;
    f.XU = in.exPerUnit;
    f.ER = in.eCessRate;
    f.HR = in.heCessRate;
    exciseLineFromRates(f, manufacturer);
    RecalcLineValues v;
    v.gross = Money::fromDouble(f.A);
    v.disc1Val = Money::fromDouble(f.D1);
    v.disc2Val = Money::fromDouble(f.D2);
    v.edVal = Money::fromDouble(f.XD);
    v.exPerUnit = Money::fromDouble(f.XU);
    v.eCessVal = Money::fromDouble(f.EV);
    v.heCessVal = Money::fromDouble(f.HV);
    v.sTax1Val = Money::fromDouble(f.TV);
    v.amount = exciseLineTotal(f);
    return v;
}

// Unlike the purchase chain, this one returns the net and is given no gross, so the gross is
// worked out apart, with the same cell rounding.
RecalcLineValues recalcExciseSaleLine(const RecalcLineInput& in) {
    ExciseLineFigures f;
    f.Q = in.qty;
    f.R = in.rate;
    f.P1 = in.disc1Rate;
    f.P2 = in.disc2Rate;
    f.TP = in.sTax1Rate;
    f.XU = in.exPerUnit;
    f.ER = in.eCessRate;
    f.HR = in.heCessRate;
    const double net = exciseSaleLineFrom(f, 1);
    RecalcLineValues v;
    v.gross = Money::fromDouble(exciseCellFigure(in.qty * in.rate));
    v.disc1Val = Money::fromDouble(f.D1);
    v.disc2Val = Money::fromDouble(f.D2);
    v.edVal = Money::fromDouble(f.XD);
    v.exPerUnit = Money::fromDouble(f.XU);
    v.eCessVal = Money::fromDouble(f.EV);
    v.heCessVal = Money::fromDouble(f.HV);
    v.sTax1Val = Money::fromDouble(f.TV);
    if (in.taxKind == QLatin1String("1"))
        v.vat = v.sTax1Val;
    else if (in.taxKind == QLatin1String("2"))
        v.cst = v.sTax1Val;
    v.amount = Money::fromDouble(net);
    return v;
}

RecalcLineValues recalcOlderLine(const RecalcLineInput& in, bool salesRun,
                                 const RecalcSettings& s) {
    RecalcLineValues v;
    const double g = in.qty * in.rate;
    v.gross = rounded(g);
    // For 10 units at 50, a second quantity of 2 and a rate of 5, mode 1 gives 25 (a percentage),
    // mode 2 gives 10 (per second unit) and mode 3 gives 50 (per unit).
    switch (optionOf(s.formDefExt1, 2)) {
        case 1:
            v.disc1Val = rounded(g * in.disc1Rate / 100);
            break;
        case 2:
            v.disc1Val = rounded(in.qty2 * in.disc1Rate);
            break;
        case 3:
            v.disc1Val = rounded(in.qty * in.disc1Rate);
            break;
        default:
            break;
    }
    // Taken on what the first discount leaves: 500 less 25 is 475, and 4 % of that is 19, leaving
    // 456.
    v.disc3Val = rounded((g - v.disc1Val.toDouble()) * in.disc3Rate / 100);
    const double afterDiscounts = g - v.disc1Val.toDouble() - v.disc3Val.toDouble();
    const bool taxInclusive = salesRun && s.taxesFromMaster == QLatin1String("3");
    // Takes the tax out of a price that holds it: 1050 at 5 % gives 1050 - 1050 / 1.05 = 50, where
    // the plain percentage would give 52.50. A line with an insurance rate uses the plain
    // percentage even in a tax-inclusive run.
    if (taxInclusive && in.insRate <= 0 && in.disc2Rate > 0)
        v.disc2Val = rounded(afterDiscounts - afterDiscounts / (1 + in.disc2Rate / 100));
    else
        v.disc2Val = rounded(afterDiscounts * in.disc2Rate / 100);
    // From the rates, the education value is the line's own in either run:
    // it is in the line's amount, so the line keeps it.
    Money duties;
    if (s.perUnitExcise == QLatin1String("1")) {
        v.eduVal = rounded((afterDiscounts + v.disc2Val.toDouble()) * in.eduRate / 100);
        // The sub and excise values have no field of their own in the result and reach it only
        // through the amount. With education 9.60, 10 units, a sub rate of 1 and an excise rate of
        // 2, the duties are 10 + 9.60 + 20 = 39.60.
        duties = rounded(in.qty * in.subRate) + v.eduVal + rounded(in.qty * in.exRate);
    } else {
        v.eduVal = in.storedEduVal;
        duties = in.storedExVal + in.storedEduVal;
    }
    // In a tax-inclusive run the tax is already inside the price, so adding it here would count it
    // twice.
    v.amount =
        rounded(afterDiscounts + (taxInclusive ? 0.0 : v.disc2Val.toDouble()) + duties.toDouble());
    // A purchase run keeps the stored insurance. A sales line gets what the amount holds beyond
    // tax and insured value: 600 - (50 + 10 x 50) = 50, or zero without an insurance rate.
    if (!salesRun)
        v.insVal = in.storedInsVal;
    else if (in.insRate > 0)
        v.insVal = rounded(v.amount.toDouble() - (v.disc2Val.toDouble() + in.qty * in.insRate));
    return v;
}

// lineDisc gathers the first discount alone; the additional value and the other discounts reach
// the totals only inside the line amounts.
void RecalcTotals::add(const RecalcLineValues& l) {
    lineAmount += l.amount;
    gross += l.gross;
    vat += l.vat;
    cst += l.cst;
    lineDisc += l.disc1Val;
    excise += l.edVal;
    eduCess += l.eCessVal;
    heCess += l.heCessVal;
}

// Example on line amounts of 1000: discount 10 % is 100, tax 5 % of 900 is 45, making 945. Other
// charges at 2 % are 18.90 and TOT at 1 % is 9.45, both on 945. The deduction of 1 % is on 973.35,
// so 9.73, and the net is 963.62.
RecalcHeaderValues recalcHeader(const RecalcTotals& t, const RecalcHeaderInput& in, int docId,
                                const RecalcSettings& s, WriteResult& told, bool withSurcharge) {
    RecalcHeaderValues h;
    h.discVal = t.lineAmount.percent(in.discRate);
    // The excise trading sales invoice is taxed and totalled on its goods.
    const Money goods = docId == kExciseTradingSale ? t.gross : t.lineAmount;
    h.sTaxVal = (goods - h.discVal).percent(in.sTaxRate);
    const Money afterTax = t.lineAmount - h.discVal + h.sTaxVal;
    h.addOthVal = afterTax.percent(in.addOthRate);
    h.totVal = afterTax.percent(in.totRate);
    h.lessOthVal = (afterTax + h.addOthVal + h.totVal).percent(in.lessOthRate);
    // Stays zero in every other case, so the net below can add it without a test.
    if (withSurcharge && docId == kExciseTradingPurchase) h.surVal = h.sTaxVal.percent(in.surRate);
    h.net = goods - h.discVal + h.sTaxVal + h.addOthVal + h.totVal - h.lessOthVal + h.surVal;
    h.roundedNet = h.net;
    // An unknown method gives no value, and value_or then keeps the net, so roundUp comes out
    // zero. Otherwise roundUp is signed: a net of 963.62 gives 0.38 when rounded to 964 and -0.62
    // when rounded to 963.
    if (docId != kExciseTradingPurchase)
        h.roundedNet = RoundNetByRule(h.net, s.roundStep, s.roundStyle, told).value_or(h.net);
    h.roundUp = h.roundedNet - h.net;
    return h;
}

// The footer starts from the sum of the line totals, not from t.gross, which is quantity times
// rate before discounts and duty. roundUp stays zero.
RecalcHeaderValues recalcExcisePurchaseHeader(const RecalcTotals& t, const RecalcHeaderInput& in) {
    ExciseFooterFigures f{};
    f[kDiscRate] = in.discRate;
    f[kLORate] = in.lessOthRate;
    f[kSTaxRate] = in.sTaxRate;
    f[kSurRate] = in.surRate;
    f[kTOTRate] = in.totRate;
    const double gross = t.lineAmount.toDouble();
    exciseFooterFromRates(gross, f);
    RecalcHeaderValues h;
    h.discVal = Money::fromDouble(f[kDiscVal]);
    h.lessOthVal = Money::fromDouble(f[kLOVal]);
    h.sTaxVal = Money::fromDouble(f[kSTaxVal]);
    h.surVal = Money::fromDouble(f[kSurVal]);
    h.totVal = Money::fromDouble(f[kTOTVal]);
    h.net = Money::fromDouble(exciseFooterNet(gross, f));
    h.roundedNet = h.net;
    return h;
}

RecalcHeaderValues recalcExciseSaleHeader(const RecalcTotals& t, const RecalcHeaderInput& in,
                                          const RecalcSettings& s, WriteResult& told) {
    // The braces set every figure to zero, so the value places start clean; the rates must be in
    // before exciseSaleFooterFromRates runs.
    ExciseSaleFooterFigures f{};
    f[kSaleDiscRate] = in.discRate;
    f[kSaleVatRate] = in.sTaxRate;
    f[kSaleFreightRate] = in.addOthRate;
    f[kSaleServiceRate] = in.surRate;
    const double gross = t.lineAmount.toDouble();
    exciseSaleFooterFromRates(gross, f);
    RecalcHeaderValues h;
    h.discVal = Money::fromDouble(f[kSaleDiscVal]);
    h.sTaxVal = Money::fromDouble(f[kSaleVatVal]);
    h.addOthVal = Money::fromDouble(f[kSaleFreightVal]);
    h.surVal = Money::fromDouble(f[kSaleServiceVal]);
    h.net = Money::fromDouble(exciseSaleFooterNet(gross, f));
    h.roundedNet = RoundNetByRule(h.net, s.roundStep, s.roundStyle, told).value_or(h.net);
    h.roundUp = h.roundedNet - h.net;
    return h;
}

}  // namespace hal
