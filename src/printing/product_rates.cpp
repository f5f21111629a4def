#include "printing/product_rates.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

// Dates are compared as "yyyyMMdd" texts, whatever time a stored date carries.
QString dayText(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// The first value of the query's first row: 0 without a row or for an empty
// value, and 0 with *error when the query fails.
double firstRate(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                 DbError* error) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), cn);
        return 0;
    }
    return q.next() ? ZTISNullNum(q.value(0)) : 0;
}

// The rate columns of PrtyWRate, by rate kind; names come from here only.
QString rateColumn(int rateKind) {
    switch (rateKind) {
        case kRatePurchase:
            return QStringLiteral("PurRate");
        case kRateSales:
            return QStringLiteral("SalRate");
        case kRateMRP:
            return QStringLiteral("MRP");
        default:
            return QString();
    }
}

// The newest entry of a rate type up to the date: latest date, then largest id.
double newestEntry(const QSqlDatabase& cn, const QString& column, const QString& condition,
                   const QVariantList& values, DbError* error) {
    return firstRate(cn,
                     QStringLiteral("Select ") + column + QStringLiteral(" from PrtyWRate where ") +
                         condition +
                         QStringLiteral(" order by RateDate desc, PrtyWRateId desc limit 1"),
                     values, error);
}

bool hasEntry(const QSqlDatabase& cn, const QString& condition, const QVariantList& values,
              DbError* error) {
    QSqlQuery q = runQuery(
        cn, QStringLiteral("Select PrtyWRateId from PrtyWRate where ") + condition, values);
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), cn);
        return false;
    }
    return q.next();
}

const QString kGeneralEntries = QStringLiteral(
    "RateType = '1' and PrdId = ? And Format(RateDate,'yyyyMMdd') <= ? And NewId = ?");
const QString kPartyEntries = QStringLiteral(
    "RateType = '2' and PrdId = ? And Format(RateDate,'yyyyMMdd') <= ? And "
    "ActId = ? And NewId = ?");

}  // namespace

double GetProductRate(const Session& session, const QDate& date, long long prdId, long long partyId,
                      int rateKind, DbError* error) {
    const QString column = rateColumn(rateKind);
    if (column.isEmpty()) return 0;
    const QSqlDatabase& cn = session.cnMst;
    if (partyId > 0) {
        const QVariantList party{prdId, dayText(date), partyId, session.intSelNewId};
        if (hasEntry(cn, kPartyEntries, party, error))
            return newestEntry(cn, column, kPartyEntries, party, error);
    }
    return newestEntry(cn, column, kGeneralEntries, {prdId, dayText(date), session.intSelNewId},
                       error);
}

double GetPrdTaxRate(const QSqlDatabase& cn, long long prdId, int companyId, const QDate& date,
                     double baseRate, int taxId, int option, Prompter& prompter, DbError* error) {
    QSqlQuery q = runQuery(cn,
                           QStringLiteral("Select PrdTaxRate, PrdTaxVal from PrdTax where "
                                          "NewId = ? And PrdId = ? And TaxId = ? And "
                                          "Format(PrdTaxDate,'yyyyMMdd') <= ? "
                                          "order by PrdTaxDate desc, PrdTaxId desc limit 1"),
                           {companyId, prdId, taxId, dayText(date)});
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), cn);
        return 0;
    }
    if (!q.next()) return 0;
    const double percent = ZTISNullNum(q.value(0));
    const double amount = ZTISNullNum(q.value(1));
    switch (option) {
        case kTaxAsPercent:
            if (percent > 0) return percent;
            return baseRate > 0 ? amount * 100.0 / baseRate : 0;
        case kTaxAsAmount:
            return amount > 0 ? amount : baseRate * percent / 100.0;
        default:
            prompter.message(kTaxOptionMessage, QStringLiteral("Validation Message"),
                             MsgIcon::Information);
            return 0;
    }
}

