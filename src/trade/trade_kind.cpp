#include "trade/trade_kind.h"

#include <utility>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "links/link_guards.h"
#include "security/passwords.h"
#include "store/doc_search.h"
#include "store/docstore.h"

namespace hal {

DocumentKind tradeDocumentKind(Session& session, Prompter& prompter, std::function<int()> docId) {
    DocumentKind k;
    k.docId = docId();
    k.proposedPrefix = [&session, &prompter, docId] {
        return shownRead(prompter, [&](WriteResult& st) {
            return docStoreOf(session).proposedPrefix(session.intSelNewId, session.intSelOldId,
                                                      docId(), st);
        });
    };
    // The window's look-ups tell a failed read as they answer.
    k.nextNumber = [&session, &prompter, docId](const QString& prefix) {
        return shownRead(prompter, [&](WriteResult& st) {
            return nextDocumentNo(session, docId(), prefix, st);
        });
    };
    k.find = [&session, &prompter, docId](const QString& prefix, long long number) {
        return shownRead(prompter, [&](WriteResult& st) {
            return findDocument(session, docId(), prefix, number, st);
        });
    };
    k.series = [&session, docId](const QString& prefix) {
        return documentSeries(session, docId(), prefix);
    };
    k.noRecordsTitle = QStringLiteral("Search Bill");
    k.password = [&session, &prompter] { return CheckEditDeletePassword(session, prompter); };
    k.consumed = [&session, &prompter](long long spId) {
        WriteResult read;
        const bool consumed = documentConsumed(session, spId, read);
        read.show(prompter);
        return consumed;
    };
    k.closeQuestion = kTradeQuitQuestion;
    return k;
}

}  // namespace hal
