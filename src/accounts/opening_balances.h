// The opening balances of a company's year (OpBal): the grid of account
// lines a user keeps, its totals with the difference that the reserved
// account 13 takes and the stock value that account 14 takes, and their save.
// The screen stages every change in memory; the save writes the lines, the
// bill-wise break-ups confirmed meanwhile and the open items of the party
// accounts in one transaction, so that closing without saving writes nothing
// and other windows save freely while the screen is open.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "accounts/bill_adjust.h"
#include "accounts/bill_items.h"
#include "accounts/opening_breakup.h"
#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

constexpr long long kOpeningDifferenceAccount = 13;
constexpr long long kClosingStockAccount = 14;

inline const QString kSelectAccountFirst = QStringLiteral("Please select the Account first.");
inline const QString kNoAccountWithCode = QStringLiteral("There is no Account with this code!");
inline const QString kOpeningRecordsSaved = QStringLiteral("Records Saved.");
inline const QString kSaveChangesQuestion = QStringLiteral("Do you want to save the changes?");

// One line of the opening grid.
struct OpeningLine {
    long long actId = 0;
    QString code;
    QString name;
    QString amount;  // as typed, or with two decimals when loaded
    QString side;    // "Dr" or "Cr"
    QString remark;
    long long opBalId = 0;
    bool breakUp = false;  // the account's opening is broken into bills

    // The amount, negative for "Cr", to the paisa.
    Money signedAmount() const;
    bool isCredit() const {
        return side.trimmed().compare(QStringLiteral("Cr"), Qt::CaseInsensitive) == 0;
    }
};

// What a save takes: the grid lines (not the blank last row), the stock
// value box as typed, and the break-ups confirmed since the screen opened.
struct OpeningBook {
    QList<OpeningLine> lines;
    QString stockValue;
    QHash<long long, BreakUp> breakUps;  // by account
};

struct OpeningTotals {
    Money debit;
    Money credit;
    // Credit total less (debit total + stock value): the side account 13 takes.
    Money difference;
    // "300.00 Dr", "50.00 Cr".
    QString differenceText() const;
};

struct AccountRef {
    long long actId = 0;
    QString code;
    QString name;
};

// --- opening the screen

// Adds accounts 14 "Closing Stock Value" and 13 "Opening Balance Difference"
// to the masters file when missing, each in a transaction of its own. A check
// that cannot be read is a note (the account is then added).
WriteResult EnsureReservedAccounts(const YearContext& session);
// The stored stock value (account 14's openings) as the box shows it; empty
// when there is none. The reads below that tell a failure and go on add it
// to `notes` (st) as a note.
QString StoredStockValue(const YearContext& session, WriteResult& notes);
// The stored lines of the year but accounts 13 and 14, in stored order; a
// failed read of the lines fails st, in the form the grid tells it; a
// break-up total that cannot be read is a note.
QList<OpeningLine> LoadOpeningGrid(const YearContext& session, WriteResult& st);
// The name of an account; empty when there is none.
QString AccountName(const YearContext& session, long long actId, WriteResult& notes);
// Every account of the company, by name.
QList<AccountRef> AccountList(const YearContext& session);

// --- the grid's rules

OpeningTotals RecalcOpeningTotals(const QList<OpeningLine>& lines, const QString& stockValue);
std::optional<AccountRef> AccountByCode(const YearContext& session, const QString& code);
std::optional<AccountRef> AccountByName(const YearContext& session, const QString& name);
// The 1-based number of another line holding the account; 0 when none.
int CheckAccountRepeat(const QList<OpeningLine>& lines, int current, long long actId);
// "This is account is already selected in row " and the number.
QString AccountRepeatMessage(int row);
// The question asked for a name not in the masters.
QString AccountNotFoundQuestion(const QString& typedName);
// "&Get Op. Stock Value": the value of the year's opening store stock (the
// sum of quantity times rate), two decimals; empty when there is none.
QString GetOpeningStockValue(const YearContext& session, WriteResult& notes);

// --- saving

// Refuses a line with an amount and no account; then, in one transaction on
// the year file: the staged break-ups, the single opening items of the party
// accounts whose opening changed (the old one dropped, the new one stored
// unless the account is broken into bills), the lines, and the rows of
// accounts 13 and 14. Then the opening stock value of the settings file.
// Nothing is shown; on failure nothing of the year file's part stays. A read
// the save goes on without (an account's group, a break-up total, the stock
// value) is a note, before any failure.
WriteResult SaveOpeningBalances(const YearContext& session, const OpeningBook& book);

// The adjustment grids of the single opening items the save of the book
// would write afresh (a party account whose opening changed and that is not
// broken into bills), for the dialog asked before the save. Each is read as
// the save will find the account: the staged break-ups written and the old
// opening item gone with its adjustments given back, all rolled back at
// once. A failed read is in st; one it goes on without is a note of st.
QList<AdjustmentGrid> OpeningAdjustmentGrids(const YearContext& session, const OpeningBook& book,
                                             WriteResult& st);
// StkSet.OpStkValBS of the company and year, in a transaction of its own.
WriteResult SaveOpeningStockValue(const YearContext& session);

}  // namespace hal
