/*
 * Turns a product code typed on an invoice line into a filled line. A code already on another line
 * adds a pack there; otherwise the code is looked up first as a pack's label and then as a product
 * code. The found product is checked against the customer and the sales orders, then given its
 * rate, taxes and duty, and the line and totals are recalculated. Read failures and messages are
 * gathered in the caller's WriteResult, while the returned CodeEntry says which path was taken.
 */
#include "sales/invoice_codes.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/product_lookup.h"
#include "printing/product_rates.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_entry.h"

namespace hal::sales {
namespace {

const QString kControlTitle = QStringLiteral("Controlling message");

// Fifteen significant digits without trailing zeros: 2.0 becomes "2" and 2.5 stays "2.5".
QString plainCodeNumber(double v) {
    return QString::number(v, 'g', 15);
}

// The line above the empty last row, other than `row`, whose code is the
// typed one; 0 when none. The other lines' codes are compared upper-cased
// as they stand.
int repeatRow(const InvoiceModel& model, int row, const QString& code) {
    // Rows count from 1. Lines without a name hold no product yet and are passed over, and the
    // first match wins. The caller must hand in the code already upper-cased.
    for (int r = 1; r <= model.lineCount(); ++r) {
        const InvoiceLine& l = model.line(r);
        if (r == row || l.name.isEmpty()) continue;
        if (l.code.toUpper() == code) return r;
    }
    return 0;
}

double perNumberOf(const Session& s, long long prdId, WriteResult& told) {
    return GetSqlNumberNoted(
        s.cnMst,
        QStringLiteral("Select PrdFldVal from PrdDetFld where PrdFldId = 10 and "
                       "PrdId = ? order by PrdDetFldId"),
        {prdId}, told);
}

// One more pack on the line: its packing's quantity for the packs now, else
// one number's worth more, else one unit more.
void addPack(const Session& s, InvoiceModel& model, int row, WriteResult& told) {
    InvoiceLine& l = model.line(row);
    // A count below 1 is raised to 1 first, as the line already stands for one pack: 0 becomes 2
    // and 3 becomes 4.
    const double packs = std::max(postext::valueOf(l.packs), 1.0) + 1;
    l.packs = plainCodeNumber(packs);
    double byPacking = 0;
    if (l.prdId != 0 && l.packId != 0) {
        WriteResult read;
        byPacking = CalQty(s, l.prdId, l.packId, packs, read);
        told.noteFailure(read);
    }
    // The packing's quantity replaces the old one, since it covers all packs, while the fallback
    // adds to it. From a quantity of 10, a per-number value of 12 gives 22, and none gives 11.
    if (byPacking != 0) {
        l.qty = byPacking;
    } else {
        const double perNumber = l.prdId != 0 ? perNumberOf(s, l.prdId, told) : 0;
        l.qty = roundHalfAway(l.qty + (perNumber != 0 ? perNumber : 1), 2);
    }
    told.noteFailure(model.CalcLine(row, col::Qty));
}

// The product of a pack's label code: what the pack brings to the line.
bool fillFromPackCode(const Session& s, InvoiceLine& l, const QString& code, WriteResult& told) {
    // The stored code is trimmed and upper-cased in the query, so the code passed in must be too.
    // Only the selected company's packs count, and the lowest CDId wins. When no row is found, l
    // is still unchanged and the caller can try the product code.
    QSqlQuery q = runQuery(s.cnCode,
                           QStringLiteral("Select PrdId, PrdName, PackQty, MfgDate, ExpDate, "
                                          "BatchNo from CdMst where NewId = ? and "
                                          "upper(trim(RetlCode)) = ? order by CDId"),
                           {s.intSelNewId, code});
    if (!q.isActive() || !q.next()) return false;
    l.prdId = q.value(0).toLongLong();
    l.name = q.value(1).toString();
    l.packs = QStringLiteral("1");
    // The product's latest packing by date, with the higher id deciding between equal dates.
    l.packId = static_cast<long long>(
        GetSqlNumberNoted(s.cnMst,
                          QStringLiteral("Select TypeId from PrdPack where PrdId = ? and NewId = ? "
                                         "order by PrdPackDate desc, PrdPackId desc"),
                          {l.prdId, s.intSelNewId}, told));
    l.packMethod = GetSqlTextNoted(
        s.cnMst, QStringLiteral("Select PackType from PackMst where TypeId = ?"), {l.packId}, told);
    l.qty = q.value(2).toDouble();
    l.byCode = true;
    // Only the first ten characters are read, so 2023-04-01T00:00:00 becomes 01-04-2023. Text that
    // is no ISO date is kept as stored.
    auto stored = [](const QVariant& v) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    };
    l.mfgDate = stored(q.value(3));
    l.expDate = stored(q.value(4));
    l.batch = q.value(5).toString();
    return true;
}

double roundDuty(double v, const InvoiceSettings& s) {
    return s.intSet1Pos45 == 1 ? roundHalfEvenWhole(v) : roundHalfAway(v, 2);
}

}  // namespace

