// The delete of a saved trade document, the same for every kind: one
// transaction in which what the kind removes of its own goes first (the
// party's open item while its voucher still names it, register rows, an
// automatic journal), then the document with its stock, account voucher and
// ties. A kind supplies its first steps and shows the failure its own way.
#pragma once

#include <functional>

#include "core/row_writer.h"

namespace hal {

class DocStore;
class Session;

// The document `spId` deleted in one transaction, `before` first. A
// failure rolls everything back and comes back for the caller to show.
WriteResult deleteDocumentWith(Session& session, long long spId,
                               const std::function<void(DocStore&, WriteResult&)>& before);

}  // namespace hal
