// The e-way bill file of one saved sales invoice, in the bulk-generation
// JSON format of the government's e-way bill system (version 1.0.0501): the
// bill's header (supplier, recipient, values, transport) and one item per
// invoice line, written with the format's fixed indentation.
#pragma once

#include <QByteArray>
#include <QString>

namespace hal {

class Prompter;
class Session;

namespace gst {

// EWAY_BILL/Halcyra_Bill_<DocNo>.JSON in the data folder.
QString ewayBillPath(Session& session, long long docNo);

// The file's bytes for the invoice; warnings (a product without HSN code, a
// consignee not found) are shown on the prompter. Empty for an unknown invoice.
QByteArray ewayBillBytes(Session& session, long long spId, Prompter& prompter,
                         long long* docNo = nullptr);

// Writes the invoice's file (replacing an older one); true when written,
// otherwise the failure was shown.
bool Export_JSON_Bill(Session& session, long long spId, Prompter& prompter);

}  // namespace gst
}  // namespace hal
