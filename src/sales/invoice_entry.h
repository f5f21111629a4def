// The entry rules of the invoice line grid: what each column makes of the
// text typed into it, the quantity checks and the row check. Each routine
// answers whether the entry is accepted; a refusal keeps the editor open
// with its text. The quantity and row checks ask on the prompter the caller
// passes whether to issue more than the stock; what they refuse with or
// tell comes back in `told`, for the caller to show once.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/line_checks.h"
#include "core/setup_places.h"
#include "platform/prompter.h"
#include "platform/write_result.h"
#include "sales/invoice_model.h"

namespace hal {
class Prompter;
}

namespace hal::sales {

inline const QString kStockTitle = QStringLiteral("Stock Control Message");
inline const QString kStockQuestionTitle = QStringLiteral("Stock Contyrol Message");
inline const QString kLinkedRateMessage = QStringLiteral(
    "This invoice is linked, and you have changed the rate. Please enter the remarks.");

// What the quantity checks need from the screen and the data.
struct QuantityContext {
    QString headerQty;         // TxtTQty as typed
    bool fromLinks = false;    // strInvSttsId "2"
    bool fromChallan = false;  // TxtDcNo's tag above 0
    // The stock of a product left for this invoice on its date: the closing
    // stock with the invoice's own saved quantities added back.
    std::function<double(long long prdId)> stockFor;
};

// A key on a line's cell while the invoice is entered, by the gates in
// their order: a linked invoice keeps its products and amounts; the rate
// asks the edit password where the settings say so; then the tax type; an
// invoice made from a delivery challan keeps its products; then the
// product, the quantity, the additional duty; the CT-3 column of a sales
// invoice opens the certificate picker; then the amount. A refusal says its
// message (none: the key is dropped unsaid).
enum class LineKey { Open, Refused, AskPassword, PickCt3 };
struct LineKeyContext {
    bool linked = false;         // made from links: strInvSttsId "2"
    bool fromChallan = false;    // TxtDcNo's tag above 0
    bool passwordGiven = false;  // the edit password was asked and given
    bool picksCt3 = false;       // a sales invoice (kind 165)
};
struct LineKeyAnswer {
    LineKey key = LineKey::Open;
    std::optional<UserMessage> refusal;
};
LineKeyAnswer invoiceLineKey(const InvoiceModel& model, int row, int column,
                             const LineKeyContext& ctx);

// Column 5 of a proforma invoice: the reference typed (trimmed) into line
// `row`, refused when `otherInvoice` already names it or another line holds
// the same product under it.
std::optional<UserMessage> takeProformaCt3(InvoiceModel& model, int row, const QString& typed,
                                           const QString& otherInvoice);

// Column 9: the quantity, with the link balance, the header total and the
// stock checks.
bool EnterLineQty(InvoiceModel& model, int row, const QString& text, const QuantityContext& ctx,
                  Prompter& prompter, WriteResult& told);

// The rule of every other numeric or free-text column (10 and 12 to 40 but
// the product, pack count and CT-3 columns): writes the cell and what it
// derives and recomputes as the column asks. False when the cell refuses the
// text; what it tells the user (a date that is no date, what the footer's
// computing tells) is in `told`.
bool CommitLineCell(InvoiceModel& model, int row, int column, const QString& text,
                    WriteResult& told);

// Whether the rule of the column writes something for an empty text (a
// figure whose sign rule takes 0, the remark, the batch number).
bool takesEmptyText(int column);

// The row check when the cursor leaves a row.
bool CheckGridRow(const InvoiceModel& model, int row, const QuantityContext& ctx,
                  Prompter& prompter, WriteResult& told);

// Removes a line: the lines below move up, the serial numbers stay 1 to n.
// Nothing is written to the data: the save drops what the line had there.
// What the footer's computing tells comes back.
[[nodiscard]] WriteResult RemoveLine(InvoiceModel& model, int row);

// GST rates of a line by the states of the company and the party. From the
// first day of GST: one state gives CGST and SGST, two states IGST. A master
// without IGST charges CGST + SGST as IGST, one without CGST and SGST
// charges half the IGST each. Without both state codes the line cannot be
// placed and charges no GST at all (gstStateGap says which is missing).
// Before GST the master's rates as they stand.
struct GstRates {
    double cgst = 0, sgst = 0, igst = 0;
};
GstRates splitGst(const GstRates& master, const QDate& invoiceDate, const QString& companyState,
                  const QString& partyState);

// Every way a line gets its GST rates from the product master (typed by
// name or code, loaded from a link or an order) keeps the master's rates on
// the line and charges them as split by the states (splitGst), so that a new
// party or date splits them again (resplitGst).
void putMasterGst(InvoiceLine& line, const GstRates& master, const QDate& invoiceDate,
                  const QString& companyState, const QString& partyState);

// The master whose GST state code a GST invoice lacks, the company first.
enum class GstStateGap { None, Company, Party };
GstStateGap gstStateGap(const QDate& invoiceDate, const QString& companyState,
                        const QString& partyState);
// True when a line holds GST rates of the master that the states place.
bool holdsMasterGst(const InvoiceModel& model);
// What the clerk is told about a gap: which master lacks the state and
// where to enter it.
QString gstStateGapMessage(GstStateGap gap, const QString& partyName);
inline const QString kCompanyInfoPlace =
    QStringLiteral(" in your company information. Goto menu '") +
    setup::editCompany().path(QStringLiteral("=>")) + QStringLiteral("'");
// Splits every line that holds its master rates again (a new party) and
// recomputes them; what the footer's computing tells comes back.
[[nodiscard]] WriteResult resplitGst(InvoiceModel& model, const QDate& invoiceDate,
                                     const QString& companyState, const QString& partyState);

}  // namespace hal::sales
