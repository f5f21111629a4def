// Reposting of invoice accounts: after posting definitions change, the
// accounting lines of every sales and purchase invoice of the year are
// written again from the stored bill and the definition in force on its date.
// The bill, its header amount and its stock rows stay as they are.
#pragma once

#include "core/row_writer.h"
#include "core/year_context.h"

namespace hal {

// Reposts every bill of kind 165, then of kind 170, each kind in one
// transaction on the year connection. A failure rolls that kind back and
// ends the run (a committed sales pass stays). Bills without lines, or
// without an accounting document tied to them, are left alone.
WriteResult RepostInvoiceAccounts(const YearContext& session);

}  // namespace hal
