/*
 * Fills a challan's lines from the rows ticked in the picker, then its header from the document
 * behind the first of them. loadChallanLinkLines resets the lines, lets fillChallanLinkLine write
 * each ticked row and adds the entry row. readChallanLinkHeader then follows the link id stored in
 * row 0 to the offer in LnkNew1 and from there, for some offers, to the SP record. One row of
 * kLinkFillRows, chosen by the kind's linkFill, steers both the lines and the header.
 */
#include "inventory/challan_links.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/challan_lookups.h"
#include "inventory/goods_note_lookups.h"
#include "platform/prompter.h"

namespace hal::inventory {
namespace {

// Where a header reference comes from: the source offer's own prefix and
// number with its date, the source document's bill number and date, its
// prefix and number with its bill date, or its DC number and date.
enum class LinkRef { None, SourceNumber, HeaderBill, HeaderNumber, HeaderDc };

// The classes of source document the references depend on, in the order of
// the table's columns.
const QStringList& linkRefClasses() {
    // The position in this list is the index into `invoice` and `dc` of every table row, so a
    // class added or moved here needs the same change in those arrays.
    static const QStringList classes = {QStringLiteral("SALE"), QStringLiteral("DLCH"),
                                        QStringLiteral("PURC"), QStringLiteral("MRNS")};
    return classes;
}

struct LinkFillRow {
    LinkFill family;
    bool rateBySource;      // the company's rate source may price the lines
    bool quantityAsPicked;  // else with the line's decimals
    const char* zeroRate;   // what a rate of 0 becomes
    bool sourceRateFormatted;
    LinkRef invoice[4];  // by class: SALE, DLCH, PURC (SLRT, PRRT), MRNS
    LinkRef dc[4];
    bool reportsFailures;  // a failed read is shown and the fill goes on
};

// The rows are filled by position, so the order of the struct's fields matters. An empty {} for a
// reference array means LinkRef::None for all four classes, None being the enumerator with value
// 0.
const LinkFillRow kLinkFillRows[] = {
    {LinkFill::SaleChallan,
     true,
     true,
     "1",
     false,
     {LinkRef::SourceNumber, LinkRef::HeaderBill, LinkRef::HeaderBill, LinkRef::HeaderBill},
     {},
     false},
    {LinkFill::ProcessChallan, false, false, "1", false, {}, {}, false},
    {LinkFill::ResaleChallan, false, false, "1.00", true, {}, {}, false},
    {LinkFill::Dispatch,
     false,
     true,
     "1",
     false,
     {LinkRef::SourceNumber, LinkRef::HeaderBill, LinkRef::HeaderBill, LinkRef::HeaderBill},
     {},
     false},
    {LinkFill::Rejection,
     false,
     true,
     "1",
     false,
     {LinkRef::SourceNumber, LinkRef::HeaderBill, LinkRef::HeaderBill, LinkRef::HeaderBill},
     {LinkRef::HeaderDc, LinkRef::SourceNumber, LinkRef::HeaderDc, LinkRef::HeaderDc},
     false},
    {LinkFill::ProcessReturn,
     false,
     true,
     "1",
     false,
     {LinkRef::SourceNumber, LinkRef::HeaderBill, LinkRef::HeaderBill, LinkRef::HeaderNumber},
     {LinkRef::None, LinkRef::None, LinkRef::None, LinkRef::HeaderDc},
     true},
};

const LinkFillRow& linkFillRow(LinkFill family) {
    for (const LinkFillRow& row : kLinkFillRows)
        if (row.family == family) return row;
    // A family without a row of its own is treated as the sale challan.
    return kLinkFillRows[0];
}

// Whether a read of the fill failed; the families that report failures tell
// it (a note), and the caller passes on to the next step.
bool linkReadFailed(const LinkFillRow& fill, const QSqlQuery& q, const QSqlDatabase& cn,
                    WriteResult& told) {
    // The answer is true for every failed read, reported or not, so silent families skip the same
    // step.
    if (!QueryFailed(q)) return false;
    if (fill.reportsFailures)
        told.note(LabelledErrorMessage(QStringLiteral("(showing in grid) "), kTitleInformation,
                                       MsgIcon::Information, q, cn));
    return true;
}

// The line's quantity, rate and what follows from them, by the family's row.
void fillChallanLinkLine(Session& s, ChallanLines& lines, int r, const GoodsProduct& p,
                         const QStringList& pick, const QDate& date, long long partyId,
                         WriteResult& told) {
    // The picker's cells are read with value(), which gives an empty string for a column the row
    // does not have. Several cells are computed from cells written earlier, so decimals, quantity,
    // rate and amount must stay in that order.
    const ChallanColumns& c = lines.col();
    const ChallanForm form = lines.kind().form;
    const LinkFillRow& fill = linkFillRow(lines.kind().linkFill);
    const double pending = postext::valueOf(pick.value(1));
    lines.setCell(r, c.prdId, pick.value(0));
    lines.setCell(r, c.code, p.code);
    lines.setCell(r, c.name, p.name);
    lines.setCell(r, c.unitId, QString::number(p.unitId));
    lines.setCell(r, c.unit, p.unitName);
    lines.setCell(r, c.balance, pick.value(1));
    // Besides tying the line to its offer, row 0's link id is what the header is later looked up
    // by.
    lines.setCell(r, c.linkId, pick.value(4));
    if (c.srcLine >= 0) lines.setCell(r, c.srcLine, pick.value(8));
    if (c.decimals >= 0) {
        const int d = p.decimals;
        // Only the process form turns 0 decimals into 2; the others keep 0. It is set before the
        // quantity, which may be written with it.
        lines.setCell(r, c.decimals,
                      QString::number(form == ChallanForm::Process && d <= 0 ? 2 : d));
    }
    lines.setCell(r, c.qty, fill.quantityAsPicked ? pick.value(1) : lines.quantityText(r, pending));
    const int source = lines.settings.rateSource;
    // The company's rate is used only when the family allows it and the rate source is 5 or 7.
    // Otherwise the picker's rate is taken, to two places.
    QString rate = fill.rateBySource && (source == 5 || source == 7)
                       ? challanDefaultRate(s, lines.settings, date, p.prdId, partyId, true, told)
                       : FormatAmount(postext::valueOf(pick.value(2)), 2);
    if (form == ChallanForm::Process) {
        lines.setCell(r, c.unit2Id, QString::number(p.unit2Id));
        lines.setCell(r, c.unitConv, plainNumber(p.unitConv));
        lines.setCell(r, c.convUnit, p.unit2Name);
        // Uses the quantity cell as written above: 10 with a factor of 0.5 gives 5.
        lines.setCell(r, c.conv, lines.quantityText(r, lines.number(r, c.qty) * p.unitConv));
    }
    // Compared as a number, so an empty rate and "0.00" both count as 0. The replacement is done
    // before the source rate and the amount are written: a quantity of 5 without a rate gets a
    // rate of 1 and an amount of 5.
    if (postext::valueOf(rate) == 0) rate = QString::fromLatin1(fill.zeroRate);
    lines.setCell(r, c.rate, rate);
    lines.setCell(r, c.srcRate,
                  fill.sourceRateFormatted ? FormatAmount(postext::valueOf(rate), 2)
                                           : plainNumber(postext::valueOf(rate)));
    lines.setCell(r, c.amount, FormatAmount(lines.number(r, c.qty) * postext::valueOf(rate), 2));
}

// The references of the header from the offer of the first line, by the
// family of the screen and the class of the document behind the offer.
void readChallanLinkHeader(Session& s, const ChallanKind& kind, long long lnkNew1Id,
                           ChallanLinkHeader& h, WriteResult& told) {
    QSqlQuery o = runQuery(s.cnDat,
                           QStringLiteral("Select DocType, DocId, DocPref, DocNo, DocDate, TrnId "
                                          "from LnkNew1 where LnkNew1Id = ?"),
                           {lnkNew1Id});
    const LinkFillRow& fill = linkFillRow(kind.linkFill);
    // A failed read and a missing offer both leave the header's fields unset; the lines already
    // loaded stay.
    if (linkReadFailed(fill, o, s.cnDat, told) || !o.next()) return;
    const QString family = o.value(0).toString().trimmed();
    const int docId = o.value(1).toInt();
    const QString number = o.value(2).toString() + o.value(3).toString();
    const QDate date = linkedDay(o.value(4));
    // An offer of type 2 gives at most the order number and date, and only for DocId 1. It does
    // not go on to the SP record.
    if (family == QLatin1String("2")) {
        if (docId == 1) {
            h.orderNo = number;
            h.orderDate = date;
        }
        return;
    }
    if (family != QLatin1String("1")) return;
    // The class is trimmed and put in upper case so that it can be compared with the fixed names
    // below.
    QString cls = GetSqlTextNoted(s.cnDatSet,
                                  QStringLiteral("Select DocType from DocIdDef where DocId = ? "
                                                 "order by rowid"),
                                  {docId}, told)
                      .trimmed()
                      .toUpper();
    // Both return classes share the PURC column of the table.
    if (cls == QLatin1String("SLRT") || cls == QLatin1String("PRRT")) cls = QStringLiteral("PURC");
    const int at = int(linkRefClasses().indexOf(cls));
    // An unlisted class has index -1, which must not reach the arrays below.
    if (at < 0) return;
    // References from the offer itself are set before the SP record is read, so they stand even if
    // that read finds nothing. For a rejection of a DLCH document the DC number comes from here
    // and the bill number from SP.
    if (fill.invoice[at] == LinkRef::SourceNumber) {
        h.billNo = number;
        h.billDate = date;
    }
    if (fill.dc[at] == LinkRef::SourceNumber) {
        h.dcNo = number;
        h.dcDate = date;
    }
    // The column order is relied on by position: takeLinkedShipment reads 2 to 7, the DC reference
    // is 8 and 9, and prefix and number are 10 and 11.
    QSqlQuery sp = runQuery(s.cnDat,
                            QStringLiteral("Select BillNo, BillDate, PONo, PODate, LRNo, LRDate, "
                                           "VehNo, TPTName, DcNo, DcDate, DocPref, DocNo "
                                           "from SP where SPId = ?"),
                            {o.value(5)});
    if (linkReadFailed(fill, sp, s.cnDat, told) || !sp.next()) return;
    if (fill.invoice[at] == LinkRef::HeaderBill || fill.invoice[at] == LinkRef::HeaderNumber) {
        // HeaderNumber joins the document's prefix and number, so "A/" and "15" give "A/15"; the
        // date is the bill date in both cases.
        h.billNo = fill.invoice[at] == LinkRef::HeaderBill
                       ? sp.value(0).toString()
                       : sp.value(10).toString() + sp.value(11).toString();
        h.billDate = linkedDay(sp.value(1));
    }
    if (fill.dc[at] == LinkRef::HeaderDc) {
        h.dcNo = sp.value(8).toString();
        h.dcDate = linkedDay(sp.value(9));
    }
    takeLinkedShipment(sp, h);
}

}  // namespace

QDate linkedDay(const QVariant& stored) {
    // A time part after the day is cut off. An empty or non-ISO value gives an invalid QDate,
    // which callers still store as a given date.
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// `source` must already stand on a row. All six fields are set even when the stored text is empty,
// so they count as given and not as untouched.
void takeLinkedShipment(const QSqlQuery& source, ChallanLinkHeader& h) {
    h.orderNo = source.value(2).toString();
    h.orderDate = linkedDay(source.value(3));
    h.lrNo = source.value(4).toString();
    h.lrDate = linkedDay(source.value(5));
    h.vehNo = source.value(6).toString();
    h.transport = source.value(7).toString();
}

int loadChallanLinkLines(Session& s, ChallanLines& lines, const QList<QStringList>& picked,
                         const QDate& date, long long partyId, ChallanLinkHeader& header,
                         WriteResult& told, const std::function<void(int)>& pickDone) {
    const LinkFillRow& fill = linkFillRow(lines.kind().linkFill);
    // A failed product read is at most noted here; the line is still added with whatever
    // productById returns.
    const auto productFailed = [&](const QSqlQuery& q, const QSqlDatabase& cn) {
        linkReadFailed(fill, q, cn, told);
    };
    // The old lines go before the ticks are looked at, so a call with nothing ticked leaves the
    // lines reset.
    lines.reset();
    int loaded = 0;
    int at = 0;
    for (const QStringList& pick : picked) {
        ++at;
        if (postext::valueOf(pick.value(5)) == 1) {
            const int r = loaded == 0 ? 0 : lines.appendRow();
            ++loaded;
            fillChallanLinkLine(s, lines, r,
                                productById(s, pick.value(0).toLongLong(), productFailed), pick,
                                date, partyId, told);
        }
        if (pickDone) pickDone(at);
    }
    if (loaded == 0) return 0;
    lines.appendRow();
    // Only the first line's offer is followed; lines taken from other documents do not affect the
    // header.
    readChallanLinkHeader(
        s, lines.kind(), static_cast<long long>(lines.number(0, lines.col().linkId)), header, told);
    return loaded;
}

}  // namespace hal::inventory
