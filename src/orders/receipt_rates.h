// Rates of receipt notes from purchase orders: every line of the goods
// receipt notes for non-returnable goods, or of the receipts from
// production, of the selected company and year takes the net rate of the
// newest purchase order of the document's party that holds the line's
// product and is dated on or before the document. Only the lines' Rate
// changes; amounts, stock rows and postings stay as they are.
#pragma once

#include <QString>
#include <functional>

#include "core/row_writer.h"

namespace hal {
class Session;
}

namespace hal::orders {

// The document kinds whose lines the update rewrites.
constexpr int kGrnNonReturnable = 125;
constexpr int kReceiptFromProduction = 180;

inline const QString kRateFromOrderHeading = QStringLiteral(
    "This will update Product Rate in \"GRN Non Returnable \" from \" Purchase Order\".");
inline const QString kRateFromOrderDone = QStringLiteral(
    "Successfully Updated Product Rate in \" GRN Non Returnable \" from \" Purchase Order. \"");

struct ReceiptRateRun {
    WriteResult status;
    bool metLines = false;  // some document of the kind had lines
    int rewritten = 0;      // lines given an order's rate
};

// How far a run is: lines of the kind done of all, and lines of the
// current document done of its lines.
using ReceiptRateProgress =
    std::function<void(int done, int total, int documentDone, int documentTotal)>;

// Rewrites the rates of the kind's lines in one transaction on the year
// connection, each line once. A line whose party and product no purchase
// order holds keeps its rate. Of orders of one date the one saved last
// counts; of its lines of the product, the first. A failure takes every
// line back and comes in `status`.
ReceiptRateRun UpdateRateFromPO(Session& session, int docKind,
                                const ReceiptRateProgress& progress = {});

}  // namespace hal::orders
