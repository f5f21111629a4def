/*
 * Reads what the two link windows show and keeps the user's ticks as plain data, without widgets.
 * PopLinks lists the definitions; PopListView turns one of them into lines: it reads the offers,
 * has readPending work out what is left, and joins product names, base lines and order numbers
 * from hashes read beforehand. PendingSelection is built on those lines, addresses them by
 * position and fills its grid from the positions of PendingLinkLine::columns(). Read failures
 * travel as texts beside the lines and do not discard what could be read.
 */
#include "links/link_pickers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "platform/database.h"

namespace hal {
namespace {

struct ProductNames {
    QString code, name;
};

// Reads the company's whole product list in one statement, so that PopListView can look names up
// per line without a query each time. A failed read gives an empty hash, and the lines then show
// blank codes and names.
QHash<long long, ProductNames> productNames(const QSqlDatabase& cnMst, int newId) {
    QHash<long long, ProductNames> out;
    QSqlQuery q = runQuery(
        cnMst, QStringLiteral("Select PrdId, PrdCode, PrdName from PrdMst where NewId = ?"),
        {newId});
    while (q.next())
        out.insert(q.value(0).toLongLong(), {ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))});
    return out;
}

struct BaseLineKey {
    long long docId = 0, prdId = 0;
    bool operator==(const BaseLineKey&) const = default;
};
size_t qHash(const BaseLineKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.docId, k.prdId);
}

struct BaseLine {
    long long id = 0;
    double add1Rate = 0.0;
};

// The first line of each product on the base documents (SPDet of SP
// documents, SPOrdDet of orders), a chunk of documents per statement.
QHash<BaseLineKey, BaseLine> baseLines(const QSqlDatabase& cnDat, bool orders,
                                       const QList<long long>& docIds, QString& error) {
    QHash<BaseLineKey, BaseLine> out;
    const QString table = orders ? QStringLiteral("SPOrdDet") : QStringLiteral("SPDet");
    const QString key = orders ? QStringLiteral("SPOrdDetId") : QStringLiteral("SPDetId");
    const QString parent = orders ? QStringLiteral("SPOrdId") : QStringLiteral("SPId");
    // Bounds the number of placeholders in one statement: 1200 ids go out as 500, 500 and 200.
    constexpr int kChunk = 500;
    for (int from = 0; from < docIds.size(); from += kChunk) {
        QVariantList values;
        QStringList marks;
        for (int i = from; i < std::min<int>(from + kChunk, docIds.size()); ++i) {
            values << docIds[i];
            marks << QStringLiteral("?");
        }
        // Add1Rate stands outside both the grouping and the aggregate. SQLite takes such a column
        // from the row that gave the Min, so id and rate come from the same line. A second
        // aggregate such as Max in this statement would end that.
        QSqlQuery q =
            runQuery(cnDat,
                     QStringLiteral("Select ") + parent + QStringLiteral(", PrdId, Min(") + key +
                         QStringLiteral("), Add1Rate from ") + table + QStringLiteral(" where ") +
                         parent + QStringLiteral(" In (") + marks.join(QLatin1Char(',')) +
                         QStringLiteral(") Group By ") + parent + QStringLiteral(", PrdId"),
                     values);
        if (!q.isActive()) {
            error = q.lastError().text();
            return out;
        }
        while (q.next())
            out.insert({q.value(0).toLongLong(), q.value(1).toLongLong()},
                       {q.value(2).toLongLong(), q.value(3).toDouble()});
    }
    return out;
}

struct OrderOf {
    long long ordId = 0;
    QString orderNo;
};

// The order behind each order or schedule offer: its id and number.
// A read that fails is a note of `told` and its order counts as none.
QHash<long long, OrderOf> ordersOf(const QSqlDatabase& cnDat, const QList<LinkOfferRow>& offers,
                                   WriteResult& told) {
    auto read = [&](const QString& sql, long long id) {
        return GetSqlValueNoted(cnDat, sql, {id}, told);
    };
    QHash<long long, OrderOf> out;  // by LnkNew1Id
    for (const LinkOfferRow& o : offers) {
        long long ordId = 0;
        // An order offer's TrnId is the order's id itself. A schedule offer's TrnId names a
        // schedule row, so one more read leads to its order.
        if (o.docType == kLinkFamilyOrder) {
            ordId = o.trnId;
        } else if (o.docType == kLinkFamilySchedule) {
            ordId =
                read(QStringLiteral("Select SPOrdId from SPOrdSch where SPOrdSchId = ?"), o.trnId)
                    .toLongLong();
        } else {
            continue;
        }
        const QString no =
            ZTISNullStr(read(QStringLiteral("Select OrderNo from SPOrd where SPOrdId = ?"), ordId));
        out.insert(o.lnkNew1Id, {ordId, no});
    }
    return out;
}

