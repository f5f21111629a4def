#include "stock/wtrate_rebuild.h"

#include <algorithm>
#include <vector>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/raw_rows.h"
#include "stock/net_rate.h"
#include "stock/stock_sums.h"
#include "stock/weighted_rate.h"

namespace hal {

using stock::ProductScope;

namespace {

struct Line {
    qint64 day;  // Julian day
    long long sf1Id, sf2Id;
    int docId;
    int mode;
    long long prdId;
    double qty;
};

// One WTRate row of the rebuild, in the order the replay would add it.
struct DayRow {
    long long prdId;
    qint64 day;
    double balQty = 0.0;
    bool received = false;  // a receipt on the day computes its rate
    double rate = 0.0;
};

struct OrderRate {
    qint64 day;
    double rate;
};

// The day of a stored date ("yyyy-MM-dd", a time after it ignored) as a
// Julian day; -1 for a text that is no date. Lines come in the file's order,
// mostly a day at a time: the last text read is kept.
class DayOfText {
  public:
    qint64 of(QLatin1StringView stored) {
        const QLatin1StringView text = stored.left(10);
        if (text == QLatin1StringView(last_)) return lastDay_;
        last_ = QByteArray(text.data(), text.size());
        lastDay_ = parse(text);
        return lastDay_;
    }

  private:
    static qint64 parse(QLatin1StringView t) {
        if (t.size() != 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return -1;
        int parts[3] = {0, 0, 0};
        const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
        for (int p = 0; p < 3; ++p)
            for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
                const char c = t[i].toLatin1();
                if (c < '0' || c > '9') return -1;
                parts[p] = parts[p] * 10 + (c - '0');
            }
        const QDate date(parts[0], parts[1], parts[2]);
        return date.isValid() ? date.toJulianDay() : -1;
    }

