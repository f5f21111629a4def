// The standard detail tax report: one row per document line of a period and
// a transaction option (and, when asked, of one party) with the columns of
// the user's choice; a document's header figures and its net amount (in
// bold) on its first row, and a total row.
#pragma once

#include "tax/tax_summary.h"

namespace hal {

class Prompter;
class Session;

namespace tax {

QString detailHeading(const SummaryRequest& request);

// With no stored column choice the message is shown and the report is empty.
TaxListReport BuildDetailReport(Session& session, const SummaryRequest& request, bool marketCharges,
                                Prompter& prompter, const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
