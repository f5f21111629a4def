/*
 * Finds the rate, tax, mark-up or discount that holds for a product on a given day. The pattern is
 * the same throughout: keep the entries dated up to the day, put the latest date first with the
 * largest id deciding between equals, and take the first. GetProductRate and GetPrtyMarkDiscRate
 * look for a party's own entry before a wider one; the last-rate functions share lastRateOf, and
 * lastRatesByProduct answers for all products in one statement. Failures go to the caller's
 * WriteResult, and the forms without one at the end drop them. Column and table names are joined
 * into the SQL from fixed texts, while values are bound.
 */
#include "printing/product_rates.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/query.h"
#include "core/query_number.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

// Dates are compared as "yyyyMMdd" texts, whatever time a stored date carries.
QString dayText(const QDate& date) {
    // Year, month and day in fixed width sort as text in the order of time: "20240930" comes
    // before "20241001". An entry made late on the asked day still counts, as its time is cut off.
    return date.toString(QStringLiteral("yyyyMMdd"));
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
            // An unknown kind gives an empty name, which callers must test before they build a
            // statement with it.
            return QString();
    }
}

// The newest entry of a rate type up to the date: latest date, then largest id.
double newestEntry(const QSqlDatabase& cn, const QString& column, const QString& condition,
                   const QVariantList& values, WriteResult& st) {
    // The column and the condition become part of the statement, so they may come only from the
    // fixed texts here. The values must stand in the order of the condition's question marks.
    return QueryNumber(cn,
                       QStringLiteral("Select ") + column +
                           QStringLiteral(" from PrtyWRate where ") + condition +
                           QStringLiteral(" order by RateDate desc, PrtyWRateId desc limit 1"),
                       values, st);
}

// Tells whether an entry exists at all, which the rate alone cannot: an entry with rate 0 would
// look like none. A failed query is put on st and reads as no entry.
bool hasEntry(const QSqlDatabase& cn, const QString& condition, const QVariantList& values,
              WriteResult& st) {
    QSqlQuery q = runQuery(
        cn, QStringLiteral("Select PrtyWRateId from PrtyWRate where ") + condition, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return false;
    }
    return q.next();
}

// Binds product, day and company, in this order.
const QString kGeneralEntries = QStringLiteral(
    "RateType = '1' and PrdId = ? And Format(RateDate,'yyyyMMdd') <= ? And NewId = ?");
// Binds product, day, party and company. The party stands before the company here, while
// GetPrtyMarkDiscRate has them the other way round.
const QString kPartyEntries = QStringLiteral(
    "RateType = '2' and PrdId = ? And Format(RateDate,'yyyyMMdd') <= ? And "
    "ActId = ? And NewId = ?");

}  // namespace

double GetProductRate(const Session& session, const QDate& date, long long prdId, long long partyId,
                      int rateKind, WriteResult& st) {
    const QString column = rateColumn(rateKind);
    // An unknown rate kind gives 0 without touching the database or st.
    if (column.isEmpty()) return 0;
    const QSqlDatabase& cn = session.cnMst;
    // Zero or a negative party means that none is given, and the search starts with the general
    // entries.
    if (partyId > 0) {
        const QVariantList party{prdId, dayText(date), partyId, session.intSelNewId};
        // Existence decides and not the rate: a party entry with rate 0 is returned as 0 and does
        // not fall back on the general rate. An older party entry also wins over a newer general
        // one.
        if (hasEntry(cn, kPartyEntries, party, st))
            return newestEntry(cn, column, kPartyEntries, party, st);
    }
    return newestEntry(cn, column, kGeneralEntries, {prdId, dayText(date), session.intSelNewId},
                       st);
}

