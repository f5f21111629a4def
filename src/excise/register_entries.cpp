/*
 * Reads stock register movements, picked by kind, days, product and numbers, and sums them into
 * figures per reel and per certificate. The three movement queries take the same ten values in the
 * same order, so one binder serves them all. Entry numbers and texts come from a map of the
 * entries, read separately and joined to the movements in memory. Reel figures are gathered per
 * entry in one pass and then merged by product and reel number, while the database itself groups
 * the certificate figures.
 */
#include "excise/register_entries.h"

#include <QSqlQuery>

#include "platform/raw_rows.h"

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
// The first eleven columns match those of kMovements, so one reading loop serves both by position.
// The left joins keep a movement that has no document or line. Each duty part is coalesced on its
// own because one Null would make the whole sum Null: 100, Null and 5 give 105.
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

const QString kMovementEntries = QStringLiteral(
    "Select D.PrdEntId From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
    "Where D.DocId In (?, ?) And D.DocDate >= ? And D.DocDate < ? "
    "And (? Is Null Or E.PrdId = ?) And (? Is Null Or E.RgEntNo = ?) "
    "And (? Is Null Or E.PrdExt4 = ?) Order By D.PrdEntDetId");

// An empty number is searched as such, never taken for no condition.
QVariant orNull(const std::optional<QString>& v) {
    if (!v) return QVariant();
    // A null QString would be bound as SQL Null and so drop the condition; the non-null empty text
    // keeps it in force.
    return QVariant(v->isNull() ? QStringLiteral("") : *v);
}

// Every entry, read once and shared by all its movements.
QHash<long long, RegisterEntry> allEntries(const QSqlDatabase& cn) {
    QHash<long long, RegisterEntry> entries;
    QSqlQuery q(cn);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "Select PrdEntId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4 From PrdEnt")))
        return entries;
    while (q.next())
        entries.insert(q.value(0).toLongLong(),
                       {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()});
    return entries;
}

// Runs one of the movement queries with the filter's values bound.
bool runFiltered(QSqlQuery& q, const QString& sql, const MovementFilter& f) {
    // Each positional placeholder takes its own value, so the product, like both numbers below, is
    // bound twice: for the Is Null test and for the comparison.
    const QVariant prd = f.prdId ? QVariant(*f.prdId) : QVariant();
    q.setForwardOnly(true);
    q.prepare(sql);
    // The values follow the placeholders from left to right. With a single kind, first and last
    // are the same and In (?, ?) names it twice. The upper bound is exclusive and lies one day
    // after the to-date: a period to 31 March binds 1 April, so a time stored on the 31st still
    // counts.
    for (const QVariant& v :
         {QVariant(f.kinds.first()), QVariant(f.kinds.last()), QVariant(stock::isoDate(f.from)),
          QVariant(stock::isoDate(f.to.addDays(1))), prd, prd, orNull(f.entryNo), orNull(f.entryNo),
          orNull(f.reelNo), orNull(f.reelNo)})
        q.addBindValue(v);
    return q.exec();
}

// A query that ran is active even when it finds no rows, so an inactive one means that the read
// failed.
bool failed(QSqlQuery& q, const QSqlDatabase& cn, WriteResult& st) {
    if (q.isActive()) return false;
    st.fail(DbError::from(q.lastError(), cn));
    return true;
}

}  // namespace

