/*
 * Enters three administration windows in the screen registry under their class names, so that they
 * can be opened by name.
 */
#include "admin/admin_screens.h"

#include "admin/company_edit_screen.h"
#include "admin/company_remove_screen.h"
#include "admin/update_database_screen.h"
#include "core/screen_opener.h"
#include "datamgmt/data_management_screen.h"
#include "platform/prompter.h"

namespace hal {

void registerAdminScreens(ScreenRegistry& registry) {
    registerSessionScreen<frmCompEditADM>(registry, "frmCompEditADM");
    registerSessionScreen<frmDelCmpHalc>(registry, "frmDelCmpHalc");
    // The "Update Database" screen, whose value update data management gives.
    registry.registerScreen(QStringLiteral("frmUpDatabase"), [](Session& s, const ScreenArgs&) {
        auto* screen = new FrmUpDatabase(s, appPrompter());
        // The update works on the session and prompter handed to the callback; the captured screen
        // only tells it which window it belongs to.
        screen->setValuesUpdate([screen](Session& session, Prompter& prompter) {
            UpdateDatabaseValuesOn(screen, session, prompter);
        });
        return screen;
    });
}

}  // namespace hal
