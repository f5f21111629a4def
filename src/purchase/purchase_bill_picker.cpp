/*
 * Reads the purchase bills of the session's company and year, one row per product line, and turns
 * each row into a PurchaseBillLine. Bills and lines come from one joined query on cnDat, while
 * party and product names are looked up on cnMst through caches that live for one call. Failures
 * and notes collect in the caller's WriteResult, and columns() then gives the texts that the
 * picker's list shows.
 */
#include "purchase/purchase_bill_picker.h"

#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "purchase/purchase_link_load.h"

namespace hal::purchase {

namespace {

// Only the first ten characters count, so 2024-03-05T00:00:00 is read as 2024-03-05; a null or
// unreadable value gives an invalid date.
QDate pickedDateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A name of the masters file, looked up once per id.
QString nameOf(QHash<long long, QString>& cache, long long id, WriteResult& told,
               const QSqlDatabase& cnMst, const QString& sql) {
    auto it = cache.find(id);
    // Whatever the lookup returns is cached, an empty name included, so an id that fails is not
    // asked for again in this call.
    if (it == cache.end()) it = cache.insert(id, GetSqlTextNoted(cnMst, sql, {id}, told));
    return *it;
}

}  // namespace

// The order must match the Column enum of the picker's screen, which reads ids and rates back out
// of these texts. Fifteen significant digits bring a rate such as 12.36 back unchanged, and an
// invalid date gives an empty cell.
QStringList PurchaseBillLine::columns() const {
    const QLocale c = QLocale::c();
    return {docNo,
            c.toString(docDate, QStringLiteral("dd/MMM/yyyy")),
            QString::number(spId),
            party,
            billNo,
            c.toString(billDate, QStringLiteral("dd/MM/yyyy")),
            product,
            QString::number(prdId),
            QString::number(exPerUnit, 'g', 15),
            QString::number(exRate, 'g', 15),
            QString::number(eCessRate, 'g', 15),
            QString::number(heCessRate, 'g', 15)};
}

QList<PurchaseBillLine> PurchaseBillLines(const Session& s, WriteResult& st) {
    QList<PurchaseBillLine> out;
    // The inner join leaves out a bill that has no lines. SPId in the sort order keeps the lines
    // of two bills with the same prefix and number from mixing.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select S.SPId, S.DocPref, S.DocNo, S.DocDate, S.Act1Id, S.BillNo, "
                       "S.BillDate, D.PrdId, D.ExPUnit, D.ExRate, D.ECessRate, D.HECessRate from "
                       "SP S join SPDet D on D.SPId = S.SPId where S.NewId = ? and S.OldId = ? and "
                       "S.DocId = ? order by S.DocPref, S.DocNo, S.SPId, D.SrNo, D.SPDetId"),
        {s.intSelNewId, s.intSelOldId, kPurchaseBillKind});
    if (!q.isActive()) {
        // The error's number, a blank and its description.
        const DbError e = DbError::from(q.lastError(), s.cnDat);
        st.fail(UserMessage{QStringLiteral("Form_Activate ") + QString::number(e.number) +
                                QLatin1Char(' ') + e.description,
                            QStringLiteral("Information"), MsgIcon::Information});
        return out;
    }
    QHash<long long, QString> parties, products;
    while (q.next()) {
        PurchaseBillLine l;
        l.spId = q.value(0).toLongLong();
        l.docNo = q.value(1).toString() + q.value(2).toString();
        l.docDate = pickedDateOf(q.value(3));
        l.party = nameOf(parties, q.value(4).toLongLong(), st, s.cnMst,
                         QStringLiteral("Select ActName from ActMst where ActId = ?"));
        l.billNo = q.value(5).toString();
        l.billDate = pickedDateOf(q.value(6));
        l.prdId = q.value(7).toLongLong();
        l.product = nameOf(products, l.prdId, st, s.cnMst,
                           QStringLiteral("Select PrdName from PrdMst where PrdId = ?"));
        l.exPerUnit = q.value(8).toDouble();
        l.exRate = q.value(9).toDouble();
        l.eCessRate = q.value(10).toDouble();
        l.heCessRate = q.value(11).toDouble();
        out << l;
    }
    return out;
}

}  // namespace hal::purchase
