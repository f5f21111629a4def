// The footer boxes both trade documents share: each box reads and writes
// its own figure of its pair, and no other.
#include <gtest/gtest.h>

#include "trade/trade_footer.h"

namespace hal {
namespace {

struct BoxCase {
    FooterBox box;
    double TradeFooter::*rate;  // set for a rate box
    Money TradeFooter::*value;  // set for a value box
};

TEST(TradeFooterTest, EachBoxHoldsItsOwnFigure) {
    const BoxCase cases[] = {
        {FooterBox::DiscRate, &TradeFooter::discRate, nullptr},
        {FooterBox::DiscVal, nullptr, &TradeFooter::discVal},
        {FooterBox::STaxRate, &TradeFooter::sTaxRate, nullptr},
        {FooterBox::STaxVal, nullptr, &TradeFooter::sTaxVal},
        {FooterBox::SurRate, &TradeFooter::surRate, nullptr},
        {FooterBox::SurVal, nullptr, &TradeFooter::surVal},
        {FooterBox::PackRate, &TradeFooter::packRate, nullptr},
        {FooterBox::PackVal, nullptr, &TradeFooter::packVal},
        {FooterBox::TOTRate, &TradeFooter::totRate, nullptr},
        {FooterBox::TOTVal, nullptr, &TradeFooter::totVal},
        {FooterBox::AORate, &TradeFooter::aoRate, nullptr},
        {FooterBox::AOVal, nullptr, &TradeFooter::aoVal},
        {FooterBox::ETRate, &TradeFooter::etRate, nullptr},
        {FooterBox::ETVal, nullptr, &TradeFooter::etVal},
        {FooterBox::AddOthRate, &TradeFooter::addOthRate, nullptr},
        {FooterBox::AddOthVal, nullptr, &TradeFooter::addOthVal},
        {FooterBox::LessOthRate, &TradeFooter::lessOthRate, nullptr},
        {FooterBox::LessOthVal, nullptr, &TradeFooter::lessOthVal},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(int(c.box));
        TradeFooter f;
        f.setValue(c.box, 7.25);
        EXPECT_DOUBLE_EQ(f.value(c.box), 7.25);
        if (c.rate) {
            EXPECT_DOUBLE_EQ(f.*c.rate, 7.25);
        }
        if (c.value) {
            EXPECT_EQ((f.*c.value).paise(), 725);
        }
        // Every other box of the footer still reads 0.
        for (const BoxCase& other : cases)
            if (other.box != c.box) {
                EXPECT_EQ(f.value(other.box), 0) << int(other.box);
            }
    }
    TradeFooter f;
    f.setValue(FooterBox::None, 5);
    EXPECT_EQ(f.value(FooterBox::None), 0);
}

}  // namespace
}  // namespace hal
