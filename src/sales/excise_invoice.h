// The sales invoice of excise trading (kind 2): goods bought under central
// excise resold with the duty per unit paid on their purchase, each line
// drawn from one excise purchase register entry. Its lines are the texts of
// the 33 cells of the window's grid; this model checks what is typed into a
// cell, keeps the rates and values of each pair consistent and runs the
// line's computation (discounts, duty and cesses, tax, net), without a
// display.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "platform/write_result.h"
#include "trade/excise_grid_lines.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::sales {

constexpr int kExciseInvoiceDocId = 2;
constexpr int kExciseInvoiceColumns = 33;

struct scol {
    static constexpr int Sr = 0, Code = 1, Name = 2, Nos = 3, Pack = 4, Qty = 5, Unit = 6, Rate = 7,
                         Value = 8, Disc1Rate = 9, Disc1Val = 10, Disc2Rate = 11, Disc2Val = 12,
                         ExRate = 13, ExPerUnit = 14, ExTotal = 15, ECessRate = 16, ECessVal = 17,
                         HECessRate = 18, HECessVal = 19, TaxType = 20, TaxPct = 21, TaxVal = 22,
                         Net = 23, EntryNo = 24, PageNo = 25, PrdId = 26, PurchaseSPId = 27,
                         EntryQty = 28, UnitId = 29, Unused = 30, PackId = 31, TaxCode = 32;
};

// The grid's titles of columns 0 to 25, "|" between them, as the invoice
// has always spelt them.
QString exciseInvoiceLayoutString();
// arrColKind: 0 text, 1 number, 2 picked from a list, 3 never typed; -1
// for the serial column.
int exciseInvoiceColKind(int column);

inline const QString kInvoiceQuantityNotZero = QStringLiteral("Quantity can not be zero.");
inline const QString kInvoiceAmountNotZero = QStringLiteral("Amount can not be zero.");
inline const QString kInvoiceRowAmountNotZero = QStringLiteral("Amount should not be zero.");
inline const QString kProductSelectedByName = QStringLiteral("This Product is already selected!");
inline const QString kProductSelectedByCode = QStringLiteral("This product is already selected!");
inline const QString kQtyOverEntryBalance =
    QStringLiteral("Quantity can not be more than balance quantity.");

class ExciseInvoiceModel : public ExciseGridLines {
  public:
    ExciseInvoiceModel();

    // What the lines read of the header; the window keeps them current.
    const Session* session = nullptr;  // the masters of a code typed; none: no look-ups
    QDate date;
    long long partyId = 0;
    // The register entry of a line whose product was just entered; false
    // when none was chosen (the line then goes). Unset: the line stays
    // without an entry. When the product came by its code, what the cell
    // told before (a name it could not read) is in enter()'s `told` by then:
    // the picker's owner shows it first.
    std::function<bool(int row)> pickEntry;
    // What the line's register entry has left for it to take; nothing when
    // unknown (no entry, or none asked). A quantity above it is refused.
    std::function<std::optional<double>(int row)> entryBalance;

    // --- keys on the grid
    // Whether a key may open an editor or picker on the cell; a refusal
    // with a reason is told's failure.
    bool keyAllowed(int row, int column, WriteResult& told);

    // --- the cell editor
    // Enter in a cell's editor (ExciseGridLines::commit) with what the
    // column's check tells kept as notes of `told`, in their order: a
    // refusal, a read of the product code's column it did without, a
    // division over nothing. What the footer hook tells meanwhile belongs
    // after them in the same `told`.
    bool enter(int row, int column, const QString& entered, WriteResult& told);
    QString committedText(int column, const QString& entered) const override;
    // KVGridRowValid: a line of a product whose value is zero is refused;
    // fails with the reason.
    WriteResult rowValid(int row) const;
    // CalcLine: the steps from the one that `column` enters (S1 discounts,
    // S2 duty and cesses, S3 tax, S4 net), each figure in two decimals.
    void calcLine(int row, int column);

    // --- the pickers
    // Refused with `message` when another line than `row` holds the
    // product; nothing when none does.
    std::optional<Refusal> productElsewhere(int row, long long prdId, const QString& message) const;
    // The product's defaults into the line: name, id, code, quantity 1, the
    // rate and value; a row appended when it was the entry row; then the
    // register entry.
    void chooseProduct(int row, long long prdId, const QString& name, const QString& code,
                       double rate);
    // The quantity taken from a register entry: the line's value and duty
    // for it, in whole rupees, then the line from its quantity on.
    void entryQuantityTaken(int row);
    // A product name emptied: on Enter the code goes too; on leaving a line
    // that is not the entry row the line goes.
    void clearProduct(int row, bool byEnter);
    void chooseUnit(int row, const QString& name, long long unitId);
    void choosePack(int row, const QString& name, long long packId);
    // -1: no entry chosen (the type emptied, code "0").
    void chooseTaxType(int row, int index);
    // The entry of lineTaxTypes() of the line's code; -1 when none.
    int taxTypeIndex(int row) const;

  private:
    // The column's check, run by commit() inside enter().
    bool colValid(int row, int column, const QString& entered, WriteResult& told) override;
    // Stores a figure in two decimals and answers the figure as stored.
    double put(int row, int column, double value);
    bool codeValid(int row, const QString& entered, WriteResult& told);
    // The line's register entry after its product went in: a line without
    // one goes. False when it went.
    bool entryPicked(int row);
    // A division over nothing of `numerator`: the routine's box, as a note
    // of `told` (an overflow when the numerator is nothing too).
    void divisionFailed(WriteResult& told, const QString& label, const QString& title, MsgIcon icon,
                        double numerator);
};

}  // namespace hal::sales
