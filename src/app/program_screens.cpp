/*
 * Passes one dispatcher to the registration function of each subsystem in turn, so that the menus
 * can open their screens. The program's main hands registerProgramScreens to the main window class
 * as its menu hook before it makes the window. A new subsystem needs its include and its call
 * here.
 */
#include "app/program_screens.h"

#include "accounts/accounts_screens.h"
#include "admin/admin_screens.h"
#include "datamgmt/data_management_screen.h"
#include "excise/excise_screens.h"
#include "inventory/inventory_screens.h"
#include "links/links_screens.h"
#include "masters/masters_screens.h"
#include "orders/orders_screens.h"
#include "printing/printing_screens.h"
#include "production/production_screens.h"
#include "purchase/purchase_screens.h"
#include "reports/reports_screens.h"
#include "sales/sales_screens.h"
#include "settings/settings_screens.h"
#include "shell/menu_screen.h"
#include "shell/shell_screens.h"
#include "stock/stock_screens.h"
#include "tax/tax_screens.h"
#include "transfer/merge_screen.h"
#include "vouchers/vouchers_screens.h"
#include "yearend/yearend_screens.h"

namespace hal {

// The window is not used, so its parameter has no name; the registrations need the dispatcher
// alone.
void registerProgramScreens(MDIHalc& /*window*/, MenuDispatcher& dispatcher) {
    // The calls return nothing and none is conditional, so each subsystem is registered on every
    // run of the hook.
    registerPrintingScreens(dispatcher);
    registerSettingsScreens(dispatcher);
    registerStockScreens(dispatcher);
    registerMasterScreens(dispatcher);
    registerAccountScreens(dispatcher);
    registerLinkScreens(dispatcher);
    registerDataManagementScreens(dispatcher);
    registerYearEndScreens(dispatcher);
    registerProductionScreens(dispatcher);
    registerSalesScreens(dispatcher);
    registerPurchaseScreens(dispatcher);
    registerVoucherScreens(dispatcher);
    registerShellScreens(dispatcher);
    registerAdminScreens(dispatcher);
    registerOrderScreens(dispatcher);
    registerInventoryScreens(dispatcher);
    registerReportScreens(dispatcher);
    registerTaxScreens(dispatcher);
    registerExciseScreens(dispatcher);
    registerTransferScreens(dispatcher);
}

}  // namespace hal