    QByteArray last_;
    qint64 lastDay_ = -1;
};

// A product's day as one key.
long long keyOf(long long prdId, qint64 day) {
    return prdId * 10000000LL + day;
}

// Everything the rates are computed from besides the lines themselves.
struct Figures {
    QHash<long long, double> opening;      // opening quantity by product
    QHash<long long, double> openingRate;  // rate of the first opening row
    QHash<long long, double> net;          // main receipts less issues, by product and day
    QHash<long long, double> received;     // "REC" receipts, by product and day
    QHash<long long, std::vector<OrderRate>> orders;  // by product, oldest first
};

// The day sums that the stock routines would read for each day: the store
// stock's movements from the year start, and the day's receipts.
void foldLines(const YearContext& s, const std::vector<Line>& lines, Figures* f) {
    const stock::KindSigns main(stock::mainKinds());
    stock::KindList rec;
    stock::movementCategory(QStringLiteral("REC"), &rec);
    const stock::KindSigns received(stock::KindLists{rec, {}});
    const qint64 yearStart = s.dtFinYrFr.toJulianDay();
    for (const Line& l : lines) {
        const long long key = keyOf(l.prdId, l.day);
        if (const int sign = main.of(l.docId); sign != 0 && l.day >= yearStart)
            f->net[key] += sign * l.qty;
        if (received.of(l.docId) > 0) f->received[key] += l.qty;
    }
}

bool readFigures(const YearContext& s, Figures* f, WriteResult& out) {
    const stock::Sums opening = stock::openingSums(
        s.cnDat, stock::Quantity::Stock, ProductScope::all(), s.intSelNewId, s.intSelOldId);
    if (opening.error) {
        out.fail(*opening.error);
        return false;
    }
    f->opening = opening.byProduct;

    f->openingRate = openingStockRates(s, out);
    if (!out) return false;

    // Each order's first line of a product gives the product's rate on it.
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral("SELECT D.PrdId, O.SPOrdId, substr(O.DocDate, 1, 10), D.Rate, "
                                "D.EDRate, O.ETRate, O.PackChrgRate, O.LessOthRate, O.STaxRate "
                                "FROM SPOrd O JOIN SPOrdDet D ON D.SPOrdId = O.SPOrdId "
                                "WHERE O.NewId = ? AND O.OldId = ? AND O.DocId IN (2, 5) "
                                "ORDER BY D.PrdId, O.DocDate, O.SPOrdId, D.SrNo, D.SPOrdDetId"),
                 {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        out.fail(DbError::from(q.lastError(), s.cnDat));
        return false;
    }
    long long lastPrd = -1, lastOrder = -1;
    while (q.next()) {
        const long long prd = q.value(0).toLongLong(), order = q.value(1).toLongLong();
        if (prd == lastPrd && order == lastOrder) continue;
        lastPrd = prd;
        lastOrder = order;
        const QDate date = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        if (!date.isValid()) continue;  // an order without a date is never the latest
        const OrderRates rates{ZTISNullNum(q.value(5)), ZTISNullNum(q.value(6)),
                               ZTISNullNum(q.value(7)), ZTISNullNum(q.value(8))};
        f->orders[prd].push_back(
            {date.toJulianDay(),
             rateBasedUnitRate(ZTISNullNum(q.value(3)), ZTISNullNum(q.value(4)), rates)});
    }
    return true;
}

// The net rate of the product's latest order dated on or before the day.
double orderRateOn(const Figures& f, long long prdId, qint64 day) {
    const auto it = f.orders.constFind(prdId);
    if (it == f.orders.cend()) return 0.0;
    const std::vector<OrderRate>& orders = *it;
    const auto after = std::upper_bound(orders.begin(), orders.end(), day,
                                        [](qint64 d, const OrderRate& o) { return d < o.day; });
    return after == orders.begin() ? 0.0 : std::prev(after)->rate;
}

// The rates of the rows, product by product and day by day, as the replay
// computes them: each day from the rate of the product's latest earlier row.
void computeRates(const Figures& f, std::vector<DayRow>& rows) {
    // The days of each product with movements, in order, for its running stock.
    QHash<long long, std::vector<std::pair<qint64, double>>> movedDays;
    for (auto it = f.net.cbegin(); it != f.net.cend(); ++it)
        movedDays[it.key() / 10000000LL].push_back({it.key() % 10000000LL, it.value()});
    for (auto& days : movedDays) std::sort(days.begin(), days.end());

    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(rows[a].prdId, rows[a].day) < std::tie(rows[b].prdId, rows[b].day);
    });
    long long prd = -1;
    // The rate of the product's previous day; none before its first.
    bool hasPrevious = false;
    double previous = 0.0;
    double moved = 0.0;  // the product's movements from the year start before the day
    const std::vector<std::pair<qint64, double>>* days = nullptr;
    std::size_t next = 0;
    static const std::vector<std::pair<qint64, double>> kNone;
    for (std::size_t i : order) {
        DayRow& row = rows[i];
        if (row.prdId != prd) {
            prd = row.prdId;
            hasPrevious = false;
            moved = 0.0;
            const auto it = movedDays.constFind(prd);
            days = it == movedDays.cend() ? &kNone : &*it;
            next = 0;
        }
        for (; next < days->size() && (*days)[next].first < row.day; ++next)
            moved += (*days)[next].second;
        const double prevRate = hasPrevious ? previous : f.openingRate.value(prd);
        if (row.received) {
            const double openQty = f.opening.value(prd) + moved;
            const double recQty = f.received.value(keyOf(prd, row.day));
            const double qty = openQty + recQty;
            row.rate = qty != 0.0
                           ? (openQty * prevRate + recQty * orderRateOn(f, prd, row.day)) / qty
                           : 0.0;
        } else {
            row.rate = prevRate;
        }
        previous = row.rate;
        hasPrevious = true;
    }
}

