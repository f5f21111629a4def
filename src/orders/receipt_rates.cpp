/*
 * Gives receipt lines the net rate of a purchase order, all within one transaction. One query
 * pairs each line of the document kind with an order, and the loop then gets that order's rate for
 * the product from GetNetPrdRate and writes it to the line. A single WriteResult passes through
 * every step, so the first failure ends the loop and keeps the commit from running.
 */
#include "orders/receipt_rates.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>

#include "core/session.h"
#include "orders/order_kind.h"
#include "stock/net_rate.h"
#include "store/docstore.h"

namespace hal::orders {

namespace {

// Filled by position from the four query columns, so the fields must keep the order of the SELECT
// list.
struct ReceiptLine {
    long long spId = 0, spDetId = 0, prdId = 0;
    long long orderId = 0;  // the newest purchase order holding the product; 0 none
};

// Every line of the kind, oldest document first, with the newest purchase
// order of the document's party that holds the line's product and is
// dated on or before the document's day.
QList<ReceiptLine> receiptLines(DocStore& store, const Session& s, int docKind, WriteResult& st) {
    QList<ReceiptLine> lines;
    // The bound is the day after the document: for a document of the 5th, an order stamped 17:30
    // on the 5th still counts. Sorting by SPId within a date keeps a document's lines together,
    // which the per-document progress count relies on.
    QSqlQuery* q = store.run(
        QStringLiteral("SELECT SP.SPId, D.SPDetId, D.PrdId, (SELECT O.SPOrdId FROM SPOrd O JOIN "
                       "SPOrdDet L ON L.SPOrdId = O.SPOrdId WHERE O.NewId = SP.NewId AND O.OldId "
                       "= SP.OldId AND O.DocId = ? AND O.ActId = SP.Act1Id AND L.PrdId = D.PrdId "
                       "AND O.DocDate < date(SP.DocDate, '+1 day') ORDER BY O.DocDate DESC, "
                       "O.SPOrdId DESC LIMIT 1) FROM SP JOIN SPDet D ON D.SPId = SP.SPId WHERE "
                       "SP.NewId = ? AND SP.OldId = ? AND SP.DocId = ? ORDER BY SP.DocDate, "
                       "SP.SPId, D.SrNo, D.SPDetId"),
        {kPurchaseOrder, s.intSelNewId, s.intSelOldId, docKind}, st);
    if (!q) return lines;
    // A line without a matching order has NULL in the fourth column, which reads as 0.
    while (q->next())
        lines.append({q->value(0).toLongLong(), q->value(1).toLongLong(), q->value(2).toLongLong(),
                      q->value(3).toLongLong()});
    q->finish();
    return lines;
}

}  // namespace

ReceiptRateRun UpdateRateFromPO(Session& s, int docKind, const ReceiptRateProgress& progress) {
    ReceiptRateRun out;
    WriteResult& st = out.status;
    DocStore& store = docStoreOf(s);
    Transaction t(store.db());
    if (!t.active()) {
        st.fail(t.error());
        return out;
    }
    const QList<ReceiptLine> lines = receiptLines(store, s, docKind, st);
    out.metLines = !lines.isEmpty();
    // The net rate of an order's product, read once however many lines ask.
    QHash<QPair<long long, long long>, double> rates;
    const int total = int(lines.size());
    // documentEnd is one past the current document's last line. For lines of documents 7, 7, 9 it
    // becomes 2 at i = 0 and 3 at i = 2.
    int documentStart = 0, documentEnd = 0;
    for (int i = 0; i < total && st; ++i) {
        const ReceiptLine& l = lines[i];
        if (i == documentEnd) {
            documentStart = i;
            while (documentEnd < total && lines[documentEnd].spId == l.spId) ++documentEnd;
        }
        // Told before the order check, so skipped lines count too and a full run reaches the
        // total.
        if (progress) progress(i + 1, total, i - documentStart + 1, documentEnd - documentStart);
        if (l.orderId <= 0) continue;
        const auto key = qMakePair(l.orderId, l.prdId);
        auto found = rates.constFind(key);
        if (found == rates.constEnd()) {
            const double rate = GetNetPrdRate(l.orderId, l.prdId, store.db(), s.intSelNewId,
                                              s.intSelOldId, kNetRateOrder, kRateBased, st);
            // Leaves before the insert, so a rate that failed to load is neither kept nor written.
            if (!st) break;
            found = rates.insert(key, rate);
        }
        store.exec(QStringLiteral("UPDATE SPDet SET Rate = ? WHERE SPDetId = ?"),
                   {*found, l.spDetId}, st);
        if (st) ++out.rewritten;
    }
    if (st && !t.commit()) st.fail(t.error());
    if (!st) out.rewritten = 0;  // rolled back
    return out;
}

}  // namespace hal::orders
