/*
 * Gives each footer box code one way to read and write its figure, so that nine rate and value
 * pairs need no accessors of their own. pairOf finds the two members of a box's pair, isRate picks
 * between them, and value and setValue go through both. Amounts pass as double and are kept as
 * Money; neither call works out the other half of the pair or touches `edited` or `last`.
 */
#include "trade/trade_footer.h"

namespace hal {

namespace {

// The rate and the value a box of the pair reads and writes.
struct FooterPair {
    double TradeFooter::*rate;
    Money TradeFooter::*value;
};

// Both boxes of a pair give the same answer: DiscRate and DiscVal each lead to discRate and
// discVal.
FooterPair pairOf(FooterBox box) {
    switch (box) {
        case FooterBox::DiscRate:
        case FooterBox::DiscVal:
            return {&TradeFooter::discRate, &TradeFooter::discVal};
        case FooterBox::STaxRate:
        case FooterBox::STaxVal:
            return {&TradeFooter::sTaxRate, &TradeFooter::sTaxVal};
        case FooterBox::SurRate:
        case FooterBox::SurVal:
            return {&TradeFooter::surRate, &TradeFooter::surVal};
        case FooterBox::PackRate:
        case FooterBox::PackVal:
            return {&TradeFooter::packRate, &TradeFooter::packVal};
        case FooterBox::TOTRate:
        case FooterBox::TOTVal:
            return {&TradeFooter::totRate, &TradeFooter::totVal};
        case FooterBox::AORate:
        case FooterBox::AOVal:
            return {&TradeFooter::aoRate, &TradeFooter::aoVal};
        case FooterBox::ETRate:
        case FooterBox::ETVal:
            return {&TradeFooter::etRate, &TradeFooter::etVal};
        case FooterBox::AddOthRate:
        case FooterBox::AddOthVal:
            return {&TradeFooter::addOthRate, &TradeFooter::addOthVal};
        case FooterBox::LessOthRate:
        case FooterBox::LessOthVal:
            return {&TradeFooter::lessOthRate, &TradeFooter::lessOthVal};
        case FooterBox::None:
            break;
    }
    // A null rate tells the callers that the code has no figure.
    return {nullptr, nullptr};
}

// The boxes of rates have even codes, their values the odd code after.
bool isRate(FooterBox box) {
    // SurRate is 4, and 4 % 2 is 0; SurVal is 5 and leaves 1.
    return int(box) % 2 == 0;
}

}  // namespace

double TradeFooter::value(FooterBox box) const {
    const FooterPair p = pairOf(box);
    if (!p.rate) return 0;
    return isRate(box) ? this->*p.rate : (this->*p.value).toDouble();
}

void TradeFooter::setValue(FooterBox box, double v) {
    const FooterPair p = pairOf(box);
    if (!p.rate) return;
    if (isRate(box))
        this->*p.rate = v;
    else
        this->*p.value = Money::fromDouble(v);
}

}  // namespace hal