double GetLastRate(const Session& session, const QSqlDatabase& cn, const QDate& date,
                   long long prdId, const QString& docKinds, const QString& source,
                   const QString& rateSide, Prompter& prompter, DbError* error) {
    const QString from = source.trimmed().toUpper();
    if (from == QLatin1String("MST")) {
        const QString column = rateSide == QLatin1String("Pur")   ? QStringLiteral("PurRate")
                               : rateSide == QLatin1String("Sal") ? QStringLiteral("SalRate")
                                                                  : QString();
        if (column.isEmpty()) return 0;
        return newestEntry(cn, column, kGeneralEntries, {prdId, dayText(date), session.intSelNewId},
                           error);
    }
    if (from != QLatin1String("TNS") && from != QLatin1String("PO")) {
        prompter.message(kRateParametersMessage, QStringLiteral("Validation Message"),
                         MsgIcon::Information);
        return 0;
    }

    QString kinds;
    QVariantList values{prdId, session.intSelNewId, session.intSelOldId, dayText(date)};
    if (!BindNumberList(docKinds, &kinds, &values)) {
        if (error)
            *error = DbError{
                -1, QStringLiteral("The document kinds are not a list of numbers: ") + docKinds,
                QString()};
        return 0;
    }
    if (kinds.isEmpty()) return 0;  // no kind listed: no line can match
    if (from == QLatin1String("TNS"))
        return firstRate(
            cn,
            QStringLiteral("Select SPDet.Rate from SP, SPDet where SPDet.PrdId = ? And "
                           "SP.NewId = ? And SP.OldId = ? And SP.SPId = SPDet.SPId And "
                           "Format(SP.DocDate,'yyyyMMdd') <= ? And SP.DocId IN (") +
                kinds + QStringLiteral(") order by SP.DocDate desc, SP.SPId desc limit 1"),
            values, error);
    return firstRate(
        cn,
        QStringLiteral("Select SPOrdDet.Rate from SPOrd, SPOrdDet where SPOrdDet.PrdId = ? And "
                       "SPOrd.NewId = ? And SPOrd.OldId = ? And SPOrd.SPOrdId = SPOrdDet.SPOrdId "
                       "And Format(SPOrd.DocDate,'yyyyMMdd') <= ? And SPOrd.DocId IN (") +
            kinds + QStringLiteral(") order by SPOrd.DocDate desc, SPOrd.SPOrdId desc limit 1"),
        values, error);
}

QHash<long long, double> lastRatesByProduct(const Session& session, const QSqlDatabase& cn,
                                            const QDate& date, const QString& docKinds,
                                            const QString& source, const QString& rateSide,
                                            DbError* error) {
    QHash<long long, double> rates;
    const QString from = source.trimmed().toUpper();
    QString sql;
    QVariantList values;
    if (from == QLatin1String("MST")) {
        const QString column = rateSide == QLatin1String("Pur")   ? QStringLiteral("PurRate")
                               : rateSide == QLatin1String("Sal") ? QStringLiteral("SalRate")
                                                                  : QString();
        if (column.isEmpty()) return rates;
        sql = QStringLiteral("SELECT PrdId, ") + column +
              QStringLiteral(
                  " FROM (SELECT PrdId, PurRate, SalRate, ROW_NUMBER() OVER (PARTITION BY PrdId "
                  "ORDER BY RateDate DESC, PrtyWRateId DESC) AS Newest FROM PrtyWRate WHERE "
                  "RateType = '1' AND Format(RateDate,'yyyyMMdd') <= ? AND NewId = ?) "
                  "WHERE Newest = 1");
        values = {dayText(date), session.intSelNewId};
    } else {
        const bool documents = from == QLatin1String("TNS");
        if (!documents && from != QLatin1String("PO")) return rates;
        QString kinds;
        values = {session.intSelNewId, session.intSelOldId, dayText(date)};
        if (!BindNumberList(docKinds, &kinds, &values)) {
            if (error)
                *error = DbError{
                    -1, QStringLiteral("The document kinds are not a list of numbers: ") + docKinds,
                    QString()};
            return rates;
        }
        if (kinds.isEmpty()) return rates;
        // Table names from these two forms only.
        const QString head = documents ? QStringLiteral("SP") : QStringLiteral("SPOrd");
        const QString line = documents ? QStringLiteral("SPDet") : QStringLiteral("SPOrdDet");
        const QString key = documents ? QStringLiteral("SPId") : QStringLiteral("SPOrdId");
        sql = QStringLiteral(
                  "SELECT PrdId, Rate FROM (SELECT %2.PrdId, %2.Rate, ROW_NUMBER() "
                  "OVER (PARTITION BY %2.PrdId ORDER BY %1.DocDate DESC, %1.%3 DESC) "
                  "AS Newest FROM %1, %2 WHERE %1.%3 = %2.%3 AND %1.NewId = ? AND "
                  "%1.OldId = ? AND Format(%1.DocDate,'yyyyMMdd') <= ? AND "
                  "%1.DocId IN (")
                  .arg(head, line, key) +
              kinds + QStringLiteral(")) WHERE Newest = 1");
    }
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        if (error) *error = DbError::from(q.lastError(), cn);
        return rates;
    }
    while (q.next()) rates.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    return rates;
}

}  // namespace hal
