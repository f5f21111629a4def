#include "excise/register_entries.h"

#include <QSqlQuery>

#include "stock/excise_quantities.h"
#include "stock/stock_sums.h"

namespace hal::excise {
namespace {

// Every optional condition is bound: a Null value switches it off.
const QString kMovements = QStringLiteral(
    "Select D.PrdEntDetId, D.PrdEntId, D.DocId, D.SPId, D.SPDetId, D.DocDate, D.DocPref, "
    "D.DocNo, D.PrdQty, D.PrdRate, E.PrdId "
    "From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
    "Where D.DocId In (?, ?) And D.DocDate >= ? And D.DocDate < ? "
    "And (? Is Null Or E.PrdId = ?) And (? Is Null Or E.RgEntNo = ?) "
    "And (? Is Null Or E.PrdExt4 = ?) Order By D.PrdEntDetId");
const QString kMovementsWithDocuments = QStringLiteral(
    "Select D.PrdEntDetId, D.PrdEntId, D.DocId, D.SPId, D.SPDetId, D.DocDate, D.DocPref, "
    "D.DocNo, D.PrdQty, D.PrdRate, E.PrdId, "
    "S.Act1Id, S.PONo, coalesce(T.EDVal, 0) + coalesce(T.HECessVal, 0) + "
    "coalesce(T.ECessVal, 0) "
    "From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
    "Left Join SP S On S.SPId = D.SPId Left Join SPDet T On T.SPDetId = D.SPDetId "
    "Where D.DocId In (?, ?) And D.DocDate >= ? And D.DocDate < ? "
    "And (? Is Null Or E.PrdId = ?) And (? Is Null Or E.RgEntNo = ?) "
    "And (? Is Null Or E.PrdExt4 = ?) Order By D.PrdEntDetId");

// An empty number is searched as such, never taken for no condition.
QVariant orNull(const std::optional<QString>& v) {
    if (!v) return QVariant();
    return QVariant(v->isNull() ? QStringLiteral("") : *v);
}

// The texts of every entry, read once and shared by all its movements.
struct EntryTexts {
    QString entryNo, pageNo, size, reelNo;
};

QHash<long long, EntryTexts> entryTexts(const QSqlDatabase& cn) {
    QHash<long long, EntryTexts> texts;
    QSqlQuery q(cn);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select PrdEntId, RgEntNo, RgPgNo, PrdExt3, PrdExt4 From PrdEnt")))
        return texts;
    while (q.next())
        texts.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(),
                                               q.value(3).toString(), q.value(4).toString()});
    return texts;
}

bool failed(QSqlQuery& q, const QSqlDatabase& cn, DbError* error) {
    if (q.isActive()) return false;
    if (error) *error = DbError::from(q.lastError(), cn);
    return true;
}

}  // namespace

QList<RegisterMovement> readRegisterMovements(const QSqlDatabase& cn, const MovementFilter& f,
                                              DbError* error) {
    QList<RegisterMovement> out;
    if (f.kinds.isEmpty()) return out;
    const QVariant prd = f.prdId ? QVariant(*f.prdId) : QVariant();
    QSqlQuery q(cn);
    q.setForwardOnly(true);
    q.prepare(f.withDocuments ? kMovementsWithDocuments : kMovements);
    for (const QVariant& v :
         {QVariant(f.kinds.first()), QVariant(f.kinds.last()), QVariant(stock::isoDate(f.from)),
          QVariant(stock::isoDate(f.to.addDays(1))), prd, prd, orNull(f.entryNo), orNull(f.entryNo),
          orNull(f.reelNo), orNull(f.reelNo)})
        q.addBindValue(v);
    if (!q.exec() && error) *error = DbError::from(q.lastError(), cn);
    if (!q.isActive()) return out;
    const QHash<long long, EntryTexts> texts = entryTexts(cn);
    while (q.next()) {
        RegisterMovement m;
        m.movementId = q.value(0).toLongLong();
        m.entryId = q.value(1).toLongLong();
        m.kind = q.value(2).toInt();
        m.spId = q.value(3).toLongLong();
        m.spDetId = q.value(4).toLongLong();
        m.docDate = QDate::fromString(q.value(5).toString().left(10), Qt::ISODate);
        m.docPref = q.value(6).toString();
        m.docNo = q.value(7).toLongLong();
        m.qty = q.value(8).toDouble();
        m.rate = q.value(9).toDouble();
        m.prdId = q.value(10).toLongLong();
        const EntryTexts t = texts.value(m.entryId);
        m.entryNo = t.entryNo;
        m.pageNo = t.pageNo;
        m.size = t.size;
        m.reelNo = t.reelNo;
        if (f.withDocuments) {
            m.partyId = q.value(11).toLongLong();
            m.poNo = q.value(12).toString();
            m.lineDuty = q.value(13).toDouble();
        }
        out.append(std::move(m));
    }
    return out;
}

