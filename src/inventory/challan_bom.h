// A process challan made under a bill of material: the output product that
// is to come back (its quantity in two units and its rate), the challan's
// lines filled with the bill's inputs and scaled to the output quantity,
// the conversion of a line's second-unit quantity, and the setting that
// hides the bill's boxes.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "inventory/challan.h"
#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// The bill's header on the challan.
struct ChallanBill {
    long long bomId = 0;  // 0: no bill
    QString number;       // prefix followed by number
    QDate date;
    long long outPrdId = 0;
    QString product;
    double batchQty = 0;                    // the output quantity the inputs are given for
    QString unit1, unit2;                   // short names of the output product's two units
    double convFactor = 0;                  // second units in one first unit; 0: none
    int qty2Decimals = 0;                   // the output product's quantity decimals
    QString qtyUnit = QStringLiteral("1");  // "2": the offer carries the second unit
    double rate = 0;                        // general purchase rate on the challan's date
    // The lines follow the output quantity only while this holds.
    bool scales() const { return bomId > 0 && batchQty > 0; }
};

// The bill chosen for a challan of `date`: its header, and the lines
// replaced by its inputs (rate 0 taken as 1) followed by the entry row.
// Nothing, and the lines untouched, when it is gone or has no inputs.
std::optional<ChallanBill> chooseChallanBill(Session& session, long long bomId, const QDate& date,
                                             ChallanLines& lines);
// The header of a saved challan: its bill (when still there) and its output
// product; the lines are the saved ones.
ChallanBill savedChallanBill(Session& session, long long bomId, long long outPrdId,
                             const QDate& date);

// The output quantity in the second unit, to the product's decimals.
QString secondQuantityText(const ChallanBill& bill, double outQty);
// Every line before the entry row scaled to the output quantity: quantity,
// amount and, with `secondUnit`, the second-unit quantity.
void scaleBillLines(const ChallanBill& bill, double outQty, ChallanLines& lines,
                    bool secondUnit = true);

// The second output quantity typed and left: the first quantity it converts
// to when the user wants it (asked on the prompter) and the stock (of the
// output product, under the company's stock control) allows; nothing when it
// stays, a stock refusal then in `told`.
std::optional<double> convertSecondQuantity(const ChallanBill& bill, double outQty, double typed,
                                            const ChallanSettings& settings,
                                            const std::function<double()>& stock, WriteResult& told,
                                            Prompter& prompter);

// Whether the settings show the bill's number, button, product and first
// quantity (character 7 of DocSet.Set1 not "0").
bool billBoxesShown(const ChallanSettings& settings);

}  // namespace hal::inventory
