/*
 * Pairs the class name of each excise window with a function that creates it. Building the list
 * creates no window; a maker does so when it is called with a session, and returns a new widget
 * without a parent.
 */
#include "excise/excise_screens.h"

#include "excise/debit_entry_screen.h"
#include "excise/excise_ledger_screen.h"
#include "excise/excise_opening_screen.h"
#include "excise/excise_options_screen.h"
#include "excise/excise_register_screens.h"
#include "excise/party_excise_screen.h"
#include "excise/reel_ct3_screens.h"
#include "excise/tr6_challan.h"
#include "vouchers/voucher_screen.h"

namespace hal {

QList<std::pair<QString, ExciseScreenMaker>> exciseScreenMakers() {
    QList<std::pair<QString, ExciseScreenMaker>> makers{
        {QStringLiteral("frmExOptions"), [](Session& s) { return new frmExOptions(s); }},
        {excise::challanKind().screenName,
         [](Session& s) { return new VoucherScreen(s, excise::challanKind()); }},
        {QStringLiteral("frmExDbEn"), [](Session& s) { return new frmExDbEn(s); }},
        {QStringLiteral("FrmExOpBal"), [](Session& s) { return new FrmExOpBal(s); }},
        {QStringLiteral("FrmExLedger"), [](Session& s) { return new FrmExLedger(s); }},
        {QStringLiteral("RptCENVAT"), [](Session& s) { return new RptCENVAT(s); }},
        {QStringLiteral("RptPLA"), [](Session& s) { return new RptPLA(s); }},
        {QStringLiteral("RptER1"), [](Session& s) { return new RptER1(s); }},
        {QStringLiteral("frmPrtyWEx"), [](Session& s) { return new frmPrtyWEx(s); }},
    };
    // These six share one factory, which is told by the name which report to make.
    for (const char* name : {"frmRptReelCT3", "FrmReelCT3Rpt", "frmRptCT3Detail", "FrmRptCT3Wise",
                             "frmRptProductWiseCT3", "frmRptCT3MonthWise"}) {
        const QString screen = QString::fromLatin1(name);
        // The name is captured by value because the maker outlives this loop; a reference would
        // dangle.
        makers.append({screen, [screen](Session& s) { return makeReelCt3Screen(s, screen); }});
    }
    return makers;
}

}  // namespace hal