// The table's indexes as the file declares them, taken off for a bulk write
// and put back after it: built once over the written rows, an index is
// sorted far faster than it takes half a million inserts in another order.
class IndexesSetAside {
  public:
    IndexesSetAside(const QSqlDatabase& db, const QString& table) : db_(db) {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = "
                                              "'index' AND tbl_name = ? AND sql IS NOT NULL"),
                               {table});
        if (!q.isActive()) {
            error_ = q.lastError();
            return;
        }
        while (q.next()) indexes_.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto& [name, sql] : indexes_)
            if (!execSql(db, QStringLiteral("DROP INDEX ") + quotedName(name), {}, &error_)) return;
    }
    bool failed() const { return error_.isValid(); }
    const QSqlError& error() const { return error_; }
    // Builds them again; false (with the reason) when one cannot be built.
    bool restore() {
        for (const auto& [name, sql] : indexes_)
            if (!execSql(db_, sql, {}, &error_)) return false;
        return true;
    }

  private:
    static QString quotedName(QString name) {
        return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    }
    QSqlDatabase db_;
    QList<std::pair<QString, QString>> indexes_;
    QSqlError error_;
};

bool writeRows(const YearContext& s, const std::vector<DayRow>& rows, WriteResult& out) {
    IndexesSetAside indexes(s.cnDat, QStringLiteral("WTRate"));
    if (indexes.failed()) {
        out.fail(DbError::from(indexes.error(), s.cnDat));
        return false;
    }
    QSqlError deleteError;
    if (!execSql(s.cnDat, QStringLiteral("DELETE FROM WTRate WHERE NewId = ?"), {s.intSelNewId},
                 &deleteError)) {
        out.fail(DbError::from(deleteError, s.cnDat));
        return false;
    }
    QSqlQuery next =
        runQuery(s.cnDat, QStringLiteral("SELECT coalesce(max(WTRId), 0) FROM WTRate"));
    if (!next.isActive() || !next.next()) {
        out.fail(DbError::from(next.lastError(), s.cnDat));
        return false;
    }
    long long id = next.value(0).toLongLong();
    // The year's rows go into three indexes at once: a cache that holds
    // them saves reading their pages again and again. As it was afterwards.
    QSqlQuery cache = runQuery(s.cnDat, QStringLiteral("PRAGMA cache_size"));
    const QVariant cacheSize = cache.next() ? cache.value(0) : QVariant();
    execSql(s.cnDat, QStringLiteral("PRAGMA cache_size = -131072"));
    struct Restore {
        const QSqlDatabase& db;
        QVariant size;
        ~Restore() {
            if (size.isValid())
                execSql(db, QStringLiteral("PRAGMA cache_size = %1").arg(size.toLongLong()));
        }
    } restore{s.cnDat, cacheSize};
    // One statement, checked and prepared once, for every row.
    RowWriter w(s.cnDat);
    WriteResult st;
    const QString insert =
        w.insertSql(QStringLiteral("WTRate"),
                    {QStringLiteral("WTRId"), QStringLiteral("NewId"), QStringLiteral("WTDate"),
                     QStringLiteral("PrdId"), QStringLiteral("BalQty"), QStringLiteral("WTRate")},
                    st);
    for (const DayRow& row : rows) {
        if (!st) break;
        w.exec(insert,
               {++id, s.intSelNewId, stock::isoDate(QDate::fromJulianDay(row.day)), row.prdId,
                row.balQty, row.rate},
               st);
    }
    if (!st) {
        out.fail(st.error);
        return false;
    }
    if (indexes.restore()) return true;
    out.fail(DbError::from(indexes.error(), s.cnDat));
    return false;
}

}  // namespace

