// The purchase order's line grid: its 33 columns, a stored line and a line
// picked from pending links written into them, the two characters of a
// line's PrdExt3, and the footer the lines give. Quantities and rates keep
// the decimals of their product (the third and fourth characters of its
// PrdExt1, kept in two hidden columns), every other figure two.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "orders/order_lines.h"
#include "orders/order_store.h"

namespace hal {
class Session;
}

namespace hal::orders {

// The 33 columns of the purchase order's line grid.
namespace pcol {
constexpr int SrNo = 0, Code = 1, Name = 2, Unit = 3, Qty = 4, Rate = 5, Amount = 6, DiscRate = 7,
              DiscVal = 8, PackRate = 9, PackVal = 10, DutyKind = 11, DutyRate = 12, DutyVal = 13,
              CessRate = 14, CessVal = 15, HeCessRate = 16, HeCessVal = 17, TaxType = 18,
              TaxRate = 19, TaxVal = 20, Total = 21, UnitId = 22, PrdId = 23, LinkLine = 24,
              BaseOffer = 25, Balance = 28, DutyCode = 29, Remark = 30, QtyDecimals = 31,
              RateDecimals = 32;
constexpr int Count = 33;
}  // namespace pcol

// A figure with the decimals a hidden column holds ("3" three; empty, "0"
// or no digit: two).
QString withDecimals(double value, const QString& decimals);

// PrdExt3 of a line: the tax kind ("1" VAT, "2" CST, "0" neither), then
// the duty kind's code as the line holds it ("0" Excise, "1" ST, or
// nothing).
QString purchaseTaxCode(const OrderLine& line);

// What the masters give a purchase line for its product.
struct PurchaseProduct {
    long long prdId = 0;
    QString code, name;
    long long unitId = 0;  // PrdUnit1Id
    QString unitName;
    QString ext1;  // PrdExt1
};
std::optional<PurchaseProduct> purchaseProduct(const Session& session, long long prdId);

// A stored line as the grid shows it, numbered `srNo`; the product's names
// and PrdExt1 and the unit's name given.
OrderLine purchaseStoredLine(const StoredOrderLine& stored, const PurchaseProduct& product);

// A pending line picked under a link: the pending quantity as the picker
// gives it (also the most the line may order), the offered rate (0 taken as
// 1), the VAT rate on the amount from `vatRate`, duty "0.00", no discount.
OrderLine purchaseLinkedLine(const PurchaseProduct& product, const QString& pending, double rate,
                             long long lnkNew2Id, long long lnkNew1Id,
                             const std::function<double(double base)>& vatRate);

// What a purchase line's column routines read besides the line.
struct PurchaseRules {
    // The order's excise setting is "0": the duty and both cesses follow
    // their rates; otherwise their values stay as typed.
    bool dutyComputed = false;
    // An order made from links: the quantity keeps to the balance.
    bool linked = false;
};

// The columns a typed number is committed to (4 to 10, 12 to 17, 19, 20).
bool isPurchaseValueColumn(int column);

// Commits the typed value v to the column of a purchase line: the checks,
// then the cells it derives and the line's chain from there on (packing
// on the amount less discount, duty on that plus packing, both cesses on
// the duty, sales tax on all of it, the total), each written before the
// next is read, then v itself (the quantity and the rate with their
// product's decimals). A refusal changes nothing; one without text refuses
// without a message. A per cent whose base is 0 keeps its value, is a note
// of `told` and the rest goes on.
std::optional<Refusal> commitPurchaseValue(OrderLine& line, int column, double v,
                                           const PurchaseRules& rules, WriteResult& told);

// The tax kind of a purchase line: "VAT" or "CST" (any case, blanks
// trimmed) takes that tax's rate for the line's product on the sales-tax
// base (`rateOf` gets the tax id, 2 or 3), then the tax and the total; any
// other text only becomes the kind.
void setPurchaseTaxKind(OrderLine& line, const QString& kind,
                        const std::function<double(int taxId, double base)>& rateOf);

// The duty kind: "Excise" (code "0") or "ST" (code "1"), any case; another
// text keeps the code the line had.
void setDutyKind(OrderLine& line, const QString& kind);

// A product chosen on a purchase line, by code or by name: its code, name,
// unit and decimals, quantity 1 (or "Open" while the quantities are open)
// at `rate`, the duty (tax 1), education cess (7), higher-education cess
// (8) and VAT (2) rates from `rateOf`, and the whole chain. The discount
// and packing per cents the line held stay.
void fillPurchaseProduct(OrderLine& line, const PurchaseProduct& product, double rate, bool open,
                         const PurchaseRules& rules,
                         const std::function<double(int taxId, double base)>& rateOf);

// "Open Quantity" ticked: every line "Open" with its amount, discount,
// duty, tax and total 0.00 (packing and the cess values kept). Cleared:
// every line quantity 1 and the whole chain from its rates again.
void setPurchaseOpenQuantity(QList<OrderLine>& lines, bool open, const PurchaseRules& rules);

// The purchase order's footer.
struct PurchaseTotals {
    QString qty = QStringLiteral("0"), amount, discount, excise, cess, heCess, packing, tax, total,
            net;
};

// The sums of the lines (the quantity, both cesses and the packing in plain
// form, the rest with two decimals) and the education tax on their duty, the
// box typed last winning; the net is the lines' total. With no line every
// sum reads "0" and the net "0.00".
PurchaseTotals purchaseTotals(const QList<OrderLine>& lines, Cess& cess);

}  // namespace hal::orders
