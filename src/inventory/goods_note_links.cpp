/*
 * Turns the rows ticked in a picker into the lines of a receipt note and fills the note's
 * references from the document behind them. loadLinkedLines empties the lines, hands each ticked
 * row with its product to fillLinkedLine, and adds the numbered entry row. It then passes the
 * first line's link id to readLinkHeader, so the lines must be filled before the header can be
 * read. The pending quantity is the source of a line's quantities, and the kind's form decides
 * which cells are filled and how they are written.
 */
#include "inventory/goods_note_links.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/goods_note_lookups.h"
#include "platform/database.h"

namespace hal::inventory {
namespace {

// The line's cells from one picked row, by the layout of the kind.
void fillLinkedLine(GoodsNoteLines& lines, int r, int n, const GoodsProduct& p,
                    const QStringList& pick) {
    const GoodsNoteColumns& c = lines.col();
    const GoodsNoteForm form = lines.kind().form;
    const QString pending = pick.value(1);
    lines.setCell(r, 0, QString::number(n));
    lines.setCell(r, c.prdId, pick.value(0));
    lines.setCell(r, c.code, p.code);
    lines.setCell(r, c.name, p.name);
    lines.setCell(r, c.decimals, QString::number(p.decimals));
    lines.setCell(r, c.unitId, QString::number(p.unitId));
    lines.setCell(r, c.unit, p.unitName);
    lines.setCell(r, c.balance, pending);
    lines.setCell(r, c.linkId, pick.value(4));
    // The number serves the cells that are calculated or formatted again; the text in pending is
    // kept for those that show the quantity exactly as picked.
    const double q = postext::valueOf(pending);
    if (form == GoodsNoteForm::QuantityOnly) {
        if (lines.kind().linkTextsAsPicked) {
            // The challan as the picker holds it, the others as plain numbers.
            lines.setCell(r, c.challan, pending);
            for (int col : {c.received, c.accepted}) lines.setCell(r, col, plainNumber(q));
            lines.setCell(r, c.rejected, QStringLiteral("0"));
            return;
        }
        // Balance is written a second time here: the picker's text set above gives way to the
        // formatted quantity, so the four cells agree.
        for (int col : {c.challan, c.received, c.accepted, c.balance})
            lines.setCell(r, col, lines.quantityText(r, q));
        lines.setCell(r, c.rejected, lines.quantityText(r, 0));
        return;
    }
    if (form == GoodsNoteForm::Return) {
        // Every quantity with the product's decimals.
        for (int col : {c.challan, c.received, c.accepted})
            lines.setCell(r, col, lines.quantityText(r, q));
        lines.setCell(r, c.rejected, lines.quantityText(r, 0));
        lines.setCell(r, c.unit2Id, QString::number(p.unit2Id));
        lines.setCell(r, c.unit2, p.unit2Name);
        lines.setCell(r, c.unitConv, plainNumber(p.unitConv));
        // Accepted equals the pending quantity at this point, so 10 pending with a factor of 2.5
        // gives 25 converted. A product without a factor gives 0.
        lines.setCell(r, c.converted, lines.quantityText(r, q * p.unitConv));
        return;
    }
    // As the picker holds them, not formatted again.
    for (int col : {c.challan, c.received, c.accepted}) lines.setCell(r, col, pending);
    lines.setCell(r, c.rejected, QStringLiteral("0"));
    // QuantityOnly and Return have left by now. Of the rest, NonReturnable alone goes on to the
    // order quantity, rate and amount.
    if (form != GoodsNoteForm::NonReturnable) return;
    lines.setCell(r, c.poQty, pick.value(7));
    lines.setCell(r, c.rate, pick.value(2));
    // Pending quantity times rate: 4 at 12.50 gives 50.00. A rate text that is not a number counts
    // as 0 here, though its cell still shows the text.
    lines.setCell(r, c.amount, FormatAmount(q * pick.value(2).toDouble(), 2));
}

// The references of the header from the offer of the first line, by the
// family and class of the document behind it.
void readLinkHeader(Session& s, const GoodsNoteKind& kind, long long lnkNew1Id, GoodsLinkHeader& h,
                    WriteResult& told) {
    QSqlQuery o = runQuery(s.cnDat,
                           QStringLiteral("Select DocType, DocId, DocPref, DocNo, DocDate, TrnId "
                                          "from LnkNew1 where LnkNew1Id = ?"),
                           {lnkNew1Id});
    // An offer that is not found leaves the header as it was; the lines already loaded stay.
    if (!o.next()) return;
    const QString family = o.value(0).toString().trimmed();
    const int docId = o.value(1).toInt();
    const QString number = o.value(2).toString() + o.value(3).toString();
    const QDate date = linkedDay(o.value(4));
    // The non-returnable form takes the number of any document of this family; the other forms
    // take it from DocId 1 alone. The number is prefix and number joined, so "A/" and 12 give
    // "A/12". Both cases end here, without reading SP.
    if (family == QLatin1String("2")) {
        // The process windows take only a sales order's number.
        if (kind.form == GoodsNoteForm::NonReturnable || docId == 1) {
            h.orderNo = number;
            h.orderDate = date;
        }
        return;
    }
    if (family != QLatin1String("1")) return;
    const QString cls = GetSqlTextNoted(s.cnDatSet,
                                        QStringLiteral("Select DocType from DocIdDef where DocId = "
                                                       "? order by rowid"),
                                        {docId}, told)
                            .trimmed()
                            .toUpper();
    const bool challan = cls == QLatin1String("DLCH");
    const bool received = QStringList{QStringLiteral("MRNS"), QStringLiteral("PURC"),
                                      QStringLiteral("SLRT"), QStringLiteral("PRRT")}
                              .contains(cls);
    // A class outside the five names, an empty one included, ends here with the header untouched.
    if (cls != QLatin1String("SALE") && !challan && !received) return;
    QSqlQuery sp = runQuery(s.cnDat,
                            QStringLiteral("Select DcNo, DcDate, PONo, PODate, LRNo, LRDate, "
                                           "VehNo, TPTName from SP where SPId = ?"),
                            {o.value(5)});
    if (challan) {
        // A delivery challan is itself the reference, so its own number and date are used. They
        // are set before the SP row is tested and therefore stay even when that row is not found.
        h.dcNo = number;
        h.dcDate = date;
    }
    if (!sp.next()) return;
    // A received or returned document passes on the challan reference stored in it. A SALE sets no
    // challan number here and goes straight to the shipment fields.
    if (received) {
        h.dcNo = sp.value(0).toString();
        h.dcDate = linkedDay(sp.value(1));
    }
    takeLinkedShipment(sp, h);
}

}  // namespace

int loadLinkedLines(Session& s, GoodsNoteLines& lines, const QList<QStringList>& picked,
                    GoodsLinkHeader& header, WriteResult& told) {
    lines.setRows(0);
    int loaded = 0;
    for (const QStringList& pick : picked) {
        // The tick is compared as a number, so "1" and " 1 " both count. A row with fewer than six
        // columns yields an empty text, which reads as 0 and is skipped.
        if (pick.value(5).trimmed().toDouble() != 1) continue;
        const int r = lines.appendRow();
        // The serial number grows with the ticked rows, not with the picker's: with rows 2 and 5
        // ticked, the lines are numbered 1 and 2. A product that is not found still gives a line,
        // with the picker's id and quantities but no code or name.
        fillLinkedLine(lines, r, ++loaded, productById(s, pick.value(0).toLongLong()), pick);
    }
    if (lines.kind().form == GoodsNoteForm::Return && loaded > 0)
        lines.settings.strUnitSys = QStringLiteral("1");
    const int entry = lines.appendRow();
    // The entry row follows the last line's number: 4 after three lines, 1 when nothing was
    // ticked.
    lines.setCell(entry, 0, QString::number(loaded + 1));
    if (loaded == 0) return 0;
    // Row 0 is the first ticked row because the lines were emptied above. When further lines come
    // from other documents, those documents have no influence on the header.
    readLinkHeader(s, lines.kind(), static_cast<long long>(lines.number(0, lines.col().linkId)),
                   header, told);
    return loaded;
}

}  // namespace hal::inventory
