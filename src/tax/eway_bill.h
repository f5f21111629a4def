// The e-way bill file of one saved sales invoice, in the bulk-generation
// JSON format of the government's e-way bill system (version 1.0.0501): the
// bill's header (supplier, recipient, values, transport) and one item per
// invoice line, written with the format's fixed indentation.
#pragma once

#include <QByteArray>
#include <QString>

namespace hal {

class Session;
struct WriteResult;

namespace gst {

// EWAY_BILL/Halcyra_Bill_<DocNo>.JSON in the data folder.
QString ewayBillPath(Session& session, long long docNo);

// The file's bytes for the invoice; warnings (a product without HSN code, a
// consignee not found, a master that cannot be read) are notes of `told`, in
// order. Empty for an unknown invoice, and when the invoice cannot be read
// (told's failure).
QByteArray ewayBillBytes(Session& session, long long spId, WriteResult& told,
                         long long* docNo = nullptr);

// Writes the invoice's file (replacing an older one); true when written.
// What it told on the way and why it was not written are in `told`.
bool WriteEwayBill(Session& session, long long spId, WriteResult& told);

}  // namespace gst
}  // namespace hal
