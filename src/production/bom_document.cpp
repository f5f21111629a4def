/*
 * Turns a bill of material into the lines of a production issue or receipt, and a stored document
 * back into what the window shows. A picked bill yields grid lines whose perBatch quantity stays
 * as the base that scaling by batches or by output quantity works from. Lines typed by hand go
 * through one line list, where a product entry starts a line and the later commits need that line
 * to be there. When a stored document is shown, its header and first line give the document's own
 * figures, and for an issue the grid lines are rebuilt with their codes, names and units looked up
 * again.
 */
#include "production/bom_document.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "production/production_save.h"

namespace hal::production {
namespace {

const QString kBomInformTitle = QStringLiteral("Informative message");

double twoDecimals(double v) {
    return Money::fromDouble(v).toDouble();
}

}  // namespace

// An id other than the receipt's gets the issue kind, so an unknown id is not refused. Both kinds
// are statics, so the returned reference stays valid after the call.
const BomKind& bomKind(int docId) {
    static const BomKind issue{kBomIssueKind, QStringLiteral("Issue To Production with BOM "),
                               false};
    static const BomKind receipt{kBomReceiptKind,
                                 QStringLiteral("Receive From Production with BOM "), true};
    return docId == kBomReceiptKind ? receipt : issue;
}

QString bomGridFormat() {
    return QStringLiteral(
        "Sr.  |Prod.Code   |Product Name                             |>Qty       "
        "|Units     |>Rate       |>Amount        |Remark                 "
        "| | | ");
}

// Fifteen significant digits hide binary residue: 0.1 + 0.2 gives "0.3", and 2.50 gives "2.5"
// without trailing zeros.
QString bomQtyText(double qty) {
    return QString::number(qty, 'g', 15);
}

// The decimals are the third character of PrdExt1, so "AB3" gives 3. A product that is not found
// gives 0.
int outputDecimals(const Session& s, long long prdId) {
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select PrdExt1 from PrdMst where PrdId = ?"), {prdId});
    if (!q.next()) return 0;
    return int(postext::valueOf(q.value(0).toString().mid(2, 1)));
}

// The inner join to BOM2 means a bill without input lines returns no rows and so no pick. The left
// joins keep a line whose product or unit is gone, with its code, name or unit empty.
std::optional<BomPick> readBomPick(const Session& s, long long bomId) {
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral(
            "Select B.DocPref, B.DocNo, B.OPPrdId, B.OpQty, B.OPUnitId, OP.PrdName, OU.UnitSName, "
            "L.SrNo, L.IPPrdId, IP.PrdCode, IP.PrdName, L.IPQty, L.IPUnitId, IU.UnitSName, "
            "L.Rate from BOM1 B Join BOM2 L On L.BOM1Id = B.BOM1Id "
            "Left Join PrdMst OP On OP.PrdId = B.OPPrdId Left Join UnitMst OU On OU.UnitId = "
            "B.OPUnitId Left Join PrdMst IP On IP.PrdId = L.IPPrdId Left Join UnitMst IU On "
            "IU.UnitId = L.IPUnitId where B.BOM1Id = ? Order By L.SrNo, L.BOM2Id"),
        {bomId});
    BomPick pick;
    while (q.next()) {
        // The bill's own columns repeat on each joined row, so they are taken from the first row
        // only.
        if (pick.lines.isEmpty()) {
            pick.bomId = bomId;
            pick.number = q.value(0).toString() + q.value(1).toString();
            pick.outPrdId = q.value(2).toLongLong();
            pick.opQty = q.value(3).toDouble();
            pick.outUnitId = q.value(4).toLongLong();
            pick.outName = q.value(5).toString();
            pick.outUnitName = q.value(6).toString();
        }
        BomGridLine l;
        l.line.srNo = q.value(7).toInt();
        l.line.prdId = q.value(8).toLongLong();
        l.code = q.value(9).toString();
        l.name = q.value(10).toString();
        // Both start at the bill's net quantity. Scaling later changes qty alone and leaves
        // perBatch as the base.
        l.line.qty = l.line.perBatch = q.value(11).toDouble();
        l.line.unitId = q.value(12).toLongLong();
        l.unitName = q.value(13).toString();
        const double rate = twoDecimals(q.value(14).toDouble());
        // A rate that comes to 0 at two decimals, such as 0 or 0.004, is taken as 1, so the line's
        // amount then equals its quantity: 2.5 at no rate gives 2.5.
        l.line.rate = rate == 0 ? 1 : rate;
        l.line.amount = twoDecimals(l.line.qty * l.line.rate);
        pick.lines << l;
    }
    if (pick.lines.isEmpty()) return std::nullopt;
    pick.qtyDecimals = outputDecimals(s, pick.outPrdId);
    return pick;
}

