/*
 * Reads and writes a product's dated rates and taxes in SQL. Both kinds share one path: tableOf
 * names the table and its columns, dayCondition with dayValues selects one product's day under the
 * selected NewId, and replaceDay deletes that day and inserts the given rows in one transaction.
 * SaveRates and SaveTaxes turn the screen's lines into rows for it, and DeleteEntriesOn passes no
 * rows. The reads by date use the same condition, so they look at the same rows that the next save
 * replaces.
 */
#include "masters/dated_rates.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/master_store.h"
#include "platform/database.h"
#include "platform/sql_functions.h"

namespace hal {

using masters::compareForm;

namespace {

// Table, key and date column of each kind; the names come from here only.
struct EntryTable {
    // Put into the SQL text itself, because a table or column name cannot be bound to a
    // placeholder as a value can.
    QString table;
    QString key;
    QString dateColumn;
};

// Anything but Rates is taken as the tax table, so a third kind would need a branch of its own
// here.
EntryTable tableOf(DatedEntries kind) {
    if (kind == DatedEntries::Rates)
        return {QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"),
                QStringLiteral("RateDate")};
    return {QStringLiteral("PrdTax"), QStringLiteral("PrdTaxId"), QStringLiteral("PrdTaxDate")};
}

// Dates are stored as ISO text; a day is the range from its start to the
// next day's, so that a stored time of day does not hide a row.
QString isoDay(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// The condition selecting a product's entries of one day, with its values.
QString dayCondition(const EntryTable& t) {
    // The four placeholders are filled by position from dayValues; a change to the order or number
    // here has to be made there too.
    return QStringLiteral("PrdId = ? And NewId = ? And %1 >= ? And %1 < ?").arg(t.dateColumn);
}
QVariantList dayValues(const Session& s, long long prdId, const QDate& date) {
    // For 31 March 2024 the bounds are "2024-03-31" and "2024-04-01". A stored "2024-03-31
    // 10:15:00" sorts between them as text and is found, while the next day's start is excluded.
    // addDays carries over the ends of months and years.
    return {prdId, s.intSelNewId, isoDay(date), isoDay(date.addDays(1))};
}

// `column` goes into the SQL as it stands, so callers pass a fixed name and never typed text; the
// text looked for is bound. When several accounts share a code or name, the one with the lowest
// ActId is taken.
std::optional<PartyRef> findParty(const Session& s, const QString& column, const QString& text) {
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select ActId, ActUsrCode1, ActName from ActMst where "
                                          "UCase(Trim(%1)) = ? And NewId = ? order by ActId")
                               .arg(column),
                           {compareForm(text), s.intSelNewId});
    // An account id of 0 or below counts as no match, because 0 stands for "no party chosen" in
    // the party lines.
    if (!q.next() || q.value(0).toLongLong() <= 0) return std::nullopt;
    return PartyRef{q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))};
}

// Looks the account up by its id alone, without the NewId condition that findParty applies.
std::optional<PartyRef> partyById(const Session& s, long long actId) {
    QSqlQuery q = runQuery(
        s.cnMst, QStringLiteral("Select ActId, ActUsrCode1, ActName from ActMst where ActId = ?"),
        {actId});
    if (!q.next()) return std::nullopt;
    return PartyRef{actId, ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))};
}

// Deletes the product's entries of the day, then writes `rows` under new
// keys, all in one transaction.
WriteResult replaceDay(Session& s, DatedEntries kind, long long prdId, const QDate& date,
                       const QList<RowValues>& rows) {
    const EntryTable t = tableOf(kind);
    WriteResult st;
    Transaction tx(s.cnMst);
    // Without a running transaction nothing is deleted, since the old rows could not be brought
    // back if an insert failed.
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter writer(s.cnMst);
    if (!writer.exec(QStringLiteral("Delete from %1 where ").arg(t.table) + dayCondition(t),
                     dayValues(s, prdId, date), st))
        return st;
    // Each row is copied, because the key, NewId, product and date are added to it here. Callers
    // set just the columns particular to their kind. An empty list makes this a plain delete.
    for (RowValues row : rows) {
        const long long id = writer.nextKey(t.table, t.key, st);
        if (!st) return st;
        row.set(t.key, id);
        row.set(QStringLiteral("NewId"), s.intSelNewId);
        row.set(QStringLiteral("PrdId"), prdId);
        row.set(t.dateColumn, date);
        if (!writer.insertRow(t.table, row, st)) return st;
    }
    // A failed commit is put into the result as well, so the caller sees success only once the new
    // rows are committed.
    if (!tx.commit()) st.fail(tx.error());
    return st;
}

// One conversion for typed text, shared by the rate format and the tax cells, so that a text is
// displayed and saved as the same number.
double number(const QString& text) {
    return accessVal(text);
}

}  // namespace

