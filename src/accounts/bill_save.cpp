/*
 * Supplies the steps that a bill's save adds to a recipe: reading the party, settling the posting
 * accounts, and writing the accounts with their bill-wise items. The steps share one BillSave: the
 * first fills its party and the header's group, the second its accounts, and the last uses both
 * and records the resulting ids in ties. BillSave::start must run before them, because it
 * remembers the party of the previous save, and savedIds afterwards hands the new ids back for the
 * next edit.
 */
#include "accounts/bill_save.h"

#include "core/dockinds.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal {

BillParty readBillParty(const QSqlDatabase& cnMst, long long partyId, long long oldPartyId,
                        bool isNew, WriteResult& told, WriteResult& st) {
    BillParty p;
    // A failed read is noted once and counts the account as a party's, as
    // an account of no listed group type is.
    WriteResult read;
    p.billWise = !IsActInGroupType(cnMst, partyId, kNonPartyGroupTypes, read);
    // The old party matters only when an edit moves the bill to another account; otherwise the
    // lookup is skipped and the flag stays false.
    p.oldBillWise = !isNew && oldPartyId > 0 && oldPartyId != partyId &&
                    !IsActInGroupType(cnMst, oldPartyId, kNonPartyGroupTypes, read);
    told.noteFailure(read);
    p.group = AccountGroupOf(cnMst, partyId, st);
    return p;
}

// An empty result means the user declined. A failed read still returns a value, so the caller must
// check st as well.
std::optional<PostingAccounts> billAccountsInForce(const YearContext& session, int docId,
                                                   const QDate& date, const QString& mainAccount,
                                                   Prompter& prompter, WriteResult& st) {
    WriteResult read;
    // A failed read also leaves no usable definition, so the question below is asked only when the
    // read succeeded and really found none.
    const long long definition = definitionInForce(session.cnSet, session.intSelNewId,
                                                   session.intSelOldId, docId, date, read);
    // Only the sales invoice and the purchase bill are asked about.
    if (read && definition <= 0 && isDefinableKind(docId)) {
        if (!prompter.confirm(noPostingDefinitionQuestion(date, mainAccount),
                              QStringLiteral("Confirmation message")))
            return std::nullopt;
        return PostingAccounts{};
    }
    // A kind that is not definable arrives here without a question, even when no definition was
    // found.
    PostingAccounts acts = accountsOf(session.cnSet, definition, read);
    if (read)
        lendGstAccounts(session.cnSet, session.intSelNewId, session.intSelOldId, docId, date, acts,
                        read);
    if (!read) st.fail(read.error);
    return acts;
}

QString noPostingDefinitionQuestion(const QDate& date, const QString& mainAccount) {
    return QStringLiteral(
               "There is no definition in Accounts Posting Setting for this document "
               "on ") +
           date.toString(QStringLiteral("dd-MMM-yyyy")) +
           QStringLiteral(
               ", so the whole bill amount, taxes and round off included, will be "
               "posted to the ") +
           mainAccount +
           QStringLiteral(
               " account.\rTo post them to accounts of their own, define it in menu "
               "'Administration=>Settings & Definitions=>Accounts Posting Setting'."
               "\r\rDo you want to continue?");
}

// Each step runs only while st is good, so after a failure the later ones are skipped. The account
// posting must come first because the bill-wise entries carry the file1Id it returns.
void postBillAccounts(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& dh,
                      PartySide side, const BillAmounts& amounts, const PostingAccounts& accounts,
                      const MainAccount& main, const QDate& dueDate, const BillParty& party,
                      long long oldPartyId, bool isNew, const QDate& today, BillTies& ties,
                      WriteResult& st, const QStringList& ownTags, const QString& remark) {
    const Money net = amounts.net;
    if (st) {
        AccountHeader ah = accountHeaderOf(dh);
        ah.docAmt = net;
        // The header takes the party's own side, opposite to the main line, so on a sale the party
        // is debited and the sales line credited.
        ah.actEffect = side == PartySide::Debited ? kDebit : kCredit;
        ah.chqNo = QStringLiteral("");
        ah.docRmk = remark.isNull() ? QStringLiteral("") : remark;
        ah.chqDate = today;
        QList<AccountLine> lines =
            billPostingLines(amounts, accounts, side, main, cnMst, today, st);
        for (AccountLine& l : lines) l.docRmk = ah.docRmk;
        ties.file1Id = postAccounts(store, dh, ah, lines, st, ownTags);
    }
    // When an edit moves a bill from account 5 to 9, the items of 5 are dropped before those of 9
    // are written. The two flags are independent: if 9 is not bill-wise, only the drop happens.
    if (st && party.oldBillWise)
        PopGrid(store, cnMst, partyBillWise(dh, oldPartyId, side, dueDate, ties.file1Id, net),
                PopGridMode::Dropped, st);
    if (st && party.billWise)
        PopGrid(store, cnMst, partyBillWise(dh, dh.act1Id, side, dueDate, ties.file1Id, net),
                isNew ? PopGridMode::NewDocument : PopGridMode::Edited, st);
    const int mdl = moduleOfKind(dh.docId);
    // Without an accounts tie the earlier id is kept, whereas a missing store tie below sets its
    // id to 0.
    if (st) {
        if (auto t = findTie(store, mdl, PostingEngine::Accounts, dh.spId, st))
            ties.acMdlDefMId = t->mdlDefMId;
    }
    if (st) {
        auto t = findTie(store, mdl, PostingEngine::Store, dh.spId, st);
        ties.stkMdlDefMId = t ? t->mdlDefMId : 0;
    }
}

