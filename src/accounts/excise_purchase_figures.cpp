/*
 * Works out the lines and footers of two excise vouchers, purchase and sale, as chains of
 * percentages, and turns the finished footers into posting amounts. A function reads what earlier
 * steps left in the caller's struct or array and rounds its own result, so later steps build on
 * rounded figures. That makes the order matter: discounts come before duty, duty before cesses,
 * and VAT before the surcharge on it.
 */
#include "accounts/excise_purchase_figures.h"

#include "core/positional_text.h"
#include "core/values.h"

namespace hal {

// Rounds by formatting the value to text and reading that text back, so that a figure used in
// later sums equals the one a cell shows.
double exciseCellFigure(double value) {
    return postext::valueOf(FormatAmount(value, 0));
}

void exciseLineStep(ExciseLineFigures& v, int step, bool manufacturer) {
    switch (step) {
        case kStepDisc1:
            // Q 10, R 25 and P1 10 give 250 x 10 / 100 = 25.
            v.D1 = exciseCellFigure(v.Q * v.R * v.P1 / 100);
            break;
        case kStepDisc2:
            // The second percentage falls on the remainder: with D1 25 of 250, P2 4 gives 9, not
            // 10.
            v.D2 = exciseCellFigure((v.Q * v.R - v.D1) * v.P2 / 100);
            break;
        case kStepDuty:
            if (manufacturer) {
                // Starts from A, not Q x R. No step here fills A, so the caller must have set it.
                v.XD = exciseCellFigure((v.A - v.D1 - v.D2) * v.XR / 100);
                // Without a quantity the old XU stays. Since XU is rounded, it need not give XD
                // back: 100 / 3 is 33.33, and three of them make 99.99.
                if (v.Q != 0) v.XU = exciseCellFigure(v.XD / v.Q);
            } else {
                v.XD = exciseCellFigure(v.Q * v.XU);
            }
            break;
        case kStepECess:
            v.EV = exciseCellFigure(v.XD * v.ER / 100);
            break;
        case kStepHECess:
            v.HV = exciseCellFigure(v.XD * v.HR / 100);
            break;
        case kStepTax:
            // 216 after discounts, duty 20 and cesses 0.40 and 0.20 make 236.60; TP 5 gives 11.83.
            v.TV = exciseCellFigure((v.Q * v.R - v.D1 - v.D2 + v.XD + v.EV + v.HV) * v.TP / 100);
            break;
        default:
            break;
    }
}

void exciseLineFromRates(ExciseLineFigures& v, bool manufacturer) {
    // Counts through the enum, so the steps must keep consecutive values in order of dependence.
    for (int step = kStepDisc1; step <= kStepTax; ++step) exciseLineStep(v, step, manufacturer);
}

Money exciseLineTotal(const ExciseLineFigures& v) {
    return Money::fromDouble(exciseCellFigure(v.A - v.D1 - v.D2 + v.TV)) + Money::fromDouble(v.XD) +
           Money::fromDouble(v.EV) + Money::fromDouble(v.HV);
}

double exciseSaleLineFrom(ExciseLineFigures& v, int firstStep) {
    const double value = v.Q * v.R;
    // The tests are cumulative: 1 runs the three blocks, 3 just the tax. A skipped block leaves
    // its stored figures to be used as they stand.
    if (firstStep <= 1) {
        exciseLineStep(v, kStepDisc1, false);
        exciseLineStep(v, kStepDisc2, false);
    }
    if (firstStep <= 2) {
        exciseLineStep(v, kStepDuty, false);
        exciseLineStep(v, kStepECess, false);
        // The higher-education cess is a share of the education cess.
        v.HV = exciseCellFigure(v.EV * v.HR / 100);
    }
    // Duty stays out of this tax base, unlike in kStepTax: 216 at TP 5 gives 10.80 and a net of
    // 226.80.
    const double afterDiscounts = value - v.D1 - v.D2;
    if (firstStep <= 3) v.TV = exciseCellFigure(afterDiscounts * v.TP / 100);
    return exciseCellFigure(afterDiscounts + v.TV);
}

double exciseSubTotal(double gross, const ExciseFooterFigures& f) {
    return exciseCellFigure(gross - f[kDiscVal] - f[kLOVal]);
}

double exciseFooterValue(int field, double gross, const ExciseFooterFigures& f) {
    switch (field) {
        case kDiscVal:
            return exciseCellFigure(gross * f[kDiscRate] / 100);
        case kLOVal:
            return exciseCellFigure((gross - f[kDiscVal]) * f[kLORate] / 100);
        case kSTaxVal:
            return exciseCellFigure(exciseSubTotal(gross, f) * f[kSTaxRate] / 100);
        case kSurVal:
            return exciseCellFigure(f[kSTaxVal] * f[kSurRate] / 100);
        case kTOTVal:
            return exciseCellFigure(exciseSubTotal(gross, f) * f[kTOTRate] / 100);
        default:
            return f[size_t(field)];
    }
}

void exciseFooterFromRates(double gross, ExciseFooterFigures& f) {
    // Each value is stored before the next is worked out. Gross 1000 with discounts of 10 and 5
    // percent gives 100, then 45, and a sub-total of 855.
    for (int field : {kDiscVal, kLOVal, kSTaxVal, kSurVal, kTOTVal})
        f[size_t(field)] = exciseFooterValue(field, gross, f);
}

double exciseFooterNet(double gross, const ExciseFooterFigures& f) {
    return exciseCellFigure(gross - f[kDiscVal] - f[kLOVal] + f[kSTaxVal] + f[kSurVal] +
                            f[kTOTVal]);
}

double exciseSaleFooterValue(int valueField, double gross, const ExciseSaleFooterFigures& f) {
    const double base = valueField == kSaleDiscVal ? gross : gross - f[kSaleDiscVal];
    // Takes the rate from the slot just before the value, so each pair must stay adjacent in
    // SaleFooterField and valueField must name a value.
    return exciseCellFigure(base * f[size_t(valueField - 1)] / 100);
}

void exciseSaleFooterFromRates(double gross, ExciseSaleFooterFigures& f) {
    for (int field : {kSaleDiscVal, kSaleVatVal, kSaleFreightVal, kSaleServiceVal})
        f[size_t(field)] = exciseSaleFooterValue(field, gross, f);
}

double exciseSaleFooterNet(double gross, const ExciseSaleFooterFigures& f) {
    return exciseCellFigure(gross - f[kSaleDiscVal] + f[kSaleVatVal] + f[kSaleFreightVal] +
                            f[kSaleServiceVal]);
}

BillAmounts excisePurchaseAmounts(const ExciseFooterFigures& f, double net) {
    using K = PostingKind;
    auto money = [&](int field) { return Money::fromDouble(f[size_t(field)]); };
    BillAmounts a;
    a.net = Money::fromDouble(net);
    a[K::Discount] = money(kDiscVal) + money(kLOVal);
    a[K::VAT] = money(kSTaxVal);
    a[K::Surcharge] = money(kSurVal);
    a[K::TOT] = money(kTOTVal);
    return a;
}

BillAmounts exciseSaleAmounts(const ExciseSaleFooterFigures& f, const ExciseSaleLineAmounts& lines,
                              Money net, Money roundUp) {
    using K = PostingKind;
    auto money = [&](int field) { return Money::fromDouble(f[size_t(field)]); };
    BillAmounts a;
    a.net = net;
    a.roundUp = roundUp;
    a[K::Discount] = money(kSaleDiscVal) + lines.discount;
    a[K::VAT] = money(kSaleVatVal) + lines.vat;
    a[K::CST] = lines.cst;
    a[K::AddOther] = money(kSaleFreightVal);
    return a;
}

}  // namespace hal
