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
    k.docId = docId();
    // The window's look-ups tell a failed read as they answer, on the
    // prompter the controller asks its questions on next (a number that
    // finds no document is offered as a new one): the kind's answers have
    // no room for a failure.
    k.proposedPrefix = [&session, &prompter, docId] {
        WriteResult st;
        const QString prefix = docStoreOf(session).proposedPrefix(session.intSelNewId,
                                                                  session.intSelOldId, docId(), st);
        st.show(prompter);
        return prefix;
    };
    k.nextNumber = [&session, &prompter, docId](const QString& prefix) {
        WriteResult st;
        const long long no = nextDocumentNo(session, docId(), prefix, st);
        st.show(prompter);
        return no;
    };
    k.find = [&session, &prompter, docId](const QString& prefix, long long number) {
        WriteResult st;
        const long long id = findDocument(session, docId(), prefix, number, st);
        st.show(prompter);
        return id;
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