QList<RegisterMovement> readRegisterMovements(const QSqlDatabase& cn, const MovementFilter& f,
                                              WriteResult& st) {
    QList<RegisterMovement> out;
    // runFiltered takes the first and last kind, which an empty list does not have.
    if (f.kinds.isEmpty()) return out;
    QSqlQuery q(cn);
    if (!runFiltered(q, f.withDocuments ? kMovementsWithDocuments : kMovements, f)) {
        st.fail(DbError::from(q.lastError(), cn));
        return out;
    }
    const QHash<long long, RegisterEntry> entries = allEntries(cn);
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
        const RegisterEntry t = entries.value(m.entryId);
        m.entryNo = t.entryNo;
        m.pageNo = t.pageNo;
        m.size = t.size;
        m.reelNo = t.reelNo;
        // Only the query with documents has columns 11 to 13. Where its left joins found nothing,
        // the party reads as 0 and the order number as empty text.
        if (f.withDocuments) {
            m.partyId = q.value(11).toLongLong();
            m.poNo = q.value(12).toString();
            m.lineDuty = q.value(13).toDouble();
        }
        out.append(std::move(m));
    }
    return out;
}

// Gives one id per movement, so an entry with three movements is listed three times. The map holds
// the whole entry table, not just the listed entries.
MovementEntries readMovementEntries(const QSqlDatabase& cn, const MovementFilter& f,
                                    WriteResult& st) {
    MovementEntries out;
    if (f.kinds.isEmpty()) return out;
    QSqlQuery q(cn);
    if (!runFiltered(q, kMovementEntries, f)) {
        st.fail(DbError::from(q.lastError(), cn));
        return out;
    }
    while (q.next()) out.entryIds.append(q.value(0).toLongLong());
    if (!out.entryIds.isEmpty()) out.entries = allEntries(cn);
    return out;
}

RegisterFigures RegisterFigures::reels(const QSqlDatabase& cn, const QDate& yearStart,
                                       const QDate& from, const QDate& to, WriteResult& st) {
    MovementFilter period;
    period.kinds = {kReelReceived, kReelIssued};
    period.from = from;
    period.to = to;
    return scanReels(cn, yearStart, period, nullptr, st);
}

// The product and number conditions of the listing decide only which movements are listed; the
// figures still take in the other reels of the scanned days.
RegisterFigures RegisterFigures::reelsListing(const QSqlDatabase& cn, const QDate& yearStart,
                                              const MovementFilter& listing,
                                              MovementEntries& listed, WriteResult& st) {
    return scanReels(cn, yearStart, listing, &listed, st);
}

