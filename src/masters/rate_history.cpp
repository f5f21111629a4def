/*
 * Keeps the dated history of a product's rates and tax in PrtyWRate and looks up the tax in force
 * from it. An update finds the latest row of a history, lets historyStep choose between adding,
 * overwriting and leaving alone, and hands the row to one of the two save functions, which both
 * write through writeHistoryRow in a transaction of their own. A general history has RateType '1',
 * a party's has '2' and the party in ActId. Wherever rows share a date, the highest PrtyWRateId
 * counts as the latest. The tax lookups at the end write nothing.
 */
#include "masters/rate_history.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/query.h"
#include "core/row_writer.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/told_in_order.h"

namespace hal {

namespace {

const QString kRateTable = QStringLiteral("PrtyWRate");
const QString kRateKey = QStringLiteral("PrtyWRateId");
// Both labels end in a blank because latestHistoryRow puts the error number straight after them.
const QString kUpRateLabel = QStringLiteral("(ZTUtil01.UpRatePrd) ");
const QString kUpCardLabel = QStringLiteral("(ZTUtil01.UpPrtyWRate) ");

// Matches Format(RateDate, 'yyyyMMdd') in the queries: year first, so the days compare in calendar
// order and a time of day in the stored date plays no part.
QString historyDay(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// The column a value kind keeps; empty for another kind.
QString historyColumn(int valueKind) {
    // MRP and DiscRate are reached through SavePrtyWRate alone, as UpRatePrd turns those two kinds
    // away.
    switch (valueKind) {
        case kHistorySalRate:
            return QStringLiteral("SalRate");
        case kHistoryPurRate:
            return QStringLiteral("PurRate");
        case kHistoryMRP:
            return QStringLiteral("MRP");
        case kHistoryTaxType:
            return QStringLiteral("TaxType");
        case kHistoryTaxRate:
            return QStringLiteral("TaxRate");
        case kHistoryDiscRate:
            return QStringLiteral("DiscRate");
        default:
            return QString();
    }
}

// Rates are kept as single-precision numbers: two values are the same when
// they agree to that precision.
bool sameRate(double a, double b) {
    // The margin grows with the larger value and is at least 0.000001. At 250 it is 0.00025, so
    // 250.0001 counts as the same rate and 250.01 as a changed one.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The row a new value of a history is compared with.
enum class CompareWith { RowInForce, NewestRow };

// row holds the key and date that an overwrite needs; values holds the whole record, for comparing
// any column with the new value.
struct LatestRow {
    HistoryRow row;
    QSqlRecord values;
};

// The latest row of the history of the product (the party's when partyId is
// above 0, else the general one): of the rows on or before the date, or of
// all. Nothing without one; false (st failed with the report) when the read
// failed.
bool latestHistoryRow(const QSqlDatabase& cn, int companyId, long long prdId, long long partyId,
                      const QDate& date, CompareWith compare, const QString& label, WriteResult& st,
                      std::optional<LatestRow>* latest) {
    // NewId holds the company id. Each condition added below appends its value at the same time,
    // since the placeholders are filled by position.
    QString sql = QStringLiteral("Select * from PrtyWRate where NewId = ? and PrdId = ?");
    QVariantList values{companyId, prdId};
    if (partyId > 0) {
        sql += QStringLiteral(" and RateType = '2' and ActId = ?");
        values << partyId;
    } else {
        sql += QStringLiteral(" and RateType = '1'");
    }
    // With rows on 1 April and 1 June, a value dated 10 May is compared with the April row under
    // RowInForce and with the June row under NewestRow.
    if (compare == CompareWith::RowInForce) {
        sql += QStringLiteral(" and Format(RateDate, 'yyyyMMdd') <= ?");
        values << historyDay(date);
    }
    sql += QStringLiteral(" order by RateDate desc, PrtyWRateId desc limit 1");
    QSqlQuery q = runQuery(cn, sql, values);
    // An inactive query means the read failed; a history without rows gives an active query and an
    // empty result, which callers take as the sign to add the first row.
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(UserMessage{label + QString::number(e.number) + QStringLiteral(" ") + e.source +
                                QStringLiteral("\n") + e.description,
                            kTitleInformative, MsgIcon::Information});
        return false;
    }
    latest->reset();
    if (q.next()) {
        // The first ten characters are the day, as in 2024-05-10; historyStep compares days, so a
        // time must not come along.
        const QDate rowDate = QDate::fromString(
            ZTISNullStr(q.value(QStringLiteral("RateDate"))).left(10), Qt::ISODate);
        *latest = LatestRow{{q.value(kRateKey).toLongLong(), rowDate}, q.record()};
    }
    return true;
}

// The history rule: the first row of a history is added; a value on the
// latest row's date overwrites it; on another date a changed value adds a
// row and the same value adds nothing.
enum class HistoryStep { Add, Overwrite, Nothing };
// The date is tested before the value, so `changed` matters on another date only. With 100 stored
// on 1 May, 100 on 10 May writes nothing, 105 on 10 May adds a row, and either value on 1 May
// overwrites.
HistoryStep historyStep(const std::optional<LatestRow>& latest, const QDate& date, bool changed) {
    if (!latest) return HistoryStep::Add;
    if (latest->row.date == date) return HistoryStep::Overwrite;
    return changed ? HistoryStep::Add : HistoryStep::Nothing;
}

// Writes the row (a new one when `latest` is empty) in one transaction; a
// failure is rolled back and its report carries the label.
WriteResult writeHistoryRow(const QSqlDatabase& cn, const std::optional<HistoryRow>& latest,
                            int companyId, RowValues row, const QString& label) {
    WriteResult st;
    Transaction tx(cn);
    if (!tx.active()) {
        st.fail(tx.error());
    } else {
        RowWriter writer(cn);
        if (latest) {
            writer.updateRow(kRateTable, kRateKey, latest->id, row, st);
        } else {
            // The key is drawn inside the transaction that uses it, and nothing is inserted when
            // drawing it failed.
            const long long id = writer.nextKey(kRateTable, kRateKey, st);
            if (st.ok) {
                // The key and the company are set for a new row alone; an overwritten row keeps
                // its own.
                row.set(kRateKey, QVariant(id)).set(QStringLiteral("NewId"), companyId);
                writer.insertRow(kRateTable, row, st);
            }
        }
        // A failed commit counts as a failed write and takes the rollback path below.
        if (st.ok && !tx.commit()) st.fail(tx.error());
    }
    if (st.ok) return st;
    tx.rollback();
    WriteResult failed;
    // The report is built anew to carry the label; when the error has no description, the message
    // text already in st stands in for it.
    failed.fail(LabelledErrorMessage(
        label, kTitleInformative, MsgIcon::Information, st.error.number,
        st.error.description.isEmpty() ? st.message() : st.error.description, st.error.source));
    return failed;
}

// The party's rate type and account: "2" and the party, or "1" and 0.
void setHistoryParty(RowValues& row, long long partyId) {
    // The split at 1 mirrors the partyId test in latestHistoryRow. If the two drifted apart, saved
    // rows would not be found again as the latest of their history.
    row.set(QStringLiteral("RateType"), partyId < 1 ? "1" : "2")
        .set(QStringLiteral("ActId"), QVariant(partyId < 1 ? 0LL : partyId));
}

// Compares a whole card with the newest row of the history, even one dated after the card. With
// the newest row on 1 June, a card for 10 May with the same rates writes nothing, and one with
// another sales rate adds a row for 10 May.
WriteResult upRateCard(const QSqlDatabase& cn, long long prdId, const QDate& date,
                       long long partyId, int companyId, const RateCard& card, bool compareTax) {
    WriteResult st;
    std::optional<LatestRow> latest;
    if (!latestHistoryRow(cn, companyId, prdId, partyId, date, CompareWith::NewestRow, kUpCardLabel,
                          st, &latest))
        return st;
    bool changed = false;
    if (latest) {
        const QSqlRecord& r = latest->values;
        auto differs = [&](const char* column, double value) {
            return !sameRate(ZTISNullNum(r.value(QString::fromLatin1(column))), value);
        };
        // These columns alone decide whether a row is added on another date. The purchase rate,
        // MRP and WS values are written with the card but do not cause a row by themselves.
        changed =
            differs("SalRate", card.salRate) ||
            differs(card.markUpSelector == 1 ? "MarkRate" : "DiscRate", card.markOrDisc) ||
            (compareTax && (differs("TaxType", card.taxType) || differs("TaxRate", card.taxRate)));
    }
    switch (historyStep(latest, date, changed)) {
        case HistoryStep::Nothing:
            return st;
        case HistoryStep::Add:
            return SavePrtyWRateCard(cn, std::nullopt, companyId, prdId, partyId, date, card);
        case HistoryStep::Overwrite:
            return SavePrtyWRateCard(cn, latest->row, companyId, prdId, partyId, date, card);
    }
    return st;
}

}  // namespace

// Puts one value into the party's history, the general one or both, as the flags ask. A kind
// outside the four accepted ones returns an ok result with nothing written.
WriteResult UpRatePrd(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                      long long partyId, int valueKind, double value, int companyId,
                      int generalFlag, int partyFlag) {
    WriteResult st;
    if (valueKind != kHistorySalRate && valueKind != kHistoryPurRate &&
        valueKind != kHistoryTaxType && valueKind != kHistoryTaxRate)
        return st;
    const QString column = historyColumn(valueKind);
    // 0 stands for the general history. Party 7 with both flags at 1 gives 7 and then 0, each
    // compared and written by itself.
    QList<long long> histories;
    if (partyId > 0 && partyFlag == 1) histories << partyId;
    if (generalFlag == 1) histories << 0;
    // A history that fails does not stop the other; each failure is told in turn.
    for (long long party : histories) {
        std::optional<LatestRow> latest;
        WriteResult read;
        if (!latestHistoryRow(cnMst, companyId, prdId, party, date, CompareWith::RowInForce,
                              kUpRateLabel, read, &latest)) {
            // A failed read must not go on to the save: without a latest row the history would
            // look empty and a row would be added.
            failAgain(st, read);
            continue;
        }
        // Stays false for an empty history, where historyStep answers Add without looking at it.
        const bool changed = latest && !sameRate(ZTISNullNum(latest->values.value(column)), value);
        const HistoryStep step = historyStep(latest, date, changed);
        if (step == HistoryStep::Nothing) continue;
        // An empty value makes SavePrtyWRate insert a row; a filled one names the row to
        // overwrite.
        const std::optional<HistoryRow> over =
            step == HistoryStep::Overwrite ? std::optional<HistoryRow>(latest->row) : std::nullopt;
        failAgain(st, SavePrtyWRate(cnMst, over, companyId, prdId, party, value, valueKind, date));
    }
    return st;
}

WriteResult SavePrtyWRate(const QSqlDatabase& cnMst, const std::optional<HistoryRow>& latest,
                          int companyId, long long prdId, long long partyId, double value,
                          int valueKind, const QDate& date) {
    RowValues row;
    // DefType "1" marks a product's own definition, the level GetPrdTaxDef asks for first.
    row.set(QStringLiteral("DefType"), "1").set(QStringLiteral("PrdId"), QVariant(prdId));
    setHistoryParty(row, partyId);
    row.set(QStringLiteral("RateDate"), date);
    const QString column = historyColumn(valueKind);
    if (!column.isEmpty()) {
        // The tax type is a whole-number code passed in as a double, so it is cut back to an int
        // before it is stored.
        if (valueKind == kHistoryTaxType)
            row.set(column, QVariant(static_cast<int>(value)));
        else
            row.set(column, QVariant(value));
    }
    return writeHistoryRow(cnMst, latest, companyId, row, kSaveRateLabel);
}

// Leaves the tax out of the comparison: a card that differs from the newest row in its tax alone
// adds no row on another date.
WriteResult UpPrtyWRate(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                        long long partyId, int companyId, const RateCard& card) {
    return upRateCard(cnMst, prdId, date, partyId, companyId, card, false);
}

// Compares the tax as well, but for a party's history only. A new tax rate alone adds a row for
// party 7 and none for the general history.
WriteResult UpPrtyWRate2(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                         long long partyId, int companyId, const RateCard& card) {
    return upRateCard(cnMst, prdId, date, partyId, companyId, card, partyId > 0);
}

WriteResult SavePrtyWRateCard(const QSqlDatabase& cnMst, const std::optional<HistoryRow>& latest,
                              int companyId, long long prdId, long long partyId, const QDate& date,
                              const RateCard& card) {
    // One card value serves two columns. With markOrDisc 12, selector 1 stores MarkRate 12 and
    // DiscRate 0; another selector stores MarkRate 0 and DiscRate 12.
    const bool markUp = card.markUpSelector == 1;
    RowValues row;
    row.set(QStringLiteral("PrdId"), QVariant(prdId));
    setHistoryParty(row, partyId);
    row.set(QStringLiteral("RateDate"), date)
        .set(QStringLiteral("SalRate"), QVariant(card.salRate))
        .set(QStringLiteral("WSMethod"), QString::number(card.wsMethod) + QStringLiteral(" "))
        .set(QStringLiteral("WSRate"), QVariant(card.wsRate))
        .set(QStringLiteral("MarkRate"), QVariant(markUp ? card.markOrDisc : 0.0))
        .set(QStringLiteral("DiscRate"), QVariant(markUp ? 0.0 : card.markOrDisc))
        .set(QStringLiteral("PurRate"), QVariant(card.purRate))
        .set(QStringLiteral("WSQty"), QVariant(card.wsQty))
        .set(QStringLiteral("TaxType"), card.taxType)
        .set(QStringLiteral("TaxRate"), QVariant(card.taxRate))
        .set(QStringLiteral("MRP"), QVariant(card.mrp));
    return writeHistoryRow(cnMst, latest, companyId, row, kSaveRateCardLabel);
}

// Looks for the tax definition in force on the date at the product, then its group, then its main
// group; the first level with one wins. A failed definition read ends the search with 0 instead of
// falling through to a broader level, and 0 is also the answer when no level has one, so st tells
// the two apart.
double GetPrdTaxDef(const QSqlDatabase& cnMst, long long prdId, const QDate& date, int companyId,
                    int selector, WriteResult& st) {
    if (selector != kTaxDefType && selector != kTaxDefRate) return 0;
    const QString column =
        selector == kTaxDefType ? QStringLiteral("TaxType") : QStringLiteral("TaxRate");
    // The newest definition of one level; false after a failed read. Each
    // failed read is told in turn.
    auto definition = [&](long long id, const char* level, std::optional<double>* found) {
        // The PrdId column holds a product, group or main group id, and DefType says which, so
        // both must be matched together. Asking for TaxType > 0 even when the rate is wanted makes
        // both selectors read the same row.
        QSqlQuery q = runQuery(
            cnMst,
            QStringLiteral("Select ") + column +
                QStringLiteral(" from PrtyWRate where NewId = ? and PrdId = ? and Trim(DefType) = "
                               "? and Format(RateDate, 'yyyyMMdd') <= ? and TaxType > 0 order by "
                               "RateDate desc, PrtyWRateId desc limit 1"),
            {companyId, id, QString::fromLatin1(level), historyDay(date)});
        if (!q.isActive()) {
            const DbError e = DbError::from(q.lastError(), cnMst);
            failAgain(st,
                      LabelledErrorMessage(kTaxDefLabel, kTitleInformative, MsgIcon::Information,
                                           e.number, e.description, e.source));
            return false;
        }
        // Without a row `found` stays empty, which sends the search on to the next level; a stored
        // rate of 0 is a find and ends it.
        if (q.next()) *found = ZTISNullNum(q.value(0));
        return true;
    };
    std::optional<double> found;
    if (!definition(prdId, "1", &found)) return 0;
    if (found) return *found;
    // Reads a key as a number and cuts it to a whole one; a failed read is added to st and the
    // search goes on with the value returned.
    auto number = [&](const QString& sql, const QVariantList& values) {
        WriteResult read;
        const double v = GetSqlNumber(cnMst, sql, values, read);
        failAgain(st, read);
        return static_cast<long long>(v);
    };
    const long long groupId =
        number(QStringLiteral("Select PrdGrpId from PrdMst where PrdId = ?"), {prdId});
    if (!definition(groupId, "2", &found)) return 0;
    if (found) return *found;
    const long long mainId =
        number(QStringLiteral("Select PrdGrpMnId from PrdGrpMst where PrdGrpId = ?"), {groupId});
    if (!definition(mainId, "3", &found)) return 0;
    return found.value_or(0);
}

// Takes type and rate from one row, so the pair belongs together. Rows without a positive rate are
// passed over: with 18 on 1 April and 0 on 1 June, 10 June still gives 18. An empty result means
// no such row or a failed read, and st is failed in the second case alone.
std::optional<TaxPair> GeneralTaxOf(const QSqlDatabase& cnMst, int companyId, long long prdId,
                                    const QDate& date, WriteResult& st) {
    QSqlQuery q = runQuery(
        cnMst,
        QStringLiteral("Select TaxType, TaxRate from PrtyWRate where NewId = ? and PrdId = ? and "
                       "RateType = '1' and Format(RateDate, 'yyyyMMdd') <= ? and TaxRate > 0 "
                       "order by RateDate desc, PrtyWRateId desc limit 1"),
        {companyId, prdId, historyDay(date)});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cnMst);
        st.fail(LabelledErrorMessage(kGridTaxLabel, kTitleInformative, MsgIcon::Exclamation,
                                     e.number, e.description, e.source));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return TaxPair{static_cast<int>(ZTISNullNum(q.value(0))), ZTISNullNum(q.value(1))};
}

}  // namespace hal
