/*
 * Keeps the figures of each invoice line in step while its cells are edited. An entry goes through
 * colValid, which refuses it or writes it with the cells that follow directly from it; calcLine
 * then works out the rest from the first step the column affects, and the footer is run. The cells
 * themselves hold the state, so a figure has to be put before calcLine reads it. Products come in
 * by code or by choice, and both ways end in entryPicked, which can drop the line again. The owner
 * supplies the session and the optional entryBalance and pickEntry callbacks.
 */
#include "sales/excise_invoice.h"

#include "accounts/excise_purchase_figures.h"
#include "core/division_message.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/product_lookup.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"

namespace hal::sales {

namespace {

// put and committedText both use this, so a figure typed and a figure derived are written in the
// same form.
QString invoiceFigure(double value) {
    return FormatAmount(value, 0);
}

// Where CalcLine starts for a column: 1 discounts, 2 duty and cesses, 3 tax,
// 4 the net alone.
int firstStepOf(int column) {
    // The ranges rest on the order of the scol columns. Unit lies among the figures but changes
    // none of them, so it falls through to step 4.
    if (column >= scol::Qty && column <= scol::Disc2Val && column != scol::Unit) return 1;
    if (column >= scol::ExPerUnit && column <= scol::HECessVal) return 2;
    if (column == scol::TaxPct || column == scol::TaxVal) return 3;
    return 4;
}

}  // namespace

// One heading per visible column, in grid order. The product, unit, pack and tax code ids are also
// kept in cells of the line but have no heading here.
QString exciseInvoiceLayoutString() {
    return QStringLiteral(
        "Sr.|Prod.Code     |Prod Name                                                     "
        "|>Nos.     |Pack Method     |>Qty         |Unit         |>Rate        |>Value       "
        "|>Disc1Rate       |>Disc1Val       |>Disc2Rate       |>Disc2Val       |>Exice Rate  "
        "|>Ex Duty Per Unit|>Ex Duty Total|>Edu.Cess Rate          |>Edu.Cess Value      "
        "|>HECess Rate          |>HECess Value      |> TaxType   |>Tax%     |>Tax Val         "
        "|>Net Amount         |Entry No.  | Page No         ");
}

// The kind decides how a cell is edited: -1 and 3 refuse keys, 0 is looked up as a product code, 1
// is a figure, 2 a text. The named cases come first because several of them, such as Unit and
// ExRate, lie inside the range of the default branch, which would call them figures.
int exciseInvoiceColKind(int column) {
    switch (column) {
        case scol::Sr:
            return -1;
        case scol::Code:
            return 0;
        case scol::Name:
        case scol::Pack:
        case scol::Unit:
        case scol::TaxType:
            return 2;
        case scol::ExRate:
        case scol::ExPerUnit:
        case scol::ExTotal:
            return 3;
        default:
            return column >= scol::Nos && column <= scol::TaxVal ? 1 : 3;
    }
}

ExciseInvoiceModel::ExciseInvoiceModel() : ExciseGridLines(kExciseInvoiceColumns, scol::PrdId) {}

// Returns the value read back from the text, not the one passed in. What is derived from it
// therefore agrees with the figure shown, whatever the formatting rounded away.
double ExciseInvoiceModel::put(int row, int column, double value) {
    const QString t = invoiceFigure(value);
    setText(row, column, t);
    return postext::valueOf(t);
}

bool ExciseInvoiceModel::enter(int row, int column, const QString& entered, WriteResult& told) {
    return commit(row, column, entered, told);
}

// Only adds a note: the entry that led to the division is still accepted and the line is worked
// out.
void ExciseInvoiceModel::divisionFailed(WriteResult& told, const QString& label,
                                        const QString& title, MsgIcon icon, double numerator) {
    told.note(DivisionErrorMessage(label, title, icon, numerator));
}

// Works from the cells alone, so the entered figure must already be in place. Value is not among
// the figures taken over; whoever changes Qty or Rate writes it.
void ExciseInvoiceModel::calcLine(int row, int column) {
    auto v = [&](int c) { return valueAt(row, c); };
    ExciseLineFigures f;
    f.Q = v(scol::Qty);
    f.R = v(scol::Rate);
    f.P1 = v(scol::Disc1Rate);
    f.D1 = v(scol::Disc1Val);
    f.P2 = v(scol::Disc2Rate);
    f.D2 = v(scol::Disc2Val);
    f.XU = v(scol::ExPerUnit);
    f.XD = v(scol::ExTotal);
    f.ER = v(scol::ECessRate);
    f.EV = v(scol::ECessVal);
    f.HR = v(scol::HECessRate);
    f.HV = v(scol::HECessVal);
    f.TP = v(scol::TaxPct);
    f.TV = v(scol::TaxVal);
    const int first = firstStepOf(column);
    const double net = exciseSaleLineFrom(f, first);
    // The conditions widen downwards, so an early step rewrites all later amounts and a late one
    // leaves the earlier as they were. After a tax amount first is 3, and only TaxVal and Net are
    // written; after a rate it is 1, and every block runs.
    if (first <= 1) {
        put(row, scol::Disc1Val, f.D1);
        put(row, scol::Disc2Val, f.D2);
    }
    if (first <= 2) {
        put(row, scol::ExTotal, f.XD);
        put(row, scol::ECessVal, f.EV);
        put(row, scol::HECessVal, f.HV);
    }
    if (first <= 3) put(row, scol::TaxVal, f.TV);
    put(row, scol::Net, net);
}

bool ExciseInvoiceModel::keyAllowed(int row, int column, WriteResult& told) {
    const int kind = exciseInvoiceColKind(column);
    if (kind < 0 || kind == 3) return false;
    return gatesPass(
        row, column,
        {{scol::Nos, -1, QStringLiteral("Please select the product first."), kTitleValidation},
         {scol::Unit, scol::Qty, kInvoiceQuantityNotZero, kTitleValidation},
         {scol::Disc1Rate, scol::Value, kInvoiceAmountNotZero, kTitleValidation}},
        told);
}

// False refuses the entry. On true the figure and all that depends on it are already in the cells.
bool ExciseInvoiceModel::colValid(int row, int column, const QString& entered, WriteResult& told) {
    if (column == scol::Code) return codeValid(row, entered, told);
    // A typed pack method is refused; choosePack writes the name together with its id.
    if (column == scol::Pack) return false;
    const int kind = exciseInvoiceColKind(column);
    // Texts and Nos enter no calculation, so they pass without touching the line.
    if (kind != 1 || column == scol::Nos) return true;
    const double e = postext::valueOf(entered);
    auto v = [&](int c) { return valueAt(row, c); };
    // A rate derived over a base of nothing keeps what it was.
    auto derive = [&](int rateColumn, double amount, double base) {
        // The result tells the caller whether there was a base, and each column decides if a
        // missing one is worth a message. An amount of 50 over a base of 1000 puts a rate of 5.
        if (base == 0) return false;
        put(row, rateColumn, amount * 100 / base);
        return true;
    };
    switch (column) {
        case scol::Qty: {
            if (e <= 0) {
                // An emptied cell is refused without a message; a zero or negative quantity is
                // told.
                if (!entered.isEmpty())
                    told.note(UserMessage{kInvoiceQuantityNotZero, kTitleValidation,
                                          MsgIcon::Information});
                return false;
            }
            if (entryBalance) {
                const std::optional<double> left = entryBalance(row);
                // No value from the callback means no limit. The small margin lets a quantity
                // equal to the balance pass when the balance carries a binary rounding remainder.
                if (left && e > *left + 1e-9) {
                    told.note(
                        UserMessage{kQtyOverEntryBalance, kTitleValidation, MsgIcon::Information});
                    return false;
                }
            }
            // With rate 5, duty 2 per unit and cess 3 %, a quantity of 10 gives Value 50, ExTotal
            // 20 and ECessVal 0.6. The duty total is put first because the cess is taken on it.
            put(row, scol::Qty, e);
            put(row, scol::Value, e * v(scol::Rate));
            const double xd = put(row, scol::ExTotal, v(scol::ExPerUnit) * e);
            put(row, scol::ECessVal, xd * v(scol::ECessRate) / 100);
            break;
        }
        case scol::Rate: {
            if (e <= 0) return false;
            put(row, scol::Rate, e);
            put(row, scol::Value, v(scol::Qty) * e);
            // The cess rate is first derived from the amounts on the line, then the cess amount is
            // taken back from that rate. Without duty the old rate stays and the amount becomes 0.
            const double xd = v(scol::ExTotal), ev = v(scol::ECessVal);
            // Nothing over no duty is no figure and no message.
            if (!derive(scol::ECessRate, ev, xd) && ev != 0)
                divisionFailed(told, QStringLiteral("Calculate rate "), kTitleInformative,
                               MsgIcon::Exclamation, ev);
            put(row, scol::ECessVal, xd * v(scol::ECessRate) / 100);
            break;
        }
        case scol::Value: {
            if (e <= 0) return false;
            put(row, scol::Value, e);
            // The rate follows the amount: 100 for a quantity of 8 gives 12.5. Without a quantity
            // the rate stays as it was.
            if (v(scol::Qty) != 0) put(row, scol::Rate, e / v(scol::Qty));
            break;
        }
        default:
            // Zero is allowed here, unlike in Qty, Rate and Value, so a discount or a tax can be
            // taken off again.
            if (e < 0) return false;
            put(row, column, e);
            switch (column) {
                case scol::Disc1Val:
                    if (!derive(scol::Disc1Rate, e, v(scol::Qty) * v(scol::Rate)))
                        divisionFailed(told, QStringLiteral("(DiscVal1) "), kTitleInformation,
                                       MsgIcon::Information, e);
                    break;
                // The second discount is a share of what the first leaves: at 10 x 100 less 50, an
                // amount of 95 over 950 gives 10 %.
                case scol::Disc2Val:
                    if (!derive(scol::Disc2Rate, e,
                                v(scol::Qty) * v(scol::Rate) - v(scol::Disc1Val)))
                        divisionFailed(told, QStringLiteral("(DiscVal1) "), kTitleInformation,
                                       MsgIcon::Information, e);
                    break;
                case scol::ExTotal:
                    if (v(scol::Qty) != 0) put(row, scol::ExPerUnit, e / v(scol::Qty));
                    break;
                // The cess is a share of the duty total, and the higher cess below a share of the
                // cess. Here an amount without a base keeps the old rate and is not told.
                case scol::ECessVal:
                    derive(scol::ECessRate, e, v(scol::ExTotal));
                    break;
                case scol::HECessVal:
                    if (!derive(scol::HECessRate, e, v(scol::ECessVal)))
                        divisionFailed(told, QStringLiteral("(H.E.Cess Value) "), kTitleInformation,
                                       MsgIcon::Information, e);
                    break;
                // The base is quantity times rate less both discounts: 1000 less 50 and 95 is 855.
                // A base of 0 keeps the percentage, again without a message.
                case scol::TaxVal:
                    derive(scol::TaxPct, e,
                           v(scol::Qty) * v(scol::Rate) - v(scol::Disc1Val) - v(scol::Disc2Val));
                    break;
                default:
                    break;
            }
            break;
    }
    // Refusals in the switch return before their first put, so a refused figure leaves line and
    // footer untouched. The footer comes last because it needs the finished line.
    calcLine(row, column);
    runFooter();
    return true;
}

QString ExciseInvoiceModel::committedText(int column, const QString& entered) const {
    if (exciseInvoiceColKind(column) == 1) return invoiceFigure(postext::valueOf(entered));
    return entered;
}

WriteResult ExciseInvoiceModel::rowValid(int row) const {
    WriteResult st;
    amountRowValid(row, scol::PrdId, scol::Value, kInvoiceRowAmountNotZero, st);
    return st;
}

// The line's own row is passed over, so entering its present code again is no duplicate; rows
// without a product are passed over as well.
std::optional<Refusal> ExciseInvoiceModel::productElsewhere(int row, long long prdId,
                                                            const QString& message) const {
    for (int r = 1; r <= rowCount(); ++r) {
        if (r == row || !hasProduct(r)) continue;
        if (static_cast<long long>(valueAt(r, scol::PrdId)) == prdId)
            return Refusal{UserMessage{message, kTitleValidation, MsgIcon::Information}};
    }
    return std::nullopt;
}

// Without a callback the entry counts as picked. On a refusal the product goes, and the row with
// it unless it is the last. After false, `row` may already stand for the line that followed, so a
// caller must not write to it.
bool ExciseInvoiceModel::entryPicked(int row) {
    if (!pickEntry || pickEntry(row)) {
        runFooter();
        return true;
    }
    setText(row, scol::PrdId, QString());
    if (row < rowCount()) removeRow(row);
    lineTaken();
    return false;
}

void ExciseInvoiceModel::chooseProduct(int row, long long prdId, const QString& name,
                                       const QString& code, double rate) {
    setText(row, scol::Name, name);
    setText(row, scol::PrdId, QString::number(prdId));
    setText(row, scol::Code, code);
    setText(row, scol::Qty, QStringLiteral("1"));
    const double r = put(row, scol::Rate, rate);
    put(row, scol::Value, r);
    // A row is appended before the entry is picked, so a refused line is no longer the last and
    // entryPicked can remove it.
    appendRowAfterFilled(scol::PrdId);
    entryPicked(row);
}

// For a quantity already written to the cell: brings Value and ExTotal up to it, then works out
// the line as after a typed quantity. It leaves the footer alone; entryPicked runs that once the
// pick has succeeded.
void ExciseInvoiceModel::entryQuantityTaken(int row) {
    setText(row, scol::Value, FormatAmount(valueAt(row, scol::Qty) * valueAt(row, scol::Rate), 0));
    setText(row, scol::ExTotal,
            FormatAmount(valueAt(row, scol::ExPerUnit) * valueAt(row, scol::Qty), 0));
    calcLine(row, scol::Qty);
}

// With byEnter the line stays in place with its code emptied; otherwise the row is removed, unless
// it is the last one.
void ExciseInvoiceModel::clearProduct(int row, bool byEnter) {
    setText(row, scol::PrdId, QString());
    setText(row, scol::Name, QString());
    if (byEnter)
        setText(row, scol::Code, QString());
    else if (row < rowCount())
        removeRow(row);
}

// A read that fails is a note of `told`, ahead of the register entry's picker.
bool ExciseInvoiceModel::codeValid(int row, const QString& entered, WriteResult& told) {
    // An emptied code is dealt with first, as there is nothing to look up.
    if (codeEmptied(row, scol::Code, scol::Name, entered)) return true;
    if (!session) return false;
    const Looked found = lookProductByCode(*session, entered);
    told.noteFailure(found.read);
    if (found.refusal) {
        told.note(found.refusal->message);
        return false;
    }
    const long long prdId = found.id;
    // Tested before anything is written, so a product already on another line leaves this one as
    // it was.
    if (const auto held = productElsewhere(row, prdId, kProductSelectedByCode)) {
        told.note(held->message);
        return false;
    }
    putProduct(*session, row, scol::Name, prdId, told);
    setText(row, scol::Qty, QStringLiteral("1"));
    const double r =
        put(row, scol::Rate, GetProductRate(*session, date, prdId, partyId, kRateSales));
    // The quantity starts at 1, so the amount equals the rate as formatted.
    put(row, scol::Value, r);
    appendRowAfterFilled(scol::PrdId);
    // The line may be gone by now, so its cells are not touched any more. The code was still
    // handled, hence true.
    if (!entryPicked(row)) return true;
    // The cess rate as the entry's duty and cess give it, and its value back.
    const double xd = valueAt(row, scol::ExTotal);
    // With a duty of 200 and a cess of 6 the rate becomes 3 and the amount comes back as 6.
    // Without duty the rate is kept and the amount becomes 0.
    if (xd != 0) put(row, scol::ECessRate, valueAt(row, scol::ECessVal) * 100 / xd);
    put(row, scol::ECessVal, xd * valueAt(row, scol::ECessRate) / 100);
    return true;
}

void ExciseInvoiceModel::chooseUnit(int row, const QString& name, long long unitId) {
    setText(row, scol::Unit, name);
    // An id of 0 or less leaves the cell empty, so the line then carries a name without a unit id.
    setText(row, scol::UnitId, unitId > 0 ? QString::number(unitId) : QString());
}

void ExciseInvoiceModel::choosePack(int row, const QString& name, long long packId) {
    setText(row, scol::Pack, name);
    setText(row, scol::PackId, packId > 0 ? QString::number(packId) : QString());
}

void ExciseInvoiceModel::chooseTaxType(int row, int index) {
    const QList<LineTaxType>& types = lineTaxTypes();
    // An index outside the list, such as a combo's -1 for no choice, clears the name and sets the
    // code to "0" rather than to an empty text.
    if (index < 0 || index >= types.size()) {
        setText(row, scol::TaxType, QString());
        setText(row, scol::TaxCode, QStringLiteral("0"));
        return;
    }
    setText(row, scol::TaxType, types[index].name);
    setText(row, scol::TaxCode, QString::number(types[index].code));
}

// The way back from chooseTaxType: finds the list position by the stored code, not by the name
// shown, and gives -1 when no type has that code.
int ExciseInvoiceModel::taxTypeIndex(int row) const {
    const int code = static_cast<int>(valueAt(row, scol::TaxCode));
    const QList<LineTaxType>& types = lineTaxTypes();
    for (int i = 0; i < types.size(); ++i)
        if (types[i].code == code) return i;
    return -1;
}

}  // namespace hal::sales
