/*
 * Compares each voucher header of the selected company and year with the signed sum of its lines.
 * The account names are loaded from cnMst into a hash first, because the headers come from another
 * connection, cnDat, and are matched to them in memory. A failed query ends the check with failed
 * and error set and no rows.
 */
#include "accounts/voucher_check.h"

#include <QHash>
#include <QSqlQuery>

#include "core/dockinds.h"
#include "core/session.h"

namespace hal {

namespace {

bool failed(const QSqlQuery& q, const QSqlDatabase& db, VoucherTotals& out) {
    if (q.isActive()) return false;
    out.failed = true;
    out.error = DbError::from(q.lastError(), db);
    return true;
}

}  // namespace

VoucherTotals CheckVoucherTotals(const YearContext& session) {
    VoucherTotals out;
    QHash<long long, QString> names;
    {
        QSqlQuery q = runQuery(session.cnMst, QStringLiteral("SELECT ActId, ActName FROM ActMst"));
        if (failed(q, session.cnMst, out)) return out;
        while (q.next()) names.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    // A line whose ActEffect equals the header's is subtracted, any other is added. With a header
    // of effect 1, lines of 120 on effect 2 and 20 on effect 1 give 100. Null and blank effects
    // compare as equal.
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral(
            "SELECT H.File1Id, H.DocDate, H.DocPref, H.DocNo, H.DocId, H.ActId, H.DocAmt, "
            "(SELECT sum(CASE WHEN trim(coalesce(L.ActEffect, '')) = "
            "trim(coalesce(H.ActEffect, '')) THEN -L.Amt ELSE L.Amt END) "
            "FROM File2 L WHERE L.File1Id = H.File1Id) "
            "FROM File1 H WHERE H.NewId = ? AND H.OldId = ? ORDER BY H.DocDate, H.File1Id"),
        {session.intSelNewId, session.intSelOldId});
    if (failed(q, session.cnDat, out)) return out;
    while (q.next()) {
        VoucherCheckRow r;
        r.file1Id = q.value(0).toLongLong();
        // Keeps the yyyy-MM-dd part and drops any time behind it.
        r.docDate = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        r.docNo = q.value(2).toString() + q.value(3).toString();
        r.type = GetDocTypeCode(q.value(4).toString().trimmed().toInt());
        r.particulars = names.value(q.value(5).toLongLong());
        r.headerAmount = Money::fromVariant(q.value(6));
        r.lineTotal = Money::fromVariant(q.value(7));
        out.headerTotal += r.headerAmount;
        out.lineTotal += r.lineTotal;
        if (!r.matches()) out.differenceTotal += r.difference();
        out.rows.append(r);
    }
    return out;
}

}  // namespace hal
