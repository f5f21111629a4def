// The bill-wise check: brings the open items (AgA1) and adjustments (AgA2)
// of the selected company, year and location into line with the documents
// and postings they belong to, in twelve steps. Each correction of one row
// or one open item is one transaction: a failing statement rolls it back
// whole, is reported under "Internal error found", and the check goes on.
// Each check hands back what it reported, in order, as notes of its result
// (never a failure), for the screen to show once.
#pragma once

#include "datamgmt/correction.h"

namespace hal {
class Session;
}

namespace hal::datamgmt {

inline const QString kInternalErrorTitle = QStringLiteral("Internal error found");

WriteResult CheckBillAdjustments(Session& session, CheckProgress& progress);

// The posting-line checks of steps 10 to 12, for any document kind: the
// accounting lines of the kind against their bill-wise records.
// Adjustments beyond a line's amount go, in key order, from the first one
// that takes the total above it.
WriteResult CheckExcessAdjustments(Session& session, int docKind, CheckProgress& progress);
// A line whose open items and adjustments fall short of its amount gets the
// shortfall added to its open item (or a new one).
WriteResult CheckShortAdjustments(Session& session, int docKind, CheckProgress& progress);
// A line with neither open item nor adjustment gets an open item of its amount.
WriteResult CheckMissingOpenItems(Session& session, int docKind, CheckProgress& progress);

// Open items of the bill and voucher kinds of the company and location
// dated outside the selected year go; what other documents adjusted against
// them is given back to those documents as open items of their own (added
// to the one they may already have). Each old item is one transaction.
// The notes end with kLastYearItemsRemoved.
WriteResult RemoveLastYearBillAdjustments(Session& session, CheckProgress& progress);
inline const QString kLastYearItemsLabel =
    QStringLiteral("(Updating bill wise adjustement last year)\r");
inline const QString kLastYearItemsRemoved =
    QStringLiteral("Removing of last year bill wise adjustments are removed.");

}  // namespace hal::datamgmt
