// The accounts drill-down's figures for the selected company year: the
// account groups, the accounts of one group, the twelve months of one
// account and the days of one of its months, each with its debit, its
// credit and its closing balance; and the postings of one day.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

struct WriteResult;

struct TallyLine {
    QString name;
    Money debit, credit, balance;
    long long id = 0;  // the group or the account; 0 for a month
    int month = 0, year = 0;
    QDate date;  // a day's
};

// The groups by name, each with a non-zero figure; the year's debits and
// credits count the opening amounts.
// *read counts the groups read, listed or not.
QList<TallyLine> TallyGroups(const YearContext& session, WriteResult& st, int* read = nullptr);
// The accounts of a group by name, each with a non-zero figure.
// *read counts the accounts read, listed or not.
QList<TallyLine> TallyAccounts(const YearContext& session, long long grpId, WriteResult& st,
                               int* read = nullptr);
// The twelve months of the year for an account: the month's postings by
// month number (the first month with the openings when the year starts on
// its first day) and the balance at the month's end.
QList<TallyLine> TallyMonths(const YearContext& session, long long actId, WriteResult& st);
// The days of a month (its number and calendar year) on which the account
// has a debit or a credit above nought, the year's opening amounts counting
// on its first day; each with the balance at the day's end. The name is the
// day as "dd-MMM-yyyy".
QList<TallyLine> TallyDays(const YearContext& session, long long actId, int month, int year,
                           WriteResult& st);

// One posting of a day: a voucher header and one of its lines, one of the
// two on the account, seen from the account.
struct TallyPosting {
    QDate date;
    QString docNo, type, account;  // the account on the other side
    Money debit, credit;
    long long file1Id = 0, file2Id = 0;
    int docId = 0;
};
// The postings of a day that touch the account, by date and voucher. An
// amount the header account receives shows as credit when its line is a
// debit ('1'); one the line account receives as debit when its header is a
// credit.
QList<TallyPosting> TallyPostings(const YearContext& session, long long actId, const QDate& day,
                                  WriteResult& st);

}  // namespace hal