// A tax entry may hold a percentage, a fixed amount or both. The option says in which form the
// caller wants it, and the form that is missing is worked out from the other with the base rate.
double GetPrdTaxRate(const QSqlDatabase& cn, long long prdId, int companyId, const QDate& date,
                     double baseRate, int taxId, int option, WriteResult& st) {
    QSqlQuery q = runQuery(cn,
                           QStringLiteral("Select PrdTaxRate, PrdTaxVal from PrdTax where "
                                          "NewId = ? And PrdId = ? And TaxId = ? And "
                                          "Format(PrdTaxDate,'yyyyMMdd') <= ? "
                                          "order by PrdTaxDate desc, PrdTaxId desc limit 1"),
                           {companyId, prdId, taxId, dayText(date)});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return 0;
    }
    // No entry up to the day means no tax: 0, with st left as it is.
    if (!q.next()) return 0;
    const double percent = ZTISNullNum(q.value(0));
    const double amount = ZTISNullNum(q.value(1));
    switch (option) {
        case kTaxAsPercent:
            if (percent > 0) return percent;
            // An amount of 9 on a base rate of 50 gives 9 * 100 / 50 = 18 percent. The test of the
            // base rate keeps a zero from being divided by.
            return baseRate > 0 ? amount * 100.0 / baseRate : 0;
        case kTaxAsAmount:
            // A stored amount goes before the percentage. With no amount, 18 percent of a base
            // rate of 50 gives 9.
            return amount > 0 ? amount : baseRate * percent / 100.0;
        default:
            st.note(UserMessage{kTaxOptionMessage, QStringLiteral("Validation Message"),
                                MsgIcon::Information});
            return 0;
    }
}

namespace {

// Where lastRateOf reads from: the source after the caller's own test of it.
enum class RateSource { Documents, Orders, Master };

// The kinds' placeholders, or false (and st failed) when the list holds
// anything but whole numbers.
bool bindKinds(const QString& docKinds, QString* kinds, QVariantList* values, WriteResult& st) {
    // The kinds arrive as text but reach the statement as placeholders with bound values, so a
    // list with anything else in it stops here and never becomes SQL.
    if (BindNumberList(docKinds, kinds, values)) return true;
    st.fail(DbError{-1, QStringLiteral("The document kinds are not a list of numbers: ") + docKinds,
                    QString()});
    return false;
}

// The last rate up to the date: the line of the newest document (or order)
// of the listed kinds, latest date then largest id, or the newest general
// master entry (PurRate for "Pur", SalRate for "Sal", 0 for another side).
double lastRateOf(const QSqlDatabase& cn, int companyId, int yearId, const QDate& date,
                  long long prdId, const QString& docKinds, RateSource source,
                  const QString& rateSide, WriteResult& st) {
    // The master branch uses neither the year nor the document kinds: its entries are picked by
    // product, day and company alone.
    if (source == RateSource::Master) {
        // The side is compared exactly, letter case included: "PUR" finds no column and gives 0.
        const QString column = rateSide == QLatin1String("Pur")   ? QStringLiteral("PurRate")
                               : rateSide == QLatin1String("Sal") ? QStringLiteral("SalRate")
                                                                  : QString();
        if (column.isEmpty()) return 0;
        return newestEntry(cn, column, kGeneralEntries, {prdId, dayText(date), companyId}, st);
    }
    QString kinds;
    // This order fits both statements below. The values of the kinds are added behind these four,
    // as the list of kinds closes each condition.
    QVariantList values{prdId, companyId, yearId, dayText(date)};
    if (!bindKinds(docKinds, &kinds, &values, st)) return 0;
    if (kinds.isEmpty()) return 0;  // no kind listed: no line can match
    if (source == RateSource::Documents)
        return QueryNumber(
            cn,
            QStringLiteral("Select SPDet.Rate from SP, SPDet where SPDet.PrdId = ? And "
                           "SP.NewId = ? And SP.OldId = ? And SP.SPId = SPDet.SPId And "
                           "Format(SP.DocDate,'yyyyMMdd') <= ? And SP.DocId IN (") +
                kinds + QStringLiteral(") order by SP.DocDate desc, SP.SPId desc limit 1"),
            values, st);
    // The same search on the order tables. A change to the conditions of one statement must be
    // made in the other too, since they share the values.
    return QueryNumber(
        cn,
        QStringLiteral("Select SPOrdDet.Rate from SPOrd, SPOrdDet where SPOrdDet.PrdId = ? And "
                       "SPOrd.NewId = ? And SPOrd.OldId = ? And SPOrd.SPOrdId = SPOrdDet.SPOrdId "
                       "And Format(SPOrd.DocDate,'yyyyMMdd') <= ? And SPOrd.DocId IN (") +
            kinds + QStringLiteral(") order by SPOrd.DocDate desc, SPOrd.SPOrdId desc limit 1"),
        values, st);
}

void refuseRateSource(WriteResult& st) {
    // A note and not a failure: the caller gets 0 together with a message, and st is not failed by
    // it.
    st.note(UserMessage{kRateParametersMessage, QStringLiteral("Validation Message"),
                        MsgIcon::Information});
}

}  // namespace

