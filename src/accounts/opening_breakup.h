// The bill-wise break-up of one account's opening balance: the bills that
// make it up become open items (AgA1) marked with the account in their first
// eight characters of AgA1Ext. The window stages its lines; they are written
// with the opening balances' save.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

inline const QString kBreakUpAmountZero = QStringLiteral("Amount should not be zero.");
inline const QString kBreakUpNotMatching = QStringLiteral(
    "The amount you entered is not matching the opening balance amount of this account.");
inline const QString kBreakUpMore = QStringLiteral(
    "The amount you entered is more than the opening balance amount of this account.");
inline const QString kBillAdjustedByOthers =
    QStringLiteral("This bill is adjusted by other documents. It can not be changed or removed.");
inline const QString kSelectDocTypeFirst =
    QStringLiteral("Please select the Doc type the proceed.");

// One bill of a break-up.
struct BreakUpItem {
    long long agA1Id = 0;  // 0: not stored yet
    int docId = 0;
    QString docName;
    QString docPref;
    QString docNo;  // as typed
    QDate docDate;
    QDate dueDate;
    QString amount;  // as typed
    int sign = 0;    // 1 debit, -1 credit, 0 a kind without a party side
    QString ext;     // AgA1Ext as stored

    QString sideText() const;  // "Dr", "Cr" or ""
};

// A break-up as its window was confirmed: the lines, and the stored items
// removed from it.
struct BreakUp {
    QList<BreakUpItem> items;
    QList<long long> removedIds;
};

struct BreakUpTotals {
    Money bills;                // the net of the lines, debit positive
    Money onAccount;            // opening amount less the absolute bills total
    QString billsText() const;  // amount, two decimals
    QString billsSide() const;  // "Dr" / "Cr"
    QString onAccountText() const;
    QString onAccountSide() const;
};

struct DocKindEntry {
    int docId = 0;
    QString name;
};

// The number value of a typed amount (its leading number; none reads 0), to
// the paisa.
Money TypedAmount(const QString& text);

// The number a typed bill number stands for: its number value ("12." is
// 12), to the whole number.
long long BillNumberOf(const QString& typed);

// The kinds a bill may be (FrmtList by DocName, once per row).
QList<DocKindEntry> BreakUpKinds(const YearContext& session);
// The kind of a typed name; nothing when unknown.
std::optional<int> BreakUpKindByName(const YearContext& session, const QString& name);
// "The following Document not found in master." (or "document" when the combo
// is left) and the name.
QString UnknownKindMessage(const QString& name, bool onEnter);
// The sign of a kind's bill: 1 debit, -1 credit, 0 none.
int BreakUpSign(int docId);

// DispInfo's read: the stored bills of the account's break-up; a failed read
// fails st, in the form the window tells it; a kind's name that cannot be
// read is a note.
QList<BreakUpItem> LoadBreakUp(const YearContext& session, long long actId, WriteResult& st);
// The stored amount of the account's break-up items; a failed read is a note
// of `notes` and counts 0.
Money StoredBreakUpTotal(const YearContext& session, long long actId, WriteResult& notes);

// OpDetCalNet: the totals of the lines against the opening amount (unsigned).
BreakUpTotals OpDetCalNet(const QList<BreakUpItem>& items, Money openingAmount);
// CheckBreakUpRow: a line with a kind must have an amount above zero.
QString CheckBreakUpRow(const BreakUpItem& item);
// CheckBreakUpTotal: empty when the lines may be kept, else the refusal.
QString CheckBreakUpTotal(const BreakUpTotals& totals, Money openingAmount,
                          const QString& openingSide);
// A stored bill that other documents adjusted may neither go nor fall below
// their adjustments: empty, or the refusal.
QString CheckAdjustedBills(RowWriter& year, const BreakUp& breakUp, WriteResult& st);

// SaveBreakUp, inside the opening save's transaction.
bool SaveBreakUp(RowWriter& year, const YearContext& session, long long actId,
                 const BreakUp& breakUp, WriteResult& st);

}  // namespace hal
