/*
 * Answers whether a base document has been consumed and whether it may be edited or deleted,
 * leaving the reading of links to the link records and returning refusals and read failures
 * through the same WriteResult.
 */
#include "links/link_guards.h"

#include "core/session.h"
#include "links/link_records.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal {

// False also comes back when the read failed, so callers must check st before relying on it.
bool documentConsumed(const YearContext& session, long long spId, WriteResult& st) {
    const bool consumed = !consumingDefinitions(docStoreOf(session), session.intSelNewId,
                                                session.intSelOldId, spId, st)
                               .isEmpty();
    return st && consumed;
}

WriteResult linksAllowChange(const YearContext& session, long long spId, int docId,
                             const QString& sttsId, BaseChange change) {
    const QString title = QStringLiteral("Validation Message");
    WriteResult st;
    // Decided from the status alone, before any read; deleting such a document still goes through
    // the check below.
    if (change == BaseChange::Edit && sttsId == kStatusFromLink) {
        st.fail(UserMessage{kLinkedNoEditMessage, title, MsgIcon::Information});
        return st;
    }
    DocumentHeader doc;
    doc.spId = spId;
    doc.docId = docId;
    doc.newId = session.intSelNewId;
    doc.oldId = session.intSelOldId;
    const QString refusal =
        consumedBaseRefusal(docStoreOf(session), session.cnMst, doc, change, st);
    // Testing st first keeps a read failure from being replaced by a refusal.
    if (st && !refusal.isEmpty())
        st.fail(UserMessage{refusal, title,
                            change == BaseChange::Edit ? MsgIcon::Information : MsgIcon::Critical});
    return st;
}

}  // namespace hal
