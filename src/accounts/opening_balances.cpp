#include "accounts/opening_balances.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>

#include "accounts/bill_adjust.h"
#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"

namespace hal {

namespace {

struct ReservedAccount {
    long long id;
    const char* name;
    const char* code;
};

// Account 14 first, then 13, as the screen has always made them.
constexpr ReservedAccount kReserved[] = {
    {kClosingStockAccount, "Closing Stock Value", "CLSTK"},
    {kOpeningDifferenceAccount, "Opening Balance Difference", "OPBDIF"},
};
constexpr long long kReservedGroup = 19;

bool isReservedOpening(long long actId) {
    return actId == kOpeningDifferenceAccount || actId == kClosingStockAccount;
}

std::optional<AccountRef> accountWhere(const YearContext& session, const QString& column,
                                       const QString& typed) {
    // column comes from this file only.
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT ActId, COALESCE(ActUsrCode1, ''), ActName FROM "
                                          "ActMst WHERE NewId = ? AND TRIM(UPPER(") +
                               column + QStringLiteral(")) = ? ORDER BY ActId LIMIT 1"),
                           {session.intSelNewId, typed.trimmed().toUpper()});
    if (!q.next()) return std::nullopt;
    return AccountRef{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

// The signed openings per account of the year as stored, and of the book.
QMap<long long, Money> storedOpenings(RowWriter& year, const YearContext& session,
                                      WriteResult& st) {
    QMap<long long, Money> sums;
    QSqlQuery q = runQuery(year.db(),
                           QStringLiteral("SELECT ActId, OpAmt FROM OpBal WHERE NewId = ? AND "
                                          "OldId = ? ORDER BY OpBalId"),
                           {session.intSelNewId, session.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), year.db()));
        return sums;
    }
    while (q.next()) sums[q.value(0).toLongLong()] += Money::fromVariant(q.value(1));
    return sums;
}

BillWiseDoc openingItem(const YearContext& session, long long actId, Money signedAmount) {
    BillWiseDoc d;
    d.newId = session.intSelNewId;
    d.oldId = session.intSelOldId;
    d.actId = actId;
    d.ownEffect = signedAmount.isNegative() ? QStringLiteral("2") : QStringLiteral("1");
    d.oppositeEffect = signedAmount.isNegative() ? QStringLiteral("1") : QStringLiteral("2");
    d.locId = session.intLocId;
    d.docId = kOpeningItemKind;
    d.docDate = session.dtFinYrFr;
    d.dueDate = session.dtFinYrFr;
    d.amount = signedAmount.abs();
    return d;
}

// How the bill-wise store holds the account's opening: its single item
// together with what that item settled makes up the opening amount (signed,
// debit positive), as the last save of the openings wrote it. A read that
// fails is told and counts as standing: the opening is then left alone.
enum class OpeningInStore { Missing, Stands, Differs };
OpeningInStore openingInStore(const YearContext& session, long long actId, Money opening,
                              WriteResult& notes) {
    const QVariantList key{kOpeningItemKind, actId, session.intSelNewId, session.intSelOldId};
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN TRIM(ActEffect) = '1' THEN Amt ELSE -Amt "
                       "END) FROM (SELECT ActEffect, DocAmt AS Amt FROM AgA1 WHERE DocId = ? AND "
                       "ActId = ? AND NewId = ? AND OldId = ? UNION ALL SELECT ActEffect, AdjAmt "
                       "FROM AgA2 WHERE DocId = ? AND ActId = ? AND NewId = ? AND OldId = ?)"),
        key + key);
    if (!q.next()) {
        WriteResult read;
        read.fail(DbError::from(q.lastError(), session.cnDat));
        notes.noteFailure(read);
        return OpeningInStore::Stands;
    }
    if (q.value(0).toLongLong() == 0) return OpeningInStore::Missing;
    return Money::fromVariant(q.value(1)) == opening ? OpeningInStore::Stands
                                                     : OpeningInStore::Differs;
}

