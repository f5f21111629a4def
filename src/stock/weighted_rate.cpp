#include "stock/weighted_rate.h"

#include <optional>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/write_unit.h"
#include "stock/movement_qty.h"
#include "stock/net_rate.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {
namespace {

const QString kUpdatingRatesLabel = QStringLiteral("(Updating rates) ");

WriteResult failure(const DbError& e) {
    WriteResult st;
    st.ok = false;
    st.error = e;
    st.refusal = stock::labelledText(kUpdatingRatesLabel, e);
    return st;
}

// The rate of the product's latest row before the day; nothing when it has none.
std::optional<double> previousRate(const YearContext& s, long long prdId, const QString& day,
                                   WriteResult& read) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT WTRate FROM WTRate WHERE NewId = ? AND PrdId = ? "
                                          "AND WTDate < ? ORDER BY WTDate DESC, WTRId DESC "
                                          "LIMIT 1"),
                           {s.intSelNewId, prdId, day});
    if (!q.isActive()) {
        read.fail(DbError::from(q.lastError(), s.cnDat));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return ZTISNullNum(q.value(0));
}

// The rate a day starts from: the latest earlier day's, or the opening-stock rate.
double startingRate(const YearContext& s, long long prdId, const QString& day, WriteResult& read) {
    const std::optional<double> previous = previousRate(s, prdId, day, read);
    if (previous || !read) return previous.value_or(0.0);
    return GetOpStkRate(s, prdId, read);
}

// The day's rate after a receipt.
double receiptRate(const YearContext& s, long long prdId, const QDate& date, const QString& day,
                   WriteResult& read) {
    const double prevRate = startingRate(s, prdId, day, read);
    if (!read) return 0.0;
    // The order's rate is read before the quantities: when it and the
    // starting rate are both 0 the average is 0 whatever the quantities (a
    // negative zero is stored as 0), and the stock before the day, a walk
    // over the product's lines of the year, is not read. A failed order read
    // still comes after the quantities' failures, as they are read first.
    WriteResult orderRead;
    const double recRate = GetLastOrdNetRate(s, prdId, date, orderRead);
    if (orderRead && prevRate == 0.0 && recRate == 0.0) return 0.0;
    const double openQty = storeStockBefore(s, date, prdId, s.cnDat, read);
    if (!read) return 0.0;
    const double recQty = GetMovementQty(date, date, prdId, s.cnDat, QStringLiteral("REC"),
                                         s.intSelNewId, s.intSelOldId, read);
    read.take(orderRead);
    if (!read) return 0.0;
    const double qty = openQty + recQty;
    return qty != 0.0 ? (openQty * prevRate + recQty * recRate) / qty : 0.0;
}

}  // namespace

WriteResult UpdateWTRate(const YearContext& s, const QDate& wtDate, long long prdId, int mode,
                         double qty) {
    WriteUnit unit(s.cnDat, QStringLiteral("wtrate_update"));
    if (!unit.active()) return failure(unit.error());
    const QString day = stock::isoDate(wtDate);
    auto dbFailure = [&](const QSqlQuery& q) {
        return failure(DbError::from(q.lastError(), s.cnDat));
    };

    QSqlQuery row = runQuery(s.cnDat,
                             QStringLiteral("SELECT WTRId, BalQty, WTRate FROM WTRate WHERE "
                                            "NewId = ? AND PrdId = ? AND WTDate = ?"),
                             {s.intSelNewId, prdId, day});
    if (!row.isActive()) return dbFailure(row);
    const bool exists = row.next();
    if (!exists && (mode == kWTReverseReceipt || mode == kWTReverseIssue)) return {};

    long long id = exists ? row.value(0).toLongLong() : 0;
    double balQty = exists ? ZTISNullNum(row.value(1)) : 0.0;
    QVariant rate = exists ? row.value(2) : QVariant();
    WriteResult read;  // the rate's reads: the first failure
    switch (mode) {
        case kWTReceipt:
            balQty += qty;
            rate = receiptRate(s, prdId, wtDate, day, read);
            break;
        case kWTIssue:
            balQty -= qty;
            // A day whose receipts set its rate keeps it.
            if (!exists) rate = startingRate(s, prdId, day, read);
            break;
        case kWTReverseReceipt:
            balQty -= qty;
            break;
        case kWTReverseIssue:
            balQty += qty;
            break;
        default: {
            DbError e;
            e.description = QStringLiteral("Unknown mode %1.").arg(mode);
            e.source = s.cnDat.connectionName();
            return failure(e);
        }
    }
    if (!read) return failure(read.error);

    WriteResult st;
    {
        RowWriter w(s.cnDat);
        const RowValues values =
            RowValues().set(QStringLiteral("BalQty"), balQty).set(QStringLiteral("WTRate"), rate);
        if (exists) {
            w.updateRow(QStringLiteral("WTRate"), QStringLiteral("WTRId"), id, values, st);
        } else {
            const auto next = w.firstRow(
                QStringLiteral("SELECT coalesce(max(WTRId), 0) + 1 FROM WTRate"), {}, st);
            if (next) id = next->value(0).toLongLong();
            RowValues row = values;
            row.set(QStringLiteral("WTRId"), id)
                .set(QStringLiteral("NewId"), s.intSelNewId)
                .set(QStringLiteral("WTDate"), day)
                .set(QStringLiteral("PrdId"), prdId);
            if (st) w.insertRow(QStringLiteral("WTRate"), row, st);
        }
    }
    if (!st) return failure(st.error);
    if (!unit.commit()) return failure(unit.error());
    return {};
}

