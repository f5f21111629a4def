/*
 * Reads, totals, checks and stores the profit shares of the capital accounts. CapitalSharesFor
 * makes the list as it will stand after the save, CheckShareTotal tests it through ShareTotal, and
 * WriteProfitShares stores it. The flag self links the first step to the last: it marks the entry
 * that is written under the id passed in at the save.
 */
#include "accounts/profit_shares.h"

#include <QSqlQuery>

#include "accounts/account_ids.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

QList<ProfitShare> CapitalSharesFor(const YearContext& session, long long actId,
                                    const QString& name, WriteResult& notes) {
    QList<ProfitShare> out;
    // The subquery keeps one row per account. With a join, an account with two ActExt rows would
    // be listed twice and its share counted twice in the total.
    QSqlQuery q =
        runQuery(session.cnMst2,
                 QStringLiteral("SELECT ActMst.ActName, ActMst.ActId, "
                                "(SELECT CapShare FROM ActExt WHERE ActExt.ActId = ActMst.ActId "
                                "ORDER BY ActExtId LIMIT 1) "
                                "FROM ActMst WHERE ActMst.ActGrpId = ? AND ActMst.NewId = ? "
                                "ORDER BY ActMst.ActId"),
                 {kCapitalGroup, session.intSelNewId});
    bool found = false;
    while (q.next()) {
        ProfitShare s{q.value(1).toLongLong(), ZTISNullStr(q.value(0)),
                      Money::fromVariant(q.value(2)).toDouble(), false};
        if (s.actId == actId) {
            s.name = name;
            s.self = found = true;
        }
        out.append(s);
    }
    // An account that is not yet in the capital group may still have a stored share, which is
    // offered again as its starting value.
    if (!found) {
        const double stored = GetSqlNumberNoted(
            session.cnMst2, QStringLiteral("SELECT CapShare FROM ActExt WHERE ActId = ?"), {actId},
            notes);
        out.append({actId, name, Money::fromDouble(stored).toDouble(), true});
    }
    return out;
}

Money ShareTotal(const QList<ProfitShare>& shares) {
    Money total;
    // Each share becomes Money before it is added, so no binary fractions pile up: 33.33, 33.33
    // and 33.34 give exactly 100.00.
    for (const ProfitShare& s : shares) total += Money::fromDouble(s.share);
    return total;
}

std::optional<Refusal> CheckShareTotal(const QList<ProfitShare>& shares) {
    // 100 per cent is 10000 in hundredths. The comparison is exact, so 99.99 is refused, and so is
    // an empty list.
    if (ShareTotal(shares) == Money::fromPaise(10000)) return std::nullopt;
    return Refusal{{QStringLiteral("Please make total of all profit share as 100"),
                    kTitleValidation, MsgIcon::Exclamation},
                   QStringLiteral("Fg")};
}

bool WriteProfitShares(RowWriter& writer, const QList<ProfitShare>& shares, long long selfId,
                       WriteResult& st) {
    for (const ProfitShare& s : shares) {
        const long long actId = s.self ? selfId : s.actId;
        // The texts are stored empty, not Null.
        const QString empty = QStringLiteral("");
        RowValues row;
        row.set(QStringLiteral("ActId"), actId)
            .set(QStringLiteral("CapShare"), Money::fromDouble(s.share))
            .set(QStringLiteral("Message"), empty)
            .set(QStringLiteral("ActExtExt1"), 0)
            .set(QStringLiteral("ActExtExt2"), 0)
            .set(QStringLiteral("ActExtExt3"), empty)
            .set(QStringLiteral("ActExtExt4"), empty);
        int rows = 0;
        // The update runs first, and its row count tells whether the account has a row. A failure
        // leaves the earlier accounts written, so the caller has to roll back its transaction.
        if (!writer.updateWhere(QStringLiteral("ActExt"), row, QStringLiteral("ActId = ?"), {actId},
                                st, &rows))
            return false;
        if (rows > 0) continue;
        const long long id =
            writer.nextKey(QStringLiteral("ActExt"), QStringLiteral("ActExtId"), st);
        if (id == 0) return false;
        // The key joins the row just for the insert; the update above must not change it.
        row.set(QStringLiteral("ActExtId"), id);
        if (!writer.insertRow(QStringLiteral("ActExt"), row, st)) return false;
    }
    return true;
}

}  // namespace hal
