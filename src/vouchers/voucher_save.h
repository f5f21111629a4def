// An accounting voucher going to and from the year data file: its number
// series, the look-ups of its accounts, the checks before a save, the save
// in one transaction with the bill-wise step and the tied document, the
// reading of a saved voucher, the protections of tied vouchers, and the
// delete. The screen hands its fields over as a Voucher; nothing here
// touches a widget.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "accounts/bill_adjust.h"
#include "accounts/bill_items.h"
#include "core/row_writer.h"
#include "store/save_recipe.h"
#include "vouchers/voucher_model.h"

namespace hal {
struct ReportRunSettings;
class DocStore;
class Prompter;
class Session;
class Transaction;
struct AccountHeader;
struct AccountLine;
}  // namespace hal

namespace hal::vouchers {

inline const QString kVoucherDeleted = QStringLiteral("Voucher Deleted.");
inline const QString kNoAccountWithCode = QStringLiteral("There is no Account with this code!");
inline const QString kNoAccountWithName = QStringLiteral("There is no Account with this name!");
inline const QString kOwnAccountSelected = QStringLiteral("Account Name already selected.");
inline const QString kAccountRepeated = QStringLiteral("This account is already selected.");
inline const QString kTitleValidationLower = QStringLiteral("validation Message");
inline const QString kTitleValidationUpper = QStringLiteral("Validation Message");

// --- numbers

// The number reads of a window: each hands a failed read's report to st for
// the caller to show.
// The prefix of the newest voucher of the kind in the selected year.
QString proposedVoucherPrefix(Session& session, const VoucherKind& kind, WriteResult& st);
// The largest number of the prefix (trimmed, any case) plus one; 1 for a new
// prefix; 0 after a failure.
long long nextVoucherNo(Session& session, const VoucherKind& kind, const QString& prefix,
                        WriteResult& st);
// The voucher of the kind by prefix (trimmed, any case) and number; 0 when none.
long long findVoucher(Session& session, const VoucherKind& kind, const QString& prefix,
                      long long docNo, WriteResult& st);
// Inside a save's transaction: the number a new voucher of the kind is
// stored under, the typed one or, when another copy took it meanwhile, the
// next free one of the prefix.
long long freeVoucherNo(Session& session, DocStore& store, const VoucherKind& kind,
                        const QString& prefix, long long docNo, WriteResult& st);
// The stored prefix and number of a voucher (both empty when there is none).
std::pair<QString, QString> storedNumber(Session& session, long long file1Id, WriteResult& st);
// The series walk: the vouchers of the kind of the selected company and
// year, status '1', with the prefix (trimmed, any case; every voucher of the
// kind when it is empty), in the order of entry: File1Id and DocNo; none
// after a failed read ("(Series) " and the error).
QList<std::pair<long long, long long>> voucherSeries(Session& session, const VoucherKind& kind,
                                                     const QString& prefix, WriteResult& st);
// The kind's default narration of the company (NarrSet); empty when none.
QString defaultNarration(Session& session, const VoucherKind& kind, WriteResult& st);

// --- accounts

struct AccountFound {
    long long actId = 0;
    long long grpId = 0;
    QString code, name;
    QString grpType;  // trimmed, upper-case
};

enum class AccountBy { Code, Name };
// An account of the selected company by its code or name (trimmed, any
// case, exact), among the group types `only` (empty: all) and outside
// `except`. Nothing when none or after a failed read (its "(Account) "
// report in st).
std::optional<AccountFound> findAccount(Session& session, AccountBy by, const QString& text,
                                        const QStringList& only, const QStringList& except,
                                        WriteResult& st);
// The group type of an account group, trimmed and in capitals; "" when there
// is none or after a failed read (in st).
QString groupTypeOf(Session& session, long long grpId, WriteResult& st);
// The account by id (code, name, group and group type); nothing when gone or
// after a failed read (its "(Account) " report in st).
std::optional<AccountFound> accountById(Session& session, long long actId, WriteResult& st);
// Names of the company's accounts of those group types (empty: all) outside
// `except`, by name: the lists of the screens. None after a failed read
// ("(FillAccountLists) " and the error, in st).
QStringList accountNames(Session& session, const QStringList& only, const QStringList& except,
                         WriteResult& st);
// The same accounts with their ids.
QList<std::pair<long long, QString>> accountList(Session& session, const QStringList& only,
                                                 const QStringList& except, WriteResult& st);
// The account's closing balance on the date, as "250.00 Cr".
QString balanceText(Session& session, long long actId, const QDate& date);

// A line account chosen on `row` (0-based among the lines): refused when it
// is the own account or, for a kind that refuses it, on another line.
std::optional<Refusal> lineAccountRefusal(const VoucherKind& kind, const Voucher& v, int row,
                                          long long actId);
// A grid row left with `line`: refused without an amount (unless the kind
// keeps lines of 0), naming the side of the voucher's lines, and, for a
// memo line of a personal account, without its under-account.
std::optional<Refusal> lineRowRefusal(const VoucherKind& kind, const Voucher& v,
                                      const VoucherLine& line);

// The cash control of a line amount typed on `row` (0-based; the row may be
// the empty last one): for a cash own account, the other lines and this
// amount may not exceed the cash balance on the voucher date, which for a
// saved voucher under edit leaves the voucher itself out. Ok when the
// amount passes; else the refusal (under "Cash control message"), or the
// failed read of the account's group or balance, for the caller to show.
WriteResult CheckCash(Session& session, const Voucher& v, int row, Money amount);

// --- checks and save

// The checks before a save, in their order: the first refusal, with the
// field at fault and, in the grid, the line. A date moved into the year or a
// name that could not be read is a note of st, which the window shows
// first. Fits the date into the year, and for an own account that is not a
// bank empties the cheque (and the drawn-on bank).
std::optional<Refusal> ValidateVoucher(Session& session, const VoucherKind& kind, Voucher& v,
                                       WriteResult& st);

// The adjustment dialog's grids of a voucher about to be saved, one per
// party account its save settles (its own account and its lines, as the
// kind takes part): a new voucher's pre-adjusted, an edited one's with its
// saved adjustments first. They are read as the save will find the
// accounts, after an edit has released the ones that left it, in a
// transaction that is then rolled back; no dialog waits inside it. A
// failed read is in st and leaves no grid.
QList<AdjustmentGrid> VoucherAdjustmentGrids(Session& session, const VoucherKind& kind,
                                             const Voucher& v, WriteResult& st);

struct PostResult : SaveOutcome {
    long long file1Id = 0;
    QString amountInWords;  // the total in words followed by " Only"
    // told: what the save told on its way (a saved voucher's activity row or
    // account name it could not read or write), then the kind's saved
    // message, or a failed save's failure.
};
// Saves a checked voucher in one transaction (v.file1Id 0: a new one, under
// the next free number when the typed one was taken meanwhile; else
// rewritten in place), with its bill-wise step and its tied document; logs
// an edit of a kind that logs after the commit and says the kind's saved
// message (notes of the result's told). A failure writes nothing and is the
// result's told.
PostResult PostVoucher(Session& session, const VoucherKind& kind, const Voucher& v);

// The File1 header and the File2 lines a voucher is stored as: the kind's
// effects, the selected company and year, a line's group from the masters.
AccountHeader headerOf(const Session& s, const VoucherKind& kind, const Voucher& v);
QList<AccountLine> linesOf(const Session& s, const VoucherKind& kind, const Voucher& v,
                           WriteResult& st);

// A party account is one whose group is none of the non-party types (cash,
// bank, income, expense, sales, purchase); a failed read is in st.
bool isPartyAccount(const Session& s, long long actId, WriteResult& st);
// The stored lines of a voucher: posted account, effect, amount.
struct StoredLine {
    long long actId = 0;
    QString effect;
    Money amt;
};
QList<StoredLine> storedLines(DocStore& store, long long file1Id, WriteResult& st);
// A voucher's amount on one account as the bill-wise store takes it, due
// today.
BillWiseDoc billWiseOf(const Session& s, const VoucherKind& kind, const AccountHeader& h,
                       long long file1Id, long long actId, const QString& ownEffect, Money amt);

// The steps every voucher kind's save and delete share.
// Inside a save's transaction: a new voucher (file1Id 0) written under the
// typed number or the next free one of its prefix, an edit rewritten in
// place under its stored prefix and number (a voucher deleted meanwhile
// fails); h takes the number stored. `beforeRewrite` reads, before an edit
// is rewritten, what it replaces. The voucher's id.
long long storeVoucher(Session& session, DocStore& store, const VoucherKind& kind, AccountHeader& h,
                       long long file1Id, const QList<AccountLine>& lines, WriteResult& st,
                       const std::function<void()>& beforeRewrite = {});
// Commits the transaction of a delete; after a failure, of the work in st or
// of the commit, rolls back and answers false, st carrying the save's failure
// message (SaveFailureMessage) for the caller to show once.
bool commitOrKeep(Transaction& tx, WriteResult& st);
// The answer of a voucher's save recipe: what the save told on its way or
// after its commit (`told`, notes) first; then a failure as it stands, told
// as the recipe words it, or a saved voucher's number, id and amount in
// words with the kind's saved message as a note of told.
PostResult postedVoucher(const SaveOutcome& outcome, const VoucherKind& kind,
                         const AccountHeader& h, long long file1Id, const WriteResult& told = {});

// Reads the head of a saved voucher and after it the File1 columns `more`
// (names written here, never typed), answered in their order; nothing when
// there is no such header or the read failed (in st).
std::optional<QVariantList> readVoucherHead(DocStore& store, long long file1Id, VoucherHead& head,
                                            const QStringList& more, WriteResult& st);
// Reads a saved voucher into v; false when there is no such header or the
// read failed (in st, for the caller to show; v left as it was).
bool LoadVoucher(Session& session, const VoucherKind& kind, long long file1Id, Voucher& v,
                 WriteResult& st);

// --- protections and delete

enum class EditGrant { Refused, AmountsOnly, Free };
// After the edit/delete password: what an edit of the shown voucher may
// change. The tie's warning is a note of `told`; a refusal fails it with its
// message, for the screen to show once.
EditGrant CheckEditTie(const VoucherKind& kind, const Voucher& v, WriteResult& told);
// The tie's question before a delete, on the prompter, or in its place the
// locked receipt's refusal, told's failure for the caller to show at once;
// true when the delete may go on.
bool CheckDeleteTie(const VoucherKind& kind, const Voucher& v, Prompter& prompter,
                    WriteResult& told);
// Deletes the voucher with its memos, lines, tie, the commission entry of a
// commission tie, and the received amount of a tied bill, releasing its
// bill-wise adjustments, in one transaction; logs a kind that logs and
// deletes the voucher's photograph after the commit. Failed with the save's
// failure message when nothing was deleted; after the commit ok, with notes of
// what could not be logged or removed and then "Voucher Deleted.", for the
// window to show once.
WriteResult DeleteVoucher(Session& session, const VoucherKind& kind, const Voucher& v);

// --- kinds of other subsystems

// A voucher kind that keeps rows of its own beside the voucher (the excise
// challan with its PLA row): the lines a new voucher starts with, its own
// checks, save and delete, and the print of a saved voucher. An empty hook
// leaves the voucher routines' step in place.
struct VoucherKindHooks {
    // What the opening lines, the checks, the save and the print run tell
    // goes into the WriteResult (the save's: its result's told), for the
    // window to show once.
    std::function<QList<VoucherLine>(Session&, WriteResult& notes)> openingLines;
    std::function<std::optional<Refusal>(Session&, Voucher&, const QString& ownGrpType,
                                         WriteResult&)>
        validate;
    std::function<PostResult(Session&, const Voucher&)> post;
    std::function<WriteResult(Session&, long long file1Id)> remove;
    // The report run of a saved voucher, and how its failure reads.
    std::function<ReportRunSettings(Session&, long long file1Id, WriteResult& notes)> printRun;
    std::function<QString(const ReportRunSettings&, int number, const QString& description,
                          const QString& source)>
        printFailure;
};

// --- search

struct VoucherSearchRow {
    long long file1Id = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString account;  // the account of the first line
};
// The vouchers of the kind of the selected company and year, status '1', by
// prefix and number. None after a failed read ("(FormActivate) " and the
// error, in st); a first line's account name that cannot be read is a note
// of st and stays empty.
QList<VoucherSearchRow> searchVouchers(Session& session, int docId, WriteResult& st);

}  // namespace hal::vouchers
