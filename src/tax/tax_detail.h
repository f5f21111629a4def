// The standard detail tax report: one row per document line of a period and
// a transaction option (and, when asked, of one party) with the columns of
// the user's choice; a document's header figures and its net amount (in
// bold) on its first row, and a total row.
#pragma once

#include "tax/tax_summary.h"

namespace hal {

class Session;

namespace tax {

QString detailHeading(const SummaryRequest& request);

// With no stored column choice the report is empty and its message is the
// failure.
TaxListReport BuildDetailReport(Session& session, const SummaryRequest& request, bool marketCharges,
                                const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
