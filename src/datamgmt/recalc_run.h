// The recalculation of trade documents: for each document of a family of
// kinds, its line and header values computed again, its accounting header
// given the new amount, its lines split again by the posting definition in
// force, and the party's bill-wise items brought in line with the amount.
#pragma once

#include <QString>
#include <functional>

#include "accounts/bill_postings.h"
#include "core/row_writer.h"
#include "datamgmt/recalc_values.h"

namespace hal {

class Session;

// The formulas and ties a run goes by. The older design of the sales and
// purchase documents keeps the sales tax in the lines' second discount, has
// a third discount and insurance, and ties the older documents to the
// accounts through module 2: documents tied through module 19 get their
// values again but no accounts or bill-wise step.
enum class RecalcDesign { Current, Older };

// A family of document kinds and the side its party is on.
struct RecalcFamily {
    QString kinds;  // a comma-separated list of SP.DocId
    PartySide side = PartySide::Debited;
    RecalcDesign design = RecalcDesign::Current;
};

const RecalcFamily& salesFamily();
const RecalcFamily& purchaseFamily();
const RecalcFamily& exciseSalesFamily();     // kind 2
const RecalcFamily& excisePurchaseFamily();  // kind 1

// The families of the older design.
const RecalcFamily& olderSalesFamily();
const RecalcFamily& olderPurchaseFamily();
const RecalcFamily& olderExciseSalesFamily();     // kind 2
const RecalcFamily& olderExcisePurchaseFamily();  // kind 1

inline QString leftUnchangedMessage(int n) {
    return QStringLiteral("%1 documents were left unchanged: their taxes are not recalculated.")
        .arg(n);
}

struct RecalcOutcome {
    WriteResult status;
    int documents = 0;  // documents with lines found
    int recalculated = 0;
    int leftUnchanged = 0;  // carrying taxes the formulas do not know
};

// Recalculates every document of the family, in SPId order, each document
// (its lines, header, accounts and bill-wise items) written whole or not at
// all; the documents are committed in batches. A failure takes that document
// back, keeps the ones before it and ends the run. A document whose
// lines carry GST, or a sales tax of no VAT or CST kind, is left as it is and
// counted. progress(done, total) counts the documents. What the run told on
// its way (a rounding method it does not know, an account it could not read)
// is a note of the status, in order, shown before any failure.
RecalcOutcome RecalcDocuments(Session& session, const RecalcFamily& family,
                              const RecalcSettings& settings,
                              const std::function<void(int, int)>& progress = {});

// The excise trading run's first step: every document of the kind gets the
// VAT tax type, in a transaction of its own.
WriteResult MarkVatTaxType(Session& session, int docId);

}  // namespace hal
