/*
 * Builds the query for one tax selection and folds its joined header and detail rows into one
 * document at a time. GetQry turns the request into SQL with bound values, and DisplaySummary
 * walks the rows, starting a new document whenever the SPId changes. Each row passes through
 * addSelectorLine, which updates running figures in a single SelectorDocument reused for the whole
 * walk. A finished document goes to the row writer, which must clear the figures before returning,
 * or the next document would add to them.
 */
#include "tax/selector_summary.h"

#include <climits>

#include "core/query.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "platform/sql_functions.h"
#include "platform/told_in_order.h"
#include "tax/tax_parties.h"

namespace hal::tax {

namespace {

// The columns the walk reads, in this order.
const QString kSelectorColumns = QStringLiteral(
    "select S.SPId as SpId, S.DocId, S.DocDate, S.BillDate, S.BillNo, S.DocPref, S.DocNo, "
    "S.Act1Id, S.Act2Id, S.cntid, S.TOTVal, S.AddOthVal, S.TransIns, S.DiscVal, S.LessOthVal, "
    "S.RoundUp, D.Qty, D.Qty3, D.Qty4, D.Rate, D.Disc1Val, D.EDRate, D.EDVal, D.ECessVal, "
    "D.HECessVal, D.PackChrgVal, D.Add1Val, D.STax1Rate, D.STax1Val, D.PrdExt5, D.Disc2Rate");
// Also the marker by which countTaxDocLines finds the start of the from clause, so GetQry must put
// this exact text into its SQL.
const QString kSelectorFrom = QStringLiteral(" from SP as S,SPDet as D where S.SPId = D.SPId");

UserMessage getQryFailure(const DbError& error) {
    return UserMessage{QStringLiteral("(GetQry) ") + QString::number(error.number) +
                           QStringLiteral(" - ") + error.description,
                       QStringLiteral("Information"), MsgIcon::Information};
}

UserMessage displayFailure(int number, const QString& description) {
    return UserMessage{
        QStringLiteral("(Displaying) ") + QString::number(number) + QLatin1Char(' ') + description,
        kSelectorTitle, MsgIcon::Information};
}

}  // namespace

// The bound values must follow the question marks from left to right: from date, to date, one per
// document kind, the two session ids, then the tax rate if filtered. A typed percentage filters
// only when the custom report is chosen.
std::optional<TaxDocQuery> GetQry(const Session& session, const SelectorRequest& r) {
    if (r.optType < kSalesAll || r.optType > kSalesManufacturing) return std::nullopt;
    const bool filtered = r.custom && !r.taxPerText.isEmpty();
    const bool byBill = r.optType == kPurchaseAll && !filtered;
    const QString date = byBill ? QStringLiteral("BillDate") : QStringLiteral("DocDate");

    TaxDocQuery q;
    QString kinds;
    // The selector's lists are those of the detail report.
    for (int kind : documentKinds(r.optType, KindSet::Detail)) {
        kinds += kinds.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        q.values << kind;
    }
    // Prepending the end date first and the start date second leaves them as start, end, ahead of
    // the kinds already in the list.
    q.values.prepend(r.to.toString(Qt::ISODate));
    q.values.prepend(r.from.toString(Qt::ISODate));
    q.values << session.intSelNewId << session.intSelOldId;
    q.sql = kSelectorColumns + kSelectorFrom +
            QStringLiteral(
                " and S.%1 >= ? and S.%1 <= ? and DocId In (%2) and NewId = ? and "
                "OldId =?")
                .arg(date, kinds);
    if (filtered) {
        q.sql += QStringLiteral(" And STax1Rate = ?");
        q.values << accessVal(r.taxPerText);
    }
    // A document's last line is the one of the highest serial number.
    q.sql += QStringLiteral(" Order by S.%1, S.SPId, D.SrNo, D.SPDetId").arg(date);
    return q;
}

// Keeps the text from the from clause up to the order clause and puts a count in front. The parts
// cut away hold no question marks, so the query's values still fit unchanged.
long long countTaxDocLines(const Session& session, const TaxDocQuery& query, WriteResult& notes) {
    const qsizetype where = query.sql.indexOf(kSelectorFrom);
    const qsizetype order = query.sql.lastIndexOf(QStringLiteral(" Order by "));
    const QString sql =
        QStringLiteral("select count(S.SPId)") + query.sql.mid(where, order - where);
    return (long long)GetSqlNumberNoted(session.cnDat2, sql, query.values, notes);
}

// With act1 equal to 1 only the name is replaced; the tax numbers remain those of act1.
PartyTexts selectorParty(PartyBook& book, const SelectorDocument& doc) {
    if (doc.docId == 1) return book.of(doc.act2);
    PartyTexts party = book.of(doc.act1);
    if (doc.act1 == 1) party.name = book.of(doc.cnt).name;
    return party;
}

// The header, the custom sums and the walk's own counters are left as they are.
void SelectorDocument::clearFigures() {
    figures = SummaryFigures();
    gross = 0;
}

// For example, 10 at 100 less 50 gives a basic of 950; with excise 95, ecess 2 and hecess 1 the
// value is 1048, and a tax of 41.92 brings the gross to 1089.92.
void addSelectorLine(SelectorDocument& doc, const SelectorLine& l, const SelectorFooter& f) {
    SummaryFigures& d = doc.figures;
    const double basic = l.qty * l.rate - l.disc1;
    const double value = basic + l.edVal + l.ecess + l.hecess + l.packChrg + l.add1;
    const double tax = l.taxVal;
    const bool known = !l.taxRate.isNull();
    const double rate = l.taxRate.toDouble();
    // The rates are compared exactly, which works because 0, 2, 4 and 12.5 have exact binary
    // forms. A Null rate of kind 1 falls to the other-rate figures, not to 0%. A kind 2 line at a
    // rate other than 2 enters neither tax column but still counts in the gross.
    if (l.kind == QLatin1Char('1')) {
        if (known && rate == 0) {
            d.vat0Bas += value;
        } else if (known && rate == 4) {
            d.vat4Bas += value;
            d.vat4Val += tax;
        } else if (known && rate == 12.5) {
            d.vat12Bas += value;
            d.vat12Val += tax;
        } else {
            d.vatOthBas += value;
            d.vatOthVal += tax;
        }
    } else if (l.kind == QLatin1Char('2') && known && rate == 2) {
        d.cstBas += value;
        d.cstVal += tax;
    }
    doc.gross += value + tax;
    d.exciseBas += basic;
    d.exciseDPer = l.edRate;
    d.exciseVal += l.edVal;
    d.ecess += l.ecess;
    d.hse += l.hecess;
    // Header amounts repeat on each joined row, so they are assigned, not added. The net is worked
    // out again from the gross so far and is final after the last line: 1089.92 plus 20, plus a
    // round-off of 0.08, less 10 gives 1100.
    d.addAmt = f.totVal + f.addOthVal + f.transIns;
    d.lessAmt = f.discVal + f.lessOthVal;
    d.roundAmt = f.roundUp;
    d.netAmt = doc.gross + d.addAmt + d.roundAmt - d.lessAmt;
    d.totQty += l.qty;
    d.totFreeQty += l.freeQty;
    doc.packs += l.packs;
    doc.edRateSum += l.edRate;
    ++doc.lineCount;
}

bool DisplaySummary(Session& session, const SelectorRequest& request, SummaryRowWriter& writer,
                    WriteResult& told, const FillProgress& progress) {
    const std::optional<TaxDocQuery> query = GetQry(session, request);
    if (!query) {
        // No transaction option was chosen: there are no lines to walk.
        failAgain(told, displayFailure(3704, QStringLiteral("Operation is not allowed when the "
                                                            "object is closed.")));
        return false;
    }
    if (progress.setMaximum) {
        // A failed count is told but does not stop the walk; the maximum then becomes 1, the lower
        // bound.
        WriteResult counted;
        const long long lines = countTaxDocLines(session, *query, counted);
        for (const UserMessage& m : counted.notes) tellOnTheWay(told, m);
        progress.setMaximum(int(qBound(1LL, lines, (long long)INT_MAX)));
    }
    RawRows rows(session.cnDat2, query->sql, query->values);
    if (!rows.ok()) {
        failAgain(told, getQryFailure(rows.error()));
        return false;
    }
    const auto amount = [&rows](int column) { return rows.real(column); };
    const auto date = [&rows](int column) {
        return QDate::fromString(rows.text(column).left(10), Qt::ISODate);
    };
    SelectorDocument doc;
    SelectorFooter footer;
    SelectorLine line;
    CustomLine customLine;
    RawTextPool taxTypes;
    const bool exciseLayout = request.taxTypeText == QLatin1String("Excise");
    // The document's rate is that of its last line, still in `line`.
    const auto finished = [&] {
        doc.taxRate = rateText(line.taxRate);
        return writer.PrintSummaryRow(doc);
    };
    long long walked = 0;
    while (rows.next()) {
        const long long spId = rows.int64(0);
        // Relies on the query keeping a document's rows together. The check comes before `line` is
        // refilled, so finished() still sees the previous document's last line. An spId of 0 means
        // no document has begun.
        if (spId != doc.spId) {
            if (doc.spId != 0 && !finished()) return false;
            doc.spId = spId;
            doc.docId = int(rows.int64(1));
            doc.docDate = date(2);
            doc.billDate = date(3);
            doc.billNo = rows.text(4);
            doc.docPref = rows.text(5);
            doc.docNo = rows.text(6);
            doc.act1 = rows.int64(7);
            doc.act2 = rows.int64(8);
            doc.cnt = rows.int64(9);
            footer = {amount(10), amount(11), amount(12), amount(13), amount(14), amount(15)};
            doc.lineCount = 0;
            doc.edRateSum = 0;
            doc.packs = 0;
        }
        line.qty = rows.real(16);
        line.freeQty = rows.real(17);
        line.packs = rows.real(18);
        line.rate = rows.real(19);
        line.disc1 = amount(20);
        line.edRate = rows.real(21);
        line.edVal = amount(22);
        line.ecess = amount(23);
        line.hecess = amount(24);
        line.packChrg = amount(25);
        line.add1 = amount(26);
        // Null is kept apart from 0 here, since addSelectorLine puts the two into different VAT
        // figures.
        line.taxRate = rows.isNull(27) ? QVariant() : QVariant(rows.real(27));
        line.taxVal = amount(28);
        line.kind = lineTaxType(rows.isNull(29) ? QVariant() : QVariant(taxTypes.of(rows, 29)),
                                rows.real(30));
        addSelectorLine(doc, line, footer);
        doc.taxKind = line.kind;

        // The same basic amount as in addSelectorLine, computed again because the custom sums take
        // it ready made.
        customLine.basic = line.qty * line.rate - line.disc1;
        customLine.edVal = line.edVal;
        customLine.ecess = line.ecess;
        customLine.hecess = line.hecess;
        customLine.packChrg = line.packChrg;
        customLine.add1 = line.add1;
        customLine.tax = line.taxVal;
        customLine.taxType = line.kind;
        addCustomLine(doc.custom, customLine, request.taxCode, exciseLayout);
        if (progress.setValue) progress.setValue(int(qMin(++walked, (long long)INT_MAX)));
    }
    // The loop also ends when reading fails. The document then in progress may lack lines, so it
    // is not handed to the writer.
    if (!rows.ok()) {
        failAgain(told, displayFailure(rows.error().number, rows.error().description));
        return false;
    }
    // No further row follows to trigger the last document, so it is handed over here; an empty
    // result succeeds without calling the writer.
    if (doc.spId != 0) return finished();
    return true;
}

}  // namespace hal::tax
