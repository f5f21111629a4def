// The register entries of paper reels and CT-3 certificates (PrdEnt) and
// their movements (PrdEntDet) as the reports and the CT-3 picker read them:
// one reader of the movements by kind, period, product and number, and the
// reel and CT-3 figures of every reel and certificate in one grouped read.
//
// The figures follow the single-entry routines of stock/excise_quantities.h
// (RCTQtyReel ... BalQtyCT3): a reel is its product and reel number, a
// certificate its product and CT-3 number, whatever their entry keys.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal::excise {

// One movement with its entry (and, when asked, its document's party, order
// number and the duty of its document line).
struct RegisterMovement {
    long long movementId = 0;  // PrdEntDetId
    long long entryId = 0;     // PrdEntId
    int kind = 0;              // DocId
    long long spId = 0, spDetId = 0;
    QDate docDate;
    QString docPref;
    long long docNo = 0;
    double qty = 0;   // PrdQty
    double rate = 0;  // PrdRate
    long long prdId = 0;
    QString entryNo;  // RgEntNo: BF of a reel, the CT-3 number
    QString pageNo;   // RgPgNo: GSM of a reel
    QString size;     // PrdExt3
    QString reelNo;   // PrdExt4
    // Read with MovementFilter::withDocuments.
    long long partyId = 0;  // SP.Act1Id
    QString poNo;           // SP.PONo
    double lineDuty = 0;    // EDVal + HECessVal + ECessVal of the SPDet line
};

struct MovementFilter {
    QList<int> kinds;  // one or two movement kinds
    QDate from, to;    // DocDate, both days included
    std::optional<long long> prdId;
    std::optional<QString> entryNo;  // RgEntNo, as given
    std::optional<QString> reelNo;   // PrdExt4, as given
    bool withDocuments = false;
};

// The movements of the filter in the order they were written.
QList<RegisterMovement> readRegisterMovements(const QSqlDatabase& cnYear,
                                              const MovementFilter& filter, WriteResult& st);

// An entry's product and texts.
struct RegisterEntry {
    long long prdId = 0;
    QString entryNo, pageNo, size, reelNo;  // RgEntNo, RgPgNo, PrdExt3, PrdExt4
};

// The entry of each movement of the filter, in the order the movements were
// written, and those entries: all that the short forms list of a movement.
struct MovementEntries {
    QList<long long> entryIds;
    QHash<long long, RegisterEntry> entries;
};
MovementEntries readMovementEntries(const QSqlDatabase& cnYear, const MovementFilter& filter,
                                    WriteResult& st);

// Product and number: the key of a reel or a certificate.
using RegisterKey = QPair<long long, QString>;

struct ReelFigures {
    double opening = 0;   // OptQtyReel on the from-date
    double received = 0;  // RCTQtyReel from the from-date to the to-date
    double issued = 0;    // IssuQtyReel over the same days
    double balance = 0;   // BalQtyReel on the to-date
};

struct Ct3Figures {
    double ordered = 0;  // OrdqtyCT3
    double issued = 0;   // IssuQTyCT3
    double balance() const { return ordered - issued; }
};

class RegisterFigures {
  public:
    // The figures of every reel over the period in the year from yearStart.
    static RegisterFigures reels(const QSqlDatabase& cnYear, const QDate& yearStart,
                                 const QDate& from, const QDate& to, WriteResult& st);
    // The same figures over the period of `listing` (whose kinds are the
    // reels' own), read in one pass with the entries of the movements the
    // filter picks, as readMovementEntries gives them.
    static RegisterFigures reelsListing(const QSqlDatabase& cnYear, const QDate& yearStart,
                                        const MovementFilter& listing, MovementEntries& listed,
                                        WriteResult& st);
    // The whole-year figures of every CT-3 certificate.
    static RegisterFigures ct3(const QSqlDatabase& cnYear, WriteResult& st);

    // A reel or certificate is looked up by its number trimmed, as the
    // single-entry routines match it; one without movements has zeros.
    ReelFigures reel(long long prdId, const QString& reelNo) const;
    Ct3Figures certificate(long long prdId, const QString& ct3No) const;

  private:
    static RegisterFigures scanReels(const QSqlDatabase& cnYear, const QDate& yearStart,
                                     const MovementFilter& period, MovementEntries* listed,
                                     WriteResult& st);

    QHash<RegisterKey, ReelFigures> reels_;
    QHash<RegisterKey, Ct3Figures> certificates_;
};

// Names and codes of the masters' products by id, read once.
struct ProductNames {
    QHash<long long, QPair<QString, QString>> byId;  // name, code
    static ProductNames read(const QSqlDatabase& cnMst, WriteResult& st);
    QString name(long long prdId) const { return byId.value(prdId).first; }
    QString code(long long prdId) const { return byId.value(prdId).second; }
};

// The company's products by name, each with its id, for the product lists.
QList<QPair<QString, long long>> productsByName(const QSqlDatabase& cnMst, int companyId);

}  // namespace hal::excise