// Adds up packing, goods, duty, both cesses and the first tax. Ten at 100 with 10% duty, cesses of
// 2% and 1% and 5% tax: 1000 + 100 + 2 + 1 = 1103, plus 55.15 gives 1158.15 at two decimals. Each
// part is rounded before the next builds on it.
double preliminaryLineAmount(const InvoiceLine& l, const InvoiceSettings& s) {
    const double q = l.qty, r = l.rate;
    double added = l.addVal.toDouble();
    // For ten at 100 and an addRate of 5, mode 2 adds 5% of the value, 50, and mode 1 adds 5
    // hundredths per unit, 0.5. In other modes the line's own addVal counts.
    if (s.intAddColMode == 2) added = l.addRate * q * r / 100;
    if (s.intAddColMode == 1) added = l.addRate * q / 100;
    const double assessable = q * r + added;
    const double duty = roundDuty(assessable * l.exRate / 100, s);
    const double cess1 = roundDuty(duty * l.cess1Rate / 100, s);
    const double cess2 = roundDuty(duty * l.cess2Rate / 100, s);
    const double before = l.packFwd.toDouble() + assessable + duty + cess1 + cess2;
    const double tax = roundHalfAway(before * l.tax1Rate / 100, s.taxDecimals());
    return roundHalfAway(before + tax, 2);
}

namespace {

// The row may lie one past the last line, where a new line begins; that is why it is compared with
// lineCount() before an existing line is read. The text is emptied only when the code repeats
// another line's.
CodeEntry enterCode(const Session& session, InvoiceModel& model, int row, QString& text,
                    const LineContext& ctx, WriteResult& told) {
    const Session& s = session;
    const QString code = text.trimmed().toUpper();
    if (code.isEmpty()) {
        if (row <= model.lineCount()) told.noteFailure(RemoveLine(model, row));
        return CodeEntry::Cleared;
    }
    // Tested before any lookup, so a repeated code raises the other line's packs and this row
    // gives up its code.
    if (const int repeat = repeatRow(model, row, code)) {
        addPack(s, model, repeat, told);
        if (row <= model.lineCount()) model.line(row).code.clear();
        text.clear();
        return CodeEntry::Repeated;
    }
    // Found neither way: the row stays as it was.
    InvoiceLine found = row <= model.lineCount() ? model.line(row) : InvoiceLine{};
    if (!fillFromPackCode(s, found, code, told)) {
        const Looked byCode = lookProductByCode(s, code);
        told.noteFailure(byCode.read);
        if (byCode.refusal) {
            told.fail(byCode.refusal->message);
            return CodeEntry::Refused;
        }
        const long long prdId = byCode.id;
        found.prdId = prdId;
        found.name = GetSqlTextNoted(
            s.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), {prdId}, told);
        // A product code says nothing of quantity, so the line starts with 1; a pack label brings
        // its own.
        found.qty = 1;
    }
    found.code = text;
    InvoiceLine& l = model.line(row);
    // From here the line is in the model, so the two refusals below leave the product and code on
    // it, without a rate looked up.
    l = found;
    if (ctx.partyId <= 0) {
        told.fail(UserMessage{kSelectCustomerMessage, kControlTitle, MsgIcon::Exclamation});
        return CodeEntry::Refused;
    }
    WriteResult orderRead;
    const bool inOrders = salesOrderAllows(s, model.settings, ctx, l.prdId, orderRead);
    told.noteFailure(orderRead);
    if (!inOrders) {
        told.fail(UserMessage{kNotInSalesOrderMessage, kControlTitle, MsgIcon::Critical});
        return CodeEntry::Refused;
    }
    lookUpLineBasics(s, model, row, ctx, told);
    // The rate as entry by name takes it, whatever the company's rate
    // source: a company that has chosen none (every new one) or "links"
    // would otherwise get 1.00 on every line although the product's rates
    // hold its sales rate.
    l.rate = roundHalfAway(lineRateBySource(s, model.settings, ctx, l.prdId, told),
                           l.rateDecimals > 0 ? l.rateDecimals : 2);
    // Tested after rounding, so a rate of 0.004 at two decimals also becomes 1. The taxes below
    // are looked up by quantity times rate, so the rate must be final by then.
    if (l.rate == 0) l.rate = 1;
    model.dblRateAsEntered = l.rate;
    lookUpLineTaxes(s, model, row, ctx, l.qty * l.rate, told);
    // The excise of the invoice date, whatever the tax setting says.
    const double base = preliminaryLineAmount(l, model.settings);
    WriteResult dutyRead;
    // The base was worked out with the duty rate the line had until now; this result replaces it
    // and also becomes the footer's rate.
    l.exRate = roundHalfAway(GetPrdTaxRate(s.cnMst, l.prdId, s.intSelNewId, ctx.invoiceDate, base,
                                           1, kTaxAsPercent, dutyRead),
                             2);
    told.noteFailure(dutyRead);
    model.footer.dutyRate = l.exRate;
    // The line comes before the totals, which would otherwise add up its old amounts.
    told.noteFailure(model.CalcLine(row, col::Code));
    told.noteFailure(model.CalcTotals());
    return CodeEntry::Filled;
}

}  // namespace

CodeEntry EnterProductCode(const Session& session, InvoiceModel& model, int row, QString& text,
                           const LineContext& ctx, WriteResult& told) {
    return enterCode(session, model, row, text, ctx, told);
}

}  // namespace hal::sales
