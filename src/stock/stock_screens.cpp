/*
 * Registers two stock screens, each under a string repeating its class name, which a class rename
 * would not update.
 */
#include "stock/stock_screens.h"

#include "core/screen_opener.h"
#include "stock/rate_update_screen.h"
#include "stock/recalc_wtrate_screen.h"

namespace hal {

void registerStockScreens(ScreenRegistry& registry) {
    registerSessionScreen<frmRecalWTR>(registry, "frmRecalWTR");
    registerSessionScreen<FrmRateUpdatVOK>(registry, "FrmRateUpdatVOK");
}

}  // namespace hal
