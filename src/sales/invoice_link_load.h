// Building an invoice from earlier documents: the lines a user picked from
// the party's pending links (with rates and header details of the base
// document), a sales order typed by number, a delivery challan typed by
// number (one summary line), and the duty a trading bill passes on from a
// purchase bill. Nothing here writes: the save records what the lines
// consumed. Every typed number goes in as a bound value.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "links/link_sources.h"
#include "sales/invoice_lookups.h"

class QWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

inline const QString kSelectPartyMessage = QStringLiteral("Select name of Party.");
inline const QString kOrderFromLinkMessage = QStringLiteral(
    "Sales Invoice data is loaded from Link, Sales Order details can not be loaded.");
inline const QString kChallanFromLinkMessage =
    QStringLiteral("Sales Invoice data is loaded from Link, DC details can not be loaded.");
inline const QString kChallanInvoicedMessage =
    QStringLiteral("For this DC, Sales invoice is already prepared.");
// Told when loaded lines get no GST because the master's taxes are not
// picked up, though their products have GST rates.
inline const QString kGstNotPickedUpMessage = QStringLiteral(
    "GST is not charged on the lines loaded, though their products have GST rates: "
    "\"Pick up taxes from master definition.\" is not ticked.\rTo charge it, tick it in menu "
    "'Administration=>Settings & Definitions=>Preferences' (Systems-1) and load the lines again.");
inline const QString kChallanLineName = QStringLiteral("As per DC details");
inline constexpr long long kChallanLineProduct = -1;

// The header fields a load fills; a field left empty is not touched.
using LoadedHeader = LinkedReferences;

// The caption of a linked invoice of the kind; empty for kinds that keep theirs.
QString linkedCaption(int invDocId);

// --- lines picked from links (ShowGrid)

struct LinkLoadResult {
    int loaded = 0;         // lines loaded; 0 leaves the invoice as it was
    int baseDocId = 0;      // the kind of line 1's base document
    bool stockOut = false;  // the base took the stock out: the invoice must not
    LoadedHeader header;
    QStringList failures;  // "(Loading from link) ..." reports, each shown once
};

// Turns the picker's ticked rows (columns as its hidden grid has them) into
// the invoice's lines, in place of the lines it had; the footer takes the
// rates of the base document (of the chain's origin when the kind's link
// steps say so). A base document of an earlier year is read from its own
// year file.
//
// The loads below tell what they did without (a read that failed, the
// model's computing) as notes of `told`, in order; a refusal is its failure.
LinkLoadResult loadLinkedLines(const Session& session, InvoiceModel& model,
                               const QList<QStringList>& ticked, int invDocId,
                               const LineContext& ctx, WriteResult& told);

// --- a sales order by number

struct OrderLoad {
    long long spOrdId = 0;  // 0: no such order (nothing changes)
    LoadedHeader header;
};
// The sales order (kind 1) or delivery challan (kind 164) of the company
// and year whose prefix and number, trimmed and upper-cased, equal the
// typed text; 0 when none.
long long findSalesOrder(const Session& session, const QString& typed, WriteResult& told);
long long findChallan(const Session& session, const QString& typed, WriteResult& told);

// The sales order of the company and year whose prefix and number, trimmed
// and upper-cased, equal the typed text: its party, customer, consignee and
// all its lines in place of the invoice's. With taxes from the master the
// lines take its GST rates, split by the order party's state, as lines
// loaded from a link do.
OrderLoad loadSalesOrder(const Session& session, InvoiceModel& model, const QString& typed,
                         const LineContext& ctx, WriteResult& told);

// --- a delivery challan by number

struct ChallanLoad {
    long long spId = 0;    // 0: none; the challan's summary line is removed
    bool refused = false;  // another invoice of the kind holds it (message shown)
    LoadedHeader header;
};
// The challan (kind 164) of the typed number: its header details and one
// summary line in place of the invoice's lines. `invoiceSpId` is the
// invoice on screen, which may load its own challan again.
ChallanLoad loadChallan(const Session& session, InvoiceModel& model, const QString& typed,
                        int invDocId, long long invoiceSpId, WriteResult& told);

// --- a trading bill's purchase bill

// What the purchase bill picker answers; all 0 after Cancel.
struct PurchaseBillChoice {
    long long purBillId = 0, purPrdId = 0;
    double exPerUnit = 0, exRate = 0, eCessRate = 0, heCessRate = 0;
};
// The picker of a purchase bill line for a trading bill, which the purchase
// screens provide; until one is set the button says the screen is not
// available. Nothing when the picker was closed without an answer: the
// invoice keeps the bill it had.
class PurchaseBillPicker {
  public:
    virtual ~PurchaseBillPicker() = default;
    virtual std::optional<PurchaseBillChoice> choose(Session& session, QWidget* parent) = 0;
};
void setPurchaseBillPicker(PurchaseBillPicker* picker);
PurchaseBillPicker* purchaseBillPicker();

// Passes the purchase bill's duty on to line 1 and recomputes it; the text
// of lblSelPurBill ("" without a bill).
QString applyPurchaseBill(const Session& session, InvoiceModel& model,
                          const PurchaseBillChoice& choice, WriteResult& told);
// The label of a chosen purchase bill.
QString purchaseBillLabel(const Session& session, long long purBillId, WriteResult& told);

}  // namespace hal::sales
