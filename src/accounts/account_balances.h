// Balances of accounts and account groups, computed on demand: no balance is
// ever stored. Each routine reads the year file's opening balances (OpBal),
// accounting document headers (File1) and their lines (File2) afresh on the
// connection the caller passes, keeps no state and caches nothing. Rows of
// every status count.
//
// Sign rule: a positive balance is a debit, a negative one a credit.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"
#include "platform/money.h"

namespace hal {

// GetActBal(account, date, mode, year connection, company, year).
// mode, upper-cased (not trimmed): "OP" counts documents dated before the
// date, "CL" those dated on or before it, any other text every document of
// the year. The opening balance counts whatever the mode and the date.
// On a failed query the result is 0 and st fails with the query's error
// (the connection as its source); the form without st tells nobody.
Money GetActBal(long long actId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId, WriteResult& st);
Money GetActBal(long long actId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId);
// The same balance without the document exceptFile1Id (none when 0): what
// the account holds apart from a saved document that is being changed.
Money GetActBalExcept(long long actId, const QDate& date, const QString& mode,
                      const QSqlDatabase& cnDat, int newId, int oldId, long long exceptFile1Id,
                      WriteResult& st);
// The same for every row stamped with the group.
Money GetGrpBal(long long grpId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId, WriteResult& st);
Money GetGrpBal(long long grpId, const QDate& date, const QString& mode, const QSqlDatabase& cnDat,
                int newId, int oldId);

// GetActDrCr(account, from, to, side, year connection, company, year,
// period mode, year start): the debit total (side "DR") or the credit total
// ("CR"), each positive. The side is trimmed and upper-cased; any other side
// gives 0. Period mode 1: documents dated from `from` to `to`; 2: documents
// of the calendar month of `from`; any other: the whole year. The opening
// amounts count only when `from` is the first day of the selected year
// (yearStart): for "DR" the debit openings, for "CR" the credit ones, each
// opening row kept whole. A failure as with GetActBal.
Money GetActDrCr(long long actId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart, WriteResult& st);
Money GetActDrCr(long long actId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart);
Money GetGrpDrCr(long long grpId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart, WriteResult& st);
Money GetGrpDrCr(long long grpId, const QDate& from, const QDate& to, const QString& side,
                 const QSqlDatabase& cnDat, int newId, int oldId, int periodMode,
                 const QDate& yearStart);

// The debit and credit totals of every account of a company year at once,
// each positive: one grouped read of the openings, of the headers and of the
// lines. Documents count from `from` (a null date: no lower bound) to `to`
// inclusive; the openings count when withOpenings, debit rows in the debit
// and credit rows in the credit. For a period from the year start with the
// openings each pair is GetActDrCr's "DR" and "CR"; from a null date it is
// GetActBal's "CL" balance as net(). Accounts without a row are missing from
// the result. A failed read gives none, and its error in st.
struct AccountSides {
    Money debit;
    Money credit;
    // Debit less credit taken to the paisa from the unrounded sums, as
    // GetActBal takes it: amounts stored with fractions of a paisa on both
    // sides would put the two rounded sides a paisa off the balance.
    Money balance;
    Money net() const { return balance; }
};
QHash<long long, AccountSides> AllAccountSides(const QSqlDatabase& cnDat, int newId, int oldId,
                                               const QDate& from, const QDate& to,
                                               bool withOpenings, WriteResult& st);

}  // namespace hal
