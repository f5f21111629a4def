#include "stock/wtrate_rebuild.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/query.h"
#include "core/session.h"
#include "stock/net_rate.h"
#include "stock/stock_sums.h"
#include "stock/weighted_rate.h"

namespace hal {

using stock::DaySum;
using stock::ProductScope;

namespace {

// The widest window of days: every line of the file, whatever its date.
const QDate kEarliest(1900, 1, 1);
const QDate kLatest(9999, 12, 30);

struct Line {
    QString day;
    int mode;
    long long prdId;
    double qty;
};

// One WTRate row of the rebuild, in the order the replay would add it.
struct DayRow {
    long long prdId;
    QString day;
    double balQty = 0.0;
    bool received = false;  // a receipt on the day computes its rate
    double rate = 0.0;
};

struct OrderRate {
    QString day;
    double rate;
};

// Everything the rates are computed from, read once.
struct Figures {
    QHash<long long, double> opening;       // opening quantity by product
    QHash<long long, double> openingRate;   // rate of the first opening row
    std::map<std::pair<long long, QString>, double> net;  // main receipts less issues by day
    std::map<std::pair<long long, QString>, double> received;  // "REC" receipts by day
    QHash<long long, std::vector<OrderRate>> orders;  // by product, oldest first
};

using KeyedSums = std::map<std::pair<long long, QString>, double>;

bool readDaySums(const QSqlDatabase& cn, stock::MovementRequest r, KeyedSums* out, DbError* e) {
    const std::optional<QList<DaySum>> sums = stock::movementSumsByDay(cn, r, e);
    if (!sums) return false;
    for (const DaySum& s : *sums) (*out)[{s.prdId, s.day}] += s.qty;
    return true;
}

bool readFigures(const Session& s, Figures* f, DbError* e) {
    const stock::Sums opening = stock::openingSums(s.cnDat, stock::Quantity::Stock,
                                                   ProductScope::all(), s.intSelNewId,
                                                   s.intSelOldId);
    if (opening.error) {
        *e = *opening.error;
        return false;
    }
    f->opening = opening.byProduct;

    stock::MovementRequest r;
    r.products = ProductScope::all();
    r.newId = s.intSelNewId;
    r.oldId = s.intSelOldId;
    r.from = s.dtFinYrFr;
    r.until = kLatest;
    r.kinds = stock::mainKinds();
    if (!readDaySums(s.cnDat, r, &f->net, e)) return false;
    stock::KindList rec;
    stock::movementCategory(QStringLiteral("REC"), &rec);
    r.from = kEarliest;
    r.kinds = {rec, {}};
    if (!readDaySums(s.cnDat, r, &f->received, e)) return false;

    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND "
                                          "OldId = ? ORDER BY OpStkId"),
                           {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        *e = DbError::from(q.lastError(), s.cnDat);
        return false;
    }
    while (q.next())
        if (!f->openingRate.contains(q.value(0).toLongLong()))
            f->openingRate.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));

    // Each order's first line of a product gives the product's rate on it.
    q = runQuery(s.cnDat,
                 QStringLiteral("SELECT D.PrdId, O.SPOrdId, substr(O.DocDate, 1, 10), D.Rate, "
                                "D.EDRate, O.ETRate, O.PackChrgRate, O.LessOthRate, O.STaxRate "
                                "FROM SPOrd O JOIN SPOrdDet D ON D.SPOrdId = O.SPOrdId "
                                "WHERE O.NewId = ? AND O.OldId = ? AND O.DocId IN (2, 5) "
                                "ORDER BY D.PrdId, O.DocDate, O.SPOrdId, D.SrNo, D.SPOrdDetId"),
                 {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        *e = DbError::from(q.lastError(), s.cnDat);
        return false;
    }
    long long lastPrd = -1, lastOrder = -1;
    while (q.next()) {
        const long long prd = q.value(0).toLongLong(), order = q.value(1).toLongLong();
        if (prd == lastPrd && order == lastOrder) continue;
        lastPrd = prd;
        lastOrder = order;
        const OrderRates rates{ZTISNullNum(q.value(5)), ZTISNullNum(q.value(6)),
                               ZTISNullNum(q.value(7)), ZTISNullNum(q.value(8))};
        f->orders[prd].push_back(
            {q.value(2).toString(),
             rateBasedUnitRate(ZTISNullNum(q.value(3)), ZTISNullNum(q.value(4)), rates)});
    }
    return true;
}

