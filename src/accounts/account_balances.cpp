#include "accounts/account_balances.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "platform/database.h"

namespace hal {

namespace {

// Which columns name the account or the group on each table.
struct Scope {
    const char* opening;  // OpBal
    const char* header;   // File1
    const char* line;     // File2
};
constexpr Scope kAccount{"ActId", "ActId", "ActId"};
constexpr Scope kGroup{"ActGrpId", "GrpId", "GrpId"};

// A condition on File1.DocDate with its values. Dates are stored as ISO
// text; "on or before D" is written "before the day after D", so that a
// stored time of day never drops a document of that day.
struct DateBound {
    QString sql;
    QVariantList values;
};

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

DateBound balanceBound(const QDate& date, const QString& mode) {
    const QString m = mode.toUpper();
    if (m == QLatin1String("OP")) return {QStringLiteral(" AND File1.DocDate < ?"), {iso(date)}};
    if (m == QLatin1String("CL"))
        return {QStringLiteral(" AND File1.DocDate < ?"), {iso(date.addDays(1))}};
    return {};
}

DateBound periodBound(const QDate& from, const QDate& to, int periodMode) {
    if (periodMode == 1)
        return {QStringLiteral(" AND File1.DocDate >= ? AND File1.DocDate < ?"),
                {iso(from), iso(to.addDays(1))}};
    if (periodMode == 2)
        return {QStringLiteral(" AND CAST(substr(File1.DocDate, 6, 2) AS INTEGER) = ?"),
                {from.month()}};
    return {};
}

// Debit and credit sums of one query whose columns are the two sums.
struct Sums {
    double debit = 0.0;
    double credit = 0.0;
};

bool readSums(const QSqlDatabase& cn, const QString& sql, const QVariantList& values, Sums& out,
              WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        st.fail(DbError{-1, q.lastError().text(), cn.connectionName()});
        return false;
    }
    if (q.next()) {
        out.debit += q.value(0).toDouble();  // Null (no rows) reads 0
        out.credit += q.value(1).toDouble();
    }
    return true;
}

// The document sums of the account or group: headers by their own effect,
// then lines by theirs, each dated by its header.
bool documentSums(const Scope& scope, long long id, int newId, int oldId, const DateBound& bound,
                  const QSqlDatabase& cn, Sums& out, WriteResult& st) {
    QVariantList values{id, newId, oldId};
    values += bound.values;
    const QString headers =
        QStringLiteral(
            "SELECT SUM(CASE WHEN ActEffect = '1' THEN DocAmt END) AS DrAmt1, "
            "SUM(CASE WHEN ActEffect = '2' THEN DocAmt END) AS CrAmt1 FROM File1 "
            "WHERE File1.%1 = ? AND File1.NewId = ? AND File1.OldId = ?")
            .arg(QLatin1String(scope.header)) +
        bound.sql;
    const QString lines =
        QStringLiteral(
            "SELECT SUM(CASE WHEN File2.ActEffect = '1' THEN File2.Amt END) AS DrAmt2, "
            "SUM(CASE WHEN File2.ActEffect = '2' THEN File2.Amt END) AS CrAmt2 "
            "FROM File2 JOIN File1 ON File1.File1Id = File2.File1Id "
            "WHERE File2.%1 = ? AND File1.NewId = ? AND File1.OldId = ?")
            .arg(QLatin1String(scope.line)) +
        bound.sql;
    return readSums(cn, headers, values, out, st) && readSums(cn, lines, values, out, st);
}

// Opening amounts of the account or group: their net, or the debit rows and
// the credit rows apart.
bool openingSums(const Scope& scope, long long id, int newId, int oldId, const QSqlDatabase& cn,
                 Sums& out, WriteResult& st) {
    const QString sql = QStringLiteral(
                            "SELECT SUM(CASE WHEN OpAmt >= 0 THEN OpAmt END), "
                            "-SUM(CASE WHEN OpAmt < 0 THEN OpAmt END) AS OpBal FROM OpBal "
                            "WHERE %1 = ? AND NewId = ? AND OldId = ?")
                            .arg(QLatin1String(scope.opening));
    return readSums(cn, sql, {id, newId, oldId}, out, st);
}

Money balance(const Scope& scope, long long id, const QDate& date, const QString& mode,
              const QSqlDatabase& cn, int newId, int oldId, WriteResult& st,
              long long exceptFile1Id = 0) {
    DateBound bound = balanceBound(date, mode);
    if (exceptFile1Id > 0) {
        bound.sql += QStringLiteral(" AND File1.File1Id <> ?");
        bound.values << exceptFile1Id;
    }
    Sums opening, documents;
    if (!openingSums(scope, id, newId, oldId, cn, opening, st) ||
        !documentSums(scope, id, newId, oldId, bound, cn, documents, st))
        return {};
    return Money::fromDouble(opening.debit - opening.credit + documents.debit - documents.credit);
}

Money sideTotal(const Scope& scope, long long id, const QDate& from, const QDate& to,
                const QString& side, const QSqlDatabase& cn, int newId, int oldId, int periodMode,
                const QDate& yearStart, WriteResult& st) {
    const QString s = side.trimmed().toUpper();
    const bool debit = s == QLatin1String("DR");
    if (!debit && s != QLatin1String("CR")) return {};
    Sums opening, documents;
    if (from == yearStart && !openingSums(scope, id, newId, oldId, cn, opening, st)) return {};
    if (!documentSums(scope, id, newId, oldId, periodBound(from, to, periodMode), cn, documents,
                      st))
        return {};
    return Money::fromDouble(debit ? opening.debit + documents.debit
                                   : opening.credit + documents.credit);
}

}  // namespace

Money GetActBal(long long actId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId, WriteResult& st) {
    return balance(kAccount, actId, date, mode, cnDat, newId, oldId, st);
}

Money GetActBalExcept(long long actId, const QDate& date, const QString& mode,
                      const QSqlDatabase& cnDat, int newId, int oldId, long long exceptFile1Id,
                      WriteResult& st) {
    return balance(kAccount, actId, date, mode, cnDat, newId, oldId, st, exceptFile1Id);
}

Money GetGrpBal(long long grpId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId, WriteResult& st) {
    return balance(kGroup, grpId, date, mode, cnDat, newId, oldId, st);
}

Money GetActDrCr(long long actId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart, WriteResult& st) {
    return sideTotal(kAccount, actId, from, to, side, cnDat, newId, oldId, periodMode, yearStart,
                     st);
}

Money GetGrpDrCr(long long grpId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart, WriteResult& st) {
    return sideTotal(kGroup, grpId, from, to, side, cnDat, newId, oldId, periodMode, yearStart, st);
}

Money GetActBal(long long actId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId) {
    WriteResult untold;
    return GetActBal(actId, date, mode, cnDat, newId, oldId, untold);
}

Money GetGrpBal(long long grpId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId) {
    WriteResult untold;
    return GetGrpBal(grpId, date, mode, cnDat, newId, oldId, untold);
}

Money GetActDrCr(long long actId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart) {
    WriteResult untold;
    return GetActDrCr(actId, from, to, side, cnDat, newId, oldId, periodMode, yearStart, untold);
}

Money GetGrpDrCr(long long grpId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart) {
    WriteResult untold;
    return GetGrpDrCr(grpId, from, to, side, cnDat, newId, oldId, periodMode, yearStart, untold);
}

namespace {

// Adds the debit and credit sums of a query whose columns are the account
// and its two sums.
bool addGroupedSums(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                    QHash<long long, Sums>& sums, WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        st.fail(DbError{-1, q.lastError().text(), QStringLiteral("AllAccountSides")});
        return false;
    }
    while (q.next()) {
        Sums& s = sums[q.value(0).toLongLong()];
        s.debit += q.value(1).toDouble();
        s.credit += q.value(2).toDouble();
    }
    return true;
}

}  // namespace

QHash<long long, AccountSides> AllAccountSides(const QSqlDatabase& cnDat, int newId, int oldId,
                                               const QDate& from, const QDate& to,
                                               bool withOpenings, WriteResult& st) {
    QHash<long long, AccountSides> out;
    QHash<long long, Sums> sums;
    if (withOpenings &&
        !addGroupedSums(cnDat,
                        QStringLiteral("SELECT ActId, SUM(CASE WHEN OpAmt >= 0 THEN OpAmt END), "
                                       "-SUM(CASE WHEN OpAmt < 0 THEN OpAmt END) FROM OpBal "
                                       "WHERE NewId = ? AND OldId = ? GROUP BY ActId"),
                        {newId, oldId}, sums, st))
        return out;
    const DateBound bound =
        from.isValid() ? periodBound(from, to, 1) : balanceBound(to, QStringLiteral("CL"));
    QVariantList values{newId, oldId};
    values += bound.values;
    const QString headers =
        QStringLiteral(
            "SELECT File1.ActId, SUM(CASE WHEN ActEffect = '1' THEN DocAmt END), "
            "SUM(CASE WHEN ActEffect = '2' THEN DocAmt END) FROM File1 "
            "WHERE File1.NewId = ? AND File1.OldId = ?") +
        bound.sql + QStringLiteral(" GROUP BY File1.ActId");
    // The headers of the period drive the scan (CROSS JOIN keeps that order):
    // read by account, each line would seek its header at random.
    const QString lines =
        QStringLiteral(
            "SELECT File2.ActId, SUM(CASE WHEN File2.ActEffect = '1' THEN File2.Amt "
            "END), SUM(CASE WHEN File2.ActEffect = '2' THEN File2.Amt END) "
            "FROM File1 CROSS JOIN File2 ON File2.File1Id = File1.File1Id "
            "WHERE File1.NewId = ? AND File1.OldId = ?") +
        bound.sql + QStringLiteral(" GROUP BY File2.ActId");
    if (!addGroupedSums(cnDat, headers, values, sums, st) ||
        !addGroupedSums(cnDat, lines, values, sums, st))
        return out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        out.insert(it.key(), {Money::fromDouble(it->debit), Money::fromDouble(it->credit),
                              Money::fromDouble(it->debit - it->credit)});
    return out;
}

}  // namespace hal
