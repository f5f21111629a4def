/*
 * Reads a bill of material and turns it into a challan's header and lines. Choosing a bill and
 * showing a saved challan both go through putBill, which hands the output product to
 * putOutputProduct. Choosing also replaces the lines with the bill's inputs and keeps each input's
 * net quantity in the balance cell. Later scaling starts from that cell and the header's batchQty,
 * so a bill has to be chosen or loaded into the header before scaleBillLines has any effect.
 */
#include "inventory/challan_bom.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/goods_note_lookups.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "production/bom.h"

namespace hal::inventory {
namespace {

// A unit id with no row in UnitMst gives an empty name, not an error.
QString unitShortName(const Session& s, long long unitId) {
    QSqlQuery q = runQuery(
        s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unitId});
    return q.next() ? q.value(0).toString() : QString();
}

// The output product's part of the header.
void putOutputProduct(Session& s, long long prdId, const QDate& date, ChallanBill& bill) {
    const GoodsProduct p = productById(s, prdId);
    bill.outPrdId = prdId;
    bill.product = p.name;
    bill.unit1 = p.unitName;
    bill.unit2 = p.unit2Name;
    bill.convFactor = p.unitConv;
    bill.qty2Decimals = p.decimals;
    bill.rate = GetProductRate(s, date, prdId, 0, kRatePurchase);
}

// bill.date is the bill's own document date; the `date` passed in, the challan's, only decides the
// output product's rate.
void putBill(Session& s, const production::Bom& bom, const QDate& date, ChallanBill& bill) {
    bill.bomId = bom.id;
    bill.number = production::billNumberText(bom);
    bill.date = bom.docDate;
    bill.batchQty = bom.outQty;
    bill.qtyUnit = bom.secondUnitForPending ? QStringLiteral("2") : QStringLiteral("1");
    putOutputProduct(s, bom.outPrdId, date, bill);
}

}  // namespace

std::optional<ChallanBill> chooseChallanBill(Session& s, long long bomId, const QDate& date,
                                             ChallanLines& lines) {
    const std::optional<production::Bom> bom = production::readBom(s.cnMst, bomId);
    // Tested before the lines are reset, so that a refusal leaves the challan as it was.
    if (!bom || bom->inputs.isEmpty()) return std::nullopt;
    ChallanBill bill;
    putBill(s, *bom, date, bill);

    const ChallanColumns& c = lines.col();
    lines.reset();
    // Lines from a bill do not come from links, so the grid's limits on linked lines (amount
    // closed, password for the rate) must not apply to them.
    lines.linked = false;
    for (int i = 0; i < bom->inputs.size(); ++i) {
        const production::BomInput& in = bom->inputs[i];
        const GoodsProduct p = productById(s, in.prdId);
        const int r = i;
        // The first input takes row 0, which is there after the reset. Three inputs need two rows
        // appended here, and the entry row after the loop becomes row 3.
        if (r > 0) lines.appendRow();
        lines.setCell(r, c.code, p.code);
        lines.setCell(r, c.name, p.name);
        // Written before the quantities, since quantityText works with the line's decimals. A
        // product with 0 decimals gets 2.
        lines.setCell(r, c.decimals, QString::number(p.decimals > 0 ? p.decimals : 2));
        lines.setCell(r, c.qty, lines.quantityText(r, in.net));
        // The net quantity for one batch, kept as the base that scaleBillLines multiplies from.
        lines.setCell(r, c.balance, PlainNumber(in.net));
        // An input without a rate goes out at 1.
        lines.setCell(r, c.rate, FormatAmount(in.rate == 0 ? 1.0 : in.rate, 2));
        lines.setCell(r, c.amount, FormatAmount(in.net * lines.number(r, c.rate), 2));
        lines.setCell(r, c.unit, unitShortName(s, in.unitId));
        lines.setCell(r, c.unitId, QString::number(in.unitId));
        lines.setCell(r, c.prdId, QString::number(in.prdId));
        lines.setCell(r, c.unit2Id, QString::number(p.unit2Id));
        lines.setCell(r, c.unitConv, PlainNumber(p.unitConv));
        lines.setCell(r, c.convUnit, p.unit2Name);
        // Taken from the quantity cell, so it must follow it: quantity 10 with a factor of 0.5
        // gives 5.
        lines.setCell(r, c.conv, lines.quantityText(r, lines.number(r, c.qty) * p.unitConv));
    }
    lines.appendRow();
    return bill;
}

