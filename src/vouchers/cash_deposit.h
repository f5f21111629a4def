// Cash deposits into a bank and cash withdrawals from one: a File1 header on
// the bank account and one File2 line on the cash account (account 1 of
// group 2) with the opposite effect; a deposit also keeps the count of each
// note and the coins paid in as File4 rows. The numbering and the account
// look-ups are the voucher routines'; this holds the two kinds, the note
// counts, the checks, the save, the reading and the delete.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/money.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::vouchers {

const VoucherKind& cashDepositKind();   // 62, "Cash Deposit"
const VoucherKind& cashWithdrawKind();  // 63, "Cash Withdraw"
// The kind of the screen name (frmCashDep, frmCashWi); nullptr for another.
const VoucherKind* cashKindOf(const QString& screenName);

// The reserved cash account every company's chart holds.
constexpr long long kCashActId = 1;
constexpr long long kCashGrpId = 2;

// NoteMst.Note and File4.Note of the coins, and how the grid shows them.
inline const QString kCoinsNote = QStringLiteral("-1");
inline const QString kCoinsText = QStringLiteral("Coins");

// One row of the count: the note's value as NoteMst holds it ("-1" for the
// coins) and the number of notes; for the coins the rupees themselves.
struct NoteCount {
    QString note;
    double count = 0;

    bool isCoins() const { return note.trimmed() == kCoinsNote; }
    // "Coins" or the note.
    QString shown() const { return isCoins() ? kCoinsText : note; }
    // Note value times count, or the coins' rupees.
    Money amount() const;
};

// The company's denominations, largest note first, the coins last, each
// counted 0; none after a failed read ("(NoteMst) " and the error, in st).
QList<NoteCount> noteDenominations(Session& session, WriteResult& st);
// A saved count completed for an edit: each denomination it lacks appended
// at the end, counted 0.
QList<NoteCount> completeDenominations(const QList<NoteCount>& counts,
                                       const QList<NoteCount>& denominations);
// The sum of the counts' amounts.
Money countTotal(const QList<NoteCount>& counts);

// The bank (a code may also name a cash account) is the head's account;
// the cheque number is the withdrawal's.
struct CashVoucher : VoucherHead {
    QList<NoteCount> notes;  // deposit
};

// The checks before a save, in their order: the first refusal, with the
// field at fault. A date moved into the financial year is a note of st,
// which the window shows first.
std::optional<Refusal> ValidateCashVoucher(Session& session, const VoucherKind& kind,
                                           CashVoucher& v, WriteResult& st);
// Saves a checked voucher in one transaction: a new one under the next free
// number when the typed one was taken meanwhile, an edit in place with its
// cash line and counts replaced. "Voucher Saved." after the commit, a note
// of the result's told; a failure writes nothing and is the result's told.
PostResult PostCashVoucher(Session& session, const VoucherKind& kind, const CashVoucher& v);
// Reads a saved voucher with its counts; nothing when there is no such header
// or the read failed (in st).
std::optional<CashVoucher> LoadCashVoucher(Session& session, long long file1Id, WriteResult& st);
// Deletes the voucher's counts, line and header in one transaction; a
// failure rolls back and comes back as the save's failure message. After the
// commit ok with the note "Voucher Deleted.", for the window to show.
WriteResult DeleteCashVoucher(Session& session, long long file1Id);

}  // namespace hal::vouchers