RegisterFigures RegisterFigures::reels(const QSqlDatabase& cn, const QDate& yearStart,
                                       const QDate& from, const QDate& to, DbError* error) {
    RegisterFigures figures;
    // The opening is the balance at the end of the day before the from-date,
    // none on or before the year's first day.
    const QString openingEnd = stock::isoDate(from > yearStart ? from : yearStart);
    const QString periodEnd = stock::isoDate(to.addDays(1));
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral(
            "Select E.PrdId, E.PrdExt4, "
            "total(Case When D.DocId = ? And D.DocDate >= ? And D.DocDate < ? Then D.PrdQty End), "
            "total(Case When D.DocId = ? And D.DocDate >= ? And D.DocDate < ? Then D.PrdQty End), "
            "total(Case When D.DocDate >= ? And D.DocDate < ? Then "
            "Case When D.DocId = ? Then D.PrdQty Else -D.PrdQty End End), "
            "total(Case When D.DocDate >= ? And D.DocDate < ? Then "
            "Case When D.DocId = ? Then D.PrdQty Else -D.PrdQty End End) "
            "From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
            "Where D.DocId In (?, ?) And E.PrdExt4 Is Not Null Group By E.PrdId, E.PrdExt4"),
        {kReelReceived, stock::isoDate(from), periodEnd, kReelIssued, stock::isoDate(from),
         periodEnd, stock::isoDate(yearStart), openingEnd, kReelReceived, stock::isoDate(yearStart),
         periodEnd, kReelReceived, kReelReceived, kReelIssued});
    if (failed(q, cn, error)) return figures;
    while (q.next())
        figures.reels_.insert({q.value(0).toLongLong(), q.value(1).toString()},
                              ReelFigures{q.value(4).toDouble(), q.value(2).toDouble(),
                                          q.value(3).toDouble(), q.value(5).toDouble()});
    return figures;
}

RegisterFigures RegisterFigures::ct3(const QSqlDatabase& cn, DbError* error) {
    RegisterFigures figures;
    QSqlQuery q =
        runQuery(cn,
                 QStringLiteral("Select E.PrdId, E.RgEntNo, "
                                "total(Case When D.DocId = ? Then D.PrdQty End), "
                                "total(Case When D.DocId = ? Then D.PrdQty End) "
                                "From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
                                "Where D.DocId In (?, ?) And E.RgEntNo Is Not Null "
                                "Group By E.PrdId, E.RgEntNo"),
                 {kCt3Recorded, kCt3Issued, kCt3Recorded, kCt3Issued});
    if (failed(q, cn, error)) return figures;
    while (q.next())
        figures.certificates_.insert({q.value(0).toLongLong(), q.value(1).toString()},
                                     Ct3Figures{q.value(2).toDouble(), q.value(3).toDouble()});
    return figures;
}

ReelFigures RegisterFigures::reel(long long prdId, const QString& reelNo) const {
    return reels_.value({prdId, reelNo.trimmed()});
}

Ct3Figures RegisterFigures::certificate(long long prdId, const QString& ct3No) const {
    return certificates_.value({prdId, ct3No.trimmed()});
}

ProductNames ProductNames::read(const QSqlDatabase& cnMst, DbError* error) {
    ProductNames names;
    QSqlQuery q = runQuery(cnMst, QStringLiteral("Select PrdId, PrdName, PrdCode From PrdMst"));
    if (failed(q, cnMst, error)) return names;
    while (q.next())
        names.byId.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
    return names;
}

QList<QPair<QString, long long>> productsByName(const QSqlDatabase& cnMst, int companyId) {
    QList<QPair<QString, long long>> products;
    QSqlQuery q = runQuery(
        cnMst,
        QStringLiteral("Select PrdName, PrdId From PrdMst Where NewId = ? Order By PrdName, PrdId"),
        {companyId});
    while (q.next()) products.append({q.value(0).toString(), q.value(1).toLongLong()});
    return products;
}

}  // namespace hal::excise
