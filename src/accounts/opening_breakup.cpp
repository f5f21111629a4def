#include "accounts/opening_breakup.h"

#include <QRegularExpression>
#include <cmath>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/sql_functions.h"

namespace hal {

namespace {

QVariant dateValue(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QString sideOf(Money m) {
    return m.isNegative() ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

QString kindName(const YearContext& session, int docId, WriteResult& notes) {
    return GetSqlTextNoted(session.cnDatSet,
                           QStringLiteral("SELECT DocName FROM FrmtList WHERE DocId = ? "
                                          "ORDER BY FrmtListId LIMIT 1"),
                           {docId}, notes);
}

}  // namespace

Money TypedAmount(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? Money::fromDouble(m.captured(0).trimmed().toDouble()) : Money();
}

long long BillNumberOf(const QString& typed) {
    return std::llround(accessVal(typed));
}

QString BreakUpItem::sideText() const {
    return sign > 0 ? QStringLiteral("Dr") : sign < 0 ? QStringLiteral("Cr") : QString();
}

QString BreakUpTotals::billsText() const {
    return bills.abs().toString();
}
QString BreakUpTotals::billsSide() const {
    return sideOf(bills);
}
QString BreakUpTotals::onAccountText() const {
    return onAccount.abs().toString();
}
QString BreakUpTotals::onAccountSide() const {
    return sideOf(onAccount);
}

QList<DocKindEntry> BreakUpKinds(const YearContext& session) {
    QList<DocKindEntry> kinds;
    QSqlQuery q = runQuery(session.cnDatSet,
                           QStringLiteral("SELECT DocId, DocName FROM FrmtList ORDER BY DocName"));
    while (q.next()) kinds.append({q.value(0).toInt(), q.value(1).toString()});
    return kinds;
}

std::optional<int> BreakUpKindByName(const YearContext& session, const QString& name) {
    QSqlQuery q = runQuery(
        session.cnDatSet,
        QStringLiteral("SELECT DocId FROM FrmtList WHERE TRIM(UPPER(DocName)) = ? LIMIT 1"),
        {name.trimmed().toUpper()});
    if (q.next()) return q.value(0).toInt();
    return std::nullopt;
}

QString UnknownKindMessage(const QString& name, bool onEnter) {
    return (onEnter ? QStringLiteral("The following Document not found in master.")
                    : QStringLiteral("The following document not found in master.")) +
           QStringLiteral("\r\n") + name;
}

int BreakUpSign(int docId) {
    switch (GetDocSide(docId)) {
        case 1:
            return 1;
        case 2:
            return -1;
        default:
            return 0;
    }
}

QList<BreakUpItem> LoadBreakUp(const YearContext& session, long long actId, WriteResult& st) {
    QList<BreakUpItem> items;
    if (actId <= 0) return items;
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral("SELECT AgA1Id, DocId, COALESCE(DocPref, ''), DocNo, DocDate, DueDate, "
                       "DocAmt, TRIM(COALESCE(ActEffect, '')), COALESCE(AgA1Ext, '') FROM AgA1 "
                       "WHERE CAST(TRIM(SUBSTR(AgA1Ext, 1, 8)) AS INTEGER) = ? AND NewId = ? "
                       "AND OldId = ? AND COALESCE(LocId, 0) = ? ORDER BY AgA1Id"),
        {actId, session.intSelNewId, session.intSelOldId, session.intLocId});
    if (!q.isActive())
        st.fail(UserMessage{q.lastError().text(), kTitleInformation, MsgIcon::Information});
    while (q.next()) {
        BreakUpItem item;
        item.agA1Id = q.value(0).toLongLong();
        item.docId = q.value(1).toInt();
        item.docName = kindName(session, item.docId, st);
        item.docPref = q.value(2).toString();
        item.docNo = q.value(3).toString();
        item.docDate = QDate::fromString(q.value(4).toString(), Qt::ISODate);
        item.dueDate = QDate::fromString(q.value(5).toString(), Qt::ISODate);
        item.amount = Money::fromVariant(q.value(6)).toString();
        const QString effect = q.value(7).toString();
        item.sign = effect == QLatin1String("1") ? 1 : effect == QLatin1String("2") ? -1 : 0;
        item.ext = q.value(8).toString();
        items.append(item);
    }
    return items;
}

Money StoredBreakUpTotal(const YearContext& session, long long actId, WriteResult& notes) {
    return Money::fromDouble(GetSqlNumberNoted(
        session.cnDat,
        QStringLiteral("SELECT SUM(DocAmt) FROM AgA1 WHERE TRIM(SUBSTR(AgA1Ext, 1, 8)) = ? "
                       "AND NewId = ? AND OldId = ?"),
        {QString::number(actId), session.intSelNewId, session.intSelOldId}, notes));
}

BreakUpTotals OpDetCalNet(const QList<BreakUpItem>& items, Money openingAmount) {
    BreakUpTotals t;
    for (const BreakUpItem& item : items) {
        if (item.docId == 0) continue;
        const Money amount = TypedAmount(item.amount);
        t.bills += item.sign < 0 ? -amount : amount;
    }
    t.onAccount = openingAmount - t.bills.abs();
    return t;
}

QString CheckBreakUpRow(const BreakUpItem& item) {
    if (item.docId != 0 && TypedAmount(item.amount) <= Money()) return kBreakUpAmountZero;
    return {};
}

QString CheckBreakUpTotal(const BreakUpTotals& totals, Money openingAmount,
                          const QString& openingSide) {
    if (totals.bills.isZero()) return {};
    if (totals.billsSide().toUpper() != openingSide.trimmed().toUpper()) return kBreakUpNotMatching;
    if (totals.bills.abs() == openingAmount) return {};
    return kBreakUpMore;
}

QString CheckAdjustedBills(RowWriter& year, const BreakUp& breakUp, WriteResult& st) {
    for (long long id : breakUp.removedIds) {
        if (AdjustedAgainst(year, id, st) > Money()) return kBillAdjustedByOthers;
        if (!st) return {};
    }
    for (const BreakUpItem& item : breakUp.items) {
        if (item.agA1Id == 0) continue;
        const Money adjusted = AdjustedAgainst(year, item.agA1Id, st);
        if (!st) return {};
        if (adjusted > Money() && (item.docId == 0 || TypedAmount(item.amount) < adjusted))
            return kBillAdjustedByOthers;
    }
    return {};
}

bool SaveBreakUp(RowWriter& year, const YearContext& session, long long actId,
                 const BreakUp& breakUp, WriteResult& st) {
    const QString refusal = CheckAdjustedBills(year, breakUp, st);
    if (!st) return false;
    if (!refusal.isEmpty()) {
        st.refuse(refusal);
        return false;
    }
    const QString marker = ItemMarker(QString::number(actId));
    const long long group = AccountGroupOf(session.cnMst, actId, st);
    for (const BreakUpItem& item : breakUp.items) {
        if (item.docId == 0) continue;
        RowValues row;
        row.set(QStringLiteral("DocId"), item.docId)
            .set(QStringLiteral("DocPref"), storedText(item.docPref))
            .set(QStringLiteral("DocNo"), BillNumberOf(item.docNo))
            .set(QStringLiteral("DocDate"), dateValue(item.docDate))
            .set(QStringLiteral("DueDate"), dateValue(item.dueDate))
            .set(QStringLiteral("File1Id"), 0)
            .set(QStringLiteral("GrpId"), group)
            .set(QStringLiteral("ActId"), actId)
            .set(QStringLiteral("ActEffect"), QString::number(GetDocSide(item.docId)))
            .set(QStringLiteral("DocAmt"), TypedAmount(item.amount))
            .set(QStringLiteral("DocRmk"), storedText({}))
            .set(QStringLiteral("AgA1Ext"), marker + (item.agA1Id ? item.ext.mid(8) : QString()));
        if (item.agA1Id) {
            int affected = 0;
            if (!year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), item.agA1Id, row,
                                st, &affected))
                return false;
            if (affected == 0) {
                st.failDeleted();
                return false;
            }
            continue;
        }
        const long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
        if (!st) return false;
        row.set(QStringLiteral("AgA1Id"), id)
            .set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("OldId"), session.intSelOldId)
            .set(QStringLiteral("LocId"), session.intLocId);
        if (!year.insertRow(QStringLiteral("AgA1"), row, st)) return false;
    }
    for (long long id : breakUp.removedIds)
        if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {id}, st)) return false;
    return true;
}

}  // namespace hal
