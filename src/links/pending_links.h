// What the base documents of a run still offer, product by product, counted
// over every year file of the company in one pass per file: the figure
// GetPendLnkQty gives for each offer and product, without opening every
// file once per product.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {

class Session;

// One LnkNew1 row of the selected year file.
struct LinkOfferRow {
    long long lnkNew1Id = 0;
    long long agQDefId = 0;
    int newId = 0;
    int oldId = 0;  // the base document's year
    QString docType;
    long long trnId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long actId = 0;

    // DocPref directly followed by DocNo, as documents are printed.
    QString number() const;
};

// Which offers of the selected year file a run reads; every condition but
// the link and the company is optional.
struct OfferFilter {
    long long agQDefId = 0;
    int newId = 0;
    int oldId = 0;             // 0: any year
    long long actId = 0;       // 0: any party
    QDate from, to;            // invalid: no bound
    QString number;            // DocPref followed by DocNo, trimmed; empty: any
    bool orderByDate = false;  // oldest first (else as the file keeps them)
};

// The offers the filter selects; none after a failed read, whose reason
// goes into st.
QList<LinkOfferRow> readOffers(const QSqlDatabase& cnDat, const OfferFilter& filter,
                               WriteResult& st);

// A product of an offer, with the first of its offered lines (lowest SrNo).
struct OfferedProduct {
    long long prdId = 0;
    double offered = 0.0;  // every line of the product on this offer, summed
    double pending = 0.0;  // offered in the base year minus consumed in every year
    long long firstLineId = 0;
    int srNo = 0;
    double firstQty = 0.0;
    double rate = 0.0;
};

struct PendingOffer {
    LinkOfferRow offer;
    QList<OfferedProduct> products;  // ascending product id
    // A year file that may hold its quantities could not be read: pending
    // figures are unknown.
    bool unreadable = false;
};

struct PendingRead {
    QList<PendingOffer> offers;  // in the order asked
    // Each year file that could not be read, once: "DbName: reason".
    QStringList unreadableFiles;
    // A read of the selected file failed.
    QString error;
};

// The pending quantity of every product (prdId 0) or of one product of each
// offer. The offers are LnkNew1 rows of cnDat, the selected year file.
PendingRead readPending(const Session& s, const QSqlDatabase& cnDat,
                        const QList<LinkOfferRow>& offers, long long prdId = 0);

// A quantity to four decimals, as the link reports and the picker show it.
double roundQuantity(double qty);

}  // namespace hal