// The net rate of the product's latest order dated on or before the day.
double orderRateOn(const Figures& f, long long prdId, const QString& day) {
    const auto it = f.orders.constFind(prdId);
    if (it == f.orders.cend()) return 0.0;
    const std::vector<OrderRate>& orders = *it;
    const auto after = std::upper_bound(
        orders.begin(), orders.end(), day,
        [](const QString& d, const OrderRate& o) { return d < o.day; });
    return after == orders.begin() ? 0.0 : std::prev(after)->rate;
}

// The rates of the rows, product by product and day by day, as the replay
// computes them: each day from the rate of the product's latest earlier row.
void computeRates(const Session& s, const Figures& f, std::vector<DayRow>& rows) {
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(rows[a].prdId, rows[a].day) < std::tie(rows[b].prdId, rows[b].day);
    });
    const QString yearStart = stock::isoDate(s.dtFinYrFr);
    long long prd = -1;
    std::optional<double> previous;
    double moved = 0.0;  // the product's movements from the year start before the day
    auto net = f.net.end();
    for (std::size_t i : order) {
        DayRow& row = rows[i];
        if (row.prdId != prd) {
            prd = row.prdId;
            previous.reset();
            moved = 0.0;
            net = f.net.lower_bound({prd, yearStart});
        }
        for (; net != f.net.end() && net->first.first == prd && net->first.second < row.day; ++net)
            moved += net->second;
        const double prevRate = previous ? *previous : f.openingRate.value(prd);
        if (row.received) {
            const double openQty = f.opening.value(prd) + moved;
            const auto rec = f.received.find({prd, row.day});
            const double recQty = rec == f.received.end() ? 0.0 : rec->second;
            const double qty = openQty + recQty;
            row.rate = qty != 0.0
                           ? (openQty * prevRate + recQty * orderRateOn(f, prd, row.day)) / qty
                           : 0.0;
        } else {
            row.rate = prevRate;
        }
        previous = row.rate;
    }
}

bool writeRows(const Session& s, const std::vector<DayRow>& rows, DbError* e) {
    QSqlError deleteError;
    if (!execSql(s.cnDat, QStringLiteral("DELETE FROM WTRate WHERE NewId = ?"), {s.intSelNewId},
                 &deleteError)) {
        *e = DbError::from(deleteError, s.cnDat);
        return false;
    }
    QSqlQuery next = runQuery(s.cnDat, QStringLiteral("SELECT coalesce(max(WTRId), 0) FROM WTRate"));
    if (!next.isActive() || !next.next()) {
        *e = DbError::from(next.lastError(), s.cnDat);
        return false;
    }
    long long id = next.value(0).toLongLong();
    QSqlQuery insert(s.cnDat);
    if (!insert.prepare(QStringLiteral("INSERT INTO WTRate (WTRId, NewId, WTDate, PrdId, BalQty, "
                                       "WTRate) VALUES (?, ?, ?, ?, ?, ?)"))) {
        *e = DbError::from(insert.lastError(), s.cnDat);
        return false;
    }
    for (const DayRow& row : rows) {
        insert.bindValue(0, ++id);
        insert.bindValue(1, s.intSelNewId);
        insert.bindValue(2, row.day);
        insert.bindValue(3, row.prdId);
        insert.bindValue(4, row.balQty);
        insert.bindValue(5, row.rate);
        if (!insert.exec()) {
            *e = DbError::from(insert.lastError(), s.cnDat);
            return false;
        }
    }
    return true;
}

}  // namespace

