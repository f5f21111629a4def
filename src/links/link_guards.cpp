#include "links/link_guards.h"

#include "core/session.h"
#include "links/link_records.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal {

bool documentConsumed(Session& session, long long spId, Prompter& prompter) {
    WriteResult st;
    const bool consumed = !consumingDefinitions(docStoreOf(session), session.intSelNewId,
                                                session.intSelOldId, spId, st)
                               .isEmpty();
    if (!st) st.show(prompter);
    return st && consumed;
}

bool linksAllowChange(Session& session, long long spId, int docId, const QString& sttsId,
                      BaseChange change, Prompter& prompter) {
    const QString title = QStringLiteral("Validation Message");
    if (change == BaseChange::Edit && sttsId == kStatusFromLink) {
        prompter.message(kLinkedNoEditMessage, title, MsgIcon::Information);
        return false;
    }
    DocumentHeader doc;
    doc.spId = spId;
    doc.docId = docId;
    doc.newId = session.intSelNewId;
    doc.oldId = session.intSelOldId;
    WriteResult st;
    const QString refusal =
        consumedBaseRefusal(docStoreOf(session), session.cnMst, doc, change, st);
    if (!st) {
        st.show(prompter);
        return false;
    }
    if (refusal.isEmpty()) return true;
    prompter.message(refusal, title,
                     change == BaseChange::Edit ? MsgIcon::Information : MsgIcon::Critical);
    return false;
}

}  // namespace hal