// The party accounts whose opening changed, in account order: the old
// single opening item goes (its adjustments back to their documents), and
// the new opening is written as an item of its own unless the account is
// broken into bills (`hasBills`). An account left as it was keeps its item
// and whatever was adjusted against it, unless the store does not hold its
// opening as it stands: balances carried or updated into a year come
// without their items, and get them at the save.
struct OpeningChange {
    long long actId = 0;
    bool dropped = false;  // the stored opening's item goes
    bool written = false;  // the new opening's item is written
};
QList<OpeningChange> openingChanges(const YearContext& session,
                                    const QMap<long long, Money>& before,
                                    const QMap<long long, Money>& after, const OpeningBook& book,
                                    const std::function<bool(long long)>& hasBills,
                                    WriteResult& notes) {
    QSet<long long> accounts;
    for (auto it = before.begin(); it != before.end(); ++it) accounts.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it) accounts.insert(it.key());
    QList<long long> ordered(accounts.begin(), accounts.end());
    std::sort(ordered.begin(), ordered.end());
    QList<OpeningChange> changes;
    for (long long actId : ordered) {
        if (isReservedOpening(actId)) continue;
        const bool changed = before.contains(actId) != after.contains(actId) ||
                             before.value(actId) != after.value(actId) ||
                             book.breakUps.contains(actId);
        // A group that cannot be read is told and counts as a party's.
        WriteResult read;
        const bool nonParty = IsActInGroupType(session.cnMst, actId, kNonPartyGroupTypes, read);
        notes.noteFailure(read);
        if (nonParty) continue;
        if (changed)
            changes.append(
                {actId, before.contains(actId), after.contains(actId) && !hasBills(actId)});
        else if (!after.value(actId).isZero() && !hasBills(actId))
            switch (openingInStore(session, actId, after.value(actId), notes)) {
                case OpeningInStore::Missing:
                    changes.append({actId, false, true});
                    break;
                case OpeningInStore::Differs:
                    changes.append({actId, true, true});
                    break;
                case OpeningInStore::Stands:
                    break;
            }
    }
    return changes;
}

QMap<long long, Money> openingsOf(const OpeningBook& book) {
    QMap<long long, Money> after;
    for (const OpeningLine& line : book.lines)
        if (line.actId) after[line.actId] += line.signedAmount();
    return after;
}

// The staged break-ups, then for each party opening that changed: its old
// item dropped (its adjustments back to their documents) and `written`
// given the new one's item. The save writes that item; the look-ahead of
// the adjustment dialog reads what it may settle.
bool restageOpenings(RowWriter& year, const YearContext& session,
                     const QMap<long long, Money>& before, const OpeningBook& book, WriteResult& st,
                     const std::function<bool(const BillWiseDoc&)>& written) {
    for (auto it = book.breakUps.begin(); it != book.breakUps.end(); ++it)
        if (!SaveBreakUp(year, session, it.key(), it.value(), st)) return false;
    const QMap<long long, Money> after = openingsOf(book);
    // The break-ups are staged by now: the stored bills tell.
    const auto hasBills = [&](long long actId) {
        return StoredBreakUpTotal(session, actId, st) > Money();
    };
    for (const OpeningChange& c : openingChanges(session, before, after, book, hasBills, st)) {
        if (c.dropped &&
            !PopGrid(year, session.cnMst, openingItem(session, c.actId, before.value(c.actId)),
                     PopGridMode::Dropped, st))
            return false;
        if (c.written && !written(openingItem(session, c.actId, after.value(c.actId))))
            return false;
    }
    return true;
}

bool addOpeningRow(RowWriter& year, const YearContext& session, long long actId, Money amount,
                   const QString& remark, WriteResult& st) {
    const long long id = year.nextKey(QStringLiteral("OpBal"), QStringLiteral("OpBalId"), st);
    if (!st) return false;
    RowValues row;
    row.set(QStringLiteral("OpBalId"), id)
        .set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("OldId"), session.intSelOldId)
        .set(QStringLiteral("SttsId"), session.strSttsId)
        .set(QStringLiteral("DocPref"), storedText({}))
        .set(QStringLiteral("DocNo"), 0)
        .set(QStringLiteral("DocDate"), session.dtFinYrFr)
        .set(QStringLiteral("ActId"), actId)
        .set(QStringLiteral("OpAmt"), amount)
        .set(QStringLiteral("OpRmk"), storedText(remark))
        .set(QStringLiteral("ActGrpId"), AccountGroupOf(session.cnMst, actId, st));
    return year.insertRow(QStringLiteral("OpBal"), row, st);
}

