/*
 * Reads and writes the dated percentages of the MRP kept per party in the masters database.
 * ShowPartyDefinitions gives a group's parties with the percentage in force on a day, and
 * SavePartyDefinitions takes such a list back and adds rows only where it differs. Both ask
 * PartyMrpPercent for the value in force, so what is shown and what is compared follow the same
 * rule.
 */
#include "excise/party_excise.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/write_unit.h"
#include "store/excise_register.h"

namespace hal::excise {

QList<QPair<QString, long long>> accountGroups(const Session& s, WriteResult& st) {
    QList<QPair<QString, long long>> groups;
    QSqlQuery q = runQuery(
        s.cnMst, QStringLiteral("Select ActGrpName, ActGrpId from ActGrpMst order by ActGrpId"),
        {});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return groups;
    }
    while (q.next()) groups.append({q.value(0).toString(), q.value(1).toLongLong()});
    return groups;
}

QList<PartyExcise> ShowPartyDefinitions(const Session& s, long long groupId, const QDate& day,
                                        WriteResult& st) {
    QList<PartyExcise> parties;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select ActId, ActName from ActMst where NewId = ? and "
                                          "ActGrpId = ? order by ActId"),
                           {s.intSelNewId, groupId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return parties;
    }
    while (q.next()) {
        PartyExcise p;
        p.actId = q.value(0).toLongLong();
        p.name = q.value(1).toString();
        // One lookup per party. An empty answer, whether from a missing definition or a failed
        // read, becomes 0, and the party stays in the list.
        p.percent = Money::fromDouble(notedRead(st, [&](WriteResult& read) {
                                          return PartyMrpPercent(s, p.actId, day, read);
                                      }).value_or(0.0));
        parties << p;
    }
    return parties;
}

// Rows are inserted, never updated. An insert or key failure returns before the commit, and *added
// stays 0 until the commit has succeeded, so it never counts rows that were not kept.
WriteResult SavePartyDefinitions(const Session& s, const QDate& day,
                                 const QList<PartyExcise>& parties, int* added) {
    WriteResult st;
    if (added) *added = 0;
    WriteUnit unit(s.cnMst, QStringLiteral("party_excise"));
    if (!unit.active()) {
        st.fail(unit.error());
        return st;
    }
    RowWriter w(s.cnMst);
    int n = 0;
    for (const PartyExcise& p : parties) {
        const std::optional<double> inForce = notedRead(
            st, [&](WriteResult& read) { return PartyMrpPercent(s, p.actId, day, read); });
        // Compared as Money, the form in which it is stored. With 35.00 in force, 35.00 is skipped
        // and 40.00 adds a row. A party with no definition has no value here, so even 0.00 is
        // written for it.
        if (inForce && Money::fromDouble(*inForce) == p.percent) continue;
        const long long id = w.nextKey(QStringLiteral("PrtyWEx"), QStringLiteral("PrtyWExId"), st);
        if (!st) return st;
        RowValues r;
        r.set(QStringLiteral("PrtyWExId"), id)
            .set(QStringLiteral("NewId"), s.intSelNewId)
            .set(QStringLiteral("LocId"), s.intLocId)
            .set(QStringLiteral("DefDate"), day)
            .set(QStringLiteral("ActId"), p.actId)
            .set(QStringLiteral("MRPPer"), p.percent);
        if (!w.insertRow(QStringLiteral("PrtyWEx"), r, st)) return st;
        ++n;
    }
    if (!unit.commit()) {
        st.fail(unit.error());
        return st;
    }
    if (added) *added = n;
    return st;
}

QList<QDate> ListDefinitionDates(const Session& s, WriteResult& st) {
    QList<QDate> dates;
    // Only dates of the session's company and location are listed, in ascending order. The first
    // ten characters of the stored value are read as the ISO date, so a time after them is
    // ignored.
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select Distinct DefDate from PrtyWEx where NewId = ? "
                                          "and LocId = ? order by DefDate"),
                           {s.intSelNewId, s.intLocId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return dates;
    }
    while (q.next()) dates << QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
    return dates;
}

}  // namespace hal::excise
