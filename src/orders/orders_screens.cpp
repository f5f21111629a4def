#include "orders/orders_screens.h"

#include "core/screen_opener.h"
#include "orders/order_picker_screen.h"
#include "orders/order_pickers.h"
#include "orders/order_schedule_screen.h"
#include "orders/order_screen.h"
#include "orders/receipt_rates_screen.h"
#include "platform/prompter.h"

namespace hal {

void registerOrderScreens(ScreenRegistry& registry) {
    // The order windows (frmSO, frmPO) and their schedules (frmSOSch,
    // frmPOSch): one window each, opened on its kind's row.
    for (const orders::OrderKind* k : orders::orderKinds())
        registry.registerScreen(k->formName, [k](Session& s, const ScreenArgs&) -> QWidget* {
            return new orders::OrderWindow(s, *k);
        });
    for (const orders::ScheduleKind* k : orders::scheduleKinds())
        registry.registerScreen(k->formName, [k](Session& s, const ScreenArgs&) -> QWidget* {
            return new orders::ScheduleWindow(s, *k);
        });
    registerSessionScreen<orders::FrmUpdateRateGRN>(registry, "FrmUpdateRateGRN");
    // The order pickers by their form names; intDocId names the kind.
    for (const orders::PickerDesign& d : orders::pickerDesigns())
        registry.registerScreen(
            d.formName, [picker = d.picker](Session& s, const ScreenArgs& a) -> QWidget* {
                return new orders::OrderPickerDialog(
                    s, picker, a.members.value(QStringLiteral("intDocId"), 1).toInt(),
                    appPrompter());
            });
}

}  // namespace hal
