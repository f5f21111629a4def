// The party ledger: the lines of one party's documents by product, each
// product opening with the party's net quantity before the period.
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "reports/stock_ledger_run.h"
#include "stock/stock_sums.h"

namespace hal {

namespace stock_ledger {

namespace {

// The party's net quantity of each product (or of prdId alone) from its
// documents dated before `before`, each kind classed by its direction.
QHash<long long, double> partyNetByProduct(const Session& s, const QDate& before, long long partyId,
                                           long long prdId, const QHash<int, QString>& directions,
                                           WriteResult& st) {
    QHash<long long, double> net;
    QVariantList values{s.intSelNewId, s.intSelOldId, partyId, stock::isoDate(before)};
    if (prdId > 0) values << prdId;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocId, total(SF2.Qty) FROM SF1 CROSS JOIN SF2 ON "
                       "SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? AND "
                       "SF1.PartyId = ? AND SF1.DocId <> 209 AND SF1.DocDate < ?") +
            (prdId > 0 ? QStringLiteral(" AND SF2.PrdId = ?") : QString()) +
            QStringLiteral(" GROUP BY SF2.PrdId, SF1.DocId"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return net;
    }
    while (q.next()) {
        const QString direction = directions.value(q.value(1).toInt());
        double& qty = net[q.value(0).toLongLong()];
        if (direction == QLatin1String("IN")) qty += q.value(2).toDouble();
        if (direction == QLatin1String("OUT")) qty -= q.value(2).toDouble();
    }
    return net;
}

// A party's lines up to the period's end by product, each product's in date
// and saving order, those before the period flagged (they make its opening):
// one pass straight through the headers (no index: the party's are spread
// over the year), and a sort of the party's lines alone.
constexpr const char* kPartyLinesSql =
    "SELECT L.PrdId, substr(H.DocDate, 1, 10), coalesce(H.DocPrefix, '') || ' ' || "
    "coalesce(H.DocNo, ''), H.DocId, H.DocDate < ?, coalesce(L.Qty, 0) FROM main.SF1 H "
    "CROSS JOIN main.SF2 L ON L.SF1Id = H.SF1Id WHERE +H.NewId = ? AND +H.OldId = ? AND "
    "H.PartyId = ? AND +H.DocId <> 209 AND +H.DocDate < ? AND (? = 0 OR L.PrdId = ?) ORDER BY "
    "L.PrdId, H.DocDate, H.SF1Id, L.SF2Id";

// A product's opening rate: its first opening stock row of the year's
// (openingRates' rule, for one product). Parameters: the company, the year
// and the product.
constexpr const char* kOpeningRateSql =
    "SELECT coalesce(Rate, 0) FROM main.OpStk WHERE NewId = ?1 AND OldId = ?2 AND PrdId = ?3 "
    "ORDER BY rowid LIMIT 1";

// A party's ledger: one pass over its lines by product. The lines before the
// period run up the product's balance, which is then its opening; the
// period's lines follow their opening row, each moving the balance.
void writePartyLedger(const Session& s, RowWriter& w, long long run, const StockLedgerRequest& r,
                      const QHash<int, QString>& directions, WriteResult& st) {
    const QSqlDatabase& work = w.db();
    long long next =
        w.nextKey(kRunLedgerTable, QStringLiteral("TempId"), st, QStringLiteral("StkLdgr"));
    if (!st) return;
    LedgerRowWriter out(work, r, run, directions);
    LedgerStatement lines(work, kPartyLinesSql);
    LedgerStatement rate(work, kOpeningRateSql);
    sqlite3_stmt* const ln = lines.get();
    if (!ln || !rate.get()) st.fail((ln ? rate : lines).error(work));
    if (!st || !out.ready(st)) return;
    sqlite3_bind_int(rate.get(), 1, s.intSelNewId);
    sqlite3_bind_int(rate.get(), 2, s.intSelOldId);
    const QByteArray until = stock::isoDate(r.to.addDays(1)).toUtf8();
    sqlite3_bind_text(ln, 1, out.from().constData(), int(out.from().size()), SQLITE_STATIC);
    sqlite3_bind_int(ln, 2, s.intSelNewId);
    sqlite3_bind_int(ln, 3, s.intSelOldId);
    sqlite3_bind_int64(ln, 4, r.partyId);
    sqlite3_bind_text(ln, 5, until.constData(), int(until.size()), SQLITE_STATIC);
    sqlite3_bind_int(ln, 6, r.prdId > 0 ? 1 : 0);
    sqlite3_bind_int64(ln, 7, r.prdId);
    LedgerProduct p;
    bool current = false, opened = false;
    // The product's opening row, once, before its first line of the period,
    // with the rate of its first opening stock row of the year.
    const auto open = [&]() {
        if (opened) return true;
        opened = true;
        p.opening = p.balance;
        if (p.opening == 0) return true;
        sqlite3_bind_int64(rate.get(), 3, p.prdId);
        const int found = sqlite3_step(rate.get());
        p.rate = found == SQLITE_ROW ? sqlite3_column_double(rate.get(), 0) : 0.0;
        sqlite3_reset(rate.get());
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            st.fail(rate.error(work));
            return false;
        }
        return out.opening(p, next++, st);
    };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(ln)) == SQLITE_ROW) {
        const long long prdId = sqlite3_column_int64(ln, 0);
        if (!current || prdId != p.prdId) {
            if (current && !open()) return;
            p = LedgerProduct{};
            p.prdId = prdId;
            p.name = out.productName(prdId, st);
            if (!st) return;
            current = true;
            opened = false;
        }
        if (sqlite3_column_int(ln, 4) != 0) {
            p.balance += out.kind(sqlite3_column_int(ln, 3)).sign * sqlite3_column_double(ln, 5);
            continue;
        }
        if (!open() || !out.partyLine(p, ln, next++, st)) return;
    }
    if (rc != SQLITE_DONE) {
        st.fail(lines.error(work));
        return;
    }
    if (current && !open()) return;
    out.flush(st);
}

}  // namespace

WriteResult buildPartyLedger(const Session& s, const StockLedgerRequest& r,
                             const QHash<int, QString>& directions, long long& runId,
                             const RunProgress& progress) {
    const WriteResult built = ReplaceWorkRunOnYear(
        s, kStockLedgerTable, runId, true, [&](RowWriter& w, long long run, WriteResult& ws) {
            writePartyLedger(s, w, run, r, directions, ws);
        });
    if (progress && built) progress(1, 1);
    return built;
}

}  // namespace stock_ledger

double GetPartyOpeningQty(const Session& s, const QDate& from, const QDate& to, long long partyId,
                          long long prdId, const QString& mode, WriteResult& st) {
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return 0;
    const bool closing = mode.trimmed().toUpper() == QLatin1String("CL");
    return stock_ledger::partyNetByProduct(s, closing ? to.addDays(1) : from, partyId, prdId,
                                           directions, st)
        .value(prdId);
}

}  // namespace hal