QList<QDate> EntryDates(const Session& session, DatedEntries kind, long long prdId) {
    const EntryTable t = tableOf(kind);
    // The first ten characters are the ISO day, so rows of one day with different times give one
    // date. ISO text also sorts in calendar order, which makes "order by d" earliest first.
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select distinct substr(%1, 1, 10) as d from %2 "
                                          "where NewId = ? And PrdId = ? order by d")
                               .arg(t.dateColumn, t.table),
                           {session.intSelNewId, prdId});
    QList<QDate> dates;
    while (q.next()) {
        const QDate d = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        // A stored text that is no ISO date, or a null, is left out of the list.
        if (d.isValid()) dates.append(d);
    }
    return dates;
}

bool HasEntriesOn(const Session& session, DatedEntries kind, long long prdId, const QDate& date,
                  WriteResult& st) {
    const EntryTable t = tableOf(kind);
    // Selects by the same day range as the delete in replaceDay, so a yes here means that a save
    // or delete of this date has rows to remove.
    return RecordExists(
        session.cnMst,
        QStringLiteral("Select %1 from %2 where ").arg(t.key, t.table) + dayCondition(t),
        dayValues(session, prdId, date), st);
}

QString FormatRateText(const QString& text, int decimals) {
    return FormatAmount(number(text), decimals);
}

int PrdExt1Digit(const QSqlDatabase& cnMst, long long prdId, int position, WriteResult& st) {
    // The text is trimmed before the position is counted, so leading spaces do not count: both
    // "0012" and "  0012" give 2 for position 4.
    const QString ext1 =
        GetSqlText(cnMst, QStringLiteral("Select PrdExt1 from PrdMst where PrdId = ?"), {prdId}, st)
            .trimmed();
    return postext::readInt(ext1, position);
}

int RateDecimals(const Session& session, long long prdId, WriteResult& st) {
    return PrdExt1Digit(session.cnMst, prdId, 4, st);
}

QString ProductNameOf(const Session& session, long long prdId, WriteResult& st) {
    return GetSqlText(session.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                      {prdId}, st);
}

QList<PartyRef> CompanyParties(const Session& session) {
    QList<PartyRef> out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select ActId, ActUsrCode1, ActName from ActMst where "
                                          "NewId = ? order by ActName"),
                           {session.intSelNewId});
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))});
    return out;
}

// The column name is fixed here, which keeps typed text out of the SQL that findParty builds.
std::optional<PartyRef> FindPartyByCode(const Session& session, const QString& code) {
    return findParty(session, QStringLiteral("ActUsrCode1"), code);
}

std::optional<PartyRef> FindPartyByName(const Session& session, const QString& name) {
    return findParty(session, QStringLiteral("ActName"), name);
}

RateEntries ReadRateEntries(const Session& session, long long prdId, const QDate& date) {
    const EntryTable t = tableOf(DatedEntries::Rates);
    RateEntries out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select RateType, ActId, PurRate, SalRate, MRP, "
                                          "AbatmentRate from PrtyWRate where ") +
                               dayCondition(t) + QStringLiteral(" order by PrtyWRateId"),
                           dayValues(session, prdId, date));
    // RateType "1" marks the general line and "2" a party line; rows of another type are passed
    // over. Party lines come in key order, the order in which they were saved.
    while (q.next()) {
        const QString type = ZTISNullStr(q.value(0)).trimmed();
        if (type == QLatin1String("1")) {
            // If the day holds several general lines, the one with the lowest key counts.
            if (!out.general)
                out.general = GeneralRate{ZTISNullNum(q.value(2)), ZTISNullNum(q.value(3)),
                                          ZTISNullNum(q.value(4)), ZTISNullNum(q.value(5))};
        } else if (type == QLatin1String("2")) {
            PartyRate line;
            line.party.actId = q.value(1).toLongLong();
            // When the account is not found, the line keeps its stored id with an empty code and
            // name, so its rates stay visible and PartyLinesToSave still keeps it.
            if (const auto p = partyById(session, line.party.actId)) line.party = *p;
            line.purRate = ZTISNullNum(q.value(2));
            line.salRate = ZTISNullNum(q.value(3));
            // A stored line counts as holding a rate even when both rates are 0. If its party is
            // then removed but the flag stays, PartyLinesToSave refuses the line instead of
            // dropping it.
            line.hasRate = true;
            out.parties.append(line);
        }
    }
    return out;
}

// With a party line, a blank line and a rate without a party, in that order, the result is empty
// and *refusedLine is 2. An empty result alone may also mean that there are no party lines, so
// callers have to look at *refusedLine; passing null gives that distinction up.
QList<PartyRate> PartyLinesToSave(const QList<PartyRate>& lines, int* refusedLine) {
    QList<PartyRate> kept;
    if (refusedLine) *refusedLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const PartyRate& line = lines[i];
        if (line.party.actId > 0) {
            kept.append(line);
        } else if (line.hasRate) {
            if (refusedLine) *refusedLine = i;
            return {};
        }
    }
    return kept;
}

