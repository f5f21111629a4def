// The headless sales invoice: its lines, its footer and the switches of the
// header that the arithmetic reads. The screen's grid of 57 columns is a view
// of the lines (invoice_columns.h); every figure is computed here, without a
// display, so that what a clerk checks on paper is tested on its own.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <utility>

#include "platform/money.h"
#include "platform/write_result.h"
#include "sales/invoice_extras.h"
#include "sales/invoice_settings.h"
#include "trade/trade_footer.h"

namespace hal::sales {

// One line. Numbers that the computation only reads are doubles with the
// decimals the user gave; amounts are Money; the three tax values keep the
// decimals of the tax setting (up to three), so they stay doubles.
struct InvoiceLine {
    QString code;                           // 1
    QString name;                           // 2
    QString packs;                          // 3, as entered
    QString packMethod;                     // 4
    QString ct3, ct3Stock, er1No, er1Date;  // 5 to 8
    double qty = 0;                         // 9
    double freeQty = 0;                     // 10
    QString unit;                           // 11
    double rate = 0;                        // 12, per rate-factor units when the factor is above 0
    double mrp = 0;                         // 13
    Money mrpAmt;                           // 14
    double discPct = 0;                     // 15
    Money discVal;                          // 16
    double addRate = 0;                     // 17
    Money addVal;                           // 18
    double assessable = 0;                  // 19
    double exRate = 0;                      // 20
    double exPerUnit = 0;                   // 21
    Money duty;                             // 22
    double cess1Rate = 0;                   // 23
    Money cess1Val;                         // 24
    double cess2Rate = 0;                   // 25
    Money cess2Val;                         // 26
    Money packFwd;                          // 27
    Money acd;                              // 28
    QString taxType;                        // 29
    double tax1Rate = 0, tax1Val = 0;       // 30, 31: CGST (before GST the single tax)
    double tax2Rate = 0, tax2Val = 0;       // 32, 33: SGST
    double tax3Rate = 0, tax3Val = 0;       // 34, 35: IGST
    Money amount;                           // 36
    QString remark, batch, mfgDate, expDate;  // 37 to 40
    long long prdId = 0;                      // 41; -1 the line of a delivery challan
    long long packId = 0;                     // 42
    long long lnkNew2Id = 0;                  // 43
    long long lnkNew1Id = 0;                  // 44
    double balQty = 0;                        // 45
    double preRate = 0;                       // 46
    long long unitId = 0;                     // 47
    QString poSrNo;                           // 48
    int taxTypeId = 0;                        // 49
    double rateFactor = 0;                    // 50
    long long ex1Id = 0;                      // 51
    QString detDocNo;                         // 52
    bool byCode = false;                      // 53
    long long prdEntId = 0;                   // 54
    long long prdEntDetId = 0;                // 55
    int rateDecimals = 0;                     // 56

    // The GST rates of the product master as entry found them; a change of
    // party splits them again (not part of the grid).
    bool hasMasterGst = false;
    double masterCgst = 0, masterSgst = 0, masterIgst = 0;

    // Free-text details of the line ("&Fields") and the product they were
    // typed for; they move with the line when a line above is removed.
    QStringList details;
    long long detailsPrdId = 0;

    bool isEmpty() const { return prdId == 0 && name.isEmpty() && code.isEmpty(); }
};

// The footer boxes that the user may type into (trade/trade_footer.h); the
// invoice has no "Add Other" box of its own: its "Add other :" is AORate.
using hal::FooterBox;

// The value each box had when its handler last acted is -1 after a clear.
struct InvoiceFooter : TradeFooter {
    Money addColTotal;  // lblAdColVal
    double taxOn = 0;   // txtTaxOn
    Money insurance;
    Money roundedNet;  // dblRoundedNet
    // Sums of the line taxes: CGST (lblCGSTVal), SGST (LblExTotal), IGST
    // (LblEcessTotal), cess (LblHecessTotal, always 0) and their total.
    double cgst = 0, sgst = 0, igst = 0, cess = 0, taxTotal = 0;
};

// The check boxes of the header that the arithmetic reads.
struct InvoiceSwitches {
    bool addlDuty = false;     // chkAddlDuty "AddlDuty": lines priced on their MRP
    bool tradingBill = false;  // chkTradingBill: duty passed on per unit
    bool exciseOnly = false;   // chkExOnly "Excise only bill"
};

class InvoiceModel {
  public:
    InvoiceModel() { clear(); }

    InvoiceSettings settings;
    InvoiceSwitches switches;
    InvoiceFooter footer;
    // Data lines 1 to n; the grid's empty last row is not held here.
    QVector<InvoiceLine> lines;
    double dblRateAsEntered = 0;
    // Extra field values and the bank choice of the invoice on screen.
    InvoiceExtras extras;

    int lineCount() const { return int(lines.size()); }
    // Row 1 to n; row n + 1 (the empty last row) is made on first use.
    InvoiceLine& line(int row);
    const InvoiceLine& line(int row) const { return lines[row - 1]; }

    // Back to an invoice without lines, the footer as a clear leaves it.
    void clear();

    // What the computing of the footer tells comes back from each routine
    // that recomputes it (a rounding setting outside the list fails the
    // result), for the caller to show or note; the figures are computed all
    // the same.

    // Recomputes one line from the column that changed, then the footer.
    [[nodiscard]] WriteResult CalcLine(int row, int column);
    // The same without the footer: for loaders that fill many lines and
    // compute the footer once at the end.
    void computeLine(int row, int column);
    // Recomputes the footer from the lines and the footer boxes.
    [[nodiscard]] WriteResult CalcTotals();
    // The header's check boxes ticked or cleared, and the footer again. An
    // excise-only bill cleared has no discount: the discount it showed was
    // the bill's, not one typed.
    [[nodiscard]] WriteResult setSwitches(const InvoiceSwitches& ticked);
    // The tax base of a line as the computation takes it.
    double taxBase(int row) const;

    // --- footer boxes, as their handlers act
    // A key in a box marks it as the one typed last (refused keys too).
    void footerKey(FooterBox box) { footer.edited = box; }
    // Whether a key is taken by the box (the VAT, TOT and add-other boxes
    // follow the tax option; some refuse while a sub-total is 0).
    bool footerKeyAllowed(FooterBox box) const;
    // A box's text changed to `value` while typed; true when recomputed.
    bool footerChanged(FooterBox box, double value, WriteResult& told);
    // A box was left with `value`; true when recomputed.
    bool footerLeft(FooterBox box, double value, WriteResult& told);
    // Insurance or transit insurance typed or left.
    [[nodiscard]] WriteResult chargeChanged(bool leaving);
    void setFooterValue(FooterBox box, double value) { footer.setValue(box, value); }
    double footerValue(FooterBox box) const { return footer.value(box); }

    // The tax options: VAT, and C.S.T. at the given rate of the first line's
    // product.
    [[nodiscard]] WriteResult chooseVat();
    [[nodiscard]] WriteResult chooseCst(double cstRate);
    // One excise rate for every line.
    [[nodiscard]] WriteResult applyDutyRate(double rate);

  private:
    void addColumnValue(InvoiceLine& l, double bp) const;
    Money roundNet(Money net, WriteResult& told) const;
};

// The rate of one unit of a line: the rate shown is per rate-factor units.
double perUnitRate(const InvoiceLine& l);

// Rounds to a whole number, a half to the even neighbour (128.75 to 129,
// 2.5 to 2, 3.5 to 4), as the excise rounding does.
double roundHalfEvenWhole(double value);

}  // namespace hal::sales
