/*
 * Holds the line arithmetic of the excise purchase voucher, worked on the texts of the grid's
 * cells. An entry is checked in colValid, which reads the row into a set of figures, stores the
 * entry, derives the other half of its rate and value pair, and runs the steps that depend on it.
 * Steps 1 to 6 rework discounts, duty, cesses and tax, 7 writes the line total and 8 runs the
 * footer, so a list of steps must keep that order. Values put through store are rounded to their
 * cell text and read back, so what follows uses the figure on the screen. Products come in by
 * typed code or by the picker, and both ways end by refreshing the footer and appending a row
 * where needed.
 */
#include "purchase/excise_voucher.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/money.h"
#include "printing/product_rates.h"
#include "purchase/purchase_lookups.h"

namespace hal::purchase {

namespace {

double voucherValue(const QString& text) {
    return postext::valueOf(text);
}

// The plain decimal text of a number: 12, 2.5, 1147.12.
QString plainNumber(double value) {
    // Fifteen significant digits hide binary noise and trailing zeros: 0.1 + 0.2 gives 0.3 and
    // 2.50 gives 2.5. From 1e15 upward the text turns to exponent form.
    return QString::number(value, 'g', 15);
}

QString twoDecimals(double value) {
    // The 0 asks for the default of two decimals, whatever intAmtDecimals says.
    return FormatAmount(value, 0);
}

const QString kValidationTitle = QStringLiteral("Validation Message");

}  // namespace

QString voucherLayoutString() {
    return QStringLiteral(
        "Sr.|Prod.Code|Prod Name                               |>Qty         |Unit     |>Rate    "
        "    |>Amount     |>Disc1 Rate |>Disc1 value |>Disc2 Rate |>Disc2 value |> TaxType   "
        "|>Tax%     |>Tax Val         |>Tot Amount  |>Exice Rate  |>Ex Duty Per Unit|>Ex Duty "
        "Total|>Edu.Cess Rate  |>Edu.Cess Value |>HECess Rate          |>HECess Value      "
        "|Entry No.  | Page No         |   |   ");
}

int voucherColKind(int column) {
    switch (column) {
        case xcol::Code:
            return 0;
        case xcol::Name:
        case xcol::Unit:
        case xcol::TaxType:
            return 2;
        case xcol::TotAmount:
        case xcol::PrdId:
        case xcol::UnitId:
            return 3;
        default:
            // The range from Qty to PageNo counts as numbers once the cases above are taken out;
            // the serial lies below it and the tax code above it, so both give -1.
            return column >= xcol::Qty && column <= xcol::PageNo ? 1 : -1;
    }
}

QString registerEntryText(const QString& prefix, const QString& number) {
    const double n = voucherValue(number);
    // A negative number's minus sign takes the place of the blank: prefix "PV" with -3 gives
    // "PV-3".
    return prefix + (n >= 0 ? QStringLiteral(" ") : QString()) + plainNumber(n);
}

int voucherAmountDecimals(const Session& s, WriteResult& st) {
    const QString ext = GetSqlText(
        s.cnSet,
        QStringLiteral("Select Ext1 from FormDef where FormName = 'frmPurNew' and NewId = ? and "
                       "OldId = ?"),
        {s.intSelNewId, s.intSelOldId}, st);
    return postext::readInt(ext, 17);
}

// --- the model

ExciseVoucherModel::ExciseVoucherModel() : ExciseGridLines(kVoucherColumns, xcol::PrdId) {}

ExciseLineFigures ExciseVoucherModel::figures(int row) const {
    ExciseLineFigures v;
    // The two arrays are paired by position, so a field added or moved in one needs the same
    // change in the other and in the loop's count of 16.
    double* fields[] = {&v.Q,  &v.R,  &v.A,  &v.P1, &v.D1, &v.P2, &v.D2, &v.TP,
                        &v.TV, &v.XR, &v.XU, &v.XD, &v.ER, &v.EV, &v.HR, &v.HV};
    const int columns[] = {xcol::Qty,       xcol::Rate,      xcol::Amount,     xcol::Disc1Rate,
                           xcol::Disc1Val,  xcol::Disc2Rate, xcol::Disc2Val,   xcol::TaxPct,
                           xcol::TaxVal,    xcol::ExRate,    xcol::ExPerUnit,  xcol::ExTotal,
                           xcol::ECessRate, xcol::ECessVal,  xcol::HECessRate, xcol::HECessVal};
    for (int i = 0; i < 16; ++i) *fields[i] = valueAt(row, columns[i]);
    return v;
}

// Rounds first and hands back the rounded value through `into`. An amount of 10 over quantity 3
// gives a rate cell of 3.33 at two decimals, and the steps after it go on with 3.33 and not
// 3.3333.
void ExciseVoucherModel::store(int row, int column, double value, double& into, bool rate) {
    const QString t = rate ? FormatAmount(value, intAmtDecimals) : twoDecimals(value);
    setText(row, column, t);
    into = voucherValue(t);
}

// Reworks the figures in v one step at a time, each step building on what the earlier ones left
// there, and copies the results to the cells. The party's type is read once and decides how the
// duty is treated. A step left out of the list keeps its cell as it is, which is how a value just
// typed survives.
void ExciseVoucherModel::runSteps(int row, ExciseLineFigures& v, std::initializer_list<int> steps) {
    const bool manufacturer = intPartyMType == 1;
    // Each step's figures land in their cells as two-decimal texts.
    auto put = [&](int column, double value) { setText(row, column, twoDecimals(value)); };
    for (int step : steps) {
        switch (step) {
            case kStepDisc1:
                exciseLineStep(v, step, manufacturer);
                put(xcol::Disc1Val, v.D1);
                break;
            case kStepDisc2:
                exciseLineStep(v, step, manufacturer);
                put(xcol::Disc2Val, v.D2);
                break;
            case kStepDuty:
                exciseLineStep(v, step, manufacturer);
                put(xcol::ExTotal, v.XD);
                // The duty per unit is an outcome of this step only for a manufacturer with a
                // quantity; otherwise the cell keeps its text.
                if (manufacturer && v.Q != 0) put(xcol::ExPerUnit, v.XU);
                break;
            case kStepECess:
                exciseLineStep(v, step, manufacturer);
                put(xcol::ECessVal, v.EV);
                break;
            case kStepHECess:
                exciseLineStep(v, step, manufacturer);
                put(xcol::HECessVal, v.HV);
                break;
            case kStepTax:
                exciseLineStep(v, step, manufacturer);
                put(xcol::TaxVal, v.TV);
                break;
            case 7:
                // The total is written as a plain number, not in two decimals: 1147.10 shows as
                // 1147.1.
                setText(row, xcol::TotAmount, plainNumber(exciseLineTotal(v).toDouble()));
                break;
            case 8:
                // Last, because the footer adds up the lines and needs their new figures.
                runFooter();
                break;
        }
    }
}

bool ExciseVoucherModel::keyAllowed(int row, int column, WriteResult& told) {
    const int kind = voucherColKind(column);
    // Columns without typing are refused here with no message; the gates below supply the refusals
    // that have a reason.
    if (kind < 0 || kind == 3) return false;
    return gatesPass(
        row, column,
        {{xcol::Qty, -1, kSelectProductFirst, kTitleValidation, MsgIcon::Information},
         {xcol::Qty + 1, xcol::Qty, kQuantityNotZero, kValidationTitle, MsgIcon::Exclamation},
         {xcol::Amount + 1, xcol::Amount, kVoucherAmountNotPositive, kValidationTitle,
          MsgIcon::Exclamation, true},
         {xcol::TotAmount + 1, xcol::TotAmount, kTotalNotPositive, kValidationTitle,
          MsgIcon::Exclamation, true}},
        told);
}

// Returns false to refuse the entry. Quantity, rate and amount must be above zero, and these
// refusals put no reason in `told`. In each pair the half just typed is fixed: a rate reruns the
// step that gives its value, while a value derives its rate and the chain starts after that step.
bool ExciseVoucherModel::colValid(int row, int column, const QString& entered, WriteResult& told) {
    if (column == xcol::Code) return codeValid(row, entered, told);
    const double e = voucherValue(entered);
    ExciseLineFigures v = figures(row);
    switch (column) {
        case xcol::Qty:
            if (e <= 0) return false;
            v.Q = e;
            // Quantity 4 at a rate of 12.50 gives an amount of 50.00, from which the whole chain
            // is worked again.
            store(row, xcol::Amount, e * v.R, v.A);
            runSteps(row, v, {1, 2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Rate:
            if (e <= 0) return false;
            v.R = e;
            store(row, xcol::Amount, v.Q * e, v.A);
            runSteps(row, v, {1, 2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Amount:
            if (e <= 0) return false;
            store(row, xcol::Amount, e, v.A);
            // The amount typed stands and the rate follows it: 500 for quantity 4 gives 125. A
            // quantity of zero leaves the rate alone.
            if (v.Q != 0) store(row, xcol::Rate, e / v.Q, v.R, true);
            runSteps(row, v, {1, 2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Disc1Rate:
            // An emptied rate leaves the cell empty instead of showing 0.00.
            setText(row, column, entered.isEmpty() ? QString() : twoDecimals(e));
            v.P1 = e;
            runSteps(row, v, {1, 2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Disc1Val:
            store(row, column, e, v.D1);
            // A rate over an amount of nothing stays as it was.
            if (v.A != 0) store(row, xcol::Disc1Rate, v.D1 * 100 / v.A, v.P1);
            runSteps(row, v, {2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Disc2Rate:
            store(row, column, e, v.P2);
            runSteps(row, v, {2, 3, 4, 5, 6, 7, 8});
            return true;
        case xcol::Disc2Val:
            store(row, column, e, v.D2);
            // The second discount is taken on what the first one leaves: 45 on 1000 less 100 is 45
            // on 900, a rate of 5.00.
            if (v.A - v.D1 != 0) store(row, xcol::Disc2Rate, v.D2 * 100 / (v.A - v.D1), v.P2);
            runSteps(row, v, {3, 4, 5, 6, 7, 8});
            return true;
        case xcol::TaxPct:
            store(row, column, e, v.TP);
            runSteps(row, v, {3, 4, 5, 6, 7, 8});
            return true;
        case xcol::TaxVal: {
            store(row, column, e, v.TV);
            // Duty and cesses are part of the base below, so they are brought up to date first.
            // Step 6 is left out because it would overwrite the tax just typed.
            runSteps(row, v, {3, 4, 5});
            // The percent S6 would charge to give this tax back.
            const double base = v.Q * v.R - v.D1 - v.D2 + v.XD + v.EV + v.HV;
            // Quantity 10 at 100, less 100 discount, plus 100 of duty and cesses, gives a base of
            // 1000; a tax of 125 then stores 12.50 percent.
            if (base != 0) store(row, xcol::TaxPct, v.TV * 100 / base, v.TP);
            runSteps(row, v, {7, 8});
            return true;
        }
        default:
            break;
    }
    // The columns left over, outside the duty and cess block, are accepted without touching any
    // figure.
    if (column < xcol::ExRate || column > xcol::HECessVal) return true;
    // Zero is allowed for duty and cesses, unlike quantity, rate and amount.
    if (e < 0) return false;
    switch (column) {
        case xcol::ExRate:
            store(row, column, e, v.XR, true);
            runSteps(row, v, {3, 4, 5, 6, 7, 8});
            break;
        case xcol::ExPerUnit:
            store(row, column, e, v.XU);
            runSteps(row, v, {3, 4, 5, 6, 7, 8});
            break;
        case xcol::ExTotal: {
            store(row, column, e, v.XD);
            const double base = v.A - v.D1 - v.D2;
            // Duty is charged on the amount less both discounts: 90 on 900 gives 10.00.
            if (base != 0) store(row, xcol::ExRate, v.XD * 100 / base, v.XR);
            // For a manufacturer the duty per unit follows as well: 90 over quantity 10 gives
            // 9.00.
            if (intPartyMType == 1 && v.Q != 0) store(row, xcol::ExPerUnit, v.XD / v.Q, v.XU);
            runSteps(row, v, {4, 5, 6, 7, 8});
            break;
        }
        case xcol::ECessRate:
            store(row, column, e, v.ER);
            // Step 5 is not needed: the other cess is also reckoned on the duty, which has not
            // changed here.
            runSteps(row, v, {4, 6, 7, 8});
            break;
        case xcol::ECessVal:
            store(row, column, e, v.EV);
            // Both cess rates are taken over the duty: a cess of 1.80 on a duty of 90 gives 2.00.
            // Without duty the rate keeps its text.
            if (v.XD != 0) store(row, xcol::ECessRate, v.EV * 100 / v.XD, v.ER);
            runSteps(row, v, {5, 6, 7, 8});
            break;
        case xcol::HECessRate:
            store(row, column, e, v.HR);
            runSteps(row, v, {5, 6, 7, 8});
            break;
        case xcol::HECessVal:
            store(row, column, e, v.HV);
            if (v.XD != 0) store(row, xcol::HECessRate, v.HV * 100 / v.XD, v.HR);
            runSteps(row, v, {6, 7, 8});
            break;
    }
    return true;
}

bool ExciseVoucherModel::codeValid(int row, const QString& entered, WriteResult& told) {
    // An emptied code is accepted before the session is asked for, so a line can be cleared
    // without any look-up.
    if (codeEmptied(row, xcol::Code, xcol::Name, entered)) return true;
    if (!session) return false;
    const Looked found = lookProductByCode(*session, entered);
    // Recorded apart from the refusal, so a failed read reaches the caller in either case.
    told.noteFailure(found.read);
    if (found.refusal) {
        told.fail(found.refusal->message);
        return false;
    }
    const long long prdId = found.id;
    putProduct(*session, row, xcol::Name, prdId, told);
    const QString entry = registerEntryText(prefix, number);
    setText(row, xcol::EntryNo, entry);
    setText(row, xcol::PageNo, entry);
    setText(row, xcol::Qty, QStringLiteral("1"));
    const double rate = GetProductRate(*session, date, prdId, partyId, kRatePurchase);
    setText(row, xcol::Rate, FormatAmount(rate, intAmtDecimals));
    // Read only after the quantity and rate are in their cells, because the steps work from these
    // figures. With quantity 1 the amount is simply the rate as shown.
    ExciseLineFigures v = figures(row);
    store(row, xcol::Amount, v.R, v.A);
    runSteps(row, v, {1, 2, 6, 7});
    // With no footer field marked, step 8 works the footer's values out from its rates instead of
    // holding on to a value typed earlier.
    intFooterField = -1;
    runSteps(row, v, {8});
    // Comes after the product is placed, since the PrdId column decides whether a new row is
    // needed.
    appendRowAfterFilled(xcol::PrdId);
    return true;
}

// Turns the editor's entry into the text its column keeps; a code stays as typed, and a quantity
// of 2.50 becomes 2.5.
QString ExciseVoucherModel::committedText(int column, const QString& entered) const {
    const double e = voucherValue(entered);
    switch (column) {
        case xcol::Code:
            return entered;
        case xcol::Qty:
        case xcol::EntryNo:
        case xcol::PageNo:
            return plainNumber(e);
        case xcol::Rate:
        case xcol::ExPerUnit:
        case xcol::ExTotal:
        case xcol::ECessVal:
            return FormatAmount(e, intAmtDecimals);
        default:
            return twoDecimals(e);
    }
}

WriteResult ExciseVoucherModel::rowValid(int row) const {
    WriteResult st;
    amountRowValid(row, xcol::ExPerUnit, xcol::TotAmount, kRowTotalNotPositive, st);
    return st;
}

// Fills the line directly and does not run the chain of steps: the total is set equal to the
// amount, and the footer is then run by itself.
void ExciseVoucherModel::chooseProduct(int row, long long prdId, const QString& name,
                                       const QString& code, double rate) {
    setText(row, xcol::Name, name);
    setText(row, xcol::PrdId, QString::number(prdId));
    setText(row, xcol::Code, code);
    const QString entry = registerEntryText(prefix, number);
    setText(row, xcol::EntryNo, entry);
    setText(row, xcol::PageNo, entry);
    setText(row, xcol::Qty, QStringLiteral("1"));
    setText(row, xcol::Rate, FormatAmount(rate, intAmtDecimals));
    // Read back from the rate cell, so the amount matches the rate shown: 12.344 at two decimals
    // gives 12.34 in both.
    setText(row, xcol::Amount, twoDecimals(valueAt(row, xcol::Rate)));
    setText(row, xcol::TotAmount, twoDecimals(valueAt(row, xcol::Amount)));
    intFooterField = -1;
    runFooter();
    appendRowAfterFilled(xcol::PrdId);
}

void ExciseVoucherModel::clearProduct(int row, bool byEnter) {
    setText(row, xcol::PrdId, QString());
    setText(row, xcol::Name, QString());
    if (byEnter)
        setText(row, xcol::Code, QString());
    else if (row < rowCount())
        removeRow(row);
}

void ExciseVoucherModel::chooseUnit(int row, const QString& name, long long unitId) {
    setText(row, xcol::Unit, name);
    setText(row, xcol::UnitId, QString::number(unitId));
}

void ExciseVoucherModel::clearUnit(int row) {
    setText(row, xcol::Unit, QString());
    setText(row, xcol::UnitId, QString());
}

void ExciseVoucherModel::chooseTaxType(int row, int index) {
    const QList<LineTaxType>& types = lineTaxTypes();
    // Any index outside the list is treated like -1. Name and code are set together in both
    // branches, so the hidden code cannot lag behind the name shown.
    if (index < 0 || index >= types.size()) {
        setText(row, xcol::TaxType, QString());
        setText(row, xcol::TaxCode, QStringLiteral("0"));
        return;
    }
    setText(row, xcol::TaxType, types[index].name);
    setText(row, xcol::TaxCode, QString::number(types[index].code));
}

}  // namespace hal::purchase
