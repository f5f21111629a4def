// The ledger of one product: its opening row and its lines of the period in
// date order, each with the product's location.
#include <QSqlQuery>
#include <optional>

#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "reports/stock_ledger_run.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal::stock_ledger {

namespace {

// The insert receives one flat list of values, so this order alone ties a value to its column. A
// new column must also be added to both kinds of row built in buildProductLedger, the opening row
// and the lines.
const QStringList kLedgerColumns = {
    QStringLiteral("SLId"),    QStringLiteral("TempId"),    QStringLiteral("PrdId"),
    QStringLiteral("PrdName"), QStringLiteral("DocDate"),   QStringLiteral("DocNo"),
    QStringLiteral("DocType"), QStringLiteral("PartyName"), QStringLiteral("OpQty"),
    QStringLiteral("RctQty"),  QStringLiteral("IsuQty"),    QStringLiteral("ClStk"),
    QStringLiteral("Rate"),    QStringLiteral("Location")};

// The first value of a read, or nothing; a failed read goes into st.
std::optional<QVariant> ledgerValue(const QSqlDatabase& db, const QString& sql,
                                    const QVariantList& values, WriteResult& st) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), db));
        return std::nullopt;
    }
    // No row and a failed read both return nothing; the caller has to look at st to tell them
    // apart. A row holding null still returns a value.
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

// Who or what a line is with: the stock adjustments and production by their
// class, an issue to departments by the department, else the account.
QString ledgerPartyName(const Session& s, const QString& classCode, int kind, long long partyId,
                        QHash<long long, QString>& accounts, QHash<long long, QString>& depts,
                        WriteResult& st) {
    // The class is judged first and needs no read. The code must arrive trimmed and in capitals,
    // as buildProductLedger passes it.
    if (classCode == QLatin1String("EXST")) return QStringLiteral("Excess of Stock");
    if (classCode == QLatin1String("SHST")) return QStringLiteral("Shortage of Stock");
    if (classCode == QLatin1String("IPRD")) return QStringLiteral("Issue to production");
    if (classCode == QLatin1String("RPRD")) return QStringLiteral("Receipt from production");
    const bool dept = kind == 209;
    // For kind 209 partyId is a department's id. The two caches are separate because the same
    // number can be both an account and a department.
    QHash<long long, QString>& cache = dept ? depts : accounts;
    const auto it = cache.constFind(partyId);
    if (it != cache.cend()) return *it;
    const std::optional<QVariant> v =
        ledgerValue(s.cnMst,
                    dept ? QStringLiteral("SELECT DeptName FROM DeptMst WHERE DeptId = ?")
                         : QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
                    {partyId}, st);
    const QString name = v ? ZTISNullStr(*v) : QString();
    // An id without a name is cached as empty text too, so it is not read again for each further
    // line.
    cache.insert(partyId, name);
    return name;
}

// A stock line of a ledger run, as read.
struct LedgerLine {
    QString date, prefix, number;
    long long partyId = 0;
    double qty = 0;
    int kind = 0;
};

// The period's lines of one product in date and saving order, read through
// its index; every kind but 147.
QHash<long long, QList<LedgerLine>> ledgerLines(const Session& s, const StockLedgerRequest& r,
                                                const QList<long long>& ids, WriteResult& st) {
    QHash<long long, QList<LedgerLine>> lines;
    // Reads the first id only, which suffices because buildProductLedger passes a single product.
    // SQLite keeps the written table order for CROSS JOIN, so the product's lines lead and each
    // finds its header. The upper bound is the day after the period's end, exclusive: a period to
    // 31 March stops before 1 April and still takes in a 31 March date stored with a time.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, "
                       "SF2.Qty, SF1.DocId FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id WHERE "
                       "SF2.PrdId = ? AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? "
                       "AND SF1.DocDate < ? AND SF1.DocId <> 147 ORDER BY SF1.DocDate, "
                       "SF1.SF1Id, SF2.SF2Id"),
        {ids.value(0), s.intSelNewId, s.intSelOldId, stock::isoDate(r.from),
         stock::isoDate(r.to.addDays(1))});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return lines;
    }
    while (q.next()) {
        LedgerLine l;
        l.date = q.value(1).toString().left(10);
        l.prefix = ZTISNullStr(q.value(2));
        l.number = ZTISNullStr(q.value(3));
        l.partyId = q.value(4).toLongLong();
        l.qty = ZTISNullNum(q.value(5));
        l.kind = q.value(6).toInt();
        // Appending keeps the order of the query, which the running balance relies on.
        lines[q.value(0).toLongLong()].append(l);
    }
    return lines;
}

}  // namespace

