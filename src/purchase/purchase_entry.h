// The entry rules of the purchase line grid: which keys a cell takes, what
// each column makes of the text typed into it (its validator and the
// recomputation it starts), the row check and the removal of a line. Each
// validator answers whether the value is accepted; a refusal stores nothing.
#pragma once

#include <QString>
#include <optional>

#include "core/line_checks.h"
#include "platform/prompter.h"
#include "platform/write_result.h"
#include "purchase/purchase_model.h"

namespace hal::purchase {

inline const QString kLinkOnlyMessage = QStringLiteral(
    "As per BOM settings this document should be made from link only. Please click button "
    "'Load from link'");
inline const QString kSelectProductFirst = QStringLiteral("Please select the product first.");
inline const QString kQtyZero = QStringLiteral("Quantity can not be zero.");
inline const QString kAmountZero = QStringLiteral("Amount can not be zero.");
inline const QString kRateZero = QStringLiteral("Rate can not be zero.");
inline const QString kAmountNotPositive = QStringLiteral("Amount should not be less than or zero.");

// What the grid's key checks read of the screen.
struct KeyContext {
    int intLinkEntryMode = 0;    // 2: lines come only from links
    bool madeFromLink = false;   // strBillStts "2"
    bool entering = false;       // a new bill or an edit
    bool blnLinked = false;      // the lines came from a link
    bool hasGrnRef = false;      // TxtGRNNo's tag above 0
    bool passwordGiven = false;  // the edit/delete password was given for this key
};

// The answer of the key checks on a cell.
enum class KeyAnswer {
    Open,         // the editor opens
    Refuse,       // the key does nothing (a message, if any, in the result)
    AskPassword,  // the rate of a linked bill: the edit/delete password first,
                  // then the checks again with passwordGiven
};

// The key checks of the grid in their order, but Enter's moves (the
// screen's) and the reel check (purchase_lookups.h). row 1 to n + 1 (the
// empty last row). A refusal with a message fails st.
KeyAnswer CheckLineKey(const PurchaseModel& model, int row, int column, const KeyContext& ctx,
                       WriteResult& st);
// The first two of those checks, which Enter on the grid meets too: a bill
// whose lines must come from a link says so, and a bill only shown takes no
// key. True when the bill takes the key.
bool BillTakesKeys(const KeyContext& ctx, WriteResult& st);

// What the quantity check reads of the screen.
struct QtyContext {
    bool madeFromLink = false;  // strBillStts "2": the pending quantity bounds a line
    QString headerQty;          // txtTQty as typed
};

// KVGridColValid for the columns whose check needs no data: every number
// and free-text column but the product code (1) and the HSN code (3),
// which purchase_lookups.h checks. Accepted: the cell takes the value and
// the line is recomputed from the column (CalPrdVal). An empty text runs the
// check with 0 (numbers) or the empty text. False when refused: quietly (a
// figure below 0, a quantity or rate not above 0) or with its message in st,
// a ready report for the window to show.
bool KVGridColValid(PurchaseModel& model, int row, int column, const QString& text,
                    const QtyContext& ctx, WriteResult& st);

// The quantity check alone (ValidCol_5), refusing as KVGridColValid does.
bool ValidCol_5(const PurchaseModel& model, int row, double qty, const QtyContext& ctx,
                WriteResult& st);

// The row check when the cursor leaves a row; a refusal comes back as its
// report.
WriteResult KVGridRowValid(const PurchaseModel& model, int row);

}  // namespace hal::purchase
