// Replacing one product, or one account, by another in the stored
// transactions of the selected year (and, for accounts, a few masters).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {
class Session;
}

namespace hal::datamgmt {

// cmbTrn: every transaction, or the lines of sales invoices only.
enum class ReplaceScope { AllTransactions = 0, SalesInvoices = 1 };

inline const QString kProductReplaceTitle = QStringLiteral("Product Replace Message");
inline const QString kAccountReplaceTitle = QStringLiteral("Account Replace Message");

// A product or account of the company found by its code or name, compared
// trimmed and upper-cased.
struct MasterMatch {
    long long id = 0;
    QString code;
    QString name;
};
enum class Master { Product, Account };
std::optional<MasterMatch> findByCode(Session& session, Master master, const QString& code);
std::optional<MasterMatch> findByName(Session& session, Master master, const QString& name);
// The names of the company's products or accounts, in name order.
QStringList masterNames(Session& session, Master master);

// "Replaced 'A' by 'B'"
QString replacedMessage(const QString& oldName, const QString& newName);

// P1 by P2 in one transaction on the year file, then "Replaced 'P1' by 'P2'"
// as a note; a failure comes after the rollback. The caller shows the result.
WriteResult ReplaceProduct(Session& session, long long oldPrdId, long long newPrdId,
                           ReplaceScope scope);
// A1 by A2: the year file in one transaction, then the masters in another
// (each group column set to A2's group where the account column was A1).
WriteResult ReplaceAccount(Session& session, long long oldActId, long long newActId);

}  // namespace hal::datamgmt
