// The steps every trade bill's save takes alike (a sales invoice, a
// purchase bill): what is read of the party before the write transaction
// opens, the posting definition in force, and the bill's accounts with the
// party's open item and its ties, added to the bill's save recipe.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "accounts/bill_postings.h"
#include "core/year_context.h"
#include "store/save_recipe.h"

namespace hal {
class DocStore;
class Prompter;

// What a save reads of the party before its transaction: no question may
// wait inside it.
struct BillParty {
    bool billWise = false;     // the party keeps open items
    bool oldBillWise = false;  // an edited bill's former party, when it changed, keeps them
    long long group = 0;       // the party's group; a failed read is in st
};
// A failed read of the parties' group types is a note of `told`, and counts
// the account as a party's.
BillParty readBillParty(const QSqlDatabase& cnMst, long long partyId, long long oldPartyId,
                        bool isNew, WriteResult& told, WriteResult& st);

// The posting definition of the kind in force on the date, with the GST
// accounts it lacks lent by lendGstAccounts; a failed read is in st. With
// none in force the whole bill, taxes and round off included, would go to
// its main account: for the sales invoice and the purchase bill
// (isDefinableKind), the clerk is told so and where to define one, and
// asked whether to go on (No gives nothing, st stays good: the bill is not
// saved); any other kind goes on without a word.
std::optional<PostingAccounts> billAccountsInForce(const YearContext& session, int docId,
                                                   const QDate& date, const QString& mainAccount,
                                                   Prompter& prompter, WriteResult& st);
QString noPostingDefinitionQuestion(const QDate& date, const QString& mainAccount);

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
// found again. With `ownTags` a bill posted before keeps its voucher lines
// of other tags (postAccounts). `remark` is the narration of the header and
// its lines: a bill saved from its window posts none (empty text).
void postBillAccounts(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& dh,
                      PartySide side, const BillAmounts& amounts, const PostingAccounts& accounts,
                      const MainAccount& main, const QDate& dueDate, const BillParty& party,
                      long long oldPartyId, bool isNew, const QDate& today, BillTies& ties,
                      WriteResult& st, const QStringList& ownTags = {},
                      const QString& remark = QString());

// What a bill's save steps share beyond the document's: the party, the
// accounts of the definition in force and the ids the posting leaves.
struct BillSave : DocumentSave {
    BillParty party;
    PostingAccounts accounts;
    MainAccount main;          // the bill's main account (sales, purchase)
    long long oldPartyId = 0;  // the party as the bill was saved
    QDate dueDate;
    BillTies ties;        // the shown bill's; the posting's afterwards
    QStringList ownTags;  // the tags of the voucher lines it writes; empty: all of them

    // DocumentSave::start, with the party as saved, the due date and the
    // ties as shown.
    void start(const YearContext& session, const DocumentIds& ids, int docId,
               const TypedDocument& typed);
    // The ids of the saved bill: the shown ones with what the save wrote.
    void savedIds(DocumentIds& ids) const;
    // Runs the bill's recipe into the kind's result: once it saved, the
    // shown ids with what the save wrote, and the number it was stored under.
    template <class Result, class Ids>
    Result run(const SaveRecipe& recipe, const QSqlDatabase& db, const Ids& shown) const {
        Result out;
        static_cast<SaveOutcome&>(out) = recipe.run(db);
        if (!out.saved) return out;
        out.ids = shown;
        savedIds(out.ids);
        out.docNo = doc.header.docNo;
        out.docPref = doc.header.docPref;
        return out;
    }
};

// The party's open item of a bill about to be saved, as its save will
// write it (a new bill's posting header is not known yet: 0), for the
// adjustment dialog asked before the save.
BillWiseDoc billPartyItem(const YearContext& session, int docId, const TypedDocument& typed,
                          const DocumentIds& ids, PartySide side, Money net);

// How a kind's bill posts.
struct BillPosting {
    int docId = 0;            // whose posting definition is in force
    QString mainAccountName;  // the question's name of the main account
    PartySide side = PartySide::Debited;
    bool posts = true;  // false: the kind posts no accounts (no question either)
    std::function<BillAmounts(const PostingAccounts&)> amounts;
};

// Read: the party (readBillParty), its group into the header. Ask: the
// posting definition in force (billAccountsInForce: No ends the save).
// Postings: the bill's accounts with the party's open item and the ties
// (postBillAccounts). A kind's own Read steps come after the party's, its
// own Ask steps after the question.
void addBillSteps(SaveRecipe& recipe, const YearContext& session, DocStore& store, BillSave& save,
                  const BillPosting& posting);

}  // namespace hal