bool writeOpenings(RowWriter& year, const YearContext& session, const OpeningBook& book,
                   WriteResult& st) {
    const QMap<long long, Money> before = storedOpenings(year, session, st);
    if (!st) return false;
    const auto writeItem = [&](const BillWiseDoc& item) {
        return PopGrid(year, session.cnMst, item, PopGridMode::NewDocument, st);
    };
    if (!restageOpenings(year, session, before, book, st, writeItem)) return false;
    if (!year.exec(QStringLiteral("DELETE FROM OpBal WHERE NewId = ? AND OldId = ?"),
                   {session.intSelNewId, session.intSelOldId}, st))
        return false;
    for (const OpeningLine& line : book.lines) {
        if (!line.actId) continue;
        if (!addOpeningRow(year, session, line.actId, line.signedAmount(), line.remark, st))
            return false;
    }
    const OpeningTotals totals = RecalcOpeningTotals(book.lines, book.stockValue);
    if (!totals.difference.isZero() &&
        !addOpeningRow(year, session, kOpeningDifferenceAccount, totals.difference, {}, st))
        return false;
    const Money stock = TypedAmount(book.stockValue);
    if (stock > Money() && !addOpeningRow(year, session, kClosingStockAccount, stock, {}, st))
        return false;
    return true;
}

}  // namespace

Money OpeningLine::signedAmount() const {
    const Money m = TypedAmount(amount);
    return isCredit() ? -m : m;
}

QString OpeningTotals::differenceText() const {
    return FormatDrCr(difference.toDouble());
}

WriteResult EnsureReservedAccounts(const YearContext& session) {
    WriteResult st;
    RowWriter masters(session.cnMst);
    for (const ReservedAccount& a : kReserved) {
        // A check that cannot be read is told, and the account is added.
        WriteResult read;
        const bool exists =
            RecordExists(session.cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActId = ?"),
                         {a.id}, read);
        st.noteFailure(read);
        if (exists) continue;
        Transaction tx(session.cnMst);
        if (!tx.active()) {
            st.fail(tx.error());
            return st;
        }
        RowValues row;
        row.set(QStringLiteral("ActId"), a.id)
            .set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("OldId"), session.intSelOldId)
            .set(QStringLiteral("ActName"), a.name)
            .set(QStringLiteral("ActType"), "ASST")
            .set(QStringLiteral("ActGrpId"), kReservedGroup)
            .set(QStringLiteral("ActUsrCode1"), a.code)
            .set(QStringLiteral("ActUsrCode2"), 0)
            .set(QStringLiteral("Mstts"), 0);
        if (!masters.insertRow(QStringLiteral("ActMst"), row, st)) return st;
        if (!tx.commit()) {
            st.fail(tx.error());
            return st;
        }
    }
    return st;
}

QString StoredStockValue(const YearContext& session, WriteResult& notes) {
    return GetSqlTextNoted(session.cnDat,
                           QStringLiteral("SELECT SUM(OpAmt) FROM OpBal WHERE ActId = ? AND "
                                          "NewId = ? AND OldId = ?"),
                           {kClosingStockAccount, session.intSelNewId, session.intSelOldId}, notes);
}

QList<OpeningLine> LoadOpeningGrid(const YearContext& session, WriteResult& st) {
    QList<OpeningLine> lines;
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("SELECT OpBalId, ActId, OpAmt, COALESCE(OpRmk, '') FROM "
                                          "OpBal WHERE NewId = ? AND OldId = ? AND ActId <> ? "
                                          "AND ActId <> ? ORDER BY OpBalId"),
                           {session.intSelNewId, session.intSelOldId, kOpeningDifferenceAccount,
                            kClosingStockAccount});
    if (!q.isActive())
        st.fail(UserMessage{QStringLiteral("(Display) ") + q.lastError().text(), kTitleInformation,
                            MsgIcon::Information});
    while (q.next()) {
        OpeningLine line;
        line.opBalId = q.value(0).toLongLong();
        line.actId = q.value(1).toLongLong();
        const Money amount = Money::fromVariant(q.value(2));
        line.amount = amount.abs().toString();
        line.side = amount.isNegative() ? QStringLiteral("Cr") : QStringLiteral("Dr");
        line.remark = q.value(3).toString();
        QSqlQuery a = runQuery(session.cnMst,
                               QStringLiteral("SELECT COALESCE(ActUsrCode1, ''), ActName FROM "
                                              "ActMst WHERE NewId = ? AND ActId = ?"),
                               {session.intSelNewId, line.actId});
        if (a.next()) {
            line.code = a.value(0).toString();
            line.name = a.value(1).toString();
        }
        line.breakUp = StoredBreakUpTotal(session, line.actId, st) > Money();
        lines.append(line);
    }
    return lines;
}

QString AccountName(const YearContext& session, long long actId, WriteResult& notes) {
    return GetSqlTextNoted(session.cnMst,
                           QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {actId},
                           notes);
}

