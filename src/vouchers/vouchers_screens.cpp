#include "vouchers/vouchers_screens.h"

#include "core/screen_opener.h"
#include "vouchers/cash_deposit.h"
#include "vouchers/cash_deposit_screen.h"
#include "vouchers/payment_advice_screen.h"
#include "vouchers/renumber_screen.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_screen.h"

namespace hal {

void registerVoucherScreens(ScreenRegistry& registry) {
    // The voucher screens, each set by its kind; the ledger's drill-down
    // names the voucher to show.
    for (const vouchers::VoucherKind* kind : vouchers::voucherKinds())
        registry.registerScreen(kind->screenName,
                                [kind](Session& s, const ScreenArgs& a) -> QWidget* {
                                    return new VoucherScreen(s, *kind, a.drillTrnId);
                                });
    for (const vouchers::VoucherKind* kind :
         {&vouchers::cashDepositKind(), &vouchers::cashWithdrawKind()})
        registry.registerScreen(kind->screenName,
                                [kind](Session& s, const ScreenArgs& a) -> QWidget* {
                                    return new CashVoucherScreen(s, *kind, a.drillTrnId);
                                });
    registerSessionScreen<FrmReNumVchr>(registry, "FrmReNumVchr");
    // The payment advice: a new window per click, of the kind the item gives.
    registry.registerScreen(
        QStringLiteral("FrmPayAdvVchr"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new FrmPayAdvVchr(s);
            screen->intPubDocId = a.members.value(QStringLiteral("intPubDocId"), 68).toInt();
            return screen;
        });
}

}  // namespace hal
