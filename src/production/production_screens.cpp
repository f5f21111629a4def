/*
 * Ties the two production window types to the class names the registry looks them up by.
 */
#include "production/production_screens.h"

#include "core/screen_opener.h"
#include "production/auto_entry_reprocess_screen.h"
#include "production/bom_screen.h"

namespace hal {

void registerProductionScreens(ScreenRegistry& registry) {
    registerSessionScreen<frmBOM>(registry, "frmBOM");
    registerSessionScreen<production::frmAutoEntRep>(registry, "frmAutoEntRep");
}

}  // namespace hal
