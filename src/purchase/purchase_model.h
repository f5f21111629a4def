// The headless purchase bill: its lines, the footer and the TDS box. The
// screen's line grid of 52 columns is a view of the lines
// (purchase_columns.h); every figure a clerk could check on paper is
// computed here, without a display.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "platform/money.h"
#include "trade/trade_footer.h"

namespace hal::purchase {

// One line of the bill. Amounts are Money; percents and quantities doubles.
struct PurchaseLine {
    QString code;                             // 1
    QString name;                             // 2
    QString hsn;                              // 3
    QString nos;                              // 4, the plain number as typed
    QString packMethod;                       // 5
    QString bf, gsm, size, reelNo;            // 6 to 9
    double qty = 0;                           // 10 Q
    QString unit;                             // 11
    double rate = 0;                          // 12 R
    double discPct = 0;                       // 13 d
    Money discVal;                            // 14 D
    double packPct = 0;                       // 15 p
    Money packVal;                            // 16 P
    Money add1;                               // 17 A1: before excise, part of the assessable value
    Money assessable;                         // 18 AV
    QString exciseSt;                         // 19 "Excise" or "ST"
    double exRate = 0;                        // 20 e
    QString exPerUnit;                        // 21, kept as typed
    Money duty;                               // 22 E
    double cess1Rate = 0;                     // 23 c1
    Money cess1Val;                           // 24 C1
    double cess2Rate = 0;                     // 25 c2
    Money cess2Val;                           // 26 C2
    Money add2;                               // 27 A2: after excise, part of the GST base
    QString taxType;                          // 28
    double cgstRate = 0;                      // 29 g1
    Money cgstVal;                            // 30 G1
    double sgstRate = 0;                      // 31 g2
    Money sgstVal;                            // 32 G2
    double igstRate = 0;                      // 33 g3
    Money igstVal;                            // 34 G3
    double cessRate = 0;                      // 35 g4
    Money cessVal;                            // 36 G4
    Money amount;                             // 37 AMT
    QString remark;                           // 38
    long long prdId = 0;                      // 39
    long long packId = 0;                     // 40
    long long lnkNew2Id = 0, lnkNew1Id = 0;   // 41, 42
    double balQty = 0;                        // 43 pending quantity of the link line
    double loadedRate = 0;                    // 44
    long long unitId = 0;                     // 45
    QString srcSrNo;                          // 46
    int taxTypeId = 0;                        // 47
    int qtyDecimals = 0, rateDecimals = 0;    // 48, 49
    long long prdEntId = 0, prdEntDetId = 0;  // 50, 51 the line's reel entry

    bool hasProduct() const { return prdId > 0; }
    // Q × R − D + P + E + C1 + C2 + A2: A1 is part of AV, not of this base.
    double gstBase() const;
};

// The footer boxes the user types into (trade/trade_footer.h).
using hal::FooterBox;
using hal::kFooterBoxes;

// The gross is the lines' Amount, the net whole rupees, the "Add Other" box
// the bill's own; each coded box's last value the one that last caused a
// recomputation.
struct PurchaseFooter : TradeFooter {
    // Line summaries: quantity x rate, discount, packing, the two cesses and
    // the GST of the lines (their duty is the excise value).
    Money sumAmt, sumDisc, sumPack, sumECess, sumHECess, sumTax;
};

// The TDS box: rates as typed, values as computed or typed; all empty after
// a bill type that carries no deduction.
struct TdsBox {
    QString tdsRate, tdsVal, surRate, surVal, ecessRate, ecessVal, hecessRate, hecessVal;
};

class PurchaseModel {
  public:
    PurchaseModel() { newBill(); }

    // ActDet.MType of the party: 3 (supplier) passes duty on as typed.
    int intPartyMType = 0;
    // FormDef.Ext1 position 4: 2 hides the header VAT and CST boxes and the
    // VAT value box carries the lines' CGST.
    int intVatBoxMode = 0;
    PurchaseFooter footer;
    TdsBox tds;
    // Data lines 1 to n; the grid's empty last row is not held here.
    QVector<PurchaseLine> lines;
    // The reel entries (PrdEntId, PrdEntDetId) of lines removed since the
    // bill was shown: the save deletes their movements, so that a cancelled
    // edit keeps them.
    QVector<QPair<long long, long long>> removedReels;

    int lineCount() const { return int(lines.size()); }
    // Row 1 to n; row n + 1 (the empty last row) is made on first use.
    PurchaseLine& line(int row);
    const PurchaseLine& line(int row) const { return lines[row - 1]; }
    bool isSupplier() const { return intPartyMType == 3; }

    // A bill without lines, the footer and its remembered values fresh.
    void newBill();

    // Recomputes line `row` after column `column` changed: the chain of
    // steps the column starts, CalTax, the amount and CalTotal. A percent
    // typed into its own column (20, 23, 25, 29) is used as typed.
    void CalPrdVal(int row, int column, std::optional<double> typedPercent = std::nullopt);
    void CalTax(int row);
    void CalTotal();
    // Removes a line; the lines below move up. Nothing is written to the
    // data: the save drops what the removed line had there.
    void KVGridRemRow(int row);

    // --- footer boxes, as their handlers act
    bool footerKeyAllowed(FooterBox box) const;
    // A key in a box (refused keys too, but not a taken Enter) marks it.
    void footerKey(FooterBox box) { footer.edited = box; }
    // The box's text changed while typed; true when recomputed.
    bool footerChanged(FooterBox box, double value);
    // The box was left; true when recomputed.
    bool footerLeft(FooterBox box, double value);
    void setFooterValue(FooterBox box, double value) { footer.setValue(box, value); }
    double footerValue(FooterBox box) const { return footer.value(box); }
    // Remembers a value a product entry put into a box, as if typed.
    void rememberFooter(FooterBox box) { footer.last[int(box)] = footerValue(box); }
    // One duty percent for every line, a supplier's too: each line's duty
    // follows it, and its cesses, GST and amount the new duty.
    void applyDutyRate(double rate);
    // The hidden tax options.
    void chooseVat(double vatRate);
    void chooseCst(double cstRate);

    // --- TDS
    // A rate box left: its value follows from the net (TDS) or from the
    // TDS and surcharge values.
    void tdsRateLeft(int which);  // 0 TDS, 1 surcharge, 2 E.Cess, 3 H.E.Cess
    // The bill type chosen (1 Input, 2 Service, 3 Labour charges, 4 Capital
    // goods): 2 and 3 compute the four values, 1 and 4 empty the box.
    void billTypeChosen(int billType);

  private:
    void computeLine(PurchaseLine& l, int column, std::optional<double> typedPercent);
    void headerTaxStep(bool zeroOthers);
    void subTotals();
};

}  // namespace hal::purchase