WriteResult SaveRates(Session& session, long long prdId, const QDate& date,
                      const GeneralRate& general, const QList<PartyRate>& parties) {
    QList<RowValues> rows;
    // The general line is written even when all its rates are 0, so a saved date has at least one
    // row and HasEntriesOn finds it afterwards.
    rows.append(
        RowValues()
            .set(QStringLiteral("RateType"), "1")
            .set(QStringLiteral("ActId"), QVariant(0))  // a bare 0 would read as a null text
            .set(QStringLiteral("PurRate"), general.purRate)
            .set(QStringLiteral("SalRate"), general.salRate)
            .set(QStringLiteral("MRP"), general.mrp)
            .set(QStringLiteral("AbatmentRate"), general.abatementRate));
    for (const PartyRate& line : parties) {
        // Checked while the rows are still being collected, before replaceDay is called, so a
        // refusal leaves the stored entries untouched.
        if (line.party.actId <= 0) {
            WriteResult refused;
            refused.refuse(kPartyFirstMessage);
            return refused;
        }
        rows.append(RowValues()
                        .set(QStringLiteral("RateType"), "2")
                        .set(QStringLiteral("ActId"), line.party.actId)
                        .set(QStringLiteral("PurRate"), line.purRate)
                        .set(QStringLiteral("SalRate"), line.salRate)
                        .set(QStringLiteral("MRP"), general.mrp));
    }
    return replaceDay(session, DatedEntries::Rates, prdId, date, rows);
}

QList<TaxLine> CatalogueTaxLines(const Session& session) {
    QList<TaxLine> out;
    // The catalogue is read through cnDatSet while the product's tax rows come through cnMst, so
    // ReadTaxLines matches the two in memory by TaxId. The rowid order fixes the order of the
    // lines on screen.
    QSqlQuery q = runQuery(session.cnDatSet,
                           QStringLiteral("Select TaxId, TaxName from TaxMst order by rowid"));
    while (q.next()) {
        TaxLine line;
        line.taxId = q.value(0).toLongLong();
        line.name = ZTISNullStr(q.value(1));
        out.append(line);
    }
    return out;
}

QList<TaxLine> ReadTaxLines(const Session& session, long long prdId, const QDate& date) {
    // Starting from the whole catalogue gives a tax without a row on this date its line too, with
    // rate and value "0".
    QList<TaxLine> lines = CatalogueTaxLines(session);
    const EntryTable t = tableOf(DatedEntries::Taxes);
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("Select TaxId, PrdTaxRate, PrdTaxVal from PrdTax where ") +
                     dayCondition(t) + QStringLiteral(" order by PrdTaxId"),
                 dayValues(session, prdId, date));
    QList<long long> seen;
    while (q.next()) {
        const long long taxId = q.value(0).toLongLong();
        if (seen.contains(taxId)) continue;  // the first row of a tax counts
        seen.append(taxId);
        for (TaxLine& line : lines) {
            if (line.taxId != taxId) continue;
            line.rate = FormatAmount(ZTISNullNum(q.value(1)), 2);
            line.value = FormatAmount(ZTISNullNum(q.value(2)), 2);
        }
    }
    return lines;
}

void EnterTaxCell(TaxLine& line, int column, const QString& typed) {
    // Columns other than rate and value are ignored, as is an empty text, so leaving a cell blank
    // keeps its former figure.
    if (typed.isEmpty() || (column != 2 && column != 3)) return;
    const double n = number(typed);
    QString& cell = column == 2 ? line.rate : line.value;
    QString& other = column == 2 ? line.value : line.rate;
    // Typing 12.5 as the rate gives rate 12.50 and sets the value to "0", so a tax is charged one
    // way or the other. Typing 0 leaves the other cell alone, so clearing an unused rate does not
    // wipe the value.
    if (n > 0) other = QStringLiteral("0");
    cell = FormatAmount(n, 2);
}

WriteResult SaveTaxes(Session& session, long long prdId, const QDate& date,
                      const QList<TaxLine>& lines) {
    // Lines with zero rate and value are written as well, so the date keeps one row for each line
    // passed in.
    QList<RowValues> rows;
    // The spare text column holds empty text: a null QString would bind as Null.
    for (const TaxLine& line : lines)
        rows.append(RowValues()
                        .set(QStringLiteral("LocId"), session.intLocId)
                        .set(QStringLiteral("TaxId"), line.taxId)
                        .set(QStringLiteral("PrdTaxRate"), number(line.rate))
                        .set(QStringLiteral("PrdTaxVal"), number(line.value))
                        .set(QStringLiteral("PrdTaxExt"), QStringLiteral("")));
    return replaceDay(session, DatedEntries::Taxes, prdId, date, rows);
}

WriteResult DeleteEntriesOn(Session& session, DatedEntries kind, long long prdId,
                            const QDate& date) {
    // With no rows to insert, replaceDay stops after the delete and commits. A date without
    // entries is no error here.
    return replaceDay(session, kind, prdId, date, {});
}

UserMessage DatedSaveFailure(const WriteResult& result) {
    return MasterSaveFailure(result);
}

}  // namespace hal
