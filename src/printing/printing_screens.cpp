/*
 * Ties the two print setting windows to the class names under which the screen registry opens
 * them.
 */
#include "printing/printing_screens.h"

#include "core/screen_opener.h"
#include "printing/print_format_screen.h"
#include "printing/print_margin_screen.h"

namespace hal {

void registerPrintingScreens(ScreenRegistry& registry) {
    registerSessionScreen<FrmPrnFrmt>(registry, "frmPrnFrmt");
    registerSessionScreen<FrmPrntFrmt>(registry, "frmPrntFrmt");
}

}  // namespace hal