QString rateText(double rate) {
    return FormatAmount(rate, 2);
}

QString quantityText(double qty) {
    QString t = QString::number(roundQuantity(qty), 'f', 4);
    // Four decimals lose their trailing zeros and then a bare point: 12.5000 becomes 12.5, and
    // 10.0000 becomes 10. The loop ends once the point has gone, so the zero of 10 stays.
    while (t.contains(QLatin1Char('.')) &&
           (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

}  // namespace

QString BaseKindCaption(int docId1) {
    static const QHash<int, QString> names = {{164, QStringLiteral("DC 164")},
                                              {165, QStringLiteral("Sales 165")},
                                              {128, QStringLiteral("DC Sale")},
                                              {130, QStringLiteral("DC Processing")},
                                              {131, QStringLiteral("DC Resale")},
                                              {156, QStringLiteral("RGDN")},
                                              {152, QStringLiteral("LRGDN")},
                                              {157, QStringLiteral("CGDN")},
                                              {158, QStringLiteral("Returnable GDN")},
                                              {159, QStringLiteral("On Loan GDN")},
                                              {125, QStringLiteral("MRN Consupmtion")},
                                              {126, QStringLiteral("MRN Process & Return")},
                                              {127, QStringLiteral("MRN Resale")},
                                              {155, QStringLiteral("GRN")},
                                              {153, QStringLiteral("RCIA")},
                                              {154, QStringLiteral("Debit Note")},
                                              {161, QStringLiteral("Sales")},
                                              {1, QStringLiteral("Sales Order")},
                                              {2, QStringLiteral("Purchase Order")},
                                              {5, QStringLiteral("Buying Requisition")},
                                              {170, QStringLiteral("Purchase Voucher")},
                                              {172, QStringLiteral("GRN for Process ")},
                                              {173, QStringLiteral("GDN process return")}};
    return names.value(docId1);
}

QList<LinkChoice> PopLinks(const QSqlDatabase& cnMst, int newId, const QString& family, int docId) {
    QList<LinkChoice> out;
    // Definitions are matched on their second side (DocType2, DocId2), while the caption comes
    // from the first side's DocId1. NOCASE keeps "alpha" beside "Alpha", where SQLite's plain sort
    // puts capitals first.
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("Select LinkName, DocId1, AgQDefId from AgQDef where "
                                          "NewId = ? And DocType2 = ? And DocId2 = ? Order By "
                                          "LinkName COLLATE NOCASE"),
                           {newId, family, docId});
    while (q.next())
        out << LinkChoice{ZTISNullStr(q.value(0)), BaseKindCaption(q.value(1).toInt()),
                          q.value(2).toLongLong()};
    return out;
}

QStringList PendingLinkLine::columns() const {
    // The positions are a contract: PendingSelection::synchronise picks texts by index (4 PrdId, 5
    // LnkNew2Id, 6 LnkNew1Id), and the picker puts text i under list heading i + 1. A text added
    // or moved here has to be followed in both places.
    return {prdCode,
            prdName,
            quantityText(balQty),
            rateText(rate),
            QString::number(prdId),
            QString::number(lnkNew2Id),
            QString::number(lnkNew1Id),
            QString::number(srNo),
            quantityText(docQty),
            docDate.toString(QStringLiteral("dd/MM/yyyy")),
            docNumber,
            QString::number(trnId),
            spDetId ? QString::number(spDetId) : QString(),
            QString::number(add1Rate),
            orderNo};
}

PendingLines PopListView(const Session& s, const QSqlDatabase& cnDat, const PendingLinesRequest& r,
                         WriteResult& told) {
    PendingLines out;
    out.partyName = ZTISNullStr(GetSqlValueNoted(
        s.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"), {r.actId}, told));
    OfferFilter f;
    f.agQDefId = r.agQDefId;
    f.newId = r.newId;
    f.actId = r.actId;
    f.to = r.date;
    f.orderByDate = true;
    WriteResult read;
    const QList<LinkOfferRow> offers = readOffers(cnDat, f, read);
    if (!read) out.failures << QStringLiteral("(Populating) ") + read.error.description;
    // Set before the early return, so that the caller can tell a party without offers (0) from one
    // whose offers have nothing left (above 0, no lines).
    out.offers = int(offers.size());
    if (offers.isEmpty()) return out;

    const PendingRead pending = readPending(s, cnDat, offers);
    for (const QString& file : pending.unreadableFiles)
        out.failures << QStringLiteral("(Populating) ") + file;
    if (!pending.error.isEmpty()) out.failures << QStringLiteral("(Populating) ") + pending.error;

    // A schedule's TrnId is not an order id, so the ids found by ordersOf are added to the orders.
    // An id listed twice changes nothing, as it leads to the same key and the same base line.
    QList<long long> documents, orders;
    for (const LinkOfferRow& o : offers)
        (o.docType == kLinkFamilyOrder || o.docType == kLinkFamilySchedule ? orders : documents)
            << o.trnId;
    const QHash<long long, OrderOf> orderOf = ordersOf(cnDat, offers, told);
    for (const OrderOf& o : orderOf) orders << o.ordId;
    // One text serves both reads and is reported after the loop: a failure here costs the lines
    // only their base line id and Add1Rate, not their place in the list.
    QString error;
    const QHash<BaseLineKey, BaseLine> docLines = baseLines(cnDat, false, documents, error);
    const QHash<BaseLineKey, BaseLine> ordLines = baseLines(cnDat, true, orders, error);
    const QHash<long long, ProductNames> names = productNames(s.cnMst, s.intSelNewId);

    for (const PendingOffer& p : pending.offers) {
        if (p.unreadable) continue;
        const LinkOfferRow& o = p.offer;
        for (const OfferedProduct& op : p.products) {
            // Rounding comes before the test, so a remainder that rounds to zero is not listed.
            // Zero and negative balances are left out.
            const double bal = roundQuantity(op.pending);
            if (bal <= 0) continue;
            PendingLinkLine l;
            l.prdId = op.prdId;
            const ProductNames n = names.value(op.prdId);
            l.prdCode = n.code;
            l.prdName = n.name;
            l.balQty = bal;
            l.rate = op.rate;
            l.lnkNew2Id = op.firstLineId;
            l.lnkNew1Id = o.lnkNew1Id;
            l.srNo = op.srNo;
            l.docQty = op.firstQty;
            l.docDate = o.docDate;
            l.docNumber = o.number();
            l.trnId = o.trnId;
            if (o.docType == kLinkFamilyDocument) {
                // value() gives a default BaseLine when the product has no line on the base
                // document: id 0, which columns() shows as an empty text, and a rate of 0.
                const BaseLine b = docLines.value({o.trnId, op.prdId});
                l.spDetId = b.id;
                l.add1Rate = b.add1Rate;
            } else if (orderOf.contains(o.lnkNew1Id)) {
                const OrderOf ord = orderOf.value(o.lnkNew1Id);
                const BaseLine b = ordLines.value({ord.ordId, op.prdId});
                l.spDetId = b.id;
                l.add1Rate = b.add1Rate;
                l.orderNo = ord.orderNo;
            }
            out.lines << l;
        }
    }
    if (!error.isEmpty()) out.failures << QStringLiteral("(Populating) ") + error;
    return out;
}

// --- the selection

PendingSelection::PendingSelection(const QList<PendingLinkLine>& lines)
    : lines_(lines), ticked_(lines.size(), false) {}

QStringList PendingSelection::shown(int row) const {
    return lines_[row].columns();
}

void PendingSelection::synchronise() {
    for (int i = 0; i < lines_.size(); ++i) {
        const QStringList c = shown(i);
        const QString line = c[5], offer = c[6];
        bool found = false;
        // A row already in the grid only has its column 5 rewritten: once unticked it stays with
        // "0", and it takes up its old place when ticked again.
        for (QStringList& r : rows_) {
            if (r[3] != line || r[4] != offer) continue;
            r[5] = ticked_[i] ? QStringLiteral("1") : QStringLiteral("0");
            found = true;
        }
        if (found || !ticked_[i]) continue;
        // Grid columns: 0 PrdId, 1 balance, 2 rate, 3 LnkNew2Id, 4 LnkNew1Id, 5 tick, 6 SrNo, 7
        // DocQty, 8 SpDetId, 9 Add1Rate, 10 document number. That makes kColumns entries; the
        // lookup above relies on 3 and 4, and tickedRows on 5.
        rows_ << QStringList{c[4], c[2], c[3],  line,  offer, QStringLiteral("1"),
                             c[7], c[8], c[12], c[13], c[10]};
    }
}

void PendingSelection::tickAll(bool on) {
    for (int i = 0; i < ticked_.size(); ++i) ticked_[i] = on;
    synchronise();
}

void PendingSelection::search(const QString& text) {
    // An empty text is passed over because it would equal the blank order number or SpDetId of
    // lines that lack one, and tick them. The match is on a whole text, letter case included, and
    // covers hidden columns: "12" finds product id 12 as well as a balance of 12. Ticks are only
    // added.
    if (!text.isEmpty())
        for (int i = 0; i < lines_.size(); ++i)
            if (shown(i).contains(text)) ticked_[i] = true;
    synchronise();
}

void PendingSelection::reset() {
    rows_.clear();
    for (int i = 0; i < ticked_.size(); ++i) ticked_[i] = false;
}

QList<QStringList> PendingSelection::tickedRows() const {
    QList<QStringList> out;
    for (const QStringList& r : rows_)
        if (r[5].toInt() == 1) out << r;
    return out;
}

}  // namespace hal