double GetLastRate(const Session& session, const QSqlDatabase& cn, const QDate& date,
                   long long prdId, const QString& docKinds, const QString& source,
                   const QString& rateSide, WriteResult& st) {
    // The source counts in any letter case and with blanks around it: " mst " is the master, "po"
    // the orders and "Tns" the documents.
    const QString from = source.trimmed().toUpper();
    RateSource kind = RateSource::Documents;
    if (from == QLatin1String("MST"))
        kind = RateSource::Master;
    else if (from == QLatin1String("PO"))
        kind = RateSource::Orders;
    else if (from != QLatin1String("TNS")) {
        refuseRateSource(st);
        return 0;
    }
    return lastRateOf(cn, session.intSelNewId, session.intSelOldId, date, prdId, docKinds, kind,
                      rateSide, st);
}

// Takes company and year from the caller, so it can look into a year other than the selected one.
// The source must be spelt exactly "Mst" or "Tns"; orders are not offered here and are refused
// like any unknown source.
double GetYearLastRate(const QSqlDatabase& cn, int companyId, int yearId, const QDate& date,
                       long long prdId, const QString& docKinds, const QString& source,
                       const QString& rateSide, WriteResult& st) {
    RateSource kind = RateSource::Documents;
    if (source == QLatin1String("Mst"))
        kind = RateSource::Master;
    else if (source != QLatin1String("Tns")) {
        refuseRateSource(st);
        return 0;
    }
    return lastRateOf(cn, companyId, yearId, date, prdId, docKinds, kind, rateSide, st);
}

double GetLastDocRate(const QSqlDatabase& cn, int companyId, int yearId, const QString& docKinds,
                      long long prdId, const QDate& date, WriteResult& st) {
    // The side stays empty because only the master source reads it.
    return lastRateOf(cn, companyId, yearId, date, prdId, docKinds, RateSource::Documents,
                      QString(), st);
}

double GetPrtyMarkDiscRate(const QSqlDatabase& cn, int companyId, long long prdId,
                           long long partyId, const QDate& date, int rateColumn, WriteResult& st) {
    // The parameter hides the function rateColumn of this file; the two columns here are chosen by
    // numbers of their own.
    const QString column = rateColumn == kMarkUpColumn     ? QStringLiteral("MarkRate")
                           : rateColumn == kDiscountColumn ? QStringLiteral("DiscRate")
                                                           : QString();
    if (column.isEmpty()) return 0;
    // Has no condition on RateType, so unlike kGeneralEntries it takes in entries of either type.
    const QString anyEntry =
        QStringLiteral("PrdId = ? And Format(RateDate,'yyyyMMdd') <= ? And NewId = ?");
    if (partyId > 0) {
        const QString partyEntry = anyEntry + QStringLiteral(" And ActId = ?");
        // The party comes last because its condition is appended behind the others.
        const QVariantList party{prdId, dayText(date), companyId, partyId};
        if (hasEntry(cn, partyEntry, party, st))
            return newestEntry(cn, column, partyEntry, party, st);
    }
    // Reached when no party is given or the party has no entry up to the day. The party is no
    // longer a condition, so the newest entry of the product decides, whoever it belongs to.
    return newestEntry(cn, column, anyEntry, {prdId, dayText(date), companyId}, st);
}

