#include "stock/weighted_rate.h"

#include <sqlite3.h>

#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "stock/movement_qty.h"
#include "stock/net_rate.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {
namespace {

const QString kUpdatingRatesLabel = QStringLiteral("(Updating rates) ");

bool isFailure(const DbError& e) {
    return e.number != 0 || !e.description.isEmpty();
}

// One unit of work on a connection: a savepoint inside the transaction the
// caller holds there, else a transaction of its own.
class WriteUnit {
  public:
    explicit WriteUnit(const QSqlDatabase& db) : db_(db) {
        sqlite3* handle = sqliteHandle(db);
        if (handle && sqlite3_get_autocommit(handle) == 0) {
            QSqlError e;
            active_ = execSql(db_, QStringLiteral("SAVEPOINT wtrate_update"), {}, &e);
            if (!active_) error_ = DbError::from(e, db_);
            savepoint_ = true;
            return;
        }
        own_.emplace(db);
        active_ = own_->active();
        if (!active_) error_ = own_->error();
    }
    ~WriteUnit() { rollback(); }

    bool active() const { return active_; }
    const DbError& error() const { return error_; }

    bool commit() {
        if (!active_) return false;
        active_ = false;
        if (!savepoint_) {
            if (own_->commit()) return true;
            error_ = own_->error();
            return false;
        }
        QSqlError e;
        if (execSql(db_, QStringLiteral("RELEASE wtrate_update"), {}, &e)) return true;
        error_ = DbError::from(e, db_);
        return false;
    }

    void rollback() {
        if (!active_) return;
        active_ = false;
        if (!savepoint_) {
            own_->rollback();
            return;
        }
        execSql(db_, QStringLiteral("ROLLBACK TO wtrate_update"));
        execSql(db_, QStringLiteral("RELEASE wtrate_update"));
    }

  private:
    QSqlDatabase db_;
    std::optional<Transaction> own_;
    bool savepoint_ = false;
    bool active_ = false;
    DbError error_;
};

WriteResult failure(const DbError& e) {
    WriteResult st;
    st.ok = false;
    st.error = e;
    st.refusal = stock::labelledText(kUpdatingRatesLabel, e);
    return st;
}

// The rate of the product's latest row before the day; nothing when it has none.
std::optional<double> previousRate(const Session& s, long long prdId, const QString& day,
                                   std::optional<DbError>* error) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT WTRate FROM WTRate WHERE NewId = ? AND PrdId = ? "
                                          "AND WTDate < ? ORDER BY WTDate DESC, WTRId DESC "
                                          "LIMIT 1"),
                           {s.intSelNewId, prdId, day});
    if (!q.isActive()) {
        *error = DbError::from(q.lastError(), s.cnDat);
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return ZTISNullNum(q.value(0));
}

// The rate a day starts from: the latest earlier day's, or the opening-stock rate.
double startingRate(const Session& s, long long prdId, const QString& day,
                    std::optional<DbError>* error) {
    const std::optional<double> previous = previousRate(s, prdId, day, error);
    if (previous || *error) return previous.value_or(0.0);
    DbError e;
    const double rate = GetOpStkRate(s, prdId, &e);
    if (isFailure(e)) *error = e;
    return rate;
}

// The day's rate after a receipt.
double receiptRate(const Session& s, long long prdId, const QDate& date, const QString& day,
                   std::optional<DbError>* error) {
    const double prevRate = startingRate(s, prdId, day, error);
    if (*error) return 0.0;
    const double openQty = storeStockBefore(s, date, prdId, s.cnDat, error);
    if (*error) return 0.0;
    DbError e;
    const double recQty = GetMovementQty(date, date, prdId, s.cnDat, QStringLiteral("REC"),
                                         s.intSelNewId, s.intSelOldId, &e);
    const double recRate = GetLastOrdNetRate(s, prdId, date, &e);
    if (isFailure(e)) {
        *error = e;
        return 0.0;
    }
    const double qty = openQty + recQty;
    return qty != 0.0 ? (openQty * prevRate + recQty * recRate) / qty : 0.0;
}

}  // namespace

WriteResult UpdateWTRate(const Session& s, const QDate& wtDate, long long prdId, int mode,
                         double qty) {
    WriteUnit unit(s.cnDat);
    if (!unit.active()) return failure(unit.error());
    const QString day = stock::isoDate(wtDate);
    auto dbFailure = [&](const QSqlQuery& q) { return failure(DbError::from(q.lastError(), s.cnDat)); };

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
    std::optional<DbError> error;
    switch (mode) {
        case kWTReceipt:
            balQty += qty;
            rate = receiptRate(s, prdId, wtDate, day, &error);
            break;
        case kWTIssue:
            balQty -= qty;
            // A day whose receipts set its rate keeps it.
            if (!exists) rate = startingRate(s, prdId, day, &error);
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
    if (error) return failure(*error);

    QSqlError e;
    bool written;
    if (exists) {
        written = execSql(s.cnDat,
                          QStringLiteral("UPDATE WTRate SET BalQty = ?, WTRate = ? WHERE WTRId = ?"),
                          {balQty, rate, id}, &e);
    } else {
        QSqlQuery next = runQuery(
            s.cnDat, QStringLiteral("SELECT coalesce(max(WTRId), 0) + 1 FROM WTRate"));
        if (!next.isActive() || !next.next()) return dbFailure(next);
        id = next.value(0).toLongLong();
        written = execSql(s.cnDat,
                          QStringLiteral("INSERT INTO WTRate (WTRId, NewId, WTDate, PrdId, BalQty, "
                                         "WTRate) VALUES (?, ?, ?, ?, ?, ?)"),
                          {id, s.intSelNewId, day, prdId, balQty, rate}, &e);
    }
    if (!written) return failure(DbError::from(e, s.cnDat));
    if (!unit.commit()) return failure(unit.error());
    return {};
}

double GetOpStkRate(const Session& s, long long prdId, DbError* error) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT Rate FROM OpStk WHERE NewId = ? AND OldId = ? "
                                          "AND PrdId = ? ORDER BY OpStkId LIMIT 1"),
                           {s.intSelNewId, s.intSelOldId, prdId});
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), s.cnDat);
        return 0.0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0.0;
}

double GetLastOrdNetRate(const Session& s, long long prdId, const QDate& date, DbError* error) {
    const long long order =
        latestOrderId(s.cnDat, s.intSelNewId, s.intSelOldId, prdId, date, error);
    return order == 0 ? 0.0
                      : GetNetPrdRate(order, prdId, s.cnDat, s.intSelNewId, s.intSelOldId,
                                      kNetRateOrder, kRateBased, error);
}

double weightedRateOn(const Session& s, long long prdId, const QDate& date, DbError* error) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT WTRate FROM WTRate WHERE PrdId = ? AND NewId = ? "
                                          "AND WTDate < ? ORDER BY WTDate DESC, WTRId DESC "
                                          "LIMIT 1"),
                           {prdId, s.intSelNewId, stock::isoDate(date.addDays(1))});
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), s.cnDat);
        return 0.0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0.0;
}

}  // namespace hal
