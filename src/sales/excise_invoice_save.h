// The excise trading sales invoice going to and from the year data file: the
// checks before a save; the save of the header and lines, the stock issue,
// one register movement per line drawing on the purchase register entry the
// goods came in under, the account voucher and the ties, in one
// transaction; a saved invoice read back into the model, the footer and the
// header fields; and its delete, which gives the drawn quantities back to
// their entries. Nothing here touches a widget: the window hands its fields
// over as an ExciseInvoiceHeader.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "stock/excise_entries.h"
#include "store/save_recipe.h"
#include "trade/excise_document.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

class ExciseInvoiceModel;
class ExciseInvoiceFooter;

// The invoice's header as typed or chosen.
struct ExciseInvoiceHeader : TypedDocument {
    long long orderId = 0;  // the customer's sales order copied in (LinkId); 0: none
    QString orderNo, dcNo, dispThrough, destination, transport, vehNo, lrNo, remark;
    QDate orderDate, dcDate, lrDate, issDate, remvDate;
    QTime issTime, remvTime;
    int sTaxType = 1;  // the sales tax type's code ("Taxable" 1)
};

inline const QString kLineValueNotZero = QStringLiteral("Value should not be zero.");
inline const QString kInvoiceOrderPartyMismatch =
    QStringLiteral("Party Name of SO and Sales Invoice is not matching.");
inline const QString kExciseInvoiceDeleteQuestion =
    QStringLiteral("Are you sure you want to delete this sales invoice?");
inline const QString kExciseInvoiceDeleted = QStringLiteral("Data has been deleted successfully");

// What is left of a register entry on a day for an invoice to draw on: its
// receipts less its issues up to and including the day, with what the
// invoice `ownSpId` (0: a new one) has drawn on it by that day counted
// back. Nothing when the product has no entry of that entry and page
// number. A read that fails is a note of `told` (the entry then counts as
// not found, or the failed part as 0).
std::optional<double> exciseEntryBalance(Session& session, long long prdId, const QString& entryNo,
                                         const QString& pageNo, const QDate& date,
                                         long long ownSpId, WriteResult& told);

// The largest quantity the line may take from its entry, as
// exciseEntryBalance gives it; nothing for a line without an entry or whose
// entry is not found.
std::optional<double> lineEntryBalance(Session& session, const ExciseInvoiceModel& model, int row,
                                       long long ownSpId, WriteResult& told);

// The invoice's lines as the register-entry picker writes them: line i is
// the model's row i + 1, the current one `row`.
class InvoiceEntryLines : public ExciseEntryLines {
  public:
    InvoiceEntryLines(ExciseInvoiceModel& model, int row) : model_(model), row_(row) {}
    int lineCount() const override;
    int currentLine() const override { return row_ - 1; }
    QString cell(int line, int column) const override;
    void setCell(int line, int column, const QString& text) override;

  private:
    ExciseInvoiceModel& model_;
    int row_;
};

// After an entry was taken on the line: no more than the entry has left for
// it (the quantity, its duty and cess follow); true when it was cut. A read
// that fails is a note of `told`.
bool keepWithinEntry(Session& session, ExciseInvoiceModel& model, int row, long long ownSpId,
                     WriteResult& told);

// ValidForm: the checks in their order; the first that fails ends them
// with its refusal. A line may not take more than its entry has left. A read
// that failed on the way is a note of `told`, shown before the refusal.
std::optional<Refusal> ValidExciseInvoice(Session& session, const ExciseInvoiceModel& model,
                                          const ExciseInvoiceFooter& footer,
                                          const ExciseInvoiceHeader& header, long long ownSpId,
                                          WriteResult& told);

struct ExciseInvoiceSaveResult : SaveOutcome {
    DocumentIds ids;  // the saved invoice's
};

// Saves the invoice in one transaction: a new one (`ids.spId` 0) under its
// typed number, or the next free one of the prefix over this invoice and
// the ordinary sales invoice when another took it; an edited one under its
// stored number, its lines, stock lines and register movements replaced.
// A line whose register entry is not found refuses the save, naming the
// line. Any failure leaves nothing written; its message is the result's
// told, for the window to show once.
ExciseInvoiceSaveResult SaveExciseInvoice(const YearContext& session,
                                          const ExciseInvoiceModel& model,
                                          const ExciseInvoiceFooter& footer,
                                          const ExciseInvoiceHeader& header, const DocumentIds& ids,
                                          Prompter& prompter);

// A saved invoice (kind 2, with lines) read into the model, the footer and
// the header fields, with its ids; false when there is none. Each line's
// hidden purchase is the purchase behind its entry, and its hidden entry
// quantity what the entry has left on the invoice's day with the line's
// own quantity. A read of the masters or the entries' balances that fails
// is a note of st and the load goes on; the ids that cannot be read stop it
// (false, the failure in st).
bool LoadExciseInvoice(Session& session, long long spId, ExciseInvoiceModel& model,
                       ExciseInvoiceFooter& footer, ExciseInvoiceHeader& header, DocumentIds& ids,
                       WriteResult& st);

// The invoice with its lines, stock issue, register movements, account
// voucher with the party's open item, and ties, all or nothing. A failure
// comes back under "(CmdDelete Clike) " for the caller to show.
WriteResult DeleteExciseInvoice(Session& session, long long spId);

}  // namespace hal::sales
