#include "excise/excise_screens.h"

#include "accounts/voucher_screen.h"
#include "excise/debit_entry_screen.h"
#include "excise/excise_opening_screen.h"
#include "excise/excise_options_screen.h"
#include "excise/tr6_challan.h"

namespace hal {

QList<std::pair<QString, ExciseScreenMaker>> exciseScreenMakers() {
    return {
        {QStringLiteral("frmExOptions"), [](Session& s) { return new frmExOptions(s); }},
        {excise::challanKind().screenName,
         [](Session& s) { return new VoucherScreen(s, excise::challanKind()); }},
        {QStringLiteral("frmExDbEn"), [](Session& s) { return new frmExDbEn(s); }},
        {QStringLiteral("FrmExOpBal"), [](Session& s) { return new FrmExOpBal(s); }},
    };
}

}  // namespace hal
