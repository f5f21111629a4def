/*
 * Builds the hooks through which a document controller reaches the numbers, series, password and
 * consumed offers of a trade document. Each hook holds the session by reference, and the password
 * hook the prompter too, so both must outlive the returned kind.
 */
#include "trade/trade_kind.h"

#include <utility>

#include "core/session.h"
#include "links/link_guards.h"
#include "security/passwords.h"
#include "store/doc_search.h"
#include "store/docstore.h"

namespace hal {

DocumentKind tradeDocumentKind(Session& session, Prompter& prompter, std::function<int()> docId) {
    DocumentKind k;
    // Read once, at the time of this call; the hooks below keep their own copy of the function and
    // ask it again each time they run.
    k.docId = docId();
    k.proposedPrefix = [&session, docId](WriteResult& told) {
        return docStoreOf(session).proposedPrefix(session.intSelNewId, session.intSelOldId, docId(),
                                                  told);
    };
    k.nextNumber = [&session, docId](const QString& prefix, WriteResult& told) {
        return nextDocumentNo(session, docId(), prefix, told);
    };
    k.find = [&session, docId](const QString& prefix, long long number, WriteResult& told) {
        return findDocument(session, docId(), prefix, number, told);
    };
    k.series = [&session, docId](const QString& prefix) {
        return documentSeries(session, docId(), prefix);
    };
    k.noRecordsTitle = QStringLiteral("Search Bill");
    k.noRecordsIcon = MsgIcon::Information;
    k.password = [&session, &prompter] { return CheckEditDeletePassword(session, prompter); };
    k.consumed = [&session](long long spId, WriteResult& told) {
        return documentConsumed(session, spId, told);
    };
    k.closeQuestion = kTradeQuitQuestion;
    return k;
}

}  // namespace hal
