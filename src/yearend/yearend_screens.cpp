#include "yearend/yearend_screens.h"

#include "core/screen_opener.h"
#include "yearend/generate_year_screen.h"
#include "yearend/update_balances_screen.h"

namespace hal {

void registerYearEndScreens(ScreenRegistry& dispatcher) {
    dispatcher.registerScreen(
        QStringLiteral("frmGenYear"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new frmGenYear(s); });
    dispatcher.registerScreen(
        QStringLiteral("FrmUpBalStk"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new FrmUpBalStk(s); });
}

}  // namespace hal
