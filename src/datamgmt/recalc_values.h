// Recomputation of a trade document's stored values: the value columns of
// its lines from their quantities, rates and percentages, then the charges
// and taxes of its header from the line totals, and the net rounded by the
// company's method. The same formulas for every kind that the recalculation
// runs take.
#pragma once

#include <QString>
#include <QVector>

#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

// The settings a run reads once.
struct RecalcSettings {
    QString formDefExt1;     // the sales-invoice entry options (messages only)
    int additionalMode = 0;  // DocSet.Set1 character 22: 1, 2 or 3
    QString exciseFlag;      // DocSet.Set1 character 45
    QString roundStep;       // NewMst.NewRes1 character 4
    int roundStyle = 0;      // NewMst.NewRes1 character 5
    // Read by the older design's line formulas only:
    QString taxesFromMaster;  // NewMst.NewRes1 character 25: "3" prices include the tax
    QString perUnitExcise;    // NewMst.NewRes1 character 45: "1" duty and cess from the rates
};

// Reads the settings of the session's company and year; a read that fails and
// the messages for the entry options that were never set are notes of
// `notes`, in order.
RecalcSettings GetRecalcSettings(const Session& session, WriteResult& notes);

// What a line's formulas read.
struct RecalcLineInput {
    double qty = 0, rate = 0;
    double disc1Rate = 0, add1Rate = 0, edRate = 0, eCessRate = 0, heCessRate = 0;
    double sTax1Rate = 0;
    Money packChrgVal;
    QString taxKind;  // first character of PrdExt5: "1" VAT, "2" CST
    // Read by the excise trading vouchers' and invoices' chains only.
    double disc2Rate = 0, exPerUnit = 0;
    // Read by the older design's formulas only: the second quantity, the
    // third discount, insurance, the sub, education and excise rates, and
    // the values the line holds.
    double qty2 = 0, disc3Rate = 0, insRate = 0, subRate = 0, eduRate = 0, exRate = 0;
    Money storedExVal, storedEduVal, storedInsVal;
};

// The line's stored values and its share of the totals.
struct RecalcLineValues {
    Money disc1Val, add1Val, edVal, eCessVal, heCessVal, sTax1Val;
    Money vat, cst;
    Money gross;                     // Qty x Rate, rounded
    Money amount;                    // the line amount
    Money disc2Val, exPerUnit;       // the excise trading documents' only
    Money disc3Val, eduVal, insVal;  // the older design's only
};

RecalcLineValues recalcLine(const RecalcLineInput& in, int docId, const RecalcSettings& s);
// A line of an excise purchase voucher (kind 1) by the voucher's own chain:
// both discounts, the duty by the supplier's excise mode (a manufacturer's
// from the rate, any other's per unit), the cesses and the tax on the value
// with duty and cesses; its amount is the line's total.
RecalcLineValues recalcExcisePurchaseLine(const RecalcLineInput& in, bool manufacturer);
// A line of an excise trading sales invoice (kind 2) as its window works it
// out: both discounts, the duty per unit times the quantity, the education
// cess on the duty, the higher-education cess on the education cess, the tax
// on the value after discounts; its amount is the line's net, duty and
// cesses outside it.
RecalcLineValues recalcExciseSaleLine(const RecalcLineInput& in);

// A line by the older design of the sales and purchase documents: the
// first discount by the entry options' discount mode, the third discount on
// the rest, the sales tax in the second discount's place (taken out of a
// tax-inclusive price in a sales run when the company keeps taxes in its
// masters that way), the sub, education and excise values by the per-unit
// option, and the insurance of a sales line.
RecalcLineValues recalcOlderLine(const RecalcLineInput& in, bool salesRun, const RecalcSettings& s);

// The header's rates.
struct RecalcHeaderInput {
    double discRate = 0, sTaxRate = 0, addOthRate = 0, totRate = 0, lessOthRate = 0, surRate = 0;
};

// Working totals of one document.
struct RecalcTotals {
    Money lineAmount, gross, vat, cst, lineDisc, excise, eduCess, heCess;
    void add(const RecalcLineValues& l);
};

struct RecalcHeaderValues {
    Money discVal, sTaxVal, addOthVal, totVal, lessOthVal;
    Money surVal;      // stored for kind 1 only
    Money net;         // before rounding
    Money roundedNet;  // the bill amount
    Money roundUp;
};

// The header's values; the net rounded by the settings' method (not for kind
// 1), a bad method a note of `told` and the net left as it is. Kind 2 takes
// its tax and net from the lines' gross values. The surcharge of kind 1 is
// left out where `withSurcharge` is off (the older design).
RecalcHeaderValues recalcHeader(const RecalcTotals& t, const RecalcHeaderInput& in, int docId,
                                const RecalcSettings& s, WriteResult& told,
                                bool withSurcharge = true);
// The header of an excise purchase voucher by the voucher's footer: from the
// lines' totals, discount 1, discount 2 (LessOth) on the rest, VAT on the
// sub-total, the surcharge on the VAT, TOT on the sub-total; never rounded.
RecalcHeaderValues recalcExcisePurchaseHeader(const RecalcTotals& t, const RecalcHeaderInput& in);
// The header of an excise trading sales invoice by the invoice's footer: the
// discount (DiscRate) on the gross of the lines' nets, VAT (STaxRate), freight
// (AddOthRate) and service charges (SurRate) on the gross after discount, no
// TOT or less-other; the net rounded by the settings' method (a bad method a
// note of `told`).
RecalcHeaderValues recalcExciseSaleHeader(const RecalcTotals& t, const RecalcHeaderInput& in,
                                          const RecalcSettings& s, WriteResult& told);

}  // namespace hal
