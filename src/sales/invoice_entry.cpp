/*
 * Turns text typed into the invoice grid into line values, after deciding whether a cell may be
 * opened at all. invoiceLineKey gates the key, EnterLineQty or CommitLineCell stores the text and
 * has the model recompute, and CheckGridRow judges the row as it stands. They share the
 * InvoiceModel, whose rows count from 1, and the entry and row checks gather their messages in one
 * WriteResult. The GST routines keep the product master's rates on the line beside the charged
 * ones, so that a new party or date can be split from the master again.
 */
#include "sales/invoice_entry.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/values.h"
#include "platform/prompter.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_lookups.h"

namespace hal::sales {

namespace {

// Up to 15 significant digits without trailing zeros, so 12.50 reads as 12.5 in the stock
// messages.
QString plainNumber(double v) {
    return QString::number(v, 'g', 15);
}

// The quantity of a product on all lines but one, free quantity included.
double otherLinesQty(const InvoiceModel& model, int row, long long prdId) {
    double q = 0;
    for (int r = 1; r <= model.lineCount(); ++r)
        if (r != row && model.line(r).prdId == prdId)
            q += model.line(r).qty + model.line(r).freeQty;
    return q;
}

// The stock check of one line; false when refused (the refusal in `told`)
// or when the clerk does not issue more than the stock. `named` words the
// message of the row check, which names the product.
bool stockAllows(const InvoiceModel& model, int row, double qty, const QuantityContext& ctx,
                 bool named, Prompter& prompter, WriteResult& told) {
    const int mode = model.settings.intStockCheck;
    // Mode 1 refuses and mode 2 asks; with another setting, or without a stock lookup, the line
    // passes unchecked.
    if ((mode != 1 && mode != 2) || !ctx.stockFor) return true;
    const InvoiceLine& l = model.line(row);
    if (l.prdId <= 0) return true;
    const double stock = ctx.stockFor(l.prdId);
    // The whole invoice counts against the stock, not this line alone: with a stock of 10, a
    // quantity of 4, 1 free and 6 on other lines of the product make 11, which is too much. The
    // message still names the 4 of this line.
    const double issuing = qty + l.freeQty + otherLinesQty(model, row, l.prdId);
    if (issuing <= stock) return true;
    const QString text =
        (named ? QStringLiteral("The balance qty of ") + l.name + QStringLiteral(" is ")
               : QStringLiteral("The balance qty of this product is ")) +
        plainNumber(stock) + QStringLiteral(" and you are issuing ") + plainNumber(qty);
    if (mode == 1) {
        told.fail(UserMessage{text, kStockTitle, MsgIcon::Exclamation});
        return false;
    }
    // No is the default button, so a hasty Enter does not issue more than the stock.
    return prompter.message(text + QStringLiteral("\r\r") +
                                QStringLiteral("Do you want to issue more than balance stock?"),
                            kStockQuestionTitle, MsgIcon::Question,
                            MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

}  // namespace

std::optional<UserMessage> takeProformaCt3(InvoiceModel& model, int row, const QString& typed,
                                           const QString& otherInvoice) {
    // The caller has looked for the reference on other invoices beforehand; a name found there
    // refuses before this invoice's own lines are compared.
    if (!otherInvoice.isEmpty())
        return UserMessage{ct3UsedMessage(otherInvoice), kTitleValidation, MsgIcon::Information};
    InvoiceLine& l = model.line(row);
    const QString ct3 = typed.trimmed();
    // No reference is no repeat: lines of one product may all go without.
    for (int r = 1; r <= model.lineCount() && !ct3.isEmpty(); ++r)
        if (r != row && model.line(r).ct3 == ct3 && model.line(r).prdId == l.prdId)
            return UserMessage{
                QStringLiteral("in one Proforma Invoice Same Product and CT3 No Can't be repeated"),
                kTitleValidation, MsgIcon::Information};
    // Written after the checks, so a refused reference leaves the line's old one in place.
    l.ct3 = ct3;
    return std::nullopt;
}

// The first gate that applies gives the answer, so their order decides which message the clerk
// sees. Several gates compare column numbers with < and >=, so they depend on the order of the
// numbers in the column list: renumbering a column moves it in or out of a gate.
LineKeyAnswer invoiceLineKey(const InvoiceModel& model, int row, int column,
                             const LineKeyContext& ctx) {
    auto refused = [](const char* text, const QString& title, MsgIcon icon) {
        return LineKeyAnswer{LineKey::Refused, UserMessage{QString::fromLatin1(text), title, icon}};
    };
    const QString validation = QStringLiteral("Validation Message");
    const InvoiceLine empty;
    // A key may come on the blank row below the last line. It is judged as an empty line there,
    // since the model holds no line to read.
    const InvoiceLine& l = row <= model.lineCount() ? model.line(row) : empty;
    if (ctx.linked && (column == col::Code || column == col::Name || column == col::Amount))
        return {LineKey::Refused, std::nullopt};
    if (column == col::Rate && model.settings.intRatePassword == 1 && !ctx.passwordGiven)
        return {LineKey::AskPassword, std::nullopt};
    // Stands before the product gate, so a tax column on a line with neither tax type nor product
    // asks for the tax type first.
    if (column >= col::Tax1Rate && l.taxTypeId <= 0)
        return refused("Tax Type is not selected.", QStringLiteral("Informative message..."),
                       MsgIcon::Information);
    if (ctx.fromChallan && (column == col::Code || column == col::Name))
        return {LineKey::Refused, std::nullopt};
    if (column > col::Name && l.prdId == 0)
        return refused("Please select the product first.", kTitleValidation, MsgIcon::Information);
    // Covers the columns from the free quantity on; the ones before it, the quantity itself among
    // them, must open while the quantity is still 0.
    if (column >= col::FreeQty && l.qty == 0)
        return refused("Quantity can not be zero.", validation, MsgIcon::Exclamation);
    if (model.switches.addlDuty && column >= col::Cess1Rate && column <= col::Cess2Val)
        return refused("This enter for ADDITIONAL DUTY.", validation, MsgIcon::Exclamation);
    if (column == col::CT3 && ctx.picksCt3) return {LineKey::PickCt3, std::nullopt};
    if (column >= col::Remark && l.amount.isZero())
        return refused("Amount can not be zero.", validation, MsgIcon::Exclamation);
    // The default answer is Open without a message.
    return {};
}

// The quantity is checked against the link balance, then the header total, then the stock. The
// stock check comes last because it may ask a question, which is pointless when another check
// refuses anyway.
bool EnterLineQty(InvoiceModel& model, int row, const QString& text, const QuantityContext& ctx,
                  Prompter& prompter, WriteResult& told) {
    const double v = postext::valueOf(text);
    // Zero, a negative figure or text without a number is refused without a message.
    if (v <= 0) return false;
    InvoiceLine& l = model.line(row);
    // The free quantity uses up the link balance too: with a balance of 10 and 2 free, 8 is
    // accepted and 9 refused.
    if (ctx.fromLinks && l.balQty < v + l.freeQty) {
        told.fail(UserMessage{kLinkBalanceMessage, QStringLiteral("Validation Message"),
                              MsgIcon::Information});
        return false;
    }
    // The header total is compared with the paid quantities alone; free quantities are left out
    // here, unlike in the stock check. The typed value stands in for this row's stored one.
    double total = v;
    for (int r = 1; r <= model.lineCount(); ++r)
        if (r != row) total += model.line(r).qty;
    if (const WriteResult header = HeaderQtyAllows(ctx.headerQty, total); !header) {
        told.take(header);
        return false;
    }
    if (!stockAllows(model, row, v, ctx, false, prompter, told)) return false;
    // Nothing was written before this point, so a refusal leaves the line as it was.
    l.qty = v;
    // A problem in the computing is noted for the clerk but does not undo the accepted quantity.
    told.noteFailure(model.CalcLine(row, col::Qty));
    return true;
}

bool CommitLineCell(InvoiceModel& model, int row, int column, const QString& text,
                    WriteResult& told) {
    InvoiceLine& l = model.line(row);
    const double v = postext::valueOf(text);
    // Stores the rounded figure in the cell first, because CalcLine works from the line's fields,
    // and passes the column on as the point the computing starts from. Rates take the line's own
    // decimals, other figures two.
    auto write = [&](int from) {
        setCellText(l, column, FormatAmount(v, column == col::Rate ? l.rateDecimals : 2));
        told.noteFailure(model.CalcLine(row, from));
        return true;
    };
    switch (column) {
        // Nothing is recomputed for a free quantity. Its effect on the stock is caught by
        // CheckGridRow, which adds it to the quantity.
        case col::FreeQty:
            l.freeQty = v;
            return true;
        case col::Rate:
            if (v <= 0) return false;
            return write(column);
        case col::MRP:
            if (v < 0) return false;
            l.mrp = v;
            // Under additional duty the MRP and its amount follow each other: 50 on a quantity of
            // 4 gives 200 here, and typing 200 as the amount below gives 50 back.
            if (model.switches.addlDuty) l.mrpAmt = Money::fromDouble(v * l.qty);
            told.noteFailure(model.CalcLine(row, col::MRP));
            return true;
        case col::MRPAmt:
            if (v < 0) return false;
            l.mrpAmt = Money::fromDouble(v);
            // Without a quantity there is nothing to divide by, and the MRP keeps its value.
            if (model.switches.addlDuty && l.qty != 0) l.mrp = roundHalfAway(v / l.qty, 2);
            told.noteFailure(model.CalcTotals());
            return true;
        case col::DiscPct:
        case col::DiscVal:
        case col::PackFwd:
            if (v < 0) return false;
            return write(column);
        case col::Acd:
            if (v < 0) return false;
            return write(col::Acd);
        case col::AddRate:
            if (v <= 0) return false;
            return write(column);
        case col::AddVal:
            if (v <= 0) return false;
            l.addVal = Money::fromDouble(v);
            // The rate is derived from the typed value, so 100 on a quantity of 3 gives 33.33. The
            // value is stored as typed and not as 3 times the rounded rate.
            if (l.qty != 0) l.addRate = roundHalfAway(v / l.qty, 2);
            told.noteFailure(model.CalcLine(row, column));
            return true;
        case col::ExRate:
        case col::ExPerUnit:
        case col::Duty:
        case col::Tax1Rate:
        case col::Tax2Rate:
        case col::Tax3Rate:
            return write(column);
        case col::Cess1Rate:
        case col::Cess1Val:
        case col::Cess2Rate:
        case col::Cess2Val: {
            if (v < 0) return false;
            // Under additional duty the cess is stored as 0 whatever was typed, in line with the
            // gate in invoiceLineKey. Otherwise a Cess2Val of 5 on a duty of 500 makes the rate 1.
            const double taken = model.switches.addlDuty ? 0 : v;
            setCellText(l, column, FormatAmount(taken, 2));
            // The cess 2 % follows its value over the total duty; without a
            // duty it cannot, and the clerk is told so.
            if (column == col::Cess2Val && !l.duty.isZero())
                l.cess2Rate = roundHalfAway(taken * 100 / l.duty.toDouble(), 2);
            else if (column == col::Cess2Val)
                told.note(LabelledErrorMessage(QStringLiteral("(H.E.Cess Val) "), kTitleInformation,
                                               MsgIcon::Information, 11,
                                               QStringLiteral("Division by zero"), kAppTitle));
            told.noteFailure(model.CalcLine(row, column));
            return true;
        }
        case col::Tax1Val:
        case col::Tax2Val:
        case col::Tax3Val: {
            // A typed tax value sets its rate over the line's tax base.
            setCellText(l, column, FormatAmount(v, model.settings.taxDecimals()));
            // With a base of 1000 a typed tax of 90 sets the rate to 9. A base of 0 leaves the
            // rate alone, as no percentage can be formed.
            const double base = model.taxBase(row);
            if (base != 0) {
                const double pct = roundHalfAway(v * 100 / base, 2);
                if (column == col::Tax1Val) l.tax1Rate = pct;
                if (column == col::Tax2Val) l.tax2Rate = pct;
                if (column == col::Tax3Val) l.tax3Rate = pct;
            }
            told.noteFailure(model.CalcLine(row, column));
            return true;
        }
        case col::Remark:
            l.remark = text;
            return true;
        case col::Batch:
            l.batch = text;
            return true;
        case col::MfgDate:
        case col::ExpDate: {
            // An empty date is refused without a message, while text that is no date gets one.
            if (text.isEmpty()) return false;
            const QDate d = TextToDate(text, told);
            if (!d.isValid()) {
                told.fail(UserMessage{QStringLiteral("Please enter correct date"),
                                      kTitleInformation, MsgIcon::Information});
                // The cell is emptied as well, so no earlier date stays behind the refused text.
                setCellText(l, column, QString());
                return false;
            }
            // Dates are kept as text in one form, so 5 March 2024 is stored as 05-03-2024 however
            // it was typed.
            setCellText(l, column, d.toString(QStringLiteral("dd-MM-yyyy")));
            return true;
        }
        default:
            setCellText(l, column, text);
            return true;
    }
}

// Must be kept in step with CommitLineCell. The rate, AddRate and AddVal are missing because their
// rule refuses 0, and the two dates because theirs refuses an empty text.
bool takesEmptyText(int column) {
    switch (column) {
        case col::MRP:
        case col::MRPAmt:
        case col::DiscPct:
        case col::DiscVal:
        case col::ExRate:
        case col::ExPerUnit:
        case col::Duty:
        case col::Cess1Rate:
        case col::Cess1Val:
        case col::Cess2Rate:
        case col::Cess2Val:
        case col::PackFwd:
        case col::Acd:
        case col::Tax1Rate:
        case col::Tax1Val:
        case col::Tax2Rate:
        case col::Tax2Val:
        case col::Tax3Rate:
        case col::Tax3Val:
        case col::Remark:
        case col::Batch:
            return true;
        default:
            return false;
    }
}

bool CheckGridRow(const InvoiceModel& model, int row, const QuantityContext& ctx,
                  Prompter& prompter, WriteResult& told) {
    // The blank row below the last line can be left freely.
    if (row < 1 || row > model.lineCount()) return true;
    const InvoiceLine& l = model.line(row);
    // Both rates are rounded to two decimals first, so 10.004 against 10 counts as unchanged and
    // 10.01 needs a remark.
    if (l.prdId != 0 && (ctx.fromChallan || ctx.fromLinks) &&
        roundHalfAway(l.rate, 2) != roundHalfAway(l.preRate, 2) && l.remark.isEmpty()) {
        told.fail(UserMessage{kLinkedRateMessage, QStringLiteral("Validation Message"),
                              MsgIcon::Information});
        return false;
    }
    if (l.prdId <= 0) return true;
    // The check is repeated with the stored quantity, since the free quantity or other lines may
    // have changed after it was entered. In asking mode the clerk may therefore get the question
    // again.
    return stockAllows(model, row, l.qty, ctx, true, prompter, told);
}

WriteResult RemoveLine(InvoiceModel& model, int row) {
    if (row < 1 || row > model.lineCount()) return {};
    // Rows count from 1 and the list from 0.
    model.lines.remove(row - 1);
    return model.CalcTotals();
}

GstRates splitGst(const GstRates& master, const QDate& invoiceDate, const QString& companyState,
                  const QString& partyState) {
    // Tested before the states, so an old invoice needs no state on either side.
    if (invoiceDate < gstStartDate()) return master;
    // A tax that cannot be placed is not charged: never CGST, SGST and IGST together.
    if (gstStateGap(invoiceDate, companyState, partyState) != GstStateGap::None) return {};
    const QString company = companyState.trimmed(), party = partyState.trimmed();
    GstRates r = master;
    // Both forms are filled in before one is dropped. A master of 9, 9 and 0 becomes 9, 9 and 18,
    // and one of 0, 0 and 18 becomes the same; one state then charges 9 + 9, two states 18.
    // Dropping first would lose the rates the other form is derived from.
    if (r.igst == 0) r.igst = r.cgst + r.sgst;
    if (r.cgst == 0 && r.sgst == 0) r.cgst = r.sgst = r.igst / 2;
    if (company.compare(party, Qt::CaseInsensitive) == 0)
        r.igst = 0;
    else
        r.cgst = r.sgst = 0;
    return r;
}

GstStateGap gstStateGap(const QDate& invoiceDate, const QString& companyState,
                        const QString& partyState) {
    if (invoiceDate < gstStartDate()) return GstStateGap::None;
    // When both states are missing the company is named, so the clerk hears of the party after
    // that is mended.
    if (companyState.trimmed().isEmpty()) return GstStateGap::Company;
    if (partyState.trimmed().isEmpty()) return GstStateGap::Party;
    return GstStateGap::None;
}

bool holdsMasterGst(const InvoiceModel& model) {
    // A line whose master rates are all 0 does not count, as no tax is lost on it when a state is
    // missing.
    for (const InvoiceLine& l : model.lines)
        if (l.hasMasterGst && (l.masterCgst > 0 || l.masterSgst > 0 || l.masterIgst > 0))
            return true;
    return false;
}

QString gstStateGapMessage(GstStateGap gap, const QString& partyName) {
    switch (gap) {
        case GstStateGap::Company:
            return QStringLiteral(
                       "The State of your company is not entered, so GST is not "
                       "charged on this invoice.\rPlease enter State") +
                   kCompanyInfoPlace;
        case GstStateGap::Party:
            return QStringLiteral("The State of party ") + partyName.trimmed() +
                   QStringLiteral(
                       " is not entered, so GST is not charged on this invoice.\r"
                       "Please enter State in the account master of the party.");
        case GstStateGap::None:
            break;
    }
    // Without a gap the text is empty, and there is nothing to tell.
    return {};
}

// Sets the rates without recomputing the line; the caller runs CalcLine afterwards, as resplitGst
// does.
void putMasterGst(InvoiceLine& l, const GstRates& master, const QDate& invoiceDate,
                  const QString& companyState, const QString& partyState) {
    // The master's rates are kept unsplit. If the charged ones were split again instead, a line
    // that once had no state would stay at 0 after the state was entered.
    l.hasMasterGst = true;
    l.masterCgst = master.cgst;
    l.masterSgst = master.sgst;
    l.masterIgst = master.igst;
    const GstRates r = splitGst(master, invoiceDate, companyState, partyState);
    l.tax1Rate = r.cgst;
    l.tax2Rate = r.sgst;
    l.tax3Rate = r.igst;
}

WriteResult resplitGst(InvoiceModel& model, const QDate& invoiceDate, const QString& companyState,
                       const QString& partyState) {
    WriteResult told;
    for (int row = 1; row <= model.lineCount(); ++row) {
        InvoiceLine& l = model.line(row);
        // Lines that never took rates from the master keep what they have. On the others a tax
        // rate typed by hand gives way to the master's.
        if (!l.hasMasterGst) continue;
        putMasterGst(l, {l.masterCgst, l.masterSgst, l.masterIgst}, invoiceDate, companyState,
                     partyState);
        // A failure on one line is noted and the remaining lines are still split.
        told.noteFailure(model.CalcLine(row, col::Tax1Rate));
    }
    return told;
}

}  // namespace hal::sales
