// A purchase bill built from what the party's earlier documents still offer
// through material links: the ticked lines of the line picker become the
// bill's lines, each with its own product's rates; the rates of the origin
// document (an order's lines, or a document's footer) follow; the header
// takes its references from the first line's own source, and a goods note
// there fixes the stock box. Nothing here writes: the save records what the
// lines consumed.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "links/link_sources.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_model.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::purchase {

inline constexpr int kPurchaseBillKind = 170;
// The window's caption once lines came from a link.
inline const QString kLinkedBillCaption = QStringLiteral("Purchase Invoice  (Linked)");

// An order line for a loaded product is missing.
QString notFoundInOrderMessage(const QString& productName);

struct LinkLoadContext {
    QDate billDate;
    QtyContext qty;  // the quantity check as the screen has it
};

struct PurchaseLinkLoad {
    int loaded = 0;          // lines taken from ticked rows; 0 leaves the bill unlinked
    int linkSteps = 0;       // LinkStepSN.Steps of the purchase bill (intLinkSteps)
    int srcDocId = 0;        // the kind of line 1's own source (intSrcDocId)
    bool goodsNote = false;  // that kind is a goods note: "Don't Update Stock" ticked and fixed
    LinkedReferences header;
    QStringList failures;  // "(ShowGrid) ..." reports of failed reads, each shown once
};

// Replaces every line of the bill by the ticked rows of the picker's hidden
// grid (ArrSelPrd: 0 product, 1 pending quantity, 2 rate, 3 LnkNew2Id,
// 4 LnkNew1Id, 5 "1" when ticked, 6 the offered line's SrNo). Lines typed
// before go even when nothing is ticked. An order line missing for a
// loaded product is a note of `told`, once per line, in order with the
// reads the load did without.
PurchaseLinkLoad loadPurchaseLinkLines(const Session& session, PurchaseModel& model,
                                       const QList<QStringList>& ticked, const LinkLoadContext& ctx,
                                       WriteResult& told);

}  // namespace hal::purchase
