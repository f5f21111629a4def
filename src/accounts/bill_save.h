// The steps every trade bill's save takes alike (a sales invoice, a
// purchase bill): what is read of the party before the write transaction
// opens, the number of a new bill, and the bill's accounts with the party's
// open item and its ties. Each bill's own save calls them in its order.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "accounts/bill_postings.h"

namespace hal {
class DocStore;
class Prompter;
class Session;

// What a save reads of the party before its transaction: no question may
// wait inside it.
struct BillParty {
    bool billWise = false;     // the party keeps open items
    bool oldBillWise = false;  // an edited bill's former party, when it changed, keeps them
    long long group = 0;       // the party's group; a failed read is in st
};
BillParty readBillParty(const QSqlDatabase& cnMst, long long partyId, long long oldPartyId,
                        bool isNew, Prompter& prompter, WriteResult& st);

// The posting definition of the kind in force on the date; a failed read
// is in st. With none in force the whole bill, taxes and round off
// included, would go to its main account: the clerk is told so and where
// to define one, and asked whether to go on. No gives nothing (and st
// stays good): the bill is not saved.
std::optional<PostingAccounts> billAccountsInForce(Session& session, int docId, const QDate& date,
                                                   const QString& mainAccount, Prompter& prompter,
                                                   WriteResult& st);
QString noPostingDefinitionQuestion(const QDate& date, const QString& mainAccount);

// A new bill's number as typed, or the next free one of its series when
// another bill took it meanwhile (without a message).
void keepFreeDocNo(DocStore& store, DocumentHeader& dh, const QString& typedPref, WriteResult& st);

// The ids a bill's accounts leave on it. The accounts tie is kept as it was
// when none is found; the store tie is 0 then.
struct BillTies {
    long long file1Id = 0;
    long long acMdlDefMId = 0;
    long long stkMdlDefMId = 0;
};

// Posts a saved bill's accounts: the party's voucher of the bill amount on
// its side, the lines from the amounts through the posting definition and
// the main account; the open item dropped from a former party (`oldPartyId`
// when `party.oldBillWise`) and written for the party; then the bill's ties
// found again.
void postBillAccounts(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& dh,
                      PartySide side, const BillAmounts& amounts, const PostingAccounts& accounts,
                      const MainAccount& main, const QDate& dueDate, const BillParty& party,
                      long long oldPartyId, bool isNew, const QDate& today, BillTies& ties,
                      WriteResult& st);

}  // namespace hal