// Starts from perBatch and not from the current qty, so changing the batch size twice does not
// compound. With perBatch 2.5, 3 batches give 7.5, and going back to 1 gives 2.5 again.
void scaleByBatches(QList<BomGridLine>& lines, double batchSize) {
    for (BomGridLine& l : lines) {
        l.line.qty = l.line.perBatch * batchSize;
        l.line.amount = l.line.qty * l.line.rate;
    }
}

void scaleByQuantity(QList<BomGridLine>& lines, double qty, double opQty) {
    // A bill with no output quantity leaves the lines as they are, since the share per unit of
    // output cannot be figured.
    if (opQty == 0) return;
    for (BomGridLine& l : lines) {
        // The bill's share for the wanted output: perBatch 4 in a bill making 10, for 25 wanted,
        // gives 25 * 4 / 10 = 10. The amount is then taken from the quantity already cut to two
        // decimals, so the two agree on the line.
        l.line.qty = twoDecimals(qty * l.line.perBatch / opQty);
        l.line.amount = twoDecimals(l.line.qty * l.line.rate);
    }
}

double bomNet(const QList<BomGridLine>& lines) {
    Money sum;
    // Each amount goes into Money before adding, so binary fractions do not build up over many
    // lines.
    for (const BomGridLine& l : lines) sum += Money::fromDouble(l.line.amount);
    return sum.toDouble();
}

QList<BomDocLine> bomDocLines(const QList<BomGridLine>& lines) {
    QList<BomDocLine> out;
    // Lines without a product are dropped and the others keep their serials, so the result's
    // numbering can have gaps.
    for (const BomGridLine& l : lines)
        if (l.line.prdId > 0) out << l.line;
    return out;
}

// --- lines typed by hand

BomGridLine* BomLineEntry::lineAt(int row, bool grow) {
    // A row equal to the line count is the empty row below the last line, the one place where a
    // line can be begun; a row further down gives null.
    if (row < 0 || row > lines_.size()) return nullptr;
    if (row == lines_.size()) {
        if (!grow) return nullptr;
        BomGridLine l;
        // Continues from the last line's serial and not from the count: after serials 1, 2 and 5
        // the new line is 6.
        l.line.srNo = lines_.isEmpty() ? 1 : lines_.last().line.srNo + 1;
        lines_ << l;
    }
    // The pointer goes into the list itself, so it must not be used after a line is added or
    // removed.
    return &lines_[row];
}

void BomLineEntry::fill(BomGridLine& l, long long prdId) {
    QSqlQuery q = runQuery(s_.cnMst,
                           QStringLiteral("Select P.PrdCode, P.PrdName, P.PrdUnit1Id, U.UnitSName "
                                          "from PrdMst P Left Join UnitMst U On U.UnitId = "
                                          "P.PrdUnit1Id where P.PrdId = ?"),
                           {prdId});
    // An unknown product leaves the line untouched. Quantity, rate, amount and remark are not set
    // here, so the callers deal with them.
    if (!q.next()) return;
    l.line.prdId = prdId;
    l.code = q.value(0).toString();
    l.name = q.value(1).toString();
    l.line.unitId = q.value(2).toLongLong();
    l.unitName = q.value(3).toString();
}

std::optional<Refusal> BomLineEntry::productByCode(int row, const QString& code) {
    if (code.trimmed().isEmpty()) {
        remove(row);
        return std::nullopt;
    }
    // The look-up comes before lineAt, so a refused code does not leave a new empty line behind.
    const Looked found = lookProductByCode(s_, code);
    if (found.refusal) return pdnRefusal(found.refusal->message.text, kPdnValidationTitle);
    // Must be read before lineAt grows the list, after which the row no longer equals the line
    // count.
    const bool begun = row == lines_.size();
    if (BomGridLine* l = lineAt(row, true)) {
        fill(*l, found.id);
        // The code stays as the clerk typed it.
        l->code = code;
        // Only a line begun here has its figures marked blank, until a commit sets them; a changed
        // code on an existing line keeps its figures.
        if (begun) l->qtyBlank = l->rateBlank = l->amountBlank = true;
    }
    return std::nullopt;
}

