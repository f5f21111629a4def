// Accounts (ActMst) with their credit limit (ActLimit) and details (ActDet)
// in the company masters file: reading one, the checks before a save, and
// the save, which writes the account, its limit, its details, the capital
// accounts' profit shares and the re-stamping of its group in the selected
// year as one unit of work.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "accounts/profit_shares.h"
#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/prompter.h"

namespace hal {

// The party types of ActDet.MType, 1 to 4, as the account screen lists them.
const QStringList& PartyTypeTexts();
// ActDet.MType of an account; 0 when it has none or the read failed (a note
// of `notes`).
int partyMType(const YearContext& session, long long actId, WriteResult& notes);

// The 22 detail boxes of the account screen.
struct AccountDetails {
    QString add1, add2, add3, city, pin, state, country, phoneR, phoneO, mobile, email, url;
    QString cstNo, sstNo, exRegNo, eccNo, exRange, exDiv, exComm, vendorCode, gstin, cityCode;
    bool isEmpty() const;
};

// ActMst.Mstts as set by the screen's two option buttons.
constexpr int kMsttsNeither = 1;
constexpr int kMsttsModvate = 3;
constexpr int kMsttsNonModvate = 4;

struct Account {
    long long id = 0;
    QString name;
    QString code;
    long long groupId = 0;  // 0: none chosen
    double creditAmount = 0.0;
    int creditDays = 0;
    int mstts = kMsttsNeither;
    QString gstStateCode, gstStateName;  // both empty when no state is chosen
    QString pan;
    AccountDetails details;
    QString partyType;  // a text of PartyTypeTexts(); any other leaves MType as it was
};

// The id New proposes: the largest ActId plus one, 31 at least.
long long ProposedAccountId(const YearContext& session);

// The account with its limit and details; nothing when it is gone.
std::optional<Account> ReadAccount(const YearContext& session, long long id);

// The name of a group of the selected company; empty when there is none or
// after a failed read (the library's report in st).
QString GroupName(const YearContext& session, long long groupId, WriteResult& st);
// The type code (ActGrpType) of a group; empty when there is none or after a
// failed read (in st).
QString GroupTypeOf(const YearContext& session, long long groupId, WriteResult& st);

// The first check that refuses the account: the name, the group, a duplicate
// name, a duplicate non-empty code (within the company, the account itself
// left out, compared trimmed and in upper case). Nothing with st failed (the
// library's report) when a duplicate check cannot be read: the account is
// not saved then.
std::optional<Refusal> CheckAccount(const YearContext& session, const Account& a, WriteResult& st);

// True when saving the account asks for the capital accounts' profit shares.
inline bool AsksProfitShares(const Account& a) {
    return a.groupId == 1;
}

struct AccountSave {
    WriteResult result;
    std::optional<Refusal> refusal;  // a check refused the account taken anew
    long long id = 0;                // the saved account's id
};

// Saves the account in one unit of work: the account row (added when
// adding), its ActLimit row, the profit shares when given, its ActDet row
// (written while a detail or the PAN is given, else deleted) and, when its
// group differs from previousGroupId, the group re-stamped on its rows in the
// selected year's file. The masters and year transactions both hold their
// locks before either commits; any failure leaves both files as they were.
// A new account whose id another user took meanwhile gets a fresh id, and
// the checks run again (a check that cannot be read fails the result).
AccountSave SaveAccount(const YearContext& session, const Account& a, bool adding,
                        long long previousGroupId,
                        const std::optional<QList<ProfitShare>>& shares = std::nullopt);

// Re-stamps the account's group on its rows of a year file (bill-wise items,
// accounting headers and lines, opening balances, documents and orders),
// inside the caller's transaction on that file.
bool RegroupAccount(RowWriter& yearWriter, long long actId, long long groupId, WriteResult& st);

}  // namespace hal