ChallanBill savedChallanBill(Session& s, long long bomId, long long outPrdId, const QDate& date) {
    ChallanBill bill;
    if (bomId > 0) {
        if (const std::optional<production::Bom> bom = production::readBom(s.cnMst, bomId))
            putBill(s, *bom, date, bill);
        // The id is kept even when the bill is gone. batchQty is then still 0, so scales() is
        // false and the saved lines keep their quantities.
        bill.bomId = bomId;
    }
    // Runs after the bill, so the product saved with the challan replaces the one the bill names.
    if (outPrdId > 0) putOutputProduct(s, outPrdId, date, bill);
    return bill;
}

QString secondQuantityText(const ChallanBill& bill, double outQty) {
    return FormatAmount(outQty * bill.convFactor, bill.qty2Decimals);
}

// Each quantity is outQty * balance / batchQty. With a batch of 100, an input of 20 and an output
// of 250 the line becomes 50; at a rate of 3 its amount is 150. The balance cell is not changed
// here, so repeated calls do not build on each other's rounding.
void scaleBillLines(const ChallanBill& bill, double outQty, ChallanLines& lines, bool secondUnit) {
    // Also guards the division below, since scales() requires batchQty above 0.
    if (!bill.scales()) return;
    const ChallanColumns& c = lines.col();
    for (int r = 0; r + 1 < lines.rows(); ++r) {
        lines.setCell(r, c.qty,
                      lines.quantityText(r, outQty * lines.number(r, c.balance) / bill.batchQty));
        // Reads back the quantity just written, so amount and second quantity agree with what the
        // line shows.
        lines.setCell(r, c.amount,
                      FormatAmount(lines.number(r, c.qty) * lines.number(r, c.rate), 2));
        if (secondUnit)
            lines.setCell(
                r, c.conv,
                lines.quantityText(r, lines.number(r, c.qty) * lines.number(r, c.unitConv)));
    }
}

std::optional<double> convertSecondQuantity(const ChallanBill& bill, double outQty, double typed,
                                            const ChallanSettings& settings,
                                            const std::function<double()>& stock, WriteResult& told,
                                            Prompter& prompter) {
    if (typed <= 0 || bill.convFactor == 0) return std::nullopt;
    // A typed figure that matches the present quantity asks nothing. With outQty 10 and a factor
    // of 2.5, typing 25 ends here, while 30 asks and, on Yes, gives 12.
    if (typed == outQty * bill.convFactor) return std::nullopt;
    if (prompter.message(kConvertQuestion + PlainNumber(bill.convFactor) + QStringLiteral(" ?"),
                         kConfirmationTitle, MsgIcon::Question,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return std::nullopt;
    const double qty = typed / bill.convFactor;
    // The stock is read only after the user says Yes. Without a stock function the quantity itself
    // stands in as the stock.
    const std::optional<Refusal> held =
        conversionStockRefusal(settings, qty, stock ? stock() : qty, prompter);
    if (held) {
        // A refusal without text still stops the conversion but puts nothing in `told`.
        if (!held->message.text.isEmpty()) told.fail(held->message);
        return std::nullopt;
    }
    return qty;
}

bool billBoxesShown(const ChallanSettings& settings) {
    // A setting shorter than seven characters counts as shown; the size test also keeps at(6)
    // within the string.
    return settings.docSet1.size() < 7 || settings.docSet1.at(6) != QLatin1Char('0');
}

}  // namespace hal::inventory
