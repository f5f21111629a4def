// The checks of stock and accounting postings against the documents they
// were posted from: postings whose tie is missing or names a document that
// is gone or renumbered, and second engine documents tied to one source.
#pragma once

#include "datamgmt/correction.h"

namespace hal {
class Session;
}

namespace hal::datamgmt {

inline const QString kStockEntriesLabel = QStringLiteral("(Checking stock entries) ");
inline const QString kAccountEntriesLabel = QStringLiteral("(Checking accounts entries) ");
inline const QString kDuplicateEntriesLabel = QStringLiteral("(Checking duplicate entries) ");

// Each check hands back what it reported, in order, as notes of its result,
// for the screen to show once.
// The value update's checks on the selected company and year. A posting
// without a tie gets its tie back when exactly one document of its kind,
// prefix and number exists and has no posting to that engine yet; any other
// posting that does not belong to its document goes with its lines and tie.
WriteResult CheckStockEntries(Session& session, CheckProgress& progress);
WriteResult CheckAccountEntries(Session& session, CheckProgress& progress);
// The second and later ties of one source document to one engine (modules 2
// and 26) go with their engine documents; the first keeps its own.
WriteResult CheckDuplicateEntries(Session& session, CheckProgress& progress);

// The entry check screen's narrower passes: receipt and dispatch stock
// postings and bill postings whose tied document is gone; untied postings
// stay, numbers are not compared.
WriteResult CheckAndCorrectEntries(Session& session, CheckProgress& progress);
// Repairs of the year: the accounting postings of bills and the stock
// postings of receipt and dispatch notes whose tie or tied document is
// missing go with their lines and tie, each posting in a transaction of its
// own. Nothing is tied again and numbers are not compared. A failed read or
// deletion ends the purge and is its result's failure.
WriteResult PurgeOrphanAccountPostings(Session& session, CheckProgress& progress);
WriteResult PurgeOrphanStockPostings(Session& session, CheckProgress& progress);

inline const QString kEntriesCheckedMessage =
    QStringLiteral("Completed checking and correction of stock and accounts entries.");

}  // namespace hal::datamgmt
