/*
 * Reads the references and rates of the documents behind picked links out of one year file,
 * through a SourceReader that treats a failed statement as no row and notes it in the caller's
 * list. A caller first turns a link id into a LinkSourceOffer, then passes that offer on; its
 * docType decides which tables ReadLinkedReferences queries. The catalogue connection serves only
 * to find the class of a stored document. Results are optionals, so a reference that was not found
 * stays distinct from one read as blank.
 */
#include "links/link_sources.h"

#include <QSqlError>

#include "core/query.h"
#include "platform/database.h"

namespace hal {

namespace {

// Only the first ten characters count, so "2024-04-01 00:00:00" gives 2024-04-01. Null or
// malformed text gives an invalid QDate, which still fills an optional field it is assigned to.
QDate dateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The result always holds a value: a null column becomes 0, not an empty optional, so the caller
// sees the id as filled.
std::optional<long long> idOrZero(const QVariant& v) {
    return v.isNull() ? 0LL : v.toLongLong();
}

}  // namespace

// An empty result means either a failed statement or no matching row; only the failure leaves a
// note.
std::optional<QSqlRecord> SourceReader::first(const QString& sql, const QVariantList& values) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        fail(q);
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.record();
}

// A failed query is returned too; being inactive, its next() gives false and a reading loop simply
// does not run.
QSqlQuery SourceReader::all(const QString& sql, const QVariantList& values) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) fail(q);
    return q;
}

void SourceReader::fail(const QSqlQuery& q) {
    if (failures) *failures << label + q.lastError().text();
}

std::optional<LinkSourceOffer> ReadLinkOffer(SourceReader& year, long long lnkNew1Id) {
    auto row = year.first(QStringLiteral("Select DocType, TrnId, OldId, DocId, DocPref, DocNo, "
                                         "DocDate from LnkNew1 where LnkNew1Id = ?"),
                          {lnkNew1Id});
    if (!row) return std::nullopt;
    // The family is trimmed because later steps compare it exactly with "1", "2" and "3".
    return LinkSourceOffer{row->value(0).toString().trimmed(),
                           row->value(1).toLongLong(),
                           row->value(2).toInt(),
                           row->value(3).toInt(),
                           row->value(4).toString(),
                           row->value(5).toLongLong(),
                           dateOf(row->value(6))};
}

// Both arguments are changed in place, and other families pass through untouched. Schedule 40 of
// order 7 turns ("3", 40) into ("2", 7).
void ScheduleToOrder(SourceReader& year, QString& docType, long long& trnId) {
    if (docType != QLatin1String("3")) return;
    auto row =
        year.first(QStringLiteral("Select SPOrdId from SPOrdSch where SPOrdSchId = ?"), {trnId});
    trnId = row ? row->value(0).toLongLong() : 0;
    docType = QStringLiteral("2");
}

std::optional<DocumentRates> ReadDocumentRates(SourceReader& year, long long spId) {
    // The Exists test makes a document without lines read as no row, so its rates are not mistaken
    // for real zeros.
    auto row = year.first(
        QStringLiteral("Select S.ExcRate, S.PackChrgRate, S.ETRate, S.STaxRate, S.AddOthRate, "
                       "S.SurRate, S.TOTRate from SP S where S.SPId = ? and Exists (Select 1 "
                       "from SPDet D where D.SPId = S.SPId)"),
        {spId});
    if (!row) return std::nullopt;
    DocumentRates r;
    r.excRate = row->value(0).toDouble();
    r.packRate = row->value(1).toDouble();
    r.etRate = row->value(2).toDouble();
    r.sTaxRate = row->value(3).toDouble();
    r.addOthRate = row->value(4).toDouble();
    r.surRate = row->value(5).toDouble();
    r.totRate = row->value(6).toDouble();
    return r;
}

