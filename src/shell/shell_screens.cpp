#include "shell/shell_screens.h"

#include "shell/backup_restore_screen.h"
#include "shell/menu_screen.h"
#include "shell/users_screen.h"

namespace hal {

namespace {

// The main window's openers that no item calls: each sets the kind (when
// it has one), then the caption (when it has one), then shows the one
// window of the screen.
void registerSpareOpeners(MenuDispatcher& dispatcher) {
    struct Opener {
        const char* command;
        int kind;
        const char* screen;
        const char* caption;
    };
    static const Opener openers[] = {
        {"ShowUserMaster", 0, "frmUserMaster", nullptr},
        {"ShowGDNReturnable", 0, "frmGDNReturn", nullptr},
        {"ShowConsumptionRegister", 179, "RptVOKPrdGrpWse", nullptr},
        {"ShowVendorReturnPartyRegister", 166, "RptVOKPrtyWse",
         "GRN - Vendor Return - Party wise."},
        {"ShowResaleDispatchSummary", 131, "RptVOKSummary", "GDN Resales Report - Summary"},
    };
    for (const Opener& o : openers)
        dispatcher.registerCommand(QString::fromLatin1(o.command), [&dispatcher, o] {
            ScreenRequest r;
            r.screen = QString::fromLatin1(o.screen);
            r.docId = o.kind;
            if (o.caption) r.caption = QString::fromLatin1(o.caption);
            dispatcher.showScreen(r);
        });
}

}  // namespace

void registerShellScreens(MenuDispatcher& dispatcher) {
    registerBackupScreens(dispatcher);
    registerUserScreens(dispatcher);
    registerSpareOpeners(dispatcher);
}

}  // namespace hal