std::optional<Refusal> BomLineEntry::productByName(int row, const QString& name) {
    if (name.trimmed().isEmpty()) {
        remove(row);
        return std::nullopt;
    }
    const Looked found = lookProductByName(s_, name);
    if (found.refusal) return pdnRefusal(found.refusal->message.text, kBomInformTitle);
    const long long prdId = found.id;
    BomGridLine* l = lineAt(row, true);
    if (!l) return pdnRefusal();
    fill(*l, prdId);
    // The name stays as the clerk typed it.
    l->name = name;
    // Unlike entry by code, a name resets the figures even on an existing line: quantity 1 at the
    // sales rate for the document's date, so the amount equals the rate.
    l->qtyBlank = l->rateBlank = l->amountBlank = false;
    l->line.qty = 1;
    l->line.rate = twoDecimals(GetProductRate(s_, docDate, prdId, 0, kRateSales));
    l->line.amount = l->line.rate;
    return std::nullopt;
}

bool BomLineEntry::commitQty(int row, const QString& text) {
    BomGridLine* l = lineAt(row, false);
    const double v = postext::valueOf(text);
    // A refused figure leaves the line as it was; the commits of rate and amount do the same.
    if (!l || v <= 0) return false;
    l->line.qty = v;
    l->line.amount = twoDecimals(v * l->line.rate);
    // The rate's blank mark is left alone, as only the quantity and the amount are settled here.
    l->qtyBlank = l->amountBlank = false;
    return true;
}

// The rate and the amount are figured from the value as typed and shown
// with two decimals.
bool BomLineEntry::commitRate(int row, const QString& text) {
    BomGridLine* l = lineAt(row, false);
    const double v = postext::valueOf(text);
    if (!l || v <= 0) return false;
    l->line.rate = twoDecimals(v);
    // Uses the typed rate, not the stored one: 3.333 on a quantity of 100 stores rate 3.33 but
    // amount 333.30, not 333.00.
    l->line.amount = twoDecimals(v * l->line.qty);
    l->rateBlank = l->amountBlank = false;
    return true;
}

bool BomLineEntry::commitAmount(int row, const QString& text) {
    BomGridLine* l = lineAt(row, false);
    const double v = postext::valueOf(text);
    // The rate is figured by dividing by the quantity, so a line with quantity 0 cannot take an
    // amount.
    if (!l || v <= 0 || l->line.qty == 0) return false;
    // The typed amount stands and the rate follows: 10 on a quantity of 3 gives rate 3.33, and the
    // amount stays 10 rather than 9.99.
    l->line.rate = twoDecimals(v / l->line.qty);
    l->line.amount = twoDecimals(v);
    l->rateBlank = l->amountBlank = false;
    return true;
}

std::optional<Refusal> BomLineEntry::commitUnit(int row, const QString& text) {
    BomGridLine* l = lineAt(row, false);
    if (!l) return pdnRefusal();
    // Blank text is accepted and clears the line's unit.
    if (text.trimmed().isEmpty()) {
        l->line.unitId = 0;
        l->unitName.clear();
        return std::nullopt;
    }
    const Looked found = lookUnit(s_, text);
    if (found.refusal) return pdnRefusal(found.refusal->message.text, kBomInformTitle);
    l->line.unitId = found.id;
    l->unitName = text;
    return std::nullopt;
}

void BomLineEntry::commitRemark(int row, const QString& text) {
    if (BomGridLine* l = lineAt(row, false)) l->line.remark = text;
}

// The lines below move up and keep their own serials; the serials stand
// where they were, as the grid numbers its rows.
void BomLineEntry::remove(int row) {
    if (row < 0 || row >= lines_.size()) return;
    QList<int> serials;
    for (const BomGridLine& l : lines_) serials << l.line.srNo;
    lines_.removeAt(row);
    // Each line from the removed row down takes the serial that stood at its new position: with
    // serials 1, 2 and 4, removing the second line leaves 1 and 2.
    for (int i = row; i < lines_.size(); ++i) lines_[i].line.srNo = serials[i];
}

