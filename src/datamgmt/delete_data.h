// Emptying the selected company's data so that it can be entered afresh:
// the opening stock, the transactions of the selected year, or the
// transactions with the product or the account masters.
#pragma once

#include <QString>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {
class Session;
}

namespace hal::datamgmt {

enum class DeleteOption {
    None,
    OpeningStock,
    Transactions,
    ProductsAndTransactions,
    AccountsAndTransactions
};

inline const QString kDeletedMessage = QStringLiteral("Deleted sucessfully complete data.");
// Without the period of the usual confirmation title.
inline const QString kDeletedTitle = QStringLiteral("Confirmation message");
inline const QString kNoDeleteOptionMessage = QStringLiteral("Please select a deletion option.");
// Accounts and account groups up to this id belong to the program and stay.
constexpr int kLastProgramAccount = 30;

// Runs the option: the year file in one transaction, then the masters in
// another, so that a failure in the year file deletes nothing at all. The
// caller shows the failure (or that no option was chosen) and the success.
WriteResult DeleteData(Session& session, DeleteOption option);

}  // namespace hal::datamgmt
