// What the invoice screen's print, label, envelope and e-way bill buttons
// hand on, built from the saved invoice and the screen's captions: the
// request of the invoice print dialog (amounts in words), the trading bill's
// request (always kind 165), the checks of the e-way bill file in their
// fixed order, and the envelope question.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"
#include "printing/document_print.h"
#include "printing/invoice_print.h"

namespace hal {
class Session;
}

namespace hal::sales {

// The prefix and number the invoice is stored under (the save may have
// given it another number than the one typed).
struct StoredNumber {
    bool found = false;
    QString docPref;
    long long docNo = 0;
};
StoredNumber storedNumberOf(Session& session, long long spId);

// The captions of the screen's totals whose amounts go into words.
struct InvoiceTotalsText {
    QString net, gross, remark;
    QString exciseTotal, eduCessTotal, heCessTotal;
    QString tax;  // the CGST total ("&Print") or the tax total ("S&ave && Print")
};
InvoicePrintRequest invoicePrintRequest(int docId, long long spId, const InvoiceTotalsText& t);

// A trading bill is printed as kind 165 whatever the screen's kind, with
// the purchase bill its save kept.
ExciseBillRequest tradingBillRequest(Session& session, long long spId);

// The first failing check of the e-way bill file of the saved invoice, in
// the fixed order: the company's state and PIN, the distance and transport
// mode stored with the invoice (what the file carries), and the consignee's
// GSTIN, PIN and state code. Nothing when all pass.
std::optional<Refusal> checkEwayBill(Session& session, long long spId, long long consigneeId);

// Writes the e-way bill file of a saved invoice; true when it was written.
// What it told on the way and why it was not written are in `told`. Set by
// the GST returns module.
using EwayBillWriter = std::function<bool(Session&, long long spId, WriteResult& told)>;
void setEwayBillWriter(EwayBillWriter writer);

// "JSON EWayBill": the checks, then the file; the success message only when
// the file was written. A refusal fails the result; what the writer tells
// and the success message are its notes, for the caller to show once.
WriteResult ExportEwayBill(Session& session, long long spId, long long consigneeId);

// "Are you ready to Print Envolop for NAME." (Yes/No).
bool confirmEnvelope(const QString& accountName, Prompter& prompter);

}  // namespace hal::sales
