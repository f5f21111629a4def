// The voucher windows the menus and the ledger's drill-down open, by screen
// class name.
#pragma once

namespace hal {

class ScreenRegistry;

// The voucher screen of each kind, the cash deposit and withdrawal,
// FrmReNumVchr and the payment advice FrmPayAdvVchr.
void registerVoucherScreens(ScreenRegistry& registry);

}  // namespace hal
