// The figures of the excise trading purchase voucher (kind 1), apart from
// the texts its window shows: the chain of a line (discounts, duty, cesses,
// tax), the line's total, the footer's cascade from the gross of the lines
// and the amounts its account voucher takes. The voucher and the
// recalculation of saved vouchers both work them out here, so a saved
// voucher recalculated stays as it is.
#pragma once

#include <array>

#include "accounts/bill_postings.h"
#include "platform/money.h"

namespace hal {

// The figures of one line, by the cells that hold them: Q quantity, R rate,
// A amount, P1/D1 and P2/D2 the two discounts, TP/TV the tax, XR the excise
// rate, XU the duty per unit, XD the duty, ER/EV and HR/HV the two cesses.
struct ExciseLineFigures {
    double Q = 0, R = 0, A = 0, P1 = 0, D1 = 0, P2 = 0, D2 = 0, TP = 0, TV = 0, XR = 0, XU = 0,
           XD = 0, ER = 0, EV = 0, HR = 0, HV = 0;
};

// A figure as a computed cell keeps it: two decimals.
double exciseCellFigure(double value);

// The line's steps, numbered as the voucher runs them.
enum ExciseLineStep {
    kStepDisc1 = 1,  // D1 from P1 on Q x R
    kStepDisc2,      // D2 from P2 on Q x R less D1
    kStepDuty,       // XD (and XU) by the party's excise mode
    kStepECess,      // EV from ER on XD
    kStepHECess,     // HV from HR on XD
    kStepTax,        // TV from TP on the value after discounts with duty and cesses
};
// Works out one step into `v`, each figure in two decimals. A manufacturer
// party's duty is XR percent of the amount after discounts, the duty per
// unit following from it; any other party's is XU per unit.
void exciseLineStep(ExciseLineFigures& v, int step, bool manufacturer);
// Every step in order, from the line's rates (and, for a party that does
// not manufacture, its duty per unit).
void exciseLineFromRates(ExciseLineFigures& v, bool manufacturer);
// The line's total: the amount less both discounts, with tax, duty and cesses.
Money exciseLineTotal(const ExciseLineFigures& v);

// The excise trading sales invoice (kind 2) runs its own chain over the same
// cells, from the step a changed cell enters: 1 both discounts as above, 2 the
// duty XU per unit times Q with the education cess on it and the
// higher-education cess on the education cess value, 3 the tax on the value
// after discounts, 4 the net alone. Duty and cesses stay outside the net.
// Answers the line's net, the value after discounts with tax; the invoice
// window and the recalculation of saved invoices both work a line out here.
double exciseSaleLineFrom(ExciseLineFigures& v, int firstStep);

// The footer's ten figures, numbered as the voucher's footer fields.
enum FooterField {
    kDiscRate = 0,
    kDiscVal,
    kLORate,
    kLOVal,
    kSTaxRate,
    kSTaxVal,
    kSurRate,
    kSurVal,
    kTOTRate,
    kTOTVal
};
constexpr int kFooterFields = 10;
using ExciseFooterFigures = std::array<double, kFooterFields>;

// The value of a footer field worked out from its rate over its base:
// discount 1 on the gross, discount 2 on the gross less discount 1, VAT and
// TOT on the sub-total, the surcharge on the VAT; two decimals.
double exciseFooterValue(int valueField, double gross, const ExciseFooterFigures& f);
// The sub-total: the gross less both discounts.
double exciseSubTotal(double gross, const ExciseFooterFigures& f);
// The whole cascade from the rates, in its order.
void exciseFooterFromRates(double gross, ExciseFooterFigures& f);
// The net: the sub-total with VAT, surcharge and TOT; two decimals.
double exciseFooterNet(double gross, const ExciseFooterFigures& f);

// The footer of the excise trading sales invoice (kind 2), numbered as its
// fields: the discount on the gross of the lines' nets, then VAT, the
// freight (add-other) and the service charges (surcharge) on the gross after
// the discount, each a rate and a value.
enum SaleFooterField {
    kSaleDiscRate = 0,
    kSaleDiscVal,
    kSaleVatRate,
    kSaleVatVal,
    kSaleFreightRate,
    kSaleFreightVal,
    kSaleServiceRate,
    kSaleServiceVal
};
constexpr int kSaleFooterFields = 8;
using ExciseSaleFooterFigures = std::array<double, kSaleFooterFields>;

// The value of a value field from the rate before it, two decimals.
double exciseSaleFooterValue(int valueField, double gross, const ExciseSaleFooterFigures& f);
// Every value from its rate, the discount first.
void exciseSaleFooterFromRates(double gross, ExciseSaleFooterFigures& f);
// The net before rounding: the gross less the discount with the three
// charges; two decimals. Duty and cesses stay outside it.
double exciseSaleFooterNet(double gross, const ExciseSaleFooterFigures& f);

// The amounts of the voucher's account lines: both discounts together, the
// VAT, the surcharge and TOT; the net the supplier is credited with.
BillAmounts excisePurchaseAmounts(const ExciseFooterFigures& f, double net);

// What the lines of an excise trading sales invoice add to its account
// lines: their first discounts, and their tax by type (VAT, CST; any other
// type stays in the sales line).
struct ExciseSaleLineAmounts {
    Money discount, vat, cst;
};
// The amounts of the sales invoice's account lines: the footer's discount
// with the lines', the footer's VAT with the lines', the lines' CST and the
// freight (add-other); the service charges, duty and cesses stay in the
// sales line. `net` is the rounded net the party is debited with, `roundUp`
// the rounding inside it. The invoice's save and the recalculation of saved
// invoices both post by these.
BillAmounts exciseSaleAmounts(const ExciseSaleFooterFigures& f, const ExciseSaleLineAmounts& lines,
                              Money net, Money roundUp);

}  // namespace hal
