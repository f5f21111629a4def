// Receipt notes (goods received into the store): the kind table that drives
// the one receipt-note window, and the headless model of its line grid with
// the rules that keep a line's challan, received, rejected and accepted
// quantities in step.
//
// Adding a receipt-note kind: a row of `goodsNoteKinds()` gives its window's
// name, document id, captions, grid layout (the columns of each role),
// extra commands and the rules that differ per kind.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {
class Prompter;
}

namespace hal::inventory {

// The windows of the receipt notes: the three with rates or conversions, and
// the quantity-only notes (resale, sales return, vendor return, non-master,
// on loan) that no menu opens.
enum class GoodsNoteForm { NonReturnable, Process, Return, QuantityOnly };

// The grid column of each role; -1 where the kind has none.
struct GoodsNoteColumns {
    int count = 0;
    int code = 1, name = 2;
    int pack = -1, method = -1, poQty = -1;
    int challan = -1, unit = -1, received = -1, rejected = -1, accepted = -1;
    int second = -1, remarks = -1, rate = -1, amount = -1;
    int qcBy = -1, qcRemarks = -1, packCode = -1;
    int unitId = -1, prdId = -1, linkId = -1, balance = -1, decimals = -1;
    int savedAccepted = -1, packId = -1, packQty = -1, packCodeNo = -1;
    int returnName = -1, returnQty = -1, returnRate = -1, returnPrdId = -1;
    int converted = -1, unit2 = -1, unit2Id = -1, unitConv = -1;
    int bomBase = -1;  // a bill line's input quantity, by which the header quantity scales it
    int lastEditable = 0;
};

// A command of the window beyond the frame's.
struct GoodsNoteCommand {
    QString name, caption;
};

struct GoodsNoteKind {
    GoodsNoteForm form = GoodsNoteForm::NonReturnable;
    QString formName;  // the window's object name, under which the menu opens it
    int docId = 0;
    QString menuCaption;   // the menu item that opens it
    QString caption;       // the window's title as opened
    QString shownCaption;  // a shown note's title; "   (Linked)" is added to a linked one
    QString gridFormat;
    GoodsNoteColumns col;
    QList<GoodsNoteCommand> commands;  // the window's own commands
    int reportDocId = 0;               // of the document-adjustment report; 0 none
    bool quality = false;              // quality check and rate-only edit
    bool passwordFirst = false;        // Edit asks the password before the link guard
    bool closeDefaultYes = false;      // the close question's default button
    bool escapePressesClose = false;   // Close is the window's cancel button
    bool oneWindow = true;             // a second menu click brings it forward
    bool linkTextsAsPicked = false;    // linked quantities keep the picker's texts
    // A save moves the working date to the note's, and a cleared note
    // proposes it; without, a cleared note shows today.
    bool followsWorkDate = true;
};

// Every kind: the menu's 125, 199, 172, 126, then the quantity-only notes
// 127, 168, 166, 169, 167.
const QList<const GoodsNoteKind*>& goodsNoteKinds();
// The kind of a document id; null for none of them.
const GoodsNoteKind* goodsNoteKind(int docId);

inline const QString kValidationTitle = QStringLiteral("Validation Message");
inline const QString kGrnQuestion = QStringLiteral("Do you want to add new GRN?");
inline const QString kGrnSearchTitle = QStringLiteral("Search GRN");

// The settings a window reads when it loads.
struct GoodsNoteSettings {
    int intQCOn = 0;         // 1: the quality-check department enters its columns
    int intQCDept = 0;       // 1: the window works for the quality-check department
    int intLinkForce = 0;    // 2: lines only from a link
    bool hideRates = false;  // DocSet.Set1 character 1 "2"
    int intBomMode = 0;      // of kind 172
    QString strUnitSys;      // of kind 126
    bool blnDocValid = false;
    bool qcLocks() const { return intQCOn == 1 && intQCDept == 1; }
};

// A refusal of what was typed, told under its title with the information
// icon; an empty text refuses silently. Rules answer std::optional<Refusal>:
// nothing when the value is accepted.
inline Refusal goodsRefusal(const QString& text = {}, const QString& title = kValidationTitle,
                            const QString& focus = {}, int row = -1,
                            MsgIcon icon = MsgIcon::Information) {
    return Refusal{UserMessage{text, title, icon}, focus, row};
}

// What a bill of material makes of one unit of an input: its output and
// input quantities; none when no bill takes the product in.
struct BomRatio {
    double outQty = 0, inQty = 0;
    bool applies() const { return outQty != 0 && inQty != 0; }
};

// An input line of the bill of material chosen for a receipt for process.
struct GoodsBillLine {
    int srNo = 0;
    long long prdId = 0;
    QString code, name;
    int decimals = 0;
    double inQty = 0;  // per the bill's output quantity
    long long unitId = 0;
    QString unitName;
};

inline const QString kConversionTitle = QStringLiteral("Confirmation question");
inline const QString kNoConversionMessage =
    QStringLiteral("Conversion factor of this product is 0. First quantity is not changed.");

// The lines of a note as the grid shows them: cells of text, by column,
// rows counted from 0 (the grid's line 1). The last row is the empty row
// that waits for a new line.
class GoodsNoteLines {
  public:
    explicit GoodsNoteLines(const GoodsNoteKind& kind);