void ReadLinkedReferences(const QSqlDatabase& cnDatSet, SourceReader& year,
                          const LinkSourceOffer& offer, ReferenceRule rule, LinkedReferences& h,
                          WriteResult& told) {
    if (offer.docType == QLatin1String("3")) {
        auto row = year.first(QStringLiteral("Select O.DocPref, O.DocNo, O.DocDate, O.cntid, "
                                             "O.IdMark1, O.IdMark2 from SPOrdSch S join SPOrd O on "
                                             "O.SPOrdId = S.SPOrdId where S.SPOrdSchId = ?"),
                              {offer.trnId});
        if (!row) return;
        h.orderNo = row->value(0).toString() + row->value(1).toString();
        h.orderDate = dateOf(row->value(2));
        h.custId = idOrZero(row->value(3));
        h.jobName = row->value(4).toString();
        h.colour = row->value(5).toString();
    } else if (offer.docType == QLatin1String("2")) {
        // Number and date come from the offer itself, so they stay filled even when the order row
        // below is not found.
        h.orderNo = offer.docPref + QString::number(offer.docNo);
        h.orderDate = offer.docDate;
        auto row =
            year.first(QStringLiteral("Select CustId, cntid, OrderNo, OrderDate, IdMark1, "
                                      "IdMark2, Ext1, ExGoodsId from SPOrd where SPOrdId = ?"),
                       {offer.trnId});
        if (!row) return;
        h.custId = idOrZero(row->value(0));
        h.cngeId = idOrZero(row->value(1));
        h.custOrdNo = row->value(2).toString();
        // An order without a stored date takes today's date, unlike the other dates here, which
        // turn invalid.
        h.custOrdDate = row->value(3).isNull() ? QDate::currentDate() : dateOf(row->value(3));
        h.jobName = row->value(4).toString();
        h.colour = row->value(5).toString();
        h.chapterHead = row->value(6).toString();
        h.exGoodId = idOrZero(row->value(7));
    } else if (offer.docType == QLatin1String("1")) {
        // The class of the kind as the catalogue of kinds gives it.
        const QString cls =
            GetSqlTextNoted(cnDatSet,
                            QStringLiteral("Select DocType from DocIdDef where DocId = ? "
                                           "order by rowid"),
                            {offer.docId}, told)
                .trimmed()
                .toUpper();
        const bool sale = cls == QLatin1String("SALE"), challan = cls == QLatin1String("DLCH");
        const bool other = QStringList{QStringLiteral("MRNS"), QStringLiteral("PURC"),
                                       QStringLiteral("SLRT"), QStringLiteral("PRRT")}
                               .contains(cls);
        // An unknown or unread class leaves every reference empty, before the document is queried.
        if (!sale && !challan && !other) return;
        auto row =
            year.first(QStringLiteral("Select DcNo, DcDate, PONo, PODate, LRDate, LRNo, "
                                      "VehNo, CustId, IdMark1, IdMark2 from SP where SPId = ?"),
                       {offer.trnId});
        if (!row) return;
        // With prefix "GR", number 15 and a stored DcNo of "77", the purchase bill gets dcNo
        // "GR15" and lrNo "77"; the row's own LRNo is not used.
        if (other && rule == ReferenceRule::PurchaseBill) {
            // The received document is the bill's GRN; its own DC is the bill's DC.
            h.dcNo = offer.docPref.trimmed() + QString::number(offer.docNo);
            h.dcDate = offer.docDate;
            h.lrDate = dateOf(row->value(1));
            h.lrNo = row->value(0).toString();
        } else {
            // A challan is itself the goods note, so its own number and date serve; the other
            // classes give the DcNo and DcDate stored on them.
            h.dcNo =
                challan ? offer.docPref + QString::number(offer.docNo) : row->value(0).toString();
            h.dcDate = challan ? offer.docDate : dateOf(row->value(1));
            h.lrDate = dateOf(row->value(4));
            h.lrNo = row->value(5).toString();
        }
        h.orderNo = row->value(2).toString();
        h.orderDate = dateOf(row->value(3));
        h.vehNo = row->value(6).toString();
        // For receipts, purchases and returns custId stays empty, so the header's customer is not
        // touched.
        if (!other) h.custId = idOrZero(row->value(7));
        h.jobName = row->value(8).toString();
        h.colour = row->value(9).toString();
    }
}

}  // namespace hal
