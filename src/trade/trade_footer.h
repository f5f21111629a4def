// The footer of a trade document (the sales invoice, the purchase bill): the
// boxes a clerk types a rate or a value into, each known by the code the
// footer keeps of the box keyed last, and the figures both kinds work out.
// A kind's model adds its own figures and its rules over these.
#pragma once

#include <array>

#include "platform/money.h"

namespace hal {

enum class FooterBox {
    None = -1,
    DiscRate = 0,
    DiscVal = 1,
    STaxRate = 2,
    STaxVal = 3,
    SurRate = 4,
    SurVal = 5,
    PackRate = 6,
    PackVal = 7,
    TOTRate = 8,
    TOTVal = 9,
    AORate = 10,
    AOVal = 11,
    ETRate = 12,
    ETVal = 13,
    AddOthRate = 14,
    AddOthVal = 15,
    LessOthRate = 16,
    LessOthVal = 17,
};
constexpr int kFooterBoxes = 18;

// Rates are percents as typed; values are Money.
struct TradeFooter {
    Money gross;   // LblGross
    Money excVal;  // the lines' duty
    double discRate = 0;
    Money discVal;
    double packRate = 0;
    Money packVal;
    Money subTot1, subTot2;
    double etRate = 0;
    Money etVal;
    double sTaxRate = 0;
    Money sTaxVal;  // VAT
    double aoRate = 0;
    Money aoVal;  // CST, or "Add other"
    double surRate = 0;
    Money surVal;
    double totRate = 0;
    Money totVal;
    double addOthRate = 0;
    Money addOthVal;
    double lessOthRate = 0;
    Money lessOthVal;
    Money transIns;
    Money round;                         // TxtRound
    Money net;                           // LblNet
    double dutyRate = 0;                 // txtDutyRate
    bool vat = true;                     // optSTax; false: optCST
    FooterBox edited = FooterBox::None;  // intFooterEdit
    // Each box's value when its handler last acted.
    std::array<double, kFooterBoxes> last{};

    // The box's figure; 0 for none.
    double value(FooterBox box) const;
    void setValue(FooterBox box, double value);
};

}  // namespace hal
