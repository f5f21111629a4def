// Deleting an account: the refusal of reserved ids, the check that no year
// file of the company and none of the company's account defaults still
// names it, and the delete of the account with its rows in the masters file.
#pragma once

#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/prompter.h"

namespace hal {

class Session;

inline const QString kDeletionTitle = QStringLiteral("Deletion Message");
inline const QString kPostedToAccount = QStringLiteral(
    " There are some transactions posted to this account, therefore it can't be delete");

// Ids up to 30: "Upto 30 are reserved accounts, ..."; nothing for others.
std::optional<Refusal> ReservedAccountRefusal(long long actId);

// Ok when nothing names the account: documents, vouchers and their lines,
// stock documents, books, opening balances, bill-wise items, orders and
// party opening stock of every year of the company, and the company's
// account defaults. Otherwise failed with the general refusal, after a note
// of the document found (its class, prefix, number and year) when one names
// it, or of the general words when a row without a document does. The
// defaults are asked after the first year's documents. A year file that is missing or cannot be
// read, or defaults that cannot be read, refuse the delete too, after a note that says why.
WriteResult AccountMayBeDeleted(const Session& session, long long actId);

// Deletes the account in one transaction on the masters file: its ActMst,
// ActDet, ActLimit and ActExt rows, and its supplier codes (PrdSource) and
// party rates (PrtyWRate), so that a later account given the same id starts
// clean. An account already gone is a refusal with the "search again" text.
WriteResult DeleteAccount(const YearContext& session, long long actId);

}  // namespace hal
