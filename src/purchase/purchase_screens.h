// The purchase windows the menus open, by screen class name.
#pragma once

namespace hal {

class ScreenRegistry;

// frmPur170EX (the purchase bill) and FrmPurchase (the excise trading
// purchase voucher); it also makes frmSelPurBill the sales invoice's
// purchase bill picker.
void registerPurchaseScreens(ScreenRegistry& registry);

}  // namespace hal
