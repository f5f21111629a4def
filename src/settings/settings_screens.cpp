/*
 * Enters the settings windows in the screen registry, each under its class name with a way to
 * build it from the session.
 */
#include "settings/settings_screens.h"

#include "core/screen_opener.h"
#include "core/session.h"
#include "settings/settings_document_screen.h"
#include "settings/settings_formdef_screen.h"
#include "settings/settings_wtrate_screen.h"

namespace hal {

void registerSettingsScreens(ScreenRegistry& registry) {
    // The document settings open the party-wise excise definition.
    registry.registerScreen(QStringLiteral("frmVOKDocSet"),
                            [](Session& s, const ScreenArgs&) -> QWidget* {
                                auto* screen = new settings::frmVOKDocSet(s);
                                // The window reaches the other screen through this callback and
                                // the session's opener; without an opener the request is dropped.
                                // The session is captured by reference, so it must outlive the
                                // window.
                                screen->openPartyWiseExcise = [&s] {
                                    ScreenRequest r;
                                    r.screen = QStringLiteral("frmPrtyWEx");
                                    if (s.screenOpener) s.screenOpener->showScreen(r);
                                };
                                return screen;
                            });
    registerSessionScreen<settings::frmWTDocSet>(registry, "frmWTDocSet");
    registerSessionScreen<settings::frmFormDef>(registry, "frmFormDef");
}

}  // namespace hal
