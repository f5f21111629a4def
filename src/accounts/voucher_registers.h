// The receipt, payment and cash deposit registers: no work table, the
// template selects the vouchers straight from the year file by a selection
// formula that the window composes from the period, the kinds, the chosen
// accounts, the company, the year and the status; and the receipt register's
// three cheque deposit lists.
#pragma once

#include <QDate>
#include <QString>

#include "core/year_context.h"
#include "printing/print_run.h"

namespace hal {

class Session;

enum class VoucherRegisterKind { Receipt, Payment, CashDeposit };

struct VoucherRegisterRequest {
    VoucherRegisterKind kind = VoucherRegisterKind::Receipt;
    QDate from, to;
    // The cash or bank account: "Selected" with its code box and name (the
    // cash deposit register always names its bank account).
    bool accountSelected = false;
    QString accountCode;
    QString accountName = QStringLiteral("All");
    // The receipt register's debit account or the payment register's credit
    // account, on the lines.
    bool lineAccountSelected = false;
    QString lineAccountCode;
    bool sortOnNumber = false;  // the receipt register's "Sort on document number"
    int chequeList = 0;         // the receipt register's "List - n", 0: none
};

inline const QString kInvalidSelection = QStringLiteral("Invalid selection");

// The selection formula; a code enters it only as a whole number.
QString VoucherRegisterFormula(const YearContext& session, const VoucherRegisterRequest& request);

// The report run: template, formula, the five formula slots, the year file
// as data files 0 and 1 and the masters as 2 (and 3 for a cheque list).
ReportRunSettings VoucherRegisterRun(const Session& session, const VoucherRegisterRequest& request);

}  // namespace hal