QList<AccountRef> AccountList(const YearContext& session) {
    QList<AccountRef> list;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT ActId, COALESCE(ActUsrCode1, ''), ActName FROM "
                                          "ActMst WHERE NewId = ? ORDER BY ActName"),
                           {session.intSelNewId});
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

OpeningTotals RecalcOpeningTotals(const QList<OpeningLine>& lines, const QString& stockValue) {
    OpeningTotals t;
    for (const OpeningLine& line : lines)
        (line.isCredit() ? t.credit : t.debit) += TypedAmount(line.amount);
    t.difference = t.credit - (t.debit + TypedAmount(stockValue));
    return t;
}

std::optional<AccountRef> AccountByCode(const YearContext& session, const QString& code) {
    return accountWhere(session, QStringLiteral("ActUsrCode1"), code);
}

std::optional<AccountRef> AccountByName(const YearContext& session, const QString& name) {
    return accountWhere(session, QStringLiteral("ActName"), name);
}

int CheckAccountRepeat(const QList<OpeningLine>& lines, int current, long long actId) {
    for (int i = 0; i < lines.size(); ++i)
        if (i != current && lines[i].actId == actId) return i + 1;
    return 0;
}

QString AccountRepeatMessage(int row) {
    return QStringLiteral("This is account is already selected in row ") + QString::number(row);
}

QString AccountNotFoundQuestion(const QString& typedName) {
    return QStringLiteral("The following Account not found in master.\r\n") + typedName +
           QStringLiteral("\r\nDo you want to add?");
}

QString GetOpeningStockValue(const YearContext& session, WriteResult& notes) {
    const QVariant v = GetSqlValueNoted(
        session.cnDat,
        QStringLiteral("SELECT SUM(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?"),
        {session.intSelNewId, session.intSelOldId}, notes);
    if (!v.isValid() || v.toString().isEmpty()) return {};
    return Money::fromVariant(v).toString();
}

WriteResult SaveOpeningBalances(const YearContext& session, const OpeningBook& book) {
    WriteResult st;
    for (const OpeningLine& line : book.lines)
        if (!line.actId && !TypedAmount(line.amount).isZero()) {
            st.refuse(kSelectAccountFirst);
            return st;
        }
    {
        Transaction tx(session.cnDat);
        if (!tx.active()) {
            st.fail(tx.error());
            return st;
        }
        RowWriter year(session.cnDat);
        if (!writeOpenings(year, session, book, st)) return st;
        if (!tx.commit()) {
            st.fail(tx.error());
            return st;
        }
    }
    st.take(SaveOpeningStockValue(session));
    return st;
}

QList<AdjustmentGrid> OpeningAdjustmentGrids(const YearContext& session, const OpeningBook& book,
                                             WriteResult& st) {
    QList<AdjustmentGrid> grids;
    Transaction tx(session.cnDat);
    if (!tx.active()) {
        st.fail(tx.error());
        return grids;
    }
    RowWriter year(session.cnDat);
    const QMap<long long, Money> before = storedOpenings(year, session, st);
    const auto readGrid = [&](const BillWiseDoc& item) {
        AdjustmentGrid grid;
        if (!grid.fill(session.cnDat, session.cnMst, item, PopGridMode::NewDocument, st))
            return false;
        grids.append(grid);
        return true;
    };
    if (st) restageOpenings(year, session, before, book, st, readGrid);
    // Only a look: the save does all of it again in its own transaction.
    tx.rollback();
    if (!st) grids.clear();
    return grids;
}

WriteResult SaveOpeningStockValue(const YearContext& session) {
    WriteResult st;
    const Money value = TypedAmount(GetOpeningStockValue(session, st));
    Transaction tx(session.cnSet);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter settings(session.cnSet);
    const auto existing = settings.firstRow(
        QStringLiteral("SELECT StkSetId FROM StkSet WHERE NewId = ? AND OldId = ?"),
        {session.intSelNewId, session.intSelOldId}, st);
    if (!st) return st;
    RowValues row;
    row.set(QStringLiteral("OpStkValBS"), value);
    if (existing) {
        settings.updateRow(QStringLiteral("StkSet"), QStringLiteral("StkSetId"), (*existing)[0],
                           row, st);
    } else {
        const long long id =
            settings.nextKey(QStringLiteral("StkSet"), QStringLiteral("StkSetId"), st);
        if (!st) return st;
        row.set(QStringLiteral("StkSetId"), id)
            .set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("OldId"), session.intSelOldId);
        settings.insertRow(QStringLiteral("StkSet"), row, st);
    }
    if (st && !tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal
