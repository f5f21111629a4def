#include "stock/older_trade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

#include "core/query.h"
#include "core/query_number.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

QString tradeDay(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

bool failWith(WriteResult& st, const QString& description) {
    st.fail(DbError{-1, description, QStringLiteral("OlderTrade")});
    return false;
}

// A condition on a status column with its values; false for a choice
// outside 1 to 5.
bool statusCondition(int choice, const QString& column, QString* sql, QVariantList* values,
                     WriteResult& st) {
    if (choice >= 1 && choice <= 3) {
        *sql += QStringLiteral(" And ") + column + QStringLiteral(" = ?");
        *values << choice;
        return true;
    }
    if (choice == kOldStatusOneAndThree) {
        *sql += QStringLiteral(" And ") + column + QStringLiteral(" In (1, 3)");
        return true;
    }
    if (choice == kOldStatusAll) return true;
    return failWith(st, QStringLiteral("No such status choice: %1").arg(choice));
}

// The product column's condition for the list of ids (none: the id 0).
void productListCondition(const QString& column, const QString& ids, QString* sql,
                          QVariantList* values) {
    QString marks;
    if (!BindNumberList(ids, &marks, values) || marks.isEmpty()) {
        marks = QStringLiteral("?");
        *values << 0;
    }
    *sql +=
        QStringLiteral(" And ") + column + QStringLiteral(" In (") + marks + QStringLiteral(")");
}

// The product condition of a scope; false for a scope outside 1 to 3 or a
// failed product list.
bool scopeCondition(int scope, long long id, const QSqlDatabase& cnMst, const QString& column,
                    QString* sql, QVariantList* values, WriteResult& st) {
    if (scope == kOldScopeProduct) {
        *sql += QStringLiteral(" And ") + column + QStringLiteral(" = ?");
        *values << id;
        return true;
    }
    if (scope != kOldScopeCategory && scope != kOldScopeGroup)
        return failWith(st, QStringLiteral("No such scope: %1").arg(scope));
    WriteResult listRead;
    const QString ids = GetPrdIdList(scope, id, cnMst, listRead);
    if (!listRead) {
        st.fail(listRead.error);
        return false;
    }
    productListCondition(column, ids, sql, values);
    return true;
}

// The column of a measure; empty for another.
QString measureColumn(int measure, const QString& gross) {
    switch (measure) {
        case kOldGrossWeight:
            return gross;
        case kOldNetWeight:
            return QStringLiteral("PrdNWt");
        case kOldPieces:
            return QStringLiteral("PrdPcs");
        default:
            return QString();
    }
}

// The measure moved by the codes over the products of the scope, dated up
// to `to` and, when `from` is valid, from `from` on.
double movedWt(int scope, long long id, const QDate& from, const QDate& to,
               const QSqlDatabase& cnYear, const QSqlDatabase& cnMst, int statusChoice, int measure,
               const QString& company, const QString& codes, WriteResult& st) {
    QString sql;
    QVariantList values;
    if (!scopeCondition(scope, id, cnMst, QStringLiteral("Trn1Det.PrdId"), &sql, &values, st) ||
        !statusCondition(statusChoice, QStringLiteral("Trn1.SttsId"), &sql, &values, st))
        return 0;
    const QString column = measureColumn(measure, QStringLiteral("PrdWt"));
    if (column.isEmpty()) return 0;
    values << company.trimmed();
    QString codeMarks;
    BindNumberList(codes, &codeMarks, &values);  // the fixed code lists
    sql += QStringLiteral(" And Trim(Trn1.NewId) = ? And Trn1.TrnCode In (") + codeMarks +
           QStringLiteral(") And Format(Trn1.DocDate, 'yyyyMMdd') <= ?");
    values << tradeDay(to);
    if (from.isValid()) {
        sql += QStringLiteral(" And Format(Trn1.DocDate, 'yyyyMMdd') >= ?");
        values << tradeDay(from);
    }
    return QueryNumber(
        cnYear,
        QStringLiteral("Select Sum(Trn1Det.") + column +
            QStringLiteral(") from Trn1, Trn1Det where Trn1.Trn1Id = Trn1Det.Trn1Id") + sql,
        values, st);
}

// The opening measure of Trn4 under the condition (" And ...") and status.
double openingWt(const QSqlDatabase& cn, QString sql, QVariantList values, int statusChoice,
                 int measure, WriteResult& st) {
    if (!statusCondition(statusChoice, QStringLiteral("SttsId"), &sql, &values, st)) return 0;
    const QString column = measureColumn(measure, QStringLiteral("PrdGWt"));
    if (column.isEmpty()) return 0;
    return QueryNumber(
        cn,
        QStringLiteral("Select Sum(") + column + QStringLiteral(") from Trn4 where 1 = 1") + sql,
        values, st);
}

// The series in force: its id, or nothing (st failed with the reason).
std::optional<long long> seriesInForce(const YearContext& session, int trnCode, const QDate& date,
                                       WriteResult& st) {
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select BillNoId from TblNo where TrnCode = ? and "
                                          "Format(StDate, 'yyyyMMdd') <= ? order by StDate desc, "
                                          "rowid desc limit 1"),
                           {trnCode, tradeDay(date)});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), session.cnMst));
        return std::nullopt;
    }
    if (!q.next()) {
        st.fail(UserMessage{kNoBillSeriesMessage, kTitleValidation, MsgIcon::Information});
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

}  // namespace

QString GetPrdIdList(int kind, long long id, const QSqlDatabase& cnMst, WriteResult& st) {
    QString sql;
    if (kind == kOldScopeCategory)
        sql = QStringLiteral(
            "Select PrdMst.PrdId from PrdMst, PrdCat where PrdMst.PrdCatId = "
            "PrdCat.PrdCatId and PrdCat.PrdCatId = ?");
    else if (kind == kOldScopeGroup)
        sql = QStringLiteral(
            "Select PrdMst.PrdId from PrdMst, PrdGrp where PrdMst.PrdGrpId = "
            "PrdGrp.PrdGrpId and PrdGrp.PrdGrpId = ?");
    else {
        failWith(st, QStringLiteral("No such product list: %1").arg(kind));
        return QString();
    }
    QSqlQuery q = runQuery(cnMst, sql, {id});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnMst));
        return QString();
    }
    QStringList ids;
    while (q.next()) ids << q.value(0).toString();
    return ids.join(QLatin1Char(','));
}

double GetPrdInwardWt(int scope, long long id, const QDate& from, const QDate& to,
                      const QSqlDatabase& cnYear, const QSqlDatabase& cnMst, int statusChoice,
                      int measure, const QString& company, WriteResult& st) {
    return movedWt(scope, id, from, to, cnYear, cnMst, statusChoice, measure, company,
                   kOldInwardCodes, st);
}

double GetPrdOutwardWt(int scope, long long id, const QDate& from, const QDate& to,
                       const QSqlDatabase& cnYear, const QSqlDatabase& cnMst, int statusChoice,
                       int measure, const QString& company, WriteResult& st) {
    return movedWt(scope, id, from, to, cnYear, cnMst, statusChoice, measure, company,
                   kOldOutwardCodes, st);
}

double GetPrdOpeningWt(long long prdId, const QSqlDatabase& cn, int statusChoice, int measure,
                       const QString& company, WriteResult& st) {
    return openingWt(cn, QStringLiteral(" And PrdId = ? And Trim(NewId) = ?"),
                     {prdId, company.trimmed()}, statusChoice, measure, st);
}

double GetPrdListOpeningWt(const QString& prdIds, const QSqlDatabase& cn, int statusChoice,
                           int measure, int companyId, WriteResult& st) {
    QString sql = QStringLiteral(" And Trim(NewId) = ?");
    QVariantList values{QString::number(companyId)};
    productListCondition(QStringLiteral("PrdId"), prdIds, &sql, &values);
    return openingWt(cn, sql, values, statusChoice, measure, st);
}

double GetPrdClosingWt(int scope, long long id, const QDate& asOn, const QSqlDatabase& cnYear,
                       const QSqlDatabase& cnMst, int statusChoice, int measure,
                       const QString& company, WriteResult& st) {
    WriteResult e;
    double opening = 0;
    if (scope == kOldScopeProduct) {
        opening = GetPrdOpeningWt(id, cnYear, statusChoice, measure, company, e);
    } else if (scope == kOldScopeCategory || scope == kOldScopeGroup) {
        const QString ids = GetPrdIdList(scope, id, cnMst, e);
        if (e)
            opening = GetPrdListOpeningWt(ids, cnYear, statusChoice, measure,
                                          company.trimmed().toInt(), e);
    } else {
        failWith(e, QStringLiteral("No such scope: %1").arg(scope));
    }
    const double in = e ? movedWt(scope, id, {}, asOn, cnYear, cnMst, statusChoice, measure,
                                  company, kOldInwardCodes, e)
                        : 0;
    const double out = e ? movedWt(scope, id, {}, asOn, cnYear, cnMst, statusChoice, measure,
                                   company, kOldOutwardCodes, e)
                         : 0;
    if (!e) {
        st.fail(e.error);
        return 0;
    }
    return opening + in - out;
}

double GetActOpBalOnDate(const YearContext& session, long long actId, const QDate& date,
                         const QSqlDatabase& cn, int companyId, int yearId, int status,
                         WriteResult& st) {
    const double opening = GetSqlNumber(
        cn,
        QStringLiteral("Select Sum(ActOpBal.OpAmt) from ActOpBal, ActOBDet where "
                       "ActOpBal.OpBalId = ActOBDet.OpBalId and ActOBDet.ActId = ? and "
                       "Trim(ActOpBal.NewId) = ? and Trim(ActOpBal.OldId) = ? and "
                       "ActOpBal.SttsId = ?"),
        {actId, QString::number(session.intSelNewId), QString::number(session.intSelOldId), status},
        st);
    if (date <= session.dtFinYrFr) return opening;
    const QVariantList values{actId, companyId, yearId, status, tradeDay(date.addDays(-1))};
    const QString period = QStringLiteral(
        " = ? and Trn1.NewId = ? and Trn1.OldId = ? and Trn1.SttsId = ? and "
        "Format(Trn1.DocDate, 'yyyyMMdd') <= ?");
    WriteResult e;
    const double debits = QueryNumber(
        cn, QStringLiteral("Select Sum(DocAmt) from Trn1 where ActDrId") + period, values, e);
    const double credits =
        e ? QueryNumber(cn, QStringLiteral("Select Sum(DocAmt) from Trn1 where ActCrId") + period,
                        values, e)
          : 0;
    if (!e) {
        st.fail(e.error);
        return 0;
    }
    return opening + debits - credits;
}

long long GetBillNoSeriesId(const YearContext& session, int trnCode, const QDate& date,
                            WriteResult& st) {
    return seriesInForce(session, trnCode, date, st).value_or(0);
}

long long GetNextBillNo(const YearContext& session, int trnCode, int status, const QDate& date,
                        WriteResult& st) {
    const auto series = seriesInForce(session, trnCode, date, st);
    if (!series) return 0;
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select Max(DocNo) from Trn1 where TrnCode = ? and "
                                          "SttsId = ? and BillNoId = ?"),
                           {trnCode, status, *series});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), session.cnDat));
        return 0;
    }
    return (q.next() ? static_cast<long long>(ZTISNullNum(q.value(0))) : 0) + 1;
}

std::optional<bool> BillNoExists(int trnCode, int status, long long billNo,
                                 const QSqlDatabase& cn) {
    QSqlQuery q = runQuery(cn,
                           QStringLiteral("Select 1 from Trn1 where TrnCode = ? and SttsId = ? and "
                                          "DocNo = ? limit 1"),
                           {trnCode, status, billNo});
    if (!q.isActive()) return std::nullopt;
    return q.next();
}

QString GetMetalName(int code) {
    static const char* const kMetals[] = {
        "Pure Gold",   "23 Carat",      "22 Carat",     "18 Carat",    "20 Carat",
        "21 Carat",    "Biscuit",       "Rava",         "Pure Silver", "Sil Payal",
        "Sil Payazab", "Sil Kolahpuri", "Sil Banglori", "Fancy Payal"};
    if (code < 1 || code > 14) return QStringLiteral("Not");
    return QString::fromLatin1(kMetals[code - 1]);
}

double OldTradeFiveArgs(const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                        const QVariant&) {
    return 0;
}

double OldTradeSevenArgs(const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                         const QVariant&, const QVariant&, const QVariant&) {
    return 0;
}

double OldTradeOneArg(const QVariant&) {
    return 100;
}

}  // namespace hal
