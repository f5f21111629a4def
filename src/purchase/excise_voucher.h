// The purchase voucher of excise trading (kind 1): goods bought for resale
// with the duty and cesses the seller charged, each line under an excise
// register entry and page. Its lines are the texts of the 27 cells of the
// screen's grid, as the clerk and every later step see them; this model
// checks what is typed into a cell, keeps the rates and values of each pair
// consistent and runs the line's chain of computations, without a display.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>

#include "accounts/excise_purchase_figures.h"
#include "purchase/purchase_entry.h"
#include "trade/excise_grid_lines.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::purchase {

constexpr int kVoucherDocId = 1;
constexpr int kVoucherColumns = 27;

struct xcol {
    static constexpr int Sr = 0, Code = 1, Name = 2, Qty = 3, Unit = 4, Rate = 5, Amount = 6,
                         Disc1Rate = 7, Disc1Val = 8, Disc2Rate = 9, Disc2Val = 10, TaxType = 11,
                         TaxPct = 12, TaxVal = 13, TotAmount = 14, ExRate = 15, ExPerUnit = 16,
                         ExTotal = 17, ECessRate = 18, ECessVal = 19, HECessRate = 20,
                         HECessVal = 21, EntryNo = 22, PageNo = 23, PrdId = 24, UnitId = 25,
                         TaxCode = 26;
};

// The grid's titles, "|" between them, as the voucher has always spelt them.
QString voucherLayoutString();
// arrColKind: 0 text, 1 number, 2 picked from a list, 3 never typed; -1
// for the serial and the tax-code columns, which have no entry.
int voucherColKind(int column);

inline const QString kVoucherAddQuestion =
    QStringLiteral("Do you want to add new purchase voucher?");
inline const QString kQuantityNotZero = QStringLiteral("Quantity can not be zero.");
inline const QString kVoucherAmountNotPositive =
    QStringLiteral("Amount can not be less than or equal to zero.");
inline const QString kTotalNotPositive =
    QStringLiteral("Total Amount can not be less than or equal to zero.");
inline const QString kRowTotalNotPositive =
    QStringLiteral("Total Amount should not be less than or equal to zero.");

// Entry No. and Page No. of a new line: the prefix, a blank and the
// voucher's number ("PV 12"; " 12" without a prefix).
QString registerEntryText(const QString& prefix, const QString& number);
// FormDef "frmPurNew" Ext1 position 17: the decimals of the rate column and
// the footer amounts (0: two, also after a failed read, which fails st).
int voucherAmountDecimals(const Session& session, WriteResult& st);

class ExciseVoucherModel : public ExciseGridLines {
  public:
    ExciseVoucherModel();

    // What the lines read of the header; the screen keeps them current.
    const Session* session = nullptr;  // the masters of a code typed; none: no look-ups
    int intAmtDecimals = 0;
    int intPartyMType = 0;  // 1: the party manufactures the goods
    long long partyId = 0;
    QDate date;
    QString prefix, number;

    // --- keys on the grid
    // Whether a key may open an editor or picker on the cell; a refusal
    // with a reason is told's failure.
    bool keyAllowed(int row, int column, WriteResult& told);

    // --- the cell editor
    bool colValid(int row, int column, const QString& entered, WriteResult& told) override;
    QString committedText(int column, const QString& entered) const override;
    // KVGridRowValid: leaving the row; fails with the reason it is kept.
    WriteResult rowValid(int row) const;

    // --- the pickers
    // A product chosen by name: code, quantity 1, the purchase rate, amount,
    // total and the register entry and page; a row appended when the last
    // has a product.
    void chooseProduct(int row, long long prdId, const QString& name, const QString& code,
                       double rate);
    // A product name emptied: on Enter the code goes too; on leaving a line
    // that is not the entry row the line goes.
    void clearProduct(int row, bool byEnter);
    void chooseUnit(int row, const QString& name, long long unitId);
    void clearUnit(int row);
    // -1: no entry chosen (the type emptied, code "0").
    void chooseTaxType(int row, int index);
    // The row's figures as its cells read.
    ExciseLineFigures figures(int row) const;

  private:
    // The chain S1 to S8, the steps listed in their order.
    void runSteps(int row, ExciseLineFigures& v, std::initializer_list<int> steps);
    // Stores a value in two decimals (or the rate's) and reads it back.
    void store(int row, int column, double value, double& into, bool rateDecimals = false);
    bool codeValid(int row, const QString& entered, WriteResult& told);
};

}  // namespace hal::purchase