// The header comes from the same DocumentSave::start that a bill's save uses, so both build the
// item from a header made the same way.
BillWiseDoc billPartyItem(const YearContext& session, int docId, const TypedDocument& typed,
                          const DocumentIds& ids, PartySide side, Money net) {
    DocumentSave save;
    save.start(session, ids, docId, typed);
    return partyBillWise(save.doc.header, typed.partyId, side, typed.dueDate, ids.file1Id, net);
}

void BillSave::start(const YearContext& session, const DocumentIds& ids, int docId,
                     const TypedDocument& typed) {
    DocumentSave::start(session, ids, docId, typed);
    // This is the party as last saved. savedIds later overwrites act1Id with the header's party,
    // so the next edit compares against that one.
    oldPartyId = ids.act1Id;
    dueDate = typed.dueDate;
    // Starting from the stored ids lets a save that posts nothing hand them back unchanged through
    // savedIds.
    ties = {ids.file1Id, ids.acMdlDefMId, ids.stkMdlDefMId};
}

void BillSave::savedIds(DocumentIds& ids) const {
    ids.spId = doc.header.spId;
    ids.sttsId = doc.header.sttsId;
    ids.act1Id = doc.header.act1Id;
    ids.sf1Id = sf1Id;
    ids.lnkTrn1Id = lnkTrn1Id;
    ids.file1Id = ties.file1Id;
    ids.acMdlDefMId = ties.acMdlDefMId;
    ids.stkMdlDefMId = ties.stkMdlDefMId;
}

// The steps keep references to recipe, store and save, so all three must outlive the run and stay
// where they are; session and posting are copied.
void addBillSteps(SaveRecipe& recipe, const YearContext& session, DocStore& store, BillSave& save,
                  const BillPosting& posting) {
    recipe.add(SaveStage::Read, [session, &save, &recipe](WriteResult& st) {
        DocumentHeader& dh = save.doc.header;
        // A failed read is told at once: the save's question on the posting
        // definition may follow, and handed back it would come after it.
        WriteResult told;
        save.party = readBillParty(session.cnMst, dh.act1Id, save.oldPartyId, save.isNew, told, st);
        told.show(recipe.prompter());
        dh.grp1Id = save.party.group;
    });
    // A bill that does not post still gets the read step, since its header needs the party's
    // group.
    if (!posting.posts) return;
    recipe.gate(SaveStage::Ask, [session, &save, &recipe, posting](WriteResult& st) {
        const std::optional<PostingAccounts> inForce =
            billAccountsInForce(session, posting.docId, save.doc.header.docDate,
                                posting.mainAccountName, recipe.prompter(), st);
        if (inForce) save.accounts = *inForce;
        // Both tests are needed: a refusal leaves st good, and a failed read still returns
        // accounts.
        return st && inForce.has_value();
    });
    recipe.add(SaveStage::Postings, [session, &store, &save, posting](WriteResult& st) {
        // The amounts are worked out only now because they may depend on the accounts chosen in
        // the Ask step.
        postBillAccounts(store, session.cnMst, save.doc.header, posting.side,
                         posting.amounts(save.accounts), save.accounts, save.main, save.dueDate,
                         save.party, save.oldPartyId, save.isNew, save.today, save.ties, st,
                         save.ownTags);
    });
}

}  // namespace hal
