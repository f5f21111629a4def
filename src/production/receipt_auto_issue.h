// The automatic issue of a receipt from production: the materials its
// received products were made of, issued to production (kind 179, "Auto"
// series) inside the receipt's save and tied to it by a System row. Each
// line's bill is the newest dated on or before the receipt with inputs;
// its inputs take Qty Produced x input quantity / output quantity. The
// receipt keeps one automatic issue: saved again, the issue keeps its id
// and number and its lines are written afresh.
#pragma once

#include "core/row_writer.h"

namespace hal {
class DocStore;
class Session;
struct Document;
}  // namespace hal

namespace hal::production {

class PdnLines;

// Three levels of bills below each received line; with `forProduct` every
// line also names the product its receipt line was made for (PrdId2).
void SaveReceiptAutoIssue(Session& session, DocStore& store, const Document& receipt,
                          const PdnLines& lines, bool isNew, bool forProduct, WriteResult& st);
// One level, every line naming the product its receipt line was made for.
void SaveByProductAutoIssue(Session& session, DocStore& store, const Document& receipt,
                            const PdnLines& lines, bool isNew, WriteResult& st);

}  // namespace hal::production
