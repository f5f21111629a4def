/*
 * Runs a caller's own removals and then the delete of the document chain as one transaction,
 * skipping each later step once the result has failed.
 */
#include "trade/document_delete.h"

#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal {

WriteResult deleteDocumentWith(Session& session, long long spId,
                               const std::function<void(DocStore&, WriteResult&)>& before) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st && before) before(store, st);
    if (st) st.take(store.deleteDocumentChain(spId));
    if (st && !tx.commit()) st.fail(tx.error());
    // Reached also when the transaction did not start or commit.
    if (!st) tx.rollback();
    return st;
}

}  // namespace hal
