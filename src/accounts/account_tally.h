// The accounts drill-down's figures for the selected company year: the
// account groups, the accounts of one group, and the twelve months of one
// account, each with its debit, its credit and its closing balance.
#pragma once

#include <QList>
#include <QString>

#include "platform/money.h"

namespace hal {

class Session;
struct WriteResult;

struct TallyLine {
    QString name;
    Money debit, credit, balance;
    long long id = 0;  // the group or the account; 0 for a month
    int month = 0, year = 0;
};

// The groups by name, each with a non-zero figure; the year's debits and
// credits count the opening amounts.
QList<TallyLine> TallyGroups(const Session& session, WriteResult& st);
// The accounts of a group by name, each with a non-zero figure.
QList<TallyLine> TallyAccounts(const Session& session, long long grpId, WriteResult& st);
// The twelve months of the year for an account: the month's postings by
// month number (the first month with the openings when the year starts on
// its first day) and the balance at the month's end.
QList<TallyLine> TallyMonths(const Session& session, long long actId, WriteResult& st);

}  // namespace hal