RegisterFigures RegisterFigures::scanReels(const QSqlDatabase& cn, const QDate& yearStart,
                                           const MovementFilter& f, MovementEntries* listed,
                                           WriteResult& st) {
    RegisterFigures figures;
    // One pass over the movements in the order they were written, from the
    // earlier of the from-date and the year's first day: each movement says
    // whether its days lie on or after the from-date (the period) and on or
    // after the year's first day (the balance), and whether the filter lists
    // it. The opening is what lies between the year's first day and the
    // from-date. Sums go by entry first, then to their reels.
    const QVariant prd = f.prdId ? QVariant(*f.prdId) : QVariant();
    // The filter's conditions are columns rather than Where conditions, since movements outside
    // the list still count in the figures. Column 6 tests the from-date again because the scan may
    // begin earlier, at the start of the year. The values for the Select list come before those
    // for the Where, as the placeholders do.
    RawRows q(cn,
              QStringLiteral(
                  "Select D.PrdEntId, E.PrdExt4 Is Not Null, D.DocId = ?, D.DocDate >= ?, "
                  "D.DocDate >= ?, D.PrdQty, D.DocDate >= ? And (? Is Null Or E.PrdId = ?) And "
                  "(? Is Null Or E.RgEntNo = ?) And (? Is Null Or E.PrdExt4 = ?) "
                  "From PrdEntDet D Cross Join PrdEnt E On E.PrdEntId = D.PrdEntId "
                  "Where D.DocId In (?, ?) And D.DocDate >= ? And D.DocDate < ? "
                  "Order By D.PrdEntDetId"),
              {kReelReceived, stock::isoDate(f.from), stock::isoDate(yearStart),
               stock::isoDate(f.from), prd, prd, orNull(f.entryNo), orNull(f.entryNo),
               orNull(f.reelNo), orNull(f.reelNo), kReelReceived, kReelIssued,
               stock::isoDate(qMin(f.from, yearStart)), stock::isoDate(f.to.addDays(1))});
    QHash<long long, ReelFigures> byEntry;
    while (q.next()) {
        const long long entryId = q.int64(0);
        // Listed ahead of the reel test, so a movement whose entry has no reel number is still
        // listed though it adds to no figure.
        if (listed && q.int64(6) != 0) listed->entryIds.append(entryId);
        if (q.int64(1) == 0) continue;  // no reel number: no reel
        ReelFigures& e = byEntry[entryId];
        const bool received = q.int64(2) != 0;
        const bool inPeriod = q.int64(3) != 0, inYear = q.int64(4) != 0;
        const double qty = q.real(5);
        const double signedQty = received ? qty : -qty;
        // Period and year are tested apart because either can begin first. With the year from 1
        // April and the period from 1 June, a receipt of 100 on 10 April and an issue of 30 on 5
        // June give opening 100, received 0, issued 30 and balance 70. With a period from 1 March,
        // a receipt on 15 March is received but stays out of the balance.
        if (inPeriod) (received ? e.received : e.issued) += qty;
        if (inYear) e.balance += signedQty;
        if (inYear && !inPeriod) e.opening += signedQty;
    }
    // The loop also ends when a read fails midway. The ids gathered so far are dropped and reels_
    // is still empty, so no partial result gets out.
    if (!q.ok()) {
        st.fail(q.error());
        if (listed) listed->entryIds.clear();
        return figures;
    }
    // An empty byEntry alone is no reason to stop: the listed movements may all lack a reel number
    // and still need their entries.
    if (byEntry.isEmpty() && (!listed || listed->entryIds.isEmpty())) return figures;
    const QHash<long long, RegisterEntry> entries = allEntries(cn);
    for (auto it = byEntry.cbegin(); it != byEntry.cend(); ++it) {
        const RegisterEntry e = entries.value(it.key());
        // Entries with the same product and reel number fall on one key, so the sums are added:
        // entries receiving 100 and 50 give the reel 150.
        ReelFigures& r = figures.reels_[{e.prdId, e.reelNo}];
        r.opening += it->opening;
        r.received += it->received;
        r.issued += it->issued;
        r.balance += it->balance;
    }
    if (listed && !listed->entryIds.isEmpty()) listed->entries = entries;
    return figures;
}

RegisterFigures RegisterFigures::ct3(const QSqlDatabase& cn, WriteResult& st) {
    RegisterFigures figures;
    // Case without Else gives Null for the other kind, and total() turns a group of nothing but
    // Nulls into 0.0, so a certificate with issues only has ordered 0. No date condition is set:
    // all movements in the year's database count.
    QSqlQuery q =
        runQuery(cn,
                 QStringLiteral("Select E.PrdId, E.RgEntNo, "
                                "total(Case When D.DocId = ? Then D.PrdQty End), "
                                "total(Case When D.DocId = ? Then D.PrdQty End) "
                                "From PrdEntDet D Join PrdEnt E On E.PrdEntId = D.PrdEntId "
                                "Where D.DocId In (?, ?) And E.RgEntNo Is Not Null "
                                "Group By E.PrdId, E.RgEntNo"),
                 {kCt3Recorded, kCt3Issued, kCt3Recorded, kCt3Issued});
    if (failed(q, cn, st)) return figures;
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

// Takes in the products of all companies, unlike productsByName. An id that is not in the map
// gives an empty name and code.
ProductNames ProductNames::read(const QSqlDatabase& cnMst, WriteResult& st) {
    ProductNames names;
    QSqlQuery q = runQuery(cnMst, QStringLiteral("Select PrdId, PrdName, PrdCode From PrdMst"));
    if (failed(q, cnMst, st)) return names;
    while (q.next())
        names.byId.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
    return names;
}

// The id as second sort key keeps products of the same name in a fixed order.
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
