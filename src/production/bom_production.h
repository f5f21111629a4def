// Issues to and receipts from production driven by a bill of material: a
// batch of the bill's output product, its batch number, quantity produced
// and rejected, and for an issue the bill's inputs as lines.
//
// An issue moves its lines out of the store into work in process. A receipt
// puts the good quantity of the output product into the store and takes out
// of work in process what the newest bill of that product consumes of it;
// with the automatic-issue switch on it also books the issue of the chosen
// bill's inputs for its batches, and of the inputs of every input's own
// bill below them, tied to the receipt.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "production/production_document.h"
#include "production/production_save.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::production {

inline constexpr int kBomIssueKind = 181;
inline constexpr int kBomReceiptKind = 182;

// An issue line: one input of the bill, or a product added by hand.
struct BomDocLine {
    int srNo = 0;
    long long prdId = 0;
    double qty = 0;
    long long unitId = 0;
    double rate = 0;
    double amount = 0;
    QString remark;
    double perBatch = 0;  // the bill's input quantity of one batch
};

// The window's entries as the saves take them.
struct BomDocument {
    int docId = kBomIssueKind;
    QString docPref, docNo;  // as typed
    QDate docDate;
    long long partyId = 0;
    long long bomId = 0;      // the bill shown
    long long outPrdId = 0;   // its output product
    long long outUnitId = 0;  // receipt: the output unit
    QString batchNo;
    double batchSize = 0, qtyProduced = 0, qtyRejected = 0;
    double qty = 0;  // produced less rejected
    double rate = 0;
    QString remark;
    QList<BomDocLine> lines;  // issue only
    QList<PdnExtraField> extras;
};

inline const QString kRejectedAboveProduced =
    QStringLiteral("The quantity rejected is more than quantity produced!");
// The check before save: the first refusal, with the control the focus
// goes to and the row at fault of the line grid "Fg" or of "fgExtra". A
// batch number already used asks whether to go on (No refuses silently at
// the batch number). `spId` the document edited, 0 for new.
std::optional<Refusal> ValidateBomDocument(const Session& session, const BomDocument& doc,
                                           bool docValid, long long spId, Prompter& prompter);

// The saves of the window, after ValidateBomDocument; a failure ends the
// save, nothing is written and its message is in `told` for the window to
// show. A receipt books its automatic issue when `autoIssueSwitch` is "2"
// (receiptAutoIssueSwitch); a bill that reaches its own product again below
// it refuses the save.
PdnSaved SaveBomIssue(const YearContext& year, const BomDocument& doc, long long spId);
PdnSaved SaveBomReceipt(const YearContext& year, const BomDocument& doc,
                        const QString& autoIssueSwitch, long long spId);

// The remark of a receipt's automatic issue.
QString bomAutoIssueRemark(const QString& receiptPref, long long receiptNo);

}  // namespace hal::production