QHash<int, int> replayModes(const QSqlDatabase& cnDatSet, DbError* error) {
    // The first row of a kind decides, unless a later one is its document row.
    struct Choice {
        int mode;
        bool document;
    };
    QHash<int, Choice> chosen;
    QSqlQuery q = runQuery(cnDatSet, QStringLiteral("SELECT DocId, DocStkType, ERPDocType FROM "
                                                    "DocIdDef ORDER BY rowid"));
    if (!q.isActive()) *error = DbError::from(q.lastError(), cnDatSet);
    while (q.next()) {
        const int kind = q.value(0).toInt();
        const bool document = q.value(2).toString().trimmed() == QLatin1String("1");
        const QString type = q.value(1).toString().trimmed().toUpper();
        const int mode = type == QLatin1String("IN")    ? kWTReceipt
                         : type == QLatin1String("OUT") ? kWTIssue
                                                        : 0;
        const auto it = chosen.constFind(kind);
        if (it == chosen.cend() || (document && !it->document)) chosen.insert(kind, {mode, document});
    }
    QHash<int, int> modes;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        if (it->mode != 0) modes.insert(it.key(), it->mode);
    return modes;
}

WTRateRebuild RecalculateWTRates(const Session& s, const RebuildProgress& progress) {
    WTRateRebuild result;
    auto fail = [&](const DbError& e) {
        result.outcome = WTRateRebuild::Outcome::Failed;
        result.status.fail(e);
        return result;
    };
    Transaction t(s.cnDat);
    if (!t.active()) return fail(t.error());

    DbError e;
    const QHash<int, int> modes = replayModes(s.cnDatSet, &e);
    if (!e.description.isEmpty()) return fail(e);

    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT H.DocDate, H.DocId, L.PrdId, L.Qty FROM SF1 H "
                                          "JOIN SF2 L ON L.SF1Id = H.SF1Id WHERE H.NewId = ? AND "
                                          "H.OldId = ? ORDER BY H.DocDate, H.SF1Id, L.SF2Id"),
                           {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) return fail(DbError::from(q.lastError(), s.cnDat));
    std::vector<Line> lines;
    while (q.next()) {
        const QDate date = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        if (!date.isValid()) {
            DbError bad;
            bad.description = QStringLiteral("A stock line of document kind %1 has no valid date.")
                                  .arg(q.value(1).toInt());
            bad.source = s.cnDat.connectionName();
            return fail(bad);
        }
        lines.push_back({stock::isoDate(date), modes.value(q.value(1).toInt()),
                         q.value(2).toLongLong(), ZTISNullNum(q.value(3))});
    }
    result.lines = static_cast<long long>(lines.size());
    if (lines.empty()) return result;

    // The rows in the order the replay adds them, with the day's quantities.
    std::vector<DayRow> rows;
    std::map<std::pair<long long, QString>, std::size_t> rowOf;
    long long done = 0;
    for (const Line& l : lines) {
        if (l.mode != 0) {
            auto [it, added] = rowOf.try_emplace({l.prdId, l.day}, rows.size());
            if (added) rows.push_back({l.prdId, l.day});
            DayRow& row = rows[it->second];
            row.balQty += l.mode == kWTReceipt ? l.qty : -l.qty;
            row.received = row.received || l.mode == kWTReceipt;
        }
        if (progress) progress(++done, result.lines);
    }

    Figures figures;
    if (!readFigures(s, &figures, &e)) return fail(e);
    computeRates(s, figures, rows);
    if (!writeRows(s, rows, &e)) return fail(e);
    if (!t.commit()) return fail(t.error());
    result.outcome = WTRateRebuild::Outcome::Rebuilt;
    if (progress) progress(result.lines + 1, result.lines);
    return result;
}

}  // namespace hal