    const GoodsNoteKind& kind() const { return kind_; }
    const GoodsNoteColumns& col() const { return kind_.col; }

    int rows() const { return int(cells_.size()); }
    // One empty row.
    void reset();
    void setRows(int n);
    int appendRow();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    double number(int row, int column) const;  // an empty or absent cell reads 0
    // Rows below move up; the last row goes. On the return note the line
    // now standing at the row has its converted quantity worked out again.
    void removeRow(int row);
    // Whether the row names a product.
    bool hasProduct(int row) const { return number(row, col().prdId) > 0; }
    // A product in the last row gets an empty row after it.
    void keepWaitingRow();

    // The note's state the rules read.
    bool linked = false;  // made from a link (status "2")
    GoodsNoteSettings settings;
    // The product's second-unit factor (PrdMst.UnitConv); 0 none.
    std::function<double(long long prdId)> unitConv;
    // The bill of material that takes the product in (GetBomRatio).
    std::function<BomRatio(long long prdId)> bomRatio;

    // A value of the row's quantity decimals ("10.00" for a product without).
    QString quantityText(int row, double value) const;

    // The rule of a committed quantity column (challan, received, rejected,
    // accepted); other columns are accepted as they are.
    std::optional<Refusal> commitQuantity(int row, int column, const QString& text);
    // Rate or amount typed: the other follows from the accepted quantity.
    // An amount over an accepted quantity of 0 keeps the rate; the receipt
    // for process tells of the failed division in `told` and goes on.
    std::optional<Refusal> commitRate(int row, const QString& text);
    std::optional<Refusal> commitAmount(int row, const QString& text, WriteResult& told);
    // A pack count: the challan and received quantities follow from the
    // quantity per pack (`perPack`, 0 when the line has no packing).
    std::optional<Refusal> commitPacks(int row, const QString& text, double perPack);
    // The challan and received quantities of the pack count (0 without a
    // packing); the quantity per pack into its column. On a line whose
    // accepted quantity was typed, that quantity then keeps within the new
    // received quantity and the rejected quantity is the rest, as after a
    // pack count.
    void refreshPackQuantities(int row, double perPack, bool havePacking);

    // Whether the row may be left; a refusal says why.
    std::optional<Refusal> checkRow(int row) const;
    // At least one line (before the waiting row) has an accepted quantity.
    bool HasAcceptedQty() const;
    // The amount of the row: accepted quantity times rate, as computed.
    void recomputeAmount(int row);
    // The sum of the lines' amounts.
    Money amountTotal() const;

    // The lines of a bill of material: one per input, numbered by the
    // bill, each taking its input quantity (the scaling base), then the
    // empty row.
    void fillFromBill(const QList<GoodsBillLine>& inputs);
    // The header quantity changed to `qty` for a bill of `outQty`: each line
    // with a scaling base takes its share as challan quantity, received and
    // accepted follow where they were 0 or above it. Lines without a base
    // and every line of a bill without output quantity keep theirs.
    void rescaleToBill(double qty, double outQty);
    // The product to return that a bill proposes for the row: its id and
    // name, and the quantity to return for one unit received.
    void proposeReturn(int row, long long prdId, const QString& name, const BomRatio& ratio);

    // AskQtyConversion: the converted quantity typed; Yes to the question
    // turns the first-unit quantities to it by the row's factor.
    std::optional<Refusal> commitConverted(int row, const QString& text, Prompter& prompter);

  private:
    // Received and accepted quantities no higher than the challan quantity,
    // the rejected quantity the received less the accepted, and the amount.
    void holdToChallan(int row);
    std::optional<Refusal> challanRule(int row, double v);
    std::optional<Refusal> receivedRule(int row, double v);
    std::optional<Refusal> rejectedRule(int row, double v);
    std::optional<Refusal> acceptedRule(int row, double v);
    // The rate (or the amount) typed: the non-returnable note takes a
    // figure above 0 (any, unchecked, while the quality check is on), the
    // others refuse a negative one; the other of the two follows from the
    // accepted quantity.
    std::optional<Refusal> commitPrice(int row, const QString& text, bool amount,
                                       WriteResult* told);
    void followAccepted(int row, bool plainReturn = false);
    void followReturn(int row, bool plain);

    const GoodsNoteKind& kind_;
    QList<QStringList> cells_;
};

// A typed number kept for a new note: the whole number nearest to it,
// halves to even ("12.5" is 12, "3.5" is 4).
QString wholeDocNo(const QString& typed);

// A value as plain number text (no fixed decimals): "25", "12.5".
QString plainNumber(double value);

}  // namespace hal::inventory