// --- showing

std::optional<BomShown> ShowBomDocument(Session& session, int docId, long long spId,
                                        WriteResult& notes) {
    std::optional<Document> saved = docStoreOf(session).loadDocument(spId);
    // A document of the other kind is treated as not found. One without lines is too, as the first
    // line is read below.
    if (!saved || saved->header.docId != docId || saved->lines.isEmpty()) return std::nullopt;
    const DocumentHeader& h = saved->header;
    const RowValues& m = h.more;
    BomShown shown;
    shown.spId = spId;
    shown.docNo = h.docNo;
    BomDocument& d = shown.doc;
    d.docId = docId;
    d.docPref = h.docPref;
    d.docNo = QString::number(h.docNo);
    d.docDate = h.docDate;
    d.partyId = h.act1Id;
    // The bill and the document's figures sit in general header columns: File1Id the bill, AmtRct
    // the quantity, TOTVal the batch size and TOTRate the rate.
    d.bomId = m.value(QStringLiteral("File1Id")).toLongLong();
    d.remark = m.value(QStringLiteral("DocRmk")).toString();
    d.qty = m.value(QStringLiteral("AmtRct")).toDouble();
    d.batchSize = m.value(QStringLiteral("TOTVal")).toDouble();
    d.rate = m.value(QStringLiteral("TOTRate")).toDouble();
    const DocumentLine& first = saved->lines.first();
    d.batchNo = first.more.value(QStringLiteral("SPDetExt")).toString().trimmed();
    d.qtyProduced = first.qty1;
    d.qtyRejected = first.more.value(QStringLiteral("Qty2")).toDouble();
    const bool receipt = docId == kBomReceiptKind;
    // A receipt carries the output product on its first line; an issue's lines are the inputs, so
    // its output product is in the header's act2Id.
    d.outPrdId = receipt ? first.prdId : h.act2Id;
    d.outUnitId = first.unitId;
    shown.partyCode = GetSqlTextNoted(
        session.cnMst, QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {h.act1Id},
        notes);
    QSqlQuery bill = runQuery(
        session.cnMst, QStringLiteral("Select DocPref, DocNo, OpQty from BOM1 where BOM1Id = ?"),
        {d.bomId});
    // If the bill is no longer there, the document is still shown, without a bill number.
    if (bill.next()) {
        shown.bomNumber = bill.value(0).toString() + bill.value(1).toString();
        shown.opQty = bill.value(2).toDouble();
    }
    shown.productName =
        GetSqlTextNoted(session.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                        {d.outPrdId}, notes);
    shown.unitName = GetSqlTextNoted(
        session.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
        {first.unitId}, notes);
    shown.qtyDecimals = outputDecimals(session, d.outPrdId);
    shown.autoEntry = !receipt && isAutoEntry(session, spId, docId);
    // A receipt leaves the grid lines empty; its figures were read from the first line above.
    if (!receipt) {
        for (const DocumentLine& dl : saved->lines) {
            BomGridLine l;
            QSqlQuery q = runQuery(session.cnMst,
                                   QStringLiteral("Select PrdCode, PrdName from PrdMst where "
                                                  "PrdId = ?"),
                                   {dl.prdId});
            if (q.next()) {
                l.code = q.value(0).toString();
                l.name = q.value(1).toString();
            }
            l.unitName = GetSqlTextNoted(
                session.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                {dl.unitId}, notes);
            l.line.srNo = dl.srNo;
            l.line.prdId = dl.prdId;
            l.line.qty = dl.qty;
            l.line.unitId = dl.unitId;
            l.line.rate = twoDecimals(dl.rate);
            // Figured from the stored rate before it is cut: 1.254 on a quantity of 100 shows rate
            // 1.25 and amount 125.40.
            l.line.amount = twoDecimals(dl.rate * dl.qty);
            l.line.remark = dl.more.value(QStringLiteral("DRemark")).toString();
            // Qty4 holds the per-batch base, which lets a shown issue be scaled again.
            l.line.perBatch = twoDecimals(dl.more.value(QStringLiteral("Qty4")).toDouble());
            shown.lines << l;
        }
        d.lines = bomDocLines(shown.lines);
    }
    d.extras = pdnStoredExtras(session, docId, spId, notes);
    return shown;
}

}  // namespace hal::production