// Gives the rates of GetLastRate for all products at once, which spares a list one query for each
// line. A product without a rate is absent from the table and not stored as 0.
QHash<long long, double> lastRatesByProduct(const Session& session, const QSqlDatabase& cn,
                                            const QDate& date, const QString& docKinds,
                                            const QString& source, const QString& rateSide,
                                            WriteResult& st) {
    QHash<long long, double> rates;
    const QString from = source.trimmed().toUpper();
    QString sql;
    QVariantList values;
    if (from == QLatin1String("MST")) {
        const QString column = rateSide == QLatin1String("Pur")   ? QStringLiteral("PurRate")
                               : rateSide == QLatin1String("Sal") ? QStringLiteral("SalRate")
                                                                  : QString();
        if (column.isEmpty()) return rates;
        // The rows of each product are numbered from the newest down and number 1 is kept. The
        // date condition must stay in the inner query: with entries of 1 April and 10 May and 30
        // April asked for, the May entry would otherwise be number 1 and the product would drop
        // out.
        sql = QStringLiteral("SELECT PrdId, ") + column +
              QStringLiteral(
                  " FROM (SELECT PrdId, PurRate, SalRate, ROW_NUMBER() OVER (PARTITION BY PrdId "
                  "ORDER BY RateDate DESC, PrtyWRateId DESC) AS Newest FROM PrtyWRate WHERE "
                  "RateType = '1' AND Format(RateDate,'yyyyMMdd') <= ? AND NewId = ?) "
                  "WHERE Newest = 1");
        // The day stands before the company here, as in the inner query; there is no product to
        // bind.
        values = {dayText(date), session.intSelNewId};
    } else {
        const bool documents = from == QLatin1String("TNS");
        // An unknown source gives an empty table without the note that GetLastRate adds.
        if (!documents && from != QLatin1String("PO")) return rates;
        QString kinds;
        values = {session.intSelNewId, session.intSelOldId, dayText(date)};
        if (!bindKinds(docKinds, &kinds, &values, st)) return rates;
        // No kind listed matches no line, and an empty list in the IN condition is avoided.
        if (kinds.isEmpty()) return rates;
        // Table names from these two forms only.
        const QString head = documents ? QStringLiteral("SP") : QStringLiteral("SPOrd");
        const QString line = documents ? QStringLiteral("SPDet") : QStringLiteral("SPOrdDet");
        const QString key = documents ? QStringLiteral("SPId") : QStringLiteral("SPOrdId");
        // %1 is the head table, %2 the line table and %3 the key they share, so the join reads
        // SP.SPId = SPDet.SPId for documents. The placeholders of the kinds are joined on after
        // the names are filled in, so they take no part in that replacement.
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
        st.fail(DbError::from(q.lastError(), cn));
        return rates;
    }
    while (q.next()) rates.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    // The statement yields one row for each product, so no insert above replaces an earlier rate.
    return rates;
}

// The forms that read a failure as no rate.

double GetProductRate(const Session& session, const QDate& date, long long prdId, long long partyId,
                      int rateKind) {
    WriteResult ignored;
    // Passing the local result picks the form with a WriteResult; without it this function would
    // call itself. A returned 0 may therefore stand for a failed query.
    return GetProductRate(session, date, prdId, partyId, rateKind, ignored);
}

double GetLastDocRate(const QSqlDatabase& cn, int companyId, int yearId, const QString& docKinds,
                      long long prdId, const QDate& date) {
    WriteResult ignored;
    // A failed query and a list of kinds that is no list of numbers both end as a plain rate here,
    // with nothing to tell them by.
    return GetLastDocRate(cn, companyId, yearId, docKinds, prdId, date, ignored);
}

double GetPrtyMarkDiscRate(const QSqlDatabase& cn, int companyId, long long prdId,
                           long long partyId, const QDate& date, int rateColumn) {
    WriteResult ignored;
    return GetPrtyMarkDiscRate(cn, companyId, prdId, partyId, date, rateColumn, ignored);
}

QHash<long long, double> lastRatesByProduct(const Session& session, const QSqlDatabase& cn,
                                            const QDate& date, const QString& docKinds,
                                            const QString& source, const QString& rateSide) {
    WriteResult ignored;
    // An empty table can mean that nothing was found, that the source is unknown or that the query
    // failed. Callers that must tell these apart need the form with a WriteResult.
    return lastRatesByProduct(session, cn, date, docKinds, source, rateSide, ignored);
}

}  // namespace hal