// Collects names, opening, lines and location in memory first and computes all rows there. Each
// early return comes before ReplaceWorkRun, so a failed read leaves runId and the stored run as
// they were.
WriteResult buildProductLedger(const Session& s, const StockLedgerRequest& r,
                               const QHash<int, QString>& directions,
                               const QHash<long long, double>& rates, long long& runId,
                               const RunProgress& progress) {
    WriteResult st;
    // One product: its lines read through its index, its location on every row.
    QList<QPair<long long, QString>> products = readProductNames(
        s, QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE PrdId = ?"), {r.prdId}, st);
    if (!st) return st;
    // A product gone from the masters still shows its lines, without a name.
    if (products.isEmpty()) products.append({r.prdId, QString()});
    QList<long long> ids;
    for (const auto& p : products) ids << p.first;
    QHash<long long, double> openings;
    if (!ids.isEmpty()) {
        WriteResult read;
        // The opening is read into a result of its own, and an error is then carried over to st,
        // which stops the build.
        openings.insert(ids.first(), storeStockBefore(s, r.from, ids.first(), s.cnDat, read));
        if (!read) st.fail(read.error);
    }
    if (!st) return st;
    const QHash<long long, QList<LedgerLine>> lines =
        ids.isEmpty() ? QHash<long long, QList<LedgerLine>>() : ledgerLines(s, r, ids, st);
    if (!st) return st;

    // Each row: the values of kLedgerColumns after SLId and TempId.
    QList<QVariantList> rows;
    QHash<long long, QString> accounts, depts;
    int done = 0;
    for (const auto& [prdId, fullName] : products) {
        const QString& prdName = fullName;
        const double opening = openings.value(prdId);
        // A product missing from rates gets 0.
        const double rate = rates.value(prdId);
        // The first matching row by rowid supplies the location; without one the column gets empty
        // text.
        const std::optional<QVariant> location = ledgerValue(
            s.cnMst,
            QStringLiteral("SELECT PrdFldVal FROM PrdDetFld WHERE PrdId = ? AND PrdFldId = 1 "
                           "ORDER BY rowid LIMIT 1"),
            {prdId}, st);
        if (!st) return st;
        const QString place = location ? ZTISNullStr(*location) : QString();

        // An opening of zero gives no opening row; the lines then simply start from a balance of
        // 0. When written, the row carries the opening as both opening and closing quantity, with
        // no receipt or issue.
        if (opening != 0)
            rows.append(QVariantList{prdId, prdName, stock::isoDate(r.from), QString(),
                                     QStringLiteral("OPST"), QStringLiteral("Opening Stock"),
                                     opening, 0.0, 0.0, opening, rate, place});
        double balance = opening;
        for (const LedgerLine& l : lines.value(prdId)) {
            const QString classCode = GetDocTypeCode(l.kind);
            const QString direction = directions.value(l.kind);
            // All three stay null unless the kind's direction is IN or OUT, and the balance then
            // stays as it was. From an opening of 10, a receipt of 5 gives 15 and an issue of 3
            // gives 12; a line of another direction stores nulls, and the next one goes on from
            // 12.
            QVariant rct, isu, cl;
            if (direction == QLatin1String("IN")) {
                balance += l.qty;
                rct = l.qty;
                isu = 0.0;
                cl = balance;
            } else if (direction == QLatin1String("OUT")) {
                balance -= l.qty;
                rct = 0.0;
                isu = l.qty;
                cl = balance;
            }
            // The folded code serves only the name lookup; the row stores classCode as it was
            // returned.
            const QString code = classCode.trimmed().toUpper();
            const QString with = ledgerPartyName(s, code, l.kind, l.partyId, accounts, depts, st);
            if (!st) return st;
            // Every line repeats the product's opening quantity, while the rate is left null: in
            // this ledger only the opening row has one.
            rows.append(QVariantList{prdId, prdName, l.date, l.prefix + u' ' + l.number, classCode,
                                     with, opening, rct, isu, cl, QVariant(), place});
        }
        if (progress) progress(++done, int(products.size()));
    }
    return ReplaceWorkRun(
        s.cnWork, kStockLedgerTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            // Without an opening and without lines there is nothing to insert, and no key is
            // taken.
            if (rows.isEmpty()) return;
            // TempId counts up from one key in row order, so three rows from 101 get 101, 102 and
            // 103. The ledger list sorts by it last to restore this order.
            const long long first = work.nextKey(kStockLedgerTable.table, QStringLiteral("TempId"),
                                                 w, QStringLiteral("StkLdgr"));
            if (!w) return;
            QVariantList values;
            // Streaming one QVariantList into another appends its elements, so the run, the TempId
            // and the row's twelve values make up the fourteen columns.
            for (int i = 0; i < rows.size(); ++i) values << run << first + i << rows[i];
            work.insertRows(kStockLedgerTable.table, kLedgerColumns, values, w);
        });
}

}  // namespace hal::stock_ledger