double GetOpStkRate(const YearContext& s, long long prdId, WriteResult& st) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT Rate FROM OpStk WHERE NewId = ? AND OldId = ? "
                                          "AND PrdId = ? ORDER BY OpStkId LIMIT 1"),
                           {s.intSelNewId, s.intSelOldId, prdId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return 0.0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0.0;
}

namespace {

// The rate of each product's first row of a table of opening rates: all its
// rows, or only those of the opening-stock kinds.
QHash<long long, double> firstRatesOf(const YearContext& s, const QString& sql, WriteResult& st) {
    QHash<long long, double> rates;
    QSqlQuery q = runQuery(s.cnDat, sql, {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return rates;
    }
    while (q.next()) {
        const long long prdId = q.value(0).toLongLong();
        if (!rates.contains(prdId)) rates.insert(prdId, ZTISNullNum(q.value(1)));
    }
    return rates;
}

}  // namespace

QHash<long long, double> openingStockRates(const YearContext& s, WriteResult& st) {
    // In key order: a product's first row is the one its rate comes from.
    return firstRatesOf(s,
                        QStringLiteral("SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND "
                                       "OldId = ? ORDER BY OpStkId"),
                        st);
}

QHash<long long, double> openingKindRates(const YearContext& s, OpeningRateTable table,
                                          WriteResult& st) {
    // Table names from this list only; OpStkPrdNo has no key, its rows come
    // in the order they were written.
    const QString sql =
        table == OpeningRateTable::ProductNumbers
            ? QStringLiteral(
                  "SELECT PrdId, Rate FROM OpStkPrdNo WHERE NewId = ? AND OldId = ? "
                  "AND DocId IN (84, 85, 98, 99) ORDER BY rowid")
            : QStringLiteral(
                  "SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND OldId = ? "
                  "AND DocId IN (84, 85, 98, 99) ORDER BY OpStkId");
    return firstRatesOf(s, sql, st);
}

double GetLastOrdNetRate(const YearContext& s, long long prdId, const QDate& date,
                         WriteResult& st) {
    const long long order = latestOrderId(s.cnDat, s.intSelNewId, s.intSelOldId, prdId, date, st);
    return order == 0 ? 0.0
                      : GetNetPrdRate(order, prdId, s.cnDat, s.intSelNewId, s.intSelOldId,
                                      kNetRateOrder, kRateBased, st);
}

double weightedRateOn(const YearContext& s, long long prdId, const QDate& date) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT WTRate FROM WTRate WHERE PrdId = ? AND NewId = ? "
                                          "AND WTDate < ? ORDER BY WTDate DESC, WTRId DESC "
                                          "LIMIT 1"),
                           {prdId, s.intSelNewId, stock::isoDate(date.addDays(1))});
    if (!q.isActive()) return 0.0;
    return q.next() ? ZTISNullNum(q.value(0)) : 0.0;
}

}  // namespace hal