QHash<int, int> replayModes(const QSqlDatabase& cnDatSet, WriteResult& st) {
    // The first row of a kind decides, unless a later one is its document row.
    struct Choice {
        int mode;
        bool document;
    };
    QHash<int, Choice> chosen;
    QSqlQuery q = runQuery(cnDatSet, QStringLiteral("SELECT DocId, DocStkType, ERPDocType FROM "
                                                    "DocIdDef ORDER BY rowid"));
    if (!q.isActive()) st.fail(DbError::from(q.lastError(), cnDatSet));
    while (q.next()) {
        const int kind = q.value(0).toInt();
        const bool document = q.value(2).toString().trimmed() == QLatin1String("1");
        const QString type = q.value(1).toString().trimmed().toUpper();
        const int mode = type == QLatin1String("IN")    ? kWTReceipt
                         : type == QLatin1String("OUT") ? kWTIssue
                                                        : 0;
        const auto it = chosen.constFind(kind);
        if (it == chosen.cend() || (document && !it->document))
            chosen.insert(kind, {mode, document});
    }
    QHash<int, int> modes;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        if (it->mode != 0) modes.insert(it.key(), it->mode);
    return modes;
}

WTRateRebuild RecalculateWTRates(const YearContext& s, const RebuildProgress& progress) {
    WTRateRebuild result;
    auto fail = [&](const DbError& e) {
        result.outcome = WTRateRebuild::Outcome::Failed;
        result.status.fail(e);
        return result;
    };
    Transaction t(s.cnDat);
    if (!t.active()) return fail(t.error());

    WriteResult read;
    const QHash<int, int> modes = replayModes(s.cnDatSet, read);
    if (!read) return fail(read.error);

    // Read in the file's order and put in the replay's order here: by day,
    // and within a day by stock header and line.
    // A year's lines: stepped straight through SQLite (see RawRows).
    RawRows q(
        s.cnDat,
        QStringLiteral("SELECT H.DocDate, H.DocId, L.PrdId, L.Qty, H.SF1Id, L.SF2Id FROM SF2 L "
                       "CROSS JOIN SF1 H ON H.SF1Id = L.SF1Id WHERE H.NewId = ? AND "
                       "H.OldId = ?"),
        {s.intSelNewId, s.intSelOldId});
    std::vector<Line> lines;
    DayOfText days;
    while (q.next()) {
        const int docId = int(q.int64(1));
        const qint64 day = days.of(q.latin1(0));
        if (day < 0) {
            DbError bad;
            bad.description =
                QStringLiteral("A stock line of document kind %1 has no valid date.").arg(docId);
            bad.source = s.cnDat.connectionName();
            return fail(bad);
        }
        lines.push_back(
            {day, q.int64(4), q.int64(5), docId, modes.value(docId), q.int64(2), q.real(3)});
    }
    if (!q.ok()) return fail(q.error());
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.day, a.sf1Id, a.sf2Id) < std::tie(b.day, b.sf1Id, b.sf2Id);
    });
    result.lines = static_cast<long long>(lines.size());
    if (lines.empty()) return result;

    // The rows in the order the replay adds them, with the day's quantities.
    std::vector<DayRow> rows;
    QHash<long long, std::size_t> rowOf;
    long long done = 0;
    for (const Line& l : lines) {
        if (l.mode != 0) {
            const long long key = keyOf(l.prdId, l.day);
            auto it = rowOf.constFind(key);
            if (it == rowOf.cend()) {
                it = rowOf.insert(key, rows.size());
                rows.push_back({l.prdId, l.day});
            }
            DayRow& row = rows[*it];
            row.balQty += l.mode == kWTReceipt ? l.qty : -l.qty;
            row.received = row.received || l.mode == kWTReceipt;
        }
        if (progress) progress(++done, result.lines);
    }

    Figures figures;
    if (!readFigures(s, &figures, read)) return fail(read.error);
    foldLines(s, lines, &figures);
    computeRates(figures, rows);
    if (!writeRows(s, rows, read)) return fail(read.error);
    if (!t.commit()) return fail(t.error());
    result.outcome = WTRateRebuild::Outcome::Rebuilt;
    if (progress) progress(result.lines + 1, result.lines);
    return result;
}

}  // namespace hal
