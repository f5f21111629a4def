// What an entry screen that loads lines from pending links reads of the
// documents behind them: the offer a picked line came from, the order a
// delivery schedule stands for, the rates of a base document of the store,
// and the references (order, goods note, carrier, job) its header takes
// from the base document of its first line. The sales invoice and the
// purchase bill share these reads; each applies them by its own rules.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/write_result.h"

namespace hal {

// Reads of one data file; a failing read is noted once in *failures as the
// label followed by the error, and reads as no row.
struct SourceReader {
    const QSqlDatabase& db;
    QString label;
    QStringList* failures = nullptr;

    std::optional<QSqlRecord> first(const QString& sql, const QVariantList& values);
    QSqlQuery all(const QString& sql, const QVariantList& values);
    void fail(const QSqlQuery& q);
};

// A link's offer (LnkNew1): its family ('1' a document of the store, '2' an
// order, '3' a delivery schedule), document, year and kind.
struct LinkSourceOffer {
    QString docType;
    long long trnId = 0;
    int oldId = 0, docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
};
std::optional<LinkSourceOffer> ReadLinkOffer(SourceReader& year, long long lnkNew1Id);

// A delivery schedule ('3') stands for its order: the family becomes '2'
// and the id the schedule's SPOrdId (0 when the schedule is gone).
void ScheduleToOrder(SourceReader& year, QString& docType, long long& trnId);

// The footer rates of a document of the store (SP); nothing when it has no
// lines. The packing rate is SP.PackChrgRate.
struct DocumentRates {
    double excRate = 0, packRate = 0, etRate = 0, sTaxRate = 0, addOthRate = 0, surRate = 0,
           totRate = 0;
};
std::optional<DocumentRates> ReadDocumentRates(SourceReader& year, long long spId);

// The header references a load fills; a field left empty is not touched.
// dcNo and dcDate hold the goods note of the base document: the invoice's
// DC number, the purchase bill's GRN number.
struct LinkedReferences {
    std::optional<QString> orderNo, custOrdNo, jobName, colour, chapterHead, dcNo, lrNo, vehNo;
    std::optional<QDate> orderDate, custOrdDate, dcDate, lrDate;
    std::optional<long long> partyId, custId, cngeId, exGoodId;
};

// Whose rules place the references of a goods receipt, purchase or return
// (classes "MRNS", "PURC", "SLRT", "PRRT"): the sales invoice takes that
// document's DC and LR; the purchase bill takes the document itself as its
// GRN and the document's DC as its own DC.
enum class ReferenceRule { SalesInvoice, PurchaseBill };

// The references of the offer's document: an order or a schedule's order,
// or a document of the store whose class (DocIdDef.DocType in the
// catalogue) is one that gives any. A class that cannot be read is a note
// of `told` (the document then gives none).
void ReadLinkedReferences(const QSqlDatabase& cnDatSet, SourceReader& year,
                          const LinkSourceOffer& offer, ReferenceRule rule, LinkedReferences& out,
                          WriteResult& told);

}  // namespace hal
