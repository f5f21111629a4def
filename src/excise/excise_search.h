// The debit entries of the selected company's year as their picker lists
// them: "DE7" (prefix and number run together), the date as "dd-MMM-yyyy",
// the key; in the order of entry. The challans are vouchers and are listed
// by the voucher search.
#pragma once

#include <QList>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::excise {

struct DebitEntryPickRow {
    long long ex1Id = 0;
    QStringList cells;  // "Doc No", "Doc Date", "DebitEntId"
};
// A failing read fails st ("Form Activate ") and gives what was read.
QList<DebitEntryPickRow> debitEntryRows(Session& session, WriteResult& st);

}  // namespace hal::excise

// Moved in memory as it stands when a list of them grows.
Q_DECLARE_TYPEINFO(hal::excise::DebitEntryPickRow, Q_RELOCATABLE_TYPE);
