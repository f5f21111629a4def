// Bill-wise matching of one party's open items by hand: its unadjusted debit
// and credit items, the bills that carry adjustments and their detail; one
// item settled by items of the other side, adjustments removed again, and
// the party's items rebuilt from its postings. Each write is one
// transaction on the year connection: all of it or nothing.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

// One row of the four lists.
struct OpenItemRow {
    QDate docDate;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    Money amount;       // "Amount"
    long long key = 0;  // AgA1Id, or AgA2Id in the detail of a bill
    Money original;     // "OriAmt"
    // The list's cells: SrNo (from 1 in load order), Date, Doc No, Type, Amount.
    QStringList cells(int index) const;
};

struct PartyItems {
    QList<OpenItemRow> debit;     // "Unadjusted Debit"
    QList<OpenItemRow> credit;    // "Unadjusted Credit"
    QList<OpenItemRow> adjusted;  // "Adjusted Bills"
    QStringList negatives;        // "Negative differnce found for " messages
    Money totalDebit() const;
    Money totalCredit() const;
};

// The party accounts of the company (names, by name).
QStringList PartyNames(const QSqlDatabase& cnMst, int newId, WriteResult& st);
// A party by its name or by its code (trimmed, any case): its id, or 0
// when there is none or its group keeps no open items.
long long PartyByName(const QSqlDatabase& cnMst, int newId, const QString& name, WriteResult& st);
long long PartyByCode(const QSqlDatabase& cnMst, int newId, const QString& code, WriteResult& st);

bool LoadOpenItems(const QSqlDatabase& cnDat, int newId, int oldId, long long party,
                   PartyItems& out, WriteResult& st);
// The adjustments made against an item, by date.
QList<OpenItemRow> ShowAdjustments(const QSqlDatabase& cnDat, int newId, long long agA1Id,
                                   WriteResult& st);

// An item of the other side and what of it goes into the adjustment.
struct AdjustingItem {
    long long agA1Id = 0;
    Money amount;
};

// The checks before an adjust: nothing ticked, or more ticked than the
// target leaves; the refusal's text, or nothing when the adjust may go on.
std::optional<QString> adjustRefusal(bool debitTarget, Money targetAmount,
                                     const QList<AdjustingItem>& ticked);
// The check of an amount typed on a ticked row: zero, more than the row had
// at load, or with the other ticked rows more than the target's amount.
std::optional<QString> adjustingAmountRefusal(bool debitTarget, Money value, Money original,
                                              Money otherTicked, Money targetAmount);

// The target (a debit item for AdjustDebitItem, a credit one for
// AdjustCreditItem) settled by the ticked items of the other side: one
// adjustment row per adjusting document, the adjusting items shrink (and go
// when nothing is left). The amounts are checked again inside the
// transaction; a failure rolls it back and is reported "(Saving) ".
bool AdjustDebitItem(const YearContext& session, const QSqlDatabase& cnDat, long long targetId,
                     Money targetAmount, const QList<AdjustingItem>& credits, WriteResult& st);
bool AdjustCreditItem(const YearContext& session, const QSqlDatabase& cnDat, long long targetId,
                      Money targetAmount, const QList<AdjustingItem>& debits, WriteResult& st);

// Whole bills (every adjustment against them) or single adjustments taken
// back, each amount returned to its document's open item.
bool RemoveAdjustedBills(const QSqlDatabase& cnDat, const QList<long long>& agA1Ids,
                         WriteResult& st);
bool RemoveAdjustments(const QSqlDatabase& cnDat, const QList<long long>& agA2Ids, WriteResult& st);

// The question before a reset, naming the party.
QString resetQuestion(const QString& partyName);

// Throws away the party's items and adjustments of the selected year and
// rebuilds its items from the year's posted documents, each whole and
// unadjusted; the party's opening items stay, free of adjustments. One
// transaction; a failure rolls it back and is reported "(In reset) ".
bool ResetAdjustments(const YearContext& session, const QSqlDatabase& cnDat, long long party,
                      WriteResult& st);

}  // namespace hal
