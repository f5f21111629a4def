#include "accounts/bill_save.h"

#include "core/dockinds.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal {

BillParty readBillParty(const QSqlDatabase& cnMst, long long partyId, long long oldPartyId,
                        bool isNew, Prompter& prompter, WriteResult& st) {
    BillParty p;
    p.billWise = !IsActInGroupType(cnMst, partyId, kNonPartyGroupTypes, prompter);
    p.oldBillWise = !isNew && oldPartyId > 0 && oldPartyId != partyId &&
                    !IsActInGroupType(cnMst, oldPartyId, kNonPartyGroupTypes, prompter);
    p.group = AccountGroupOf(cnMst, partyId, st);
    return p;
}

std::optional<PostingAccounts> billAccountsInForce(Session& session, int docId, const QDate& date,
                                                   const QString& mainAccount, Prompter& prompter,
                                                   WriteResult& st) {
    DbError error;
    auto failed = [&] { return error.number != 0 || !error.description.isEmpty(); };
    const long long definition = definitionInForce(session.cnSet, session.intSelNewId,
                                                   session.intSelOldId, docId, date, &error);
    if (!failed() && definition <= 0) {
        if (!prompter.confirm(noPostingDefinitionQuestion(date, mainAccount),
                              QStringLiteral("Confirmation message")))
            return std::nullopt;
        return PostingAccounts{};
    }
    PostingAccounts acts = accountsOf(session.cnSet, definition, &error);
    if (failed()) st.fail(error);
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

void keepFreeDocNo(DocStore& store, DocumentHeader& dh, const QString& typedPref, WriteResult& st) {
    auto taken = store.firstRow(
        QStringLiteral("Select SPId from SP where NewId = ? And OldId = ? And DocId = ? And "
                       "upper(trim(coalesce(DocPref,''))) = ? And DocNo = ?"),
        {dh.newId, dh.oldId, dh.docId, normalizedPrefix(typedPref), dh.docNo}, st);
    if (st && taken) dh.docNo = store.nextDocNo(dh.newId, dh.oldId, dh.docId, typedPref, st);
}

void postBillAccounts(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& dh,
                      PartySide side, const BillAmounts& amounts, const PostingAccounts& accounts,
                      const MainAccount& main, const QDate& dueDate, const BillParty& party,
                      long long oldPartyId, bool isNew, const QDate& today, BillTies& ties,
                      WriteResult& st) {
    const Money net = amounts.net;
    if (st) {
        AccountHeader ah = accountHeaderOf(dh);
        ah.docAmt = net;
        ah.actEffect = side == PartySide::Debited ? kDebit : kCredit;
        ah.chqNo = QStringLiteral("");
        ah.docRmk = QStringLiteral("");
        ah.chqDate = today;
        QList<AccountLine> lines =
            billPostingLines(amounts, accounts, side, main, cnMst, today, st);
        for (AccountLine& l : lines) l.docRmk = QStringLiteral("");
        ties.file1Id = postAccounts(store, dh, ah, lines, st);
    }
    if (st && party.oldBillWise)
        PopGrid(store, cnMst, partyBillWise(dh, oldPartyId, side, dueDate, ties.file1Id, net),
                PopGridMode::Dropped, st);
    if (st && party.billWise)
        PopGrid(store, cnMst, partyBillWise(dh, dh.act1Id, side, dueDate, ties.file1Id, net),
                isNew ? PopGridMode::NewDocument : PopGridMode::Edited, st);
    const int mdl = moduleOfKind(dh.docId);
    if (st) {
        if (auto t = findTie(store, mdl, PostingEngine::Accounts, dh.spId, st))
            ties.acMdlDefMId = t->mdlDefMId;
    }
    if (st) {
        auto t = findTie(store, mdl, PostingEngine::Store, dh.spId, st);
        ties.stkMdlDefMId = t ? t->mdlDefMId : 0;
    }
}

}  // namespace hal
